// The letter defaults' file and the passing of their changes to variables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "results/DefaultVarInfo.h"
#include "tests/results/ResultsFixture.h"

namespace {

namespace fs = std::filesystem;

class DefaultVarInfoTest : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    file = fs::temp_directory_path() / ("zol-dvi-" + std::to_string(getpid()) + ".DVI");
  }
  void TearDown() override {
    fs::remove(file);
    ResultsTest::TearDown();
  }
  fs::path file;
};

TEST_F(DefaultVarInfoTest, ChangedFieldsReachTheVariablesOfTheirLetterAndAreRecorded) {
  const int32_t q1 = AddVariable("q1", 0);
  const int32_t q2 = AddVariable("Qout", 0);
  const int32_t p = AddVariable("p", 0);
  VariableRec pBefore = Var(p);
  Var(q1).Upper = 99;
  LetterDefaultsArray changed = Letters.LetterDefaults;
  changed['Q' - 'A'].Lower = 0;
  Letters.LetterDefaults['Q' - 'A'].Lower = -5;
  LetterDefaultsArray before = Letters.LetterDefaults;
  changed['T' - 'A'].Units = "kPa";
  changed['H' - 'A'].Style = kStyleHidden;
  ApplyLetterChanges(before, changed);
  EXPECT_EQ(Var(q1).Lower, 0);
  EXPECT_EQ(Var(q2).Lower, 0);
  EXPECT_EQ(Var(q1).Upper, 99);  // an unchanged field leaves the variable alone
  EXPECT_EQ(Var(p).Lower, pBefore.Lower);
  EXPECT_EQ(DefVarInfoLines(before, changed),
            (std::vector<std::string>{"DEFVARINFO H   DISPLAY=H0", "DEFVARINFO Q  LOWER=0",
                                      "DEFVARINFO T  UNITS='kPa'"}));
}

TEST_F(DefaultVarInfoTest, StoreThenLoadGivesTheSameRecords) {
  LetterDefaultsArray letters = Letters.LetterDefaults;
  letters[2].Guess = 300;
  letters[2].Units = "K";
  letters[25].Style = kStyleFixed;
  letters[25].Digits = 4;
  ASSERT_TRUE(StoreDviFile(file, letters));
  EXPECT_EQ(fs::file_size(file), kDviFileSize);
  std::ifstream in(file, std::ios::binary);
  char head[6] = {};
  in.read(head, 6);
  EXPECT_EQ(std::string(head, 6), std::string("\x05" "DVI_1"));

  LetterDefaultsArray loaded;
  ASSERT_TRUE(LoadDviFile(file, loaded));
  EXPECT_EQ(loaded, letters);
}

TEST_F(DefaultVarInfoTest, AShortMissingOrDamagedFileIsReportedAndChangesNothing) {
  std::ofstream(file, std::ios::binary) << std::string(100, 'x');
  const LetterDefaultsArray before = Letters.LetterDefaults;
  LetterDefaultsArray letters = Letters.LetterDefaults;
  EXPECT_FALSE(LoadDviFile(file, letters));
  EXPECT_FALSE(LoadDviFile(file.string() + ".missing", letters));
  EXPECT_EQ(letters, before);
  EXPECT_EQ(platform.boxes.size(), 2u);
  // A file of the right length whose guess of the letter A is no number.
  std::string bytes(kDviFileSize, '\0');
  WriteLetterDefaultsImage(before, reinterpret_cast<uint8_t*>(bytes.data()) + kDviHeaderSize);
  bytes[kDviHeaderSize + 7] = '\xC0';
  bytes[kDviHeaderSize + 8] = '\xFF';
  bytes[kDviHeaderSize + 9] = '\x7F';
  std::ofstream(file, std::ios::binary) << bytes;
  platform.boxes.clear();
  EXPECT_FALSE(LoadDviFile(file, letters));
  EXPECT_EQ(letters, before);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text,
            "Unexpected error (damaged at byte 11) occurred while reading " + file.string());
}

}  // namespace
