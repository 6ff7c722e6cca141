#include "results/SolutionOutput.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ResultsFixture.h"
#include "foundation/MessageIds.h"
#include "foundation/StringValues.h"
#include "results/DisplayCode.h"

namespace {

class SolutionOutputTest : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    dir = std::filesystem::temp_directory_path() /
          ("zol_solution_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    file = dir / "solution.txt";
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    ResultsTest::TearDown();
  }
  std::string FileBytes() const {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  std::filesystem::path dir;
  std::filesystem::path file;
};

TEST_F(SolutionOutputTest, WritesOneLinePerShownVariableWithCrLfAndAClosingEmptyLine) {
  AddVariable("x", 2);
  AddVariable("y", 1);
  AddVariable("T", 300, "K");
  SaveSolution(file, false);
  EXPECT_EQ(FileBytes(), "x=2\r\ny=1\r\nT=300 [K]\r\n\r\n");
}

TEST_F(SolutionOutputTest, AppendKeepsTheFileAndANewFileReplacesIt) {
  AddVariable("x", 2);
  SaveSolution(file, false);
  SaveSolution(file, true);
  EXPECT_EQ(FileBytes(), "x=2\r\n\r\nx=2\r\n\r\n");
  SaveSolution(file, false);
  EXPECT_EQ(FileBytes(), "x=2\r\n\r\n");
}

TEST_F(SolutionOutputTest, AFullDiskLeavesTheOldSolutionWholeAndStopsTheRun) {
  AddVariable("x", 2);
  SaveSolution(file, false);
  AddVariable("y", 1);
  for (const bool append : {false, true}) {
    SCOPED_TRACE(append);
    ErrCode = 0;
    platform.diskRoom = 4;
    SaveSolution(file, append);
    EXPECT_EQ(ErrCode, kMsgDiskFull);
    EXPECT_EQ(FileBytes(), "x=2\r\n\r\n");
  }
}

TEST_F(SolutionOutputTest, HiddenVariablesAreWrittenOnlyInSilentOrMacroRuns) {
  AddVariable("a", 1);
  Var(AddVariable("b", 2)).DisplayCode = 0;
  Var(AddVariable("c", 3)).DisplayCode = 110;  // background colour, highlight 0
  SaveSolution(file, false);
  EXPECT_EQ(FileBytes(), "a=1\r\n\r\n");
  RunState.MacroRunning = true;
  SaveSolution(file, false);
  EXPECT_EQ(FileBytes(), "a=1\r\nb=2\r\nc=3\r\n\r\n");
}

TEST_F(SolutionOutputTest, LinesShowFormatsStringsModuleInstancesAndLeaveArrayElementsToTheArraysWindow) {
  ProblemRec* module = AddModule("Pump");
  CurrentProblem = MainProblem;
  const int32_t p = AddVariable("p", 12.5, "kPa");
  Var(p).Style = kStyleFixed;
  Var(p).Digits = 3;
  const int32_t s = AddVariable("s$", AddStringConst("water"));
  Var(s).IsString = 1;
  Var(s).Style = kStyleString;
  AddVariable("@1\\2.W", 4, "kW");
  Var(AddVariable("X[1]", 7)).ArrayIndex = 1;
  Preferences.UseArrayWindow = 1;
  ASSERT_EQ(module->Index, 1);

  SaveSolution(file, false);
  EXPECT_EQ(FileBytes(), "p=12.500 [kPa]\r\ns$=water\r\nPump\\2: W=4 [kW]\r\n\r\n");
  EXPECT_EQ(SolutionCopyText(), "p=12.500 [kPa]\r\ns$=water\r\nPump\\2: W=4 [kW]\r\n");

  // While uncertainties are shown, array elements are listed too.
  SolutionRun.UncertaintyMode = true;
  EXPECT_EQ(SolutionCopyText(), "p=12.500 [kPa]\r\ns$=water\r\nPump\\2: W=4 [kW]\r\nX[1]=7\r\n");
}

TEST_F(SolutionOutputTest, NamesAndUnitsAreWrittenAsUtf8) {
  AddVariable("t", 20, "\xB0" "C");
  SaveSolution(file, false);
  EXPECT_EQ(FileBytes(), "t=20 [\xC2\xB0" "C]\r\n\r\n");
}

TEST_F(SolutionOutputTest, CopiedTextListsLocalsOfRoutinesWhenTheyAreShown) {
  AddVariable("x", 1.5, "m");
  Var(AddVariable("h", 9)).DisplayCode = 0;
  auto routine = std::make_unique<RoutineRec>();
  routine->Name = "Area";
  routine->DefinedInText = 1;
  routine->Locals.push_back({"Area", "AREA", 12.5L});
  LocalVarRec text{"name$", "NAME$", static_cast<Extended>(AddStringConst("pipe"))};
  text.IsString = 1;
  routine->Locals.push_back(text);
  RoutineTable[1] = std::move(routine);
  RoutineCount = 1;

  EXPECT_EQ(SolutionCopyText(), "x=1.5 [m]\r\n");
  Preferences.ShowLocalValues = 1;
  EXPECT_EQ(SolutionCopyText(),
            "x=1.5 [m]\r\nLocal variables in FUNCTION Area\r\nArea=1.250E+01\r\nname$='pipe'\r\n");
}

TEST_F(SolutionOutputTest, VarinSolutionTellsWhetherAnythingIsShown) {
  EXPECT_FALSE(VarinSolution());
  const int32_t x = AddVariable("x", 1);
  EXPECT_TRUE(VarinSolution());
  Var(x).DisplayCode = 0;
  EXPECT_FALSE(VarinSolution());
  Var(x).DisplayCode = 1;
  Var(x).ArrayIndex = 1;
  Preferences.UseArrayWindow = 1;
  EXPECT_FALSE(VarinSolution());
}

TEST_F(SolutionOutputTest, CaptionTellsLastIterationValuesFromASolution) {
  RunState.SolutionAvailable = false;
  EXPECT_EQ(SolutionCaption(), "Last Iteration Values");
  RunState.SolutionAvailable = true;
  EXPECT_EQ(SolutionCaption(), "Solution");
  Preferences.ComplexMode = 1;
  EXPECT_EQ(SolutionCaption(), "Solution (Complex Mode)");
}

}  // namespace
