// Routines and modules that came from an equation library: they survive the
// clearing of the problem and are found by the library's full file name.
// The name is kept as the file system spells it, so that View and the help
// can open the file; as the library's key it is compared without case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

// The help file of an equation library: its name up to the first "." with
// ".HLP", else ".HTM"; empty when neither exists.
std::string LibraryHelpFile(const std::filesystem::path& file);

// True when a library routine or module carries FullName.
bool LibraryLoaded(const std::string& fullName);

// True when a routine or module's library file name names FullName's library.
bool SameLibrary(const std::string& sourceFile, const std::string& fullName);

// Makes every library routine that carries no library file name (or
// FullName's), every module past position Modules in ProblemList and every
// module without a library file name a library one of FullName, with Help as
// its help file ("$" for a routine when there is none). The routines of the
// Equations window and the definitions of other libraries stay as they are.
void MarkLibraryDefinitions(size_t modules, const std::string& fullName, const std::string& help);

// Runs Compile with LoadingLibrary set; without an error, what it defined
// becomes the library FullName's (MarkLibraryDefinitions).
void CompileAsLibrary(const std::string& fullName, const std::string& help, const std::function<void()>& compile);

// Loads a shared library of external routines named by an include line
// (.DLF, .DLP, .FDL, .DLL, .so). The loaders live with the frame, which
// installs this at start-up. Errors through ErrCode and MessageText.
inline void (*LoadRoutineLibrary)(const std::filesystem::path& file) = nullptr;

// Loads an equation library named by an include line as Load Library loads
// one, outside any compile. False when the file could not be read: its error
// is left pending for the include line. A compile error of the library has
// been shown at the library's own line and leaves ErrCode set. The frame
// installs this with the loader above.
inline bool (*LoadIncludedLibrary)(const std::filesystem::path& file) = nullptr;
