// Named physical constants (g#, R#): a value and units in each of the two
// unit systems, read at start-up from Constants.txt in the program folder.
// A compiled reference holds the constant's position in ConstantList.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/Globals.h"

struct ConstantRec {
  std::string Name;  // '#' included
  std::string Description;
  // The value texts as the file holds them, with the decimal point whatever
  // the user's separator: the one file serves every locale.
  std::string SIValueText;
  std::string EngValueText;
  Extended SIValue = 0;
  Extended EngValue = 0;
  std::string SIUnits;
  std::string EngUnits;
};

inline std::vector<ConstantRec> ConstantList;

// Reads Constants.txt from ProgramDir, or the copy a distributable program
// carries inside itself; a missing file leaves the list empty, and a faulty
// line is shown (491, 492) and ends the reading. A name equal, in upper
// case, to one read before is such a line.
void LoadConstants();
// Reads one constants file into ConstantList, sorted by description when the
// whole file was read.
void ReadConstantsFile(const std::filesystem::path& file);
// The same for the text of such a file; messages name File and the line
// when File is given.
void ReadConstantsText(const std::string& text, const std::filesystem::path& file = {});
// Writes the list to File in the order it has: through a temporary file, so
// that a failed write leaves the old file whole. False with the input/output
// error number in IoCode.
bool StoreConstants(const std::filesystem::path& file, int32_t& ioCode);
// Whether Store can write Constants.txt in ProgramDir.
bool ConstantsFileWritable();

// A number typed with the user's separator as the file holds it, and a
// value text of the file as the user reads numbers.
std::string ConstantFileNumber(const std::string& typed);
std::string ConstantShownNumber(const std::string& fileText);

// The value and units of a constant in the current unit system; false for a
// position outside the list.
bool NamedConstantUnits(int32_t c, std::string& units);
int32_t NamedConstantCount();
