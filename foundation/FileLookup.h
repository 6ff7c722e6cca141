// Finding the files that documents and equations name. Documents made on
// another system may name a file in other letter case or with "\" between
// folders, so a name is tried exactly first, then in any letter case within
// its folder. Names and folders come in as paths: a name that the user typed
// (ZOL text) is made one by PathFromZolText, or its accented letters would be
// looked for as other bytes and never found.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "foundation/TextFiles.h"

// The file Name in Folder (the current folder when empty), exactly or else in
// another letter case; when several entries match in other cases, the first
// by byte order, so the choice does not depend on the order in which the
// folder lists them. Empty when there is none.
std::filesystem::path FindFileInFolder(const std::filesystem::path& folder, const std::string& name);

// Remembers Folder (leading blanks and control characters removed) for file
// look-up when it names an existing folder that is not remembered yet in any
// letter case. It is kept as an absolute path in its own letter case.
void AddSearchDir(const std::filesystem::path& folder);
template <TextNotPath Text>
void AddSearchDir(const Text&) = delete;

// Whether the file Name can be found; FullName receives the file found. The
// name CLIPBOARD is always found (the clipboard as a pseudo-file). A name with
// a folder part is only looked for there. A bare name is looked for in the
// current folder, then in each remembered folder in turn, each being made the
// current folder: the one that holds the file stays current, so that relative
// names read from it later resolve beside it; when none does, the last one
// that could be entered stays current.
bool FindFileOnPath(const std::filesystem::path& name, std::filesystem::path* fullName = nullptr);
template <TextNotPath Text>
bool FindFileOnPath(const Text&, std::filesystem::path* = nullptr) = delete;


// The folder of the macro file being run; empty while none runs (the macro
// window's lines have no folder). A job names its files relative to itself,
// wherever it was started from.
void SetMacroFolder(const std::filesystem::path& folder);
const std::filesystem::path& MacroFolder();

// The file a macro line's name (ZOL text) reads, and the one it writes, as
// paths: beside the macro for a relative name, so that a macro in a folder
// whose name ZOL text cannot hold still reads and writes beside itself.
std::filesystem::path MacroInputPath(const std::string& name);
std::filesystem::path MacroOutputPath(const std::string& name);
// Whether the name that MacroInputName or MacroOutputName gives for Name can
// be held as ZOL text; when it cannot (the macro's folder holds a character
// outside Windows-1252), false with message 1251 pending, so that the line
// is refused instead of reading or writing another file.
bool MacroFolderKept(const std::string& name);

// A relative file name (ZOL text) that a macro line reads: the file of that
// name beside the macro when there is one (in any letter case), else Name as
// given, for FindFileOnPath's search.
std::string MacroInputName(const std::string& name);
// A relative file name that a macro line writes: beside the macro. Other
// names, and every name while no macro file runs, stay as given.
std::string MacroOutputName(const std::string& name);
