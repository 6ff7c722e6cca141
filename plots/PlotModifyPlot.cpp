#include "plots/PlotModifyPlot.h"

#include <algorithm>
#include <cmath>

#include "foundation/MacroServices.h"
#include "foundation/Messages.h"
#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"
#include "foundation/UnitSettings.h"
#include "plots/PlotDescriptions.h"
#include "plots/PlotEditor.h"
#include "plots/PlotModel.h"
#include "tables/TableState.h"
#include "tables/TableStore.h"

namespace {

constexpr long double kPrintScale = 0.875L;
constexpr long double kSmallestSide = 0.5L;  // inches on paper
constexpr int32_t kMsgModifyPlot = 448;
constexpr int32_t kMsgLinkDataMissing = 482;

bool SiUnits() { return UnitSettings.UnitSystem != kUnitSystemEnglish; }

bool TableWindowOpen(int16_t source) { return source >= 1 && source <= 4 && TableFormOf(source) != nullptr; }

// X values strictly monotonic (the first pair sets the direction; equal
// counts as rising) over at least 3 points: a spline can pass through them.
bool SplineFits(const PlotLine& c) {
  const size_t n = UsablePoints(c);
  if (n < 3) return false;
  const bool rising = c.XValues[1] >= c.XValues[0];
  for (size_t i = 1; i < n; ++i) {
    const Extended a = c.XValues[i - 1], b = c.XValues[i];
    if (a == b || (b > a) != rising) return false;
  }
  return true;
}

// The columns a link edit reads: the chosen table's for Parametric and
// Lookup, the window's own for Arrays and Integral.
const TableColumnList* LinkColumns(const LinkEditRec& e) {
  TableStore* store = TableFormOf(e.Source);
  if (store == nullptr) return nullptr;
  if ((e.Source == kParametricTable || e.Source == kLookupTable) && e.Table != nullptr) return &e.Table->Columns;
  return store->Columns;
}

const TableColumn* LinkColumn(const TableColumnList& columns, int16_t source, int32_t wanted) {
  for (const auto& column : columns) {
    const int32_t key = source == kParametricTable || source == kIntegralTable ? column->VarNo : column->ColumnNo;
    if (key == wanted) return column.get();
  }
  return nullptr;
}

void SwapAxisCopy(PlotLine& c) {
  std::swap(c.XErrors, c.YErrors);
  std::swap(c.ErrorBarsX, c.ErrorBarsY);
  std::swap(c.XValues, c.YValues);
  std::swap(c.LogX, c.LogY);
  std::swap(c.GridX, c.GridY);
  std::swap(c.XMin, c.YMin);
  std::swap(c.XMax, c.YMax);
  std::swap(c.XInterval, c.YInterval);
  std::swap(c.XColumn, c.YColumn);
  std::swap(c.XName, c.YName);
  std::swap(c.XDigits, c.YDigits);
  std::swap(c.XFormat, c.YFormat);
  if (c.XFormat == kStyleHidden) c.YFormat = kStyleHidden;
  std::swap(c.XIntervals, c.YIntervals);
  std::swap(c.XMinorTicks, c.YMinorTicks);
  std::swap(c.ZeroLineX, c.ZeroLineY);
}

}  // namespace

bool FrameSidePixels(Extended value, bool cm, int32_t& pixels) {
  Extended v = value * kPrintScale;
  if (cm) v /= 2.54L;
  if (!std::isfinite(static_cast<double>(v)) || v < kSmallestSide || v * PlotsState.PlotPixelsPerInch > 32000)
    return false;
  pixels = RoundToInt(PlotsState.PlotPixelsPerInch * v);
  return true;
}

Extended PaperPixelsPerInch() { return PlotsState.PlotPixelsPerInch * kPrintScale; }

std::string FrameSideText(int32_t pixels, bool cm) {
  Extended v = static_cast<Extended>(pixels) / PlotsState.PlotPixelsPerInch / kPrintScale;
  if (cm) return FormatNumber(PackDisplayFormat(kStyleFixed, 1), v * 2.54L);
  return FormatNumber(PackDisplayFormat(kStyleFixed, 2), v);
}

void ExchangeXY(MPR& plot, const PlotWorkingRec& w) {
  for (PlotLine& c : plot.Lines) SwapAxisCopy(c);
  if (plot.Texts.size() >= 2) std::swap(plot.Texts[0].Text, plot.Texts[1].Text);
  const double width = w.XRight - w.XLeft, height = w.YBottom - w.YTop;
  if (width == 0 || height == 0) return;
  for (size_t i = 2; i < plot.Texts.size(); ++i) {
    PlotText& t = plot.Texts[i];
    const double fx = (t.Left - w.XLeft) / width, fy = (t.Top - w.YTop) / height;
    if (!(fx > 0 && fx < 1 && fy > 0 && fy < 1)) continue;
    int32_t left = static_cast<int32_t>(std::lround((1 - fy) * width)) + w.XLeft;
    int32_t top = static_cast<int32_t>(std::lround((1 - fx) * height)) + w.YTop;
    const int32_t along = static_cast<int32_t>(t.Text.size()) * DisplayMetrics.DisplayCharWidth * t.Size / 16;
    const int32_t across = DisplayMetrics.DisplayLineHeight * t.Size / 16;
    if (t.Orientation == 0) {
      t.Orientation = 1;
      top -= along;
      left -= across;
    } else {
      t.Orientation = 0;
      left -= along;
      top -= across;
    }
    t.Left = static_cast<int16_t>(left);
    t.Top = static_cast<int16_t>(top);
    t.Right = kUnmeasured;
    t.Bottom = kUnmeasured;
  }
}

void CheckX2Y2Scales(MPR& plot, PlotSettingsRec& s) {
  std::vector<PlotLine>& lines = plot.Lines;
  if (lines.empty()) return;
  auto none = [&](int16_t PlotLine::*scale) {
    return std::none_of(lines.begin(), lines.end(), [&](const PlotLine& c) { return c.*scale == 1; });
  };
  if (none(&PlotLine::XScale)) {
    s.LabelOffset[0] = 0;
    for (PlotLine& c : lines) c.XScale = 1;
  }
  if (none(&PlotLine::YScale)) {
    s.LabelOffset[3] = 0;
    for (PlotLine& c : lines) c.YScale = 1;
  }
  if (lines.front().XScale != 1) {
    s.LabelOffset[0] = 0;
    for (PlotLine& c : lines) c.XScale = c.XScale == 1 ? 2 : 1;
  }
  if (lines.front().YScale != 1) {
    s.LabelOffset[3] = 0;
    for (PlotLine& c : lines) c.YScale = c.YScale == 1 ? 2 : 1;
  }
}

void SetPlotSize(int32_t width, int32_t height) {
  PlotWindowModel& window = ThePlotWindow();
  PlotWorkingRec& w = window.Working;
  const RectRec old{w.Settings.Frame[0], w.Settings.Frame[1], w.Settings.Frame[2], w.Settings.Frame[3]};
  w.MappedRight = old.Right;
  w.MappedBottom = old.Bottom;
  if (width > 0) w.Settings.Frame[2] = static_cast<int16_t>(old.Left + width);
  if (height > 0) w.Settings.Frame[3] = static_cast<int16_t>(old.Top + height);
  w.XRight = w.Settings.Frame[2];
  w.YBottom = w.Settings.Frame[3];
  if (w.XRight == old.Right && w.YBottom == old.Bottom) return;
  ThePlotEditor().MapPlotText(old, false);
  ThePlotEditor().MapObjects(old);
  ThePlotEditor().KeepPlotOnPage();
  w.MappedRight = w.XRight;
  w.MappedBottom = w.YBottom;
}

PlotLine* ModifyPlotModel::Current() {
  MPR* plot = ThePlotWindow().ShownPlot();
  if (plot == nullptr || CurrentCurve < 0 || CurrentCurve >= static_cast<int32_t>(plot->Lines.size())) return nullptr;
  return &plot->Lines[static_cast<size_t>(CurrentCurve)];
}

bool ModifyPlotModel::Open() {
  if (PlotsState.CurrentPlot < 1 || PlotsState.CurrentPlot > static_cast<int32_t>(PlotsState.PlotList.size()))
    return false;
  PlotWindowModel& window = ThePlotWindow();
  if (window.Working.PlotNumber != PlotsState.CurrentPlot || window.TabIndex != PlotsState.CurrentPlot - 1)
    window.SelectTab(PlotsState.CurrentPlot - 1);
  MPR* plot = window.ShownPlot();
  if (plot == nullptr) return false;
  UnitLabel = SiUnits() ? "cm" : "in";
  window.MPRFreshen(PlotsState.CurrentPlot);
  window.Working.MappedRight = window.Working.XRight;
  window.Working.MappedBottom = window.Working.YBottom;
  hasUpperX_ = hasRightY_ = false;
  if (!plot->Lines.empty()) {
    const PlotLine& first = plot->Lines.front();
    x1_ = {first.XMin, first.XMax, first.XInterval, first.XDigits, first.XFormat};
    y1_ = {first.YMin, first.YMax, first.YInterval, first.YDigits, first.YFormat};
  }
  for (const PlotLine& c : plot->Lines) {
    if (c.XScale == 2) {
      x2_ = {c.XMin, c.XMax, c.XInterval, c.XDigits, c.XFormat};
      hasUpperX_ = true;
    }
    if (c.YScale == 2) {
      y2_ = {c.YMin, c.YMax, c.YInterval, c.YDigits, c.YFormat};
      hasRightY_ = true;
    }
  }
  XAxesEnabled = hasUpperX_;
  YAxesEnabled = hasRightY_;
  LinkEdits.clear();
  FillCurveList();
  ThePlotEditor().NewUndo(kUndoTexts | kUndoObjects | kUndoSettings);
  TitleText = plot->Title;
  ErrParam[1] = std::to_string(PlotsState.CurrentPlot);
  Caption = GetMessageText(kMsgModifyPlot) + ": " + plot->Title;
  return true;
}

void ModifyPlotModel::FillCurveList() {
  MPR* plot = ThePlotWindow().ShownPlot();
  CurveList.clear();
  GridGroupShown = false;
  for (size_t i = 0; i < plot->Lines.size(); ++i) {
    PlotLine& c = plot->Lines[i];
    c.CurveNumber = static_cast<int16_t>(i + 1);
    CurveList.push_back(DescribePlotLine(&c));
    if (c.GridX || c.GridY) GridGroupShown = true;
  }
  ErrorBarsX = ErrorBarsY = ErrorBarsXEnabled = ErrorBarsYEnabled = false;
  ExchangeXYChecked = false;
  CurrentCurve = static_cast<int32_t>(plot->Lines.size()) - 1;
  SetPlotLineInfo();
}

void ModifyPlotModel::SetPlotLineInfo() {
  const PlotLine* c = Current();
  if (c == nullptr) return;
  const PlotSettingsRec& s = ThePlotWindow().Working.Settings;
  const bool bands = c->Kind == kColourBandsKind;
  ExchangeXYShown = !bands;
  IncludeLegendShown = bands;
  if (bands) IncludeLegend = s.ShowColourScale != 0;
  const bool linked = !bands && TableWindowOpen(c->Source);
  AutoUpdateEnabled = linked;
  AutoUpdate = linked && c->AutoUpdate != 0;
  DataEnabled = AutoUpdate;
  XAxesEnabled = linked && hasUpperX_;
  YAxesEnabled = linked && hasRightY_;
  UpperX = c->XScale == 2;
  RightY = c->YScale == 2;
  LineType = c->LineType;
  LineColor = c->LineColor;
  SymbolSize = c->SymbolSize;
  SymbolEvery = c->SymbolEvery;
  Symbol = c->Symbol;
  ErrorBarsXEnabled = !c->XErrors.empty();
  ErrorBarsYEnabled = !c->YErrors.empty();
  ErrorBarsX = ErrorBarsXEnabled && c->ErrorBarsX;
  ErrorBarsY = ErrorBarsYEnabled && c->ErrorBarsY;
  SplineEnabled = SplineFits(*c);
  Spline = SplineEnabled && c->Spline != 0;
  const PlotWorkingRec& w = ThePlotWindow().Working;
  WidthText = FrameSideText(w.Settings.Frame[2] - w.Settings.Frame[0], SiUnits());
  HeightText = FrameSideText(w.Settings.Frame[3] - w.Settings.Frame[1], SiUnits());
  BorderColor = s.FrameColor;
  WhiteBackground = s.WhiteBackground == 1;
  GridColor = s.GridColor;
  GridStyle = s.GridStyle == 0 || s.GridStyle == 1 ? s.GridStyle : 0;
  ThickFrame = s.ThickFrame != 0;
}

void ModifyPlotModel::PlotListBoxClick(int32_t index) {
  DropLinkEdits();
  CurrentCurve = index;
  SetPlotLineInfo();
}

void ModifyPlotModel::DeleteClick() {
  MPR* plot = ThePlotWindow().ShownPlot();
  if (Current() == nullptr) return;
  const int32_t n = CurrentCurve + 1;
  std::vector<PlotText> kept;
  for (PlotText& t : plot->Texts) {
    if (t.LegendCurve == n) continue;
    t.Pending = 0;
    if (t.LegendCurve > n) --t.LegendCurve;
    kept.push_back(std::move(t));
  }
  plot->Texts = std::move(kept);
  // A pending edit of the deleted curve goes with it; later ones follow
  // their curves down the chain.
  std::erase_if(LinkEdits, [&](const LinkEditRec& e) { return e.Curve == CurrentCurve; });
  for (LinkEditRec& e : LinkEdits) {
    if (e.Curve > CurrentCurve) --e.Curve;
  }
  plot->Lines.erase(plot->Lines.begin() + CurrentCurve);
  CheckX2Y2Scales(*plot, ThePlotWindow().Working.Settings);
  FillCurveList();
  if (ThePlotWindow().Hooks.Changed) ThePlotWindow().Hooks.Changed();
}

ModPlotField ModifyPlotModel::StoreCurveSettings() {
  PlotLine* c = Current();
  if (c == nullptr) return ModPlotField::None;
  PlotWindowModel& window = ThePlotWindow();
  PlotWorkingRec& w = window.Working;
  if (hasUpperX_) {
    const AxisSnapshotRec& a = UpperX ? x2_ : x1_;
    c->XScale = UpperX ? 2 : 1;
    c->XMin = a.Min, c->XMax = a.Max, c->XInterval = a.Interval, c->XDigits = a.Digits, c->XFormat = a.Format;
  }
  if (hasRightY_) {
    const AxisSnapshotRec& a = RightY ? y2_ : y1_;
    c->YScale = RightY ? 2 : 1;
    c->YMin = a.Min, c->YMax = a.Max, c->YInterval = a.Interval, c->YDigits = a.Digits, c->YFormat = a.Format;
  }
  c->LineType = LineType;
  c->Symbol = Symbol;
  c->LineColor = LineColor;
  c->SymbolSize = SymbolSize;
  c->SymbolEvery = SymbolEvery;
  c->Spline = Spline ? 1 : 0;
  c->AutoUpdate = AutoUpdate ? 1 : 0;
  if (!ApplyLinkEdit(CurrentCurve)) return ModPlotField::Link;
  if (!ErrorBarsX) c->ErrorBarsX = 0;
  else if (!c->XErrors.empty()) c->ErrorBarsX = 1;
  if (!ErrorBarsY) c->ErrorBarsY = 0;
  else if (!c->YErrors.empty()) c->ErrorBarsY = 1;
  PlotSettingsRec& s = w.Settings;
  s.WhiteBackground = WhiteBackground ? 1 : 0;
  s.FrameColor = BorderColor;
  s.GridColor = GridColor;
  s.GridStyle = GridStyle;
  s.ThickFrame = ThickFrame ? 1 : 0;
  const RectRec old{s.Frame[0], s.Frame[1], s.Frame[2], s.Frame[3]};
  bool ok = false;
  int32_t pixels = 0;
  Extended v = ParseNumber(WidthText, ok);
  if (!ok || !FrameSidePixels(v, SiUnits(), pixels)) {
    ErrorBeep();
    return ModPlotField::Width;
  }
  s.Frame[2] = static_cast<int16_t>(s.Frame[0] + pixels);
  w.XRight = s.Frame[2];
  v = ParseNumber(HeightText, ok);
  if (!ok || !FrameSidePixels(v, SiUnits(), pixels)) {
    ErrorBeep();
    return ModPlotField::Height;
  }
  s.Frame[3] = static_cast<int16_t>(s.Frame[1] + pixels);
  w.YBottom = s.Frame[3];
  // Mapping an unchanged frame would only forget the texts' measured sides.
  if (old.Right != s.Frame[2] || old.Bottom != s.Frame[3]) {
    ThePlotEditor().MapPlotText(old, false);
    ThePlotEditor().MapObjects(old);
    ThePlotEditor().KeepPlotOnPage();
    w.MappedRight = w.XRight;
    w.MappedBottom = w.YBottom;
  }
  if (ExchangeXYShown && ExchangeXYChecked) {
    ExchangeXY(*window.ShownPlot(), w);
    ExchangeXYChecked = false;
  }
  if (window.Hooks.Changed) window.Hooks.Changed();
  return ModPlotField::None;
}

ModPlotField ModifyPlotModel::Ok() {
  const ModPlotField refused = StoreCurveSettings();
  if (refused != ModPlotField::None) return refused;
  PlotWindowModel& window = ThePlotWindow();
  MPR* plot = window.ShownPlot();
  window.Working.UndoFlags |= kUndoTexts | kUndoObjects | kUndoSettings;
  LinkEdits.clear();
  RunState.DocumentSaved = false;
  if (plot->Lines.empty()) {
    window.MPRFreshen(PlotsState.CurrentPlot);
    window.DisposePlot(PlotsState.CurrentPlot);
    return ModPlotField::None;
  }
  const std::string title = TitleText.substr(0, kPlotTitleLength);
  plot->Title = title;
  window.Working.Title = title;
  window.TabTitles[static_cast<size_t>(PlotsState.CurrentPlot - 1)] = title;
  window.SetCaption(title);
  CheckX2Y2Scales(*plot, window.Working.Settings);
  window.MPRFreshen(PlotsState.CurrentPlot);
  RecordMacroLine("ModifyPlot " + std::to_string(PlotsState.CurrentPlot) + " Width=" + MacroNumberText(WidthText) +
                  " " + UnitLabel + " Height=" + MacroNumberText(HeightText) + " " + UnitLabel);
  return ModPlotField::None;
}

void ModifyPlotModel::Cancel() {
  PlotWindowModel& window = ThePlotWindow();
  MPR* plot = window.ShownPlot();
  if (plot == nullptr) return;
  // The snapshots hold the plot as it was at opening, applied link edits
  // included, so putting them back undoes every change of the dialog.
  LinkEdits.clear();
  PlotWorkingRec& w = window.Working;
  plot->Texts = plot->UndoTexts;
  plot->Objects = plot->UndoObjects;
  w.Settings = w.UndoSettings;
  plot->Lines = plot->UndoLines;
  const auto& f = w.Settings.Frame;
  w.XLeft = f[0], w.YTop = f[1], w.XRight = f[2], w.YBottom = f[3];
  w.UndoFlags = 0;
  plot->UndoTexts.clear();
  plot->UndoObjects.clear();
  plot->UndoLines.clear();
  window.MPRFreshen(PlotsState.CurrentPlot);
  if (window.Hooks.Changed) window.Hooks.Changed();
}

void ModifyPlotModel::SetIncludeLegend(bool include) {
  IncludeLegend = include;
  ThePlotWindow().Working.Settings.ShowColourScale = include ? 1 : 0;
}

LinkEditRec* ModifyPlotModel::EditOf(int32_t curve) {
  for (LinkEditRec& e : LinkEdits) {
    if (e.Curve == curve) return &e;
  }
  return nullptr;
}

void ModifyPlotModel::TakeLinkEdit(const LinkEditRec& edit) {
  PlotLine* c = Current();
  if (c == nullptr) return;
  LinkEditRec* e = EditOf(CurrentCurve);
  if (e == nullptr) {
    LinkEdits.push_back({});
    e = &LinkEdits.back();
    e->Saved = *c;
  }
  PlotLine saved = std::move(e->Saved);
  *e = edit;
  e->Saved = std::move(saved);
  e->Curve = CurrentCurve;
  e->Applied = false;
  c->FirstRow = edit.FirstRow;
  c->LastRow = edit.LastRow;
  c->TableIndex = edit.TableIndex;
  c->Table = edit.Table;
}

bool ModifyPlotModel::ApplyLinkEdit(int32_t curve) {
  LinkEditRec* e = EditOf(curve);
  MPR* plot = ThePlotWindow().ShownPlot();
  if (e == nullptr || plot == nullptr || TableFormOf(e->Source) == nullptr) return true;
  const TableColumnList* columns = LinkColumns(*e);
  const TableColumn* xc = columns == nullptr ? nullptr : LinkColumn(*columns, e->Source, e->XColumn);
  const TableColumn* yc = columns == nullptr ? nullptr : LinkColumn(*columns, e->Source, e->YColumn);
  if (xc == nullptr || yc == nullptr) {
    ShowMessageKind(GetMessageText(kMsgLinkDataMissing), kKindWarning, true);
    return false;
  }
  PlotLine& c = plot->Lines[static_cast<size_t>(curve)];
  e->Applied = true;
  c.Source = e->Source;
  c.FirstRow = e->FirstRow;
  c.LastRow = e->LastRow;
  if (e->Source != kArraysTable) c.TableIndex = e->TableIndex;
  c.XColumn = e->XColumn;
  c.YColumn = e->YColumn;
  c.XName = e->XName;
  c.YName = e->YName;
  c.XValues.clear();
  c.YValues.clear();
  for (int32_t r = std::max<int32_t>(e->FirstRow, 1); r <= e->LastRow; ++r) {
    const size_t at = static_cast<size_t>(r);
    if (at >= xc->Values.size() || at >= yc->Values.size()) break;
    if (xc->Values[at] == BlankValue || yc->Values[at] == BlankValue) continue;
    c.XValues.push_back(xc->Values[at]);
    c.YValues.push_back(yc->Values[at]);
  }
  c.PointCount = static_cast<int16_t>(c.XValues.size());
  return true;
}

void ModifyPlotModel::DropLinkEdits() {
  MPR* plot = ThePlotWindow().ShownPlot();
  for (const LinkEditRec& e : LinkEdits) {
    if (e.Applied || plot == nullptr || e.Curve >= static_cast<int32_t>(plot->Lines.size())) continue;
    PlotLine& c = plot->Lines[static_cast<size_t>(e.Curve)];
    c.FirstRow = e.Saved.FirstRow;
    c.LastRow = e.Saved.LastRow;
    c.Source = e.Saved.Source;
    c.IsolineValue = e.Saved.IsolineValue;
    c.TableIndex = e.Saved.TableIndex;
    c.Table = e.Saved.Table;
    c.PointCount = e.Saved.PointCount;
    c.XColumn = e.Saved.XColumn;
    c.YColumn = e.Saved.YColumn;
    c.XName = e.Saved.XName;
    c.YName = e.Saved.YName;
  }
  LinkEdits.clear();
}
