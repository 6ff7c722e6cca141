#include "results/ui/SolutionForm.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMdiArea>
#include <QScrollBar>

#include "WindowTestSupport.h"
#include "tests/results/ResultsFixture.h"

namespace {

class SolutionFormTest : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    area = std::make_unique<QMdiArea>();
    area->resize(800, 600);
    solution = new TSolutionForm;
    residuals = new TResidualForm;
    area->addSubWindow(solution);
    area->addSubWindow(residuals);
    area->show();
  }
  void TearDown() override {
    area.reset();
    ResultsTest::TearDown();
  }

  std::unique_ptr<QMdiArea> area;
  TSolutionForm* solution = nullptr;
  TResidualForm* residuals = nullptr;
};

TEST_F(SolutionFormTest, ResultWindowsTakeTheEditCommandsAndHideWhenClosed) {
  const int32_t x = AddVariable("x", 2);
  RunState.SolutionAvailable = true;
  solution->Show();
  EXPECT_EQ(solution->Tag, kSolutionTag);
  EXPECT_EQ(solution->windowTitle(), "Solution");
  EXPECT_TRUE(solution->shown);

  EXPECT_TRUE(solution->DoEditCommand(EditCommand::SelectAll));
  EXPECT_LT(Var(x).DisplayCode, 0);
  EXPECT_TRUE(solution->DoEditCommand(EditCommand::Copy));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "x=2\r\n");
  EXPECT_FALSE(solution->DoEditCommand(EditCommand::Paste));

  Var(x).DisplayCode = -1;
  solution->close();
  EXPECT_FALSE(solution->shown);
  EXPECT_GT(Var(x).DisplayCode, 0);

  EXPECT_EQ(residuals->Tag, kResidualsTag);
  EXPECT_EQ(residuals->windowTitle(), "Residuals");
  EXPECT_TRUE(residuals->DoEditCommand(EditCommand::Copy));
  EXPECT_TRUE(residuals->Find("nothing", false, false, false));
}

// The Solution window opens as wide as the columns its entries use: a few
// entries make a narrow window, many fill the area; neither scrolls across.
TEST_F(SolutionFormTest, TheSolutionWindowOpensAsWideAsItsEntries) {
  RunState.SolutionAvailable = true;
  struct Case {
    int variables;
    bool fillsTheArea;
  };
  int added = 0;
  for (const Case& c : {Case{4, false}, Case{80, true}}) {
    for (; added < c.variables; ++added) AddVariable("x" + std::to_string(added + 1), 1000.5 + added);
    auto* form = new TSolutionForm;
    area->addSubWindow(form);
    form->Show();
    form->grab();
    auto* view = form->findChild<QAbstractScrollArea*>();
    ASSERT_NE(view, nullptr);
    const int room = area->viewport()->width();
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0) << c.variables << " variables";
    if (c.fillsTheArea) EXPECT_GT(form->width(), room * 3 / 4) << c.variables << " variables";
    else EXPECT_LT(form->width(), room / 2) << c.variables << " variables";
    delete form;
  }
}

}  // namespace
