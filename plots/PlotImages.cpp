#include "plots/PlotImages.h"

#include <cmath>
#include <cstring>

#include "foundation/Messages.h"
#include "foundation/BinaryIO.h"
#include "foundation/MessageIds.h"

namespace {

bool ImageTooShort(size_t size, size_t wanted) {
  if (size >= wanted) return false;
  ErrCode = kMsgDocumentReadError;
  ErrParam[1] = ReadErrorCause(kIOReadPastEnd);
  ErrParam[2] = "plot";
  return true;
}

template <size_t N>
void PutInt16s(uint8_t* p, const std::array<int16_t, N>& values) {
  for (size_t i = 0; i < N; ++i) PutInt16(p + 2 * i, values[i]);
}
template <size_t N>
void GetInt16s(const uint8_t* p, std::array<int16_t, N>& values) {
  for (size_t i = 0; i < N; ++i) values[i] = GetInt16(p + 2 * i);
}

// Settings positions below are those of the plot image; Base is where the
// block starts (8 for Settings, 429 for SettingsCopy).
void PutSettings(uint8_t* image, size_t base, const PlotSettingsRec& s) {
  uint8_t* p = image + base - 8;
  PutInt16s(p + 8, s.Frame);
  PutInt16(p + 16, s.ResolutionX);
  PutInt16(p + 18, s.ResolutionY);
  PutInt16(p + 20, s.OldSubstance);
  std::memcpy(p + 22, s.AutoScale.data(), 4);
  PutInt16(p + 26, s.WhiteBackground);
  PutInt16s(p + 28, s.AxisColor);
  PutInt16s(p + 36, s.AxisStyle);
  PutInt16s(p + 44, s.AxisFont);
  PutInt16s(p + 52, s.AxisSize);
  PutInt16(p + 60, s.FrameColor);
  PutByte(p + 62, s.ThickFrame);
  PutInt16(p + 63, s.Reserved63);
  PutInt16(p + 65, s.MajorTick);
  PutInt16(p + 67, s.MinorTick);
  PutInt16(p + 69, s.GridStyle);
  PutInt16(p + 71, s.GridColor);
  PutInt16(p + 73, s.ToolBarLeft);
  PutInt16(p + 75, s.ToolBarTop);
  PutByte(p + 85, s.ShowColourScale);
  PutByte(p + 86, s.ToolBarVisible);
  PutInt16(p + 365, s.WindowHeight);
  PutInt16(p + 367, s.WindowWidth);
  PutInt16s(p + 369, s.LabelOffset);
}

void GetSettings(const uint8_t* image, size_t base, PlotSettingsRec& s) {
  const uint8_t* p = image + base - 8;
  GetInt16s(p + 8, s.Frame);
  s.ResolutionX = GetInt16(p + 16);
  s.ResolutionY = GetInt16(p + 18);
  s.OldSubstance = GetInt16(p + 20);
  std::memcpy(s.AutoScale.data(), p + 22, 4);
  s.WhiteBackground = GetInt16(p + 26);
  GetInt16s(p + 28, s.AxisColor);
  GetInt16s(p + 36, s.AxisStyle);
  GetInt16s(p + 44, s.AxisFont);
  GetInt16s(p + 52, s.AxisSize);
  s.FrameColor = GetInt16(p + 60);
  s.ThickFrame = GetByte(p + 62);
  s.Reserved63 = GetInt16(p + 63);
  s.MajorTick = GetInt16(p + 65);
  s.MinorTick = GetInt16(p + 67);
  s.GridStyle = GetInt16(p + 69);
  s.GridColor = GetInt16(p + 71);
  s.ToolBarLeft = GetInt16(p + 73);
  s.ToolBarTop = GetInt16(p + 75);
  s.ShowColourScale = GetByte(p + 85);
  s.ToolBarVisible = GetByte(p + 86);
  s.WindowHeight = GetInt16(p + 365);
  s.WindowWidth = GetInt16(p + 367);
  GetInt16s(p + 369, s.LabelOffset);
}

}  // namespace

void PutReal48(uint8_t* p, Extended value) {
  std::memset(p, 0, kReal48Size);
  if (!(value == value) || value == 0) return;
  const bool negative = value < 0;
  int exponent = 0;
  const Extended fraction = std::frexp(std::fabs(value), &exponent);  // in [0.5, 1)
  // value = (1 + f) * 2^(e - 129) with f = 2 * fraction - 1.
  int biased = exponent + 128;
  uint64_t mantissa = static_cast<uint64_t>(std::llround((2 * fraction - 1) * 549755813888.0L));  // 2^39
  if (mantissa >> 39) {
    mantissa = 0;
    ++biased;
  }
  if (biased < 1) return;
  if (biased > 255 || std::isinf(value)) {
    biased = 255;
    mantissa = (uint64_t{1} << 39) - 1;
  }
  p[0] = static_cast<uint8_t>(biased);
  for (int i = 0; i < 5; ++i) p[1 + i] = static_cast<uint8_t>(mantissa >> (8 * i));
  if (negative) p[5] |= 0x80;
}

Extended GetReal48(const uint8_t* p) {
  if (p[0] == 0) return 0;
  uint64_t mantissa = 0;
  for (int i = 0; i < 5; ++i) mantissa |= uint64_t{p[1 + i]} << (8 * i);
  const bool negative = (mantissa >> 39) & 1;
  mantissa &= (uint64_t{1} << 39) - 1;
  const Extended magnitude = std::ldexp(1 + static_cast<Extended>(mantissa) / 549755813888.0L, p[0] - 129);
  return negative ? -magnitude : magnitude;
}

MPRImage EncodeMPR(const MPR& plot) {
  MPRImage image{};
  uint8_t* p = image.data();
  PutInt16(p + 0, plot.XLeft);
  PutInt16(p + 2, plot.XRight);
  PutInt16(p + 4, plot.YBottom);
  PutInt16(p + 6, plot.YTop);
  PutSettings(p, 8, plot.Settings);
  PutSettings(p, 429, plot.SettingsCopy);
  PutInt32(p + 850, plot.PlotNumber);
  PutInt32(p + 894, plot.MappedRight);
  PutInt32(p + 898, plot.MappedBottom);
  PutInt32(p + 902, plot.DragIndex);
  PutByte(p + 906, plot.SelectionKind);
  PutShortString(p + 911, plot.Title, kPlotTitleLength);
  PutByte(p + 992, plot.UndoFlags);
  PutInt32(p + 999, plot.CurrentText);
  return image;
}

bool DecodeMPR(const uint8_t* p, size_t size, MPR& plot) {
  if (ImageTooShort(size, kMPRImageSize)) return false;
  plot.XLeft = GetInt16(p + 0);
  plot.XRight = GetInt16(p + 2);
  plot.YBottom = GetInt16(p + 4);
  plot.YTop = GetInt16(p + 6);
  GetSettings(p, 8, plot.Settings);
  GetSettings(p, 429, plot.SettingsCopy);
  plot.PlotNumber = GetInt32(p + 850);
  plot.MappedRight = GetInt32(p + 894);
  plot.MappedBottom = GetInt32(p + 898);
  plot.DragIndex = GetInt32(p + 902);
  plot.SelectionKind = GetByte(p + 906);
  plot.Title = GetShortString(p + 911, kPlotTitleLength);
  plot.UndoFlags = GetByte(p + 992);
  plot.CurrentText = GetInt32(p + 999);
  return true;
}

PlotLineImage EncodePlotLine(const PlotLine& c) {
  PlotLineImage image{};
  uint8_t* p = image.data();
  PutInt16(p + 0, c.PointCount);
  PutByte(p + 10, c.Kind);
  PutByte(p + 11, c.Spline);
  PutByte(p + 12, c.LogX);
  PutByte(p + 13, c.LogY);
  PutByte(p + 14, c.GridX);
  PutByte(p + 15, c.GridY);
  PutExtended(p + 16, c.XMin);
  PutExtended(p + 26, c.YMin);
  PutExtended(p + 36, c.XMax);
  PutExtended(p + 46, c.YMax);
  PutInt16(p + 56, c.FirstRow);
  PutInt16(p + 58, c.LastRow);
  PutInt16(p + 60, c.XColumn);
  PutInt16(p + 62, c.YColumn);
  PutInt16(p + 64, c.XIntervals);
  PutInt16(p + 66, c.YIntervals);
  PutShortString(p + 68, c.XName, kMaxAxisName);
  PutShortString(p + 99, c.YName, kMaxAxisName);
  PutReal48(p + 130, c.IsolineValue);
  PutByte(p + 136, c.Reserved136);
  PutByte(p + 137, c.LogTicksX);
  PutByte(p + 138, c.LogTicksY);
  PutByte(p + 139, c.ErrorBarsX);
  PutByte(p + 140, c.ErrorBarsY);
  PutInt16(p + 149, c.Source);
  PutInt16(p + 151, c.YScale);
  PutInt16(p + 153, c.CurveNumber);
  PutInt16(p + 155, c.XDigits);
  PutInt16(p + 157, c.YDigits);
  PutByte(p + 159, c.XFormat);
  PutByte(p + 160, c.YFormat);
  PutInt16(p + 161, c.XMinorTicks);
  PutInt16(p + 163, c.YMinorTicks);
  PutInt16(p + 165, c.SymbolSize);
  PutInt16(p + 167, c.SymbolEvery);
  PutInt16(p + 169, c.LineType);
  PutInt16(p + 171, c.Symbol);
  PutInt16(p + 173, c.LineColor);
  PutByte(p + 175, c.AutoUpdate);
  PutInt16(p + 176, c.ZeroLineX);
  PutInt16(p + 178, c.ZeroLineY);
  PutInt32(p + 184, c.TableIndex);
  PutInt16(p + 208, c.XScale);
  PutInt16(p + 210, c.ContourVariable);
  PutExtended(p + 212, c.XInterval);
  PutExtended(p + 222, c.YInterval);
  return image;
}

bool DecodePlotLine(const uint8_t* p, size_t size, PlotLine& c) {
  if (ImageTooShort(size, kPlotLineImageSize)) return false;
  c.PointCount = GetInt16(p + 0);
  c.Kind = GetByte(p + 10);
  c.Spline = GetByte(p + 11);
  c.LogX = GetByte(p + 12);
  c.LogY = GetByte(p + 13);
  c.GridX = GetByte(p + 14);
  c.GridY = GetByte(p + 15);
  c.XMin = GetExtended(p + 16);
  c.YMin = GetExtended(p + 26);
  c.XMax = GetExtended(p + 36);
  c.YMax = GetExtended(p + 46);
  c.FirstRow = GetInt16(p + 56);
  c.LastRow = GetInt16(p + 58);
  c.XColumn = GetInt16(p + 60);
  c.YColumn = GetInt16(p + 62);
  c.XIntervals = GetInt16(p + 64);
  c.YIntervals = GetInt16(p + 66);
  c.XName = GetShortString(p + 68, kMaxAxisName);
  c.YName = GetShortString(p + 99, kMaxAxisName);
  c.IsolineValue = GetReal48(p + 130);
  c.Reserved136 = GetByte(p + 136);
  c.LogTicksX = GetByte(p + 137);
  c.LogTicksY = GetByte(p + 138);
  c.ErrorBarsX = GetByte(p + 139);
  c.ErrorBarsY = GetByte(p + 140);
  c.Source = GetInt16(p + 149);
  c.YScale = GetInt16(p + 151);
  c.CurveNumber = GetInt16(p + 153);
  c.XDigits = GetInt16(p + 155);
  c.YDigits = GetInt16(p + 157);
  c.XFormat = GetByte(p + 159);
  c.YFormat = GetByte(p + 160);
  c.XMinorTicks = GetInt16(p + 161);
  c.YMinorTicks = GetInt16(p + 163);
  c.SymbolSize = GetInt16(p + 165);
  c.SymbolEvery = GetInt16(p + 167);
  c.LineType = GetInt16(p + 169);
  c.Symbol = GetInt16(p + 171);
  c.LineColor = GetInt16(p + 173);
  c.AutoUpdate = GetByte(p + 175);
  c.ZeroLineX = GetInt16(p + 176);
  c.ZeroLineY = GetInt16(p + 178);
  c.TableIndex = GetInt32(p + 184);
  c.XScale = GetInt16(p + 208);
  c.ContourVariable = GetInt16(p + 210);
  c.XInterval = GetExtended(p + 212);
  c.YInterval = GetExtended(p + 222);
  return true;
}

PlotTextImage EncodePlotText(const PlotText& t) {
  PlotTextImage image{};
  uint8_t* p = image.data();
  PutShortString(p + 0, t.Text, kPlotTextLength);
  PutInt16(p + 81, t.Left);
  PutInt16(p + 83, t.Top);
  PutInt16(p + 85, t.Right);
  PutInt16(p + 87, t.Bottom);
  PutInt16s(p + 93, t.SavedRect);
  PutInt16(p + 101, t.LegendCurve);
  PutInt16(p + 103, t.Color);
  PutInt16(p + 105, t.Size);
  PutInt16(p + 107, t.FontNumber);
  std::memcpy(p + 109, &t.Pending, 4);
  PutInt16(p + 113, t.Style);
  PutByte(p + 115, t.Opaque);
  PutByte(p + 116, t.Framed);
  PutByte(p + 117, t.Orientation);
  PutInt16(p + 118, t.Angle);
  PutByte(p + 120, t.Selected);
  std::memcpy(p + 121, t.Working.data(), t.Working.size());
  PutByte(p + 127, t.ShowName);
  PutByte(p + 128, t.ShowUnits);
  PutByte(p + 129, t.AutoUpdateText);
  PutInt16(p + 130, t.Variable);
  return image;
}

bool DecodePlotText(const uint8_t* p, size_t size, PlotText& t) {
  if (ImageTooShort(size, kPlotTextImageSize)) return false;
  t.Text = GetShortString(p + 0, kPlotTextLength);
  t.Left = GetInt16(p + 81);
  t.Top = GetInt16(p + 83);
  t.Right = GetInt16(p + 85);
  t.Bottom = GetInt16(p + 87);
  GetInt16s(p + 93, t.SavedRect);
  t.LegendCurve = GetInt16(p + 101);
  t.Color = GetInt16(p + 103);
  t.Size = GetInt16(p + 105);
  t.FontNumber = GetInt16(p + 107);
  std::memcpy(&t.Pending, p + 109, 4);
  t.Style = GetInt16(p + 113);
  t.Opaque = GetByte(p + 115);
  t.Framed = GetByte(p + 116);
  t.Orientation = GetByte(p + 117);
  t.Angle = GetInt16(p + 118);
  t.Selected = GetByte(p + 120);
  std::memcpy(t.Working.data(), p + 121, t.Working.size());
  t.ShowName = GetByte(p + 127);
  t.ShowUnits = GetByte(p + 128);
  t.AutoUpdateText = GetByte(p + 129);
  t.Variable = GetInt16(p + 130);
  return true;
}

bool DecodeDrawObjectImage(const uint8_t* data, size_t size, DrawObject& object) {
  if (ImageTooShort(size, kDrawObjectImageSize)) return false;
  DrawObjectImage image;
  std::memcpy(image.data(), data, kDrawObjectImageSize);
  object = DecodeDrawObject(image);
  return true;
}
