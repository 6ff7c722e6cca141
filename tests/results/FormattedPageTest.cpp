#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/Preferences.h"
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

TEST_F(FormattedPageTest, ACommentThatDoesNotFitRightOfItsEquationGoesBelow) {
  const PreferencesRec saved = Preferences;
  Preferences.CommentColor = {1, 2};  // blue, red for "!" comments
  const std::string text = "x = 3 \"!the start value\"\ny = 4";
  FormattedPageRec page = Draw(text);
  const FormatDrawOp* comment = TextOp(page, "the start value");
  ASSERT_NE(comment, nullptr);
  const RectRec x = page.Selections[0].Bounds;
  EXPECT_GT(comment->X, x.Right);
  EXPECT_LT(comment->Y, x.Bottom);
  EXPECT_TRUE(comment->CommentFace);
  EXPECT_EQ(comment->Color, 0xFF0000u);

  // 15 characters of 6 pixels fit on a line of their own, not after the equation.
  PageRequest request;
  request.Text = &source;
  request.RightLimit = 160;
  request.UseColours = false;
  DrawFormatEqns(ctx, request, page);
  comment = TextOp(page, "the start value");
  ASSERT_NE(comment, nullptr);
  EXPECT_EQ(comment->X, 10);
  EXPECT_GE(comment->Y, x.Bottom - 1);
  EXPECT_EQ(comment->Color, 0u);
  EXPECT_GT(page.Selections[1].Bounds.Top, comment->Y) << "the next equation below the comment";
  Preferences = saved;
}

// The texts drawn from the one that is Begin up to the one that ends with End.
std::string TextsBetween(const FormattedPageRec& page, const std::string& begin, char end) {
  std::string texts;
  bool in = false;
  for (const FormatDrawOp& op : page.Ops) {
    if (op.Kind != FormatOpKind::Text) continue;
    if (in) texts += op.Text;
    if (in && !op.Text.empty() && op.Text.back() == end) break;
    in = in || op.Text == begin;
  }
  return texts;
}

TEST_F(FormattedPageTest, AModuleHeaderListsItsParameters) {
  const struct {
    const char* text;
    const char* list;
  } cases[] = {
      {"MODULE Pipe(D_in, L : DELTAP, v)\nDELTAP = 2*L\nv = D_in\nEND\nCALL Pipe(1, 2 : p, q)", " (Din, L : DP, v)"},
      {"MODULE Pipe(D_in, L, dp)\ndp = 2*L*D_in\nEND\nCALL Pipe(1, 2, p)", " (Din, L, dp)"},
      {"MODULE Three(X[1..3] : s)\ns = X[1] + X[2] + X[3]\nEND\nCALL Three(1, 2, 3 : t)", " (X1..3 : s)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const FormattedPageRec page = Draw(c.text);
    const FormatDrawOp* keyword = TextOp(page, "MODULE");
    ASSERT_NE(keyword, nullptr);
    const std::string moduleName = std::string(c.text).substr(7, std::string(c.text).find('(') - 7);
    EXPECT_EQ(TextsBetween(page, moduleName, ')'), c.list);
    // The names are typeset as in the equations: indices lowered and smaller.
    for (const char* index : {"in", "1..3"}) {
      const FormatDrawOp* lowered = TextOp(page, index);
      if (lowered == nullptr) continue;
      EXPECT_LT(lowered->Size, ctx.BaseFontSize) << index;
      EXPECT_GT(lowered->Y, keyword->Y) << index;
    }
  }
}

// DELTAP is drawn as the Greek capital and P on the base line; the equals
// sign stands clear of the P.
TEST_F(FormattedPageTest, ANameBeginningWithDeltaStandsClearOfItsEqualsSign) {
  const FormattedPageRec page = Draw("DELTAP = 2");
  const FormatDrawOp* delta = TextOp(page, "D");
  const FormatDrawOp* p = TextOp(page, "P");
  const FormatDrawOp* equals = TextOp(page, "  =  ");
  ASSERT_TRUE(delta && p && equals);
  EXPECT_EQ(delta->Style, kBoxStyleSymbol);
  EXPECT_EQ(p->Style, 0);
  EXPECT_EQ(p->Y, delta->Y);
  EXPECT_EQ(p->Size, delta->Size);
  EXPECT_LE(p->X + measurer.TextWidth("P", p->Size, 0), equals->X);
}

TEST_F(FormattedPageTest, OnlyTheVisibleEquationsAreLaidOutAgain) {
  std::string text;
  for (int32_t i = 1; i <= 300; ++i) text += "x_" + std::to_string(i) + " = " + std::to_string(i) + "/(y + 2)\n";
  const FormattedPageRec full = Draw(text);
  PageRequest request;
  request.Text = &source;
  request.Cull = true;
  request.Visible = {0, 3000, 700, 3400};
  FormattedPageRec culled;
  measurer.Calls = 0;
  DrawFormatEqns(ctx, request, culled);
  ASSERT_EQ(ErrCode, 0);
  EXPECT_LT(measurer.Calls * 5, full.Ops.size()) << "the equations out of sight are not measured";
  EXPECT_LT(culled.Ops.size() * 5, full.Ops.size());
  // What is drawn is drawn as before, and everything keeps its place.
  size_t shown = 0;
  for (const FormatDrawOp& op : full.Ops) {
    if (op.Y < 3000 + 40 || op.Y > 3400 + 40) continue;
    ++shown;
    EXPECT_NE(std::find(culled.Ops.begin(), culled.Ops.end(), op), culled.Ops.end()) << op.Text << " at " << op.Y;
  }
  EXPECT_GT(shown, 20u);
  for (const FormatDrawOp& op : culled.Ops) {
    EXPECT_GT(op.Y, 3000 - 60) << op.Text;
    EXPECT_LT(op.Y, 3400 + 64 + 60) << op.Text;
  }
  EXPECT_EQ(culled.PrintLine, full.PrintLine);
  ASSERT_EQ(culled.Selections.size(), full.Selections.size());
  for (size_t i = 0; i < full.Selections.size(); ++i) {
    const RectRec& a = full.Selections[i].Bounds;
    const RectRec& b = culled.Selections[i].Bounds;
    EXPECT_TRUE(a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom) << i;
  }

  // A moved equation is drawn where it shows; one never drawn is always laid out.
  const size_t before = culled.Ops.size();
  std::vector<EquationNode*> nodes = Nodes();
  nodes[0]->FormatColumn = 3100;
  nodes[1]->FormatRect = {};
  DrawFormatEqns(ctx, request, culled);
  const auto drawnAbove = [&](int32_t y) {
    return std::count_if(culled.Ops.begin(), culled.Ops.end(), [&](const FormatDrawOp& op) { return op.Y < y; });
  };
  EXPECT_GT(drawnAbove(3000 - 60), 0) << "the equation never drawn";
  EXPECT_GT(culled.Ops.size(), before + drawnAbove(3000 - 60)) << "the moved one";
}

// A printed page wraps the comment at the top at its own width, and a copy
// lays out the selected equations from the top of a picture; neither may
// move what the window draws next without laying it out.
// A printed page: items that would pass PageBottom go to the next page,
// whose operations NewPage takes; pages begin at y 40.
class PrintedPageTest : public FormattedPageTest {
 protected:
  static constexpr int32_t kTop = 40, kLeft = 30;
  std::vector<std::vector<FormatDrawOp>> Print(const std::string& text, int32_t right, int32_t bottom,
                                               int32_t cancelAtPage = 0) {
    EXPECT_EQ(Compile(text), 0);
    source = Lines(text);
    std::vector<std::vector<FormatDrawOp>> pages;
    PageRequest request;
    request.Text = &source;
    request.Printing = true;
    request.StartY = kTop;
    request.LeftMargin = kLeft;
    request.RightLimit = right;
    request.EquationRight = right;
    request.PageBottom = bottom;
    request.NewPage = [&](std::vector<FormatDrawOp>& ops) {
      pages.push_back(std::move(ops));
      ops.clear();
      return static_cast<int32_t>(pages.size()) == cancelAtPage ? -1 : kTop;
    };
    FormattedPageRec page;
    DrawFormatEqns(ctx, request, page);
    pages.push_back(page.Ops);
    return pages;
  }
  // The pages (from 0) on which a text is drawn.
  static std::vector<size_t> PagesOf(const std::vector<std::vector<FormatDrawOp>>& pages, const std::string& text) {
    std::vector<size_t> found;
    for (size_t p = 0; p < pages.size(); ++p)
      for (const FormatDrawOp& op : pages[p])
        if (op.Kind == FormatOpKind::Text && op.Text == text) found.push_back(p);
    return found;
  }
  int32_t Right(const FormatDrawOp& op) { return op.X + measurer.TextWidth(op.Text, op.Size, op.Style); }
};

TEST_F(PrintedPageTest, EveryEquationStandsWholeOnOnePageFromTheFirstOn) {
  std::string text;
  for (int32_t k = 1; k <= 12; ++k) {
    const std::string n = std::to_string(k);
    text += "f" + n + " = (a" + n + " + 1)/(b" + n + " + 2)\n";
  }
  const auto pages = Print(text, 600, 300);
  ASSERT_GE(pages.size(), 3u);
  for (int32_t k = 1; k <= 12; ++k) {
    const std::string n = std::to_string(k);
    const std::vector<size_t> left = PagesOf(pages, "f" + n);
    ASSERT_EQ(left.size(), 1u) << "f" << n;
    // Numerator and denominator on the page of the left side.
    EXPECT_EQ(PagesOf(pages, "a" + n), left) << "f" << n;
    EXPECT_EQ(PagesOf(pages, "b" + n), left) << "f" << n;
  }
  EXPECT_EQ(PagesOf(pages, "f1"), std::vector<size_t>{0});
  for (const auto& page : pages) {
    for (const FormatDrawOp& op : page) {
      EXPECT_GE(std::min(op.Y, op.Y2 == 0 ? op.Y : op.Y2), kTop) << op.Text;
      EXPECT_LE(std::max(op.Y + measurer.TextHeight(op.Text, op.Size, 0), op.Y2), 300) << op.Text;
    }
  }
  // A cancelled preview ends the drawing with the page it was on.
  EXPECT_EQ(Print(text, 600, 300, 1).size(), 2u);
}

TEST_F(PrintedPageTest, EquationsTooWideForThePageWrapOrGoBelowTheirNeighbour) {
  std::string sum = "q1 = 1001";
  for (int32_t k = 1002; k <= 1025; ++k) sum += "+" + std::to_string(k);
  const auto pages = Print(sum + "; q2 = 3\nr = 1 + 2 + 3 + 4; s = 5 + 6 + 7 + 8 + 9 + 10", 300, 3000);
  ASSERT_EQ(pages.size(), 1u);
  const std::vector<FormatDrawOp>& ops = pages.front();
  int32_t lines = 0;
  for (const FormatDrawOp& op : ops) {
    if (op.Kind != FormatOpKind::Text) continue;
    EXPECT_LE(Right(op), 300) << op.Text << " is cut at the right edge";
    // Wrapped lines begin with the sign, a third of the margin further in.
    if (op.X == kLeft * 4 / 3) {
      EXPECT_EQ(op.Text, " + ");
      ++lines;
    }
  }
  EXPECT_GE(lines, 3);
  for (int32_t k = 1001; k <= 1025; ++k) EXPECT_EQ(PagesOf(pages, std::to_string(k)).size(), 1u) << k;
  const auto at = [&ops](const std::string& text) {
    return *std::find_if(ops.begin(), ops.end(), [&text](const FormatDrawOp& op) { return op.Text == text; });
  };
  // q2 no longer fits beside the wrapped q1; s does not fit beside r.
  EXPECT_EQ(at("q2").X, kLeft);
  EXPECT_GT(at("q2").Y, at("1025").Y);
  EXPECT_EQ(at("s").X, kLeft);
  EXPECT_GT(at("s").Y, at("r").Y);
}

TEST_F(PrintedPageTest, ALongParameterListGoesOnBelowTheRoutinesName) {
  std::string inputs;
  for (int32_t k = 1; k <= 12; ++k) inputs += (k > 1 ? ", " : "") + std::string("input") + std::to_string(k);
  const auto pages = Print("PROCEDURE Pump(" + inputs + " : result)\nresult := input1\nEND\nr = 1", 300, 3000);
  ASSERT_EQ(pages.size(), 1u);
  std::vector<int32_t> lines;
  std::string list;
  for (const FormatDrawOp& op : pages.front()) {
    if (op.Kind != FormatOpKind::Text) continue;
    if (op.Text == "result") break;  // the statement, not the header
    if (op.Text == "Procedure" || op.Text == "Pump") continue;
    EXPECT_LE(Right(op), 300 - kLeft) << op.Text;
    if (lines.empty() || lines.back() != op.Y) lines.push_back(op.Y);
    list += op.Text;
  }
  EXPECT_GE(lines.size(), 3u);
  EXPECT_EQ(list, " (" + inputs + " : result)");

  // A page end that would fall inside the second header's wrapped list
  // moves that header whole to the next page: every page holds whole lists.
  const std::string two = "PROCEDURE Pump(" + inputs + " : result)\nresult := input1\nEND\nPROCEDURE Fan(" + inputs +
                          " : result)\nresult := input2\nEND\nr = 1";
  const auto whole = Print(two, 300, 3000);
  ASSERT_EQ(whole.size(), 1u);
  std::vector<int32_t> headers, ends;
  for (const FormatDrawOp& op : whole.front()) {
    if (op.Text == "Procedure") headers.push_back(op.Y);
    if (op.Text == "result)") ends.push_back(op.Y);
  }
  ASSERT_EQ(headers.size(), 2u);
  ASSERT_EQ(ends.size(), 2u);
  ASSERT_GT(ends[1], headers[1]);
  const auto broken = Print(two, 300, (headers[1] + ends[1]) / 2 + measurer.TextHeight("Hg", ctx.BaseFontSize, 0));
  ASSERT_GE(broken.size(), 2u);
  for (size_t p = 0; p < broken.size(); ++p) {
    const auto pieces = std::count_if(broken[p].begin(), broken[p].end(), [](const FormatDrawOp& op) {
      return op.Text.find("input") != std::string::npos && op.Text.find(',') != std::string::npos;
    });
    EXPECT_EQ(pieces % 11, 0) << "page " << p << " holds part of a list";
  }
}

struct OtherLayoutCase {
  const char* name;
  bool printing;
};
void PrintTo(const OtherLayoutCase& c, std::ostream* os) { *os << c.name; }

class AfterAnotherLayoutTest : public FormattedPageTest, public ::testing::WithParamInterface<OtherLayoutCase> {};

TEST_P(AfterAnotherLayoutTest, TheWindowStillDrawsWhatItShows) {
  std::string text = "\"a comment long enough to need three lines on a narrow page\"\n";
  for (int32_t i = 1; i <= 300; ++i) text += "x_" + std::to_string(i) + " = " + std::to_string(i) + "/(y + 2)\n";
  const FormattedPageRec full = Draw(text);
  // An equation in the middle of the window, selected for the copy.
  const std::vector<EquationNode*> nodes = Nodes();
  EquationNode* shown = nullptr;
  for (EquationNode* node : nodes)
    if (node->FormatRect.Top > 3150 && shown == nullptr) shown = node;
  ASSERT_NE(shown, nullptr);

  PageRequest other;
  other.Text = &source;
  other.RightLimit = 160;
  if (GetParam().printing) {
    other.Printing = true;
  } else {
    shown->Selected = 1;
    other.CopyMode = true;
    other.MetafilePass = true;
    other.StartY = -5;
  }
  FormattedPageRec elsewhere;
  DrawFormatEqns(ctx, other, elsewhere);
  ASSERT_EQ(ErrCode, 0);

  PageRequest window;
  window.Text = &source;
  window.Cull = true;
  window.Visible = {0, 3000, 700, 3400};
  FormattedPageRec culled;
  DrawFormatEqns(ctx, window, culled);
  size_t seen = 0;
  for (const FormatDrawOp& op : full.Ops) {
    if (op.Y < 3000 + 40 || op.Y > 3400 + 40) continue;
    ++seen;
    EXPECT_NE(std::find(culled.Ops.begin(), culled.Ops.end(), op), culled.Ops.end()) << op.Text << " at " << op.Y;
  }
  EXPECT_GT(seen, 20u);
  EXPECT_EQ(culled.PrintLine, full.PrintLine);
}

INSTANTIATE_TEST_SUITE_P(Layouts, AfterAnotherLayoutTest,
                         ::testing::Values(OtherLayoutCase{"Printed", true}, OtherLayoutCase{"Copied", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
