// Lookup files that equations name: each is loaded into a record on its
// first reference, keeps its number for the compiled code, and is read again
// when the file on disk changes. The records stay until all problem data is
// cleared.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "language/TableServices.h"

// The loaded files in load order; a record's Number is its position from 1.
inline std::vector<std::unique_ptr<LookupFileRecord>> LookupFiles;

// Frees every record (all problem data is cleared).
void FreeLookupFiles();

// Reads file Name into Record, which takes Number. The extension decides the
// form; no extension means ".LKT". ErrCode on failure: 354 for a missing
// file, 355 for one that cannot be read, 368 for bad contents, 1134 for more
// rows than a Lookup table holds.
void LoadLookupFile(LookupFileRecord& record, std::string name, int32_t number);

// The .TXT and .CSV reader of LoadLookupFile.
bool ReadTextLookupFile(const std::string& name, LookupFileRecord& record);

// The loaded file Name names (by its name or its full path, in any case),
// loaded and appended on first use; nullptr with ErrCode when it cannot be
// found (354) or read.
LookupFileRecord* FindOrLoadLookupFile(const std::string& name);

// The loaded file Number, or nullptr.
LookupFileRecord* LookupFileOf(int32_t number);

// Reads Record again when its file's date changed or its last reading failed.
// A failed reading leaves the record empty and not loaded, with ErrCode set,
// until the file reads again.
void ReloadLookupIfChanged(LookupFileRecord& record);

// The extension of Name in upper case with its dot (".TXT"), or empty.
std::string LookupFileExtension(const std::string& name);
