// The editing tests' start: one new plot, loaded into the plot window.
#pragma once

#include "plots/PlotModel.h"
#include "tests/plots/PlotsFixture.h"

class ShownPlotTest : public PlotsTest {
 protected:
  void SetUp() override {
    PlotsTest::SetUp();
    ThePlotWindow().CreateMPRPtr();
    ThePlotWindow().SelectTab(0);
  }
  static MPR& plot() { return *ThePlotWindow().ShownPlot(); }
  // The shown plot's frame, in its settings and in the window's ends.
  static void SetFrame(const RectRec& r) {
    PlotWorkingRec& w = ThePlotWindow().Working;
    w.Settings.Frame = {int16_t(r.Left), int16_t(r.Top), int16_t(r.Right), int16_t(r.Bottom)};
    w.XLeft = int16_t(r.Left);
    w.YTop = int16_t(r.Top);
    w.XRight = int16_t(r.Right);
    w.YBottom = int16_t(r.Bottom);
  }
};

// An object of Kind between the two corners, with its handle squares.
inline DrawObject MakeObject(uint8_t kind, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  DrawObject o;
  o.Kind = kind;
  o.X1 = x1;
  o.Y1 = y1;
  o.X2 = x2;
  o.Y2 = y2;
  o.Size = kind == kObjectLine ? 3 : 0;
  MakeObjectHandles(o);
  return o;
}
