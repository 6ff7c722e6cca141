// What the Plot Setup and Contour Setup dialogs share: the main problem's
// variables, the columns of the tables as the dialogs list and read them, the
// rows they offer, the texts of axis fields, and the axis titles they place.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Globals.h"
#include "plots/PlotRecords.h"
#include "tables/TableRecords.h"

struct VariableRec;

// Variable VarNo of the main problem; nullptr without a problem or for a
// number outside its list.
VariableRec* PlotVariable(int32_t varNo);
// Its name; empty without such a variable.
std::string PlotVariableName(int32_t varNo);
// A Lookup or Arrays column's heading: its name without the units that
// follow a carriage return.
std::string ColumnHeading(const std::string& name);
// A column as the setup dialogs list it: its variable's name in the tables
// whose columns show variables, else its heading.
std::string ColumnListName(int32_t kind, const TableColumn& column);
// Item Index of a column list as a curve's axis name; empty for an index
// outside the list.
std::string AxisNameOfItem(const std::vector<std::string>& items, int32_t index);
// Cell Row of Column; BlankValue beyond its values.
Extended ColumnCell(const TableColumn& column, int32_t row);
// The table a recorded line names: PAR, LOOK or INT with the 1-based Tab
// of its window, or ARR.
std::string MacroTableCode(int32_t kind, int32_t tab);
// The number in a dialog field, read after TrimShortStr; false when it is
// none.
bool ReadFieldNumber(const std::string& text, Extended& value);
// The number style of an axis style letter: E exponential (0), F fixed (1),
// anything else automatic (3).
uint8_t StyleOfLetter(char letter);

// The table kind a setup dialog opens on: that of Last (the shown plot's
// last curve) when it came from a table whose window is open, else the first
// kind with an open window.
int32_t SetupTableKind(const PlotLine* last);

// The rows a setup dialog offers of the table of Kind that its window shows,
// as the table window numbers them: the spin limits, the preset first and
// last row (a Parametric table's run range), and the offset that turns them
// into row indices (Arrays rows may start at 0).
struct SetupRowsRec {
  int32_t Low = 1, High = 1, First = 1, Last = 1;
  int32_t Offset = 0;
};
SetupRowsRec SetupTableRows(int32_t kind);

// The fields of one axis: texts as the user sees and types them.
struct AxisFieldsRec {
  std::string MinText, MaxText, IntervalText;
  bool Log = false;
  char Style = 'A';  // 'A' automatic, 'F' fixed, 'E' exponential
  int32_t Digits = 3;
  bool Enabled = true;  // false: an existing axis is shown
  bool IntervalShown = true;
  bool Grid = true;
  bool ScaleBoxShown = false;
  int32_t ScaleBox = 0;  // 0 the lower X (left Y) axis, 1 the upper X (right Y)
  int32_t Format = 0;    // the display format the texts were written in
};

// The lowest top at which an upper X axis's title stands clear above the
// numbers of that axis, as the window's fonts measure them; the frame's top
// where nothing measures.
int32_t UpperTitleTop(const PlotText& title, const PlotSettingsRec& settings);
// Places the title Text of an axis of Curve: an X title centred under Frame
// (over it for the upper axis), a Y title centred beside it, clear of the
// axis numbers (right of the frame for the right axis).
void PlaceAxisTitle(PlotText& title, const std::string& text, const std::array<int16_t, 4>& frame,
                    const PlotLine& curve, bool x, bool upperOrRight);

// A variable name as a plot label: with the subscript preference on, its
// display form with the font switches the label texts understand.
std::string FixedVarName(const std::string& name);
// Units typeset as a label: a raised part with the subscript preference on.
std::string UnitsInLabel(const std::string& units);
// Text followed by the units of Var in brackets, typeset as a label, or Text
// alone when Var has none.
std::string VariableUnitsLabel(const std::string& text, const VariableRec* var);
// Draws the infinity sign of a subscript in the Symbol font.
std::string MarkInfinity(const std::string& text);
