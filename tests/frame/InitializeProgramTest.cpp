#include <gtest/gtest.h>

#include "foundation/Messages.h"
#include "foundation/Preferences.h"
#include "foundation/ProgramFolders.h"
#include "foundation/SolverSettings.h"
#include "foundation/UnitSettings.h"
#include "frame/Defaults.h"
#include "frame/FactoryDefaults.h"
#include "frame/Initial.h"
#include "language/CharacterSets.h"
#include "language/NamedConstants.h"
#include "language/ProblemData.h"
#include "language/UnitsTable.h"
#include "plots/PropPlotSettings.h"
#include "real_fluids/FluidState.h"
#include "real_fluids/MartinHouSolver.h"
#include "substances/SubstanceTable.h"
#include "tests/common/StartupFixture.h"

namespace {

// The program folder holds the shipped units and constants files.
class InitializeProgramTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    for (const char* name : {"UNITS.TXT", "Constants.txt"})
      std::filesystem::copy_file(std::filesystem::path(ZOL_RESOURCES_DIR) / name, folder / name);
  }
  void TearDown() override {
    FreeUnitConversions();
    ConstantList.clear();
    StartupTest::TearDown();
  }
};

TEST_F(InitializeProgramTest, SeparatorsFollowTheLocale) {
  struct Case {
    char locale;
    char decimal, equation, argument;
    int warnings;
  };
  // A separator that is neither point nor comma gives the comma conventions
  // and one warning.
  const Case cases[] = {{'.', '.', ';', ',', 0}, {',', ',', ':', ';', 0}, {';', ',', ':', ';', 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    LoadFactoryDefaults();
    ASSERT_TRUE(SaveDefaults());
    platform.boxes.clear();
    platform.decimalSeparator = c.locale;

    ASSERT_TRUE(InitializeProgram());
    EXPECT_EQ(Numbers.StartDecimalSeparator, c.locale);
    EXPECT_EQ(Numbers.DecimalSeparator, c.decimal);
    EXPECT_EQ(Numbers.EquationSeparator, c.equation);
    EXPECT_EQ(Numbers.ArgSeparator, c.argument);
    EXPECT_EQ(CharacterSets.NumberChars.back(), c.decimal);
    EXPECT_EQ(BoxesShowing(GetMessageText(396)), c.warnings);
    EXPECT_EQ(platform.boxes.size(), static_cast<size_t>(c.warnings));
    if (c.warnings > 0) {
      EXPECT_EQ(platform.boxes[0].kind, 4);
    }
  }
}

TEST_F(InitializeProgramTest, LoadsTheUnitsAndTheConstants) {
  LoadFactoryDefaults();
  ASSERT_TRUE(SaveDefaults());
  ASSERT_TRUE(InitializeProgram());
  EXPECT_EQ(UnitsTable.UnitConvList.size(), 176u);
  EXPECT_EQ(NamedConstantCount(), 9);
  EXPECT_TRUE(platform.boxes.empty());

  // Without the files: the units file's absence is told, the constants' is not.
  std::filesystem::remove(folder / "UNITS.TXT");
  std::filesystem::remove(folder / "Constants.txt");
  ASSERT_TRUE(InitializeProgram());
  EXPECT_TRUE(UnitsTable.UnitConvList.empty());
  EXPECT_EQ(NamedConstantCount(), 0);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_TRUE(platform.boxes[0].text.starts_with("The UNITS.TXT file was not found."));
}

TEST_F(InitializeProgramTest, LoadsTablesAndDefaults) {
  LoadFactoryDefaults();
  DefaultStopCriteria.Iters = 40;
  ASSERT_TRUE(SaveDefaults());
  WriteText(folder / "USERLIB" / "g.IDG", "Gas1\n");
  ErrCode = 5;
  // An ordinary program file carries no defaults of its own.
  Program.ProgramFileName = std::filesystem::read_symlink("/proc/self/exe");

  ASSERT_TRUE(InitializeProgram());
  EXPECT_EQ(StopCriteria.Iters, 40);
  EXPECT_EQ(SubstanceCount, 65);
  EXPECT_EQ(ErrCode, 0);
  EXPECT_EQ(Program.VersionString, "6.111");
  EXPECT_TRUE(Program.ProgramDirWritable);
  EXPECT_FALSE(RunState.DistributableMode);
}

// The main problem is set up before the defaults are read; the stored
// complex mode must still decide how its equations compile.
TEST_F(InitializeProgramTest, StoredComplexModeReachesTheMainProblem) {
  for (uint8_t stored : {1, 0}) {
    SCOPED_TRACE(static_cast<int>(stored));
    LoadFactoryDefaults();
    DefaultPreferences.ComplexMode = stored;
    ASSERT_TRUE(SaveDefaults());
    Preferences.ComplexMode = 1 - stored;

    ASSERT_TRUE(InitializeProgram());
    EXPECT_EQ(Preferences.ComplexMode, stored);
    ASSERT_NE(MainProblem, nullptr);
    EXPECT_EQ(MainProblem->ComplexMode, stored);
  }
}

// Every cache of values in the user's units listens for a change of units.
TEST_F(InitializeProgramTest, ChangedUnitsEmptyTheCachesInTheUsersUnits) {
  LoadFactoryDefaults();
  ASSERT_TRUE(SaveDefaults());
  ASSERT_TRUE(InitializeProgram());
  PropPlotSettings.PropPlotSubstance = 3;
  PropResults.fill(350);
  MHLastFluid = 2;
  UnitSettingsChanged();
  EXPECT_EQ(PropPlotSettings.PropPlotSubstance, -1);
  for (Extended entry : PropResults) EXPECT_EQ(entry, 0);
  EXPECT_EQ(MHLastFluid, kMHNoCachedFluid);
}

TEST_F(InitializeProgramTest, ProgramFolderIsBesideTheProgramOrTheBuildResources) {
  std::filesystem::create_directories(folder / "build" / "app");
  std::filesystem::create_directories(folder / "build" / "resources");
  SetProgramFolders(folder / "build" / "app" / "zol");
  EXPECT_EQ(Program.ProgramDir, folder / "build" / "resources");
  EXPECT_EQ(Program.UserDir, Program.ProgramDir);
  EXPECT_EQ(Program.ProgramFileName, folder / "build" / "app" / "zol");

  // Installed: the data files are beside the program.
  WriteText(folder / "build" / "app" / "ZOL.DFT", "");
  SetProgramFolders(folder / "build" / "app" / "zol");
  EXPECT_EQ(Program.ProgramDir, folder / "build" / "app");
  EXPECT_EQ(UserFilePath("ZOL.DIR"), folder / "build" / "app" / "ZOL.DIR");
}

TEST_F(InitializeProgramTest, MissingDefaultsFileStopsTheStart) {
  EXPECT_FALSE(InitializeProgram());
  EXPECT_EQ(BoxesShowing(GetMessageText(560)), 1);
}

}  // namespace
