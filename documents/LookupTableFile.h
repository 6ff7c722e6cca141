// Binary lookup files (.LKT): the header "W" + the writing program's
// version, one Lookup table section and the Lookup window's rectangle.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "documents/DocumentCodec.h"
#include "language/TableServices.h"

struct LookupTableFileRec {
  std::string versionText;  // the header after its "W"
  TableSectionRec section;  // kind 2
  std::array<int16_t, 4> rect{};  // left, top, right, bottom
};

std::string EncodeLookupTableFile(const LookupTableFileRec& file);
bool DecodeLookupTableFile(std::string_view bytes, LookupTableFileRec& file, DocumentFailureRec& failure);

// The file's bytes from the shown Lookup table (empty section without one).
std::string ShownLookupTableFile();

// Reads File whole; false with the pending error (374 missing, 368 damaged).
bool ReadLookupTableFile(const std::filesystem::path& file, LookupTableFileRec& table);

// A decoded section as a loaded lookup file's columns: names split at their
// CR into name and units (brackets removed), string cells as indices of the
// program's string list.
void FillLookupRecord(const TableSectionRec& section, LookupFileRecord& record);
