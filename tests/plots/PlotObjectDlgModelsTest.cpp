// The line and box dialogs without their widgets: what the current object
// is, what the other selected objects take, the location fields and the
// fill rules.
#include <gtest/gtest.h>

#include "plots/PlotModel.h"
#include "plots/PlotObjectDlgModels.h"
#include "tests/plots/ShownPlotFixture.h"

namespace {

class PlotObjectDlgModelsTest : public ShownPlotTest {
 protected:
  static std::vector<DrawObject>& objects() { return ThePlotWindow().ShownPlot()->Objects; }
  static DrawObject& Add(uint8_t kind, int16_t x1, int16_t y1, int16_t x2, int16_t y2, bool selected) {
    objects().push_back(MakeObject(kind, x1, y1, x2, y2));
    objects().back().Selected = selected;
    return objects().back();
  }
};

TEST_F(PlotObjectDlgModelsTest, TheLineDialogGivesItsSettingsToEverySelectedObject) {
  Add(kObjectRectangle, 10, 10, 50, 30, true).Size = 20;
  DrawObject& line = Add(kObjectLine, 0, 0, 100, 0, true);
  line.LineType = 7;
  line.Size = 3;
  Add(kObjectLine, 0, 50, 100, 50, false);
  PlotLineDlgModel dlg;
  ASSERT_TRUE(dlg.Open());
  EXPECT_EQ(dlg.Current, 1);
  EXPECT_EQ(dlg.Count, 2);
  EXPECT_EQ(dlg.LineTypeIndex, 0);
  EXPECT_EQ(objects()[1].LineType, 1);  // brought into range and stored
  dlg.Size = 6;
  dlg.ArrowType = 2;
  dlg.DoubleArrow = true;
  dlg.LineColor = 0xFF;
  dlg.Moveable = false;
  dlg.Ok();
  EXPECT_EQ(objects()[1].SingleArrow, 0);
  EXPECT_EQ(objects()[1].ArrowType, 2);
  // The rectangle takes the line's size as its rounding.
  EXPECT_EQ(objects()[0].Size, 6);
  EXPECT_EQ(objects()[0].LineColor, 0xFFu);
  EXPECT_EQ(objects()[0].Fixed, 1);
  EXPECT_EQ(objects()[2].LineColor, 0u);
  EXPECT_FALSE(RunState.DocumentSaved);
  objects()[0].Selected = objects()[1].Selected = objects()[2].Selected = 1;
  ASSERT_TRUE(dlg.Open());
  dlg.Delete();
  ASSERT_EQ(objects().size(), 1u);
  EXPECT_EQ(objects()[0].Kind, kObjectRectangle);
}

TEST_F(PlotObjectDlgModelsTest, TheBoxDialogPlacesOneObjectAndRefusesFieldsThatAreNoWholeNumbers) {
  Add(kObjectEllipse, 50, 40, 10, 10, true);
  PlotBoxDlgModel dlg;
  ASSERT_TRUE(dlg.Open());
  EXPECT_TRUE(dlg.LocationEnabled);
  EXPECT_EQ((std::vector<std::string>{dlg.LeftText, dlg.TopText, dlg.WidthText, dlg.HeightText}),
            (std::vector<std::string>{"10", "10", "40", "30"}));
  dlg.LeftText = "20";
  dlg.TopText = "2.5";
  EXPECT_EQ(dlg.Ok(), 1);
  EXPECT_EQ(objects()[0].X1, 20);  // taken before the faulty field
  EXPECT_EQ(objects()[0].Y1, 10);
  dlg.TopText = "15";
  dlg.WidthText = "60";
  EXPECT_EQ(dlg.Ok(), -1);
  const DrawObject& o = objects()[0];
  EXPECT_EQ((RectRec{o.X1, o.Y1, o.X2, o.Y2}), (RectRec{20, 15, 80, 45}));
  EXPECT_EQ(o.Handles[2], (HandleRec{77, 27, 83, 33}));
  EXPECT_EQ(o.Selected, 0);
}

TEST_F(PlotObjectDlgModelsTest, TwoSelectedBoxesKeepTheirCornersAndShareTheFormat) {
  Add(kObjectRectangle, 10, 10, 50, 30, true);
  Add(kObjectEllipse, 100, 100, 150, 130, true);
  PlotBoxDlgModel dlg;
  ASSERT_TRUE(dlg.Open());
  EXPECT_FALSE(dlg.LocationEnabled);
  dlg.LeftText = "x";
  dlg.Rounding = 12;
  dlg.FillColorChosen(0xFF00);
  EXPECT_EQ(dlg.FillStyle, 1);  // a colour needs a fill
  EXPECT_EQ(dlg.Ok(), -1);
  EXPECT_EQ(objects()[0].X1, 10);
  EXPECT_EQ(objects()[0].Size, 12);
  EXPECT_EQ(objects()[1].Size, 12);
  EXPECT_EQ(objects()[1].FillColor, 0xFF00u);
  EXPECT_EQ(objects()[1].X2, 150);
  dlg.FillStyleChosen(0);
  EXPECT_EQ(dlg.FillColor, 0xFFFFFFu);
  objects()[1].Selected = 1;
  ASSERT_TRUE(dlg.Open());
  dlg.Delete();
  EXPECT_EQ(objects().size(), 1u);
}

TEST_F(PlotObjectDlgModelsTest, DiagramModeWorksOnItsOwnWindowsObjects) {
  std::vector<DrawObject> diagram(3);
  diagram[0].Kind = kObjectLine;
  diagram[0].Selected = 1;
  diagram[0].OwnerWindow = 1;
  diagram[1].Kind = kObjectLine;
  diagram[1].Selected = 1;
  diagram[1].OwnerWindow = 2;
  diagram[2].Kind = kObjectRectangle;
  diagram[2].OwnerWindow = 2;
  PlotLineDlgModel dlg;
  dlg.Objects = &diagram;
  dlg.DiagramMode = true;
  dlg.DiagramWindow = 2;
  ASSERT_TRUE(dlg.Open());
  EXPECT_EQ(dlg.Current, 1);
  EXPECT_EQ(dlg.Count, 1);
  dlg.Moveable = false;
  dlg.Ok();
  // Every object of the dialog's window takes the fixed flag.
  EXPECT_EQ(diagram[2].Fixed, 1);
  dlg.Delete();
  EXPECT_EQ(diagram.size(), 2u);
}

}  // namespace
