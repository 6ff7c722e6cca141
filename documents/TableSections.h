// The stored form of tables in a document: one section per table, and per
// table kind a group of sections with their table records.
#pragma once

#include <functional>
#include <vector>

#include "foundation/ByteCursor.h"
#include "documents/DocumentImage.h"

// A stored variable or column name of a string: ending in '$', or an array
// element of one ("$[").
inline bool IsStringVariableName(const std::string& name) {
  return (!name.empty() && name.back() == '$') || name.find("$[") != std::string::npos;
}

// The width a column gets when its stored width lies outside 20 to 250.
constexpr int32_t kWidthWhenOdd = 90;

// Kind 1..4 (Parametric, Lookup, Arrays, Integral). Variables are the
// document's, for telling the string columns of a Parametric table; a
// section without its document (StringsByName) tells them by column name.
// False when the section does not fit in what is left or breaks a limit.
bool DecodeTableSection(ByteReader& in, int32_t kind, const DocumentHeaderRec& header,
                        const std::vector<VariableRec>& variables, TableSectionRec& section,
                        bool stringsByName = false);
void EncodeTableSection(ByteWriter& out, const TableSectionRec& section);

bool DecodeTableGroup(ByteReader& in, int32_t kind, const DocumentHeaderRec& header,
                      const std::vector<VariableRec>& variables, TableGroupRec& group);
// Written (when given) is called with each table's position once its
// section is in Out.
void EncodeTableGroup(ByteWriter& out, const TableGroupRec& group,
                      const std::function<void(size_t)>& written = {});

// A stored value that lies within a few units in the last place of the blank
// or the infinity marker is that marker: files written elsewhere may round
// the markers' last bits.
Extended SnapToMarker(Extended value);
