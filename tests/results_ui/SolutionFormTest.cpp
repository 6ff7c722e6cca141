#include "results/ui/SolutionForm.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMdiArea>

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
  SolutionAvailable = true;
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

}  // namespace
