#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "foundation/Messages.h"
#include "substances/SubstanceTable.h"
#include "tests/common/StartupFixture.h"

namespace {

class SubstanceFiles : public StartupTest {
 protected:
  std::filesystem::path UserLib() const { return folder / "USERLIB"; }

  const SubstanceRec* Find(const std::string& name) const {
    for (int32_t code = 0; code <= SubstanceCount; ++code) {
      if (SubstanceTable[code].Name == name) return &SubstanceTable[code];
    }
    return nullptr;
  }

  int BoxesWithMessage(int32_t id) const {
    int count = 0;
    for (const auto& box : platform.boxes) count += box.text == GetMessageText(id) ? 1 : 0;
    return count;
  }
};

TEST_F(SubstanceFiles, BuiltInTableWithoutFiles) {
  BuildSubstanceList();
  EXPECT_EQ(SubstanceCount, 64);
  EXPECT_EQ(SubstanceTable.size(), 75u);
  EXPECT_EQ(SubstanceTable[0].Name, "DEFER");
  EXPECT_EQ(SubstanceTable[33].Name, "Helium");
  EXPECT_EQ(SubstanceTable[64].Name, "Methanol");
  EXPECT_EQ(SubstanceTable[64].Kind, kSubstanceHighAccuracy);
  EXPECT_EQ(SubstanceTable[19].UpperName, "R134A");
  // Byte order of the upper-case names.
  EXPECT_EQ(Find("Air")->AlphaOrder, 1);
  EXPECT_EQ(Find("AirH2O")->AlphaOrder, 2);
  EXPECT_LT(Find("CH4")->AlphaOrder, Find("CO")->AlphaOrder);
  EXPECT_LT(Find("n-Butane")->AlphaOrder, Find("n-pentane")->AlphaOrder);
  EXPECT_EQ(Find("DEFER")->AlphaOrder, 0);
  EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(SubstanceFiles, FilesRegisterAndDuplicatesAreRefused) {
  WriteText(UserLib() / "a_gas.IDG", "MyGas|A gas of my own\r\nmore data\r\n");
  WriteText(UserLib() / "b_again.idg", "MYGAS\n");
  WriteText(UserLib() / "fluid.MHE", "Blend9|A refrigerant blend\n");
  WriteText(UserLib() / "notes.txt", "Ignored\n");
  WriteText(folder / "mylib" / "lib.IDG", "LibGas\n");
  Program.FolderList = {"", folder / "mylib", ""};

  BuildSubstanceList();

  EXPECT_EQ(SubstanceCount, 67);
  const SubstanceRec* gas = Find("MyGas");
  ASSERT_NE(gas, nullptr);
  EXPECT_EQ(gas->Kind, kSubstanceIdealGas);
  EXPECT_EQ(gas->UpperName, "MYGAS");
  EXPECT_EQ(gas->FileName, (UserLib() / "a_gas.IDG").string());
  ASSERT_LT(gas->HelpContext, 0);
  EXPECT_EQ(SubstanceHelpLines[-gas->HelpContext - 1], "A gas of my own");
  EXPECT_EQ(Find("Blend9")->Kind, kSubstanceRealFluid);
  ASSERT_NE(Find("LibGas"), nullptr);
  EXPECT_EQ(Find("LibGas")->HelpContext, 0);
  // The library folder comes first.
  EXPECT_EQ(SubstanceTable[65].Name, "LibGas");
  EXPECT_EQ(Find("MyGas")->AlphaOrder, Find("Methanol")->AlphaOrder + 1);

  ErrParam[1] = "MYGAS";
  EXPECT_EQ(BoxesWithMessage(651), 1);
  EXPECT_EQ(SubstanceHelpLines.size(), 2u);
}

TEST_F(SubstanceFiles, BuiltInNameInAFileIsADuplicate) {
  WriteText(UserLib() / "air.IDG", "air|My air\n");
  BuildSubstanceList();
  EXPECT_EQ(SubstanceCount, 64);
  ErrParam[1] = "air";
  EXPECT_EQ(BoxesWithMessage(651), 1);
}

TEST_F(SubstanceFiles, FullTableRefusesFurtherFiles) {
  // 76 files: the table grows to its 140 entries and holds 75 of them.
  for (int i = 1; i <= 76; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "Gas%03d", i);
    WriteText(UserLib() / (std::string(name) + ".IDG"), name);
  }
  BuildSubstanceList();
  EXPECT_EQ(SubstanceTable.size(), 140u);
  EXPECT_EQ(SubstanceCount, 139);
  EXPECT_EQ(SubstanceTable[139].Name, "Gas075");
  ErrParam[1] = "140";
  EXPECT_EQ(BoxesWithMessage(375), 1);
  EXPECT_EQ(platform.boxes.size(), 1u);
}

TEST_F(SubstanceFiles, CtrlHeldSkipsTheFiles) {
  WriteText(UserLib() / "a.IDG", "MyGas\n");
  platform.ctrlDown = true;
  BuildSubstanceList();
  EXPECT_EQ(SubstanceCount, 64);
  EXPECT_EQ(SubstanceTable.size(), 76u);
}

}  // namespace
