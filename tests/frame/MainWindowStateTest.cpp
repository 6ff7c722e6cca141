#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/Globals.h"
#include "frame/FatalError.h"
#include "frame/MainWindowState.h"
#include "tests/common/ScratchFolder.h"

namespace {

TEST(MainWindowState, CalculatingLastsAsLongAsTheOutermostCalculation) {
  {
    CalculationScope solve;
    EXPECT_TRUE(MainWindowState.Calculating);
    {
      CalculationScope minMax;
      EXPECT_EQ(MainWindowState.CalculationDepth, 2);
    }
    EXPECT_TRUE(MainWindowState.Calculating);
    EXPECT_TRUE(CalculationRunning());
  }
  EXPECT_FALSE(MainWindowState.Calculating);
  EXPECT_FALSE(CalculationRunning());
}

TEST(MainWindowState, FolderListNeedsTwoLines) {
  const ScratchFolder scratch("folder-list");
  const std::filesystem::path& dir = scratch.path();
  const auto file = dir / "ZOL.DIR";
  struct Case {
    const char* name;
    const char* content;  // nullptr: no file
    std::vector<std::filesystem::path> expected;
  };
  const Case cases[] = {
      {"missing", nullptr, {"", "", ""}},
      {"one line", "/home/u/docs\r\n", {"", "", ""}},
      {"two lines", "/home/u/docs\r\n/home/u/lib\r\n", {"/home/u/docs", "/home/u/lib", ""}},
      {"three lines", "a\nb\nc\n", {"a", "b", "c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(file);
    if (c.content != nullptr) std::ofstream(file, std::ios::binary) << c.content;
    Program.FolderList = {"x"};
    LoadFolderList(file);
    EXPECT_EQ(Program.FolderList, c.expected);
  }
}

TEST(MainWindowState, FatalErrorReport) {
  FatalErrorReportRec withEquation = FatalErrorReport(216, true, "x = y/0", true);
  EXPECT_EQ(withEquation.caption, "Unexpected fatal error #216");
  EXPECT_EQ(withEquation.text,
            "Error while processing the following equation:\nx = y/0\n\nYour file has been saved in ZOLERROR.ZOL");
  EXPECT_EQ(FatalErrorReport(217, false, "", true).text, "\nYour file has been saved in ZOLERROR.ZOL");
  // Without a rescued document the report does not claim one.
  EXPECT_EQ(FatalErrorReport(217, true, "a = b", false).text, "Error while processing the following equation:\na = b\n\n");
}

}  // namespace
