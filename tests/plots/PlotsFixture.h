// What the plot tests share: fresh preferences and an empty plot window
// model, and a canvas that records what is drawn with fixed text metrics
// (6 pixels a character, 10 high).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documents/MacroRecorder.h"
#include "foundation/Preferences.h"
#include "frame/FactoryDefaults.h"
#include "plots/PlotCanvas.h"
#include "plots/PlotModel.h"
#include "tests/common/CoreTest.h"

struct DrawnRec {
  std::string What;  // "line", "polyline", "polygon", "rect", "roundrect", "ellipse", "fill", "text"
  std::vector<PointRec> Points;
  RectRec Rect;
  std::string Text;
  TextFontRec Font;
  PlotPenRec Pen;
  PlotBrushRec Brush;
  uint32_t Color = 0;  // fills and text
};

class RecordingCanvas : public PlotCanvas {
 public:
  std::vector<DrawnRec> Drawn;
  TextFontRec Font;
  uint32_t FontColor = 0;
  int32_t ClipCount = 0;

  void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override {
    Add("line").Points = {{x1, y1}, {x2, y2}};
  }
  void Polyline(const std::vector<PointRec>& points) override { Add("polyline").Points = points; }
  void Polygon(const std::vector<PointRec>& points) override { Add("polygon").Points = points; }
  void Rectangle(const RectRec& rect) override { Add("rect").Rect = rect; }
  void RoundRect(const RectRec& rect, int32_t) override { Add("roundrect").Rect = rect; }
  void Ellipse(const RectRec& rect) override { Add("ellipse").Rect = rect; }
  void FillRect(const RectRec& rect, uint32_t color) override {
    DrawnRec& d = Add("fill");
    d.Rect = rect;
    d.Color = color;
  }
  void ClipTo(const RectRec&) override { ++ClipCount; }
  void ClearClip() override {}
  void SetFont(const TextFontRec& font, uint32_t color) override {
    Font = font;
    FontColor = color;
  }
  int32_t TextWidth(const std::string& text) override { return 6 * static_cast<int32_t>(text.size()); }
  int32_t TextHeight(const std::string& text) override { return text.empty() ? 0 : 10; }
  void Text(int32_t x, int32_t y, const std::string& text, bool) override {
    DrawnRec& d = Add("text");
    d.Points = {{x, y}};
    d.Text = text;
    d.Font = Font;
    d.Color = FontColor;
  }

  std::vector<DrawnRec> Of(const std::string& what) const {
    std::vector<DrawnRec> out;
    for (const DrawnRec& d : Drawn) {
      if (d.What == what) out.push_back(d);
    }
    return out;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const DrawnRec& d : Of("text")) out.push_back(d.Text);
    return out;
  }

 private:
  DrawnRec& Add(const std::string& what) {
    Drawn.push_back({});
    Drawn.back().What = what;
    Drawn.back().Pen = Pen;
    Drawn.back().Brush = Brush;
    return Drawn.back();
  }
};

class PlotsTest : public CoreTest {
 protected:
  void SetUp() override {
    LoadFactoryDefaults();
    Preferences = DefaultPreferences;
    ResetMacroRecorder();
    PlotsState.PlotScale = 1.0L;
    ThePlotWindow().Hooks = {};
    ThePlotWindow().DisposeAll();
    ThePlotWindow().FormCreate();
    ThePlotWindow().TabHeight = 0;
    PlotsState.CurrentPlot = 0;
    RunState.DocumentSaved = true;
  }
  void TearDown() override {
    ThePlotWindow().Hooks = {};
    ThePlotWindow().DisposeAll();
    RunState.MacroRecording = false;
    ResetMacroRecorder();
  }

  // A linear x-y curve over X 0..10 and Y 0..100 with the given points.
  static PlotLine Curve(std::vector<Extended> x, std::vector<Extended> y) {
    PlotLine c;
    c.PointCount = static_cast<int16_t>(x.size());
    c.XValues = std::move(x);
    c.YValues = std::move(y);
    c.XMin = 0;
    c.XMax = 10;
    c.YMin = 0;
    c.YMax = 100;
    c.XInterval = 2;
    c.YInterval = 20;
    c.XFormat = 1;
    c.YFormat = 1;
    c.LineType = 1;
    return c;
  }
};
