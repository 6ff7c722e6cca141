// Edit mode as data: selection by presses, drags with Shift, new objects in
// scrolled windows, ordering, alignment, Undo, fitting and the print scale.
#include <gtest/gtest.h>

#include "diagram/DiagramEditing.h"
#include "diagram/DiagramPrintLayout.h"
#include "tests/diagram/DiagramFixture.h"

namespace {

class DiagramEditingTest : public DiagramTest {
 protected:
  DiagramText& Text(int16_t l, int16_t t, int16_t r, int16_t b, uint8_t kind = kPlainText, int16_t window = 0) {
    DiagramText& item = NewDiagramText(content, kind, "x", window, window);
    item.Hidden = 0;
    item.Rect = {l, t, r, b};
    return item;
  }
  DrawObject& Object(uint8_t kind, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t window = 0) {
    DrawObject& o = NewDrawObject(content, window, kind);
    o.X1 = x1, o.Y1 = y1, o.X2 = x2, o.Y2 = y2;
    MakeCorners(o);
    return o;
  }
  DiagramSelectionRec selection;
};

TEST_F(DiagramEditingTest, NewObjectsTakeShiftConstraintsAndContentCoordinates) {
  DrawObject& line = NewDrawObject(content, 0, kObjectLine);
  PlaceNewObject(line, 50, 50, 150, 80, true, 0, 0);
  EXPECT_EQ((std::array{line.X1, line.Y1, line.X2, line.Y2}), (std::array<int16_t, 4>{50, 50, 150, 50}));

  struct Case {
    int32_t scrollY;
    std::array<int16_t, 4> corners;
    int16_t handleTop;  // of the left handle, centred on the middle of the left side
  };
  for (const Case& c : {Case{0, {20, 20, 50, 50}, 32}, Case{100, {20, 120, 50, 150}, 132}}) {
    DrawObject& box = NewDrawObject(content, 0, kObjectRectangle);
    PlaceNewObject(box, 20, 20, 80, 50, true, 0, c.scrollY);
    EXPECT_EQ((std::array{box.X1, box.Y1, box.X2, box.Y2}), c.corners);
    EXPECT_EQ(box.Handles[0], (HandleRec{17, c.handleTop, 23, static_cast<int16_t>(c.handleTop + 6)}));
    EXPECT_EQ(box.Handles[1].Left, 32);
    EXPECT_EQ(box.Handles[2].Left, 47);
    EXPECT_EQ(box.Handles[3].Top, c.corners[3] - 3);
  }
}

TEST_F(DiagramEditingTest, NewObjectsCopyTheirModels) {
  DrawObject& first = NewDrawObject(content, 0, kObjectLine);
  EXPECT_EQ(first.LineType, 1);
  EXPECT_EQ(first.Size, 3);
  first.LineColor = 0xFF, first.LineType = 3, first.ArrowType = 2;
  NewDrawObject(content, 1, kObjectRectangle).FillColor = 0x00FF00;
  const DrawObject& second = NewDrawObject(content, 1, kObjectLine);  // another window
  EXPECT_EQ(second.LineColor, 0xFFu);
  EXPECT_EQ(second.LineType, 3);
  EXPECT_EQ(second.ArrowType, 2);
  EXPECT_EQ(second.OwnerWindow, 1);
  EXPECT_EQ(NewDrawObject(content, 0, kObjectRectangle).FillColor, 0xFFFFFFu);  // only its own window's box
  EXPECT_EQ(NewDrawObject(content, 1, kObjectRectangle).FillColor, 0x00FF00u);
}

TEST_F(DiagramEditingTest, PressesSelectTextsAndObjects) {
  Object(kObjectLine, 20, 40, 22, 140);
  Object(kObjectLine, 0, 0, 100, 50);
  DiagramText& text = Text(200, 200, 260, 220);
  struct Case {
    int32_t x, y;
    bool hit;
  };
  for (const Case& c : {Case{23, 90, false}, Case{22, 90, true}, Case{40, 24, true}, Case{40, 25, false}}) {
    UnselectAll(content, 0, selection);
    EXPECT_EQ(SelectAtPress(content, 0, c.x, c.y, false, false, selection), c.hit) << c.x << "," << c.y;
    EXPECT_EQ(NObjectItemsSelected(content, 0), c.hit ? 1 : 0);
  }
  SelectAtPress(content, 0, 40, 24, false, false, selection);
  EXPECT_TRUE(SelectAtPress(content, 0, 210, 210, true, false, selection));  // Shift adds the text
  EXPECT_EQ(NObjectItemsSelected(content, 0) + NTextSelected(content, 0), 2);
  SelectAtPress(content, 0, 210, 210, false, true, selection);  // Ctrl toggles it off
  EXPECT_FALSE(text.Selected);
}

TEST_F(DiagramEditingTest, DragsMoveResizeAndSnap) {
  DrawObject& line = Object(kObjectLine, 0, 0, 100, 0);
  ASSERT_TRUE(SelectAtPress(content, 0, 100, 0, false, false, selection));  // the second end
  EXPECT_EQ(selection.HitPart, 2);
  struct Case {
    int32_t x, y;
    int16_t x2, y2;
  };
  for (const Case& c : {Case{150, 20, 150, 0}, Case{10, 90, 0, 90}, Case{60, -50, 60, -60}}) {
    DragSelection(content, 0, selection, 0, 0, c.x, c.y, true);
    EXPECT_EQ(line.X2, c.x2);
    EXPECT_EQ(line.Y2, c.y2);
  }
  DrawObject& box = Object(kObjectRectangle, 200, 200, 260, 240);
  UnselectAll(content, 0, selection);
  ASSERT_TRUE(SelectAtPress(content, 0, 260, 220, false, false, selection));  // the right side
  DragSelection(content, 0, selection, 0, 0, 300, 220, true);
  EXPECT_EQ((std::array{box.X2, box.Y2}), (std::array<int16_t, 2>{300, 300}));  // square

  // Texts and objects together move by the pointer's movement, texts held at 0.
  DiagramText& text = Text(5, 5, 45, 25);
  text.Selected = 1;
  box.Selected = 1;
  selection.Anchor = AnchorKind::Text;
  DragSelection(content, 0, selection, -10, 7, 0, 0, false);
  EXPECT_EQ(text.Rect, (DiagramRectRec{0, 12, 40, 32}));
  EXPECT_EQ(box.X1, 190);
}

TEST_F(DiagramEditingTest, OrderingMovesTheSelectedItemAndItsTabPlace) {
  DiagramText& a = Text(0, 0, 10, 10, kInputField);
  Text(0, 20, 10, 30, kInputField);
  DiagramText& c = Text(0, 40, 10, 50, kInputField);
  c.Selected = 1;
  ASSERT_TRUE(OrderSelection(content, 0, selection, OrderMove::ToBack));
  EXPECT_EQ(content.Texts[0].get(), &c);
  EXPECT_EQ(content.Texts[1].get(), &a);
  OrderSelection(content, 0, selection, OrderMove::Forward);
  EXPECT_EQ(content.Texts[1].get(), &c);
  a.Selected = 1;  // two selected texts: nothing moves
  EXPECT_FALSE(OrderSelection(content, 0, selection, OrderMove::ToFront));
}

TEST_F(DiagramEditingTest, AlignmentSpacesAndAlignsToTheAnchor) {
  DiagramText& a = Text(0, 0, 20, 10);
  DiagramText& b = Text(90, 20, 100, 30);
  DiagramText& c = Text(30, 40, 150, 50);
  SelectAll(content, 0);
  SetFirstSelectedText(content, 0, selection);
  AlignSelection(content, 0, selection, 4, 0);
  EXPECT_EQ(a.Rect.Left, 0);
  EXPECT_EQ(c.Rect.Left, 15);
  EXPECT_EQ(b.Rect.Left, 30);

  DrawObject& fixed = Object(kObjectRectangle, 50, 60, 80, 90);
  fixed.Fixed = 1;
  fixed.Selected = 1;
  selection.AnchorIndex = 0, selection.Anchor = AnchorKind::Text;
  AlignSelection(content, 0, selection, 1, 0);
  EXPECT_EQ((std::array{a.Rect.Left, b.Rect.Left, c.Rect.Left}), (std::array<int16_t, 3>{0, 0, 0}));
  EXPECT_EQ(b.Rect.Right, 10);
  EXPECT_EQ((std::array{fixed.X1, fixed.X2}), (std::array<int16_t, 2>{50, 80}));
}

TEST_F(DiagramEditingTest, UndoAlternatesWithTheSnapshot) {
  DrawObject& box = Object(kObjectRectangle, 0, 0, 10, 10);
  box.Selected = 1;
  MakeBackup(content);
  NudgeSelection(content, 0, 1, 0);
  EXPECT_EQ(content.Objects[0]->X1, 1);
  RestoreBackup(content);
  EXPECT_EQ(content.Objects[0]->X1, 0);
  RestoreBackup(content);
  EXPECT_EQ(content.Objects[0]->X1, 1);
}

TEST_F(DiagramEditingTest, FitScalesEverythingAndKeepsWithinInt16) {
  DrawObject& box = Object(kObjectRectangle, 0, 0, 600, 300);
  DiagramText& text = Text(90, 60, 150, 80);
  ASSERT_TRUE(FitToScreen(content, 0, ContentExtent(content, 0, {}), 415, 415, false));
  EXPECT_EQ((std::array{box.X1, box.Y1, box.X2, box.Y2}), (std::array<int16_t, 4>{0, 0, 400, 200}));
  EXPECT_EQ(text.Size, 8);
  EXPECT_EQ((std::array{text.Rect.Left, text.Rect.Top, text.Rect.Right}), (std::array<int16_t, 3>{60, 40, 9999}));

  content = DiagramContent{};
  DrawObject& dot = Object(kObjectRectangle, 100, 100, 101, 101);
  ASSERT_TRUE(FitToScreen(content, 0, ContentExtent(content, 0, {}), 5000, 5000, false));
  EXPECT_GT(dot.X2, dot.X1);  // scaled, not wrapped
  EXPECT_FALSE(FitToScreen(content, 0, {}, 500, 500, false));
}

TEST(DiagramPrintLayoutTest, ShrinksWideDiagramsAndCentresThem) {
  struct Case {
    int32_t width;
    int32_t left, right;
  };
  for (const Case& c : {Case{1440, 150, 2400}, Case{400, 650, 1900}}) {
    const DiagramPageRec page{300, 300, 2550, 3300, 150, 150};
    const DiagramPrintPlacementRec placed = PlaceDiagramOnPage({0, 0, c.width, 100}, 0, page);
    EXPECT_EQ(placed.MapX(0), c.left) << c.width;
    EXPECT_EQ(placed.MapX(c.width), c.right) << c.width;
  }
}

// A diagram taller than a page below its header is shrunk to that height,
// so one page holds it whole; without the room known, to the page less 1.2
// inches.
TEST(DiagramPrintLayoutTest, ShrinksTallDiagramsToThePageBelowItsHeader) {
  struct Case {
    int32_t room, bottom;
  };
  for (const Case& c : {Case{0, 2940}, Case{2500, 2500}, Case{4000, 2940}}) {
    DiagramPageRec page{300, 300, 2550, 3300, 150, 150};
    page.Room = c.room;
    DiagramPrintPlacementRec placed = PlaceDiagramOnPage({0, 0, 400, 1200}, 0, page);
    placed.OffsetY = 200;
    EXPECT_EQ(placed.MapY(0), 200) << c.room;
    EXPECT_EQ(placed.MapY(1200) - placed.MapY(0), c.bottom) << c.room;
  }
}

}  // namespace
