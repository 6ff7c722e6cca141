// Drawing the quoted comments of the Formatted Equations window, with fixed
// metrics: a character is 6 pixels wide at the base size 13, 5 at 11.
#include "results/FormatCommentText.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/Preferences.h"
#include "tests/results/FormatFixture.h"
#include "tests/common/ProgramStateTest.h"

namespace {

class FormatCommentTextTest : public ProgramStateTest {
 protected:
  void SetUp() override {
    saved = Preferences;
    ctx.Measurer = &measurer;
  }
  void TearDown() override { Preferences = saved; }

  // A margin of 40: with RightLimit 200 lines break after the first blank
  // past 100, and always before 160.
  CommentAreaRec Draw(std::string_view text, int32_t rightLimit = 0, const CommentLookRec& look = {}) {
    ops.clear();
    FormatPen pen{ctx, ops};
    return DrawCommentText(pen, text, 10, 100, look, rightLimit, 40);
  }
  std::vector<const FormatDrawOp*> TextOps() const {
    std::vector<const FormatDrawOp*> texts;
    for (const FormatDrawOp& op : ops)
      if (op.Kind == FormatOpKind::Text) texts.push_back(&op);
    return texts;
  }

  PreferencesRec saved;
  FixedFormatMeasurer measurer;
  FormatContext ctx;
  std::vector<FormatDrawOp> ops;
};

TEST_F(FormatCommentTextTest, LookComesFromThePreferencesOfItsKind) {
  Preferences.CommentStyle = {1, 2};  // italic, bold
  Preferences.CommentColor = {2, 3};  // red, green
  const CommentLookRec plain = CommentLook(false, true), bang = CommentLook(true, true);
  EXPECT_EQ(plain.Style, 2);
  EXPECT_EQ(plain.Color, 0xFF0000u);
  EXPECT_EQ(bang.Style, 1);
  EXPECT_EQ(bang.Color, 0x008000u);
  EXPECT_EQ(CommentLook(true, false).Color, 0u) << "without colours, black";
  Preferences.CommentStyle = {3, 0};
  EXPECT_EQ(CommentLook(false, true).Style, 4) << "underlined";

  Draw("v_dot", 0, plain);
  for (const FormatDrawOp& op : ops) {
    EXPECT_EQ(op.Color, 0xFF0000u) << "the text and its accent in the comment's colour";
    if (op.Kind == FormatOpKind::Text) {
      EXPECT_TRUE(op.CommentFace);
      EXPECT_EQ(op.Style, 2);
    }
  }
}

TEST_F(FormatCommentTextTest, TabsLineBreaksAndAccents) {
  // A tab moves to the next 3/8 inch (36 pixels) from the comment's left edge.
  Draw("ab\tc\td");
  auto texts = TextOps();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[1]->X, 10 + 36);
  EXPECT_EQ(texts[2]->X, 10 + 72);

  CommentAreaRec area = Draw("one\r\ntwo\nthree");
  texts = TextOps();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[1]->X, 10);
  EXPECT_EQ(texts[1]->Y, 100 + ctx.BaseLineHeight) << "CR LF is one line break";
  EXPECT_EQ(texts[2]->Y, 100 + 2 * ctx.BaseLineHeight);
  EXPECT_EQ(area.LastLineTop, 100 + 2 * ctx.BaseLineHeight);
  EXPECT_EQ(area.Right, 10 + 5 * 6);
  EXPECT_FALSE(area.EndsWithBreak);
  EXPECT_TRUE(Draw("line\n").EndsWithBreak);

  // The accents mark the word before them: a dot, a bar, a hat of two strokes.
  Draw("speed v_dot, mean x_bar and y_hat");
  std::vector<FormatDrawOp> marks;
  for (const FormatDrawOp& op : ops)
    if (op.Kind != FormatOpKind::Text) marks.push_back(op);
  ASSERT_EQ(marks.size(), 4u);
  const int32_t v = 10 + 6 * 6;  // after "speed "
  EXPECT_EQ(marks[0].Kind, FormatOpKind::Dot);
  EXPECT_EQ(marks[0].X, v + 3);
  const int32_t x = v + 6 + 7 * 6;  // after "v, mean "
  EXPECT_EQ(marks[1].Kind, FormatOpKind::Line);
  EXPECT_EQ(marks[1].X, x);
  EXPECT_EQ(marks[1].X2, x + 6);
  EXPECT_EQ(marks[1].Y, marks[1].Y2);
  EXPECT_EQ(marks[2].X2, marks[3].X) << "the hat meets in the middle";
  std::string shown;
  for (const FormatDrawOp* op : TextOps()) shown += op->Text;
  EXPECT_EQ(shown, "speed v, mean x and y");
}

TEST_F(FormatCommentTextTest, LongCommentsWrapBeforeTheRightLimit) {
  const std::string text = "the pressure drop in the pipe follows from the friction factor of the rough wall";
  const CommentAreaRec area = Draw(text, 200);
  const auto texts = TextOps();
  ASSERT_GT(texts.size(), 2u);
  std::string shown;
  for (const FormatDrawOp* op : texts) {
    // Never past the limit less one margin.
    EXPECT_LE(op->X + 6 * static_cast<int32_t>(op->Text.size()), 160) << op->Text;
    EXPECT_EQ(op->X, 10) << "each line starts at the comment's left edge";
    // Lines break after a blank, once past the limit less 2.5 margins.
    EXPECT_EQ(op->Text.back() == ' ' || op == texts.back(), true) << op->Text;
    shown += op->Text;
  }
  EXPECT_EQ(shown, text) << "nothing lost";
  EXPECT_EQ(area.LastLineTop, 100 + static_cast<int32_t>(texts.size() - 1) * ctx.BaseLineHeight);

  // A word longer than the line breaks where it would pass.
  Draw(std::string(40, 'w'), 200);
  for (const FormatDrawOp* op : TextOps()) EXPECT_LE(op->X + 6 * static_cast<int32_t>(op->Text.size()), 160);
  EXPECT_EQ(TextOps().size(), 2u);
  // Without a limit nothing wraps.
  Draw(text);
  EXPECT_EQ(TextOps().size(), 1u);
}

}  // namespace
