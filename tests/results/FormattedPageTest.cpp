#include <gtest/gtest.h>

#include "results/FormattedPage.h"
#include "tests/results/FormatFixture.h"

namespace {

class FormattedPageTest : public FormatTest {
 protected:
  FormattedPageRec Draw(const std::string& text) {
    EXPECT_EQ(Compile(text), 0);
    source = Lines(text);
    PageRequest request;
    request.Text = &source;
    FormattedPageRec page;
    DrawFormatEqns(ctx, request, page);
    return page;
  }
  static const FormatDrawOp* TextOp(const FormattedPageRec& page, const std::string& text) {
    for (const FormatDrawOp& op : page.Ops)
      if (op.Kind == FormatOpKind::Text && op.Text == text) return &op;
    return nullptr;
  }
  std::string source;
};

TEST_F(FormattedPageTest, EquationsOfOneLineStandSideBySide) {
  const FormattedPageRec page = Draw("a = 1; b = 2\nc = 3");
  ASSERT_EQ(page.Selections.size(), 3u);
  const RectRec& a = page.Selections[0].Bounds;
  const RectRec& b = page.Selections[1].Bounds;
  const RectRec& c = page.Selections[2].Bounds;
  EXPECT_EQ(a.Top, b.Top);
  EXPECT_EQ(b.Left + 3, a.Right - 3 + 10) << "10 pixels right of the first";
  EXPECT_GT(c.Top, a.Bottom - 2);
  EXPECT_EQ(c.Left, a.Left);
}

}  // namespace
