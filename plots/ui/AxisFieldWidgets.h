// The axis fields of the plot setup dialogs: limits, interval, linear or
// logarithmic scale, the tick-label style and digits chosen from pop-up
// menus, and grid lines. Each dialog hands the changes to its own model.
#pragma once

#include <QString>
#include <functional>

#include "plots/PlotSetup.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QRadioButton;
class QToolButton;
class QWidget;

// The widgets of one axis.
struct AxisWidgetsRec {
  QLineEdit* Min = nullptr;
  QLineEdit* Max = nullptr;
  QLineEdit* Interval = nullptr;
  QRadioButton* Linear = nullptr;
  QRadioButton* Log = nullptr;
  QToolButton* Style = nullptr;
  QToolButton* Digits = nullptr;
  QCheckBox* Grid = nullptr;
  QComboBox* ScaleBox = nullptr;
};

// How the widgets reach the dialog's model: its fields of this axis, taking
// the typed texts into the model, showing the model again, and switching
// the scale.
struct AxisWidgetHooksRec {
  std::function<AxisFieldsRec&()> Fields;
  std::function<void()> TakeFields;
  std::function<void()> ShowModel;
  std::function<void(bool log)> SetLog;
};

// Makes the widgets of one axis as children of Owner, named after Prefix
// ("X" or "Y") as the dialogs name them.
void BuildAxisWidgets(QWidget* owner, AxisWidgetsRec& w, const QString& prefix, const QString& gridCaption,
                      const AxisWidgetHooksRec& hooks);

// Lays the widgets out in two rows of Layout at Row, across Columns.
void AddAxisFieldRows(QWidget* owner, QGridLayout* layout, const AxisWidgetsRec& w, int row, int columns,
                      const QString& name);
