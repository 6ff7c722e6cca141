// The dictionary of unit names: each entry is one name, its value in base
// units and its dimensions. Filled once at start-up from UNITS.TXT (or from
// the record images inside a distributable program) and read-only after.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/Globals.h"

// Exponents of length, mass, time, temperature difference, angle, charge,
// amount of substance and currency, in that order.
using DimVector = std::array<int32_t, 8>;
constexpr char kDimensionLetters[] = "LMTDACN$";

// Unit names and section names are kept to this many characters.
constexpr size_t kMaxUnitName = 40;

struct UnitConvRec {
  std::string UnitName;       // as written, case kept
  Extended Factor = 1;        // one of this unit in base units
  DimVector Dims{};
  std::string DimensionName;  // the section's name, with the blank before '('
};

// Records in file order: a section's records stand together, and a name may
// be defined in two sections (ton as mass and as power).
inline std::vector<UnitConvRec> UnitConvList;
// Names are looked up from the end of the list while this is set.
inline bool SearchFromTail = false;

// Bytes of one record image in a distributable program.
constexpr size_t kUnitImageSize = 132;

// Builds the table from UNITS.TXT in ProgramDir, or in a distributable program
// from the images that the program file carries.
void LoadUnitConversions();
void FreeUnitConversions();
// Reads one units file into the table; a faulty line is shown (344, 345) and
// ends the reading with the records before it kept. False when the file
// cannot be opened.
bool ReadUnitsFile(const std::filesystem::path& file);
void ReadUnitsText(const std::string& text);
// Reads the table from the block at Offset of a program file: a 16-bit count,
// then the record images.
void ReadUnitImages(const std::filesystem::path& file, int64_t offset);
// The block as the maker of a distributable program writes it.
std::vector<uint8_t> WriteUnitImages();
