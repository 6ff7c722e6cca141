#include <gtest/gtest.h>

#include "foundation/Preferences.h"
#include "foundation/Warnings.h"
#include "tests/common/ProgramStateTest.h"

namespace {

class WarningsTest : public ProgramStateTest, public WarningsView {
 protected:
  void SetUp() override {
    InstallWarningsView(this);
    WarningsState.WarningsIssued = false;
    Preferences.ShowWarnings = 1;
    SetupForWarnings();
  }
  void TearDown() override {
    InstallWarningsView(nullptr);
    WarningsState.WarningLines.clear();
    WarningsState.WarningsIssued = false;
    Preferences = PreferencesRec{};
  }
  void WarningsCleared() override { shown.clear(); }
  void WarningLineAdded(const std::string& line) override { shown.push_back(line); }

  std::vector<std::string> shown;
};

TEST_F(WarningsTest, ShowsAtMost125DistinctWarningsThenTheNoticeOnce) {
  for (int i = 1; i <= 130; ++i) AddWarning("Warning number " + std::to_string(i));
  ASSERT_EQ(WarningsState.WarningLines.size(), 126u);
  EXPECT_EQ(WarningsState.WarningLines[124], "Warning number 125");
  EXPECT_EQ(WarningsState.WarningLines[125], "Additional warnings are not displayed...");
  EXPECT_EQ(shown, WarningsState.WarningLines);
  EXPECT_TRUE(WarningsState.WarningsIssued);
}

TEST_F(WarningsTest, RepeatsDifferingOnlyInLetterCaseAreSkipped) {
  AddWarning("Pressure is below the triple point");
  AddWarning("PRESSURE IS BELOW THE TRIPLE POINT");
  AddWarning("T\xE9" "st");
  AddWarning("T\xC9" "ST");
  EXPECT_EQ(WarningsState.WarningLines, (std::vector<std::string>{"Pressure is below the triple point", "T\xE9" "st"}));
  // A repeat does not count toward the 125.
  for (int i = 0; i < 124; ++i) AddWarning("w" + std::to_string(i));
  AddWarning("w0");
  EXPECT_EQ(WarningsState.WarningLines.back(), "Additional warnings are not displayed...");
}

TEST_F(WarningsTest, PreferenceOffAddsNothingAndLeavesTheFlag) {
  Preferences.ShowWarnings = 0;
  AddWarning("ignored");
  EXPECT_TRUE(WarningsState.WarningLines.empty());
  EXPECT_FALSE(WarningsState.WarningsIssued);
}

TEST_F(WarningsTest, SetupForWarningsStartsANewList) {
  for (int i = 0; i < 126; ++i) AddWarning(std::to_string(i));
  SetupForWarnings();
  EXPECT_TRUE(shown.empty());
  AddWarning("fresh");
  EXPECT_EQ(WarningsState.WarningLines, std::vector<std::string>{"fresh"});
}

}  // namespace
