// What the table tests share: fresh preferences and problem data, and small
// tables made the way the menus and macro commands make them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "documents/MacroRecorder.h"
#include "foundation/Numbers.h"
#include "foundation/Preferences.h"
#include "frame/FactoryDefaults.h"
#include "language/CharacterSets.h"
#include "language/ProblemData.h"
#include "language/Variables.h"
#include "tables/TableStore.h"
#include "tests/common/CoreTest.h"

class TablesTest : public CoreTest {
 protected:
  void SetUp() override {
    LoadFactoryDefaults();
    Preferences = DefaultPreferences;
    BuildCharacterSets('.');
    DisposeAllProblemData();
    InitMainProblem();
    DisposeTableWindows();
    ResetMacroRecorder();
  }
  void TearDown() override {
    DisposeTableWindows();
    DisposeAllProblemData();
    RunState.MacroRecording = false;
    ResetMacroRecorder();
  }

  // A new table of Kind with Rows and Cols, added to the kind's window.
  TableStore& MakeTable(int32_t kind, int32_t rows, int32_t cols, const std::string& title) {
    return *AddTable(kind, rows, cols, title);
  }

  // A Parametric table of Rows runs whose columns are new variables Names.
  TableStore& MakeParametric(int32_t rows, const std::vector<std::string>& names) {
    for (size_t i = 0; i < names.size(); ++i) {
      const int32_t v = NewVariable(names[i]);
      MarkVariableUsed(v, names[i]);
      TableState.ParametricVars[i + 1] = static_cast<int16_t>(v);
    }
    return MakeTable(kParametricTable, rows, static_cast<int32_t>(names.size()), "Table 1");
  }

  // A variable as the compile leaves one that an equation set.
  static void Known(const std::string& name, Extended value) {
    const int32_t v = NewVariable(name);
    MarkVariableUsed(v, name);
    VariableRec& var = *CurrentVariable(v);
    var.Column = kColumnKnown;
    var.Value = value;
    var.Style = 3;
    var.Digits = 4;
  }

  static Extended Cell(TableStore& store, int32_t row, int32_t col) {
    return (*FindColumn(*store.Columns, col)).Values[static_cast<size_t>(row)];
  }
  static uint8_t State(TableStore& store, int32_t row, int32_t col) {
    return (*FindColumn(*store.Columns, col)).States[static_cast<size_t>(row)];
  }
  static void Select(TableStore& store, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    store.Selection = {left, top, right, bottom};
    store.CurCol = left;
    store.CurRow = top;
  }
};

// Actual within a relative Tolerance of Expected (absolute near zero).
inline void ExpectRelative(Extended actual, double expected, double tolerance, const std::string& what) {
  const double scale = std::max(std::fabs(expected), 1e-12);
  EXPECT_LE(std::fabs(static_cast<double>(actual) - expected) / scale, tolerance)
      << what << ": " << static_cast<double>(actual) << " vs " << expected;
}
