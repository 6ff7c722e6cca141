// Every help topic the code offers has its place in the help book: the
// topics of the list, of the built-in functions, of the property functions
// and of the substances, each on a page the build wrote and at an anchor
// that page holds; and no code offers a topic by a bare number, which the
// list would not know.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "help/HelpPlaces.h"
#include "language/BuiltinFunctions.h"
#include "substances/PropertyFunctions.h"
#include "substances/SubstanceTable.h"
#include "tests/common/CoreTest.h"
#include "tests/common/FileText.h"

namespace fs = std::filesystem;

namespace {

class HelpTopicsTest : public CoreTest {
 protected:
  void SetUp() override {
    Program.ProgramDir = ZOL_RESOURCES_DIR;
    BuildSubstanceList();
  }

  // "" when topic Id has its page and anchor, else what is wrong.
  std::string Fault(int32_t id) {
    HelpPlaceRec place;
    if (!FindHelpPlace(id, place)) return "no place";
    const fs::path file = HelpPageFile(place.Page);
    if (!fs::exists(file)) return place.Page + " is missing";
    if (!place.Anchor.empty() && FileText(file).find("name=\"" + place.Anchor + "\"") == std::string::npos)
      return place.Page + " has no anchor " + place.Anchor;
    return {};
  }
};

TEST_F(HelpTopicsTest, EveryTopicOfTheListHasItsAnchor) {
  for (const HelpTopicRec& topic : kHelpTopics) EXPECT_EQ(Fault(topic.Id), "") << "topic " << topic.Id;
  // One number, one place: a second row of a number would never be reached.
  std::map<int32_t, int> rows;
  for (const HelpTopicRec& topic : kHelpTopics) EXPECT_EQ(++rows[topic.Id], 1) << "topic " << topic.Id;
}

// The topics the code names for a function, property or substance are the
// ones those tables give, and each opens its entry.
TEST_F(HelpTopicsTest, TopicsOfTheTablesOpenTheirEntries) {
  for (const int32_t id : kHelpTableTopicIds) EXPECT_EQ(Fault(id), "") << "topic " << id;
  for (const BuiltinFunctionRec& function : BuiltinFunctions)
    if (function.HelpContext > 0) {
      EXPECT_EQ(Fault(function.HelpContext), "") << function.Name;
    }
  for (int32_t k = 1; k <= kPropertyFunctionCount; ++k)
    EXPECT_EQ(Fault(PropertyFunctions[k].HelpContext), "") << PropertyFunctions[k].Name;
  for (int32_t code = 1; code <= kLastBuiltinSubstance; ++code) {
    ASSERT_GT(SubstanceTable[code].HelpContext, 0) << SubstanceTable[code].Name;
    EXPECT_EQ(Fault(SubstanceTable[code].HelpContext), "") << SubstanceTable[code].Name;
  }
  HelpPlaceRec place;
  ASSERT_TRUE(FindHelpPlace(kHelpConvertTemp, place));
  EXPECT_EQ(place.Page, kFunctionsPage);
  EXPECT_EQ(place.Anchor, "converttemp");
  ASSERT_TRUE(FindHelpPlace(SubstanceTable[FindSubstanceCode("R718")].HelpContext, place));
  EXPECT_EQ(place.Page, "help/substances/Steam.htm");
  EXPECT_FALSE(FindHelpPlace(0, place));
  EXPECT_FALSE(FindHelpPlace(99999, place));
}

// Where the code hands a number to the help: HelpContextId, a widget's
// "helpTopic", a menu item, a function's rejection. Each must be a name of
// foundation/HelpTopics.h (or 0), and help topics are named nowhere else.
std::vector<std::string> BareTopics(const std::string& file, const std::string& text) {
  static const std::regex kSinks[] = {
      std::regex(R"re(HelpContextId\s*=\s*[1-9])re"),
      std::regex(R"re(setProperty\(\s*"help\w*"\s*,[^;]*?\b[1-9][0-9]*\b)re", std::regex::icase),
      std::regex(R"re(OpenHelpTopic\(\s*[1-9])re"),
      std::regex(R"re(Add(?:Menu|Command)\([^;]*?(?:QKeySequence\([^;]*?\)|"[^"]*")\s*,\s*[1-9][0-9]*\s*[,)])re"),
      std::regex(R"re(RaiseFunctionError\([^;]*,\s*[1-9][0-9]*\s*\))re"),
      std::regex(R"re(constexpr\s+(?:int32_t|int)\s+(?:k\w*(?:Help|Topic)|kHelp\w+)\s*=\s*[1-9])re"),
  };
  // Only statements that could hand a topic over are worth the expressions.
  static const char* kClues[] = {"elp", "Topic", "AddMenu", "AddCommand", "RaiseFunctionError"};
  std::vector<std::string> found;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = std::min(text.find(';', start), text.size());
    const std::string statement = text.substr(start, end + 1 - start);
    start = end + 1;
    if (std::none_of(std::begin(kClues), std::end(kClues),
                     [&](const char* clue) { return statement.find(clue) != std::string::npos; }))
      continue;
    for (const std::regex& sink : kSinks) {
      std::smatch match;
      if (std::regex_search(statement, match, sink)) found.push_back(file + ": " + match.str());
    }
  }
  return found;
}

TEST_F(HelpTopicsTest, TheCodeOffersTopicsOnlyByTheirNames) {
  const fs::path root = ZOL_SOURCE_DIR;
  std::vector<std::string> bare;
  // The build tree is not walked at all: fuzzers running beside this test
  // add and remove files there while the walk goes on.
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const fs::directory_entry& entry = *it;
    const fs::path relative = entry.path().lexically_relative(root);
    const std::string first = relative.begin()->string();
    if (first == "tests" || first == "build" || first.starts_with(".")) {
      if (it.depth() == 0) it.disable_recursion_pending();
      continue;
    }
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h") || relative == "foundation/HelpTopics.h") continue;
    for (const std::string& line : BareTopics(relative.string(), FileText(entry.path()))) bare.push_back(line);
  }
  std::string list;
  for (const std::string& item : bare) list += "\n  " + item;
  EXPECT_TRUE(bare.empty()) << "help topics by number instead of by name:" << list;
}

// The scan on texts of its own: each way of handing a number to the help is
// found, and names and 0 are not.
TEST(HelpTopicScan, FindsEveryBareNumberAndNoName) {
  const std::pair<const char*, bool> cases[] = {
      {"HelpContextId = 362;", true},
      {"HelpContextId = kHelpSingularBlock;", false},
      {"HelpContextId = 0;", false},
      {"setProperty(\"helpTopic\", overlay ? 65 : kHelpXYPlot);", true},
      {"setProperty(\"helpTopic\", kHelpPlotWindow);", false},
      {"ThePlatform().OpenHelpTopic(36);", true},
      {"AddCommand(file, \"Open1\", \"&Open...\", QKeySequence(QKeySequence::Open), 13, kBlocked);", true},
      {"AddCommand(calc, \"Solve1\", \"&Solve\", QKeySequence(Qt::Key_F2), kHelpSolve, kBlocked);", false},
      {"QMenu* edit = AddMenu(\"Edit1\", \"&Edit\", 23);", true},
      {"RaiseFunctionError(kMsgBadRelation, {}, 150);", true},
      {"constexpr int32_t kPreviewHelpTopic = 18;", true},
      {"constexpr int32_t kHelpMinMax = 46;", true},
      // Sizes and counts that only have "Help" in their names are not topics.
      {"constexpr size_t kHelpFilesAt = 2325;", false},
      {"constexpr int kOwnHelpItems = 6;", false},
  };
  for (const auto& [text, bare] : cases) EXPECT_EQ(!BareTopics("x.cpp", text).empty(), bare) << text;
}

}  // namespace
