#include "solver/MeasuredUncertaintiesModel.h"

#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"
#include "foundation/ShortStrings.h"
#include "language/ProblemData.h"
#include "language/VariableFormat.h"
#include "solver/Uncertainty.h"

namespace {

VariableRec* Row(const std::vector<int32_t>& variables, int32_t row) {
  if (row < 0 || row >= static_cast<int32_t>(variables.size())) return nullptr;
  return VariableOf(*MainProblem, variables[row]);
}

// A value not known yet: BlankValue (and the markers above it).
bool Unknown(Extended value) { return !(value < BlankValue); }

}  // namespace

MeasuredUncertaintiesModel::MeasuredUncertaintiesModel(std::vector<int32_t> variables, std::vector<Extended> values)
    : variables_(std::move(variables)), values_(std::move(values)) {
  for (int32_t row = 0; row < RowCount(); ++row) {
    const VariableRec* var = Row(variables_, row);
    saved_.push_back(var ? SavedRec{var->Uncertainty, var->RelativeUncertainty} : SavedRec{BlankValue, 0});
  }
}

Extended MeasuredUncertaintiesModel::ValueOf(int32_t row) const {
  if (row >= 0 && row < static_cast<int32_t>(values_.size())) return values_[static_cast<size_t>(row)];
  const VariableRec* var = Row(variables_, row);
  return var ? var->Value : BlankValue;
}

std::string MeasuredUncertaintiesModel::CellText(int32_t row, int32_t column) const {
  const VariableRec* var = Row(variables_, row);
  if (var == nullptr) return {};
  const int32_t format = VariableFormat(*var).Word();
  const bool relative = var->RelativeUncertainty != 0;
  switch (column) {
    case kMeasuredName: return var->Name;
    case kMeasuredValue: {
      // A value not known yet shows as nothing, not as the marker of a blank.
      const Extended value = ValueOf(row);
      return Unknown(value) ? std::string() : FormatValue(format, value);
    }
    case kMeasuredUnits: return var->Units;
    case kMeasuredAbsolute:
    case kMeasuredRelative:
      if ((column == kMeasuredRelative) != relative) return {};
      if (!UncertaintySpecified(*var)) return "unspecified";
      return relative ? FormatValue(PackDisplayFormat(kStyleAutomatic, 3), var->Uncertainty)
                      : FormatValue(format, var->Uncertainty);
    default: return {};
  }
}

int32_t MeasuredUncertaintiesModel::FirstColumn() const {
  const VariableRec* var = Row(variables_, 0);
  return var && var->RelativeUncertainty != 0 ? kMeasuredRelative : kMeasuredAbsolute;
}

void MeasuredUncertaintiesModel::SetUnits(int32_t row, const std::string& text) {
  VariableRec* var = Row(variables_, row);
  if (var == nullptr) return;
  var->Units = text.substr(0, kMaxNameLength);
  var->AutoUnits = 0;
}

bool MeasuredUncertaintiesModel::SetUncertaintyText(int32_t row, int32_t column, const std::string& text) {
  VariableRec* var = Row(variables_, row);
  std::string trimmed = text;
  TrimShortStr(trimmed);
  if (var == nullptr || trimmed.empty()) return true;
  Extended value = 0;
  if (!TryStrToExtended(trimmed, value)) return false;
  var->Uncertainty = value;
  var->RelativeUncertainty = column == kMeasuredRelative ? 1 : 0;
  return true;
}

void MeasuredUncertaintiesModel::ClickColumn(int32_t row, int32_t column) {
  VariableRec* var = Row(variables_, row);
  if (var == nullptr || (column != kMeasuredAbsolute && column != kMeasuredRelative)) return;
  const bool toRelative = column == kMeasuredRelative;
  if ((var->RelativeUncertainty != 0) == toRelative) return;
  const Extended value = ValueOf(row);
  if (UncertaintySpecified(*var)) {
    // Without a value the uncertainty cannot be turned: it stays as typed.
    if (Unknown(value)) return;
    if (toRelative && value != 0) var->Uncertainty /= value;
    if (!toRelative) var->Uncertainty *= value;
  }
  var->RelativeUncertainty = toRelative ? 1 : 0;
}

int32_t MeasuredUncertaintiesModel::FirstUnspecified() const {
  for (int32_t row = 0; row < RowCount(); ++row)
    if (const VariableRec* var = Row(variables_, row); var && !UncertaintySpecified(*var)) return row;
  return -1;
}

void MeasuredUncertaintiesModel::Cancel() {
  for (int32_t row = 0; row < RowCount(); ++row)
    if (VariableRec* var = Row(variables_, row)) {
      var->Uncertainty = saved_[row].uncertainty;
      var->RelativeUncertainty = saved_[row].relative;
    }
}
