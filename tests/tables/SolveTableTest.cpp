// The solve-table loop against the program's own solver and a real
// Parametric table.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "foundation/CalcProgress.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Preferences.h"
#include "foundation/Warnings.h"
#include "language/CompileState.h"
#include "tables/SolveTable.h"
#include "tables/TableStore.h"
#include "tables/WindowTableServices.h"
#include "tests/common/NotingProgressView.h"
#include "tests/language/DriverFixture.h"

namespace {

constexpr const char* kSquarePlusOne = "B = A^2 + 1";
constexpr const char* kPair = "x^3 + y = p\ny^3 - x = q";

// The program's solver, counting the blockings and scripting the outcome of
// chosen runs.
class CountingSolver : public BlockSolverServices {
 public:
  void BlockEquations() override {
    ++blocks;
    BlockSolverServices::BlockEquations();
  }
  void SolveEquationSet() override {
    if (limitRuns.erase(Calc.CurrentRun) > 0) {
      ErrCode = kMsgNotConverged;
      return;
    }
    BlockSolverServices::SolveEquationSet();
    if (warnRuns.contains(Calc.CurrentRun)) AddWarning("Careful in run " + std::to_string(Calc.CurrentRun) + ".");
  }
  void ReportConstrained(bool silent) override {
    if (constrainedRuns.contains(Calc.CurrentRun)) ErrCode = kMsgConstrained;
  }
  int32_t blocks = 0;
  std::set<int32_t> limitRuns;  // the first solve of these runs reaches the iteration limit
  std::set<int32_t> warnRuns;
  std::set<int32_t> constrainedRuns;
};

class SolveTableTest : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    UseProgramSolver();
    InstallSolverServices(&counting);
    CompileState.CompileOnly = true;
    Preferences.ShowWarnings = 1;
    Calc.StopOnWarningOption = true;
    Calc.UpdateGuessesOption = true;
    DisposeTableWindows();
    InstallWindowTableServices();
  }
  void TearDown() override {
    DisposeTableWindows();
    InstallTableServices(nullptr);
    DriverTest::TearDown();
  }

  // Compiles Equations and makes a table of Runs runs over the variables Names.
  TableStore& MakeTable(const std::string& equations, int32_t runs, const std::vector<std::string>& names) {
    CompileState.CompileOnly = true;
    EXPECT_EQ(Compile(equations), 0) << MessageText;
    for (size_t i = 0; i < names.size(); ++i)
      TableState.ParametricVars[i + 1] = static_cast<int16_t>(VariableNumber(names[i]));
    return *AddTable(kParametricTable, runs, static_cast<int32_t>(names.size()), "Table 1");
  }
  // Enters Values into column Col, from run 1.
  static void EnterColumn(TableStore& t, int32_t col, const std::vector<Extended>& values) {
    for (size_t r = 0; r < values.size(); ++r) t.SetmyCell(0, 1, values[r], static_cast<int32_t>(r) + 1, col, 1);
  }
  static Extended Cell(TableStore& t, int32_t row, int32_t col) {
    return FindColumn(*t.Columns, col)->Values[static_cast<size_t>(row)];
  }
  static uint8_t State(TableStore& t, int32_t row, int32_t col) {
    return FindColumn(*t.Columns, col)->States[static_cast<size_t>(row)];
  }
  // The pair x^3 + y = p, y^3 - x = q over Runs runs: p from 1 up, q = 1.
  TableStore& PairTable(int32_t runs) {
    TableStore& t = MakeTable(kPair, runs, {"p", "q", "x", "y"});
    for (int32_t r = 1; r <= runs; ++r) {
      t.SetmyCell(0, 1, r, r, 1, 1);
      t.SetmyCell(0, 1, 1, r, 2, 1);
    }
    return t;
  }
  void SolveRuns(int32_t first, int32_t last) {
    Calc.FirstRun = first;
    Calc.LastRun = last;
    RunSolveTable();
  }

  CountingSolver counting;
};

TEST_F(SolveTableTest, EveryRunIsSolvedFromItsEntriesAndWrittenBack) {
  TableStore& t = MakeTable(kSquarePlusOne, 4, {"A", "B"});
  EnterColumn(t, 1, {0.5, 1, 2, 4});
  SolveRuns(1, 4);
  ASSERT_EQ(ErrCode, 0) << MessageText;
  const Extended expected[] = {1.25, 2, 5, 17};
  for (int32_t r = 1; r <= 4; ++r) {
    EXPECT_NEAR(static_cast<double>(Cell(t, r, 2)), static_cast<double>(expected[r - 1]), 1e-12) << r;
    EXPECT_EQ(State(t, r, 1), 1);
    EXPECT_EQ(State(t, r, 2), 0);  // calculated, not entered
  }
  EXPECT_EQ(Calc.CurrentRun, 4);
}

TEST_F(SolveTableTest, TheDialogsRunRangeIsKeptInsideTheTable) {
  struct Case {
    const char* first;
    const char* last;
    int32_t solvedFrom, solvedTo;
  };
  const Case cases[] = {{"3", "2", 3, 3}, {"2", "9", 2, 5}, {"0", "1", 1, 1}, {"7", "4", 1, 4}};
  for (const Case& c : cases) {
    DisposeTableWindows();
    TableStore& t = MakeTable(kSquarePlusOne, 5, {"A", "B"});
    EnterColumn(t, 1, {1, 2, 3, 4, 5});
    SolveChosenTables(1, c.first, c.last);
    TableStore& shown = *TableFormOf(kParametricTable);
    for (int32_t r = 1; r <= 5; ++r) {
      const bool solved = r >= c.solvedFrom && r <= c.solvedTo;
      EXPECT_EQ(Cell(shown, r, 2) != BlankValue, solved) << c.first << ".." << c.last << " run " << r;
    }
    EXPECT_EQ(Calc.FirstRun, c.solvedFrom);
    EXPECT_EQ(Calc.LastRun, c.solvedTo);
  }
}

TEST_F(SolveTableTest, AllTablesAreSolvedEachOverItsOwnRunsUntilOneFails) {
  TableStore& t = MakeTable(kSquarePlusOne, 3, {"A", "B"});
  EnterColumn(t, 1, {1, 2, 3});
  Calc.LastRun = 2;  // the first table's own run range, stored as the next table is added
  AddTable(kParametricTable, 2, 2, "Table 2");
  EnterColumn(t, 1, {4, 5});
  AddTable(kParametricTable, 2, 2, "Table 3");
  EnterColumn(t, 1, {6});  // run 2 has no entry
  AddTable(kParametricTable, 1, 2, "Table 4");
  EnterColumn(t, 1, {7});
  SolveChosenTables(0, "", "");
  EXPECT_EQ(ErrCode, 100);
  const std::vector<std::vector<Extended>> expected = {{2, 5, BlankValue}, {17, 26}, {37, BlankValue}, {BlankValue}};
  for (int32_t table = 1; table <= 4; ++table) {
    t.ShowTab(table - 1);
    for (size_t r = 0; r < expected[table - 1].size(); ++r)
      EXPECT_EQ(Cell(t, static_cast<int32_t>(r) + 1, 2), expected[table - 1][r]) << table << " " << r + 1;
  }
}

TEST_F(SolveTableTest, EnteredValuesThatCannotBeInputsStopTheLoop) {
  TableStore& t = MakeTable(std::string(kSquarePlusOne) + "\nC = 3", 3, {"A", "B", "C"});
  EnterColumn(t, 1, {1, 2, 3});
  t.SetmyCell(0, 1, 7, 2, 3, 1);
  SolveRuns(1, 3);
  EXPECT_EQ(ErrCode, 44);
  EXPECT_EQ(GetMessageText(44), "Run 2: C is set by an equation and cannot also be given a value in the Parametric table.");
  EXPECT_EQ(Cell(t, 1, 2), 2);
  EXPECT_EQ(Cell(t, 1, 3), 3);  // the constant is a result of every run
  EXPECT_EQ(Cell(t, 2, 2), BlankValue);
  EXPECT_EQ(Cell(t, 3, 2), BlankValue);
}

// A table solved once, its equation changed, and solved again with run
// Refused entering a constant (the entry itself empties that run's results):
// the runs before it take the new results, those after it keep the ones
// they had.
TEST_F(SolveTableTest, TheRunsAfterARefusedRunKeepTheirEarlierResults) {
  for (const int32_t refused : {1, 3}) {
    DisposeTableWindows();
    TableStore& t = MakeTable(std::string(kSquarePlusOne) + "\nC = 3", 4, {"A", "B", "C"});
    EnterColumn(t, 1, {1, 2, 3, 4});
    SolveRuns(1, 4);
    ASSERT_EQ(ErrCode, 0) << MessageText;
    CompileState.CompileOnly = true;
    ASSERT_EQ(Compile("B = A^2 + 2\nC = 3"), 0) << MessageText;
    t.SetmyCell(0, 1, 7, refused, 3, 1);
    SolveRuns(1, 4);
    EXPECT_EQ(ErrCode, 44) << refused;
    for (int32_t r = 1; r <= 4; ++r) {
      if (r == refused) continue;
      const Extended a = r;
      EXPECT_EQ(Cell(t, r, 2), a * a + (r < refused ? 2 : 1)) << "refused run " << refused << ", run " << r;
      EXPECT_EQ(Cell(t, r, 3), 3) << "refused run " << refused << ", run " << r;
    }
  }
}

TEST_F(SolveTableTest, BlocksOnceWhileTheRunsEnterTheSameColumns) {
  TableStore& t = PairTable(4);
  MainProblem->Variables[VariableNumber("x")]->Guess = 0.5;
  SolveRuns(1, 4);
  ASSERT_EQ(ErrCode, 0) << MessageText;
  EXPECT_EQ(counting.blocks, 1);
  for (int32_t r = 1; r <= 4; ++r) {
    const double x = static_cast<double>(Cell(t, r, 3)), y = static_cast<double>(Cell(t, r, 4));
    EXPECT_NEAR(x * x * x + y, r, 1e-5) << r;
    EXPECT_NEAR(y * y * y - x, 1, 1e-5) << r;
  }
  // The runs moved the guesses; the user's are back.
  EXPECT_EQ(MainProblem->Variables[VariableNumber("x")]->Guess, 0.5L);
}

TEST_F(SolveTableTest, OtherEntriesInALaterRunBlockEveryRunAnew) {
  TableStore& t = MakeTable(kPair, 4, {"p", "q", "x", "y"});
  EnterColumn(t, 1, {1, 2, 3, 4});
  EnterColumn(t, 2, {1, BlankValue, 1, 1});
  t.SetmyCell(0, 1, 0.5, 2, 3, 1);  // run 2 gives x instead of q
  SolveRuns(1, 4);
  ASSERT_EQ(ErrCode, 0) << MessageText;
  // Run 2 leaves nothing to block: x is given and y, q follow one by one.
  EXPECT_EQ(counting.blocks, 3);
  EXPECT_NEAR(static_cast<double>(Cell(t, 2, 2)), std::pow(2 - 0.125, 3) - 0.5, 1e-5);
}

TEST_F(SolveTableTest, ARunWithoutEnoughEntriesStopsWithItsStatistics) {
  TableStore& t = MakeTable(kSquarePlusOne, 4, {"A", "B"});
  EnterColumn(t, 1, {1, 2, BlankValue, 4});
  SolveRuns(1, 4);
  ASSERT_EQ(ErrCode, 100);
  EXPECT_TRUE(MessageText.starts_with("Error in Run 3: There is one equation and 2 variables")) << MessageText;
  EXPECT_EQ(Cell(t, 2, 2), 5);
  EXPECT_EQ(Cell(t, 4, 2), BlankValue);

  // With a person the Debug window is offered; No ends the command quietly.
  RunState.SilentMode = false;
  platform.QueueAnswer(kButtonNo);
  SolveRuns(1, 4);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_TRUE(platform.boxes[0].text.starts_with("Error in Run 3: ")) << platform.boxes[0].text;
  EXPECT_TRUE(platform.boxes[0].text.ends_with(". Show Debug information?")) << platform.boxes[0].text;
  EXPECT_EQ(ErrCode, 0);
  EXPECT_EQ(windows.debugShown, 0);
}

TEST_F(SolveTableTest, TheIterationLimitAsksWhetherToGoOn) {
  struct Case {
    int32_t answer;
    int32_t code;
    bool lastRunsSolved;
  };
  std::vector<std::pair<size_t, bool>> presented;  // boxes asked by then, hidden
  InstallProgressViewFactory([&](CalcProgress&) { return std::make_unique<NotingProgressView>(platform, presented); });
  for (const Case c : {Case{kButtonCancel, kMsgCancelled, false}, Case{kButtonOk, 0, true}}) {
    DisposeTableWindows();
    RunState.SilentMode = false;
    TableStore& t = PairTable(4);
    counting.limitRuns = {3};
    platform.boxes.clear();
    presented.clear();
    platform.QueueAnswer(c.answer);
    SolveRuns(1, 4);
    EXPECT_EQ(ErrCode, c.code);
    // The progress box is hidden while the question is up and comes back
    // only when the runs go on.
    const auto lastBefore = std::find_if(presented.rbegin(), presented.rend(), [](auto& p) { return p.first == 0; });
    ASSERT_NE(lastBefore, presented.rend());
    EXPECT_TRUE(lastBefore->second);
    EXPECT_EQ(std::count_if(presented.begin(), presented.end(), [](auto& p) { return p.first == 1 && !p.second; }) > 0,
              c.lastRunsSolved);
    // The question is the only box: a cancel shows nothing more.
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].text,
              "Run 3 failed to converge in the allowable number of iterations.  Update guess values and continue?");
    EXPECT_NE(Cell(t, 2, 3), BlankValue);
    EXPECT_EQ(Cell(t, 3, 3) != BlankValue, c.lastRunsSolved);
    EXPECT_EQ(Cell(t, 4, 3) != BlankValue, c.lastRunsSolved);
  }
  InstallProgressViewFactory(nullptr);
}

TEST_F(SolveTableTest, ASilentRunEndsAtTheIterationLimitWithoutAsking) {
  TableStore& t = PairTable(3);
  counting.limitRuns = {2};
  SolveRuns(1, 3);
  EXPECT_EQ(ErrCode, kMsgNotConvergedUnasked);
  EXPECT_TRUE(platform.boxes.empty());
  EXPECT_NE(Cell(t, 1, 3), BlankValue);
  EXPECT_EQ(Cell(t, 2, 3), BlankValue);
}

TEST_F(SolveTableTest, WarningsStopTheLoopOrAreListedAtTheEnd) {
  for (const bool stop : {true, false}) {
    DisposeTableWindows();
    Calc.StopOnWarningOption = stop;
    TableStore& t = PairTable(4);
    counting.warnRuns = {2, 3};
    SolveRuns(1, 4);
    if (stop) {
      EXPECT_EQ(ErrCode, 100);
      EXPECT_EQ(MessageText, "Careful in run 2.");
      EXPECT_NE(Cell(t, 2, 3), BlankValue);  // the warned run keeps its results
      EXPECT_EQ(Cell(t, 3, 3), BlankValue);
    } else {
      EXPECT_EQ(ErrCode, 335);
      EXPECT_EQ(GetMessageText(335), "Calculation warnings occurred in runs 2 and 3.");
      EXPECT_NE(Cell(t, 4, 3), BlankValue);
    }
  }
}

// A run held at a limit is no solution: its calculated cells stay empty in
// the table and in a file saved from it, beside the runs that solved.
TEST_F(SolveTableTest, ConstrainedRunsAreListedInOneMessageAndLeftUnsolved) {
  RunState.SilentMode = false;
  TableStore& t = PairTable(4);
  counting.constrainedRuns = {2, 4};
  SolveRuns(1, 4);
  EXPECT_EQ(ErrCode, 0);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text,
            "One or more equations in runs 2 and 4 were constrained and thereby not solved to within the specified "
            "tolerance.  Their calculated cells are left empty.");
  for (int32_t run = 1; run <= 4; ++run) {
    const bool solved = run == 1 || run == 3;
    EXPECT_EQ(Cell(t, run, 1), run) << run;  // entered cells stay
    for (int32_t col : {3, 4}) EXPECT_EQ(Cell(t, run, col) != BlankValue, solved) << run << " " << col;
  }
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("zol_constrained_" + std::to_string(::getpid()) + ".txt");
  ASSERT_TRUE(t.SaveTable(file.string(), false));
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> rows;
  for (std::string line; std::getline(in, line);) rows.push_back(line);
  std::filesystem::remove(file);
  ASSERT_EQ(rows.size(), 5u);
  for (int32_t run = 1; run <= 4; ++run) {
    // The values a row holds: a constrained run's holds its two entries only,
    // its other cells written as every empty cell is, as the blank mark.
    std::istringstream fields(rows[static_cast<size_t>(run)]);
    std::vector<long double> numbers;
    for (std::string field; fields >> field;) {
      const long double value = std::strtold(field.c_str(), nullptr);
      if (std::fabs(value) < 1e300L) numbers.push_back(value);
    }
    EXPECT_EQ(numbers.size(), run == 1 || run == 3 ? 4u : 2u) << rows[static_cast<size_t>(run)];
    EXPECT_EQ(rows[static_cast<size_t>(run)].size(), rows[1].size());
    ASSERT_GE(numbers.size(), 2u);
    EXPECT_EQ(numbers[0], run);
    EXPECT_EQ(numbers[1], 1);
  }
}

TEST(RunListTextTest, NamesEveryRunInOrder) {
  const std::pair<std::vector<int32_t>, const char*> cases[] = {
      {{3}, "run 3"},
      {{2, 4}, "runs 2 and 4"},
      {{1, 2}, "runs 1 and 2"},
      {{1, 2, 3, 5, 7, 8}, "runs 1 to 3, 5, 7 and 8"},
      {{4, 5, 6, 7, 20, 21, 22}, "runs 4 to 7 and 20 to 22"},
  };
  for (const auto& [runs, text] : cases) EXPECT_EQ(RunListText(runs), text);
}

// Every list, however long, names its runs back exactly, or as many as fit
// and how many more there are, within the room a message leaves.
TEST(RunListTextTest, ReadsBackAsTheRunsItWasGiven) {
  std::mt19937 random(7);
  for (int32_t trial = 0; trial < 300; ++trial) {
    std::vector<int32_t> runs;
    const int32_t gap = 1 + static_cast<int32_t>(random() % 3);
    const int32_t count = 1 + static_cast<int32_t>(random() % 400);
    for (int32_t run = 1 + static_cast<int32_t>(random() % 50); static_cast<int32_t>(runs.size()) < count;
         run += 1 + static_cast<int32_t>(random() % (gap + 1)))
      runs.push_back(run);
    const std::string text = RunListText(runs);
    SCOPED_TRACE(text);
    EXPECT_LE(text.size(), 115u);
    std::string body = text.substr(text.find(' ') + 1);
    size_t more = 0;
    if (const size_t at = body.rfind(" and "); at != std::string::npos && body.ends_with(" more")) {
      more = std::stoul(body.substr(at + 5));
      body.erase(at);
    }
    std::vector<int32_t> read;
    for (size_t at = 0; at < body.size();) {
      const size_t end = std::min(body.find(", ", at), body.find(" and ", at));
      const std::string part = body.substr(at, end - at);
      const size_t to = part.find(" to ");
      const int32_t first = std::stoi(part.substr(0, to));
      const int32_t last = to == std::string::npos ? first : std::stoi(part.substr(to + 4));
      for (int32_t run = first; run <= last; ++run) read.push_back(run);
      at = end == std::string::npos ? body.size() : end + (body[end] == ',' ? 2 : 5);
    }
    ASSERT_EQ(read.size() + more, runs.size());
    EXPECT_TRUE(std::equal(read.begin(), read.end(), runs.begin()));
    if (runs.size() == 1) EXPECT_TRUE(text.starts_with("run "));
  }
}

}  // namespace

namespace {

// The Integral table after a Solve Table: a tab per run, each showing the
// rows its own run integrated (y = k t over t = 0, 1, 2).
TEST_F(SolveTableTest, TheIntegralTableKeepsATabForEveryRun) {
  TableStore& t = MakeTable("$IntegralTable t:1, y\ny = INTEGRAL(k, t, 0, 2, 1)", 4, {"k", "y"});
  EnterColumn(t, 1, {1, 2, 3, 4});
  SolveRuns(2, 4);
  ASSERT_EQ(ErrCode, 0) << MessageText;
  TableStore* integrals = TableFormOf(kIntegralTable);
  ASSERT_NE(integrals, nullptr);
  EXPECT_EQ(integrals->TabTitles(), (std::vector<std::string>{"Run 2", "Run 3", "Run 4"}));
  EXPECT_TRUE(integrals->TabsOffered());
  const auto yAtEnd = [&] { return FindColumn(*integrals->Columns, 2)->Values[3]; };
  EXPECT_EQ(integrals->ShownRun(), 4);
  EXPECT_EQ(yAtEnd(), 8);
  for (const auto& [tab, run, y] : {std::tuple{0, 2, 4}, std::tuple{1, 3, 6}, std::tuple{2, 4, 8}}) {
    integrals->ShowTab(tab);
    EXPECT_EQ(integrals->ShownRun(), run);
    EXPECT_EQ(yAtEnd(), y) << run;
  }
  // A plain Solve makes the table afresh, without runs.
  CompileState.CompileOnly = false;
  editor.text = Lines("$IntegralTable t:1, y\ny = INTEGRAL(5, t, 0, 2, 1)");
  CompileEquations(false, true);
  ASSERT_EQ(ErrCode, 0) << MessageText;
  integrals = TableFormOf(kIntegralTable);
  ASSERT_NE(integrals, nullptr);
  EXPECT_TRUE(integrals->TabTitles().empty());
  EXPECT_FALSE(integrals->TabsOffered());
  EXPECT_EQ(integrals->ShownRun(), 0);
}

}  // namespace
