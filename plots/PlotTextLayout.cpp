#include "plots/PlotTextLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/NameAccents.h"
#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"
#include "foundation/StringValues.h"
#include "language/ProblemData.h"
#include "plots/PlotCanvas.h"
#include "plots/PlotCurves.h"
#include "plots/PlotModel.h"

namespace {

int32_t ReducedSize(int32_t size) { return size < 16 ? size - 2 : size * 3 / 4; }

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

// The walk of a formatted text: the pen advances along the text (x for
// horizontal text, y upwards for vertical), characters are drawn at the
// baseline of the mode in force.
class TextWalker {
 public:
  TextWalker(PlotCanvas& canvas, PlotText& item, bool draw, const PlotOutputRec& output, int32_t h, int32_t width)
      : canvas_(canvas), item_(item), draw_(draw), vertical_(item.Orientation == 1), h_(h), width_(width) {
    color_ = output.Monochrome() ? 0 : ColorValueByNumber(item.Color);
    pen_ = vertical_ ? item.Bottom : item.Left;
    baseline_ = Baseline(Mode::Normal);
    SelectFont(Font::Item);
  }

  void Walk() {
    const std::string& text = item_.Text;
    size_t i = 0;
    while (i < text.size()) {
      const char c = text[i];
      if (c == ' ' || c == '=') {
        if (sub_) CloseSub();
        Put(c);
        ++i;
      } else if (c == '_') {
        if (!sub_) {
          sub_ = true;
          SelectFont(Font::Reduced);
          baseline_ = Baseline(Mode::Low);
        } else {
          Put(Numbers.ArgSeparator);
        }
        ++i;
      } else if (c == '\\') {
        i = Escape(i + 1);
      } else {
        Put(c);
        ++i;
      }
    }
    Flush();
    if (vertical_) item_.Top = static_cast<int16_t>(pen_);
    else item_.Right = static_cast<int16_t>(pen_);
  }

 private:
  enum class Font { Item, Reduced, Symbol };
  enum class Mode { Normal, Low, High };

  int32_t Baseline(Mode mode) const {
    if (vertical_) {
      if (mode == Mode::Low) return item_.Left + 3 * width_ / 8;
      if (mode == Mode::High) return item_.Left - 3 * width_ / 8;
      return item_.Left;
    }
    if (mode == Mode::Low) return item_.Top + 3 * h_ / 8;
    if (mode == Mode::High) return item_.Top - 3 * h_ / 12;
    return item_.Top;
  }

  void SelectFont(Font font) {
    Flush();
    font_ = font;
    const int32_t size = font == Font::Reduced ? ReducedSize(item_.Size) : item_.Size;
    const int32_t number = font == Font::Symbol ? 8 : item_.FontNumber;
    const int32_t style = font == Font::Symbol ? 0 : item_.Style;
    canvas_.SetFont(PlotTextFont(number, size, style, item_.Orientation, item_.Angle), color_);
  }

  void CloseSub() {
    sub_ = false;
    SelectFont(Font::Item);
    baseline_ = Baseline(Mode::Normal);
  }

  // "\" and what follows it, from Index; returns the index after what was
  // consumed.
  size_t Escape(size_t index) {
    const std::string& text = item_.Text;
    const char c = index < text.size() ? text[index] : '\0';
    switch (c) {
      case 'd':
      case 'u':
        down_ = c == 'd';
        up_ = c == 'u';
        SelectFont(Font::Reduced);
        baseline_ = Baseline(c == 'd' ? Mode::Low : Mode::High);
        return index + 1;
      case 's':
        SelectFont(Font::Symbol);
        return index + 1;
      case 'n':
        SelectFont(Font::Item);
        return index + 1;
      case '_':
      case '^':
      case '.':
        Flush();
        Accent(c);
        // The character after an accent decides as after a backslash.
        if (index + 1 < text.size() && (text[index + 1] == 's' || text[index + 1] == 'n')) {
          SelectFont(text[index + 1] == 's' ? Font::Symbol : Font::Item);
          return index + 2;
        }
        Close();
        return index + 1;
      default:
        Close();
        return index;
    }
  }

  void Close() {
    if (sub_) {
      sub_ = false;
    } else if (down_ || up_) {
      down_ = up_ = false;
    }
    SelectFont(Font::Item);
    baseline_ = Baseline(Mode::Normal);
  }

  void Accent(char kind) {
    if (!draw_) return;
    const bool lower = !IsUpper(last_);
    canvas_.Pen = {color_, 1, PlotPenStyle::Solid};
    if (vertical_) {
      if (kind == '.') {
        const int32_t r = RoundToInt(item_.Size * PlotsState.PlotScale / 12);
        const int32_t cx = item_.Left + (lower ? 1 : 0);
        const int32_t cy = item_.Bottom + (pen_ - item_.Bottom) / 2;
        canvas_.Brush = {color_, PlotBrushStyle::Solid};
        canvas_.Ellipse({cx - r, cy - r, cx + r, cy + r});
      } else {
        canvas_.Line(item_.Left, item_.Bottom, item_.Left, pen_);
      }
      return;
    }
    const int32_t y = item_.Top + (lower ? 1 : 0);
    if (kind == '_') {
      canvas_.Line(item_.Left, y, pen_, y);
    } else if (kind == '^') {
      // The same hat as over names in the other windows, over the whole span.
      const AccentStrokeRec hat =
          HatStroke(drawn_, item_.Left, item_.Top, pen_ - item_.Left, PlotsState.PlotScale, canvas_.TextHeight(drawn_));
      canvas_.Pen = {color_, std::max(hat.penWidth, 1), PlotPenStyle::Solid};
      std::vector<PointRec> points;
      for (const AccentPointRec& p : hat.points) points.push_back({p.x, p.y});
      canvas_.Polyline(points);
    } else {
      const int32_t r = RoundToInt(item_.Size * PlotsState.PlotScale / 12);
      const int32_t cx = item_.Left + (pen_ - item_.Left) / 2;
      canvas_.Brush = {color_, PlotBrushStyle::Solid};
      canvas_.Ellipse({cx - r, y - r, cx + r, y + r});
    }
  }

  void Put(char c) {
    if (run_.empty()) {
      runStart_ = pen_;
      runBaseline_ = baseline_;
    }
    run_ += c;
    // The run is drawn as one text: the pen stands where that text ends.
    // Widths added up character by character round each one and can run
    // ahead of it, leaving a gap before what follows (a power drawn far from
    // its name at the end of a long legend).
    const int32_t advance = canvas_.TextWidth(run_);
    pen_ = vertical_ ? runStart_ - advance : runStart_ + advance;
    last_ = c;
    drawn_ += c;
  }

  void Flush() {
    if (run_.empty()) return;
    if (draw_) {
      if (vertical_) canvas_.Text(runBaseline_, runStart_, run_, item_.Opaque != 0);
      else canvas_.Text(runStart_, runBaseline_, run_, item_.Opaque != 0);
    }
    run_.clear();
  }

  PlotCanvas& canvas_;
  PlotText& item_;
  bool draw_;
  bool vertical_;
  int32_t h_, width_;
  uint32_t color_ = 0;
  int32_t pen_ = 0;
  int32_t baseline_ = 0;
  Font font_ = Font::Item;
  bool sub_ = false, down_ = false, up_ = false;
  char last_ = '\0';
  std::string drawn_;  // every character drawn so far
  std::string run_;
  int32_t runStart_ = 0, runBaseline_ = 0;
};

}  // namespace

void OutTextxy(PlotCanvas& canvas, int32_t x, int32_t y, bool opaque, const std::string& text,
               const TextAlignRec& align) {
  if (align.Horizontal != 1 || align.Vertical != 1) {
    const int32_t width = canvas.TextWidth(text);
    const int32_t height = canvas.TextHeight(text);
    if (align.Horizontal == 2) x -= (width + 4) / 2;
    else if (align.Horizontal == 3) x -= width + 4;
    if (align.Vertical == 2) y -= height / 2;
    else if (align.Vertical == 3) y -= height;
  }
  canvas.Text(x, y, text, opaque);
}

TextFontRec PlotTextFont(int32_t fontNumber, int32_t size, int32_t style, uint8_t orientation, int32_t angle) {
  return DescribeTextFont(fontNumber, size, style, orientation, angle, PlotsState.PlotScale * 96 / 72);
}

void DrawFormattedText(PlotCanvas& canvas, PlotText& item, bool draw, const PlotOutputRec& output) {
  const uint32_t color = output.Monochrome() ? 0 : ColorValueByNumber(item.Color);
  canvas.SetFont(PlotTextFont(item.FontNumber, item.Size, item.Style, item.Orientation, item.Angle), color);
  const int32_t w = item.Text.empty() ? 0 : canvas.TextWidth(item.Text);
  const int32_t h = item.Text.empty() ? 0 : canvas.TextHeight(item.Text) * 96 / 72;
  int32_t width = w, height = h;
  if (item.Orientation == 1) {
    width = h * 72 / 96;
    height = w;
  } else if (item.Orientation == 2) {
    const double a = DegreesToRadians(item.Angle);
    height = static_cast<int32_t>(std::lround(std::fabs(std::sin(a)) * w * 1.01)) + h;
    if (item.Angle > 0) height = 2 - height;
    width = static_cast<int32_t>(std::lround(std::cos(a) * w * 1.01)) + h;
  }
  item.Right = static_cast<int16_t>(item.Left + width + 1);
  if (item.Bottom == kUnmeasured) item.Bottom = static_cast<int16_t>(item.Top + height + 1);
  const bool formatted = output.ShowSubscripts && item.Text.find_first_of("_\\") != std::string::npos;
  if (!formatted) {
    if (!draw) return;
    if (item.Orientation == 1) canvas.Text(item.Left, item.Bottom, item.Text, item.Opaque != 0);
    else if (item.Orientation == 2) canvas.Text(item.Left + (item.Angle < 0 ? h : 0), item.Top, item.Text, item.Opaque != 0);
    else canvas.Text(item.Left, item.Top, item.Text, item.Opaque != 0);
    return;
  }
  TextWalker walker(canvas, item, draw, output, h, width);
  walker.Walk();
}

std::string LinkedPlotText(const PlotText& item) {
  if (!MainProblem || item.Variable < 1 || item.Variable > MainProblem->VariableCount) return {};
  if (item.Variable >= static_cast<int32_t>(MainProblem->Variables.size())) return {};
  const VariableRec* var = MainProblem->Variables[item.Variable].get();
  if (var == nullptr) return {};
  std::string text;
  if (item.ShowName) text = (var->Name + "=").substr(0, kPlotTextLength);
  const std::string value = var->IsString ? GetStringConst(static_cast<int32_t>(std::lround(static_cast<double>(var->Value))))
                                          : FormatValue(PackDisplayFormat(var->Style, var->Digits), var->Value);
  text = (text + value).substr(0, kPlotTextLength);
  if (item.ShowUnits) text = (text + (var->Units.empty() ? " " : " [" + var->Units + "]")).substr(0, kPlotTextLength);
  return text;
}

RectRec DrawPlotText(PlotCanvas& canvas, PlotText& item, const MPR* plot, const PlotOutputRec& output) {
  const Extended legendScale = output.Printing || output.BitmapCopy ? std::round(PlotsState.PlotScale) : 1.0L;
  if (item.Variable > 0 && (item.AutoUpdateText || item.Text == "~")) {
    const std::string linked = LinkedPlotText(item);
    if (MainProblem && item.Variable <= MainProblem->VariableCount) item.Text = linked;
  }
  auto itemRect = [&item] { return RectRec{item.Left, item.Top, item.Right, item.Bottom}; };
  auto whiteBackground = [&](int32_t extraLeft) {
    const RectRec r = itemRect();
    canvas.FillRect({r.Left - 2 - extraLeft, r.Top - 1, r.Right + 2, r.Bottom + 1}, kPlotWhite);
  };
  if (item.Opaque) {
    DrawFormattedText(canvas, item, false, output);
    if (item.Orientation != 2) whiteBackground(0);
  } else if (item.Right == kUnmeasured || item.Bottom == kUnmeasured) {
    DrawFormattedText(canvas, item, false, output);
  }
  DrawFormattedText(canvas, item, true, output);
  int32_t legendWidth = 0;
  const PlotLine* curve = nullptr;
  if (plot != nullptr && item.Orientation == 0 && item.LegendCurve >= 1) {
    for (const PlotLine& line : plot->Lines) {
      if (line.CurveNumber == item.LegendCurve) {
        curve = &line;
        break;
      }
    }
  }
  if (curve != nullptr) {
    const int32_t y = (item.Top + item.Bottom) / 2;
    const int32_t length = RoundToInt(25 * legendScale);
    legendWidth = length;
    if (item.Opaque) {
      whiteBackground(length);
      DrawFormattedText(canvas, item, true, output);
    }
    const PlotPenRec pen = canvas.Pen;
    const PlotBrushRec brush = canvas.Brush;
    SetLinePen(curve->LineType, curve->LineColor, canvas, output);
    const PointRec from{item.Left - length, y};
    const PointRec to{item.Left - RoundToInt(2 * legendScale), y};
    if (curve->LineType == 1 || curve->LineType == 3) {
      canvas.Line(from.X, from.Y, to.X, to.Y);
    } else if (curve->LineType == 2 || (curve->LineType >= 4 && curve->LineType <= 6)) {
      DashStateRec dash;
      DrawDottedLine(canvas, from, dash, to);
    }
    const RectRec bar{item.Left - length, item.Top + RoundToInt(2 * legendScale),
                      item.Left - RoundToInt(3 * legendScale), item.Bottom - RoundToInt(4 * legendScale)};
    DrawSymbol(canvas, item.Left - length / 2, y, curve->Symbol, curve->LineColor, curve->SymbolSize, -1, bar, output);
    canvas.Pen = pen;
    canvas.Brush = brush;
  }
  RectRec drawn = itemRect();
  drawn.Left -= legendWidth;
  if (item.Framed) {
    const PlotBrushRec brush = canvas.Brush;
    canvas.Pen = {0, 1, PlotPenStyle::Solid};
    canvas.Brush = {kPlotWhite, PlotBrushStyle::None};
    canvas.Rectangle({drawn.Left - 3, drawn.Top - 1, drawn.Right + 3, drawn.Bottom + 1});
    canvas.Brush = brush;
  }
  return drawn;
}

namespace {

// Paints nothing: notes the corners of every white box and text a drawing
// would paint, measuring the texts with another canvas.
class PaintedCorners final : public PlotCanvas {
 public:
  explicit PaintedCorners(PlotCanvas& measure) : measure_(measure) {}
  std::vector<std::pair<double, double>> Corners;
  // The turn of the last font, in degrees clockwise on the screen.
  double Turn = 0;

  void Line(int32_t, int32_t, int32_t, int32_t) override {}
  void Polyline(const std::vector<PointRec>&) override {}
  void Polygon(const std::vector<PointRec>&) override {}
  void Rectangle(const RectRec&) override {}
  void RoundRect(const RectRec&, int32_t) override {}
  void Ellipse(const RectRec&) override {}
  void FillRect(const RectRec& r, uint32_t) override {
    for (const double x : {r.Left, r.Right})
      for (const double y : {r.Top, r.Bottom}) Corners.emplace_back(x, y);
  }
  void ClipTo(const RectRec&) override {}
  void ClearClip() override {}
  void SetFont(const TextFontRec& font, uint32_t color) override {
    Turn = -font.escapement / 10.0;
    measure_.SetFont(font, color);
  }
  int32_t TextWidth(const std::string& text) override { return measure_.TextWidth(text); }
  int32_t TextHeight(const std::string& text) override { return measure_.TextHeight(text); }
  // A text is written from its top left corner, turned about it.
  void Text(int32_t x, int32_t y, const std::string& text, bool) override {
    const double w = TextWidth(text), h = TextHeight(text);
    const double a = DegreesToRadians(Turn), c = std::cos(a), s = std::sin(a);
    for (const auto& [u, n] : {std::pair<double, double>{0, 0}, {w, 0}, {w, h}, {0, h}})
      Corners.emplace_back(x + u * c - n * s, y + u * s + n * c);
  }

 private:
  PlotCanvas& measure_;
};

}  // namespace

PlotTextCorners PlotTextArea(PlotCanvas& measure, PlotText& item, const PlotOutputRec& output) {
  PaintedCorners painted(measure);
  DrawPlotText(painted, item, nullptr, output);
  // The box along the text that holds every corner painted.
  const double a = DegreesToRadians(painted.Turn), ux = std::cos(a), uy = std::sin(a);
  double minU = 1e300, maxU = -1e300, minN = 1e300, maxN = -1e300;
  for (const auto& [x, y] : painted.Corners) {
    const double u = x * ux + y * uy, n = -x * uy + y * ux;
    minU = std::min(minU, u), maxU = std::max(maxU, u), minN = std::min(minN, n), maxN = std::max(maxN, n);
  }
  if (painted.Corners.empty()) minU = maxU = item.Left * ux + item.Top * uy, minN = maxN = -item.Left * uy + item.Top * ux;
  const auto at = [&](double u, double n) { return std::pair<double, double>{u * ux - n * uy, u * uy + n * ux}; };
  return {at(minU, minN), at(maxU, minN), at(maxU, maxN), at(minU, maxN)};
}
