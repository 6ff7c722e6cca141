// The dialog "Uncertainties of Measured Variables": a grid of the measured
// variables in which each uncertainty is typed as an absolute amount or as a
// fraction of the value, and switched between the two by a click.
#pragma once

#include <QDialog>
#include <cstdint>
#include <vector>

#include "solver/MeasuredUncertaintiesModel.h"

class QTableWidget;

class TMeasuredUncertainties : public QDialog {
  Q_OBJECT
 public:
  // Values: the variables' values in the first run of a table (table use).
  TMeasuredUncertainties(QWidget* parent, std::vector<int32_t> variables, std::vector<Extended> values = {});

  void FormActivate();
  void GridSetEditText(int32_t row, int32_t column);
  void GridMouseDown(int32_t row, int32_t column);
  void OKClick();
  void CancelClick();
  void reject() override;

  QTableWidget* Grid;

 private:
  void Refill();
  MeasuredUncertaintiesModel model_;
  bool filling_ = false;
};
