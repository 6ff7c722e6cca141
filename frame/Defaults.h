// The defaults file ZOL.DFT: the stored default copies of the settings
// records, which start-up copies into the current ones. A distributable
// program carries the same block inside its program file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// The block: unit settings, stop criteria, letter defaults, the version
// byte and the preferences.
constexpr size_t kDefaultsUnitSettingsOffset = 0;
constexpr size_t kDefaultsStopCriteriaOffset = 15;
constexpr size_t kDefaultsLetterDefaultsOffset = 43;
constexpr size_t kDefaultsVersionOffset = 1707;
constexpr size_t kDefaultsPreferencesOffset = 1708;
constexpr size_t kDefaultsBlockSize = 1962;
constexpr uint8_t kDefaultsVersion = 10;

constexpr const char* kDefaultsFileName = "ZOL.DFT";
constexpr const char* kDefaultDviFileName = "ZOL_DFLT.DVI";

// Reads the defaults block, upgrades an older layout, copies every default
// copy into its current copy and sets the state that depends on them. A
// missing or unreadable block is reported; false then means that the program
// cannot start.
bool ReadDefaults();

// Writes the defaults block as ZOL.DFT in the user's folder. Failures are
// reported through ReportIOError and leave the rest unwritten; false then.
bool SaveDefaults();
// Writes the defaults block at the current position of an open file and
// leaves it open (a distributable program carries its defaults this way).
bool SaveDefaults(std::FILE* file);

// The defaults block as SaveDefaults writes it, for a distributable program
// to carry.
bool DefaultsBlockBytes(std::string& block);

// Reads the current letter defaults from ZOL_DFLT.DVI when there is one.
void ReadDefaultVarInfo();

// Sets the preferences that files before version 5 do not hold.
void SetOldPreferenceDefaults();
