#include "results/FormatDialogModel.h"

#include <cstdlib>

#include "results/ResultRules.h"
#include "results/SolutionState.h"

namespace {

const char* HighlightName(int32_t highlight) {
  switch (highlight) {
    case kHighlightNormal: return "Normal";
    case kHighlightUnderline: return "Underline";
    case kHighlightBold: return "Bold";
    case kHighlightBox: return "Box";
    case kHighlightHidden: return "Hidden";
    default: return nullptr;
  }
}

}  // namespace

void FormatDialogModel::Open(int32_t varNumber) {
  VarNumber = varNumber;
  VariableRec& var = *VariableOf(*CurrentProblem, varNumber);
  Format = VariableFormat(var);
  var.DisplayCode = static_cast<int16_t>(std::abs(var.DisplayCode));
  const DisplayCodeRec code = DecodeDisplayCode(var.DisplayCode);
  Foreground = code.Foreground;
  Background = code.Background;
  ComplexStyle = code.ComplexStyle;
  Highlight = code.Highlight;
  StartCopy = var;
  Units = var.Units;
  // A hidden variable keeps the box's caption it had.
  if (Highlight != kHighlightHidden) highlightCaption_ = HighlightName(Highlight);
  ComplexBoxVisible = ResultsComplexMode();
  if (!ComplexBoxVisible) ComplexStyle = kComplexRectangular;
}

std::string FormatDialogModel::StyleCaption() const {
  switch (Format.Style) {
    case kStyleFixed: return "Fixed decimal";
    case kStyleAutomatic: return "Auto format";
    case kStyleString: return "String Var";
    default: return "Exponential";
  }
}

std::string FormatDialogModel::ComplexCaption() const {
  switch (ComplexStyle) {
    case kComplexPolarDegrees: return "Polar (deg)";
    case kComplexPolarRadians: return "Polar (rad)";
    default: return "Rectangular";
  }
}

bool FormatDialogModel::StyleEnabled() const { return Highlight != kHighlightHidden && Format.Style != kStyleString; }

bool FormatDialogModel::DigitEnabled() const {
  return Highlight != kHighlightHidden && Format.Style != kStyleAutomatic && Format.Style != kStyleString;
}

void FormatDialogModel::ChooseStyleItem(int32_t item) {
  static constexpr uint8_t kStyles[] = {kStyleAutomatic, kStyleFixed, kStyleExponential};
  if (item >= 0 && item < 3) Format.Style = kStyles[item];
}

void FormatDialogModel::ChooseDigits(int32_t digits) {
  if (digits >= 0 && digits <= 9) Format.Digits = static_cast<int16_t>(digits);
}

void FormatDialogModel::ChooseComplexStyle(int32_t style) {
  if (style >= kComplexRectangular && style <= kComplexPolarRadians) ComplexStyle = style;
}

void FormatDialogModel::ChooseHighlight(int32_t highlight) {
  if (const char* name = HighlightName(highlight)) {
    Highlight = highlight;
    highlightCaption_ = name;
  }
}

void SaveFormatUndo(int32_t varNumber) {
  std::vector<FormatUndoRec>& undo = SolutionState.UndoList;
  undo.clear();
  auto keep = [&](const ProblemRec& problem, int32_t v, const VariableRec& var) {
    undo.push_back({problem.Index, v, static_cast<int16_t>(std::abs(var.DisplayCode)), VariableFormat(var)});
  };
  if (const VariableRec* var = VariableOf(*CurrentProblem, varNumber)) keep(*CurrentProblem, varNumber, *var);
  for (const auto& problem : ProblemList) {
    for (int32_t v = 1; v <= problem->VariableCount; ++v) {
      const VariableRec* var = VariableOf(*problem, v);
      if (var != nullptr && var->DisplayCode < 0) keep(*problem, v, *var);
    }
  }
}

void FormatDialogModel::Apply() {
  SaveFormatUndo(VarNumber);
  VariableRec& var = *VariableOf(*CurrentProblem, VarNumber);
  SetVariableFormat(var, Format);
  var.DisplayCode = static_cast<int16_t>(EncodeDisplayCode(Foreground, Background, Highlight, ComplexStyle));
  var.Units = Units.substr(0, kMaxNameLength);
  var.AutoUnits = 0;
  const VariableRec changed = var;

  const bool unitsChanged = changed.Units != StartCopy.Units;
  const bool formatChanged = VariableFormat(changed) != VariableFormat(StartCopy);
  const bool codeChanged = changed.DisplayCode != std::abs(StartCopy.DisplayCode);
  for (const auto& problem : ProblemList) {
    for (int32_t u = 1; u <= problem->UsedCount; ++u) {
      const int32_t v = problem->UsedList[u];
      VariableRec* other = VariableOf(*problem, v);
      if (other == nullptr) continue;
      if (v == VarNumber && problem.get() == CurrentProblem) {
        if (ComplexBoxVisible && var.ComplexPartner > 0) {
          if (VariableRec* partner = VariableOf(*problem, var.ComplexPartner)) {
            SetVariableFormat(*partner, Format);
            partner->DisplayCode = var.DisplayCode;
          }
        }
        continue;
      }
      if (other->DisplayCode >= 0) continue;
      if (unitsChanged) {
        other->Units = changed.Units;
        other->AutoUnits = 0;
      }
      if (formatChanged) SetVariableFormat(*other, VariableFormat(changed));
      if (codeChanged) other->DisplayCode = changed.DisplayCode;
    }
  }
  RunState.DocumentSaved = false;
}
