// Equations that name tables and columns after the tables changed: whatever
// was made, deleted, moved or renamed, the equations compiled before give
// what the same equations give compiled afresh.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "foundation/Preferences.h"
#include "language/CompileState.h"
#include "language/Variables.h"
#include "tables/TableReshape.h"
#include "tables/TableStore.h"
#include "tables/WindowTableServices.h"
#include "tests/language/DriverFixture.h"

namespace {

// Every way the equations name a table or a column: the lookup and
// interpolation families at the main level, in a FUNCTION and in a MODULE.
const char* const kProbes =
    "FUNCTION F(r)\n"
    "  F := LOOKUP('B c', r, 'x')\n"
    "END\n"
    "MODULE M(r : w)\n"
    "  w = LOOKUP('D\xe9', r, 'T\xf6')\n"
    "END\n"
    "v1 = LOOKUP('A', 2, 'x')\n"
    "v2 = LOOKUP('B c', 3, 'y z')\n"
    "v3 = INTERPOLATE1('D\xe9', 'y z', 'x', x=1.5)\n"
    "v4 = LOOKUPROW('A', 'y z', 125)\n"
    "v5 = LOOKUPCOL('B c', 2, 12)\n"
    "v6 = F(2)\n"
    "CALL M(1 : v7)\n"
    "v8 = DIFFERENTIATE('A', 'T\xf6', 'x', x=2.5)\n";

const std::vector<std::string> kTitles = {"A", "B c", "D\xe9", "Other"};
const std::vector<std::string> kColumnNames = {"x", "y z", "T\xf6", "w"};

// What one compile gave: its error with what it names, or the value of
// each probe. (After a failure the variables hold what the last solve left.)
struct OutcomeRec {
  int32_t error = 0;
  std::string named;
  std::map<std::string, Extended> values;
  bool operator==(const OutcomeRec&) const = default;
};

std::ostream& operator<<(std::ostream& os, const OutcomeRec& outcome) {
  os << "error " << outcome.error << " " << outcome.named;
  for (const auto& [name, value] : outcome.values) os << ", " << name << "=" << static_cast<double>(value);
  return os;
}

class TableEditsRecompileTest : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    UseProgramSolver();
    Preferences.ShowWarnings = 0;
    DisposeTableWindows();
    InstallWindowTableServices();
  }
  void TearDown() override {
    DisposeTableWindows();
    InstallTableServices(nullptr);
    DriverTest::TearDown();
  }

  OutcomeRec Outcome() const {
    OutcomeRec outcome;
    outcome.error = ErrCode;
    if (ErrCode != 0) {
      outcome.named = ErrParam[1];
      return outcome;
    }
    for (const char* name : {"v1", "v2", "v3", "v4", "v5", "v6", "v7", "v8"}) {
      const int32_t v = VariableNumber(name);
      if (v > 0 && Var(name).Value != BlankValue) outcome.values[name] = Var(name).Value;
    }
    return outcome;
  }
  // The probes compiled again, after those compiled before: the session.
  OutcomeRec Again() {
    Compile(kProbes);
    return Outcome();
  }
  // The probes compiled as a fresh start compiles them, with no equation
  // compiled before.
  OutcomeRec Fresh() {
    DisposeAllProblemData();
    InitMainProblem();
    Compile(kProbes);
    return Outcome();
  }

  // A Lookup table of four rows whose columns bear the pool's names in
  // order, its cells told apart by the table's Seed.
  static void NewTable(const std::string& title, int32_t seed, std::mt19937& random) {
    const int32_t cols = 3 + static_cast<int32_t>(random() % 2);
    TableStore& t = *AddTable(kLookupTable, 4, cols, title);
    for (int32_t c = 1; c <= cols; ++c) {
      FindColumn(*t.Columns, c)->Name = kColumnNames[static_cast<size_t>(c - 1)];
      for (int32_t r = 1; r <= 4; ++r) t.SetmyCell(0, 0, 100 * seed + 10 * c + r * r, r, c, 1);
    }
    t.MultipleTableRefresh();
  }
};

// Random edits of the Lookup tables, each followed by a compile of the
// equations compiled before and by one from a fresh start, which must agree.
TEST_F(TableEditsRecompileTest, EveryTableOrColumnEditGivesWhatAFreshCompileGives) {
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    std::mt19937 random(seed);
    DisposeTableWindows();
    DisposeAllProblemData();
    InitMainProblem();
    int32_t made = 0;
    for (const char* title : {"B c", "A", "D\xe9"}) NewTable(title, ++made, random);
    Fresh();
    int32_t takenOver = 0, solved = 0, lastError = 0;
    for (int step = 0; step < 60; ++step) {
      TableStore* store = TableFormOf(kLookupTable);
      const int32_t count = store == nullptr ? 0 : store->TableCount();
      const auto pick = [&random](int32_t n) { return 1 + static_cast<int32_t>(random() % static_cast<unsigned>(n)); };
      const std::string title = kTitles[random() % kTitles.size()];
      std::string done;
      // After a step that the probes could not solve, the tables they name
      // are made again, so that most steps reach every probe.
      const int32_t action = lastError != 0 ? -1 : store == nullptr ? 0 : static_cast<int32_t>(random() % 10);
      if (action > 0) {
        store->ShowTab(pick(count) - 1);
        store->MakeUndo();
      }
      const int32_t cols = action > 0 ? TableState.ColsPerKind[kLookupTable] : 0;
      std::vector<EquationNode*> before;
      switch (action) {
        case -1:
          DisposeTableWindows();
          for (const char* again : {"A", "D\xe9", "B c"}) NewTable(again, ++made, random);
          done = "tables made again";
          break;
        case 0:
          NewTable(title, ++made, random);
          done = "new table " + title;
          break;
        case 1:
          done = "delete table " + std::to_string(store->ShownTable);
          DeleteTables(kLookupTable, {store->ShownTable});
          break;
        case 2:
          done = "rename table " + std::to_string(store->ShownTable) + " to " + title;
          store->ChangeTabInfo(title, store->ShownTable);
          break;
        case 3: {
          const int32_t to = pick(count);
          done = "move table " + std::to_string(store->ShownTable) + " to " + std::to_string(to);
          store->ChangeTabInfo(store->TabTitle, to);
          break;
        }
        case 4: {
          const int32_t after = static_cast<int32_t>(random() % static_cast<unsigned>(cols + 1));
          done = "insert a column after " + std::to_string(after);
          store->InsertDeleteLookupColumns(after, 1);
          break;
        }
        case 5: {
          const int32_t col = pick(cols);
          done = "delete column " + std::to_string(col);
          store->DeleteColumn(col);
          break;
        }
        case 6: {
          const int32_t col = pick(cols);
          ColumnFormatRec format = ColumnFormatOf(*store, col);
          format.Title = kColumnNames[random() % kColumnNames.size()];
          format.Position = pick(cols);
          done = "column " + std::to_string(col) + " named " + format.Title + " at " + std::to_string(format.Position);
          ApplyColumnFormat(*store, col, format);
          break;
        }
        case 7: {
          const int32_t col = pick(cols), to = pick(cols);
          done = "move column " + std::to_string(col) + " to " + std::to_string(to);
          store->MoveTableColumn(col, to);
          break;
        }
        case 8:
          done = "undo";
          store->Undo();
          break;
        default: {
          // A cell changes no name: the equations are not compiled again.
          const int32_t col = pick(cols);
          done = "cell of column " + std::to_string(col);
          store->SetmyCell(0, 0, 1000 + step, pick(4), col, 1);
          before = Nodes();
          break;
        }
      }
      const OutcomeRec session = Again();
      if (!before.empty() && session.error == 0 && Nodes() == before) ++takenOver;
      if (session.error == 0) ++solved;
      const OutcomeRec fresh = Fresh();
      lastError = fresh.error;
      EXPECT_EQ(session, fresh) << "seed " << seed << ", step " << step << ": " << done;
      if (HasFailure()) return;
    }
    EXPECT_GT(takenOver, 0) << "seed " << seed << ": no compile took its equations over";
    EXPECT_GT(solved, 30) << "seed " << seed << ": the probes were solved in too few steps to tell";
  }
}

// The Parametric table: its columns are found in the table shown, and the
// short TABLEVALUE names its first table.
TEST_F(TableEditsRecompileTest, ParametricColumnsAndTitlesAreFoundAgain) {
  struct CaseRec {
    const char* name;
    const char* equation;
    void (*edit)(TableStore&);
    Extended after;
  };
  const CaseRec cases[] = {
      {"column moved", "v = LOOKUP('Parametric', 1, 'q')", [](TableStore& t) { t.MoveTableColumn(2, 1); }, 7},
      {"column deleted", "v = LOOKUP('Parametric', 1, 'q')", [](TableStore& t) { t.DeleteColumn(1); }, 7},
      {"table renamed", "v = TABLEVALUE(1, 'q')", [](TableStore& t) { t.ChangeTabInfo("Runs", 1); }, 7},
      {"other table shown", "v = LOOKUP('Parametric', 1, 'q')",
       [](TableStore& t) {
         ASSERT_EQ(t.TableCount(), 2);
         t.ShowTab(1);
       },
       70},
  };
  for (const CaseRec& c : cases) {
    SCOPED_TRACE(c.name);
    DisposeTableWindows();
    DisposeAllProblemData();
    InitMainProblem();
    for (const char* name : {"p", "q"}) MarkVariableUsed(NewVariable(name), name);
    // Two tables of the same variables, the second with its columns the other way round.
    for (int32_t table = 1; table <= 2; ++table) {
      TableState.ParametricVars[1] = static_cast<int16_t>(VariableNumber(table == 1 ? "p" : "q"));
      TableState.ParametricVars[2] = static_cast<int16_t>(VariableNumber(table == 1 ? "q" : "p"));
      TableStore& t = *AddTable(kParametricTable, 2, 2, "Table " + std::to_string(table));
      t.SetmyCell(0, 0, table == 1 ? 5 : 70, 1, 1, 1);
      t.SetmyCell(0, 0, table == 1 ? 7 : 50, 1, 2, 1);
      t.MultipleTableRefresh();
    }
    TableFormOf(kParametricTable)->ShowTab(0);
    ASSERT_EQ(Compile(std::string("p = 5\nq = 7\n") + c.equation), 0) << MessageText;
    ASSERT_EQ(Var("v").Value, 7);
    c.edit(*TableFormOf(kParametricTable));
    EXPECT_EQ(Compile(std::string("p = 5\nq = 7\n") + c.equation), 0) << MessageText;
    EXPECT_EQ(Var("v").Value, c.after);
  }
}

}  // namespace
