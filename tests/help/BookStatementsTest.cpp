// Statements of the help book held against the program: a property call
// solved under each unit setting gives its value in a unit the page names,
// and the solved variable takes that unit; a call the pages show as refused
// is refused, one they offer answers; the rows a table function is said to
// need are the rows it needs; the command server leaves unanswered the lines
// the page says it does.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "foundation/BinaryIO.h"
#include "foundation/ColorNames.h"
#include "foundation/UnitSettings.h"
#include "frame/Defaults.h"
#include "documents/DocumentSeams.h"
#include "frame/CommandServer.h"
#include "frame/DocumentCommands.h"
#include "frame/UserLibraries.h"
#include "language/CompileState.h"
#include "help/HelpPlaces.h"
#include "real_fluids/FluidState.h"
#include "tables/TableState.h"
#include "tables/WindowTableServices.h"
#include "substances/SubstanceTable.h"
#include "tests/common/ScratchFolder.h"
#include "tests/help/BookText.h"
#include "tests/language/ShippedUnitsFixture.h"

namespace fs = std::filesystem;

namespace {

// The units the properties page names for one function: per unit system,
// those of a mass basis and those of a molar basis.
struct StatedUnitsRec {
  std::vector<std::string> mass[2], molar[2];
  bool none = false;
};

std::vector<std::string> CodeTexts(const std::string& text) {
  static const std::regex kCode("<code>([^<]*)</code>");
  std::vector<std::string> codes;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kCode); it != std::sregex_iterator(); ++it)
    codes.push_back(UnescapedBookText((*it)[1]));
  return codes;
}

std::map<std::string, StatedUnitsRec> StatedUnits() {
  static const std::regex kEntry(R"re(<h3><a name="[^"]*"></a>([A-Za-z_]+)</h3>\s*<p class="units">([^\n]*)</p>)re");
  const std::string html = FileText(fs::path(ZOL_RESOURCES_DIR) / "help" / "properties.htm");
  std::map<std::string, StatedUnitsRec> stated;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), kEntry); it != std::sregex_iterator(); ++it) {
    StatedUnitsRec& units = stated[(*it)[1]];
    const std::string text = (*it)[2];
    units.none = text.find("no units") != std::string::npos;
    for (int system = 0; system < 2; ++system) {
      const std::string name = system == 0 ? " in SI" : " in English units";
      const size_t at = text.find(name);
      if (at == std::string::npos) continue;
      const size_t start = system == 0 ? 0 : text.rfind("; ", at);
      const size_t end = text.find(';', at);
      const std::string part = text.substr(start, at - start);
      const std::string molar = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
      units.mass[system] = CodeTexts(part);
      units.molar[system] = CodeTexts(molar);
      if (units.molar[system].empty()) units.molar[system] = units.mass[system];
    }
  }
  return stated;
}

// A value in SI (K, kPa, m^3/kg, kg/kmol) written in Unit, by the published
// factors; M turns a specific quantity into a molar one.
bool InUnit(const std::string& unit, double si, double M, double& value) {
  const std::map<std::string, std::pair<double, double>> kFactors = {
      {"K", {1, 0}},           {"C", {1, -273.15}},       {"R", {1.8, 0}},          {"F", {1.8, -459.67}},
      {"kPa", {1, 0}},         {"bar", {0.01, 0}},        {"psia", {1 / 6.894757293, 0}},
      {"atm", {1 / 101.325, 0}}, {"m^3/kg", {1, 0}},      {"m^3/kmol", {M, 0}},     {"ft^3/lb_m", {16.01846337, 0}},
      {"ft^3/lbmol", {16.01846337 * M, 0}}, {"kg/kmol", {1, 0}}, {"lb_m/lbmol", {1, 0}}};
  const auto factor = kFactors.find(unit);
  if (factor == kFactors.end()) return false;
  value = si * factor->second.first + factor->second.second;
  return true;
}

class BookStatementsTest : public ShippedUnitsDriverTest {
 protected:
  void SetUp() override {
    ShippedUnitsDriverTest::SetUp();
    UseProgramSolver();
    JoinFluidStateToUnitSettings();
    BuildSubstanceList();
    InstallWindowTableServices();
  }
  void TearDown() override {
    DisposeTableWindows();
    InstallTableServices(nullptr);
    UnitSettings = UnitSettingsRec{};
    UnitSettingsChanged();
    // A library an example included goes with the test.
    CompileState.DisposeLibraryRoutines = true;
    ShippedUnitsDriverTest::TearDown();
    CompileState.DisposeLibraryRoutines = false;
  }

  // Solves X = Call as the Solve command does; the error it ends with.
  int32_t SolveCall(const std::string& call) {
    editor.text = Lines("X = " + call);
    CompileEquations(false, true);
    return ErrCode;
  }
};

TEST_F(BookStatementsTest, EachResultIsInAUnitThePageNames) {
  const auto stated = StatedUnits();
  ASSERT_EQ(stated.size(), 24u) << "the page does not state the units of every property function";
  // IAPWS-95's critical point and molar mass; the dew point of air at 25 C,
  // 101.325 kPa and half saturation from the Magnus-Tetens fit to the
  // IAPWS vapour pressure (13.86 C); the boiling point at one atmosphere.
  const double M = 18.015268;
  struct Case {
    const char* function;
    const char* call;  // %P stands for 101.325 kPa in the setting's unit, %T for 25 C
    double si;
    double tolerance;  // relative, in SI
  };
  const Case cases[] = {
      {"T_crit", "T_crit(Steam_IAPWS)", 647.096, 1e-6},
      {"P_crit", "P_crit(Steam_IAPWS)", 22064, 1e-6},
      {"v_crit", "v_crit(Steam_IAPWS)", 1 / 322.0, 1e-6},
      {"MolarMass", "MolarMass(Steam_IAPWS)", M, 1e-6},
      {"Temperature", "Temperature(Steam_IAPWS, P=%P, x=0)", 373.124, 1e-5},
      {"DewPoint", "DewPoint(AirH2O, T=%T, P=%P, R=0.5)", 287.01, 2e-4},
  };
  struct Setting {
    uint8_t system, absolute, second, molar;
  };
  const Setting settings[] = {{kUnitSystemSI, 0, 0, 0}, {kUnitSystemSI, 1, 1, 1}, {kUnitSystemEnglish, 0, 0, 1},
                              {kUnitSystemEnglish, 1, 1, 0}};
  for (const Setting& setting : settings) {
    UnitSettings = UnitSettingsRec{};
    UnitSettings.UnitSystem = setting.system;
    UnitSettings.AbsoluteTemperature = setting.absolute;
    UnitSettings.SecondPressureUnit = setting.second;
    UnitSettings.MolarBasis = setting.molar;
    UnitSettingsChanged();
    const int system = setting.system == kUnitSystemEnglish ? 1 : 0;
    const std::string pUnit = system == 1 ? (setting.second ? "atm" : "psia") : (setting.second ? "bar" : "kPa");
    const std::string tUnit = system == 1 ? (setting.absolute ? "R" : "F") : (setting.absolute ? "K" : "C");
    double P = 0, T = 0;
    ASSERT_TRUE(InUnit(pUnit, 101.325, M, P));
    ASSERT_TRUE(InUnit(tUnit, 298.15, M, T));
    for (const Case& c : cases) {
      std::string call = c.call;
      call = std::regex_replace(call, std::regex("%P"), std::to_string(P));
      call = std::regex_replace(call, std::regex("%T"), std::to_string(T));
      const std::string where = call + " in system " + std::to_string(system) + ", absolute " +
                                std::to_string(setting.absolute) + ", molar " + std::to_string(setting.molar);
      ASSERT_EQ(SolveCall(call), 0) << where << ": " << MessageText;
      const VariableRec& x = *MainProblem->Variables[VariableNumber("X")];
      const StatedUnitsRec& units = stated.at(c.function);
      const std::vector<std::string>& named = setting.molar ? units.molar[system] : units.mass[system];
      EXPECT_NE(std::find(named.begin(), named.end(), x.Units), named.end())
          << where << ": the variable takes " << x.Units << ", which the page does not name";
      bool matched = false;
      for (const std::string& unit : named) {
        double expected = 0;
        double edge = 0;
        if (InUnit(unit, c.si, M, expected) && InUnit(unit, c.si * (1 + c.tolerance), M, edge))
          matched |= std::fabs(static_cast<double>(x.Value) - expected) <= std::fabs(edge - expected) + 1e-12;
      }
      EXPECT_TRUE(matched) << where << ": " << static_cast<double>(x.Value) << " [" << x.Units
                           << "] is in none of the units the page names";
    }
  }
}

// Every call a page offers on its own (a constant, which no state could make
// answer or refuse) answers, and every one the pages show as refused is.
TEST_F(BookStatementsTest, OfferedConstantsAnswerAndRefusedOnesAreRefused) {
  static const std::regex kOffered(R"re(<code>((?:MolarMass|T_crit|P_crit|v_crit|isIdealGas)\([A-Za-z0-9_]+\))</code>)re");
  static const std::regex kRefused(
      R"re(<li>(?:an ideal gas|a real fluid|moist air): refused with "[^<]*</li>|<li>(MolarMass|T_crit|P_crit|v_crit|isIdealGas): [^<]*</li>)re");
  int offered = 0, refused = 0;
  for (int32_t code = 1; code <= kLastBuiltinSubstance && code < static_cast<int32_t>(SubstanceTable.size()); ++code) {
    const fs::path page = fs::path(ZOL_RESOURCES_DIR) / SubstancePage(code);
    if (SubstanceTable[code].Name != page.stem().string()) continue;
    const std::string html = FileText(page);
    for (auto it = std::sregex_iterator(html.begin(), html.end(), kOffered); it != std::sregex_iterator(); ++it) {
      ++offered;
      EXPECT_EQ(SolveCall((*it)[1]), 0) << (*it)[1] << " is offered but refused: " << MessageText;
    }
    for (auto it = std::sregex_iterator(html.begin(), html.end(), kRefused); it != std::sregex_iterator(); ++it) {
      if (!(*it)[1].matched) continue;
      ++refused;
      const std::string call = (*it)[1].str() + "(" + SubstanceTable[code].Name + ")";
      EXPECT_NE(SolveCall(call), 0) << call << " is listed as not offered but answers";
    }
  }
  EXPECT_GT(offered, 100);
  EXPECT_GT(refused, 10);
  // The properties page's calls on a substance of each kind.
  const std::string properties = FileText(fs::path(ZOL_RESOURCES_DIR) / "help" / "properties.htm");
  static const std::regex kEntry(R"re(<h3><a name="[^"]*"></a>([A-Za-z_]+)</h3>)re");
  static const std::regex kKindLine(R"re(<li>(an ideal gas|a real fluid|moist air): ([^\n]*)</li>)re");
  const std::map<std::string, std::string> kSubstanceOf = {
      {"an ideal gas", "Air"}, {"a real fluid", "R134a"}, {"moist air", "AirH2O"}};
  std::string function;
  for (auto entry = std::sregex_iterator(properties.begin(), properties.end(), kEntry); entry != std::sregex_iterator();
       ++entry) {
    function = (*entry)[1];
    if (function != "MolarMass" && function != "T_crit" && function != "P_crit" && function != "v_crit") continue;
    const size_t from = static_cast<size_t>(entry->position() + entry->length());
    const size_t to = properties.find("<h3>", from);
    const std::string section = properties.substr(from, to - from);
    for (auto line = std::sregex_iterator(section.begin(), section.end(), kKindLine); line != std::sregex_iterator();
         ++line) {
      const std::string call = function + "(" + kSubstanceOf.at((*line)[1]) + ")";
      const bool shownRefused = (*line)[2].str().starts_with("refused");
      EXPECT_EQ(SolveCall(call) != 0, shownRefused) << call << ": the page shows " << (*line)[2];
    }
  }
}

// "INTERPOLATE, INTERPOLATE3 and DIFFERENTIATE need a table of at least four
// rows and refuse a smaller one", wherever the book says so: one row fewer is
// refused, that many rows answer; a table the book says a function takes
// answers.
TEST_F(BookStatementsTest, TheRowsATableFunctionNeedsAreTheRowsStated) {
  static const std::regex kStatement(R"re(((?:[A-Z0-9]+(?:, | and ))*[A-Z0-9]+) (need|needs|take|takes) a table of (?:at least )?(two|three|four) rows)re");
  static const std::regex kName("[A-Z][A-Z0-9]+");
  const std::map<std::string, int> kNumbers = {{"two", 2}, {"three", 3}, {"four", 4}};
  const ScratchFolder folder("book-rows");
  int checked = 0, files = 0;
  for (const fs::path& page : BookPagePaths()) {
    const std::string html = FileText(page);
    for (auto it = std::sregex_iterator(html.begin(), html.end(), kStatement); it != std::sregex_iterator(); ++it) {
      const int rows = kNumbers.at((*it)[3]);
      // "take a table of two rows" promises an answer, "need" refuses fewer too.
      const bool minimum = (*it)[2].str().starts_with("need");
      const std::string names = (*it)[1];
      for (auto name = std::sregex_iterator(names.begin(), names.end(), kName); name != std::sregex_iterator(); ++name) {
        for (const int count : {rows - 1, rows}) {
          if (count < rows && !minimum) continue;
          // x = 1, 2, ... and y = x^2: every interpolation of it answers.
          std::string text = "-1 -2\nA3 x\nA3 y\n";
          for (int row = 1; row <= count; ++row) text += std::to_string(row) + " " + std::to_string(row * row) + "\n";
          // A file of its own for each call: a file read once is kept by its name.
          const fs::path file = folder.path() / ("rows" + std::to_string(++files) + ".txt");
          std::ofstream(file, std::ios::binary) << text;
          const std::string call = name->str() + "('" + file.string() + "', 'y', 'x', x=1.5)";
          const int32_t error = SolveCall(call);
          if (count < rows)
            EXPECT_NE(error, 0) << page.filename() << ": " << (*it)[0] << "\n  but " << count << " rows answer";
          else
            EXPECT_EQ(error, 0) << page.filename() << ": " << (*it)[0] << "\n  but " << count << " rows are refused: "
                                << MessageText;
          ++checked;
        }
      }
    }
  }
  EXPECT_GE(checked, 8);
}

// Each message's note shows equations that get it: solved beside the book's
// example files, each is refused with that message and no other.
TEST_F(BookStatementsTest, TheEquationsOfEachMessageNoteGetThatMessage) {
  static const std::regex kSection(R"re(<h3><a name="m([0-9]+)"></a>)re");
  static const std::regex kRefused(R"re(<pre class="refused">([\s\S]*?)</pre>)re");
  const std::string html = FileText(fs::path(ZOL_RESOURCES_DIR) / "help" / "messages.htm");
  const ScratchFolder folder("book-refused");
  for (const char* kind : {"file", "lookupfile"})
    for (const BookBlockRec& file : BookBlocks(kind)) std::ofstream(folder.path() / file.name, std::ios::binary) << file.text;
  const fs::path home = fs::current_path();
  fs::current_path(folder.path());
  // An example may include a library, as the program lets it.
  InstallDocumentCommandHooks();
  InstallDocumentSeams();
  InstallIncludedRoutineLoader();
  std::set<int32_t> shown;
  for (auto section = std::sregex_iterator(html.begin(), html.end(), kSection); section != std::sregex_iterator();
       ++section) {
    const int32_t message = std::stoi((*section)[1]);
    const size_t from = static_cast<size_t>(section->position() + section->length());
    const std::string body = html.substr(from, html.find("<h3>", from) - from);
    for (auto block = std::sregex_iterator(body.begin(), body.end(), kRefused); block != std::sregex_iterator();
         ++block) {
      const std::string equations = UnescapedBookText((*block)[1]);
      shown.insert(message);
      editor.text = Lines(equations);
      CompileEquations(false, true);
      EXPECT_EQ(ErrCode, message) << "message " << message << ":\n" << equations << "\ngot: " << MessageText;
    }
  }
  fs::current_path(home);
  // The messages whose occasions the pages once stated wrongly.
  for (const int32_t message : {15, 249, 305, 354}) EXPECT_TRUE(shown.contains(message)) << message;
}

// The lines the command server page says get no answer get none, in a
// conversation that INITIATE opened; its INITIATE line is answered.
TEST_F(BookStatementsTest, TheLinesTheServerPageLeavesUnansweredGetNoAnswer) {
  const std::string html = FileText(fs::path(ZOL_RESOURCES_DIR) / "help" / "batch.htm");
  static const std::regex kStatement(R"re(gets no answer at all[^:<]*(?:<[^:]*)?:((?:\s*<code>[^<]*</code>,?)+))re");
  std::smatch statement;
  ASSERT_TRUE(std::regex_search(html, statement, kStatement)) << "the page does not say which lines get no answer";
  CommandConversationRec conversation;
  ASSERT_EQ(ServeCommandLine(conversation, "INITIATE ZOL DDE"), "ACK ZOL DDE");
  const std::vector<std::string> lines = CodeTexts(statement[1]);
  ASSERT_GE(lines.size(), 2u);
  for (const std::string& line : lines) EXPECT_EQ(ServeCommandLine(conversation, line), std::nullopt) << line;
  // Known words in capitals are answered: the statement is about the others.
  EXPECT_NE(ServeCommandLine(conversation, "EXECUTE [NEWLOOK 'T' ROWS 1 COLS 1]"), std::nullopt);
}

// The colours the pages give entered and calculated table values are the
// ones a new ZOL draws them in: those of the defaults file the build ships.
// A page that names a colour for them names it in a marked span.
TEST_F(BookStatementsTest, TableValuesShowInTheColoursThePagesName) {
  const std::string defaults = FileText(fs::path(ZOL_RESOURCES_DIR) / kDefaultsFileName);
  ASSERT_GE(defaults.size(), kDefaultsBlockSize);
  const auto colourAt = [&defaults](size_t at) {
    return UpperCaseText(ColorName(GetInt16(reinterpret_cast<const uint8_t*>(defaults.data()) + kDefaultsPreferencesOffset + at)));
  };
  const std::map<std::string, std::string> shown = {{"entered", colourAt(136)}, {"calculated", colourAt(138)}};
  static const std::regex kMarked(R"re(<span class="(entered|calculated)-colour">([^<]*)</span>)re");
  static const std::regex kParagraph(R"re(<p>([\s\S]*?)</p>)re");
  std::set<std::string> statedOn;
  for (const fs::path& page : BookPagePaths()) {
    const std::string html = FileText(page);
    for (auto it = std::sregex_iterator(html.begin(), html.end(), kMarked); it != std::sregex_iterator(); ++it) {
      EXPECT_EQ(UpperCaseText((*it)[2].str()), shown.at((*it)[1].str())) << page.filename() << ": " << (*it)[0];
      statedOn.insert(page.filename().string() + " " + std::string((*it)[1]));
    }
    // What tells typed from calculated values names no colour outside a mark.
    for (auto it = std::sregex_iterator(html.begin(), html.end(), kParagraph); it != std::sregex_iterator(); ++it) {
      const std::string paragraph = std::regex_replace(std::string((*it)[1]), kMarked, "");
      if (paragraph.find("typed") == std::string::npos || paragraph.find("Solve Table") == std::string::npos) continue;
      for (int32_t n = 0; n <= 16; ++n) {
        const std::regex word("\\b" + ColorName(n) + "\\b", std::regex::icase);
        EXPECT_FALSE(std::regex_search(paragraph, word)) << page.filename() << " names " << ColorName(n) << " unmarked";
      }
    }
  }
  for (const char* stated : {"tables.htm entered", "tables.htm calculated", "calculate.htm entered", "calculate.htm calculated"})
    EXPECT_TRUE(statedOn.contains(stated)) << stated;
}

}  // namespace
