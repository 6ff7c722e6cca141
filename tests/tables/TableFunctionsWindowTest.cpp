// The table functions of the equations solved against the window tables
// themselves, through the table services.
#include <gtest/gtest.h>

#include "foundation/Preferences.h"
#include "language/CompileState.h"
#include "solver/TableCalls.h"
#include "tables/TableStore.h"
#include "tables/WindowTableServices.h"
#include "tests/language/DriverFixture.h"

namespace {

class TableFunctionsWindowTest : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    UseProgramSolver();
    Preferences.ShowWarnings = 0;
    DisposeTableWindows();
    InstallWindowTableServices();
    TableStore& t = *AddTable(kLookupTable, 3, 2, "Lookup 1");
    (*FindColumn(*t.Columns, 1)).Name = "x\r[m]";
    (*FindColumn(*t.Columns, 2)).Name = "y";
    for (int32_t r = 1; r <= 3; ++r) {
      t.SetmyCell(0, 2, 2 * r, r, 1, 1);
      t.SetmyCell(0, 2, 10 * r, r, 2, 1);
    }
  }
  void TearDown() override {
    DisposeTableWindows();
    InstallTableServices(nullptr);
    DriverTest::TearDown();
  }
  Extended Value(const std::string& name) const { return Var(name).Value; }
};

TEST_F(TableFunctionsWindowTest, LookupsReadTheCellsOfTheWindowTables) {
  struct Case {
    const char* text;
    Extended expected;
  };
  const Case cases[] = {
      {"v = LOOKUP('Lookup 1', 2, 'y')", 20},
      {"v = LOOKUP('lookup 1', 2.5, 'y')", 25},
      {"v = LOOKUP('Lookup 1', 3, 'x')", 6},
      {"v = LOOKUPROW('Lookup 1', 'y', 15)", 1.5L},
      {"v = NLOOKUPROWS('Lookup 1')", 3},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Compile(c.text), 0) << c.text << ": " << MessageText;
    EXPECT_EQ(Value("v"), c.expected) << c.text;
  }
}

TEST_F(TableFunctionsWindowTest, ALookupTargetWritesItsCellAsAnEntry) {
  CompileState.CompileOnly = true;
  ASSERT_EQ(Compile("LOOKUP('Lookup 1', 2, 'y') = 3*4"), 0) << MessageText;
  RoutineRec routine;
  AssignLookupCell(*Nodes().back(), routine, 20 - 12);
  ASSERT_EQ(ErrCode, 0);
  const TableColumn& y = *FindColumn(*TableFormOf(kLookupTable)->Columns, 2);
  EXPECT_EQ(y.Values[2], 12);
  EXPECT_EQ(y.States[2], 1);
}

}  // namespace
