// Routines and modules that came from an equation library: they survive the
// clearing of the problem and are found by the library's full file name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

// The help file of an equation library: its name up to the first "." with
// ".HLP", else ".HTM"; empty when neither exists.
std::string LibraryHelpFile(const std::filesystem::path& file);

// True when a library routine or module carries UpperFullName.
bool LibraryLoaded(const std::string& upperFullName);

// Makes every routine past slot Routines and every module past position
// Modules in ProblemList (and any without a library file name) a library
// one of UpperFullName, with Help as its help file ("$" for a routine when
// there is none).
void MarkLibraryDefinitions(int32_t routines, size_t modules, const std::string& upperFullName,
                            const std::string& help);

// Runs Compile with LoadingLibrary set; without an error, what it defined
// becomes the library UpperFullName's (MarkLibraryDefinitions).
void CompileAsLibrary(const std::string& upperFullName, const std::string& help,
                      const std::function<void()>& compile);

// Loads a shared library of external routines named by an include line
// (.DLF, .DLP, .FDL, .DLL, .so). The loaders live with the frame, which
// installs this at start-up. Errors through ErrCode and MessageText.
inline void (*LoadRoutineLibrary)(const std::filesystem::path& file) = nullptr;
