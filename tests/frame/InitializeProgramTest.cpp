#include <gtest/gtest.h>

#include "foundation/Messages.h"
#include "foundation/Preferences.h"
#include "foundation/ProgramFolders.h"
#include "frame/Defaults.h"
#include "frame/FactoryDefaults.h"
#include "frame/Initial.h"
#include "language/CharacterSets.h"
#include "language/ProblemData.h"
#include "language/SubstanceTable.h"
#include "solver/SolverSettings.h"
#include "tests/common/StartupFixture.h"

namespace {

using InitializeProgramTest = StartupTest;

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
    EXPECT_EQ(StartDecimalSeparator, c.locale);
    EXPECT_EQ(DecimalSeparator, c.decimal);
    EXPECT_EQ(EquationSeparator, c.equation);
    EXPECT_EQ(ArgSeparator, c.argument);
    EXPECT_EQ(NumberChars.back(), c.decimal);
    EXPECT_EQ(BoxesShowing(GetMessageText(396)), c.warnings);
    EXPECT_EQ(platform.boxes.size(), static_cast<size_t>(c.warnings));
    if (c.warnings > 0) {
      EXPECT_EQ(platform.boxes[0].kind, 4);
    }
  }
}

TEST_F(InitializeProgramTest, LoadsTablesAndDefaults) {
  LoadFactoryDefaults();
  DefaultStopCriteria.Iters = 40;
  ASSERT_TRUE(SaveDefaults());
  WriteText(folder / "USERLIB" / "g.IDG", "Gas1\n");
  ErrCode = 5;
  // An ordinary program file carries no defaults of its own.
  ProgramFileName = std::filesystem::read_symlink("/proc/self/exe");

  ASSERT_TRUE(InitializeProgram());
  EXPECT_EQ(StopCriteria.Iters, 40);
  EXPECT_EQ(SubstanceCount, 65);
  EXPECT_EQ(ErrCode, 0);
  EXPECT_EQ(VersionString, "6.111");
  EXPECT_TRUE(ProgramDirWritable);
  EXPECT_FALSE(DistributableMode);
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

TEST_F(InitializeProgramTest, ProgramFolderIsBesideTheProgramOrTheBuildResources) {
  std::filesystem::create_directories(folder / "build" / "app");
  std::filesystem::create_directories(folder / "build" / "resources");
  SetProgramFolders(folder / "build" / "app" / "zol");
  EXPECT_EQ(ProgramDir, folder / "build" / "resources");
  EXPECT_EQ(UserDir, ProgramDir);
  EXPECT_EQ(ProgramFileName, folder / "build" / "app" / "zol");

  // Installed: the data files are beside the program.
  WriteText(folder / "build" / "app" / "ZOL.DFT", "");
  SetProgramFolders(folder / "build" / "app" / "zol");
  EXPECT_EQ(ProgramDir, folder / "build" / "app");
  EXPECT_EQ(UserFilePath("ZOL.DIR"), folder / "build" / "app" / "ZOL.DIR");
}

TEST_F(InitializeProgramTest, MissingDefaultsFileStopsTheStart) {
  EXPECT_FALSE(InitializeProgram());
  EXPECT_EQ(BoxesShowing(GetMessageText(560)), 1);
}

}  // namespace
