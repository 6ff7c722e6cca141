// The dictionary of unit names: each entry is one name, its value in base
// units and its dimensions. Filled once at start-up from UNITS.TXT (or from
// the record images inside a distributable program) and read-only after.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/DistributableTrailer.h"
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

struct UnitsTableRec {
  // Records in file order: a section's records stand together, and a name
  // may be defined in two sections (ton as mass and as power).
  std::vector<UnitConvRec> UnitConvList;
  // Names are looked up from the end of the list while this is set.
  bool SearchFromTail = false;
  // The dimension the Unit Conversion Info dialog showed last; it reopens on
  // it.
  int32_t SelectedDimension = 0;
};
inline UnitsTableRec UnitsTable;
// The code that still names the table's list on its own; it goes once that
// code is next edited.
inline std::vector<UnitConvRec>& UnitConvList = UnitsTable.UnitConvList;

// Back to the start-up state, keeping the list: it is read once at start-up
// and the program never reads it again.
void ResetUnitsTable();

// Bytes of one record image in a distributable program.
constexpr size_t kUnitImageSize = kCarriedUnitSize;

// Builds the table from UNITS.TXT in ProgramDir, or in a distributable program
// from the images that the program file carries. A missing file leaves the
// table empty; false for a damaged one (see ReadUnitsFile), which the program
// must not start with: a unit cut short or missing gives wrong numbers, or
// none, long after start-up.
bool LoadUnitConversions();
void FreeUnitConversions();
// Reads one units file into the table. False when it cannot be read (Damaged,
// when given, false for a missing file) or is damaged: its last line has no
// line end (the file was cut short), a line does not read (344, 345), or a
// unit that ZOL's own unit texts are made of is not there. The damage is
// shown at once, placed at the file and its line; the records read before it
// are kept.
bool ReadUnitsFile(const std::filesystem::path& file, bool* damaged = nullptr);
// Reads a units text; false at the first line that does not read, which is
// shown (placed at that line of File, when given).
bool ReadUnitsText(const std::string& text, const std::filesystem::path& file = {});
// Reads the table from the block at Offset of a program file: a 16-bit count,
// then the record images. False, with the table empty and the fault shown,
// for a block cut short or a record whose factor no units file may hold.
bool ReadUnitImages(const std::filesystem::path& file, int64_t offset);
// The block as the maker of a distributable program writes it.
std::vector<uint8_t> WriteUnitImages();
