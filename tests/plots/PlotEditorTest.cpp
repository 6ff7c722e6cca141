// Editing the shown plot without a window: hit tests, selection, drags of
// items, handles and the frame, the refit, new objects, nudges, undo, the
// program's own clipboards and the alignment.
#include <gtest/gtest.h>

#include "plots/PlotEditor.h"
#include "plots/PlotModel.h"
#include "tests/plots/ShownPlotFixture.h"

namespace {

class PlotEditorTest : public ShownPlotTest {
 protected:
  void SetUp() override {
    ShownPlotTest::SetUp();
    SetFrame({90, 30, 390, 230});
    ed().Seams = {};
    ed().UnselectAll();
    ed().DoubleClicked = false;
    ed().NewObjectKind = -1;
    PlotEditState.PlotTextClipboard.reset();
    PlotEditState.PlotObjectClipboard.reset();
    PlotEditState.PlotTextsCut = false;
  }

  static PlotEditor& ed() { return ThePlotEditor(); }
  static PlotWorkingRec& working() { return ThePlotWindow().Working; }

  static RectRec FrameNow() {
    const auto& f = working().Settings.Frame;
    return {f[0], f[1], f[2], f[3]};
  }
  static PlotText& AddText(int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t size = 10) {
    PlotText t;
    t.Text = "t";
    t.Left = left;
    t.Top = top;
    t.Right = right;
    t.Bottom = bottom;
    t.Size = size;
    plot().Texts.push_back(t);
    return plot().Texts.back();
  }
  static DrawObject& AddObject(uint8_t kind, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    plot().Objects.push_back(MakeObject(kind, x1, y1, x2, y2));
    return plot().Objects.back();
  }
  // A press, moves through the points and a release at the last.
  static void Drag(PointRec from, std::vector<PointRec> path, PlotKeysRec keys = {}) {
    ed().MouseDown(from, false, keys, {});
    for (PointRec p : path) ed().MouseMove(p, keys);
    ed().MouseUp(path.empty() ? from : path.back(), keys);
  }
  static std::vector<int32_t> Lefts() {
    std::vector<int32_t> out;
    for (const PlotText& t : plot().Texts) out.push_back(t.Left);
    return out;
  }
};

TEST_F(PlotEditorTest, TheLineTestKeepsWithinFourPixelsAndBeepsBesideSteepLines) {
  AddObject(kObjectLine, 0, 0, 100, 20);
  AddObject(kObjectLine, 200, 0, 202, 100);  // steep: measured from its start
  struct Case {
    PointRec at;
    bool hit, beep;
  } cases[] = {
      {{50, 14}, true, false}, {{50, 15}, false, false}, {{50, 6}, true, false},
      {{202, 50}, true, false}, {{203, 50}, false, true}, {{198, 50}, true, false}, {{197, 50}, false, false},
  };
  for (const Case& c : cases) {
    bool beep = false;
    ed().UnselectAll();
    const int32_t hit = ed().OnObject(c.at, false, &beep);
    EXPECT_EQ(hit >= 0, c.hit) << c.at.X << "," << c.at.Y;
    EXPECT_EQ(beep, c.beep) << c.at.X << "," << c.at.Y;
  }
}

TEST_F(PlotEditorTest, HandlesBodiesAndShiftDecideTheSelection) {
  AddObject(kObjectRectangle, 10, 10, 50, 30);
  AddObject(kObjectEllipse, 100, 100, 200, 160);
  AddText(300, 300, 340, 312);
  plot().Texts[0].Selected = 1;
  plot().Objects[1].Selected = 1;
  // Shift on the rectangle's left handle (10, 20) selects the rectangle alone.
  EXPECT_EQ(ed().OnObject({10, 20}, true), 0);
  EXPECT_EQ(ed().HitMode, kHitLeftEdge);
  EXPECT_EQ(ed().NObjectItemsSelected(), 1);
  EXPECT_EQ(ed().NTextItemsSelected(), 0);
  EXPECT_TRUE(plot().Objects[0].Selected);
  // The ellipse's corner lies outside its region; its centre inside.
  EXPECT_EQ(ed().OnObject({102, 102}, false), -1);
  EXPECT_EQ(ed().OnObject({150, 130}, true), 1);
  EXPECT_EQ(ed().HitMode, kHitEllipseBody);
  EXPECT_EQ(ed().NObjectItemsSelected(), 2);
  // Shift on a selected body takes it out: nothing left to drag.
  EXPECT_EQ(ed().OnObject({150, 130}, true), 1);
  EXPECT_EQ(ed().CurrentObject, -1);
  // Rounded corners: the corner pixel of a rectangle rounded by 20 misses.
  plot().Objects[0].Size = 20;
  EXPECT_EQ(ed().OnObject({11, 11}, false), -1);
}

TEST_F(PlotEditorTest, OverlappingTextsLeaveTheLastOneSelected) {
  AddText(10, 10, 60, 30);
  AddText(20, 15, 80, 35);
  // A text drawn upwards is turned over and moved down by its size.
  AddText(200, 100, 220, 40, 12);
  EXPECT_EQ(ed().InTextRect({30, 20}, false), 1);
  EXPECT_FALSE(plot().Texts[0].Selected);
  EXPECT_TRUE(plot().Texts[1].Selected);
  EXPECT_EQ(ed().InTextRect({30, 20}, true), 1);
  EXPECT_TRUE(plot().Texts[0].Selected);
  EXPECT_FALSE(plot().Texts[1].Selected);
  EXPECT_EQ(ed().InTextRect({210, 45}, false), -1);
  EXPECT_EQ(ed().InTextRect({210, 110}, false), 2);
}

TEST_F(PlotEditorTest, NewLinesAndBoxesKeepToTheirShiftDirections) {
  struct Case {
    int32_t kind;
    PointRec pointer;
    PointRec end;
  } cases[] = {
      {kObjectLine, {140, 90}, {140, 100}},  {kObjectLine, {140, 125}, {140, 140}},
      {kObjectLine, {105, 140}, {100, 140}}, {kObjectLine, {110, 90}, {110, 90}},
      {kObjectRectangle, {130, 150}, {130, 130}}, {kObjectEllipse, {150, 120}, {120, 120}},
  };
  for (const Case& c : cases) {
    ed().ObjectButtonClick(c.kind);
    ed().NewObjectPress({100, 100});
    ed().MouseMove(c.pointer, {true, false});
    ed().MouseUp(c.pointer, {true, false});
    const DrawObject& o = plot().Objects.back();
    EXPECT_EQ(o.Kind, c.kind);
    EXPECT_EQ((PointRec{o.X2, o.Y2}), c.end) << c.pointer.X << "," << c.pointer.Y;
  }
  EXPECT_EQ(ed().NewObjectKind, -1);
  EXPECT_FALSE(RunState.DocumentSaved);
}

TEST_F(PlotEditorTest, TheFirstLineIsPlainBlackAndLaterOnesCopyThePreviousLine) {
  ed().ObjectButtonClick(kObjectLine);
  ed().NewObjectPress({10, 10});
  ed().MouseUp({60, 10}, {});
  const DrawObject first = plot().Objects.back();
  EXPECT_EQ(first.LineType, 1);
  EXPECT_EQ(first.LineColor, 0u);
  EXPECT_EQ(first.Size, 3);
  EXPECT_EQ(first.ArrowType, 0);
  EXPECT_EQ(first.SingleArrow, 1);
  EXPECT_EQ(first.Handles[1], (HandleRec{57, 7, 63, 13}));
  plot().Objects.back().LineColor = 0xFF;
  plot().Objects.back().ArrowType = 2;
  plot().Objects.back().Fixed = 1;
  AddObject(kObjectRectangle, 0, 0, 5, 5);
  ed().ObjectButtonClick(kObjectLine);
  ed().NewObjectPress({10, 50});
  ed().MouseUp({60, 50}, {});
  EXPECT_EQ(plot().Objects.back().LineColor, 0xFFu);
  EXPECT_EQ(plot().Objects.back().ArrowType, 2);
  EXPECT_EQ(plot().Objects.back().Fixed, 1);
}

TEST_F(PlotEditorTest, HandlesResizeAndDragsMoveSelectedItems) {
  AddObject(kObjectRectangle, 10, 10, 50, 30);
  // Left-edge handle at (10, 20) dragged to x = 20 with Shift: a square.
  Drag({10, 20}, {{20, 20}}, {true, false});
  const DrawObject& r = plot().Objects[0];
  EXPECT_EQ((RectRec{r.X1, r.Y1, r.X2, r.Y2}), (RectRec{20, 10, 50, 40}));
  EXPECT_EQ(r.Handles[0], (HandleRec{17, 22, 23, 28}));
  // A line's end dragged with Shift keeps to 45 degrees.
  AddObject(kObjectLine, 300, 300, 340, 300);
  Drag({340, 300}, {{350, 292}, {350, 250}}, {true, false});
  EXPECT_EQ((PointRec{plot().Objects[1].X2, plot().Objects[1].Y2}), (PointRec{350, 250}));
  // A text and a rectangle selected together move as one; a left edge
  // pushed past 0 stops there.
  AddText(100, 100, 140, 112);
  ed().InTextRect({105, 105}, false);
  plot().Objects[0].Selected = 1;
  Drag({105, 105}, {{90, 110}});
  EXPECT_EQ(plot().Texts[0].Left, 85);
  EXPECT_EQ(plot().Texts[0].Top, 105);
  EXPECT_EQ(plot().Objects[0].X1, 5);
  EXPECT_EQ(plot().Objects[0].Handles[0].Left, 2);
  // The release ends the drag: the pointer moving on moves nothing.
  ed().MouseMove({200, 200}, {});
  EXPECT_EQ(plot().Texts[0].Left, 85);
}

TEST_F(PlotEditorTest, ASingleFixedObjectIsSelectedButDoesNotMove) {
  DrawObject& fixed = AddObject(kObjectRectangle, 10, 10, 50, 30);
  fixed.Fixed = 1;
  Drag({30, 20}, {{60, 60}});
  EXPECT_TRUE(plot().Objects[0].Selected);
  EXPECT_EQ(plot().Objects[0].X1, 10);
  AddObject(kObjectRectangle, 100, 10, 150, 30);
  plot().Objects[1].Selected = 1;
  Drag({30, 20}, {{40, 20}});
  EXPECT_EQ(plot().Objects[0].X1, 20);
  EXPECT_EQ(plot().Objects[1].X1, 110);
}

TEST_F(PlotEditorTest, DraggingTheFrameMovesEverythingUnlessItWobbledDownAPixel) {
  AddText(100, 100, 140, 112);
  AddObject(kObjectLine, 120, 60, 200, 60);
  Drag({200, 150}, {{200, 151}});
  EXPECT_EQ(FrameNow(), (RectRec{90, 30, 390, 230}));
  EXPECT_EQ(plot().Texts[0].Left, 100);
  Drag({200, 150}, {{201, 150}});
  EXPECT_EQ(FrameNow(), (RectRec{91, 30, 391, 230}));
  EXPECT_EQ(working().XLeft, 91);
  EXPECT_EQ(plot().Texts[0].Left, 101);
  EXPECT_EQ(plot().Objects[0].X1, 121);
  EXPECT_EQ(plot().Objects[0].Handles[0].Left, 118);
  // Stored back into the plot at the release.
  EXPECT_EQ(plot().XLeft, 91);
}

TEST_F(PlotEditorTest, ResizingTheFrameRefitsTextsObjectsAndSymbols) {
  for (const bool ctrl : {false, true}) {
    SetUp();
    working().Settings.AxisSize = {8, 10, 12, 14};
    AddText(240, 130, 280, 142, 10);
    DrawObject& arrow = AddObject(kObjectLine, 90, 30, 390, 230);
    arrow.Size = 3;
    PlotLine curve = Curve({1}, {1});
    curve.SymbolSize = 6;
    plot().Lines.push_back(curve);
    Drag({390, 230}, {{540, 330}}, {false, ctrl});
    EXPECT_EQ(FrameNow(), (RectRec{90, 30, 540, 330}));
    const PlotText& t = plot().Texts[0];
    EXPECT_EQ((PointRec{t.Left, t.Top}), (PointRec{315, 180}));
    EXPECT_EQ(t.Right, kUnmeasured);
    EXPECT_EQ(t.Size, ctrl ? 10 : 15);
    EXPECT_EQ(working().Settings.AxisSize, ctrl ? (std::array<int16_t, 4>{8, 10, 12, 14}) : (std::array<int16_t, 4>{12, 15, 18, 21}));
    EXPECT_EQ(plot().Lines[0].SymbolSize, 9);
    EXPECT_EQ(plot().Objects[0].Size, 4);  // 4.5 to even
    EXPECT_EQ((PointRec{plot().Objects[0].X2, plot().Objects[0].Y2}), (PointRec{540, 330}));
  }
}

TEST_F(PlotEditorTest, SymbolAndArrowSizesStayWithinTheirRanges) {
  AddObject(kObjectLine, 100, 100, 120, 120).Size = 10;
  PlotLine curve = Curve({1}, {1});
  curve.SymbolSize = 16;
  plot().Lines.push_back(curve);
  Drag({390, 230}, {{690, 430}});
  EXPECT_EQ(plot().Lines[0].SymbolSize, 18);
  EXPECT_EQ(plot().Objects[0].Size, 10);
  Drag({690, 430}, {{100, 35}});
  EXPECT_EQ(plot().Lines[0].SymbolSize, 4);
  EXPECT_EQ(plot().Objects[0].Size, 1);
  // A frame turned inside out is not taken.
  Drag({100, 35}, {{80, 20}});
  EXPECT_EQ(FrameNow(), (RectRec{90, 30, 100, 35}));
}

TEST_F(PlotEditorTest, ArrowNudgesUndoAsOneStepAndUndoTogglesBack) {
  AddText(100, 100, 140, 112);
  Drag({105, 105}, {});
  RunState.DocumentSaved = true;
  for (int i = 0; i < 3; ++i) ed().KeyDown(PlotKey::Right, {});
  EXPECT_FALSE(RunState.DocumentSaved);
  ed().InTextRect({110, 105}, false);
  ed().KeyDown(PlotKey::Down, {});
  EXPECT_EQ((PointRec{plot().Texts[0].Left, plot().Texts[0].Top}), (PointRec{103, 101}));
  EXPECT_TRUE(ed().CanUndo());
  ed().doUndo();
  EXPECT_EQ((PointRec{plot().Texts[0].Left, plot().Texts[0].Top}), (PointRec{100, 100}));
  EXPECT_EQ(ed().NTextItemsSelected(), 0);
  ed().doUndo();
  EXPECT_EQ((PointRec{plot().Texts[0].Left, plot().Texts[0].Top}), (PointRec{103, 101}));
}

TEST_F(PlotEditorTest, UndoOfAFrameResizeRestoresFrameCurvesAndTexts) {
  AddText(240, 130, 280, 142);
  PlotLine curve = Curve({1}, {1});
  curve.SymbolSize = 6;
  plot().Lines.push_back(curve);
  Drag({390, 230}, {{540, 330}});
  ed().doUndo();
  EXPECT_EQ(FrameNow(), (RectRec{90, 30, 390, 230}));
  EXPECT_EQ(working().XRight, 390);
  EXPECT_EQ(plot().Lines[0].SymbolSize, 6);
  EXPECT_EQ(plot().Texts[0].Left, 240);
  ed().ClearUndo();
  EXPECT_FALSE(ed().CanUndo());
}

TEST_F(PlotEditorTest, CtrlArrowsShiftOnlyTheLabelsOfAxesThatExist) {
  PlotLine lower = Curve({1}, {1});
  plot().Lines.push_back(lower);
  ed().KeyDown(PlotKey::Up, {false, true});
  EXPECT_EQ(working().Settings.LabelOffset, (std::array<int16_t, 4>{}));
  PlotLine upper = Curve({1}, {1});
  upper.XScale = 2;
  plot().Lines.push_back(upper);
  ed().KeyDown(PlotKey::Up, {false, true});
  ed().KeyDown(PlotKey::Right, {false, true});
  EXPECT_EQ(working().Settings.LabelOffset, (std::array<int16_t, 4>{-1, 0, 0, 0}));
}

TEST_F(PlotEditorTest, CopiedTextsPasteLowerAndCutTextsPasteInPlace) {
  AddText(100, 100, 140, 112);
  AddText(100, 200, 140, 212);
  plot().Texts[0].Selected = plot().Texts[1].Selected = 1;
  // The other clipboard is emptied by a copy of texts.
  PlotEditState.PlotObjectClipboard = std::vector<DrawObject>{DrawObject{}};
  ASSERT_TRUE(ed().CopySelected());
  EXPECT_FALSE(PlotEditState.PlotObjectClipboard.has_value());
  ed().PasteText();
  ed().PasteText();
  ASSERT_EQ(plot().Texts.size(), 6u);
  for (size_t i = 2; i < 6; ++i) EXPECT_EQ(plot().Texts[i].Top, plot().Texts[i % 2].Top + 15) << i;
  EXPECT_EQ(plot().Texts[2].Bottom, 127);
  EXPECT_EQ(ed().NTextItemsSelected(), 0);
  // Cut needs a press on a text; it pastes back where it was.
  ed().MouseDown({105, 205}, false, {}, {});
  ed().MouseUp({105, 205}, {});
  ed().CutText();
  ASSERT_EQ(plot().Texts.size(), 5u);
  ed().PasteText();
  EXPECT_EQ(plot().Texts.back().Top, 200);
}

TEST_F(PlotEditorTest, ObjectPastesLandLowerEachTimeAndLoseTheirFixedFlag) {
  DrawObject& o = AddObject(kObjectRectangle, 10, 10, 50, 30);
  o.Selected = 1;
  o.Fixed = 1;
  AddText(100, 100, 140, 112);
  ASSERT_TRUE(ed().CopySelected());
  EXPECT_FALSE(PlotEditState.PlotTextClipboard.has_value());
  ed().PasteObject();
  ed().PasteObject();
  ASSERT_EQ(plot().Objects.size(), 3u);
  EXPECT_EQ(plot().Objects[1].Y1, 25);
  EXPECT_EQ(plot().Objects[2].Y1, 40);
  EXPECT_EQ(plot().Objects[2].Fixed, 0);
  // The pasted copy is gripped at its own handles.
  EXPECT_EQ(ed().OnObject({10, 50}, false), 2);
  EXPECT_EQ(ed().HitMode, kHitLeftEdge);
  ed().UnselectAll();
  EXPECT_FALSE(ed().CopySelected());
}

TEST_F(PlotEditorTest, DeleteTakesTextsFirstAndEditDeleteTakesBoth) {
  AddText(100, 100, 140, 112);
  AddObject(kObjectRectangle, 10, 10, 50, 30);
  ed().MouseDown({105, 105}, false, {}, {});
  ed().MouseUp({105, 105}, {});
  plot().Objects[0].Selected = 1;
  ed().KeyDown(PlotKey::Delete, {});
  EXPECT_TRUE(plot().Texts.empty());
  EXPECT_EQ(plot().Objects.size(), 1u);
  ed().doUndo();
  EXPECT_EQ(plot().Texts.size(), 1u);
  plot().Texts[0].Selected = 1;
  plot().Objects[0].Selected = 1;
  ed().CuttoClip();
  EXPECT_TRUE(plot().Texts.empty());
  EXPECT_TRUE(plot().Objects.empty());
  EXPECT_EQ(PlotEditState.PlotObjectClipboard->size(), 1u);
  EXPECT_EQ(PlotEditState.PlotTextClipboard->size(), 1u);
}

TEST_F(PlotEditorTest, SpaceEquallySpreadsStartsInTheirOldOrder) {
  AddText(20, 10, 50, 20);
  AddText(60, 30, 120, 40);
  AddText(300, 50, 330, 60);
  AddObject(kObjectRectangle, 100, 70, 180, 90);
  for (PlotText& t : plot().Texts) t.Selected = 1;
  plot().Objects[0].Selected = 1;
  ed().DoAlign(4, 0);
  EXPECT_EQ(Lefts(), (std::vector<int32_t>{20, 113, 299}));
  EXPECT_EQ(plot().Objects[0].X1, 206);
  EXPECT_EQ(plot().Objects[0].X2, 286);
  // Space Equally leaves the handles; the old handle square still grips.
  EXPECT_EQ(plot().Objects[0].Handles[0].Left, 97);
  // Below three items nothing changes.
  plot().Texts[0].Selected = 0;
  plot().Texts[1].Selected = 0;
  ed().DoAlign(4, 4);
  EXPECT_EQ(Lefts(), (std::vector<int32_t>{20, 113, 299}));
}

TEST_F(PlotEditorTest, SidesAlignToTheReferenceAndFixedObjectsStay) {
  AddText(60, 10, 90, 20);
  DrawObject& fixed = AddObject(kObjectRectangle, 100, 30, 150, 50);
  fixed.Fixed = 1;
  AddObject(kObjectLine, 200, 60, 120, 80);  // drawn right to left
  // Press on the fixed rectangle: it starts the selection and is the reference.
  ed().MouseDown({120, 40}, false, {}, {});
  ed().MouseUp({120, 40}, {});
  plot().Texts[0].Selected = 1;
  plot().Objects[1].Selected = 1;
  ASSERT_TRUE(ed().BeginAlign());
  ed().EndAlign(true, 1, 0);
  EXPECT_EQ(plot().Texts[0].Left, 100);
  EXPECT_EQ(plot().Texts[0].Right, 130);
  EXPECT_EQ(plot().Objects[0].X1, 100);
  const DrawObject& line = plot().Objects[1];
  EXPECT_EQ((RectRec{line.X1, line.Y1, line.X2, line.Y2}), (RectRec{180, 60, 100, 80}));
  EXPECT_EQ(ed().NTextItemsSelected() + ed().NObjectItemsSelected(), 0);
  ed().doUndo();
  EXPECT_EQ(plot().Texts[0].Left, 60);
}

TEST_F(PlotEditorTest, AlignmentTablesOfChoices) {
  struct Case {
    int32_t h, v;
    std::vector<int32_t> lefts, tops;
  } cases[] = {
      {2, 0, {70, 30}, {10, 40}},  // right sides at 100
      {3, 0, {50, 30}, {10, 40}},  // centres at (30 + 100) div 2
      {0, 1, {0, 30}, {40, 40}},   // tops
      {0, 2, {0, 30}, {70, 40}},   // bottoms at 80
      {3, 3, {50, 30}, {55, 40}},
  };
  for (const Case& c : cases) {
    SetUp();
    AddText(0, 10, 30, 20);
    AddText(30, 40, 100, 80);
    plot().Texts[0].Selected = 1;
    plot().Texts[1].Selected = 1;
    working().DragIndex = 1;
    working().SelectionKind = 1;
    ed().DoAlign(c.h, c.v);
    EXPECT_EQ(Lefts(), c.lefts) << c.h << c.v;
    EXPECT_EQ(plot().Texts[0].Top, c.tops[0]) << c.h << c.v;
    EXPECT_EQ(plot().Texts[1].Top, c.tops[1]) << c.h << c.v;
  }
}

TEST_F(PlotEditorTest, DoubleClicksOpenTheDialogOfWhatLiesThere) {
  std::vector<std::string> opened;
  ed().Seams.EditText = [&](int32_t i) {
    opened.push_back("text " + std::to_string(i));
    return true;
  };
  ed().Seams.EditObjects = [&](uint8_t kind) { opened.push_back("object " + std::to_string(kind)); };
  ed().Seams.ModifyAxis = [&](int32_t axis) {
    opened.push_back("axis " + std::to_string(axis));
    return false;
  };
  ed().Seams.ModifyPlot = [&] { opened.push_back("plot"); };
  ed().Seams.ToggleToolBar = [&] { opened.push_back("toolbar"); };
  AddText(100, 100, 140, 112);
  AddObject(kObjectEllipse, 200, 100, 260, 160);
  ed().MouseDown({105, 105}, true, {}, {});
  // OK in the text dialog leaves the texts' snapshot.
  EXPECT_EQ(working().UndoFlags, kUndoTexts);
  const PointRec points[] = {{230, 130}, {200, 240}, {60, 100}, {200, 10}, {150, 200}, {600, 600}};
  for (PointRec p : points) ed().MouseDown(p, true, {}, {});
  EXPECT_EQ(opened, (std::vector<std::string>{"text 0", "object 2", "axis 1", "axis 2", "toolbar", "plot", "toolbar"}));
  EXPECT_FALSE(ed().DoubleClicked);
  EXPECT_EQ(ed().NTextItemsSelected() + ed().NObjectItemsSelected(), 0);
}

}  // namespace
