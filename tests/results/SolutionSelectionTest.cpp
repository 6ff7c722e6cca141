#include "results/SolutionSelection.h"

#include "ResultsFixture.h"
#include "results/SolutionLayout.h"

namespace {

class SolutionSelectionTest : public ResultsTest {
 protected:
  void PaintWindow() {
    ResultCanvas canvas(measurer, 8, 18);
    DisplaySolution(canvas, SolutionRunRec{}, "", false, 80);
  }
  static int32_t CentreX(int32_t v) { return (Var(v).DisplayRect.Left + Var(v).DisplayRect.Right) / 2; }
  static int32_t CentreY(int32_t v) { return (Var(v).DisplayRect.Top + Var(v).DisplayRect.Bottom) / 2; }
};

TEST_F(SolutionSelectionTest, ClicksToggleAndEmptySpaceClearsEverything) {
  const int32_t a = AddVariable("a", 1);
  const int32_t b = AddVariable("b", 2);
  PaintWindow();
  EXPECT_TRUE(ClickSelection(CentreX(a), CentreY(a)));
  EXPECT_TRUE(ClickSelection(CentreX(b), CentreY(b)));
  EXPECT_LT(Var(a).DisplayCode, 0);
  EXPECT_LT(Var(b).DisplayCode, 0);
  EXPECT_EQ(SolutionState.SelectedVar, b);

  // A second click deselects, and forgets the last clicked variable.
  EXPECT_TRUE(ClickSelection(CentreX(b), CentreY(b)));
  EXPECT_GT(Var(b).DisplayCode, 0);
  EXPECT_EQ(SolutionState.SelectedVar, 0);

  EXPECT_FALSE(ClickSelection(2000, 2000));
  EXPECT_GT(Var(a).DisplayCode, 0);
}

TEST_F(SolutionSelectionTest, FormatDialogTargets) {
  const int32_t a = AddVariable("a", 1);
  const int32_t b = AddVariable("b", 2);
  PaintWindow();
  // Enter with nothing selected opens nothing.
  EXPECT_EQ(FormatTargetForEnter(), (VariableRefRec{}));

  ClickSelection(CentreX(a), CentreY(a));
  ClickSelection(CentreX(b), CentreY(b));
  EXPECT_EQ(FormatTargetForEnter(), (VariableRefRec{0, b}));
  // The last clicked one deselected: the first selected one.
  Var(b).DisplayCode = 1;
  EXPECT_EQ(FormatTargetForEnter(), (VariableRefRec{0, a}));

  // A double click on an entry selects it; elsewhere it falls back to the
  // last clicked variable.
  Unselect();
  EXPECT_EQ(FormatTargetAt(CentreX(b), CentreY(b)), (VariableRefRec{0, b}));
  EXPECT_LT(Var(b).DisplayCode, 0);
  EXPECT_EQ(FormatTargetAt(2000, 2000), (VariableRefRec{}));
  ClickSelection(CentreX(a), CentreY(a));
  EXPECT_EQ(FormatTargetAt(2000, 2000), (VariableRefRec{0, a}));
}

}  // namespace
