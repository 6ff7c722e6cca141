// Stored Parametric tables (.PAR): the version text, the name of the
// document the table came from, the window's place, one Parametric table
// section and ten zero int32 fields.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "documents/DocumentCodec.h"
#include "tables/TableStore.h"

struct StoredTableRec {
  std::string versionText;   // as written: the writing program's version
  std::string documentName;  // without folder, upper case
  WindowBoundsRec bounds;
  TableSectionRec section;   // kind 1
};

std::string EncodeStoredTable(const StoredTableRec& table);
// False with Failure set when the file is damaged. String columns are told
// by their names: the file holds no variables.
bool DecodeStoredTable(std::string_view bytes, StoredTableRec& table, DocumentFailureRec& failure);

// Writes the shown Parametric table to File (atomically); false with the
// error reported (pending in a silent run) or when there is no table.
bool StoreTable(const std::filesystem::path& file);

// Reads File as a new Parametric table titled by the file's name. A version
// text that is no number is reported as a file error at its first bad
// character, a damaged file gives 368: nothing changes then. A table stored
// from a document of another name asks message 395 first; No leaves the
// tables as they were (the document counts as changed). True when read.
bool RetrieveParametricTable(const std::filesystem::path& file);
