#include "plots/PropPlotCommand.h"

#include <algorithm>

#include "foundation/MacroServices.h"
#include "foundation/MacroLog.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Numbers.h"
#include "foundation/ShortStrings.h"
#include "language/FunctionInfo.h"
#include "substances/SubstanceTable.h"
#include "plots/PropPlotDialog.h"
#include "plots/PropPlotSettings.h"
#include "substances/SubstanceMessages.h"

namespace {

constexpr int32_t kMaxGroupValues = 10;

// Cuts the text up to the next blank off Rest; Ended tells whether a blank
// followed it (it is consumed, and only it).
std::string CutAtBlank(std::string& rest, bool& ended) {
  const size_t blank = rest.find(' ');
  ended = blank != std::string::npos;
  std::string item = rest.substr(0, blank);
  rest = ended ? rest.substr(blank + 1) : std::string();
  return item;
}

void SkipBlanks(std::string& rest) { rest.erase(0, std::min(rest.find_first_not_of(' '), rest.size())); }

void StopUnreadableLogged(const std::string& line) {
  MacroLogWriteLine("");
  ReportUnreadableLine(line);
}

// Reads a count; false when it is no whole number from 0 to 10.
bool ReadCount(const std::string& text, int32_t& count) {
  return TryStrToInt(text, count) && count >= 0 && count <= kMaxGroupValues;
}

// The Count values of a group into the rows from FirstEntry; false when a
// value is not followed by a blank (the command ends without a plot).
bool ReadGroup(std::string& rest, int32_t count, int32_t firstEntry) {
  for (int32_t i = 0; i < count; ++i) {
    bool ended = false;
    const std::string value = CutAtBlank(rest, ended);
    if (!ended) return false;
    const auto entry = static_cast<size_t>(firstEntry + i);
    PropPlotSettings.PropPlotIsolineTexts[entry] = value.substr(0, kPropPlotRowText);
    PropPlotSettings.PropPlotIsolineChecks[entry] = true;
    MacroLogWrite(value + " ");
  }
  return true;
}

}  // namespace

PropPlotLineRead ReadPropPlotLine(const std::string& line, std::string& name) {
  MacroLogWrite("PROPPLOT ");
  std::string rest = line;
  bool ended = false;
  CutAtBlank(rest, ended);
  SkipBlanks(rest);
  name = UpperCaseText(CutAtBlank(rest, ended));
  SkipBlanks(rest);
  const std::string type = UpperCaseText(CutAtBlank(rest, ended));
  bool known = false;
  for (uint8_t t = 0; t < std::size(kPropDiagramWords); ++t) {
    if (type != kPropDiagramWords[t]) continue;
    PropPlotSettings.PropPlotType = t;
    known = true;
  }
  MacroLogWrite(type + " ");
  // Another word would draw the diagram of the plot before.
  if (!known) return PropPlotLineRead::Unreadable;
  SkipBlanks(rest);
  const std::string firstCount = CutAtBlank(rest, ended);
  int32_t count1 = 0;
  if (!ReadCount(firstCount, count1)) return PropPlotLineRead::Unreadable;
  PropPlotSettings.PropPlotIsolineChecks.fill(false);
  MacroLogWrite(firstCount + " ");
  if (count1 > 0 && !ended) return PropPlotLineRead::Incomplete;
  if (!ReadGroup(rest, count1, 1)) return PropPlotLineRead::Incomplete;
  const std::string secondCount = SplitFirstToken(rest);
  int32_t count2 = 0;
  if (!secondCount.empty() && !ReadCount(secondCount, count2)) return PropPlotLineRead::Unreadable;
  MacroLogWrite(std::to_string(count2) + " ");
  if (!ReadGroup(rest, count2, 11)) return PropPlotLineRead::Incomplete;
  PropPlotSettings.QualityLinesOption = UpperCaseText(SplitFirstToken(rest)) == "DOQLINES";
  if (PropPlotSettings.QualityLinesOption) MacroLogWrite("DOQLines");
  MacroLogWriteLine("");
  return PropPlotLineRead::Complete;
}

void RunPropPlotCommand(const std::string& line) {
  std::string name;
  // A line the command cannot use draws nothing; the job says which line
  // instead of going on as if it had drawn.
  if (ReadPropPlotLine(line, name) != PropPlotLineRead::Complete) return StopUnreadableLogged(line);
  int32_t found = -1;
  for (int32_t j = 0; j < SubstanceCount; ++j) {
    const int32_t code = SubAlpha(j + 1);
    if (code > 0 && SubstanceTable[static_cast<size_t>(code)].UpperName == name) found = j;
  }
  // Another name would draw the substance of the plot before.
  if (found < 0) {
    ErrParam[1] = name;
    ErrCode = kMsgUnknownSubstance;
    return;
  }
  PropPlotSettings.PropPlotSubstance = found;
  const uint8_t asked = PropPlotSettings.PropPlotType;
  PropPlotModel dialog;
  dialog.FormActivate();
  // The dialog offers each substance only some diagrams and turns to another
  // one for the rest: a job must not pass for one that drew what it asked.
  if (dialog.DiagramType != asked) {
    ErrParam[1] = kPropDiagramWords[asked];
    ErrParam[2] = dialog.SubstanceName();
    ErrCode = kMsgDiagramNotOffered;
    return;
  }
  // A kept text that is no number cannot be drawn; the run says which line.
  if (dialog.OKBtnClick() != 0) {
    ErrParam[1] = line;
    ErrCode = kMsgUnrecognizedCommand;
  }
}
