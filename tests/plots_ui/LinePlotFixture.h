// The plot the window tests draw: a red horizontal line at y = 50 over
// X 0..10, Y 0..100, black frame, labels of size 10.
#pragma once

#include "plots/PlotModel.h"

inline MPR& MakeLinePlot() {
  MPR& plot = ThePlotWindow().CreateMPRPtr();
  PlotLine c;
  c.PointCount = 2;
  c.XValues = {0, 10};
  c.YValues = {50, 50};
  c.XMax = 10;
  c.YMax = 100;
  c.XInterval = 2;
  c.YInterval = 25;
  c.XFormat = c.YFormat = 1;
  c.LineType = 3;
  c.LineColor = 2;  // red
  plot.Lines.push_back(c);
  plot.Settings.FrameColor = 0;
  plot.Settings.AxisSize = {10, 10, 10, 10};
  return plot;
}
