// The Constants dialog's logic: sorting the list, adding a constant with its
// values converted between the unit systems, and what a new order drops.
#include <gtest/gtest.h>

#include "foundation/SolverSettings.h"
#include "foundation/UnitSettings.h"
#include "language/CompileState.h"
#include "language/ConstantEditing.h"
#include "language/NamedConstants.h"
#include "solver/SolverInstall.h"
#include "tests/language/ShippedUnitsFixture.h"

namespace {

class ConstantsDialogTest : public ShippedUnitsDriverTest {
 protected:
  NewConstantBoxes Boxes(const char* si, const char* siUnits, const char* eng, const char* engUnits) {
    return {"P0#", "standard pressure", si, siUnits, eng, engUnits};
  }
};

TEST_F(ConstantsDialogTest, HeaderClicksSortAscendingThenDescending) {
  ConstantSortRec sort;
  std::vector<ConstantRec> list = ConstantList;
  SortConstantsByHeader(list, sort, kConstantValueColumn);
  EXPECT_EQ(sort.direction, 1);
  for (size_t i = 1; i < list.size(); ++i) EXPECT_LE(list[i - 1].SIValue, list[i].SIValue);
  SortConstantsByHeader(list, sort, kConstantValueColumn);
  EXPECT_EQ(sort.direction, -1);
  for (size_t i = 1; i < list.size(); ++i) EXPECT_GE(list[i - 1].SIValue, list[i].SIValue);
  SortConstantsByHeader(list, sort, kConstantNameColumn);
  EXPECT_EQ(sort.direction, 1);
}

TEST_F(ConstantsDialogTest, ANewOrderDropsTheCompiledReferences) {
  InstallBlockSolver();
  StopCriteria = DefaultStopCriteria;
  RunState.SilentMode = true;
  CompileState.CompileOnly = false;
  ASSERT_EQ(Compile("a = g#"), 0);
  const std::vector<ConstantRec> before = ConstantList;
  ConstantSortRec sort;
  SortConstantsByHeader(ConstantList, sort, kConstantValueColumn);
  SortConstantsByHeader(ConstantList, sort, kConstantValueColumn);
  ASSERT_FALSE(SameConstantOrder(before, ConstantList));
  AcceptConstantOrder(before);
  EXPECT_FALSE(RunState.CompiledOK);
  ASSERT_EQ(Compile("a = g#"), 0);
  EXPECT_NEAR(static_cast<double>(Var("a").Value), 9.80665, 1e-12);
}

TEST_F(ConstantsDialogTest, ConvertFillsTheBlankValueAndChecksGivenOnes) {
  ConstantRec result;
  int32_t focus = 0;
  NewConstantBoxes boxes = Boxes("", "kPa", "14.7", "psia");
  EXPECT_TRUE(ConvertAvailable(boxes));
  ASSERT_EQ(ApplyConvert(boxes, result, focus), 0);
  EXPECT_EQ(boxes[kSIValueBox], "1.013529E+02");
  EXPECT_TRUE(platform.boxes.empty());
  // Both given: more than 0.1 % apart asks 494, and No refuses.
  boxes = Boxes("100", "kPa", "14.7", "psia");
  EXPECT_FALSE(ConvertAvailable(boxes));
  platform.QueueAnswer(kButtonNo);
  EXPECT_EQ(ApplyConvert(boxes, result, focus), 100);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_NE(platform.boxes[0].text.find("inconsistent"), std::string::npos);
  boxes = Boxes("100", "kPa", "14.5", "psia");
  EXPECT_EQ(ApplyConvert(boxes, result, focus), 0);
  EXPECT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(result.EngValue, 14.5L);
}

TEST_F(ConstantsDialogTest, NewConstantRefusals) {
  struct Case {
    NewConstantBoxes boxes;
    int32_t error;
    int32_t focus;
  } cases[] = {
      {{"  ", "", "1", "m", "", "ft"}, -1, kNameBox},
      {{"1x#", "", "1", "m", "", "ft"}, 492, kNameBox},
      {{"x", "", "1", "m", "", "ft"}, 492, kNameBox},
      {{"G#", "", "1", "m", "", "ft"}, 493, kNameBox},
      {{"x#", "", "1..", "m", "", "ft"}, 100, kSIValueBox},
      {{"x#", "", "1", "", "", "ft"}, 495, -1},
      {{"x#", "", "", "m", "", "ft"}, 100, kSIValueBox},
  };
  for (Case& c : cases) {
    ConstantRec result;
    int32_t focus = 0;
    EXPECT_EQ(AcceptNewConstant(c.boxes, result, focus), c.error) << c.boxes[kNameBox];
    EXPECT_EQ(focus, c.focus) << c.boxes[kNameBox];
  }
  ConstantRec result;
  int32_t focus = 0;
  NewConstantBoxes boxes = {" x#", "one metre", "1", "m", "", "ft"};
  ASSERT_EQ(AcceptNewConstant(boxes, result, focus), 0);
  EXPECT_EQ(result.Name, "x#");
  EXPECT_EQ(result.EngValueText, "3.280840E+00");
}

}  // namespace
