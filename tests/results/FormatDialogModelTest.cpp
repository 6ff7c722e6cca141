#include "results/FormatDialogModel.h"

#include "ResultsFixture.h"
#include "results/SolutionSelection.h"

namespace {

class FormatDialogModelTest : public ResultsTest {};

TEST_F(FormatDialogModelTest, OpeningTakesTheVariablesValuesAndClearsItsMark) {
  const int32_t v = AddVariable("P", 1, "kPa");
  Var(v).Style = kStyleFixed;
  Var(v).Digits = 2;
  Var(v).DisplayCode = static_cast<int16_t>(-EncodeDisplayCode(2, 1, kHighlightBold, 1));
  FormatDialogModel dialog;
  dialog.Open(v);
  EXPECT_EQ(Var(v).DisplayCode, 1213);
  EXPECT_EQ(dialog.Foreground, 2);
  EXPECT_EQ(dialog.Background, 1);
  EXPECT_EQ(dialog.Highlight, kHighlightBold);
  EXPECT_EQ(dialog.Units, "kPa");
  EXPECT_EQ(dialog.StyleCaption(), "Fixed decimal");
  EXPECT_EQ(dialog.DigitCaption(), "2");
  EXPECT_EQ(dialog.HighlightCaption(), "Bold");
  EXPECT_TRUE(dialog.DigitEnabled());
  // Complex mode off: the box is away and the notation becomes rectangular.
  EXPECT_FALSE(dialog.ComplexBoxVisible);
  EXPECT_EQ(dialog.ComplexStyle, kComplexRectangular);
  dialog.Apply();
  EXPECT_EQ(Var(v).DisplayCode, 213);
}

TEST_F(FormatDialogModelTest, StringsAndHiddenVariablesLockTheBoxes) {
  const int32_t s = AddVariable("s$", 1);
  Var(s).Style = kStyleString;
  FormatDialogModel dialog;
  dialog.Open(s);
  EXPECT_EQ(dialog.StyleCaption(), "String Var");
  EXPECT_FALSE(dialog.StyleEnabled());
  EXPECT_FALSE(dialog.DigitEnabled());

  const int32_t x = AddVariable("x", 1);
  dialog.Open(x);
  dialog.ChooseStyleItem(1);
  EXPECT_TRUE(dialog.DigitEnabled());
  dialog.ChooseHighlight(kHighlightHidden);
  EXPECT_EQ(dialog.HighlightCaption(), "Hidden");
  EXPECT_FALSE(dialog.StyleEnabled());
  EXPECT_FALSE(dialog.DigitEnabled());
  EXPECT_FALSE(dialog.ComplexEnabled());
  dialog.Apply();
  EXPECT_EQ(HighlightOf(Var(x).DisplayCode), kHighlightHidden);
  EXPECT_FALSE(RunState.DocumentSaved);
}

TEST_F(FormatDialogModelTest, OnlyTheChangedPropertiesReachTheSelectedVariables) {
  const int32_t target = AddVariable("a", 1, "m");
  std::vector<int32_t> selected;
  for (const char* name : {"b", "c", "d"}) {
    const int32_t v = AddVariable(name, 2, "cm");
    Var(v).Style = kStyleFixed;
    Var(v).Digits = static_cast<int16_t>(v);
    Var(v).DisplayCode = static_cast<int16_t>(-(10 * v + 1));
    selected.push_back(v);
  }
  FormatDialogModel dialog;
  dialog.Open(target);
  dialog.Units = "ft";
  dialog.Apply();
  EXPECT_EQ(Var(target).Units, "ft");
  for (const int32_t v : selected) {
    EXPECT_EQ(Var(v).Units, "ft");
    EXPECT_EQ(Var(v).Digits, v);
    EXPECT_EQ(Var(v).DisplayCode, -(10 * v + 1));
  }

  dialog.Open(target);
  dialog.ChooseStyleItem(2);
  dialog.ChooseDigits(5);
  dialog.Apply();
  for (const int32_t v : selected) {
    EXPECT_EQ(Var(v).Style, kStyleExponential);
    EXPECT_EQ(Var(v).Digits, 5);
    EXPECT_LT(Var(v).DisplayCode, 0);  // the code was left alone, and so the mark
  }
}

TEST_F(FormatDialogModelTest, UndoRestoresCodesAndFormatsAndASecondUndoRedoes) {
  const int32_t target = AddVariable("a", 1.23456L, "m");
  const int32_t other = AddVariable("b", 2, "m");
  const int32_t untouched = AddVariable("c", 3);
  Var(other).DisplayCode = -1;
  FormatDialogModel dialog;
  dialog.Open(target);
  dialog.ChooseStyleItem(1);
  dialog.ChooseDigits(4);
  dialog.ChooseHighlight(kHighlightBox);
  dialog.Units = "km";
  dialog.Apply();
  ASSERT_EQ(SolutionState.UndoList.size(), 2u);
  EXPECT_EQ(Var(target).Style, kStyleFixed);
  EXPECT_EQ(Var(other).DisplayCode, 4);

  DoFormatUndo();
  EXPECT_EQ(Var(target).Style, kStyleAutomatic);
  EXPECT_EQ(Var(target).DisplayCode, 1);
  EXPECT_EQ(Var(other).Style, kStyleAutomatic);
  EXPECT_EQ(Var(other).DisplayCode, 1);
  EXPECT_EQ(Var(untouched).DisplayCode, 1);
  // Units are not undone.
  EXPECT_EQ(Var(target).Units, "km");

  DoFormatUndo();
  EXPECT_EQ(Var(target).Style, kStyleFixed);
  EXPECT_EQ(Var(target).Digits, 4);
  EXPECT_EQ(Var(other).DisplayCode, 4);
}

TEST_F(FormatDialogModelTest, ComplexPartnerFollowsTheRealPart) {
  Preferences.ComplexMode = 1;
  const int32_t r = AddVariable("z_r", 3);
  const int32_t i = AddVariable("z_i", 4);
  Var(r).ComplexPartner = static_cast<int16_t>(i);
  FormatDialogModel dialog;
  dialog.Open(r);
  EXPECT_TRUE(dialog.ComplexEnabled());
  dialog.ChooseComplexStyle(kComplexPolarRadians);
  EXPECT_EQ(dialog.ComplexCaption(), "Polar (rad)");
  dialog.ChooseStyleItem(1);
  dialog.Apply();
  EXPECT_EQ(Var(r).DisplayCode, 2001);
  EXPECT_EQ(Var(i).DisplayCode, 2001);
  EXPECT_EQ(Var(i).Style, kStyleFixed);
}

}  // namespace
