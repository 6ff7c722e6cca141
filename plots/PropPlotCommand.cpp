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
  const auto blank = std::find_if(rest.begin(), rest.end(), IsBlankChar);
  ended = blank != rest.end();
  std::string item(rest.begin(), blank);
  rest = ended ? std::string(blank + 1, rest.end()) : std::string();
  return item;
}

void SkipBlanks(std::string& rest) { rest.erase(rest.begin(), std::find_if_not(rest.begin(), rest.end(), IsBlankChar)); }

void StopUnreadableLogged(const std::string& line) {
  MacroLogWriteLine("");
  ReportUnreadableLine(line);
}

// Reads a count; false when it is no whole number from 0 to 10.
bool ReadCount(const std::string& text, int32_t& count) {
  return TryStrToInt(text, count) && count >= 0 && count <= kMaxGroupValues;
}

// The Count values of a group into the rows from FirstEntry, each ended by
// a blank or the line's end; false when one is missing (the command ends
// without a plot) or, with Refused set to it, is no number.
bool ReadGroup(std::string& rest, int32_t count, int32_t firstEntry, std::string& refused) {
  for (int32_t i = 0; i < count; ++i) {
    bool ended = false;
    // Blanks in a row separate as one, and the line's end ends the last
    // value as a blank does: a TAB left after it is no part of the line.
    SkipBlanks(rest);
    const std::string value = CutAtBlank(rest, ended);
    if (value.empty()) return false;
    // Each value is a number by the rule of every macro line, kept whole:
    // cut to the row's length it would be another value.
    Extended number = 0;
    if (!TryStrToExtended(value, number) || value.size() > kPropPlotRowText) {
      refused = value;
      return false;
    }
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
  std::string refused;
  const auto groupRead = [&](int32_t count, int32_t firstEntry) {
    if (ReadGroup(rest, count, firstEntry, refused)) return PropPlotLineRead::Complete;
    return refused.empty() ? PropPlotLineRead::Incomplete : PropPlotLineRead::Unreadable;
  };
  if (const PropPlotLineRead read = groupRead(count1, 1); read != PropPlotLineRead::Complete) return read;
  const std::string secondCount = SplitFirstToken(rest);
  int32_t count2 = 0;
  if (!secondCount.empty() && !ReadCount(secondCount, count2)) return PropPlotLineRead::Unreadable;
  MacroLogWrite(std::to_string(count2) + " ");
  if (const PropPlotLineRead read = groupRead(count2, 11); read != PropPlotLineRead::Complete) return read;
  // DOQLINES or nothing: another word would draw no quality lines in silence.
  const std::string last = UpperCaseText(SplitFirstToken(rest));
  if ((!last.empty() && last != "DOQLINES") || !rest.empty()) return PropPlotLineRead::Unreadable;
  PropPlotSettings.QualityLinesOption = last == "DOQLINES";
  if (PropPlotSettings.QualityLinesOption) MacroLogWrite("DOQLines");
  MacroLogWriteLine("");
  return PropPlotLineRead::Complete;
}

void RunPropPlotCommand(const std::string& line) {
  std::string name;
  // A line the command cannot use draws nothing; the job says which line
  // instead of going on as if it had drawn.
  const PropPlotSettingsRec before = PropPlotSettings;
  if (ReadPropPlotLine(line, name) != PropPlotLineRead::Complete) {
    // A refused line leaves the dialog's choices as they were.
    PropPlotSettings = before;
    return StopUnreadableLogged(line);
  }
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
