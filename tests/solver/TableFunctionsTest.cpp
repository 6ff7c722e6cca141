// The table functions solved in whole equations against fake tables, and a
// LOOKUP target writing its cell.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundation/Messages.h"
#include "foundation/Preferences.h"
#include "foundation/RandomGenerator.h"
#include "foundation/SolverSettings.h"
#include "foundation/StringValues.h"
#include "language/CompileState.h"
#include "solver/SolverInstall.h"
#include "solver/TableCalls.h"
#include "tests/common/FakeTables.h"
#include "tests/language/DriverFixture.h"

namespace {

class TableFunctionsTest : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    UseProgramSolver();
    Preferences.ShowWarnings = 0;
    tables.Add(kLookupTable, "Lookup 1", {{"x", {0, 2, 4, 6}}, {"y", {1, 5, 17, 37}}});
    FakeTables::TableRec& parametric = tables.Add(kParametricTable, "Table 1", {{"T", {300, 350, 400}}});
    parametric.Columns[0].Cells[1].Value = BlankValue;
    FakeTables::TableRec& names = tables.Add(kLookupTable, "Names", {});
    names.Columns.push_back({"name", 0, {{0, "one"}, {0, "two"}, {0, "three"}, {0, "four"}}});
  }

  Extended Value(const std::string& name) const { return Var(name).Value; }

  FakeTables tables;
};

struct TableCase {
  const char* name;
  const char* text;
  double expected;
};

class TableValueTest : public TableFunctionsTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(TableValueTest, GivesTheValue) {
  ASSERT_EQ(Compile(GetParam().text), 0) << MessageText;
  EXPECT_NEAR(static_cast<double>(Value("v")), GetParam().expected, 1e-12);
}

// Reference values: y = x^2 + 1 sampled at x = 0, 2, 4, 6 (exact for the
// quadratic and cubic fits, its secant for the linear one).
INSTANTIATE_TEST_SUITE_P(
    Cases, TableValueTest,
    ::testing::Values(
        TableCase{"LookupBetweenRows", "v = LOOKUP('Lookup 1', 2.25, 2)", 8},
        TableCase{"LookupBetweenColumns", "v = LOOKUP('Lookup 1', 2, 1.5)", 3.5},
        TableCase{"LookupLastRowHasNoNext", "v = LOOKUP('Lookup 1', 4.5, 1)", 6},
        TableCase{"LookupFirstTableByDefault", "v = LOOKUP(3, 'x')", 4},
        TableCase{"LookupTableNamedByAStringVariable", "T$ = 'Lookup 1'\nv = LOOKUP(T$, 2, 'y')", 5},
        TableCase{"LookupColumnFromAVariable", "c = 2\nv = LOOKUP('Lookup 1', 1, c)", 1},
        TableCase{"LookupRowInverse", "v = LOOKUPROW('Lookup 1', 'y', 11)", 2.5},
        TableCase{"LookupRowBeyondTheEnd", "v = LOOKUPROW('Lookup 1', 'y', 100)", 4},
        TableCase{"LookupRowBeforeTheStart", "v = LOOKUPROW('Lookup 1', 'x', -5)", 1},
        TableCase{"LookupColAlongARow", "v = LOOKUPCOL('Lookup 1', 2, 3.5)", 1.5},
        TableCase{"LookupStringRow", "v = LOOKUP$ROW('Names', 'name', 'three')", 3},
        TableCase{"Interpolate1", "v = INTERPOLATE1('Lookup 1', 'y', 'x', x=3)", 11},
        TableCase{"Interpolate2", "v = INTERPOLATE2('Lookup 1', 'y', 'x', x=3)", 10},
        TableCase{"Interpolate3", "v = INTERPOLATE3('Lookup 1', 'y', 'x', x=5)", 26},
        TableCase{"Interpolate3NearTheLastRow", "v = INTERPOLATE3('Lookup 1', 'y', 'x', x=5.5)", 31.25},
        TableCase{"InterpolateInverse", "v = INTERPOLATE1('Lookup 1', 'y', 'x', y=11)", 3},
        TableCase{"InterpolateWithoutName", "v = INTERPOLATE('Lookup 1', 'y', 'x', 1)", 2},
        TableCase{"Differentiate", "v = DIFFERENTIATE('Lookup 1', 'y', 'x', x=3)", 6},
        // The reciprocal of dx/dy of the cubic x(y) through the four points: 1920/347.
        TableCase{"DifferentiateGivenTheResult", "v = DIFFERENTIATE('Lookup 1', 'y', 'x', y=10)", 1920.0 / 347},
        TableCase{"RowsOfATable", "v = NLOOKUPROWS('Lookup 1')", 4},
        TableCase{"ParametricCell", "v = TABLEVALUE('Table 1', 3, 'T')", 400},
        TableCase{"ParametricCellByNumber", "v = TABLEVALUE('Table 1', 1, 1)", 300},
        TableCase{"ParametricFirstTabSupplied", "v = TABLEVALUE(3, 'T')", 400}),
    CaseName());

TEST_F(TableFunctionsTest, RowOutsideTheTableIsAnErrorOnlyWithWarnings) {
  ASSERT_EQ(Compile("v = LOOKUP('Lookup 1', 7, 1)"), 0);
  EXPECT_EQ(Value("v"), 6);  // the last row
  Preferences.ShowWarnings = 1;
  EXPECT_EQ(Compile("v = LOOKUP('Lookup 1', 7, 1)"), 168);
  EXPECT_EQ(MessageText, "Row 7 is outside the range of the Lookup table.");
}

class TableErrorTest : public TableFunctionsTest, public ::testing::WithParamInterface<TextCodeCase> {};

TEST_P(TableErrorTest, StopsTheSolve) {
  EXPECT_EQ(Compile(GetParam().text), GetParam().code) << MessageText;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TableErrorTest,
    ::testing::Values(
        TextCodeCase{"CubicOnThreeRows", "v = INTERPOLATE3('PARAMETRIC', 'T', 'T', T=1)", 325},
        TextCodeCase{"StringNotInColumn", "v = LOOKUP$ROW('Names', 'name', 'five')", 624},
        TextCodeCase{"InverseOutsideTheTable", "v = LOOKUPROW('Lookup 1', 5, 1)", 68},
        TextCodeCase{"NumberFromAStringColumn", "v = LOOKUP('Names', 1, 'name')", 67},
        TextCodeCase{"EmptyParametricCell", "v = TABLEVALUE('Table 1', 2, 'T')", 79},
        TextCodeCase{"NoSuchParametricTable", "v = TABLEVALUE('Table 2', 2, 'T')", 646},
        TextCodeCase{"ParametricRowOutside", "v = TABLEVALUE('Table 1', 4, 'T')", 77},
        TextCodeCase{"ParametricColumnMissing", "v = TABLEVALUE('Table 1', 1, 'P')", 78},
        // A count of 0 would pass for an empty table.
        TextCodeCase{"RowsOfNoTable", "v = NLOOKUPROWS('Lookup 7')", 354}),
    CaseName());

TEST_F(TableFunctionsTest, WithoutTheTablesTheFunctionsSayWhatIsMissing) {
  InstallTableServices(nullptr);
  EXPECT_EQ(Compile("v = TABLEVALUE('Table 1', 3, 'T')"), 304);
  EXPECT_EQ(Compile("v = LOOKUP(1, 'y')"), 305);  // the column name needs the window
  EXPECT_EQ(Compile("v = LOOKUP(1, 1)"), 66);      // the cell needs a table
  InstallTableServices(&tables);
}

TEST_F(TableFunctionsTest, LookupTargetReceivesTheExpression) {
  CompileState.CompileOnly = true;
  ASSERT_EQ(Compile("LOOKUP('Lookup 1', 2, 'y') = 3*4"), 0) << MessageText;
  RoutineRec routine;
  // The residual is the cell's 5 less the expression's 12.
  AssignLookupCell(*Nodes().back(), routine, 5 - 12);
  ASSERT_EQ(ErrCode, 0);
  EXPECT_EQ(tables.windows[kLookupTable][0].Columns[1].Cells[1].Value, 12);
  EXPECT_EQ(tables.repaints, 1);

  ASSERT_EQ(Compile("LOOKUP('Lookup 1', 2*a, 'y') = 1"), 0);
  AssignLookupCell(*Nodes().back(), routine, 0);
  EXPECT_EQ(ErrCode, 167);
}

}  // namespace
