// The widgets that the plot setup dialogs share: the title row, the table
// choice, and the axis fields (limits, interval, linear or logarithmic scale,
// the tick-label style and digits chosen from pop-up menus, grid lines).
// Each dialog hands the changes to its own model.
#pragma once

#include <QString>
#include <functional>

#include "plots/PlotSetup.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;
class QVBoxLayout;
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

// The model's fields of one axis into its widgets (a ScaleBox only where
// the dialog has one), and the typed texts and grid choice back.
void ShowAxisFields(const AxisWidgetsRec& w, const AxisFieldsRec& f);
void TakeAxisFields(const AxisWidgetsRec& w, AxisFieldsRec& f);

// Lays the widgets out in two rows of Layout at Row, across Columns.
void AddAxisFieldRows(QWidget* owner, QGridLayout* layout, const AxisWidgetsRec& w, int row, int columns,
                      const QString& name);

// The title row over the dialog: "Title:" and its box.
QLineEdit* AddTitleRow(QWidget* owner, QGridLayout* layout, int columns);

// The "Table" group with its two boxes: the open table windows and the
// tables of the chosen one. The dialog adds its row boxes to Layout.
struct TableBoxesRec {
  QGroupBox* Group = nullptr;
  QVBoxLayout* Layout = nullptr;
  QComboBox* Which = nullptr;
  QComboBox* TableID = nullptr;
};
TableBoxesRec AddTableBoxes(QWidget* owner);

// One entry per open table window, carrying its table kind.
void FillWhichTableBox(QComboBox* which);

// A list of columns filling Group, named Name.
QListWidget* ColumnList(QGroupBox* group, const char* name);

// Replaces List's items by Names and selects row Selected.
void FillList(QListWidget* list, const std::vector<std::string>& names, int32_t selected);

// Selects Kind and lists its tables when its window has tabs to choose from.
void ShowTableChoice(QComboBox* which, QComboBox* tableID, int32_t kind, int32_t tableNumber);

// The OK and Cancel buttons at the right of Row.
void AddOkCancelRow(QWidget* owner, QGridLayout* layout, int row, int columns, QPushButton*& ok, QPushButton*& cancel);
