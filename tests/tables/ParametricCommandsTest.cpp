// The macro commands that make, fill and solve Parametric tables, run as a
// batch job over equations compiled and solved by the program's solver.
#include <algorithm>

#include "documents/CommandLineMacro.h"
#include "foundation/ShortStrings.h"
#include "language/VariableLookup.h"
#include "frame/SolveTableConnections.h"
#include "language/EquationsEditor.h"
#include "solver/MinMax.h"
#include "solver/SearchSettings.h"
#include "solver/SolverInstall.h"
#include "tables/ParametricTables.h"
#include "tables/SolveTable.h"
#include "tables/SolveTableHooks.h"
#include "tables/TableStore.h"
#include "tables/WindowTableServices.h"
#include "tests/common/BoundedObjectives.h"
#include "tests/common/GermanLocale.h"
#include "tests/documents/DocumentEditorFixture.h"
#include "tests/documents/DocumentsFixture.h"
#include "tests/language/CompileStatement.h"

namespace {

class ParametricCommandsTest : public DocumentsTest {
 protected:
  void SetUp() override {
    ResetLanguageForTest();
    DocumentsTest::SetUp();
    InstallEquationsEditor(&editor);
    InstallBlockSolver();
    InstallWindowTableServices();
    ConnectSolveTableHooks();
    DisposeTableWindows();
    StopCriteria = DefaultStopCriteria;
  }
  void TearDown() override {
    SolveTableHooks = SolveTableHooksRec{};
    DisposeTableWindows();
    InstallTableServices(nullptr);
    InstallSolverServices(nullptr);
    InstallEquationsEditor(nullptr);
    DocumentsTest::TearDown();
    DisposeAllProblemData();
  }
  bool Logged(const std::string& text) {
    const std::vector<std::string> lines = LogLines();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(text); });
  }
  // Runs the lines as a job over Equations.
  int Run(const std::string& equations, const std::string& lines) {
    window.SetEquationsText(equations);
    return RunCommandLineMacro(Write("job.zmf", lines));
  }
  static std::vector<Extended> Column(int32_t col) {
    TableStore& t = *TableFormOf(kParametricTable);
    std::vector<Extended> values;
    for (int32_t r = 1; r <= TableState.RowsPerKind[kParametricTable]; ++r)
      values.push_back(FindColumn(*t.Columns, col)->Values[static_cast<size_t>(r)]);
    return values;
  }

  DocumentEditor editor{window};
};

constexpr const char* kSquare = "B = A^2 + 1";
constexpr const char* kMakeRuns =
    "NEWTABLE 'RUNS' RUNS=4 A B\n"
    "ALTERVAL 'RUNS' A ROWS 1..4 FIRST 0.5 MULT 2\n";

TEST_F(ParametricCommandsTest, ABatchJobMakesFillsSolvesAndSavesATable) {
  EXPECT_EQ(Run(kSquare, std::string(kMakeRuns) + "SOLVETABLE 'RUNS' 1..4\nSAVETABLE 'RUNS' table.txt\nQUIT\n"), 0);
  EXPECT_EQ(Read(root / "table.txt"),
            "A\tB\r\n"
            " 5.00000E-0001\t 1.25000E+0000\r\n"
            " 1.00000E+0000\t 2.00000E+0000\r\n"
            " 2.00000E+0000\t 5.00000E+0000\r\n"
            " 4.00000E+0000\t 1.70000E+0001\r\n");
  EXPECT_TRUE(Logged("Solving Table 'RUNS'  Runs 1..4"));
  EXPECT_TRUE(Logged("Creating Parametric Table 'RUNS' with 4 rows and variables A B"));
  EXPECT_TRUE(platform.boxes.empty());
}

// A macro line and a path in it are taken whole, however long: cut at 255
// characters, the line would lose its last columns (or make one of the
// first letters of a name) and save into another folder.
TEST_F(ParametricCommandsTest, ALineAndAPathLongerThan255CharactersAreTakenWhole) {
  std::string equations, names;
  for (int32_t i = 1; i <= 14; ++i) {
    const std::string name = "LONGVARIABLENAME" + std::to_string(100 + i);
    equations += name + " = " + std::to_string(i) + "\r\n";
    names += " " + name;
  }
  const std::string newTable = "NEWTABLE 'RUNS' RUNS=2" + names;
  ASSERT_GT(newTable.size(), 300u);
  const fs::path folder = root / std::string(240, 'd');
  fs::create_directory(folder);
  const std::string file = (folder / "table.txt").string();
  ASSERT_GT(file.size(), 255u);
  EXPECT_EQ(Run(equations, newTable + "\nSOLVETABLE 'RUNS'\nSAVETABLE 'RUNS' " + file + "\n"), 0);
  ASSERT_EQ(TableState.ColsPerKind[kParametricTable], 14);
  EXPECT_EQ(FindColumn(*TableFormOf(kParametricTable)->Columns, 14)->Name, "LONGVARIABLENAME114");
  const std::string saved = Read(file);
  EXPECT_TRUE(saved.starts_with("LONGVARIABLENAME101\t")) << saved;
  EXPECT_NE(saved.find("\tLONGVARIABLENAME114\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("\t 1.40000E+0001\r\n"), std::string::npos) << saved;
}

// A German user's job: the C library's locale and ZOL's separators take the
// decimal comma. MULT reads its factor with the point all the same, and the
// table file, written for other programs, has points.
TEST_F(ParametricCommandsTest, AJobReadsAndWritesPointsUnderALocaleWithADecimalComma) {
  const GermanLocale german;
  if (!german.Active()) GTEST_SKIP() << kNoGermanLocale;
  Numbers.DecimalSeparator = ',';
  Numbers.ArgSeparator = ';';
  EXPECT_EQ(Run(kSquare, "NEWTABLE 'RUNS' RUNS=4 A B\nALTERVAL 'RUNS' A ROWS 1..4 FIRST 0,5 MULT 2.5\n"
                         "SOLVETABLE 'RUNS' 1..4\nSAVETABLE 'RUNS' table.txt\n"),
            0);
  EXPECT_EQ(Column(1), (std::vector<Extended>{0.5L, 1.25L, 3.125L, 7.8125L}));
  EXPECT_EQ(Read(root / "table.txt"),
            "A\tB\r\n"
            " 5.00000E-0001\t 1.25000E+0000\r\n"
            " 1.25000E+0000\t 2.56250E+0000\r\n"
            " 3.12500E+0000\t 1.07656E+0001\r\n"
            " 7.81250E+0000\t 6.20352E+0001\r\n");
}

// A Parametric cell line reads as it was written under either pair of
// separators, as the Lookup cell lines do.
TEST_F(ParametricCommandsTest, CellLinesCrossLocales) {
  const struct Case {
    char decimal, separator;
    const char* line;
  } cases[] = {
      {',', ';', "PARAMETRIC['RUNS',2,1]=4.5\n"},
      {'.', ',', "PARAMETRIC['RUNS';2;1]=4,5\n"},
      {',', ';', "PARAMETRIC['RUNS';2;1]=4,5\n"},
      {'.', ',', "PARAMETRIC['RUNS',2,1]=4.5\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Numbers.DecimalSeparator = c.decimal;
    Numbers.ArgSeparator = c.separator;
    EXPECT_EQ(Run(kSquare, std::string("NEWTABLE 'RUNS' RUNS=2 A B\n") + c.line), 0);
    const std::vector<Extended> a = Column(1);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[1], 4.5L);
  }
  Numbers.DecimalSeparator = '.';
  Numbers.ArgSeparator = ',';
}

// A second job over other equations works with them, not with the compile
// of the first.
TEST_F(ParametricCommandsTest, AJobOverChangedEquationsCompilesThemAfresh) {
  EXPECT_EQ(Run("f = (x - 1)^2", "VARINFO x LOWER=-10 UPPER=10\nMINIMIZE f x\n"), 0);
  EXPECT_EQ(Run("g = (z - 3)^2", "VARINFO z LOWER=-10 UPPER=10\nMINIMIZE g z\n"), 0);
  EXPECT_NEAR(static_cast<double>(MainProblem->Variables[FindVariableIndex("z")]->Value), 3, 1e-3);
}

// A table integral sums over the solved runs by the trapezoid rule.
TEST_F(ParametricCommandsTest, ATableIntegralSumsOverTheSolvedRuns) {
  const std::string table =
      "NEWTABLE 'RUNS' RUNS=4 T W\nALTERVAL 'RUNS' T ROWS 1..4 FIRST 0 LAST 3\nSOLVETABLE 'RUNS' 1..4\nQUIT\n";
  EXPECT_EQ(Run("P = T^2\r\nW = INTEGRAL(P, T)", table), 0);
  const std::vector<Extended> w = Column(2);
  const Extended expected[] = {0, 0.5L, 3, 9.5L};
  ASSERT_EQ(w.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(static_cast<double>(w[i]), static_cast<double>(expected[i]), 1e-15) << i;
}

// Min/Max Table: the loop searches once per run over the runs' fixed p.
TEST_F(ParametricCommandsTest, MinMaxTableSearchesEachRun) {
  ASSERT_EQ(Run("f = (x - p)^2 + p",
                "NEWTABLE 'RUNS' RUNS=3 P X F\nALTERVAL 'RUNS' P ROWS 1..3 FIRST 1 LAST 3\nQUIT\n"),
            0);
  auto number = [](const char* name) {
    for (int32_t v = 1; v <= MainProblem->VariableCount; ++v)
      if (UpperCaseText(MainProblem->Variables[v]->Name) == name) return v;
    return 0;
  };
  VariableRec& x = *MainProblem->Variables[number("X")];
  x.Lower = -10;
  x.Upper = 10;
  MinMaxSettings = MinMaxSettingsRec{};
  MinMaxSettings.Objective = static_cast<int16_t>(number("F"));
  MinMaxSettings.IndependentCount = 1;
  MinMaxSettings.Independent[0] = static_cast<int16_t>(number("X"));
  MinMaxTableFixedCount = [] { return 1; };
  Calc.MinMaxMode = true;
  Calc.FirstRun = 1;
  Calc.LastRun = 3;
  RunSolveTable();
  Calc.MinMaxMode = false;
  MinMaxTableFixedCount = nullptr;
  EXPECT_EQ(ErrCode, 0) << MessageText;
  const std::vector<Extended> xs = Column(2), fs = Column(3);
  for (int32_t run = 1; run <= 3; ++run) {
    EXPECT_NEAR(static_cast<double>(xs[run - 1]), run, 1e-3) << run;
    EXPECT_NEAR(static_cast<double>(fs[run - 1]), run, 1e-3) << run;
  }
}

// Min/Max Table over objectives whose optimum each run's P moves across the
// box (inside, onto a face, into a corner), by both methods, every run
// started from the same corner or the centre: each run must end at the
// bounded optimum that SciPy finds for its P (L-BFGS-B,
// scripts/min_max_references.py) with a projected gradient of zero. Run 1
// of the first table, started on the corner (0, 0) where the gradient is
// zero along y, ended beside the corner at x = 1e-4. The direct search
// crawls along the valley of the second table and may run out of calls
// there, which it must say.
struct TableOptimumCase {
  BoundedObjectiveRec objective;
  std::vector<double> runs;  // P
  std::vector<std::pair<std::vector<double>, double>> optima;  // the point and the sum, by run
  bool directSearchMayRunOut = false;  // along a curved valley
};

const TableOptimumCase kTableOptima[] = {
    {{"CentreAcrossTheBox", false, 0,
      {{4, 0, {1, 0}, 0, 0, -1}, {1, -2, {0, 1}, 0, 0, 0.5}, {6, 0, {1, -1}, 0, 0, -0.3}},
      {0, 0}, {3, 2}},
     {-1, 0.5, 1.5, 2.5, 4},
     {{{0, 0.614285714}, 8.14857142857}, {{0.747058824, 0.761764706}, 1.38352941176}, {{1.53529412, 1.10882353}, 0.0282352941176}, {{2.32352941, 1.45588235}, 0.705882352941}, {{3, 1.54285714}, 6.77714285714}}},
    {{"ValleyAlongTheRuns", false, 1,
      {{1, 0, {-1, 0}, 0, 0, 1}, {10, 0, {0, 1}, -1, 0, 0}},
      {0, 0}, {1.5, 3}},
     {0.5, 1, 1.4, 1.6, 2},
     {{{0.5, 0.25}, 1}, {{1, 1}, 1}, {{1.4, 1.96}, 1}, {{1.5, 2.25}, 1.01}, {{1.5, 2.25}, 1.25}},
     true}};

TEST_F(ParametricCommandsTest, MinMaxTableReachesEachRunsBoundedOptimum) {
  auto number = [](const std::string& name) {
    for (int32_t v = 1; v <= MainProblem->VariableCount; ++v)
      if (UpperCaseText(MainProblem->Variables[v]->Name) == UpperCaseText(name)) return v;
    return 0;
  };
  const std::vector<std::string>& names = ObjectiveVariableNames();
  for (const TableOptimumCase& c : kTableOptima) {
    const BoundedObjectiveRec& o = c.objective;
    const std::vector<std::vector<double>> starts = SearchStarts(o.lower, o.upper);
    for (const std::vector<double>& start : {starts[0], starts[3], starts[starts.size() - 3]}) {
      for (int16_t method : {1, 2}) {
        SCOPED_TRACE(std::string(o.name) + ", method " + std::to_string(method) + " from " + PointText(start));
        std::string job = "NEWTABLE 'RUNS' RUNS=" + std::to_string(c.runs.size()) + " P X Y F\n";
        for (size_t r = 0; r < c.runs.size(); ++r)
          job += "PARAMETRIC['RUNS'," + std::to_string(r + 1) + ",1]=" + NumberText(c.runs[r]) + "\n";
        ASSERT_EQ(Run(ObjectiveText(o), job + "QUIT\n"), 0);
        for (size_t i = 0; i < 2; ++i) {
          VariableRec& var = *MainProblem->Variables[number(names[i])];
          var.Lower = o.lower[i];
          var.Upper = o.upper[i];
          var.Guess = start[i];
        }
        MinMaxSettings = MinMaxSettingsRec{};
        MinMaxSettings.Method = method;
        MinMaxSettings.MaxCalls = 1000;
        MinMaxSettings.Objective = static_cast<int16_t>(number("F"));
        MinMaxSettings.IndependentCount = 2;
        MinMaxSettings.Independent[0] = static_cast<int16_t>(number("X"));
        MinMaxSettings.Independent[1] = static_cast<int16_t>(number("Y"));
        MinMaxTableFixedCount = [] { return 1; };
        Calc.MinMaxMode = true;
        Calc.UpdateGuessesOption = false;
        Calc.FirstRun = 1;
        Calc.LastRun = static_cast<int32_t>(c.runs.size());
        RunSolveTable();
        Calc.MinMaxMode = false;
        Calc.UpdateGuessesOption = true;
        MinMaxTableFixedCount = nullptr;
        if (method == 1 && c.directSearchMayRunOut &&
            (ErrCode == kMsgCallLimitUnasked || ErrCode == kMsgUnsettledUnasked))
          continue;
        ASSERT_EQ(ErrCode, 0) << MessageText;
        const std::vector<Extended> xs = Column(2), ys = Column(3), fs = Column(4);
        for (size_t r = 0; r < c.runs.size(); ++r) {
          SCOPED_TRACE("run " + std::to_string(r + 1));
          const auto& [optimum, minimum] = c.optima[r];
          const std::vector<double> x{static_cast<double>(xs[r]), static_cast<double>(ys[r])};
          EXPECT_TRUE(IsBoundedStationary(o, x, c.runs[r]));
          for (size_t i = 0; i < 2; ++i) EXPECT_NEAR(x[i], optimum[i], 1e-3 * std::max(1.0, std::fabs(optimum[i])));
          EXPECT_NEAR(static_cast<double>(fs[r]), minimum, 1e-6 * std::max(1.0, std::fabs(minimum)));
        }
      }
    }
  }
}

// What the Residuals window lists for the run being solved: the entered
// cells only, not the results of earlier runs.
TEST_F(ParametricCommandsTest, ARunsInputsAreItsEnteredCells) {
  EXPECT_EQ(Run(kSquare, std::string(kMakeRuns) + "SOLVETABLE 'RUNS' 1..4\nQUIT\n"), 0);
  const std::vector<RunInputRec> inputs = RunInputs(3);
  ASSERT_EQ(inputs.size(), 1u);
  EXPECT_EQ(MainProblem->Variables[inputs[0].Variable]->Name, "A");
  EXPECT_EQ(inputs[0].Value, 2);
  EXPECT_TRUE(RunInputs(0).empty());
  EXPECT_TRUE(RunInputs(99).empty());
}

TEST_F(ParametricCommandsTest, ARunThatCannotBeSolvedEndsTheJob) {
  EXPECT_EQ(Run(kSquare, std::string(kMakeRuns) + "PARAMETRIC['RUNS',3,1]=\nSOLVETABLE 'RUNS' 1..4\nQUIT\n"), 1);
  EXPECT_TRUE(Logged("*** Error *** Error in Run 3: There is one equation and 2 variables"));
  const std::vector<Extended> b = Column(2);
  EXPECT_EQ(b[0], 1.25L);
  EXPECT_EQ(b[1], 2);
  EXPECT_EQ(b[2], BlankValue);
  EXPECT_EQ(b[3], BlankValue);
}

TEST_F(ParametricCommandsTest, AlterValFillsAColumn) {
  struct Case {
    const char* items;
    std::vector<Extended> expected;
  };
  const Extended blank = BlankValue;
  const Case cases[] = {
      {"ROWS 1..5 FIRST 2 LAST 0", {2, 1.5, 1, 0.5, 0}},
      {"ROWS 1..5 FIRST 1 MULT 2", {1, 2, 4, 8, 16}},
      {"ROWS 1..5 FIRST 0 MULT 2", {0, 0, 0, 0, 0}},
      {"ROWS 2..4 FIRST 1 INC 0.25", {blank, 1, 1.25, 1.5, blank}},
      {"ROWS 3..3 FIRST 7 LAST 9", {blank, blank, 7, blank, blank}},
      {"ROWS 1..5 FIRST 1 INC 1\nALTERVAL 'Flow' P ROWS 2..3 CLEAR", {1, blank, blank, 4, 5}},
  };
  for (const Case& c : cases) {
    DisposeTableWindows();
    EXPECT_EQ(Run("Q = 2*P", std::string("NEWTABLE 'Flow' 5 P Q\nALTERVAL 'Flow' P ") + c.items + "\n"), 0)
        << c.items;
    EXPECT_EQ(Column(1), c.expected) << c.items;
  }
  EXPECT_TRUE(Logged("Altering values for P  2..3  Clear "));
}

TEST_F(ParametricCommandsTest, AlterValLinesThatCannotBeCarriedOut) {
  struct Case {
    const char* line;
    int status;
    const char* logged;
  };
  const Case cases[] = {
      // A missing column stops the job: it would solve a table it never set.
      {"ALTERVAL 'Flow' Z ROWS 1..5 FIRST 2 LAST 0", 1,
       "*** Error *** Variable Z is not in the Parametric table. ALTERVAL 'Flow' Z ROWS 1..5 FIRST 2 LAST 0"},
      {"ALTERVAL 'Other' P ROWS 1..5 FIRST 2", 1,
       "*** Error *** ALTERVAL macro command cannot be processed;  Parametric table does not exist"},
      {"ALTERVAL 'Flow' P ROWS 1..x FIRST 2", 1,
       "*** Error *** Unrecognized item 1..x in the command: ALTERVAL 'Flow' P ROWS 1..x FIRST 2.  (Items are "
       "separated by blanks, \"=\" or \",\".)"},
      {"ALTERVAL 'Flow' P FIRST two", 1,
       "*** Error *** Unrecognized item two in the command: ALTERVAL 'Flow' P FIRST two.  (Items are separated by "
       "blanks, \"=\" or \",\".)"},
  };
  for (const Case& c : cases) {
    DisposeTableWindows();
    EXPECT_EQ(Run("Q = 2*P", std::string("NEWTABLE 'Flow' 5 P Q\n") + c.line + "\n"), c.status) << c.line;
    EXPECT_TRUE(Logged(c.logged)) << c.line;
    EXPECT_EQ(Column(1)[0], BlankValue) << c.line;
  }
  DisposeTableWindows();
  EXPECT_EQ(Run("Q = 2*P", "ALTERVAL 'Flow' P ROWS 1..5 FIRST 2\n"), 1);
}

// A line that gives the range, the first value or the way to go on twice, or
// a first value with no way to go on, would leave a word unused (LAST 2 INC 3
// wrote with INC 3 alone): it is refused naming that word (and the one whose
// setting it gives again), and no cell of the column changes.
TEST_F(ParametricCommandsTest, AlterValRefusesAWordItWouldLeaveUnused) {
  const struct Case {
    const char* items;
    const char* named;
    const char* earlier;  // the word that gave the same setting, if any
  } cases[] = {
      {"ROWS 1..5 FIRST 1 LAST 2 INC 3", "INC", "LAST"},
      {"ROWS 1..5 FIRST 1 Inc 3 LAST 2", "LAST", "Inc"},
      {"ROWS 1..5 FIRST 1 INC 1 MULT 2", "MULT", "INC"},
      {"ROWS 1..5 FIRST 1 INCREMENT 1 INC 2", "INC", "INCREMENT"},
      {"ROWS 1..5 first 5 First 7 INC 1", "First", "first"},
      {"ROWS 1..5 CLEAR FIRST 5", "FIRST", "CLEAR"},
      {"ROWS 1..5 FIRST 5 INC 1 CLEAR", "CLEAR", "INC"},
      {"ROWS 1..2 2..3 FIRST 5 INC 1", "2..3", "1..2"},
      {"FIRST 5 INC 1 ROWS 1..2 ROWS 4..5", "4..5", "1..2"},
      {"ROWS 1..5 FIRST 5", "FIRST", nullptr},
      {"FIRST 5 ROWS 2..3", "FIRST", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items);
    DisposeTableWindows();
    const std::string line = std::string("ALTERVAL 'Flow' P ") + c.items;
    EXPECT_EQ(Run("Q = 2*P", "NEWTABLE 'Flow' 5 P Q\nALTERVAL 'Flow' P ROWS 1..5 FIRST 9 INC 0\n" + line + "\n"), 1);
    if (c.earlier != nullptr) {
      EXPECT_TRUE(Logged("*** Error *** " + std::string(c.named) + " sets again what " + c.earlier +
                         " set in the command: " + line + ".  A setting takes one value: give it once.  Nothing was changed."));
    } else {
      EXPECT_TRUE(Logged("*** Error *** Unrecognized item " + std::string(c.named) + " in the command: " + line +
                         ".  (Items are separated by blanks, \"=\" or \",\".)"));
    }
    EXPECT_EQ(Column(1), std::vector<Extended>(5, 9));
  }
}

TEST_F(ParametricCommandsTest, NewTableReplacesATableOfTheSameNameInItsPlace) {
  EXPECT_EQ(Run(kSquare,
                "NEWTABLE 'First' 2 A\n"
                "NEWTABLE 'RUNS' 3 A\n"
                "NEWTABLE 'Last' 2 A\n"
                "NEWTABLE 'runs' ROWS 4 A B\n"
                "ALTERVAL 'RUNS' A ROWS 1..4 FIRST 1 INC 1\n"
                "SOLVETABLE 'RUNS'\n"),
            0);
  // Names keep the case they were written in, as the New Table dialog keeps
  // it, and the replacing line names the table it replaced.
  TableStore& t = *TableFormOf(kParametricTable);
  EXPECT_EQ(t.TabTitles(), (std::vector<std::string>{"First", "runs", "Last"}));
  EXPECT_EQ(t.ShownTable, 2);
  EXPECT_EQ(Column(2), (std::vector<Extended>{2, 5, 10, 17}));
}

TEST_F(ParametricCommandsTest, NewTableLinesOutOfFormat) {
  // A line that makes no table, for want of a name, runs or columns, fails
  // the job rather than pass for one that made it.
  for (const char* line : {"NEWTABLE 'RUNS' 2.5 A B", "NEWTABLE", "NEWTABLE 'RUNS' 0 A B", "NEWTABLE '' 3 A",
                           "NEWTABLE 'RUNS' 3"}) {
    EXPECT_EQ(Run(kSquare, std::string(line) + "\n"), 1) << line;
    EXPECT_TRUE(Logged("*** Error *** Error in NEWTABLE command.  Check the format.")) << line;
    EXPECT_EQ(TableFormOf(kParametricTable), nullptr) << line;
  }
}

TEST_F(ParametricCommandsTest, SolveTableReadsItsRunRangeInEveryForm) {
  struct Case {
    const char* range;
    int32_t first, last;
  };
  const Case cases[] = {{"3..4", 3, 4}, {"RUNS 2 3", 2, 3}, {"", 1, 5}, {"5..5", 5, 5}};
  for (const Case& c : cases) {
    DisposeTableWindows();
    EXPECT_EQ(Run(kSquare, std::string("NEWTABLE 'T' 5 A B\nALTERVAL 'T' A ROWS 1..5 FIRST 1 INC 1\nSOLVETABLE 'T' ") +
                               c.range + "\n"),
              0)
        << c.range;
    const std::vector<Extended> b = Column(2);
    for (int32_t r = 1; r <= 5; ++r)
      EXPECT_EQ(b[static_cast<size_t>(r - 1)] != BlankValue, r >= c.first && r <= c.last) << c.range << " " << r;
  }
  // A range the table does not hold, or one turned round, is refused as
  // asked: nothing is solved, and the job ends in error.
  for (const char* range : {"4..9", "3..1", "0..2", "RUNS 6 7", "6"}) {
    DisposeTableWindows();
    EXPECT_EQ(Run(kSquare, std::string("NEWTABLE 'T' 5 A B\nALTERVAL 'T' A ROWS 1..5 FIRST 1 INC 1\nSOLVETABLE 'T' ") +
                               range + "\n"),
              1)
        << range;
    std::string asked = range;
    if (asked.starts_with("RUNS ")) asked = "6..7";
    if (asked == "6") asked = "6..5";
    EXPECT_TRUE(Logged("*** Error *** The Parametric table 'T' holds runs 1 to 5, so it cannot solve runs " + asked +
                       ": give a first run no larger than the last, both within the table."))
        << range;
    EXPECT_EQ(Column(2), std::vector<Extended>(5, BlankValue)) << range;
  }
  // A run that does not read is refused too, rather than leave its end at
  // the table's and solve runs the line did not ask for.
  for (const char* range : {"ROWS=2..x", "x..9", "RUNS 2 x", "2..4 5", "a..b", "1..2x", "1..2.5", "1..", "..3", "2.0",
                            "1...3", "RUNS 1 3 5"}) {
    DisposeTableWindows();
    EXPECT_EQ(Run(kSquare, std::string("NEWTABLE 'T' 5 A B\nALTERVAL 'T' A ROWS 1..5 FIRST 1 INC 1\nSOLVETABLE 'T' ") +
                               range + "\n"),
              1)
        << range;
    EXPECT_TRUE(Logged("*** Error *** Unrecognized item ")) << range;
    EXPECT_EQ(Column(2), std::vector<Extended>(5, BlankValue)) << range;
  }
  // An unknown table: nothing is solved, and the job does not pass for one
  // that solved it.
  DisposeTableWindows();
  EXPECT_EQ(Run(kSquare, "NEWTABLE 'T' 2 A B\nSOLVETABLE 'U' 1..2\n"), 1);
  EXPECT_TRUE(Logged("*** Error *** Parametric table 'U' does not exist."));
  EXPECT_EQ(Column(2), (std::vector<Extended>{BlankValue, BlankValue}));
  // Without a table the line is refused; it is never taken for SOLVE.
  DisposeTableWindows();
  mainWindow.calls.clear();
  EXPECT_EQ(Run(kSquare, "SOLVETABLE 'T' 1..2\n"), 1);
  EXPECT_TRUE(Logged("*** Error *** A Parametric table must exist to use this command."));
  EXPECT_EQ(std::count(mainWindow.calls.begin(), mainWindow.calls.end(), "Solve"), 0);
}

// A job that saves arrays its solve did not make must not pass for one that
// wrote them.
TEST_F(ParametricCommandsTest, SaveArraysWithoutArraysStopsTheRun) {
  EXPECT_EQ(Run(kSquare, "SAVEARR arrays.txt\nSAVESOL solution.txt\n"), 1);
  EXPECT_TRUE(Logged("*** Error *** An Arrays table must exist to use this command."));
  EXPECT_FALSE(fs::exists(root / "arrays.txt"));
  EXPECT_FALSE(fs::exists(root / "solution.txt"));
}

}  // namespace
