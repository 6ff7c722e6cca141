#include "language/UnitsTable.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "foundation/DistributableTrailer.h"
#include "foundation/ErrorStream.h"
#include "foundation/Globals.h"
#include "foundation/BinaryIO.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Numbers.h"
#include "foundation/ShortStrings.h"
#include "foundation/TextFiles.h"
#include "language/UnitMessages.h"

namespace {

constexpr size_t kShownLine = 120;

// Every conversion divides by factors: a unit of 0 or of infinity (INF
// reads as ZOL's own infinity, a finite number) would turn values into 0 or
// infinity far from the line that caused it, and a negative one makes the
// conversion's own equation fail in the user's file. Temperature offsets
// are not factors, so no unit needs a sign.
bool UsableFactor(Extended factor) {
  return factor > 0 && std::isfinite(factor) && factor < InfinityValue;
}

// The formula of a section header: letters add to their exponent, a '^' and
// one character give the exponent, '/' switches to the denominator.
DimVector ReadDimensionFormula(const std::string& formula) {
  DimVector dims{};
  int32_t sign = 1;
  for (size_t i = 0; i < formula.size(); ++i) {
    const char c = formula[i];
    if (c == '/') {
      sign = -sign;
      continue;
    }
    const char* letter = std::char_traits<char>::find(kDimensionLetters, 8, c);
    if (!letter) continue;
    int32_t exponent = 1;
    if (i + 2 < formula.size() && formula[i + 1] == '^') {
      const char e = formula[i + 2];
      exponent = e >= '0' && e <= '9' ? e - '0' : 0;
      i += 2;
    }
    dims[static_cast<size_t>(letter - kDimensionLetters)] += sign * exponent;
  }
  return dims;
}

// The units that the unit systems' own texts are made of (property units,
// the units check of property calls): without them conversions and checks
// fail or go wrong far from their cause.
constexpr const char* kRequiredUnits[] = {"m",   "kg",   "s",     "hr",   "ft", "g",   "K",    "C",
                                          "F",   "R",    "kPa",   "bar",  "atm", "psia", "kJ",  "Btu",
                                          "kmol", "gmol", "lbmol", "lb_m", "lbm", "W",   "N",    "lb_f"};

// The stream puts the place in front of the text; a person reading the box
// needs it in the text to find the line.
void ShowUnitsFileError(int32_t id, const std::filesystem::path& file, int32_t line) {
  if (file.empty()) {
    ShowMessageKind(GetMessageText(id), kKindError, true);
    return;
  }
  const bool person = !RunState.SilentMode && !RunState.UnattendedRun && !RunState.DDEMode;
  ShowMessageAbout(file, line, (person ? MessagePlaceText({file, line}) : std::string()) + GetMessageText(id),
                   kKindError, true);
}

std::string TrimmedLeft(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

bool Defined(const std::string& name) {
  return std::any_of(UnitsTable.UnitConvList.begin(), UnitsTable.UnitConvList.end(),
                     [&name](const UnitConvRec& unit) { return UpperCaseText(unit.UnitName) == UpperCaseText(name); });
}

}  // namespace

void FreeUnitConversions() {
  UnitsTable.UnitConvList.clear();
}

bool ReadUnitsFile(const std::filesystem::path& file, bool* damaged) {
  if (damaged != nullptr) *damaged = false;
  std::string text;
  int32_t ioCode = 0;
  if (!ReadKeptTextFile(file, text, ioCode)) {
    if (ioCode == kIOFileNotFound || ioCode == kIOPathNotFound) return false;
    if (ioCode != 0) {
      ShowUnexpectedReadError(file, ioCode);
    } else {
      ShowPendingError();
      ErrCode = 0;
    }
  } else if (ReadUnitsText(text, file)) {
    const std::vector<std::string> lines = SplitTextLines(text);
    const char last = text.empty() ? '\n' : text.back();
    if (last != '\n' && last != '\r') {
      ShowUnitsFileError(kMsgUnitsFileCut, file, static_cast<int32_t>(lines.size()));
    } else {
      const auto missing = std::find_if(std::begin(kRequiredUnits), std::end(kRequiredUnits),
                                        [](const char* name) { return !Defined(name); });
      if (missing == std::end(kRequiredUnits)) return true;
      ErrParam[1] = *missing;
      ShowUnitsFileError(kMsgUnitsFileIncomplete, file, 0);
    }
  }
  if (damaged != nullptr) *damaged = true;
  return false;
}

bool ReadUnitsText(const std::string& text, const std::filesystem::path& file) {
  std::string section;
  DimVector dims{};
  bool haveSection = false;
  int32_t lineNumber = 0;
  for (std::string line : SplitTextLines(text)) {
    ++lineNumber;
    line = TrimmedLeft(line);
    if (line.empty()) continue;
    if (line[0] == '$') {
      const size_t open = line.find('(');
      section = line.substr(1, open == std::string::npos ? std::string::npos : open - 1);
      // A name cut to fit would be another name than the file's.
      if (section.size() > kMaxUnitName) {
        ErrParam[1] = section.substr(0, kShownLine);
        ShowUnitsFileError(kMsgUnitsFileLongName, file, lineNumber);
        return false;
      }
      const std::string formula =
          open == std::string::npos ? std::string() : UpperCaseText(line.substr(open + 1));
      dims = ReadDimensionFormula(TrimmedLeft(formula));
      haveSection = true;
      continue;
    }
    for (size_t at = line.find("#$"); at != std::string::npos; at = line.find("#$", at + 1))
      line.erase(at, 1);
    if (!haveSection || line[0] == '}') continue;
    const size_t blank = line.find(' ');
    if (blank == std::string::npos) {
      ErrParam[1] = line.substr(0, kShownLine);
      ShowUnitsFileError(kMsgUnitsFileFormat, file, lineNumber);
      return false;
    }
    if (blank > kMaxUnitName) {
      ErrParam[1] = line.substr(0, std::min(blank, kShownLine));
      ShowUnitsFileError(kMsgUnitsFileLongName, file, lineNumber);
      return false;
    }
    const std::string factorText = TrimmedLeft(line.substr(blank + 1));
    bool ok = false;
    const Extended factor = ParseNumber(factorText, ok);
    if (!ok) {
      ErrParam[1] = factorText;
      ErrParam[2] = line;
      ShowUnitsFileError(kMsgUnitsFileNumber, file, lineNumber);
      return false;
    }
    UnitConvRec rec;
    rec.UnitName = line.substr(0, blank);
    if (!UsableFactor(factor)) {
      ErrParam[1] = rec.UnitName;
      ErrParam[2] = factorText;
      ShowUnitsFileError(kMsgUnitsFileFactor, file, lineNumber);
      return false;
    }
    rec.Factor = factor;
    rec.Dims = dims;
    rec.DimensionName = section;
    UnitsTable.UnitConvList.push_back(std::move(rec));
  }
  return true;
}

bool ReadUnitImages(const std::filesystem::path& file, int64_t offset) {
  UnitsTable.UnitConvList.clear();
  std::ifstream in(file, std::ios::binary);
  uint8_t countBytes[2];
  if (!in || !in.seekg(offset) || !in.read(reinterpret_cast<char*>(countBytes), 2)) {
    ShowUnexpectedReadError(file, kIOReadPastEnd);
    return false;
  }
  const int16_t count = GetInt16(countBytes);
  uint8_t image[kUnitImageSize];
  for (int16_t i = 0; i < count; ++i) {
    const int64_t at = offset + 2 + static_cast<int64_t>(i) * static_cast<int64_t>(kUnitImageSize);
    if (!in.read(reinterpret_cast<char*>(image), kUnitImageSize)) {
      UnitsTable.UnitConvList.clear();
      ShowUnexpectedReadError(file, kIOReadPastEnd);
      return false;
    }
    UnitConvRec rec;
    rec.UnitName = GetShortString(image, kMaxUnitName);
    rec.Factor = GetExtended(image + 41);
    // The table was checked when it was written: a factor that no units
    // file may hold is a damaged byte.
    if (!UsableFactor(rec.Factor)) {
      UnitsTable.UnitConvList.clear();
      ShowUnexpectedReadError(file, DamagedAtCause(at + 41));
      return false;
    }
    for (size_t d = 0; d < rec.Dims.size(); ++d) rec.Dims[d] = GetInt32(image + 51 + 4 * d);
    rec.DimensionName = GetShortString(image + 83, kMaxUnitName);
    UnitsTable.UnitConvList.push_back(std::move(rec));
  }
  return true;
}

std::vector<uint8_t> WriteUnitImages() {
  std::vector<uint8_t> block(2 + kUnitImageSize * UnitsTable.UnitConvList.size(), 0);
  PutInt16(block.data(), static_cast<int16_t>(UnitsTable.UnitConvList.size()));
  uint8_t* image = block.data() + 2;
  for (const UnitConvRec& rec : UnitsTable.UnitConvList) {
    PutShortString(image, rec.UnitName, kMaxUnitName);
    PutExtended(image + 41, rec.Factor);
    for (size_t d = 0; d < rec.Dims.size(); ++d) PutInt32(image + 51 + 4 * d, rec.Dims[d]);
    PutShortString(image + 83, rec.DimensionName, kMaxUnitName);
    image += kUnitImageSize;
  }
  return block;
}

bool LoadUnitConversions() {
  UnitsTable.UnitConvList.clear();
  UnitsTable.SearchFromTail = false;
  if (RunState.DistributableMode) {
    if (Program.StdAloneInfo.size() < kTrailerUnitTableOffset + 4) return true;
    return ReadUnitImages(Program.ProgramFileName, GetInt32(Program.StdAloneInfo.data() + kTrailerUnitTableOffset));
  }
  bool damaged = false;
  if (ReadUnitsFile(Program.ProgramDir / "UNITS.TXT", &damaged)) return true;
  if (damaged) return false;
  ShowMessageAbout(Program.ProgramDir / "UNITS.TXT", 0,
                   "The UNITS.TXT file was not found.  The Unit Conversions Info command and Convert "
                   "function will be disabled. Be sure that the UNITS.TXT file is in the ZOL directory.",
                   kKindError, true);
  return true;
}

void ResetUnitsTable() { UnitsTable = {.UnitConvList = std::move(UnitsTable.UnitConvList)}; }
