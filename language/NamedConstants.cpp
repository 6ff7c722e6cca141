#include "language/NamedConstants.h"

#include <algorithm>
#include <set>
#include <system_error>

#include <unistd.h>

#include "foundation/DistributableTrailer.h"
#include "foundation/Messages.h"
#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"
#include "foundation/ShortStrings.h"
#include "foundation/TextFiles.h"
#include "language/CallResolvers.h"
#include "language/CompiledCode.h"
#include "language/DocumentReaders.h"
#include "language/Tokens.h"
#include "language/UnitMessages.h"
#include "foundation/UnitSettings.h"
#include "language/UnitStrings.h"

namespace {

constexpr char kConstantsHeader[] =
    "//Name [tab] Description [tab] SIValue [tab] SIUnits [tab] EngValue [tab], EngUnits";

std::string TakeField(std::string& rest, bool& found) {
  const size_t tab = rest.find('\t');
  found = tab != std::string::npos;
  std::string field = rest.substr(0, tab);
  rest = found ? rest.substr(tab + 1) : std::string();
  TrimShortStr(field);
  return field;
}

// A value of the file: written with the point, or with the comma by a
// Store that once followed the user's separator; either reads in any locale.
Extended ReadFileNumber(const std::string& text, bool& ok) {
  std::string point = text;
  if (point.find('.') == std::string::npos) std::replace(point.begin(), point.end(), ',', '.');
  // Under the decimal comma ParseNumber takes the point as well.
  return ParseNumber(point, ok);
}

// Where the line being read stands, for the messages about it.
struct ConstantsLineRec {
  const std::filesystem::path& file;
  int32_t number = 0;
};

// Shows message Id about the line and ends the reading: at the file's line,
// which a run without a window puts in front of the text.
bool FailConstantsLine(const ConstantsLineRec& place, int32_t id, const std::string& param) {
  ErrParam[1] = param;
  if (place.file.empty())
    ShowMessageKind(GetMessageText(id), kKindWarning, true);
  else
    ShowMessageAbout(place.file, place.number, GetMessageText(id), kKindWarning, true);
  return false;
}

// One line of the file; false after a message that ends the reading.
bool ReadConstantLine(std::string line, const ConstantsLineRec& place, ConstantRec& rec) {
  auto fail = [&](int32_t id, const std::string& param) { return FailConstantsLine(place, id, param); };
  if (line.find('\t') == std::string::npos) return fail(kMsgConstantsFormat, line);
  std::string rest = line;
  bool tab = false;
  rec.Name = TakeField(rest, tab);
  if (!rec.Name.ends_with('#')) return fail(kMsgConstantName, rec.Name);
  bool tabs[5] = {tab, false, false, false, false};
  rec.Description = TakeField(rest, tabs[1]);
  rec.SIValueText = TakeField(rest, tabs[2]);
  rec.SIUnits = TakeField(rest, tabs[3]);
  rec.EngValueText = TakeField(rest, tabs[4]);
  rec.EngUnits = TakeField(rest, tab);
  if (!tabs[1] || !tabs[2] || !tabs[3] || !tabs[4]) return fail(kMsgConstantsFormat, line);
  bool ok = false;
  rec.SIValue = ReadFileNumber(rec.SIValueText, ok);
  if (!ok) return fail(kMsgConstantsFormat, line);
  if (rec.EngValueText.starts_with('?')) {
    std::string factorText;
    const int32_t pending = ErrCode;
    ErrCode = 0;
    ConvertFactor(rec.SIUnits, rec.EngUnits, factorText);
    // Units that do not convert leave the value as it is.
    Extended factor = ParseNumber(factorText, ok);
    if (ErrCode != 0 || !ok) factor = 1;
    ErrCode = pending;
    rec.EngValue = rec.SIValue * factor;
    rec.EngValueText = ConstantFileNumber(FormatNumber(PackDisplayFormat(kStyleExponential, 6), rec.EngValue));
    return true;
  }
  rec.EngValue = ReadFileNumber(rec.EngValueText, ok);
  if (!ok) return fail(kMsgConstantsFormat, line);
  return true;
}

const ConstantRec* ConstantAt(int32_t c) {
  if (c < 0 || static_cast<size_t>(c) >= ConstantList.size()) return nullptr;
  return &ConstantList[static_cast<size_t>(c)];
}

}  // namespace

void ReadConstantsFile(const std::filesystem::path& file) {
  std::string text;
  int32_t ioCode = 0;
  if (!ReadKeptTextFile(file, text, ioCode)) {
    ConstantList.clear();
    if (ioCode != 0) {
      ReportIOError(ioCode, file);
    } else {
      ShowPendingError();
      ErrCode = 0;
    }
    return;
  }
  ReadConstantsText(text, file);
}

void ReadConstantsText(const std::string& text, const std::filesystem::path& file) {
  ConstantList.clear();
  ConstantsLineRec place{file};
  // Equations name a constant in any case, and the first of two names equal
  // in upper case would hide the second for good.
  std::set<std::string> names;
  for (const std::string& line : SplitTextLines(text)) {
    ++place.number;
    if (line.starts_with("//")) continue;
    ConstantRec rec;
    if (!ReadConstantLine(line, place, rec)) return;
    if (!names.insert(UpperCaseText(rec.Name)).second) {
      FailConstantsLine(place, kMsgConstantsFormat, line);
      return;
    }
    ConstantList.push_back(std::move(rec));
  }
  auto key = [](const ConstantRec& rec) { return UpperCaseText(rec.Description.substr(0, 30)); };
  std::stable_sort(ConstantList.begin(), ConstantList.end(),
                   [&](const ConstantRec& a, const ConstantRec& b) { return key(a) < key(b); });
}

void LoadConstants() {
  ConstantList.clear();
  const DistributableTrailerRec trailer = CurrentTrailer();
  if (trailer.ConstantsPosition > 0) {
    std::string bytes;
    if (DocumentReaders.ReadProgramBytes(trailer.ConstantsPosition, trailer.ConstantsLength, bytes)) {
      ReadConstantsText(DecodeTextFileBytes(bytes));
    }
    return;
  }
  const std::filesystem::path file = Program.ProgramDir / "Constants.txt";
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return;
  ReadConstantsFile(file);
}

bool StoreConstants(const std::filesystem::path& file, int32_t& ioCode) {
  std::string text = std::string(kConstantsHeader) + "\r\n";
  for (const ConstantRec& rec : ConstantList) {
    text += rec.Name + '\t' + rec.Description + '\t' + rec.SIValueText + '\t' + rec.SIUnits + '\t' +
            rec.EngValueText + '\t' + rec.EngUnits + "\r\n";
  }
  // Text files are written whole or not at all, so a failed Store keeps the old list.
  return WriteTextFile(file, text, ioCode);
}

bool ConstantsFileWritable() {
  // Store replaces the file through a new one beside it, so the folder decides.
  return access(Program.ProgramDir.c_str(), W_OK) == 0;
}

std::string ConstantFileNumber(const std::string& typed) {
  std::string text = typed;
  if (Numbers.DecimalSeparator != '.') std::replace(text.begin(), text.end(), Numbers.DecimalSeparator, '.');
  return text;
}

std::string ConstantShownNumber(const std::string& fileText) {
  std::string text = fileText;
  if (Numbers.DecimalSeparator != '.') std::replace(text.begin(), text.end(), '.', Numbers.DecimalSeparator);
  return text;
}

int32_t NamedConstantCount() {
  return static_cast<int32_t>(ConstantList.size());
}

bool NamedConstantUnits(int32_t c, std::string& units) {
  const ConstantRec* rec = ConstantAt(c);
  if (!rec) return false;
  units = UnitSettings.UnitSystem == kUnitSystemSI ? rec->SIUnits : rec->EngUnits;
  return true;
}

bool CompileNamedConstant(std::string&, IdentifierRec& id, int32_t& pos, size_t) {
  if (!id.UpperName.ends_with('#')) return false;
  for (size_t c = 0; c < ConstantList.size(); ++c) {
    if (UpperCaseText(ConstantList[c].Name) != id.UpperName) continue;
    EmitCode(kTokenNamedConstant);
    EmitCode(static_cast<int32_t>(c));
    pos = id.End;
    return true;
  }
  return false;
}
