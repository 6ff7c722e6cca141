// The text item dialog as data: adding fields, sizes, accent words, Apply,
// Cancel, tab order and the several-items path.
#include <gtest/gtest.h>

#include "diagram/DiagTextDlgModel.h"
#include "diagram/DiagramFields.h"
#include "foundation/StringValues.h"
#include "tests/diagram/DiagramFixture.h"

namespace {

class DiagTextDlgModelTest : public DiagramTest {
 protected:
  void Use(std::initializer_list<const char*> names) {
    problem.UsedList.assign(1, 0);
    for (const char* name : names) {
      AddVariable(name, 1.5);
      problem.UsedList.push_back(problem.VariableCount);
    }
    problem.UsedCount = static_cast<int16_t>(problem.UsedList.size() - 1);
  }
  int32_t Entry(DiagTextDlgModel& dialog, const std::string& name) {
    for (size_t i = 0; i < dialog.Variables.size(); ++i)
      if (dialog.Variables[i].first == name) return static_cast<int32_t>(i);
    return -1;
  }
  DiagramText& AddWith(uint8_t kind, const char* name) {
    DiagTextDlgModel dialog(content, 0);
    dialog.Open(nullptr);
    dialog.SetKind(kind);
    dialog.ChooseVariable(Entry(dialog, name));
    EXPECT_TRUE(dialog.Ok());
    DiagramText& item = *dialog.Item;
    dialog.Close();
    return item;
  }
};

TEST_F(DiagTextDlgModelTest, WithoutEquationsOnlyTextIsOffered) {
  DiagTextDlgModel dialog(content, 0);
  dialog.Open(nullptr);
  EXPECT_TRUE(dialog.OnlyText());
  dialog.SetKind(kInputField);
  EXPECT_EQ(dialog.Item->Kind, kPlainText);
}

TEST_F(DiagTextDlgModelTest, NewFieldsStackBelowEachOther) {
  Use({"D", "V", "@local", "X[1]"});
  const DiagramText& d = AddWith(kInputField, "D");
  EXPECT_EQ((std::array{d.Rect.Left, d.Rect.Top, d.Size}), (std::array<int16_t, 3>{25, 50, 12}));
  EXPECT_EQ(d.Variable, 1);
  const DiagramText& v = AddWith(kOutputField, "V");
  EXPECT_EQ((std::array{v.Rect.Left, v.Rect.Top}), (std::array<int16_t, 2>{25, 74}));
  DiagTextDlgModel dialog(content, 0);
  dialog.Open(nullptr);
  // Module locals never; array elements from the start, so that a field can
  // show one, and gone while the box hides them.
  EXPECT_EQ(Entry(dialog, "@local"), -1);
  EXPECT_GE(Entry(dialog, "X[1]"), 0);
  EXPECT_FALSE(dialog.HideArrays);
  dialog.SetHideArrays(true);
  EXPECT_EQ(Entry(dialog, "X[1]"), -1);
  EXPECT_GE(Entry(dialog, "V"), 0);
}

TEST_F(DiagTextDlgModelTest, SizesAndAccentWords) {
  DiagTextDlgModel dialog(content, 0);
  dialog.Open(nullptr);
  dialog.Item->Size = 12;
  for (const char* refused : {"5", "100", "12x", ""}) {
    EXPECT_FALSE(dialog.TakeSize(refused)) << refused;
    EXPECT_EQ(dialog.Item->Size, 12);
  }
  EXPECT_FALSE(platform.beeps.empty());
  EXPECT_TRUE(dialog.TakeSize("6"));
  EXPECT_TRUE(dialog.TakeSize("99"));
  dialog.Text = "x_BAR + y_BAR";
  ASSERT_TRUE(dialog.Ok());
  EXPECT_EQ(dialog.Item->Text, "x\\_ + y_BAR");
  bool accent = false;
  EXPECT_EQ(ConvertAccentWords("m_dot and T_STAR", accent), "m\\. and T*");
  EXPECT_FALSE(accent);
}

TEST_F(DiagTextDlgModelTest, ApplyThenAnUntouchedOkAddsOneItem) {
  DiagTextDlgModel dialog(content, 0);
  dialog.Open(nullptr);
  dialog.Apply();
  EXPECT_TRUE(dialog.UntouchedNewItem);
  ASSERT_TRUE(dialog.Ok());
  dialog.Close();
  EXPECT_EQ(content.Texts.size(), 1u);
}

TEST_F(DiagTextDlgModelTest, ApplyStopsWhenAFieldHasNoVariable) {
  Use({"D"});
  DiagTextDlgModel dialog(content, 0);
  dialog.Open(nullptr);
  dialog.Item->Kind = kInputField;  // no variable chosen
  dialog.Apply();
  EXPECT_FALSE(dialog.UntouchedNewItem);
  EXPECT_EQ(content.Texts.size(), 1u);
  ASSERT_FALSE(platform.boxes.empty());
  EXPECT_EQ(platform.boxes.back().text, "Please select a variable from the list.");
}

TEST_F(DiagTextDlgModelTest, CancelGivesBackEveryItemAndDropDown) {
  Use({"D", "Gas$"});
  DiagramText& field = AddWith(kInputField, "Gas$");
  field.DropDown = std::make_unique<TDropDownRec>(TDropDownRec{{"Air", "Helium"}, 0, 120, false});
  const DiagramText before = field;
  RunState.DocumentSaved = true;
  DiagTextDlgModel dialog(content, 0);
  dialog.Open(&field);
  dialog.SetKind(kOutputField);
  dialog.Item->TextColor = 0xFF;
  dialog.Item->DropDown->Strings.push_back("Steam");
  dialog.Apply();
  dialog.Cancel();
  dialog.Close();
  ASSERT_EQ(content.Texts.size(), 1u);
  EXPECT_EQ(content.Texts[0]->Kind, kInputField);
  EXPECT_EQ(content.Texts[0]->TextColor, before.TextColor);
  EXPECT_EQ(*content.Texts[0]->DropDown, *before.DropDown);
  // The item that Apply added went with the rest: nothing is left to save.
  EXPECT_TRUE(RunState.DocumentSaved);
}

// "Use string list" on a string input makes its drop-down at OK, asking for
// the strings at once, and the chosen string becomes the value; "Format
// display" chooses the owner-drawn style; without the list, or on an output
// field, the drop-down goes.
TEST_F(DiagTextDlgModelTest, AStringListIsMadeStyledAndDroppedAtOk) {
  Use({"Gas$"});
  problem.Variables.back()->IsString = 1;
  DiagramText& field = AddWith(kInputField, "Gas$");
  field.ShowUnits = 0;
  field.DropDown.reset();
  int asked = 0;
  DiagTextDlgModel dialog(content, 0);
  dialog.EditStrings = [&] {
    ++asked;
    dialog.Item->DropDown->Strings = {"Air//cp=1.005", "Helium"};
    dialog.Item->DropDown->Selected = 0;
  };
  dialog.Open(&field);
  dialog.Item->ShowUnits = 1;
  dialog.FormatDisplay = true;
  ASSERT_TRUE(dialog.Ok());
  EXPECT_EQ(asked, 1);
  ASSERT_TRUE(field.DropDown);
  EXPECT_EQ(field.FormatDisplay, 1);
  const VariableRec& gas = *DiagramVariable(field.Variable);
  EXPECT_EQ(GetStringConst(static_cast<int32_t>(gas.Value)), "Air//cp=1.005");
  EXPECT_EQ(field.Value, gas.Value);

  // The list stays; its style follows the box.
  dialog.FormatDisplay = false;
  ASSERT_TRUE(dialog.Ok());
  EXPECT_EQ(asked, 1);
  ASSERT_TRUE(field.DropDown);
  EXPECT_EQ(field.FormatDisplay, 0);

  dialog.Item->ShowUnits = 0;
  ASSERT_TRUE(dialog.Ok());
  EXPECT_FALSE(field.DropDown);
  dialog.Close();
}

TEST_F(DiagTextDlgModelTest, TabOrderMovesTheFieldAmongItsWindowsInputs) {
  Use({"a", "b", "c"});
  DiagramText& a = AddWith(kInputField, "a");
  NewDiagramText(content, kInputField, "", 1, 1).Hidden = 0;  // another window's
  AddWith(kInputField, "b");
  DiagramText& c = AddWith(kInputField, "c");
  DiagTextDlgModel dialog(content, 0);
  dialog.Open(&c);
  EXPECT_EQ(dialog.OpeningTab, 3);
  EXPECT_EQ(dialog.TabPosition().second, 3);
  dialog.TabOrder = 1;
  ASSERT_TRUE(dialog.Ok());
  EXPECT_EQ(content.Texts[0].get(), &c);
  EXPECT_EQ(content.Texts[1].get(), &a);
}

TEST_F(DiagTextDlgModelTest, SeveralItemsTakeOnlyWhatChanged) {
  DiagTextDlgModel add(content, 0);
  add.Open(nullptr);
  add.Ok();
  add.Close();
  content.Texts[0]->Size = 14;
  content.Texts[0]->Style = 1;
  DiagramText& second = NewDiagramText(content, kPlainText, "b", 0, 0);
  second.Size = 20;
  second.Style = 0;
  second.Selected = content.Texts[0]->Selected = 1;
  DiagTextDlgModel dialog(content, 0);
  dialog.Open(content.Texts[0].get(), true);
  dialog.Item->TextColor = 0x00FF00;
  ASSERT_TRUE(dialog.Ok());
  EXPECT_EQ(second.TextColor, 0x00FF00u);
  EXPECT_EQ(second.Size, 20);
  EXPECT_EQ(second.Style, 0);

  second.Rect.Left = -30;  // dragged off the window
  second.Rect.Right = -10;
  dialog.Close();
  EXPECT_EQ((std::array{second.Rect.Left, second.Rect.Right}), (std::array<int16_t, 2>{5, 25}));
}

}  // namespace
