// The arrays the entry dialog offers, the grid it loads and pastes into, and
// the block of equations it writes.
#include <gtest/gtest.h>

#include <string>

#include "foundation/Globals.h"
#include "language/CharacterSets.h"
#include "language/EquationsEditor.h"
#include "language/ProblemData.h"
#include "language/Variables.h"
#include "tables/ArrayEntry.h"
#include "tests/tables/TablesFixture.h"

namespace {

class ArrayEntryTest : public TablesTest {
 protected:
  PlainEquationsEditor editor;
};

TEST_F(ArrayEntryTest, ArraysOfTheProblemAndTheirValues) {
  Known("q[1,3]", 8);
  Known("Q[1,1]", 2);
  Known("Q[1,2]", 4);
  Known("B[2]", 1.5L);
  Known("@hidden[1]", 1);
  Known("Plain", 1);
  EXPECT_EQ(ArrayNamesOfProblem(), (std::vector<std::string>{"B", "q"}));

  ArrayGridRec grid;
  ASSERT_TRUE(LoadArrayValues("Q", grid));
  EXPECT_EQ(grid.Rows, 1);
  ASSERT_EQ(grid.Cols, 3);
  EXPECT_EQ(grid.Cells[0], (std::vector<std::string>{"2", "4", "8"}));

  ArrayGridRec column;
  ASSERT_TRUE(LoadArrayValues("b", column));
  EXPECT_EQ(column.Rows, 2);
  EXPECT_EQ(column.Cols, 1);
  EXPECT_EQ(column.Cells[1][0], "1.5");
  EXPECT_FALSE(LoadArrayValues("Z", column));
}

TEST_F(ArrayEntryTest, AnIndexThatIsNoWholeNumberEndsTheIndices) {
  // A lone sign and an index beyond the integers read as no index, not as a fault.
  Known("R[-]", 1);
  Known("R[99999999999]", 2);
  Known("R[2,-]", 3);
  ArrayGridRec grid;
  ASSERT_TRUE(LoadArrayValues("R", grid));
  EXPECT_EQ(grid.Rows, 2);
  EXPECT_EQ(grid.Cols, 1);
  EXPECT_EQ(grid.Cells[1][0], "3");
}

TEST_F(ArrayEntryTest, PastingStopsAtAWordWithABeep) {
  ArrayGridRec grid;
  grid.Resize(2, 2);
  EXPECT_FALSE(PasteIntoGrid(grid, "1\t2\n3\tx", 0, 0));
  EXPECT_EQ(grid.Cells, (std::vector<std::vector<std::string>>{{"1", "2"}, {"3", ""}}));
  EXPECT_EQ(platform.beeps.size(), 1u);

  // Extra tokens of a line and rows beyond the grid are left out.
  ArrayGridRec small;
  small.Resize(2, 2);
  EXPECT_TRUE(PasteIntoGrid(small, "5\t6\t7\r\n8\r\n9\r\n", 0, 1));
  EXPECT_EQ(small.Cells, (std::vector<std::vector<std::string>>{{"", "5"}, {"", "8"}}));
}

TEST_F(ArrayEntryTest, BlockIsWrittenAndReplacedInPlace) {
  DisplayMetrics.DisplayCharWidth = 8;
  editor.text = "X=1\r\n";
  ArrayGridRec grid;
  grid.Resize(2, 2);
  grid.Cells = {{"4", "5"}, {" ", " 7.25 "}};
  ASSERT_TRUE(WriteArrayBlock(editor, "P", grid, 150));
  EXPECT_EQ(editor.text, "X=1\r\n{Array P}\r\nP[1,1]=4;  P[1,2]=5\r\nP[2,2]=7.25\r\n{Array P end}\r\n");

  editor.text += "Y=2\r\n";
  grid.Cells[0][0] = "6";
  ASSERT_TRUE(WriteArrayBlock(editor, "p", grid, 1000));
  EXPECT_EQ(editor.text, "X=1\r\n{Array p}\r\np[1,1]=6;  p[1,2]=5;  p[2,2]=7.25\r\n{Array p end}\r\nY=2\r\n");

  // An emptied grid removes the block; a one-column grid writes single indices.
  grid.Cells = {{"", ""}, {"", ""}};
  ASSERT_TRUE(WriteArrayBlock(editor, "P", grid, 1000));
  EXPECT_EQ(editor.text, "X=1\r\nY=2\r\n");
  ArrayGridRec column;
  column.Resize(3, 1);
  column.Cells = {{"1.5"}, {""}, {"2*X"}};
  ASSERT_TRUE(WriteArrayBlock(editor, "A", column, 1000));
  EXPECT_EQ(editor.text, "X=1\r\nY=2\r\n{Array A}\r\nA[1]=1.5;  A[3]=2*X\r\n{Array A end}\r\n");
}

// With a decimal comma the compiler reads ';' between indices and ':'
// between equations; the block and the loaded grid follow the separators.
TEST_F(ArrayEntryTest, TheBlockUsesTheSeparatorsOfTheDecimalSeparator) {
  struct Case {
    char decimal;
    const char* element;  // a stored element name in that convention
    const char* block;
  };
  for (const Case& c : {Case{'.', "T[1,2]", "{Array T}\r\nT[1,1]=1.5;  T[1,2]=2\r\n{Array T end}\r\n"},
                        Case{',', "T[1;2]", "{Array T}\r\nT[1;1]=1,5:  T[1;2]=2\r\n{Array T end}\r\n"}}) {
    SCOPED_TRACE(c.decimal);
    Numbers.DecimalSeparator = c.decimal;
    BuildCharacterSets(c.decimal);
    DisposeAllProblemData();
    InitMainProblem();
    Known(c.element, 2);
    ArrayGridRec grid;
    ASSERT_TRUE(LoadArrayValues("T", grid));
    ASSERT_EQ(grid.Cols, 2);
    EXPECT_EQ(grid.Cells[0][1], "2");
    grid.Cells[0][0] = std::string("1") + c.decimal + "5";
    editor.text.clear();
    ASSERT_TRUE(WriteArrayBlock(editor, "T", grid, 1000));
    EXPECT_EQ(editor.text, c.block);
  }
  Numbers.DecimalSeparator = '.';
  BuildCharacterSets('.');
}

TEST_F(ArrayEntryTest, ABlockWithoutItsEndLineIsKept) {
  editor.text = "{Array A}\r\nA[1]=1\r\n";
  ArrayGridRec grid;
  grid.Resize(1, 1);
  grid.Cells = {{"3"}};
  ASSERT_TRUE(WriteArrayBlock(editor, "A", grid, 1000));
  EXPECT_EQ(editor.text, "{Array A}\r\nA[1]=3\r\n{Array A end}\r\n{Array A}\r\nA[1]=1\r\n");
}

TEST_F(ArrayEntryTest, NamesAreChecked) {
  ArrayGridRec grid;
  grid.Cells[0][0] = "1";
  const std::pair<const char*, const char*> cases[] = {
      {"-> Enter Array Name", "Please enter the array name."},
      {"2X", "Please enter a valid name (without brackets) for the array."},
      {"B[2]", "Please enter a valid name (without brackets) for the array."},
  };
  for (const auto& [name, message] : cases) {
    platform.boxes.clear();
    EXPECT_FALSE(WriteArrayBlock(editor, name, grid, 1000)) << name;
    ASSERT_EQ(platform.boxes.size(), 1u) << name;
    EXPECT_EQ(platform.boxes[0].text, message);
  }
  EXPECT_EQ(editor.text, "");
}

}  // namespace
