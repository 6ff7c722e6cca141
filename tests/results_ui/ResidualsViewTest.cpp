#include "results/ui/ResidualsView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>

#include "WindowTestSupport.h"
#include "language/Tokens.h"
#include "tests/results/ResultsFixture.h"

namespace {

class ResidualsViewTest : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    view = std::make_unique<ResidualsView>();
    view->resize(600, 240);
  }
  void TearDown() override {
    view.reset();
    ResidualsView::ShowEquationText = nullptr;
    ResultsTest::TearDown();
  }
  EquationNode& AddEquation(const std::string& text, std::vector<int32_t> variables, int32_t block,
                            Extended residual = 0) {
    auto node = std::make_unique<EquationNode>();
    node->Text = text;
    for (const int32_t v : variables) {
      node->Code.push_back(kTokenVariable);
      node->Code.push_back(v);
    }
    node->BlockNo = block;
    node->Residual = residual;
    EquationNode& added = *node;
    std::unique_ptr<EquationNode>* tail = &MainProblem->FirstEquation;
    while (*tail) tail = &(*tail)->Next;
    *tail = std::move(node);
    return added;
  }
  void SolvedPair() {
    const int32_t x = AddVariable("x", 2);
    const int32_t y = AddVariable("y", 1);
    AddEquation("x+y=3", {x, y}, 1, 0);
    AddEquation("x-y=1", {x, y}, 1, -4E-15L);
    MainProblem->BlockCount = 1;
  }

  std::unique_ptr<ResidualsView> view;
};

TEST_F(ResidualsViewTest, DrawsTheTitleTheColumnHeadingsAndARowPerEquation) {
  SolvedPair();
  view->Activate();
  const QImage image = GrabView(*view);
  const auto& ops = view->LastOps();
  const DrawOpRec* title = FindTextOp(ops, "There are a total of 2 equations in 1 block.");
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(AnyPixel(image, QRect(title->X, title->Y, title->Width, 12), IsBlueText));
  const DrawOpRec* blk = FindTextOp(ops, "Blk");
  const DrawOpRec* rel = FindTextOp(ops, "Rel. Res.");
  const DrawOpRec* abs = FindTextOp(ops, "Abs. Res.");
  const DrawOpRec* eq = FindTextOp(ops, "Equation");
  ASSERT_TRUE(blk && rel && abs && eq);
  EXPECT_TRUE(AnyPixel(image, QRect(blk->X, blk->Y, blk->Width, 12), IsRedText));
  const int32_t cw = (rel->X - blk->X) / 6;
  EXPECT_EQ(abs->X - blk->X, 20 * cw);
  EXPECT_EQ(eq->X - blk->X, 34 * cw);
  // Both equations' variables are found by block 1: bold.
  ASSERT_GE(view->State().LineTexts.size(), 4u);
  EXPECT_EQ(view->State().LineTexts[2], "\x01x\x01+\x01y\x01=3");
  const DrawOpRec* minus = FindTextOp(ops, "-");
  ASSERT_NE(minus, nullptr);
  EXPECT_EQ(minus->X - blk->X, 19 * cw);
  EXPECT_TRUE(AnyPixel(image, QRect(minus->X, minus->Y, minus->Width + 1, 14), IsDark));
}

TEST_F(ResidualsViewTest, FindScrollsToTheLineAndCopyGivesTabSeparatedLines) {
  for (int32_t i = 1; i <= 40; ++i) {
    const int32_t v = AddVariable("v" + std::to_string(i), i);
    AddEquation("v" + std::to_string(i) + "=" + std::to_string(i), {v}, i);
  }
  MainProblem->BlockCount = 40;
  view->show();
  view->Activate();
  GrabView(*view);
  EXPECT_TRUE(view->Find("V35", false, true, false));
  EXPECT_GT(view->verticalScrollBar()->value(), 0);
  EXPECT_FALSE(view->Find("V35", true, true, false));
  EXPECT_EQ(platform.beeps.size(), 1u);

  view->Copy();
  const QString text = QGuiApplication::clipboard()->text();
  EXPECT_TRUE(text.startsWith("1 \t0.0000E+00 \t0.0000E+00 \tv1=1\r\n"));
  EXPECT_EQ(text.count("\r\n"), 40);
}

TEST_F(ResidualsViewTest, ClickingAnEquationBringsItsTextForward) {
  SolvedPair();
  view->Activate();
  GrabView(*view);
  std::string shown;
  ResidualsView::ShowEquationText = [&](const EquationNode& node) { shown = node.Text; };
  const DrawOpRec* row = FindTextOp(view->LastOps(), "=1");
  ASSERT_NE(row, nullptr);
  view->JumptoEqns(row->Y + 2);
  EXPECT_EQ(shown, "x-y=1");
}

}  // namespace
