#include "plots/PropPlotDialog.h"

#include <cstdlib>

#include "foundation/MacroServices.h"
#include "foundation/Messages.h"
#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"
#include "foundation/UnitSettings.h"
#include "language/FunctionInfo.h"
#include "plots/PropPlotSettings.h"
#include "substances/SubstanceTable.h"
#include "plots/PropPlotCurves.h"
#include "plots/PropPlotFormat.h"
#include "real_fluids/Allocate.h"
#include "substances/SubstanceTable.h"

namespace {

bool IsBlankText(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// The value of a box; false when it holds no number.
bool ReadBox(const std::string& text, Extended& value) {
  bool ok = false;
  const Extended v = ParseNumber(text, ok);
  if (ok) value = v;
  return ok;
}

// A macro run has nobody to look at a focused box.
bool Interactive() { return !RunState.MacroRunning && !RunState.SilentMode; }

// Field holds no usable number: the dialog beeps and focuses it.
int32_t Refused(int32_t field) {
  if (Interactive()) ErrorBeep();
  return field;
}

std::string FixedOneDigit(Extended x) { return FormatNumber(PackDisplayFormat(kStyleFixed, 1), x); }

}  // namespace

PropPlotModel::PropPlotModel() = default;

int32_t PropPlotModel::SubstanceCode() const { return SubAlpha(Position + 1); }

std::string PropPlotModel::SubstanceName() const {
  const int32_t code = SubstanceCode();
  if (code <= 0 || code >= static_cast<int32_t>(SubstanceTable.size())) return {};
  return SubstanceTable[static_cast<size_t>(code)].Name;
}

void PropPlotModel::FormActivate() {
  Names = SubstanceNamesAlphabetical();
  const bool listed = PropPlotSettings.PropPlotSubstance >= 0 &&
                      PropPlotSettings.PropPlotSubstance < static_cast<int32_t>(Names.size());
  Position = listed ? PropPlotSettings.PropPlotSubstance : 0;
  if (PropPlotSettings.PropPlotType != kDiagramPsychrometric && PropPlotSettings.PropPlotType <= kDiagramTh)
    SetDiagramType(PropPlotSettings.PropPlotType);
  ListBox1Click();
  if (PropPlotSettings.PropPlotSubstance < 0) return;
  for (int32_t tag = 1; tag <= 16; ++tag) {
    if (tag > 6 && tag < 11) continue;
    PropPlotRowRec& row = Rows[static_cast<size_t>(tag)];
    row.Checked = PropPlotSettings.PropPlotIsolineChecks[static_cast<size_t>(tag)];
    row.Text = row.Checked ? PropPlotSettings.PropPlotIsolineTexts[static_cast<size_t>(tag)] : std::string();
  }
}

void PropPlotModel::SetDiagramType(uint8_t type) {
  DiagramType = type;
  ListBox1Click();
}

void PropPlotModel::ListBox1Click() {
  const int32_t code = SubstanceCode();
  if (code <= 0) return;
  const int32_t kind = SubstanceTable[static_cast<size_t>(code)].Kind;
  Family = std::abs(kind);
  PsychShown = false;
  TypeButtonsShown = true;
  switch (Family) {
    case kFamilyIdealGas:
      if (DiagramType == kDiagramPsychrometric || DiagramType == kDiagramTh) DiagramType = kDiagramTs;
      THBEnabled = false;
      QualityShown = false;
      Group2Shown = true;
      break;
    case kFamilyRealFluid:
      THBEnabled = kind == kSubstanceHighAccuracy;
      if ((!THBEnabled && DiagramType == kDiagramTh) || DiagramType == kDiagramPsychrometric) DiagramType = kDiagramTs;
      QualityShown = true;
      QualityChecked = PropPlotSettings.QualityLinesOption;
      Group2Shown = true;
      break;
    case kFamilyMoistAir:
      DiagramType = kDiagramPsychrometric;
      QualityShown = false;
      Group2Shown = false;
      break;
    default: break;
  }
  ErrCode = 0;
  TSubstanceObj* object = nullptr;
  AllocateSubstance(code, object);
  if (object == nullptr || ErrCode > 0) {
    DisposeSubstance(object);
    ClearError();
    ErrorBeep();
    return;
  }
  SetGroupDefaults(*object);
  DisposeSubstance(object);
  // A substance that cannot give defaults says so when it is plotted.
  ClearError();
}

void PropPlotModel::SetGroupDefaults(TSubstanceObj& object) {
  std::vector<Extended> xs, ys;
  for (int32_t k = 1; k <= 6; ++k) Group1[static_cast<size_t>(k - 1)] = static_cast<Extended>(k) / 7;
  int32_t count1 = 0;
  object.PropPlotData(10 * (DiagramType + 1), count1, Group1, xs, ys);
  int32_t count2 = 0;
  int32_t kind1 = kUnitsPressure, kind2 = kUnitsEntropy;
  int32_t code2 = 0;
  Group1RowCaption = "P =";
  switch (DiagramType) {
    case kDiagramTs:
      Group2RowCaption = "v=";
      kind2 = kUnitsPlainVolume;
      code2 = 15;
      break;
    case kDiagramPv:
    case kDiagramPh:
      Group1RowCaption = "T =";
      kind1 = kUnitsTemperature;
      Group2RowCaption = "s=";
      code2 = DiagramType == kDiagramPv ? 35 : 45;
      break;
    case kDiagramTv:
    case kDiagramTh:
      Group2RowCaption = "s =";
      code2 = 25;
      break;
    case kDiagramHs: Group2Shown = false; break;
    case kDiagramPsychrometric:
      Group1RowCaption = "wb=";
      kind1 = kUnitsTemperature;
      Group2RowCaption = "rh=";
      kind2 = kUnitsRelativeHumidity;
      break;
    default: break;
  }
  TypeButtonsShown = DiagramType != kDiagramPsychrometric;
  PsychShown = !TypeButtonsShown;
  if (PsychShown) {
    Group2Shown = true;
    PressureUnits = SUnits(kUnitsPressure);
    TempUnits = SUnits(kUnitsTemperature).substr(1);
    TLowText = FixedOneDigit(Group1[7]);
    THighText = FixedOneDigit(Group1[8]);
    PressureText = FixedOneDigit(Group1[9]);
    count2 = 4;
    for (int32_t k = 1; k <= 4; ++k) Group2[static_cast<size_t>(k - 1)] = 0.2L * k;
  } else if (code2 != 0) {
    for (int32_t k = 1; k <= 6; ++k) Group2[static_cast<size_t>(k - 1)] = static_cast<Extended>(k) / 7;
    count2 = 6;
    object.PropPlotData(code2, count2, Group2, xs, ys);
  }
  // Each group's values as the rows show them.
  auto fill = [&](int32_t firstTag, int32_t count, PlotValues& values, int32_t digits, int32_t kind) {
    const std::string units = SUnits(kind);
    for (int32_t i = 0; i < 6; ++i) {
      PropPlotRowRec& row = Rows[static_cast<size_t>(firstTag + i)];
      row.Units = units;
      row.Checked = i < count;
      row.Text.clear();
      if (!row.Checked) continue;
      Extended& value = values[static_cast<size_t>(i)];
      value = NiceRound(digits, value);
      row.Text = PropValueText(value);
    }
  };
  fill(1, std::min(count1, 6), Group1, 1, kind1);
  fill(11, Group2Shown ? std::min(count2, 6) : 0, Group2, 2, kind2);
}

void PropPlotModel::EditMouseDown(int32_t tag) {
  if (tag >= 1 && tag < kPropPlotRowEntries) Rows[static_cast<size_t>(tag)].Checked = true;
}

void PropPlotModel::EditExit(int32_t tag) {
  if (tag < 1 || tag >= kPropPlotRowEntries) return;
  PropPlotRowRec& row = Rows[static_cast<size_t>(tag)];
  if (IsBlankText(row.Text)) row.Checked = false;
}

void PropPlotModel::GroupClick(int32_t group, int32_t pressX) {
  if (pressX > 10) return;
  const int32_t first = group == 1 ? 1 : 11;
  int32_t found = 0;
  for (int32_t tag = first; tag < first + 6 && found == 0; ++tag) {
    if (!IsBlankText(Rows[static_cast<size_t>(tag)].Text)) found = tag;
  }
  if (found == 0) return;
  const bool s = Rows[static_cast<size_t>(found)].Checked;
  for (int32_t tag = first; tag < first + 6; ++tag) {
    PropPlotRowRec& row = Rows[static_cast<size_t>(tag)];
    row.Checked = !IsBlankText(row.Text) && !s;
  }
  // The mark between the brackets shows what the next press will do.
  std::string& caption = group == 1 ? Group1Caption : Group2Caption;
  if (caption.size() > 1) caption[1] = s ? ' ' : 'X';
}

void PropPlotModel::SetQualityLines(bool on) {
  QualityChecked = on;
  PropPlotSettings.QualityLinesOption = on;
}

int32_t PropPlotModel::FluidInfo(std::string& text) const {
  text.clear();
  const int32_t code = SubstanceCode();
  if (code <= 0) return 0;
  const int32_t topic = SubstanceTable[static_cast<size_t>(code)].HelpContext;
  if (topic < 0 && static_cast<size_t>(-topic) <= SubstanceHelpLines.size()) {
    text = SubstanceHelpLines[static_cast<size_t>(-topic - 1)];
  }
  return topic > 0 ? topic : 0;
}

int32_t PropPlotModel::ReadSecondGroupValues() {
  Group2Count = 0;
  if (!Group2Shown) return 0;
  for (int32_t tag = 11; tag <= 16; ++tag) {
    const PropPlotRowRec& row = Rows[static_cast<size_t>(tag)];
    if (!row.Checked || IsBlankText(row.Text)) continue;
    Extended value = 0;
    if (!ReadBox(row.Text, value)) return Refused(tag);
    Group2[static_cast<size_t>(tag - 11)] = NiceRound(2, value);
    Group2Rows[static_cast<size_t>(Group2Count)] = tag - 10;
    ++Group2Count;
  }
  return 0;
}

int32_t PropPlotModel::OKBtnClick() {
  Drawn = false;
  SecondGroupReject = 0;
  if (SubstanceCode() <= 0) return 0;
  for (int32_t tag = 1; tag <= 6; ++tag) {
    const PropPlotRowRec& row = Rows[static_cast<size_t>(tag)];
    if (!row.Checked) continue;
    if (!ReadBox(row.Text, Group1[static_cast<size_t>(tag - 1)])) return Refused(tag);
  }
  if (DiagramType == kDiagramPsychrometric) {
    const std::pair<const std::string*, int32_t> boxes[] = {
        {&PressureText, kPressureField}, {&TLowText, kTLowField}, {&THighText, kTHighField}};
    const size_t entries[] = {9, 7, 8};
    for (size_t i = 0; i < 3; ++i) {
      if (!ReadBox(*boxes[i].first, Group1[entries[i]])) return Refused(boxes[i].second);
    }
    if (!(Group1[8] > Group1[7])) return Refused(kTHighField);
  }
  Drawn = DrawPropPlot(*this);
  if (!Drawn) {
    // Without this a substance that cannot give points would end OK silently.
    if (ErrCode > 0 && Interactive()) {
      ShowMessageKind(GetMessageText(ErrCode), kKindError, true);
      ClearError();
    }
    return 0;
  }
  KeepSettings();
  if (RunState.MacroRecording) RecordMacroLine(RecordedLine());
  return 0;
}

void PropPlotModel::KeepSettings() {
  for (int32_t tag = 1; tag <= 16; ++tag) {
    if (tag > 6 && tag < 11) continue;
    const PropPlotRowRec& row = Rows[static_cast<size_t>(tag)];
    PropPlotSettings.PropPlotIsolineTexts[static_cast<size_t>(tag)] = row.Text.substr(0, kPropPlotRowText);
    PropPlotSettings.PropPlotIsolineChecks[static_cast<size_t>(tag)] = row.Checked;
  }
  PropPlotSettings.PropPlotSubstance = Position;
  PropPlotSettings.PropPlotType = DiagramType;
}

std::string PropPlotModel::RecordedLine() const {
  // Without the tab that older recorders put first: the interpreter takes
  // PROPPLOT only at the start of a line.
  std::string line = "PropPlot " + SubstanceName().substr(0, 39) + " ";
  line += std::string(kPropDiagramWords[DiagramType <= kDiagramTh ? DiagramType : 0]) + " ";
  std::string texts;
  int32_t checked = 0;
  for (int32_t tag = 1; tag <= 6; ++tag) {
    const PropPlotRowRec& row = Rows[static_cast<size_t>(tag)];
    if (!row.Checked) continue;
    ++checked;
    texts += MacroNumberText(row.Text) + " ";
  }
  line += std::to_string(checked) + " " + texts + std::to_string(Group2Count) + " ";
  for (int32_t tag = 11; tag <= 16 && Group2Shown; ++tag) {
    const PropPlotRowRec& row = Rows[static_cast<size_t>(tag)];
    if (row.Checked) line += MacroNumberText(row.Text) + " ";
  }
  if (PropPlotSettings.QualityLinesOption && QualityShown) line += "DoQLines";
  return line;
}

void JoinPropPlotToUnitSettings() {
  JoinUnitSettingsListeners([] { PropPlotSettings.PropPlotSubstance = -1; });
}
