#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/TextFiles.h"
#include "substances/SubstanceFiles.h"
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

// The first line of a substance file names a substance that equations call
// by that name: generated name lines, in UTF-8 or in Windows-1252, with
// blanks around, characters that end a name inside a call, and lengths up to
// 35. A name that can be called is registered as ZOL text, blanks around it
// dropped; any other refuses the file, naming its first line and why, and
// nothing is registered under a part of it.
TEST_F(SubstanceFiles, AFileNameLineIsCallableAsWrittenOrTheFileIsRefused) {
  // ZOL text: letters of both encodings' reach, and characters that end a name.
  const std::string letters = "abcXYZ019-_.+\xE4\xE9\xDF\xD1";
  const std::string breaking = " \t\xA0'\"(),;[]{}";
  std::mt19937 random(20260613);
  const auto pick = [&](const std::string& from) { return from[random() % from.size()]; };
  for (int trial = 0; trial < 120; ++trial) {
    const size_t length = 1 + random() % 35;
    std::string name(1, pick("ABCDEFGHRZ"));
    while (name.size() < length) name += random() % 12 == 0 ? pick(breaking) : pick(letters);
    // Blanks and TABs at its end are no part of the name.
    const std::string written = name;
    name.erase(name.find_last_not_of(" \t") + 1);
    const bool utf8 = random() % 2 == 0;
    const std::string padded = std::string(random() % 3, ' ') + written + std::string(random() % 3, ' ');
    const std::string line = (utf8 ? Windows1252ToUtf8(padded) : padded) + "|help of " + std::to_string(trial);
    SCOPED_TRACE(line);
    const bool callable = name.size() <= 30 && name.find_first_of(breaking) == std::string::npos;
    std::filesystem::remove_all(UserLib());
    WriteText(UserLib() / "fluid.MHE", line + "\r\n102\r\n0\r\n");
    platform.boxes.clear();
    BuildSubstanceList();
    if (callable) {
      ASSERT_EQ(SubstanceCount, 65);
      EXPECT_EQ(SubstanceTable[65].Name, name);
      EXPECT_EQ(FindSubstanceCode(UpperSubstanceName(name)), 65);
      EXPECT_TRUE(platform.boxes.empty());
      continue;
    }
    EXPECT_EQ(SubstanceCount, 64);
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_TRUE(platform.boxes[0].text.starts_with("Line 1 of " + ZolTextFromPath(UserLib() / "fluid.MHE") +
                                                   " names the substance " + name + ", which no equation could call: "))
        << platform.boxes[0].text;
  }
  // A character that Windows-1252 lacks cannot be typed into a call at all.
  std::filesystem::remove_all(UserLib());
  WriteText(UserLib() / "fluid.MHE", "R\xCE\xA9" "134|omega\r\n102\r\n0\r\n");
  platform.boxes.clear();
  BuildSubstanceList();
  EXPECT_EQ(SubstanceCount, 64);
  ASSERT_EQ(platform.boxes.size(), 1u);
  ErrParam[1] = ZolTextFromPath(UserLib() / "fluid.MHE");
  ErrParam[2] = "1";
  EXPECT_EQ(platform.boxes[0].text, GetMessageText(kMsgUnkeptCharacters));
}

TEST_F(SubstanceFiles, CtrlHeldSkipsTheFiles) {
  WriteText(UserLib() / "a.IDG", "MyGas\n");
  platform.ctrlDown = true;
  BuildSubstanceList();
  EXPECT_EQ(SubstanceCount, 64);
  EXPECT_EQ(SubstanceTable.size(), 76u);
}

}  // namespace
