// Directive lines: the settings they change, $IMPORT's values, and the
// $EXPORT and $SAVELOOKUP orders carried out after a solve.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "DriverFixture.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/RandomGenerator.h"
#include "foundation/SolverSettings.h"
#include "foundation/StringValues.h"
#include "foundation/TextFiles.h"
#include "foundation/UnitSettings.h"
#include "language/CharacterSets.h"
#include "language/CompileState.h"
#include "language/Directives.h"
#include "language/LineHandlers.h"
#include "language/OutputOrders.h"
#include "language/TableServices.h"
#include "solver/SolverInstall.h"
#include "tests/common/FakeTables.h"
#include "tests/common/FileNameSamples.h"
#include "tests/common/FileText.h"
#include "tests/common/UnitWordLines.h"

namespace {

class DirectivesTest : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    UseProgramSolver();
    UnitSettings = UnitSettingsRec{};
    folder = std::filesystem::temp_directory_path() / ("zol_directives_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    std::filesystem::remove_all(folder);
    UnitSettings = UnitSettingsRec{};
    DriverTest::TearDown();
  }

  std::string Path(const std::string& name) const { return (folder / name).string(); }
  void Write(const std::string& name, const std::string& content) const {
    std::ofstream(folder / name, std::ios::binary) << content;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(folder / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path folder;
};

int32_t unitNotifications = 0;

TEST_F(DirectivesTest, UnitsWordsSetTheUnitSystem) {
  CompileState.CompileOnly = true;
  // The caches of values in the user's units hear of it.
  JoinUnitSettingsListeners([] { ++unitNotifications; });
  unitNotifications = 0;
  ASSERT_EQ(Compile("$UNITS SI MASS K BAR RAD"), 0);
  EXPECT_EQ(unitNotifications, 1);
  EXPECT_EQ(UnitSettings.UnitSystem, kUnitSystemSI);
  EXPECT_EQ(UnitSettings.MolarBasis, 0);
  EXPECT_EQ(UnitSettings.AbsoluteTemperature, 1);
  EXPECT_EQ(UnitSettings.SecondPressureUnit, 1);
  EXPECT_EQ(UnitSettings.AngleMode, 1);
  ASSERT_EQ(Compile("$UNITS ENG MOLAR ATM"), 0);
  EXPECT_EQ(UnitSettings.UnitSystem, kUnitSystemEnglish);
  EXPECT_EQ(UnitSettings.MolarBasis, 1);
  EXPECT_EQ(UnitSettings.SecondPressureUnit, 1);
}

// Generated lines of unit words: every word is used as written, or the line
// is refused at its line naming the first word it does not know, and no unit
// changes, not even those named before that word; the equations below it are
// not compiled in units they did not ask for.
TEST_F(DirectivesTest, UnitsUsesEveryWordOrRefusesTheLineNamingTheWord) {
  CompileState.CompileOnly = true;
  std::mt19937 random(20260612);
  for (int trial = 0; trial < 300; ++trial) {
    const UnitSettingsRec start = GeneratedUnitSettings(random);
    const UnitWordsLine line = GeneratedUnitWords(random, start);
    SCOPED_TRACE("$UNITS " + line.words);
    UnitSettings = start;
    const std::string below = "x" + std::to_string(trial);
    const int32_t result = Compile("$UNITS " + line.words + "\n" + below + " = 1");
    EXPECT_EQ(UnitSettings, line.expected);
    if (line.unknown.empty() && line.earlier.empty()) {
      EXPECT_EQ(result, 0) << MessageText;
      continue;
    }
    EXPECT_EQ(ErrParam[1], "$UNITS");
    if (line.unknown.empty()) {
      ASSERT_EQ(result, kMsgCommandWordsContradict);
      EXPECT_EQ(ErrParam[2], line.earlier);
      EXPECT_EQ(ErrParam[3], line.later);
    } else {
      ASSERT_EQ(result, kMsgCommandWordUnknown);
      EXPECT_EQ(ErrParam[2], line.unknown);
    }
    EXPECT_EQ(CompileState.CurrentLine, 1);
    EXPECT_EQ(VariableNumber(below), 0);
  }
  // The directive as the user typed it is named, its case kept.
  EXPECT_EQ(Compile("$Units SI K MPa MASS"), kMsgCommandWordUnknown);
  EXPECT_EQ(GetMessageText(ErrCode),
            "$Units does not know the word MPa: it takes SI, ENG, C, K, F, R, KPA, BAR, PSIA, ATM, MASS, MOLAR, DEG "
            "and RAD.  Nothing was changed.");
  // K after ENG would be read as Rankine, bar as atm.
  EXPECT_EQ(Compile("$UNITS SI K bar ENG"), kMsgCommandWordsContradict);
  EXPECT_EQ(GetMessageText(ErrCode),
            "$UNITS names both bar and ENG, which set one unit choice two ways: give one of them.  Nothing was "
            "changed.");
  EXPECT_EQ(Compile("$UNITS"), kMsgCommandWordMissing);
  EXPECT_EQ(Compile("$UNITS , ;"), kMsgCommandWordMissing);
  // Letters joined to the keyword are a word of the line, read or refused.
  UnitSettings = {};
  EXPECT_EQ(Compile("$UNITSBAR K"), 0) << MessageText;
  EXPECT_EQ(UnitSettings.SecondPressureUnit, 1);
  EXPECT_EQ(UnitSettings.AbsoluteTemperature, 1);
  EXPECT_EQ(Compile("$unitsYSTEM ENG"), kMsgCommandWordUnknown);
  EXPECT_EQ(ErrParam[1], "$units");
  EXPECT_EQ(ErrParam[2], "YSTEM");
  EXPECT_EQ(UnitSettings.UnitSystem, kUnitSystemSI);
}

// A switch takes ON or OFF, its blanks removed, in any case; any other word,
// or none, is refused naming what was written and changes nothing.
TEST_F(DirectivesTest, SwitchesTakeOnOrOffAndRefuseAnyOtherWord) {
  CompileState.CompileOnly = true;
  struct Switch {
    const char* directive;
    uint8_t* setting;
  };
  const Switch switches[] = {{"$WARN", &Preferences.ShowWarnings},
                             {"$ARRAY", &Preferences.UseArrayWindow},
                             {"$COMPLEX", &MainProblem->ComplexMode}};
  const char* const accepted[] = {"ON", "off", "O N", " o  f f ", "On"};
  const char* const refused[] = {"ONN", "YES", "1", "ON OFF", "OFFF", "", "true", "ON,"};
  int lines = 0;
  for (const Switch& sw : switches) {
    for (const char* word : accepted) {
      SCOPED_TRACE(std::string(sw.directive) + " " + word);
      std::string squeezed;
      for (const char* c = word; *c; ++c)
        if (*c != ' ') squeezed += static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
      *sw.setting = squeezed == "ON" ? 0 : 1;
      EXPECT_EQ(Compile(std::string(sw.directive) + " " + word), 0) << MessageText;
      EXPECT_EQ(*sw.setting, squeezed == "ON" ? 1 : 0);
    }
    for (const char* word : refused) {
      SCOPED_TRACE(std::string(sw.directive) + " " + word);
      for (const uint8_t before : {0, 1}) {
        *sw.setting = before;
        Preferences.ComplexMode = MainProblem->ComplexMode;
        const int32_t result = Compile(std::string(sw.directive) + " " + word + "\ny" + std::to_string(++lines) + " = 1");
        EXPECT_EQ(result, *word ? kMsgCommandWordUnknown : kMsgCommandWordMissing);
        EXPECT_EQ(ErrParam[1], sw.directive);
        if (*word) {
          EXPECT_EQ(ErrParam[2], word);
        }
        EXPECT_EQ(*sw.setting, before);
        EXPECT_EQ(VariableNumber("y" + std::to_string(lines)), 0);
      }
    }
  }
  Preferences.ComplexMode = 0;
  MainProblem->ComplexMode = 0;
}

// An Integral table order without its variable, or with an increment that is
// no number, is refused at its line rather than solved without the table.
TEST_F(DirectivesTest, IntegralTableOrdersThatCannotBeReadAreRefusedAtTheirLine) {
  CompileState.CompileOnly = true;
  const struct Case {
    const char* line;
    int32_t error;
  } cases[] = {{"$INTEGRALTABLE", kMsgIntegralTableSyntax},
               {"$INTEGRALTABLE   ", kMsgIntegralTableSyntax},
               {"$INTEGRALTABLE :0.5, v", kMsgIntegralTableSyntax},
               {"$INTEGRALTABLE x:0.5x, v", kMsgIntegralTableIncrement},
               {"$INTEGRALTABLE x:, v", kMsgIntegralTableIncrement},
               {"$INTEGRALTABLE x:half, v", kMsgIntegralTableIncrement},
               {"$INTEGRALTABLE x:0.25, v", 0},
               {"$INTEGRALTABLE x, v", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    OutputOrders.IntegralTableSpec.clear();
    EXPECT_EQ(Compile(std::string(c.line) + "\nv = INTEGRAL(x, x, 0, 1, 0.1)"), c.error);
    if (c.error != 0) {
      EXPECT_EQ(CompileState.CurrentLine, 1);
      EXPECT_TRUE(OutputOrders.IntegralTableSpec.empty());
    }
  }
}

TEST_F(DirectivesTest, RadiansTakeEffectForTheEquations) {
  ASSERT_EQ(UnitSettings.AngleMode, 0);
  ASSERT_EQ(Compile("$UNITS RAD\ny = sin(pi/6)"), 0) << MessageText;
  EXPECT_NEAR(static_cast<double>(Var("y").Value), 0.5, 1e-9);  // 0.00914 in degrees
}

TEST_F(DirectivesTest, SwitchesIgnoreBlanks) {
  CompileState.CompileOnly = true;
  Preferences.ShowWarnings = 0;
  ASSERT_EQ(Compile("$WARN O N\n$ARRAY OFF"), 0);
  EXPECT_EQ(Preferences.ShowWarnings, 1);
  EXPECT_EQ(Preferences.UseArrayWindow, 0);
}

TEST_F(DirectivesTest, ChangingTheComplexModeStopsTheCompile) {
  // At the desktop, where Check/Format can follow the warning.
  RunState.SilentMode = false;
  CompileState.CompileOnly = true;
  ASSERT_EQ(Compile("x = 1"), 0);
  Compile("$COMPLEX ON\nx = 1");
  EXPECT_TRUE(Nodes().empty());
  ASSERT_FALSE(platform.boxes.empty());
  EXPECT_EQ(platform.boxes.back().text, GetMessageText(264));
  platform.boxes.clear();
  EXPECT_EQ(Compile("$COMPLEX ON\nx = 1"), 0);
  EXPECT_TRUE(platform.boxes.empty());
  Preferences.ComplexMode = 0;
  MainProblem->ComplexMode = 0;
}

// Without anybody to choose Check/Format, the change must not end a solve
// that solved nothing as if it had gone well: it is the compile's error.
TEST_F(DirectivesTest, ChangingTheComplexModeWithNobodyToAskIsAnError) {
  CompileState.CompileOnly = true;
  ASSERT_EQ(Compile("x = 1"), 0);
  RunState.UnattendedRun = true;
  EXPECT_EQ(Compile("x = 1\n$COMPLEX ON\ny = 2"), 264);
  RunState.UnattendedRun = false;
  EXPECT_EQ(MainProblem->ComplexMode, 1);
  Preferences.ComplexMode = 0;
  MainProblem->ComplexMode = 0;
}

TEST_F(DirectivesTest, ImportedValuesAreKnownAndExported) {
  Write("in.txt", "2 3\r\n5 7\r\n");
  const std::string text = "$IMPORT '" + Path("in.txt") + "' a, b, Z[1..2]\nc = a*b + Z[1]*Z[2]\n$EXPORT '" +
                           Path("out.csv") + "' a, c, Z[1..2]";
  ASSERT_EQ(Compile(text), 0) << MessageText;
  EXPECT_EQ(Var("c").Value, 41);
  EXPECT_EQ(Var("Z[2]").Column, kColumnKnown);
  EXPECT_EQ(Read("out.csv"), "2.00000000E+00,4.10000000E+01,5.00000000E+00,7.00000000E+00\r\n");

  // Appending: every solve adds its line.
  const std::string appending = "$IMPORT '" + Path("in.txt") + "' a, b, Z[1..2]\nc = a*b + Z[1]*Z[2]\n$EXPORT /A '" +
                                Path("out.csv") + "' a, Z[1]";
  ASSERT_EQ(Compile(appending), 0);
  ASSERT_EQ(Compile(appending), 0);
  EXPECT_EQ(Read("out.csv"),
            "2.00000000E+00,4.10000000E+01,5.00000000E+00,7.00000000E+00\r\n"
            "2.00000000E+00,5.00000000E+00\r\n2.00000000E+00,5.00000000E+00\r\n");

  // In a table run the first run writes the file afresh and the later ones append.
  OutputOrders.ExportList = {"'" + Path("runs.csv") + "' a"};
  Calc.FirstRun = 1;
  for (int32_t run = 1; run <= 3; ++run) DoExport(run);
  EXPECT_EQ(Read("runs.csv"), "2.00000000E+00\r\n2.00000000E+00\r\n2.00000000E+00\r\n");
  DoExport(1);
  EXPECT_EQ(Read("runs.csv"), "2.00000000E+00\r\n");
  Calc.FirstRun = 0;
}

TEST_F(DirectivesTest, TextExportsCarryAHeader) {
  const std::string text = "T = 300\nP = 2*T\n$EXPORT '" + Path("out.txt") + "' T, P, W";
  EXPECT_EQ(Compile(text), 564);
  ASSERT_EQ(Compile("W = 1"), 0);
  ASSERT_EQ(Compile(text), 0) << MessageText;
  MainProblem->Variables[VariableNumber("T")]->Units = "K";
  VariableRec& p = *MainProblem->Variables[VariableNumber("P")];
  p.Style = 0;
  p.Digits = 12;  // readers take one digit: 12 is written 9
  ASSERT_EQ(Compile(text), 0) << MessageText;
  // A variable that no equation uses is written as its name.
  EXPECT_EQ(Read("out.txt"), "-1 -3\r\nA3 T [K]\r\nE9 P \r\nA3 W \r\n3.00000000E+02,6.00000000E+02,W\r\n");
}

TEST_F(DirectivesTest, OpenLookupNamesTheTableInAStringVariable) {
  FakeTables tables;
  CompileState.CompileOnly = true;
  ASSERT_EQ(Compile("$OPENLOOKUP 'data.lkt' T$"), 0) << MessageText;
  EXPECT_EQ(tables.opened, (std::vector<std::string>{"data.lkt"}));
  EXPECT_EQ(GetStringConst(static_cast<int32_t>(Var("T$").Value)), "data.lkt");
  // The table already shown is not opened again.
  ASSERT_EQ(Compile("$OPENLOOKUP 'data.lkt'"), 0);
  EXPECT_EQ(tables.opened.size(), 1u);
}

struct ExportErrorCase {
  const char* name;
  const char* list;  // after the destination
  const char* file;
  int32_t code;
};

class ExportErrorTest : public DirectivesTest, public ::testing::WithParamInterface<ExportErrorCase> {};

// The error is shown and fails the run without a person; the solution stays.
TEST_P(ExportErrorTest, IsShownAndKeepsTheSolution) {
  const ExportErrorCase& c = GetParam();
  const std::string text = "x = 3\n$EXPORT '" + Path(c.file) + "' " + c.list;
  EXPECT_EQ(Compile(text), c.code);
  EXPECT_EQ(Var("x").Value, 3);
  ASSERT_FALSE(platform.boxes.empty());
  EXPECT_EQ(platform.boxes.back().text, GetMessageText(c.code));
  EXPECT_FALSE(std::filesystem::exists(folder / c.file));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExportErrorTest,
    ::testing::Values(ExportErrorCase{"WrongExtension", "x", "out.dat", 565},
                      ExportErrorCase{"UnknownVariable", "x, nowhere", "out.csv", 564}),
    CaseName());

TEST_F(DirectivesTest, ImportReadsRangesLastIndexFastest) {
  platform.clipboard = "1 2 3\r\n4 5 6";
  ASSERT_EQ(Compile("$IMPORT CLIPBOARD X[1..2,1..3]\ny = X[1,3] - X[2,1]"), 0) << MessageText;
  EXPECT_EQ(Var("X[1,2]").Value, 2);
  EXPECT_EQ(Var("X[2,1]").Value, 4);
  EXPECT_EQ(Var("y").Value, -1);
}

class ImportErrorTest : public DirectivesTest, public ::testing::WithParamInterface<TextCodeCase> {};

TEST_P(ImportErrorTest, StopsTheCompile) {
  platform.clipboard = "1 2";
  CompileState.CompileOnly = true;
  EXPECT_EQ(Compile(GetParam().text), GetParam().code) << MessageText;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImportErrorTest,
    ::testing::Values(TextCodeCase{"MoreVariablesThanData", "$IMPORT CLIPBOARD a, b, c", 654},
                      TextCodeCase{"MissingFile", "$IMPORT 'nowhere.txt' a", 374},
                      TextCodeCase{"UnknownSourceVariable", "$IMPORT F$ a", 566},
                      TextCodeCase{"RangeBoundNotAConstant", "$IMPORT CLIPBOARD X[1..n]", 265},
                      TextCodeCase{"FourDimensions", "$IMPORT CLIPBOARD X[1,1,1,1..2]", 266},
                      // Constant bounds that run downwards name no element.
                      TextCodeCase{"RangeRunningDownwards", "$IMPORT CLIPBOARD X[2..1]", kMsgComposedText},
                      TextCodeCase{"SecondRangeRunningDownwards", "$IMPORT CLIPBOARD X[1..2,5..4]", kMsgComposedText}),
    CaseName());

// A list written with the other convention's separator names no variable:
// "a," is refused before it is made, in either convention.
TEST_F(DirectivesTest, ListNamesHoldingASeparatorAreRefused) {
  struct Case {
    char decimalSeparator;
    const char* text;
    const char* refused;
  } cases[] = {
      {',', "$IMPORT CLIPBOARD a, b", "a,"},
      {',', "FUNCTION f(u)\n$COMMON k, m\nf := u*k\nEND\ny = f(2)", "k,m"},
  };
  platform.clipboard = "1 2";
  CompileState.CompileOnly = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Numbers.DecimalSeparator = c.decimalSeparator;
    BuildCharacterSets(c.decimalSeparator);
    EXPECT_EQ(Compile(c.text), kMsgIllegalName) << MessageText;
    EXPECT_EQ(VariableNumber(c.refused), 0);
  }
  BuildCharacterSets('.');
  Numbers.DecimalSeparator = '.';
}

TEST_F(DirectivesTest, DataBeforeAnErrorKeepsItsValues) {
  platform.clipboard = "7 x";
  CompileState.CompileOnly = true;
  EXPECT_EQ(Compile("$IMPORT CLIPBOARD a, b"), 368);
  EXPECT_EQ(Var("a").Value, 7);
}

TEST_F(DirectivesTest, SaveLookupSavesAfterTheSolve) {
  FakeTables tables;
  tables.Add(kLookupTable, "Lookup 1", {{"x", {0, 2}}});
  ASSERT_EQ(Compile("x = 1\n$SAVELOOKUP 'Lookup 1' 'keep'"), 0) << MessageText;
  EXPECT_EQ(tables.saved, (std::vector<std::string>{"Lookup 1 -> keep.LKT"}));
  // A table named by a string variable is saved, or said to be missing:
  // never passed over as if it had been saved.
  tables.saved.clear();
  ASSERT_EQ(Compile("T$ = 'Lookup 1'\n$SAVELOOKUP T$ 'again'"), 0) << MessageText;
  EXPECT_EQ(tables.saved, (std::vector<std::string>{"Lookup 1 -> again.LKT"}));
  tables.saved.clear();
  Compile("T$ = 'Lookup 2'\n$SAVELOOKUP T$ 'again'");
  EXPECT_EQ(OutputOrders.OutputOrderError, kMsgSaveLookupTableMissing);
  EXPECT_EQ(ErrParam[1], "Lookup 2");
  EXPECT_TRUE(tables.saved.empty());
}

// Names in directive lists are taken whole: a name longer than any
// variable's is no variable, even where its first 30 characters are one's
// whole name, and an element of a range is never cut into another's name.
// An export writes its header lines and its strings whole.
TEST_F(DirectivesTest, DirectiveListsTakeNamesAndValuesWhole) {
  const std::string thirty = "q234567890123456789012345678_z";
  ASSERT_EQ(thirty.size(), 30u);
  for (size_t extra = 1; extra <= 6; ++extra) {
    const std::string longer = thirty + std::string(extra, 'w');
    SCOPED_TRACE(longer);
    EXPECT_EQ(Compile(thirty + " = 3\n$EXPORT '" + Path("long.csv") + "' " + longer), kMsgExportVariableMissing);
    EXPECT_EQ(ErrParam[1], longer);
    EXPECT_FALSE(std::filesystem::exists(folder / "long.csv"));
  }
  platform.clipboard = "1 2 3 4 5 6 7 8 9 10";
  CompileState.CompileOnly = true;
  const std::string base(26, 'a');
  EXPECT_EQ(Compile("$IMPORT CLIPBOARD " + base + "b[1..10]"), kMsgNameTooLong);
  EXPECT_EQ(VariableNumber(base + "b[1"), 0);
  EXPECT_EQ(Var(base + "b[9]").Value, 9);
  CompileState.CompileOnly = false;

  const std::string named = "flow_of_the_cooling_water_in_2";
  ASSERT_EQ(named.size(), 30u);
  const std::string text(40, 'x');
  ASSERT_EQ(Compile(named + " = 1.5\ns$ = '" + text + "'\n$EXPORT '" + Path("whole.txt") + "' " + named + ", s$\n"),
            0)
      << MessageText;
  const std::string written = Read("whole.txt");
  EXPECT_NE(written.find("\r\nA3 " + named + " \r\n"), std::string::npos) << written;
  EXPECT_NE(written.find(",'" + text + "'\r\n"), std::string::npos) << written;
}

// $COMMON's names stand apart by the argument separator: two words apart by a
// blank are refused, not joined into one name nobody wrote.
TEST_F(DirectivesTest, CommonRefusesWordsJoinedByABlank) {
  CompileState.CompileOnly = true;
  const struct Case {
    const char* list;
    const char* refused;  // none: accepted
  } cases[] = {{"k m", "k m"},       {"k, m n", "m n"},    {"k , m", nullptr},
               {"X[1, 2], k", nullptr}, {"  k  ", nullptr}, {"k,m  n,p", "m  n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    const int32_t result = Compile(std::string("FUNCTION f(u)\n$COMMON ") + c.list + "\nf := u\nEND\ny = f(2)");
    if (c.refused == nullptr) {
      EXPECT_EQ(result, 0) << MessageText;
      continue;
    }
    EXPECT_EQ(result, kMsgCommandWordUnknown);
    EXPECT_EQ(ErrParam[2], c.refused);
    EXPECT_EQ(VariableNumber("km"), 0);
    EXPECT_EQ(VariableNumber("mn"), 0);
  }
}

// After a file name in quotes only a string variable may follow $OPENLOOKUP:
// any other word is refused, named, and nothing is opened.
TEST_F(DirectivesTest, OpenLookupRefusesAWordAfterItsFileThatIsNoStringVariable) {
  FakeTables tables;
  CompileState.CompileOnly = true;
  for (const char* word : {"T", "name", "T$x", "'T$'", "1"}) {
    SCOPED_TRACE(word);
    EXPECT_EQ(Compile(std::string("$OPENLOOKUP 'data.lkt' ") + word), kMsgCommandWordUnknown);
    EXPECT_EQ(ErrParam[1], "$OPENLOOKUP");
    EXPECT_EQ(ErrParam[2], word);
    EXPECT_TRUE(tables.opened.empty());
  }
}

class SaveLookupErrorTest : public DirectivesTest, public ::testing::WithParamInterface<TextCodeCase> {};

TEST_P(SaveLookupErrorTest, IsRefused) {
  FakeTables tables;
  if (GetParam().code != 647) tables.Add(kLookupTable, "Lookup 1", {{"x", {0, 2}}});
  CompileState.CompileOnly = true;
  EXPECT_EQ(Compile(GetParam().text), GetParam().code) << MessageText;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveLookupErrorTest,
    ::testing::Values(TextCodeCase{"UnquotedFile", "$SAVELOOKUP 'Lookup 1' keep", 649},
                      TextCodeCase{"UnquotedPathWithBlank", "$SAVELOOKUP 'Lookup 1' Work Files/out.txt", 649},
                      TextCodeCase{"NoLookupTable", "$SAVELOOKUP 'Lookup 1' 'keep'", 647},
                      TextCodeCase{"UnknownTable", "$SAVELOOKUP 'Lookup 2' 'keep'", 643},
                      TextCodeCase{"WrongExtension", "$SAVELOOKUP 'Lookup 1' 'keep.dat'", 645}),
    CaseName());

// A name of a table or file variable that the equations could not write is
// refused by the directive's own message, or the name message where it has
// none, and no variable of that name is made.
TEST_F(DirectivesTest, LookupDirectivesRefuseNamesThatBreakTheNameRules) {
  const struct Case {
    const char* text;
    int32_t code;
    const char* refused;
  } cases[] = {
      {"$SAVELOOKUP 1t$ 'keep'", 648, "1t$"},
      {"$SAVELOOKUP a-b$ 'keep'", 648, "a-b$"},
      {"$SAVELOOKUP abcdefghijklmnopqrstuvwxyzabcde$ 'keep'", 648, "abcdefghijklmnopqrstuvwxyzabcd"},
      {"$SAVELOOKUP 'Lookup 1' 2f$", 649, "2f$"},
      {"$OPENLOOKUP 'data.lkt' 9t$", kMsgIllegalName, "9t$"},
      {"$OPENLOOKUP 'data.lkt' a,b$", kMsgIllegalName, "a,b$"},
      {"$OPENLOOKUP 'data.lkt' abcdefghijklmnopqrstuvwxyzabcde$", kMsgNameTooLong, "abcdefghijklmnopqrstuvwxyzabcd"},
      {"$OPENLOOKUP 1f$", kMsgIllegalName, "1f$"},
  };
  CompileState.CompileOnly = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    FakeTables tables;
    tables.Add(kLookupTable, "Lookup 1", {{"x", {0, 2}}});
    EXPECT_EQ(Compile(c.text), c.code) << MessageText;
    EXPECT_EQ(VariableNumber(c.refused), 0);
    EXPECT_TRUE(tables.opened.empty());
  }
}

// The windows of a user who chooses the next of Choices in each file dialog
// (the last one again once they run out).
class ChoosingWindows : public RecordingWindows {
 public:
  explicit ChoosingWindows(std::vector<std::string> choices) : choices_(std::move(choices)) {}
  std::string BrowseForLookupFile(bool) override {
    return choices_[std::min<size_t>(static_cast<size_t>(asked++), choices_.size() - 1)];
  }
  int32_t asked = 0;

 private:
  std::vector<std::string> choices_;
};

// The user at the desktop chooses the file a "?" asks for: the name takes the
// place of the "?" in its own line, so the next compile asks no more; "??"
// asks at every compile and leaves the line as it is.
TEST_F(DirectivesTest, AChosenFileIsWrittenIntoItsLineSoThatTheNextCompileAsksNoMore) {
  const struct Case {
    const char* line;
    const char* written;  // the line after the first compile
    int32_t askedAgain;   // by the second compile
  } cases[] = {
      {"$SAVELOOKUP 'Lookup 1' ?", "$SAVELOOKUP 'Lookup 1' '/data/chosen.lkt'", 0},
      {"$OPENLOOKUP ?", "$OPENLOOKUP /data/chosen.lkt ", 0},
      {"  $openlookup ? t$ {table}", "  $openlookup /data/chosen.lkt  t$ {table}", 0},
      {"$OPENLOOKUP ??", "$OPENLOOKUP ??", 1},
  };
  RunState.SilentMode = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ChoosingWindows asking({"/data/chosen.lkt"});
    InstallDriverWindows(&asking);
    FakeTables tables;
    tables.Add(kLookupTable, "Lookup 1", {{"x", {0, 2}}});
    ASSERT_EQ(Compile(std::string("x = 1\n") + c.line + "\ny = 2"), 0) << MessageText;
    EXPECT_EQ(asking.asked, 1);
    EXPECT_EQ(editor.text, Lines(std::string("x = 1\n") + c.written + "\ny = 2"));
    EXPECT_EQ(Var("y").Value, 2);
    CompileEquations(false, false);
    ASSERT_EQ(ErrCode, 0) << MessageText;
    EXPECT_EQ(asking.asked, 1 + c.askedAgain);
    if (c.line[1] == 'S') EXPECT_EQ(tables.saved.back(), "Lookup 1 -> /data/chosen.lkt");
    else EXPECT_EQ(tables.opened.back(), "/data/chosen.lkt");
  }
  InstallDriverWindows(&windows);
}

// Each "?" line gets its own choice, and the lines below a name written
// during the compile are still read where they now stand: an error further
// down selects its own statement.
TEST_F(DirectivesTest, ChosenFilesLandInTheirOwnLinesWhereverTheyStand) {
  ChoosingWindows asking({"/data/choice1.lkt", "/data/choice2.lkt", "/data/choice3.lkt"});
  InstallDriverWindows(&asking);
  RunState.SilentMode = false;
  FakeTables tables;
  EXPECT_EQ(Compile("$OPENLOOKUP ??\n$OPENLOOKUP ?\n$OPENLOOKUP ?\nz = (1"), kMsgUnmatchedParens);
  const std::string expected = Lines("$OPENLOOKUP ??\n$OPENLOOKUP /data/choice2.lkt \n$OPENLOOKUP /data/choice3.lkt \nz = (1");
  EXPECT_EQ(editor.text, expected);
  EXPECT_EQ(tables.opened, (std::vector<std::string>{"/data/choice1.lkt", "/data/choice2.lkt", "/data/choice3.lkt"}));
  EXPECT_EQ(editor.text.substr(CompileState.StatementStart, CompileState.StatementEnd - CompileState.StatementStart),
            "z = (1");
  InstallDriverWindows(&windows);
}

// A person who cancels the dialog stops the compile as a cancel does, and
// nothing is opened or saved.
TEST_F(DirectivesTest, CancellingTheDialogCancels) {
  RunState.SilentMode = false;
  FakeTables tables;
  CompileState.CompileOnly = true;
  EXPECT_EQ(Compile("$OPENLOOKUP ?"), 58);
  EXPECT_TRUE(tables.opened.empty());
  tables.Add(kLookupTable, "Lookup 1", {{"x", {0, 2}}});
  CompileState.CompileOnly = false;
  ASSERT_EQ(Compile("x = 1\n$SAVELOOKUP 'Lookup 1' ?"), 0) << MessageText;
  EXPECT_TRUE(tables.saved.empty());
}

// Without anybody to choose the file (a job, a run without a display, a
// served command) the directive is refused at its line and no dialog is
// asked for: it would wait for ever.
TEST_F(DirectivesTest, AFileQuestionWithNobodyToAnswerIsRefusedAtItsLine) {
  const struct Mode {
    const char* name;
    bool* flag;
  } modes[] = {{"job", &RunState.SilentMode}, {"no display", &RunState.UnattendedRun}, {"served", &RunState.DDEMode}};
  const struct Case {
    const char* line;
    const char* directive;
  } cases[] = {{"$OPENLOOKUP ?", "$OpenLookup"},
               {"$OPENLOOKUP ?? t$", "$OpenLookup"},
               {"$SAVELOOKUP 'Lookup 1' ?", "$SaveLookup"},
               {"$SaveLookup 'Lookup 1' ??", "$SaveLookup"}};
  for (const Mode& mode : modes) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(mode.name) + ": " + c.line);
      RunState.SilentMode = false;
      *mode.flag = true;
      ChoosingWindows asking({"/data/chosen.lkt"});
      InstallDriverWindows(&asking);
      FakeTables tables;
      tables.Add(kLookupTable, "Lookup 1", {{"x", {0, 2}}});
      const std::string text = std::string("x = 1\n") + c.line + "\ny = 2";
      EXPECT_EQ(Compile(text), kMsgNobodyToChooseFile);
      EXPECT_EQ(GetMessageText(ErrCode), std::string("The ") + c.directive +
                                 " directive asks for a file with ?, but nobody is there to choose one: name the file "
                                 "in the directive.");
      EXPECT_EQ(CompileState.CurrentLine, 2);
      EXPECT_EQ(asking.asked, 0);
      EXPECT_TRUE(tables.opened.empty());
      EXPECT_TRUE(tables.saved.empty());
      EXPECT_EQ(editor.text, Lines(text));
      *mode.flag = false;
    }
  }
  InstallDriverWindows(&windows);
}

TEST_F(DirectivesTest, OtherDollarWordsAreStatements) {
  CompileState.CompileOnly = true;
  std::string text = "$SOMETHING";
  EXPECT_FALSE(ProcessDirective(text));
}

}  // namespace

namespace {

// Every directive that names a file takes the name whole, blanks, quotes and
// accents and all: in single quotes always, without them where the name runs
// to the end of the line ($OPENLOOKUP before its string variable, $INCLUDE).
// A quote left open is refused at the line and nothing is read or written.
TEST_F(DirectivesTest, EveryDirectiveTakesAFileNameWholeOrRefusesIt) {
  const std::string base = ZolTextFromPath(folder);
  int checked = 0;
  for (const FileNameSample& sample : FileNameSamples(60)) {
    // A line of the equations holds at most 255 characters.
    const FileNameSample full{base + (sample.folder.empty() ? "" : "/" + sample.folder), sample.file};
    if (full.Quoted().size() > 200) continue;
    const std::string name = full.Path();
    SCOPED_TRACE("[" + name + "]");
    const std::filesystem::path path = PathFromZolText(name);
    std::filesystem::create_directories(path.parent_path());
    std::vector<std::string> forms = {full.Quoted()};
    if (full.CanBePlain()) forms.push_back(name);
    for (const std::string& written : forms) {
      SCOPED_TRACE(written);
      {
        FakeTables tables;
        CompileState.CompileOnly = true;
        ASSERT_EQ(Compile("$OPENLOOKUP " + written + " T$"), 0) << MessageText;
        EXPECT_EQ(tables.opened, std::vector<std::string>{name});
        EXPECT_EQ(GetStringConst(static_cast<int32_t>(Var("T$").Value)), name);
        CompileState.CompileOnly = false;
      }
      std::ofstream(path, std::ios::binary) << "incl = 7\r\n";
      ASSERT_EQ(Compile("$INCLUDE " + written + "\ny = incl"), 0) << MessageText;
      EXPECT_EQ(Var("y").Value, 7);
    }
    std::ofstream(path, std::ios::binary) << "5\r\n";
    ASSERT_EQ(Compile("$IMPORT " + full.Quoted() + " a\nb = a"), 0) << MessageText;
    EXPECT_EQ(Var("b").Value, 5);
    if (sample.EndsInTxt()) {
      std::filesystem::remove(path);
      ASSERT_EQ(Compile("c = 3\n$EXPORT " + full.Quoted() + " c"), 0) << MessageText;
      EXPECT_EQ(FileText(path), "-1 -1\r\nA3 c \r\n3.00000000E+00\r\n");
      FakeTables tables;
      tables.Add(kLookupTable, "Lookup 1", {{"x", {0, 2}}});
      ASSERT_EQ(Compile("x = 1\n$SAVELOOKUP 'Lookup 1' " + full.Quoted()), 0) << MessageText;
      EXPECT_EQ(tables.saved, std::vector<std::string>{"Lookup 1 -> " + name});
    }
    std::filesystem::remove(path);
    ++checked;
  }
  EXPECT_GT(checked, 40);

  // A quote left open: nothing is looked for, read or written.
  const std::string open = "'" + base + "/a b.txt";
  for (const std::string& line : {"$OPENLOOKUP " + open, "$INCLUDE " + open, "$IMPORT " + open + " a",
                                  "c = 3\n$EXPORT " + open + " c", "x = 1\n$SAVELOOKUP 'Lookup 1' " + open}) {
    SCOPED_TRACE(line);
    FakeTables tables;
    tables.Add(kLookupTable, "Lookup 1", {{"x", {0, 2}}});
    EXPECT_EQ(Compile(line), kMsgFileNameQuotes) << MessageText;
    EXPECT_TRUE(tables.opened.empty());
    EXPECT_TRUE(tables.saved.empty());
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "a b.txt"));
}

// A TAB or a no-break space around a file name is a blank in every
// directive: it separates the name from the directive and from what follows
// it, and it is no part of the name; blank runs of every kind are drawn.
TEST_F(DirectivesTest, TabsAndNoBreakSpacesAroundNamesAreBlanks) {
  const std::string base = ZolTextFromPath(folder);
  std::mt19937 random(20261216);
  const auto blanks = [&random](int least) {
    static const char kBlanks[] = {' ', '\t', '\xA0'};
    std::string run;
    for (int n = least + static_cast<int>(random() % 3); n > 0; --n) run += kBlanks[random() % 3];
    return run;
  };
  int checked = 0;
  for (const FileNameSample& sample : FileNameSamples(30)) {
    const FileNameSample full{base + (sample.folder.empty() ? "" : "/" + sample.folder), sample.file};
    if (full.Quoted().size() > 200 || !sample.EndsInTxt()) continue;
    const std::string name = full.Path();
    SCOPED_TRACE("[" + name + "]");
    const std::filesystem::path path = PathFromZolText(name);
    std::filesystem::create_directories(path.parent_path());
    std::vector<std::string> forms = {full.Quoted()};
    if (full.CanBePlain()) forms.push_back(name);
    for (const std::string& written : forms) {
      {
        FakeTables tables;
        CompileState.CompileOnly = true;
        const std::string line = "$OPENLOOKUP" + blanks(1) + written + blanks(1) + "T$" + blanks(0);
        ASSERT_EQ(Compile(line), 0) << line << " " << MessageText;
        EXPECT_EQ(tables.opened, std::vector<std::string>{name}) << line;
        CompileState.CompileOnly = false;
      }
      std::ofstream(path, std::ios::binary) << "incl = 7\r\n";
      const std::string include = "$INCLUDE" + blanks(1) + written + blanks(0);
      ASSERT_EQ(Compile(include + "\ny = incl"), 0) << include << " " << MessageText;
      EXPECT_EQ(Var("y").Value, 7);
    }
    std::ofstream(path, std::ios::binary) << "5\r\n";
    const std::string import = "$IMPORT" + blanks(1) + full.Quoted() + blanks(1) + "a" + blanks(0);
    ASSERT_EQ(Compile(import + "\nb = a"), 0) << import << " " << MessageText;
    EXPECT_EQ(Var("b").Value, 5);
    std::filesystem::remove(path);
    const std::string exported = "$EXPORT" + blanks(1) + full.Quoted() + blanks(1) + "c" + blanks(0);
    ASSERT_EQ(Compile("c = 3\n" + exported), 0) << exported << " " << MessageText;
    EXPECT_EQ(FileText(path), "-1 -1\r\nA3 c \r\n3.00000000E+00\r\n");
    FakeTables tables;
    tables.Add(kLookupTable, "Lookup 1", {{"x", {0, 2}}});
    const std::string saved = "$SAVELOOKUP" + blanks(1) + "'Lookup 1'" + blanks(1) + full.Quoted() + blanks(0);
    ASSERT_EQ(Compile("x = 1\n" + saved), 0) << saved << " " << MessageText;
    EXPECT_EQ(tables.saved, std::vector<std::string>{"Lookup 1 -> " + name});
    std::filesystem::remove(path);
    ++checked;
  }
  EXPECT_GT(checked, 15);
}

// A file chosen for "?" goes into the line in the form the directive reads
// back whole: in quotes when it holds a blank or a quote.
TEST_F(DirectivesTest, AChosenNameThatNeedsQuotesIsWrittenInQuotes) {
  const struct Case {
    const char* line;
    const char* written;
    const char* file;
  } cases[] = {
      {"$OPENLOOKUP ? t$", "$OPENLOOKUP '/data/my files/it''s.lkt'  t$", "/data/my files/it's.lkt"},
      {"$SAVELOOKUP 'Lookup 1' ?", "$SAVELOOKUP 'Lookup 1' '/data/my files/it''s.lkt'", "/data/my files/it's.lkt"},
  };
  RunState.SilentMode = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ChoosingWindows asking({"/data/my files/it's.lkt"});
    InstallDriverWindows(&asking);
    FakeTables tables;
    tables.Add(kLookupTable, "Lookup 1", {{"x", {0, 2}}});
    ASSERT_EQ(Compile(std::string("x = 1\n") + c.line), 0) << MessageText;
    EXPECT_EQ(editor.text, Lines(std::string("x = 1\n") + c.written));
    CompileEquations(false, false);
    ASSERT_EQ(ErrCode, 0) << MessageText;
    EXPECT_EQ(asking.asked, 1);
    const std::vector<std::string>& used = c.line[1] == 'S' ? tables.saved : tables.opened;
    ASSERT_FALSE(used.empty());
    EXPECT_TRUE(used.back().ends_with(c.file)) << used.back();
  }
  InstallDriverWindows(&windows);
}

}  // namespace
