// The loaders of external routines: shared libraries that list their
// routines (.DLL or .so), single-routine libraries (.DLF, .DLP, .FDL), and
// the procedures that ZOL serves itself, ZOLREFP6 and, when a JANAF.DLP data
// file is met, JANAF. Routines are registered once: the first name wins.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// One file of external routines in Folder, by its extension. Failures of a
// single-routine file set ErrCode (368, 407, 408) and MessageText; a
// multi-routine library that does not load is skipped silently.
void LoadExternalLibraryFile(const std::filesystem::path& folder, const std::string& fileName);

void LoadMultiRoutineDLL(const std::filesystem::path& folder, const std::string& fileName);

// Library is null for a single-routine file, which is loaded here;
// RoutineName is then empty and the name comes from the file.
void RegisterExternalFunction(const std::filesystem::path& folder, const std::string& fileName,
                              const std::string& libraryPath, uint8_t firstOfLibrary, void* library,
                              const std::string& routineName);
void RegisterExternalProcedure(const std::filesystem::path& folder, const std::string& fileName,
                               const std::string& libraryPath, uint8_t firstOfLibrary, void* library,
                               const std::string& routineName, bool dlpStyle);

// ZOLREFP6, after the user libraries: a user routine of that name wins.
void RegisterBuiltinExtProc();

// Forgets every external routine and frees the libraries.
void ReleaseExternalLibraries();
