// A document's problem for the tests of the files written from it: factory
// settings, a cleared problem, and a Parametric table of runs 1-3 (A entered,
// B = A^2 calculated) beside a Lookup table with a column T in K.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "documents/DocumentPlacement.h"
#include "documents/DocumentState.h"
#include "foundation/Numbers.h"
#include "frame/FactoryDefaults.h"
#include "frame/ResetProblemData.h"
#include "language/CharacterSets.h"
#include "language/ProblemData.h"
#include "language/ProblemDisposal.h"
#include "language/TableServices.h"
#include "language/Variables.h"
#include "plots/PlotModel.h"
#include "tables/TableState.h"
#include "tables/TableStore.h"
#include "tests/documents/DocumentsFixture.h"

class ProblemDocumentTest : public DocumentsTest {
 protected:
  void SetUp() override {
    LoadFactoryDefaults();
    Preferences = DefaultPreferences;
    DocumentsTest::SetUp();
    BuildCharacterSets('.');
    Reset();
  }
  void TearDown() override {
    Reset();
    DocumentsTest::TearDown();
  }
  static void Reset() {
    DisposeTableWindows();
    DisposeAllProblemData();
    InitMainProblem();
    ThePlotWindow().DisposeAll();
    ThePlacementServices().ResetPlacement();
    RunState.CompiledOK = false;
  }

  VariableRec& Add(const std::string& name, Extended value) {
    const int32_t v = NewVariable(name);
    VariableRec& var = *MainProblem->Variables[static_cast<size_t>(v)];
    var.Value = value;
    return var;
  }
  static const VariableRec* Find(const std::string& name) {
    for (int32_t v = 1; v <= MainProblem->VariableCount; ++v) {
      const VariableRec* var = MainProblem->Variables[static_cast<size_t>(v)].get();
      if (var->Name == name) return var;
    }
    return nullptr;
  }

  // Runs 1-3 with A entered (1, 2, 3) and B calculated (A^2); a Lookup
  // table with a column T in K.
  void BuildTables() {
    window.SetEquationsText("B = A^2\r\n");
    Add("A", 3).Column = -1;
    VariableRec& b = Add("B", 9);
    b.Column = 1;
    b.Lower = -5;
    b.Upper = InfinityValue;
    b.Units = "m^2";
    TableState.ParametricVars[1] = 1;
    TableState.ParametricVars[2] = 2;
    TableStore& runs = *AddTable(1, 3, 2, "Runs");
    for (int32_t r = 1; r <= 3; ++r) {
      (*runs.Columns)[0]->Values[static_cast<size_t>(r)] = r;
      (*runs.Columns)[0]->States[static_cast<size_t>(r)] = 1;
      (*runs.Columns)[1]->Values[static_cast<size_t>(r)] = r * r;
    }
    (*runs.Columns)[1]->Values[2] = BlankValue;
    TableStore& lookup = *AddTable(2, 2, 1, "Lookup 1");
    TableColumn& t = *(*lookup.Columns)[0];
    t.Name = "T\r[K]";
    t.Format = FormatStyle{1, 2};
    t.Values[1] = 300;
    t.Values[2] = 350.5L;
  }

  // The runs table of BuildTables as read back: values and states.
  static void ExpectRuns(const TableStore& runs) {
    ASSERT_EQ(runs.Columns->size(), 2u);
    for (int32_t r = 1; r <= 3; ++r) {
      const auto at = static_cast<size_t>(r);
      EXPECT_EQ((*runs.Columns)[0]->Values[at], r);
      EXPECT_EQ((*runs.Columns)[0]->States[at], 1);
      EXPECT_EQ((*runs.Columns)[1]->Values[at], r == 2 ? BlankValue : r * r);
      EXPECT_EQ((*runs.Columns)[1]->States[at], 0);
    }
  }
};
