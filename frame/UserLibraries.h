// User libraries: the folders searched at start-up and the loaders of one
// library file. Equation libraries (.LIB) become library routines and modules
// that every problem can call; a textbook file (.TXB) adds its menu through
// the hook the main window installs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/MainWindowState.h"

// The start-up search: USERLIB beside the program, then the additional user
// library folder (FolderList line 2) when USERLIB could be entered; then
// ZOLREFP6, unless a user routine took its name.
void ReadExternals();

// Loads Folder and its direct subfolders whose names hold no "."; nothing
// while Ctrl is held. False when Folder could not be entered.
bool LoadUserLibraryDir(const std::filesystem::path& folder);

// Loads one library file of any kind by its extension. An equation library
// is compiled from its own copy: the Equations text is never touched. Silent
// suppresses the reload question. Errors through ErrCode and MessageText.
// The library's folder stays the current folder.
void LoadLibraryFile(const std::filesystem::path& file, bool silent);

// One file of the Load Library command or LOADLIB: a substance file (.MHE,
// .IDG) is registered as at start-up; any other as LoadLibraryFile, then the
// routines are sorted by name. The document keeps its saved state.
void LoadOneLibraryFile(const std::filesystem::path& file);

// Load Library: the chosen files in order (substance files through their
// own loader); the first error is shown and ends the loading. Routines that
// are not library routines and the compiled problem are dropped.
void LoadLibraries(const std::vector<std::filesystem::path>& files);

// Lets an include line of the equations load a library of external routines
// or an equation library.
void InstallIncludedRoutineLoader();

// Sorts RoutineTable[Low..High] by upper-case name.
void SortRoutines(int32_t low, int32_t high);

