// Every worked example of the help book, hand-written or generated, solved
// by the program as a user would type it, and held against the values the
// page prints: a page whose example no longer gives what it says fails here.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "foundation/Preferences.h"
#include "foundation/ShortStrings.h"
#include "foundation/SolverSettings.h"
#include "foundation/StringValues.h"
#include "foundation/TextFiles.h"
#include "foundation/UnitSettings.h"
#include "frame/FactoryDefaults.h"
#include "real_fluids/FluidState.h"
#include "substances/SubstanceTable.h"
#include "tables/LookupTextFile.h"
#include "tables/TableState.h"
#include "tables/WindowTableServices.h"
#include "tests/common/FileText.h"
#include "tests/help/BookText.h"
#include "tests/language/ShippedUnitsFixture.h"

namespace fs = std::filesystem;

namespace {

struct BookExampleRec {
  std::string name;  // page and number, for the test's name
  std::string equations;
  std::string solution;
};

std::vector<BookExampleRec> BookExamples() {
  static const std::regex kExample(
      R"re(<pre class="example"[^>]*>([\s\S]*?)</pre>\s*<p class="solution">([\s\S]*?)</p>)re");
  std::vector<BookExampleRec> examples;
  for (const fs::path& page : BookPagePaths()) {
    const std::string html = FileText(page);
    int number = 0;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), kExample); it != std::sregex_iterator(); ++it) {
      std::string name = page.stem().string() + "_" + std::to_string(++number);
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      examples.push_back({name, Utf8ToWindows1252(UnescapedBookText((*it)[1])), UnescapedBookText((*it)[2])});
    }
  }
  return examples;
}

// "x = 4, y = 3" or "s$ = 'heat flux'" as names and printed values.
std::vector<std::pair<std::string, std::string>> PrintedValues(const std::string& solution) {
  static const std::regex kValue(R"re(\s*([A-Za-z][\w\[\],$]*?)\s*=\s*('[^']*'|[-+0-9.Ee]+)\s*(?:,|$))re");
  std::vector<std::pair<std::string, std::string>> values;
  for (auto it = std::sregex_iterator(solution.begin(), solution.end(), kValue); it != std::sregex_iterator(); ++it)
    values.emplace_back((*it)[1], (*it)[2]);
  return values;
}

// Half a unit of the last digit a printed number shows.
double PrintedTolerance(const std::string& printed) {
  const size_t exponent = printed.find_first_of("Ee");
  const std::string mantissa = printed.substr(0, exponent);
  const size_t point = mantissa.find('.');
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
  const int power = exponent == std::string::npos ? 0 : std::stoi(printed.substr(exponent + 1));
  return 0.5 * std::pow(10.0, power - decimals);
}

class BookExampleTest : public ShippedUnitsDriverTest, public ::testing::WithParamInterface<BookExampleRec> {
 protected:
  void SetUp() override {
    ShippedUnitsDriverTest::SetUp();
    UseProgramSolver();
    // The settings of a fresh start of the program.
    IntegrationSettings = FactoryIntegrationSettings();
    JoinFluidStateToUnitSettings();
    BuildSubstanceList();
    InstallWindowTableServices();
    // The examples read the book's example files beside them.
    home = fs::current_path();
    folder = fs::temp_directory_path() / ("zol-book-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    for (const char* kind : {"file", "lookupfile"})
      for (const auto& [name, text] : BookBlocks(kind)) std::ofstream(folder / name, std::ios::binary) << text;
    fs::current_path(folder);
  }
  void TearDown() override {
    fs::current_path(home);
    fs::remove_all(folder);
    Preferences.ComplexMode = 0;
    DisposeTableWindows();
    InstallTableServices(nullptr);
    ShippedUnitsDriverTest::TearDown();
  }

  fs::path home, folder;

  // Compiles and solves as the Solve command does.
  int32_t Solve(const std::string& text) {
    editor.text = Lines(text);
    CompileEquations(false, true);
    return ErrCode;
  }

  // The value of Name, or of its real part in complex mode.
  const VariableRec* Find(const std::string& name) const {
    for (const std::string& candidate : {name, name + "_r"}) {
      if (const int32_t v = VariableNumber(candidate); v > 0) return MainProblem->Variables[v].get();
    }
    return nullptr;
  }
};

TEST_P(BookExampleTest, SolvesToWhatThePagePrints) {
  const BookExampleRec& example = GetParam();
  ASSERT_EQ(Solve(example.equations), 0) << example.equations << "\n" << MessageText;
  const auto printed = PrintedValues(example.solution);
  ASSERT_FALSE(printed.empty()) << "no values in: " << example.solution;
  for (const auto& [name, value] : printed) {
    const VariableRec* variable = Find(name);
    ASSERT_NE(variable, nullptr) << name << " in\n" << example.equations;
    if (value.starts_with("'")) {
      EXPECT_EQ(GetStringConst(static_cast<int32_t>(variable->Value)), value.substr(1, value.size() - 2)) << name;
    } else {
      EXPECT_NEAR(static_cast<double>(variable->Value), std::stod(value), PrintedTolerance(value))
          << name << " in\n" << example.equations;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Book, BookExampleTest, ::testing::ValuesIn(BookExamples()),
                         [](const ::testing::TestParamInfo<BookExampleRec>& info) { return info.param.name; });

// Each example file of the book is one that the lookup file reader takes, in
// the form its page describes: a text file whose header lines name columns.
TEST(BookExampleFiles, TheLookupReaderTakesEveryExampleFile) {
  const auto files = BookBlocks("lookupfile");
  ASSERT_FALSE(files.empty());
  for (const auto& [name, text] : files) {
    const std::string extension = UpperCaseText(fs::path(name).extension().string());
    ASSERT_TRUE(extension == ".TXT" || extension == ".CSV") << name << ": no reader for this example";
    ErrCode = 0;
    LookupFileRecord record;
    EXPECT_TRUE(ReadLookupRecord(LookupFileLines(text), extension == ".CSV", name, record)) << name << ": "
                                                                                          << ErrParam[1];
    EXPECT_EQ(ErrCode, 0) << name;
    ASSERT_FALSE(record.ColumnList.empty()) << name;
    // Header lines (a negative column count) name every column.
    std::istringstream counts(text);
    int rows = 0, columns = 0;
    counts >> rows >> columns;
    if (extension == ".TXT" && columns < 0) {
      for (const LookupColumnRec& column : record.ColumnList) EXPECT_FALSE(column.Name.starts_with("Column")) << name;
    }
    ErrCode = 0;
  }
}

TEST(BookExampleReading, PrintedValuesAndTheirTolerance) {
  const auto values = PrintedValues("x = 4, y = -0.10703, s$ = 'heat flux', X[3] = 1.5E-3");
  ASSERT_EQ(values.size(), 4u);
  EXPECT_EQ(values[1], (std::pair<std::string, std::string>{"y", "-0.10703"}));
  EXPECT_EQ(values[2], (std::pair<std::string, std::string>{"s$", "'heat flux'"}));
  EXPECT_EQ(values[3].first, "X[3]");
  EXPECT_DOUBLE_EQ(PrintedTolerance("4"), 0.5);
  EXPECT_DOUBLE_EQ(PrintedTolerance("-0.10703"), 0.000005);
  EXPECT_NEAR(PrintedTolerance("1.5E-3"), 0.00005, 1e-18);
}

}  // namespace
