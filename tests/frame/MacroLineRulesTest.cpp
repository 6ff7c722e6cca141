// Every word of a macro line is used as written, or the line is refused at
// its line and nothing of it is done: the same in a job, a served line and
// the macro window's Play. The families are generated: "//" at every place
// of names and units, numbers typed with the point or the comma under either
// pair of separators and either process locale, and items that a command
// does not know, after its items or among them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "documents/PrinterSetup.h"
#include "frame/ToleranceSettings.h"
#include "language/CompileDriver.h"
#include "language/FunctionInfo.h"
#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"
#include "frame/CommandServer.h"
#include "language/LetterDefaults.h"
#include "language/ProblemData.h"
#include "language/VariableLookup.h"
#include "language/Variables.h"
#include "plots/PlotModifyAxis.h"
#include "plots/PlotModifyPlot.h"
#include "plots/PropPlotDialog.h"
#include "plots/PropPlotSettings.h"
#include "results/DefaultVarInfo.h"
#include "results/VarInfoModel.h"
#include "substances/SubstanceTable.h"
#include "tables/TableState.h"
#include "tests/common/GermanLocale.h"
#include "tests/plots/RunsPlotFixture.h"

namespace {

enum class Way { kJob, kServed, kPlay };
constexpr Way kWays[] = {Way::kJob, Way::kServed, Way::kPlay};

const char* WayName(Way way) {
  switch (way) {
    case Way::kJob: return "job";
    case Way::kServed: return "served";
    default: return "play";
  }
}

const std::string kPlotOfRuns = std::string(kMakeRuns) + "NEWPLOT TABLE=PAR1 X=A Y=B\n";

class MacroLineRulesTest : public RunsPlotTest {
 protected:
  void SetUp() override {
    RunsPlotTest::SetUp();
    BuildSubstanceList();
  }
  void TearDown() override {
    InstallMacroWindowLines(nullptr);
    SetSeparators('.');
    RunsPlotTest::TearDown();
  }
  static void SetSeparators(char decimal) {
    Numbers.DecimalSeparator = decimal;
    Numbers.ArgSeparator = decimal == '.' ? ',' : ';';
  }
  // A session as ZOL starts it, with the equations of the runs.
  void Fresh() {
    ThePlotWindow().DisposeAll();
    PlotsState.CurrentPlot = 0;
    DisposeTableWindows();
    DisposeAllProblemData();
    InitMainProblem();
    window.SetEquationsText(kEquations);
    StopCriteria = DefaultStopCriteria;
    UnitSettings = UnitSettingsRec{};
    Letters.LetterDefaults = Letters.DefaultLetterDefaults;
    PropPlotSettings = PropPlotSettingsRec{};
    PrinterSetup = PrinterSetupRec{};
    RunState.SolutionAvailable = false;
    RunState.DocumentSaved = true;
    mainWindow.calls.clear();
    platform.boxes.clear();
    platform.clipboard = "before";
    for (const auto& entry : fs::directory_iterator(root))
      if (entry.is_regular_file() && entry.path().extension() != ".zmf") fs::remove(entry.path());
  }
  // Runs Before as a job in a fresh session, then Line the way given: true
  // when the line went through, false when it was refused.
  bool Runs(Way way, const std::string& before, const std::string& line) {
    Fresh();
    if (!before.empty()) {
      EXPECT_EQ(RunCommandLineMacro(Write("before.zmf", before)), 0) << before;
    }
    ErrCode = 0;
    switch (way) {
      case Way::kJob: return RunCommandLineMacro(Write("job.zmf", Windows1252ToUtf8(line) + "\n")) == 0;
      case Way::kServed: {
        CommandConversationRec conversation;
        EXPECT_EQ(ServeCommandLine(conversation, "INITIATE ZOL DDE"), "ACK ZOL DDE");
        const std::optional<std::string> answer =
            ServeCommandLine(conversation, "EXECUTE [" + Windows1252ToUtf8(line) + "]");
        served = answer.value_or("");
        return answer.has_value() && answer->starts_with("ACK");
      }
      case Way::kPlay: {
        PlainMacroLines lines;
        lines.SetLines({line});
        InstallMacroWindowLines(&lines);
        RunState.MacroRecording = true;
        PlayMacroWindow();
        RunState.MacroRecording = false;
        InstallMacroWindowLines(nullptr);
        const bool refused = ErrCode > 0 || !platform.boxes.empty();
        ErrCode = 0;
        return !refused;
      }
    }
    return false;
  }
  // The answer to the last served line.
  std::string served;
  // Runs Line as Runs does; when it was refused, the message the user was
  // shown (a job's error output, the served NACK, the played line's box).
  std::string RefusalOf(Way way, const std::string& before, const std::string& line) {
    testing::internal::CaptureStderr();
    const bool ran = Runs(way, before, line);
    const std::string errors = testing::internal::GetCapturedStderr();
    if (ran) return "";
    switch (way) {
      case Way::kJob: return errors;
      case Way::kServed: return served;
      default: return platform.boxes.empty() ? std::string() : platform.boxes[0].text;
    }
  }

  static VariableRec* Var(const std::string& name) {
    CurrentProblem = MainProblem;
    const int32_t v = MainProblem != nullptr ? FindVariableIndex(name) : 0;
    return v > 0 ? VariableOf(*MainProblem, v) : nullptr;
  }
  static Extended Cell(int32_t col, int32_t row, int32_t kind = kParametricTable) {
    TableStore* store = TableFormOf(kind);
    if (store == nullptr || store->Columns == nullptr) return BlankValue;
    const TableColumn* column = FindColumn(*store->Columns, col);
    return column != nullptr ? column->Values[static_cast<size_t>(row)] : BlankValue;
  }
  // Everything a line of these families could change, as text.
  std::string World() {
    std::string w;
    const auto number = [&w](const char* label, Extended x) { w += std::string(label) + MacroNumberText(x) + " "; };
    number("res=", StopCriteria.RelResid);
    number("var=", StopCriteria.ChgVars);
    w += "it=" + std::to_string(StopCriteria.Iters) + " time=" + std::to_string(StopCriteria.Elapsed) + "\n";
    const UnitSettingsRec& u = UnitSettings;
    w += "units=" + std::to_string(u.UnitSystem) + std::to_string(u.AbsoluteTemperature) +
         std::to_string(u.SecondPressureUnit) + std::to_string(u.MolarBasis) + std::to_string(u.AngleMode) + "\n";
    for (const char letter : {'B', 'Q'}) {
      const LetterDefaultRec& l = Letters.LetterDefaults[static_cast<size_t>(letter - 'A')];
      number("guess=", l.Guess), number("lower=", l.Lower), number("upper=", l.Upper);
      w += std::to_string(l.Style) + "/" + std::to_string(l.Digits) + " " + l.Units + "\n";
    }
    if (const VariableRec* b = Var("B")) {
      number("B guess=", b->Guess), number("lower=", b->Lower), number("upper=", b->Upper);
      w += std::to_string(b->Style) + "/" + std::to_string(b->Digits) + " " + b->Units + "\n";
    }
    for (const int32_t kind : {kParametricTable, kLookupTable}) {
      TableStore* store = TableFormOf(kind);
      if (store == nullptr) continue;
      w += "table " + std::to_string(kind) + " " + std::to_string(store->TableCount()) + " shown " +
           std::to_string(store->ShownTable) + "\n";
      for (const auto& column : *store->Columns) {
        for (size_t r = 1; r < column->Values.size(); ++r) number("", column->Values[r]);
        w += "\n";
      }
    }
    w += "plots " + std::to_string(PlotsState.PlotList.size()) + "\n";
    for (const auto& plot : PlotsState.PlotList) {
      for (const int16_t side : plot->Settings.Frame) w += std::to_string(side) + " ";
      for (size_t a = 0; a < 4; ++a) {
        w += std::to_string(plot->Settings.AxisSize[a]) + "," + std::to_string(plot->Settings.AxisColor[a]) + "," +
             std::to_string(plot->Settings.AxisStyle[a]) + " ";
      }
      for (const PlotLine& c : plot->Lines) {
        number("x", c.XMin), number("", c.XMax), number("", c.XInterval), number("y", c.YMin), number("", c.YMax);
        number("", c.YInterval);
        w += std::to_string(c.LineType) + std::to_string(c.Symbol) + std::to_string(c.LineColor) +
             std::to_string(c.FirstRow) + std::to_string(c.LastRow) + std::to_string(c.YScale) +
             std::to_string(c.GridY) + std::to_string(c.YFormat) + std::to_string(c.YDigits) + "\n";
      }
    }
    for (size_t i = 1; i < PropPlotSettings.PropPlotIsolineTexts.size(); ++i)
      w += PropPlotSettings.PropPlotIsolineTexts[i] + (PropPlotSettings.PropPlotIsolineChecks[i] ? "+ " : " ");
    w += "\nprinter " + PrinterSetup.printer + " " + std::to_string(PrinterSetup.landscape) + " " +
         std::to_string(PrinterSetup.copies) + " " + PrinterSetup.pdfFile + "\n";
    // The end of a job, which every job asks for, is no work of its lines.
    for (const std::string& call : mainWindow.calls)
      if (call != "Terminate") w += call + "; ";
    w += "\nclipboard " + platform.clipboard + "\n";
    for (const auto& entry : fs::recursive_directory_iterator(root))
      if (entry.is_regular_file() && entry.path().extension() != ".zmf" && entry.path().filename() != "ZOLMacro.log")
        w += fs::relative(entry.path(), root).string() + "\n";
    return w;
  }
};

// A text of Digits significant digits, Whole of them before the point.
std::string DigitsText(std::mt19937& random, int whole, int digits) {
  std::string text;
  for (int i = 0; i < digits; ++i) {
    if (i == whole) text += '.';
    text += static_cast<char>('0' + (i == 0 ? 1 + random() % 9 : random() % 10));
  }
  return text;
}

// "//" is a remark only where it begins a line, after blanks of any kind; in
// a path, where scripts write it, and in a units text it is text. A served
// line is one command, so a remark there is no command of it.
TEST_F(MacroLineRulesTest, DoubleSlashIsTextEverywhereButAtTheStartOfALine) {
  fs::create_directories(root / "d1/d2");
  Write("d1/d2/in.txt", "m = 4\r\n");
  const std::vector<std::string> paths = {"d1//d2/f.txt", "d1/d2//f.txt", "d1//d2//f.txt", "./d1///d2/f.txt"};
  for (const Way way : kWays) {
    SCOPED_TRACE(WayName(way));
    // Served lines name their files beside the program's working folder,
    // which the test's scratch folder is.
    for (const std::string& path : paths) {
      SCOPED_TRACE(path);
      const fs::path target = root / "d1/d2/f.txt";
      const struct {
        std::string before, line;
      } lines[] = {
          {"SOLVE\n", "SAVESOL " + path},
          {"", "SAVE " + path},
          {kMakeRuns, "SAVETABLE 'RUNS' " + path},
      };
      for (const auto& l : lines) {
        SCOPED_TRACE(l.line);
        EXPECT_TRUE(Runs(way, l.before, l.line));
        EXPECT_TRUE(fs::exists(target));
        fs::remove(target);
      }
      const std::string opened = "OPEN " + path.substr(0, path.rfind('/') + 1) + "in.txt";
      EXPECT_TRUE(Runs(way, "", opened)) << opened;
      EXPECT_EQ(window.EquationsText(), "m = 4\r\n") << opened;
      EXPECT_TRUE(Runs(way, "", "PRINTSETUP PRINTER='PDF file' FILE=" + path));
      EXPECT_EQ(PrinterSetup.pdfFile, path);
    }
    // Units with "//" at every place, quoted or not.
    const std::string units = "kJ/kg-K";
    for (size_t at = 0; at <= units.size(); ++at) {
      const std::string written = units.substr(0, at) + "//" + units.substr(at);
      for (const std::string& line : {"VARINFO B UNITS='" + written + "'", "VARINFO B GUESS=2 UNITS=" + written}) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(Runs(way, "", line));
        ASSERT_NE(Var("B"), nullptr);
        EXPECT_EQ(Var("B")->Units, written);
      }
    }
    // A remark after any blanks does nothing; served, it is refused.
    for (const std::string lead : {"", " ", "\t", "\xA0", " \t\xA0 "}) {
      const std::string line = lead + "//SOLVE\tSAVESOL remark.txt";
      SCOPED_TRACE(line);
      EXPECT_EQ(Runs(way, "", line), way != Way::kServed);
      EXPECT_EQ(std::count(mainWindow.calls.begin(), mainWindow.calls.end(), "Solve"), 0);
      EXPECT_FALSE(fs::exists(root / "remark.txt"));
    }
  }
}

// A TAB or a no-break space separates and ends a name as a blank does, in a
// job, served and played alike; inside a name, where a blank would stay, it
// stays too.
TEST_F(MacroLineRulesTest, TabsAndNoBreakSpacesAreBlanksInEveryWay) {
  const struct {
    std::string before, line;
    std::vector<std::string> files;  // the files the line leaves, by name
    const char* call;                // the main window's last call, when any
  } rows[] = {
      {"SOLVE\n", "SAVESOL\tout1.txt", {"out1.txt"}, "SaveSolution out1.txt"},
      {"SOLVE\n", "SAVESOL out1.txt\tAPPEND", {"out1.txt"}, "SaveSolution out1.txt append"},
      {"SOLVE\n", "SAVESOL\xA0out1.txt\xA0" "APPEND\t", {"out1.txt"}, "SaveSolution out1.txt append"},
      {"SOLVE\n", "SAVESOL out1.txt\t", {"out1.txt"}, "SaveSolution out1.txt"},
      {"SOLVE\n", "\tSAVESOL\t'out 2.txt'\tAPPEND", {"out 2.txt"}, "SaveSolution out 2.txt append"},
      {"SOLVE\n", "SAVESOL 'a\tb.txt'", {"a\tb.txt"}, "SaveSolution a\tb.txt"},
      {"SOLVE\n", "SAVESOL a\xA0" "b.txt", {"a\xC2\xA0" "b.txt"}, "SaveSolution a\xC2\xA0" "b.txt"},
      {kMakeRuns, "SAVETABLE\t'RUNS'\tt.txt\t", {"t.txt"}, nullptr},
      {"NEWLOOK 'L' ROWS 2 COLS 2\n", "SAVELOOK\xA0'L'\xA0l.txt\xA0", {"l.txt"}, nullptr},
      {"", "SAVE\tdoc.txt\t", {"doc.txt"}, nullptr},
  };
  for (const auto& row : rows) {
    for (const Way way : kWays) {
      SCOPED_TRACE(row.line + " " + WayName(way));
      EXPECT_TRUE(Runs(way, row.before, row.line));
      std::vector<std::string> files;
      for (const auto& entry : fs::directory_iterator(root))
        if (entry.is_regular_file() && entry.path().extension() != ".zmf" && entry.path().filename() != "ZOLMacro.log")
          files.push_back(entry.path().filename().string());
      std::sort(files.begin(), files.end());
      EXPECT_EQ(files, row.files);
      if (row.call != nullptr) {
        // A job names its files beside itself, the other ways beside the
        // working folder: the same folder here.
        ASSERT_FALSE(mainWindow.calls.empty());
        std::string call = mainWindow.calls.back() == "Terminate" ? mainWindow.calls.end()[-2] : mainWindow.calls.back();
        if (const size_t at = call.find(root.string() + "/"); at != std::string::npos)
          call.erase(at, root.string().size() + 1);
        EXPECT_EQ(call, row.call);
      }
    }
  }
  // An item after a command word that a TAB ends is an item, not part of it.
  EXPECT_TRUE(Runs(Way::kJob, "", "UNITS\tK\xA0" "BAR"));
  EXPECT_EQ(UnitSettings.SecondPressureUnit, 1);
}

// One reading of numbers for every command: the decimal point always, the
// user's decimal comma where that is the separator. A comma under the point
// separates items, so the part after it is an item the command does not
// know, and the line is refused with nothing changed. The process's locale
// (German here) changes nothing.
TEST_F(MacroLineRulesTest, EveryNumberTakesThePointOrTheUsersSeparator) {
  struct NumberRow {
    const char* name;
    std::string before;
    int whole;  // digits before the point of the generated values
    std::function<std::string(const std::string&)> line;
    std::function<Extended()> read;  // the value the line set
    // That value for the number typed, given with the point, computed as
    // the command computes it.
    std::function<Extended(const std::string&)> expected;
  };
  const auto number = [](const std::string& text) {
    Extended v = BlankValue;
    EXPECT_TRUE(TryPointNumber(text, v)) << text;
    return v;
  };
  const auto same = number;
  const NumberRow rows[] = {
      {"STOPCRIT", "", 1, [](const std::string& v) { return "STOPCRIT RES " + v + "E-6"; },
       [] { return StopCriteria.RelResid; }, [&](const std::string& v) { return number(v + "E-6"); }},
      {"VARINFO", "", 3, [](const std::string& v) { return "VARINFO B LOWER=-" + v; },
       [this] { return Var("B") != nullptr ? Var("B")->Lower : BlankValue; },
       [&](const std::string& v) { return -number(v); }},
      {"DEFVARINFO", "", 2, [](const std::string& v) { return "DEFVARINFO Q..R UPPER=" + v; },
       [] { return Letters.LetterDefaults['R' - 'A'].Upper; }, same},
      {"ALTERVAL INC", "NEWTABLE 'RUNS' RUNS=4 A B C\n", 1,
       [](const std::string& v) { return "ALTERVAL 'RUNS' A ROWS 1..2 FIRST 1 INC " + v; },
       [this] { return Cell(1, 2); }, [&](const std::string& v) { return 1 + number(v); }},
      {"ALTERVAL MULT", "NEWTABLE 'RUNS' RUNS=4 A B C\n", 1,
       [](const std::string& v) { return "ALTERVAL 'RUNS' A ROWS 1..2 FIRST 3 MULT " + v; },
       [this] { return Cell(1, 2); }, [&](const std::string& v) { return 3 * number(v); }},
      {"ALTERVAL LAST", "NEWTABLE 'RUNS' RUNS=4 A B C\n", 2,
       [](const std::string& v) { return "ALTERVAL 'RUNS' A FIRST 0 LAST " + v + " ROWS 1..2"; },
       [this] { return Cell(1, 2); }, same},
      {"PARAMETRIC[", "NEWTABLE 'RUNS' RUNS=4 A B C\n", 4,
       [](const std::string& v) {
         return "PARAMETRIC['RUNS'" + std::string(1, Numbers.ArgSeparator) + "3" + Numbers.ArgSeparator + "1]=" + v;
       },
       [this] { return Cell(1, 3); }, same},
      {"LOOKUP[", "NEWLOOK 'L' ROWS 2 COLS 2\n", 5,
       [](const std::string& v) {
         return "LOOKUP['L'" + std::string(1, Numbers.ArgSeparator) + "2" + Numbers.ArgSeparator + "1]=-" + v;
       },
       [this] { return Cell(1, 2, kLookupTable); }, [&](const std::string& v) { return -number(v); }},
      {"MODIFYAX INT", kPlotOfRuns, 2,
       [](const std::string& v) { return "MODIFYAX Y PLOT 1 MIN 0 MAX 1000 INT " + v; },
       [] { return PlotsState.PlotList.empty() ? BlankValue : PlotsState.PlotList[0]->Lines[0].YInterval; }, same},
      {"MODIFYAX", kPlotOfRuns, 1, [](const std::string& v) { return "MODIFYAX Y PLOT 1 MIN " + v + " MAX 1000"; },
       [] { return PlotsState.PlotList.empty() ? BlankValue : PlotsState.PlotList[0]->Lines[0].YMin; }, same},
      {"MODIFYPLOT", kPlotOfRuns, 1, [](const std::string& v) { return "MODIFYPLOT 1 WIDTH " + v + " IN"; },
       [] {
         if (PlotsState.PlotList.empty()) return BlankValue;
         const auto& frame = PlotsState.PlotList[0]->Settings.Frame;
         return static_cast<Extended>(frame[2] - frame[0]);
       },
       [&](const std::string& v) {
         int32_t pixels = 0;
         FrameSidePixels(number(v), false, pixels);
         return static_cast<Extended>(pixels);
       }},
      {"PROPPLOT", "", 3, [](const std::string& v) { return "PROPPLOT AIR TS 1 " + v + " 0"; },
       [] {
         Extended v = BlankValue;
         TryStrToExtended(PropPlotSettings.PropPlotIsolineTexts[1], v);
         return PlotsState.PlotList.empty() ? BlankValue : v;
       },
       same},
  };
  std::mt19937 random(20261215);
  const auto check = [&](const NumberRow& row, Way way, char separators, char typed) {
    const std::string point = DigitsText(random, row.whole, 8 + static_cast<int>(random() % 5));
    std::string written = point;
    std::replace(written.begin(), written.end(), '.', typed);
    SetSeparators(separators);
    const std::string line = row.line(written);
    SCOPED_TRACE(std::string(row.name) + " " + WayName(way) + " separators " + separators + ": " + line);
    const bool readable = typed == '.' || separators == ',';
    Fresh();
    if (!row.before.empty()) {
      ASSERT_EQ(RunCommandLineMacro(Write("before.zmf", row.before)), 0);
    }
    const std::string before = World();
    EXPECT_EQ(Runs(way, row.before, line), readable);
    if (readable) {
      EXPECT_EQ(row.read(), row.expected(point)) << MacroNumberText(row.read());
    } else {
      EXPECT_EQ(World(), before);
    }
  };
  for (const NumberRow& row : rows) {
    for (const Way way : kWays)
      for (const char separators : {'.', ','})
        for (const char typed : {'.', ','}) check(row, way, separators, typed);
  }
  GermanLocale german;
  if (!german.Active()) GTEST_SKIP() << kNoGermanLocale;
  for (const NumberRow& row : rows)
    for (const char separators : {'.', ','})
      for (const char typed : {'.', ','}) check(row, Way::kJob, separators, typed);
}

// An item a command does not know, at the end of its line or among its
// items, refuses the whole line: nothing of it is done, in a job, served or
// played. The same line without it goes through.
TEST_F(MacroLineRulesTest, AnItemTheCommandDoesNotKnowRefusesTheLine) {
  const std::string runs = kMakeRuns, plotted = kPlotOfRuns;
  struct CommandRow {
    std::string before, line;
    bool inside;  // a stray item may also stand before the last item
  };
  const CommandRow rows[] = {
      {"", "SOLVE", false},
      {"", "RESETGUESS", false},
      {runs, "UPDATEGUESSES", false},
      {"", "STOPCRIT IT 250 RES 1E-9", true},
      {"", "UNITS K BAR", true},
      {"", "VARINFO B GUESS=3 LOWER=-5 DISPLAY=F4 UNITS='kPa'", true},
      {"", "DEFVARINFO Q GUESS=2 UPPER=9", true},
      {"NEWTABLE 'RUNS' RUNS=4 A B C\n", "ALTERVAL 'RUNS' A ROWS 1..4 FIRST 2 INC 0.5", true},
      {"NEWTABLE 'RUNS' RUNS=4 A B C\nALTERVAL 'RUNS' A ROWS 1..4 FIRST 2 INC 0.5\n", "SOLVETABLE 'RUNS' 1..4", false},
      {"", "NEWLOOK 'L' ROWS 2 COLS 3", true},
      {runs, "NEWPLOT TABLE=PAR1 X=A Y=B 1..3 LINE=2 SYMBOL=3 COLOR=RED", true},
      {plotted, "OVERLAYPLOT 1 TABLE=PAR1 X=A Y=C RIGHT", true},
      {plotted, "MODIFYAX Y PLOT 1 MIN 0 MAX 40 INT 10 GRIDS ON SIZE 12 COLOR BLUE STYLE BOLD FORMAT F2", true},
      {plotted, "MODIFYPLOT 1 WIDTH 12 CM HEIGHT 4 IN", true},
      {"", "PROPPLOT AIR TS 2 100 200 0 DOQLINES", false},
      {plotted, "DELETEPLOT 1", false},
      {runs, "COPY PARAMETRICTABLE 'RUNS' R1:R2 C1:C2", true},
      {"SOLVE\n", "COPY SOLUTION", false},
      {plotted, "COPY PLOT 1", false},
      {runs, "SHOW PARAM", false},
      {plotted, "SHOW PLOT 1", false},
      {"", "PRINTSETUP PRINTER='PDF file' ORIENTATION=LANDSCAPE COPIES=2", true},
      {"SOLVE\n", "SAVESOL 'r.txt' APPEND", false},
      {runs, "PARAMETRIC['RUNS',1,1]=6", false},
  };
  const std::vector<std::string> pool = {"BOGUS", "tail", "7", "1e3", "-2.5", "0,5", "'q z'", "QZJ", "\xC4X"};
  std::mt19937 random(20261215);
  for (const CommandRow& row : rows) {
    for (const Way way : kWays) {
      SCOPED_TRACE(row.line + " " + WayName(way));
      EXPECT_TRUE(Runs(way, row.before, row.line));
      for (int k = 0; k < 3; ++k) {
        const std::string& stray = pool[random() % pool.size()];
        std::vector<std::string> lines = {row.line + " " + stray, row.line + "\t" + stray};
        if (row.inside) {
          const size_t last = row.line.find_last_of(' ');
          lines.push_back(row.line.substr(0, last) + " " + stray + row.line.substr(last));
        }
        for (const std::string& line : lines) {
          SCOPED_TRACE(line);
          Fresh();
          if (!row.before.empty()) {
            ASSERT_EQ(RunCommandLineMacro(Write("before.zmf", row.before)), 0);
          }
          const std::string before = World();
          EXPECT_FALSE(Runs(way, row.before, line));
          EXPECT_EQ(World(), before);
        }
      }
    }
  }
}

// An item of a NEWTABLE line that no equation could name is no column: the
// line is refused and no table is made, whichever decimal separator the
// stray comma or point stands in.
TEST_F(MacroLineRulesTest, ANewTableItemNoEquationCouldNameIsRefused) {
  for (const char separators : {'.', ','}) {
    SetSeparators(separators);
    const std::string decimal(1, separators);
    const std::string lines[] = {
        "NEWTABLE 'T' RUNS=3" + decimal + "5 A B",
        "NEWTABLE 'T' RUNS=3 A B RUNS=4",
        "NEWTABLE 'T' 3 A 1e3 B",
        "NEWTABLE 'T' ROWS 3\tA\t2" + decimal + "5",
        "NEWTABLE 'T' RUNS=3 A B-C",
        "NEWTABLE 'T' RUNS=3 A " + std::string(31, 'q'),
    };
    const std::string old = kMakeRuns;
    for (const Way way : kWays) {
      for (const std::string& line : lines) {
        SCOPED_TRACE(line + " " + WayName(way) + " separators " + separators);
        Fresh();
        ASSERT_EQ(RunCommandLineMacro(Write("before.zmf", old)), 0);
        const std::string before = World();
        EXPECT_FALSE(Runs(way, old, line));
        EXPECT_EQ(World(), before);
      }
      SCOPED_TRACE(WayName(way));
      EXPECT_TRUE(Runs(way, old, "NEWTABLE 'T' RUNS=3 A B " + std::string(30, 'q')));
      ASSERT_NE(TableFormOf(kParametricTable), nullptr);
      EXPECT_EQ(TableFormOf(kParametricTable)->TableCount(), 2);
      EXPECT_EQ(TableFormOf(kParametricTable)->Columns->size(), 3u);
    }
  }
}

// A table that the window does not hold is not plotted in place of another.
TEST_F(MacroLineRulesTest, APlotOfATableThatDoesNotExistIsRefused) {
  const std::string twoTables = std::string(kMakeRuns) + "NEWTABLE 'MORE' RUNS=2 A B\n";
  const std::string plotted = twoTables + "NEWPLOT TABLE=PAR1 X=A Y=B\n";
  const struct {
    std::string before, line, reported;
  } rows[] = {
      {twoTables, "NEWPLOT TABLE=PAR3 X=A Y=B", "Can not plot because Parametric 3 table does not exist."},
      {twoTables, "NEWPLOT TABLE=PAR0 X=A Y=B", "Can not plot because Parametric 0 table does not exist."},
      {twoTables, "NEWXYPLOT TABLE=PAR5 X=A Y=B", "Can not plot because Parametric 5 table does not exist."},
      {twoTables, "NEWPLOT TABLE=LOOK2 X=A Y=B", "Can not plot because Lookup table does not exist."},
      {twoTables + "NEWLOOK 'L' ROWS 2 COLS 2\n", "NEWPLOT TABLE=LOOK2 X=A Y=B",
       "Can not plot because Lookup 2 table does not exist."},
      {plotted, "OVERLAYPLOT 1 TABLE=PAR3 X=A Y=C", "Can not plot because Parametric 3 table does not exist."},
  };
  for (const auto& row : rows) {
    for (const Way way : kWays) {
      SCOPED_TRACE(row.line + " " + WayName(way));
      Fresh();
      ASSERT_EQ(RunCommandLineMacro(Write("before.zmf", row.before)), 0);
      const std::string before = World();
      testing::internal::CaptureStderr();
      const bool ran = Runs(way, row.before, row.line);
      const std::string errors = testing::internal::GetCapturedStderr();
      EXPECT_FALSE(ran);
      EXPECT_EQ(World(), before);
      if (way == Way::kJob) {
        EXPECT_NE(errors.find(row.reported), std::string::npos) << errors;
      }
      if (way == Way::kServed) {
        EXPECT_EQ(served, "NACK " + row.reported);
      }
      if (way == Way::kPlay) {
        ASSERT_EQ(platform.boxes.size(), 1u);
        EXPECT_EQ(platform.boxes[0].text, row.reported);
      }
    }
  }
  // The tables that exist plot as before.
  EXPECT_TRUE(Runs(Way::kJob, twoTables, "NEWPLOT TABLE=PAR1 X=A Y=B"));
  EXPECT_EQ(PlotsState.PlotList.size(), 1u);
}

// A command word inside a table's name is part of the name: the cell lines
// of tables named DeletePlot write their cells, in every way, and leave the
// plot there.
TEST_F(MacroLineRulesTest, ACommandWordInsideATableNameIsPartOfTheName) {
  const std::string plotted = kPlotOfRuns;
  const struct {
    std::string before, line;
    int32_t kind;
  } rows[] = {
      {plotted + "NEWLOOK 'DeletePlot' ROWS 1 COLS 1\n", "LOOKUP['DeletePlot',1,1]=5", kLookupTable},
      {plotted + "NEWTABLE 'DeletePlot' RUNS=2 A B\n", "PARAMETRIC['DeletePlot',1,1]=5", kParametricTable},
      {plotted + "NEWLOOK 'My deleteplot 1' ROWS 1 COLS 1\n", "LOOKUP['My deleteplot 1',1,1]=5", kLookupTable},
  };
  for (const auto& row : rows) {
    for (const Way way : kWays) {
      SCOPED_TRACE(row.line + " " + WayName(way));
      EXPECT_TRUE(Runs(way, row.before, row.line));
      EXPECT_EQ(Cell(1, 1, row.kind), 5);
      EXPECT_EQ(PlotsState.PlotList.size(), 1u);
    }
  }
}

// The recorder writes every number with the decimal point and all its
// digits: a line recorded under one pair of separators plays back the same
// value under the other, and under its own.
TEST_F(MacroLineRulesTest, RecordedLinesPlayBackTheSameValuesOnAnyMachine) {
  // The last line recorded while Act runs.
  const auto recorded = [](const std::function<void()>& act) {
    PlainMacroLines lines;
    InstallMacroWindowLines(&lines);
    RunState.MacroRecording = true;
    act();
    RunState.MacroRecording = false;
    InstallMacroWindowLines(nullptr);
    return lines.lines.empty() ? std::string() : lines.lines.back();
  };
  // A value as a user types it under the separators in force.
  const auto typed = [](const std::string& point) {
    std::string text = point;
    std::replace(text.begin(), text.end(), '.', Numbers.DecimalSeparator);
    return text;
  };
  struct RecorderRow {
    const char* name;
    std::string before;  // a job that prepares what the recorder works on
    int whole;
    // Records the line for a value typed as Text; the value it set.
    std::function<std::string(const std::string& text)> record;
    std::function<Extended()> read;
  };
  const RecorderRow rows[] = {
      {"Stop Criteria", "", 1,
       [&](const std::string& text) {
         StopCriteriaRec criteria = StopCriteria;
         EXPECT_TRUE(TryStrToExtended(text, criteria.RelResid));
         StopCriteria = criteria;
         return StopCritMacroLine(criteria);
       },
       [] { return StopCriteria.RelResid; }},
      {"Default Variable Info", "", 4,
       [&](const std::string& text) {
         LetterDefaultsArray changed = Letters.LetterDefaults;
         EXPECT_TRUE(TryStrToExtended(text, changed['Q' - 'A'].Guess));
         const std::vector<std::string> lines = DefVarInfoLines(Letters.LetterDefaults, changed);
         Letters.LetterDefaults = changed;
         return lines.empty() ? std::string() : lines[0];
       },
       [] { return Letters.LetterDefaults['Q' - 'A'].Guess; }},
      {"Variable Info", "", 3,
       [&](const std::string& text) {
         CompileIfNeeded(false);
         CurrentProblem = MainProblem;
         VarInfoModel model;
         model.Open();
         const int32_t row = model.RowOfVariable(FindVariableIndex("B"));
         return recorded([&] {
           model.ApplyLimitText(row, kVarInfoLower, text, false);
           EXPECT_EQ(model.Ok(), VarInfoModel::OkResult::Closed);
           model.Close();
         });
       },
       [this] { return Var("B") != nullptr ? Var("B")->Lower : BlankValue; }},
      {"Parametric cell", "NEWTABLE 'RUNS' RUNS=4 A B C\n", 2,
       [&](const std::string& text) {
         Extended v = 0;
         EXPECT_TRUE(TryStrToExtended(text, v));
         TableStore& store = *TableFormOf(kParametricTable);
         return recorded([&] { store.SetmyCell(store.ShownTable, kParametricTable, v, 3, 1, 1); });
       },
       [this] { return Cell(1, 3); }},
      {"Modify Axis", kPlotOfRuns, 1,
       [&](const std::string& text) {
         ModifyAxisModel dialog;
         EXPECT_TRUE(dialog.Open(kLeftYAxis));
         dialog.MinText = text;
         dialog.MaxText = "1000";
         dialog.IntervalText = "100";
         return recorded([&] { EXPECT_EQ(dialog.Ok(), ModAxisField::None); });
       },
       [] { return PlotsState.PlotList.empty() ? BlankValue : PlotsState.PlotList[0]->Lines[0].YMin; }},
      {"Modify Plot", kPlotOfRuns, 1,
       [&](const std::string& text) {
         ModifyPlotModel dialog;
         EXPECT_TRUE(dialog.Open());
         dialog.WidthText = text;
         return recorded([&] { EXPECT_EQ(dialog.Ok(), ModPlotField::None); });
       },
       [] {
         if (PlotsState.PlotList.empty()) return BlankValue;
         const auto& frame = PlotsState.PlotList[0]->Settings.Frame;
         return static_cast<Extended>(frame[2] - frame[0]) * 10000 + (frame[3] - frame[1]);
       }},
      {"Property Plot", "", 3,
       [&](const std::string& text) {
         PropPlotModel dialog;
         dialog.FormActivate();
         for (int32_t j = 0; j < SubstanceCount; ++j) {
           const int32_t code = SubAlpha(j + 1);
           if (code > 0 && SubstanceTable[static_cast<size_t>(code)].UpperName == "AIR") dialog.Position = j;
         }
         dialog.ListBox1Click();
         dialog.SetDiagramType(kDiagramTs);
         for (int32_t tag = 1; tag <= 16; ++tag) dialog.Rows[static_cast<size_t>(tag)].Checked = false;
         dialog.Rows[1].Text = text;
         dialog.Rows[1].Checked = true;
         return recorded([&] { EXPECT_EQ(dialog.OKBtnClick(), 0); });
       },
       [] {
         Extended v = BlankValue;
         TryStrToExtended(PropPlotSettings.PropPlotIsolineTexts[1], v);
         return v;
       }},
  };
  std::mt19937 random(20261216);
  for (const RecorderRow& row : rows) {
    for (const char recordedUnder : {'.', ','}) {
      for (const char playedUnder : {'.', ','}) {
        const std::string point = DigitsText(random, row.whole, 12);
        SetSeparators(recordedUnder);
        Fresh();
        if (!row.before.empty()) {
          ASSERT_EQ(RunCommandLineMacro(Write("before.zmf", row.before)), 0);
        }
        const std::string line = row.record(typed(point));
        const Extended set = row.read();
        SCOPED_TRACE(std::string(row.name) + " recorded under " + recordedUnder + ", played under " + playedUnder +
                     ": " + line);
        ASSERT_FALSE(line.empty());
        // Every digit typed, with the point, whatever the user's separator.
        Extended value = 0;
        ASSERT_TRUE(TryPointNumber(point, value));
        EXPECT_NE(line.find(MacroNumberText(value)), std::string::npos) << MacroNumberText(value);
        SetSeparators(playedUnder);
        for (const Way way : kWays) {
          EXPECT_TRUE(Runs(way, row.before, line)) << WayName(way);
          EXPECT_EQ(row.read(), set) << WayName(way);
        }
      }
    }
  }
}

// A setting given two values on one line is a contradiction: keeping the
// last would drop the first in silence. Each keyword item of a command,
// given again (in another case, after a TAB, next to itself or at the end),
// refuses the line naming it, and nothing of the line is done; the line
// with each item once goes through. Two keywords that set one thing (a
// limit and AUTOSCALE, LINEAR and LOG, a hidden scale and its format) count
// as the same setting.
TEST_F(MacroLineRulesTest, ASettingGivenTwiceRefusesTheLineNamingIt) {
  const std::string runs = kMakeRuns, plotted = kPlotOfRuns;
  struct Item {
    std::string first, again;  // an item and a second one for its setting
  };
  struct TwiceRow {
    std::string before, head;
    std::vector<Item> items;
  };
  const std::vector<Item> varInfo = {{"GUESS=3", "GUESS=4"},      {"LOWER=-5", "lower -6"},
                                     {"UPPER=9", "UPPER=INF"},    {"DISPLAY=F4", "DISPLAY=E2"},
                                     {"UNITS='kPa'", "UNITS='bar'"}};
  const TwiceRow rows[] = {
      {"", "STOPCRIT", {{"IT=250", "IT=300"}, {"TIME=60", "time 90"}, {"RES=1E-9", "RES=2E-9"}, {"VAR=1E-8", "Var=3E-8"}}},
      {"",
       "PRINTSETUP",
       {{"PRINTER='PDF file'", "PRINTER='PDF file'"},
        {"ORIENTATION=LANDSCAPE", "ORIENTATION PORTRAIT"},
        {"COPIES=2", "copies=3"},
        {"FILE='a.pdf'", "FILE='b.pdf'"}}},
      {"", "NEWLOOK 'L'", {{"ROWS 2", "ROWS=3"}, {"COLS 3", "cols 2"}}},
      {"", "VARINFO B", varInfo},
      {"", "VARINFO B", {{"3", "GUESS=4"}, {"LOWER=-5", "LOWER=-5"}}},
      {"", "DEFVARINFO Q", varInfo},
      {"NEWTABLE 'RUNS' RUNS=4 A B C\n",
       "ALTERVAL 'RUNS' A ROWS",
       {{"1..4", "2..3"}, {"FIRST 2", "FIRST 3"}, {"INC 0.5", "LAST 9"}}},
      {"NEWTABLE 'RUNS' RUNS=4 A B C\n", "ALTERVAL 'RUNS' A ROWS", {{"1..4", "1..4"}, {"CLEAR", "FIRST 3"}}},
      {runs,
       "NEWPLOT",
       {{"TABLE=PAR1", "TABLE=PAR1"},
        {"X=A", "X=C"},
        {"Y=B", "y=C"},
        {"1..3", "2..4"},
        {"LINE=2", "LINE=1"},
        {"SYMBOL=3", "SYMBOL 2"},
        {"COLOR=RED", "COLOR=BLUE"}}},
      {plotted, "OVERLAYPLOT 1", {{"TABLE=PAR1", "TABLE=PAR1"}, {"X=A", "X=B"}, {"Y=C", "Y=B"}, {"RIGHT", "right"}}},
      {plotted,
       "MODIFYAX Y",
       {{"PLOT 1", "PLOT=1"},
        {"MIN 0", "MIN 5"},
        {"MAX 40", "max=50"},
        {"INT 10", "INT 5"},
        {"GRIDS ON", "GRIDLINES"},
        {"SIZE 12", "SIZE 14"},
        {"COLOR BLUE", "COLOR RED"},
        {"STYLE BOLD", "STYLE ITALIC"},
        {"FORMAT F2", "SHOWSCALE OFF"},
        {"LINEAR", "LOG"}}},
      {plotted, "MODIFYAX X", {{"AUTOSCALE", "MAX 9"}, {"SHOWSCALE OFF", "FORMAT E3"}, {"GRIDLINES", "GRIDS OFF"}}},
      {plotted, "ModifyAxis Y", {{"MIN 1", "AUTOSCALE"}, {"LOG", "LINEAR"}, {"TICKS239", "TICKS239"}}},
      {plotted, "MODIFYPLOT 1", {{"WIDTH 12 CM", "WIDTH 5 IN"}, {"HEIGHT 4 IN", "height=3 CM"}}},
      {runs + "NEWLOOK 'L' ROWS 2 COLS 2\nLOOKUP['L',1,1]=5\nCOPY LOOKUPTABLE 'L' R1 C1\n", "PASTE LOOKUP", {{"'L'", "'L'"}, {"R1", "R2"}, {"C1", "c2"}}},
  };
  std::mt19937 random(20261217);
  for (const TwiceRow& row : rows) {
    std::string whole = row.head;
    for (const Item& item : row.items) whole += " " + item.first;
    for (const Way way : kWays) {
      SCOPED_TRACE(whole + " " + WayName(way));
      EXPECT_TRUE(Runs(way, row.before, whole));
      for (size_t k = 0; k < row.items.size(); ++k) {
        // A bare number is a value only where it stands first.
        const bool bare = row.items[k].first.find_first_not_of("0123456789") == std::string::npos;
        const std::string& again = random() % 2 == 0 || bare ? row.items[k].again : row.items[k].first;
        // The second item next to the first, or at the end of the line.
        std::string next = row.head, last = row.head;
        for (size_t j = 0; j < row.items.size(); ++j) {
          next += " " + row.items[j].first + (j == k ? (random() % 2 == 0 ? "\t" : " ") + again : "");
          last += " " + row.items[j].first;
        }
        last += (random() % 2 == 0 ? "\t" : " ") + again;
        for (const std::string& line : {next, last}) {
          SCOPED_TRACE(line);
          Fresh();
          ASSERT_EQ(RunCommandLineMacro(Write("before.zmf", row.before + "\n")), 0);
          const std::string before = World();
          const std::string refusal = RefusalOf(way, row.before, line);
          EXPECT_NE(refusal.find(" sets again what "), std::string::npos) << refusal;
          // The message names both keywords as the line writes them.
          const std::string keyword = again.substr(0, again.find_first_of(" ="));
          const std::string& first = row.items[k].first;
          EXPECT_NE(refusal.find(keyword + " sets again what " + first.substr(0, first.find_first_of(" =")) + " set"),
                    std::string::npos)
              << refusal;
          EXPECT_EQ(World(), before);
        }
      }
    }
  }
}

// The words each command is written with: its name, and the longer
// spelling the recorder writes or that names the same command.
const std::vector<std::string> kCommandWordsWhole = {
    "OPEN",       "UNITS",       "QUIT",          "SOLVETABLE",   "SOLVE",       "SAVESOL",     "SAVESOLUTION",
    "SAVETABLE",  "SAVELOOK",    "SAVELOOKUP",    "SAVEARR",      "SAVEARRAYS",  "NEWTABLE",    "ALTERVAL",
    "ALTERVALUES", "VARINFO",    "DEFVARINFO",    "LOADLIB",      "PRINT",       "SAVE",        "MERGE",
    "PASTE",      "NEW",         "UPDATEGUESS",   "UPDATEGUESSES", "RESETGUESS", "RESETGUESSES", "PRINTSETUP",
    "STOPCRIT",   "NEWLOOK",     "NEWLOOKUP",     "OPENLOOK",     "OPENLOOKUP",  "NEWPLOT",     "NEWXYPLOT",
    "OVERLAYPLOT", "MODIFYAX",   "MODIFYAXIS",    "MODIFYPLOT",   "PROPPLOT",    "DELETEPLOT",  "PARAMETRIC",
    "LOOKUP",     "COPY",        "SHOW",          "WORD",         "MINIMIZE",    "MAXIMIZE"};

// A command word is matched whole, in any letter case: a word that only
// begins, ends or contains a command's word (XLOADLIB, VARX, SOLVE2) is an
// unknown command, refused at its line with nothing done, in a job, served
// and played. Every command's line runs with its word whole.
TEST_F(MacroLineRulesTest, ACommandWordIsMatchedWhole) {
  const std::string runs = kMakeRuns, plotted = kPlotOfRuns, solved = "SOLVE\n";
  struct WordRow {
    std::string before, word, rest;  // the line is Word + Rest
    bool runs;                       // whether the line goes through here
  };
  const WordRow rows[] = {
      {"", "OPEN", " in.txt", false},
      {"", "UNITS", " K BAR", true},
      {"", "QUIT", "", false},
      {"NEWTABLE 'RUNS' RUNS=4 A B C\nALTERVAL 'RUNS' A ROWS 1..4 FIRST 2 INC 0.5\n", "SOLVETABLE", " 'RUNS' 1..4",
       true},
      {"", "SOLVE", "", true},
      {solved, "SAVESOL", " r.txt", true},
      {solved, "SAVESOLUTION", " 'r.txt'  /APPEND", true},
      {runs, "SAVETABLE", " 'RUNS' t.txt", true},
      {"NEWLOOK 'L' ROWS 2 COLS 2\n", "SAVELOOK", " 'L' l.txt", true},
      {"NEWLOOK 'L' ROWS 2 COLS 2\n", "SAVELOOKUP", " 'L' l.txt", true},
      {solved, "SAVEARR", " a.txt", false},
      {solved, "SAVEARRAYS", " a.txt", false},
      {"", "NEWTABLE", " 'T' RUNS=3 A B", true},
      {"NEWTABLE 'RUNS' RUNS=4 A B C\n", "ALTERVAL", " 'RUNS' A ROWS 1..4 FIRST 2 INC 0.5", true},
      {"NEWTABLE 'RUNS' RUNS=4 A B C\n", "ALTERVALUES", "  'RUNS'  A  Rows=1..4  First=2 Inc=0.5", true},
      {"", "VARINFO", " B GUESS=3", true},
      {"", "DEFVARINFO", " Q GUESS=2", true},
      {"", "LOADLIB", " lib.lib", false},
      {"", "PRINT", " EQU", false},
      {"", "SAVE", " doc.txt", true},
      {"", "MERGE", " extra.txt", false},
      {runs, "PASTE", " PARAMETRIC 'RUNS' R1 C1", false},
      {"", "NEW", "", true},
      {runs, "UPDATEGUESS", "", true},
      {runs, "UPDATEGUESSES", "", true},
      {"", "RESETGUESS", "", true},
      {"", "RESETGUESSES", "", true},
      {"", "PRINTSETUP", " PRINTER='PDF file' COPIES=2", true},
      {"", "STOPCRIT", " IT 250", true},
      {"", "NEWLOOK", " 'L' ROWS 2 COLS 3", true},
      {"", "NEWLOOKUP", " 'L'  Rows=2  Cols=3", true},
      {"", "OPENLOOK", " l.txt", false},
      {"", "OPENLOOKUP", " l.txt", false},
      {runs, "NEWPLOT", " TABLE=PAR1 X=A Y=B", true},
      {runs, "NEWXYPLOT", " TABLE=PAR1 X=A Y=B", true},
      {plotted, "OVERLAYPLOT", " 1 TABLE=PAR1 X=A Y=C", true},
      {plotted, "MODIFYAX", " Y PLOT 1 MIN 0 MAX 40", true},
      {plotted, "MODIFYAXIS", " Y Plot=1 Min=0 Max=40", true},
      {plotted, "MODIFYPLOT", " 1 WIDTH 12 CM HEIGHT 4 IN", true},
      {"", "PROPPLOT", " AIR TS 2 100 200 0", true},
      {plotted, "DELETEPLOT", " 1", true},
      {runs, "PARAMETRIC", "['RUNS',1,1]=6", true},
      {"NEWLOOK 'L' ROWS 2 COLS 2\n", "LOOKUP", "['L',1,1]=5", true},
      {solved, "COPY", " SOLUTION", true},
      {runs, "SHOW", " PARAM", true},
      {"", "WORD", ".NEW", false},
      {"", "MINIMIZE", " B A", false},
      {"", "MAXIMIZE", " B A", false},
  };
  // Every word of the interpreter has its row.
  for (const std::string& word : kCommandWordsWhole) {
    EXPECT_TRUE(std::any_of(std::begin(rows), std::end(rows), [&](const WordRow& r) { return r.word == word; }))
        << word;
  }
  const auto isCommandWord = [](const std::string& word) {
    return std::find(kCommandWordsWhole.begin(), kCommandWordsWhole.end(), UpperCaseText(word)) !=
           kCommandWordsWhole.end();
  };
  const auto lower = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  std::mt19937 random(20261218);
  const std::string letters = "XQZEKS2_";
  for (const WordRow& row : rows) {
    // The word whole, in capitals, small letters or mixed, runs.
    if (row.runs) {
      std::string mixed = lower(row.word);
      mixed[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(mixed[0])));
      for (const std::string& word : {row.word, lower(row.word), mixed}) {
        const Way way = kWays[random() % 3];
        EXPECT_TRUE(Runs(way, row.before, word + row.rest)) << word + row.rest << " " << WayName(way);
      }
    }
    // Near misses: a letter before, after or both, the word cut short, the
    // word doubled.
    const auto letter = [&] { return std::string(1, letters[random() % letters.size()]); };
    std::vector<std::string> misses = {letter() + row.word, row.word + letter(), letter() + row.word + letter(),
                                       row.word.substr(0, row.word.size() - 1), row.word + row.word,
                                       lower(letter() + row.word)};
    for (const std::string& miss : misses) {
      if (isCommandWord(miss) || miss.empty()) continue;
      const std::string line = miss + row.rest;
      for (const Way way : kWays) {
        SCOPED_TRACE(line + " " + WayName(way));
        Fresh();
        ASSERT_EQ(RunCommandLineMacro(Write("before.zmf", row.before + "\n")), 0);
        const std::string before = World();
        const std::string refusal = RefusalOf(way, row.before, line);
        EXPECT_NE(refusal.find("Unrecognized command: " + line), std::string::npos) << refusal;
        EXPECT_EQ(World(), before);
      }
    }
  }
}

// A Modify Axis line as the dialog records it plays back the axis the
// dialog left, whichever way it is played: limits and interval, scaling of
// its own, grid lines, linear or logarithmic with or without minor ticks,
// the scale shown or hidden with its format, the label's size, colour and
// style. The dialog's settings are generated, on axes that an earlier line
// set otherwise.
TEST_F(MacroLineRulesTest, ARecordedModifyAxisLinePlaysBackTheAxisTheDialogLeft) {
  const std::string plotted = std::string(kPlotOfRuns) + "OVERLAYPLOT 1 TABLE=PAR1 X=A Y=C RIGHT\n";
  // The settings of the plot's axes as the plot draws them, from the curve
  // that defines each axis, as text.
  const auto axes = [] {
    std::string w;
    if (PlotsState.PlotList.empty()) return w;
    MPR& plot = *PlotsState.PlotList[0];
    const PlotSettingsRec& s = plot.Settings;
    for (size_t a = 0; a < 4; ++a) {
      w += "axis " + std::to_string(a) + " auto " + std::to_string(s.AutoScale[a]) + " size " +
           std::to_string(s.AxisSize[a]) + " color " + std::to_string(s.AxisColor[a]) + " style " +
           std::to_string(s.AxisStyle[a]) + ": ";
      const PlotLine* defining = a == kUpperXAxis ? UpperXCurve(plot) : a == kRightYAxis ? RightYCurve(plot)
                                                                                        : &plot.Lines.front();
      if (defining == nullptr) {
        w += "none\n";
        continue;
      }
      {
        PlotLine& c = const_cast<PlotLine&>(*defining);
        const CurveAxisRec f = CurveAxis(c, a <= kLowerXAxis ? 1 : 2);
        w += MacroNumberText(f.Min) + " " + MacroNumberText(f.Max);
        w += f.Log != 0 ? " log ticks " + std::to_string(f.LogTicks) : " interval " + MacroNumberText(f.Interval);
        w += " grid " + std::to_string(f.Grid) + " format " + std::to_string(f.Format);
        if (f.Format != kStyleHidden) w += "/" + std::to_string(f.Digits);
        w += "\n";
      }
    }
    return w;
  };
  const std::string earlier[] = {
      " PLOT 1 MIN 0.25 MAX 30 INT 5 GRIDS ON LOG TICKS239 SHOWSCALE OFF SIZE 9 COLOR RED STYLE ITALIC",
      " PLOT 1 AUTOSCALE LINEAR GRIDS OFF FORMAT E4 SIZE 15 COLOR 12 STYLE BOLDITALIC",
      " PLOT 1 MIN 0.5 MAX 40 INT 10 LOG FORMAT F1",
  };
  std::mt19937 random(20261219);
  int32_t played = 0;
  for (int k = 0; k < 36; ++k) {
    const int32_t axis = std::array{kLowerXAxis, kLeftYAxis, kRightYAxis}[static_cast<size_t>(k % 3)];
    const std::string before = plotted + "MODIFYAX " + AxisRecordName(axis) + earlier[random() % 3] + "\n";
    Fresh();
    ASSERT_EQ(RunCommandLineMacro(Write("before.zmf", before)), 0) << before;
    ModifyAxisModel dialog;
    ASSERT_TRUE(dialog.Open(axis));
    dialog.AutoRescale = random() % 3 == 0;
    if (!dialog.AutoRescale) {
      dialog.MinText = DigitsText(random, 1, 8);
      dialog.MaxText = "2" + DigitsText(random, 1, 9);
      dialog.IntervalText = DigitsText(random, 1, 6);
    }
    dialog.Log = random() % 2 == 0;
    dialog.LogTicks = random() % 2 == 0;
    dialog.Grid = random() % 2 == 0;
    dialog.ShowScale = random() % 3 != 0;
    dialog.Style = "AEF"[random() % 3];
    dialog.Digits = static_cast<int16_t>(random() % 8);
    dialog.SizeText = std::to_string(8 + random() % 12);
    dialog.Bold = random() % 2 == 0;
    dialog.Italic = random() % 2 == 0;
    dialog.Color = static_cast<int16_t>(random() % 17);
    PlainMacroLines lines;
    InstallMacroWindowLines(&lines);
    RunState.MacroRecording = true;
    const ModAxisField refused = dialog.Ok();
    RunState.MacroRecording = false;
    InstallMacroWindowLines(nullptr);
    // A logarithmic scale over values not above 0 is refused by the dialog,
    // which records nothing then.
    if (refused != ModAxisField::None) {
      dialog.Cancel();
      continue;
    }
    ASSERT_EQ(lines.lines.size(), 1u);
    const std::string line = lines.lines[0];
    // The plot takes its automatic limits when it is next drawn.
    if (ThePlotWindow().Hooks.CheckHotWire) ThePlotWindow().Hooks.CheckHotWire();
    const std::string left = axes();
    SCOPED_TRACE(before + line);
    EXPECT_TRUE(line.starts_with("ModifyAxis ")) << line;
    for (const Way way : kWays) {
      EXPECT_TRUE(Runs(way, before, line)) << WayName(way);
      EXPECT_EQ(axes(), left) << WayName(way);
    }
    ++played;
  }
  EXPECT_GT(played, 0);
}

}  // namespace
