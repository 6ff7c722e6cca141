// The grid of "Uncertainties of Measured Variables" without its widget: one
// row per measured variable with its value, units and absolute or relative
// uncertainty. Cancel gives every uncertainty back as it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Globals.h"

enum MeasuredColumn : int32_t {
  kMeasuredName = 0,
  kMeasuredValue = 1,
  kMeasuredUnits = 2,
  kMeasuredAbsolute = 3,
  kMeasuredRelative = 4,
};

class MeasuredUncertaintiesModel {
 public:
  // Variables of the main program, in list order. Values, when given, are
  // theirs in the first run of a table (their own are not known before the
  // runs): shown, and used to turn an uncertainty absolute or relative.
  explicit MeasuredUncertaintiesModel(std::vector<int32_t> variables, std::vector<Extended> values = {});

  int32_t RowCount() const { return static_cast<int32_t>(variables_.size()); }
  std::string CellText(int32_t row, int32_t column) const;
  // The cell selected at opening: the uncertainty of the first row.
  int32_t FirstColumn() const;

  // Stores at most 30 characters of units and drops the automatic units.
  void SetUnits(int32_t row, const std::string& text);
  // An uncertainty typed into the Absolute or Relative column; false when
  // the text is not a number. An empty text changes nothing.
  bool SetUncertaintyText(int32_t row, int32_t column, const std::string& text);
  // A click in the Absolute or Relative column converts the uncertainty.
  void ClickColumn(int32_t row, int32_t column);
  // The first row whose uncertainty is unspecified, -1 when none is.
  int32_t FirstUnspecified() const;
  void Cancel();

 private:
  struct SavedRec {
    Extended uncertainty;
    uint8_t relative;
  };
  // The value of Row: the first run's when given, else the variable's own.
  Extended ValueOf(int32_t row) const;

  std::vector<int32_t> variables_;
  std::vector<Extended> values_;
  std::vector<SavedRec> saved_;
};
