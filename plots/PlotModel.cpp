#include "plots/PlotModel.h"

#include <algorithm>

#include "foundation/MacroServices.h"
#include "foundation/Preferences.h"
#include "foundation/Globals.h"
#include "plots/ContourSetup.h"
#include "plots/PlotEditor.h"
#include "plots/PlotModifyPlot.h"
#include "plots/PropPlotSettings.h"
#include "tables/TableReshape.h"

namespace {

// The working fields that a new plot and the window at start-up both take
// from the preferences: the per-axis label fonts, the frame and the ticks.
void SettingsFromPreferences(PlotSettingsRec& s) {
  for (size_t axis = 0; axis < 4; ++axis) {
    s.AxisColor[axis] = Preferences.PlotTextValues[axis];
    s.AxisStyle[axis] = Preferences.PlotTextStyles[axis];
    s.AxisFont[axis] = Preferences.PlotTextFonts[axis];
    s.AxisSize[axis] = Preferences.PlotTextSizes[axis];
  }
  s.FrameColor = Preferences.PlotValue73;
  s.ThickFrame = Preferences.ThickPlotBorder;
  s.MajorTick = Preferences.MajorTickSize;
  s.MinorTick = Preferences.MinorTickSize;
  s.GridStyle = Preferences.PlotGrid;
  s.GridColor = Preferences.PlotValue78;
  s.WhiteBackground = 0;
  s.Reserved63 = 1;
  s.LabelOffset = {};
}

}  // namespace

bool PlotWindowHasPlots() { return !PlotsState.PlotList.empty(); }

PlotWindowModel& ThePlotWindow() {
  static PlotWindowModel model;
  return model;
}

void ResetPlotsState() {
  PlotWindowModel& window = ThePlotWindow();
  // The windows that installed the hooks are gone: freeing the plots must not
  // call them.
  window.Hooks = {};
  window.DisposeAll();
  window = PlotWindowModel();
  // The editor outlives the windows: a drag, a tool bar move or a new line
  // left half done would otherwise steer the next plot's first press. Its
  // seams went with the editing layer that installed them.
  ThePlotEditor() = PlotEditor(window);
  PlotsState = {};
  PropPlotSettings = {};
  ContourSettings = {};
  PlotEditState = {};
}

void PlotWindowModel::Notify() {
  if (Hooks.Changed) Hooks.Changed();
}

void PlotWindowModel::CloseWindow() {
  Shown = false;
  if (Hooks.Close) Hooks.Close();
}

void PlotWindowModel::FormCreate() {
  PlotsState.PlotList.clear();
  Working = {};
  Working.XLeft = Preferences.PlotLayout[0];
  Working.YTop = Preferences.PlotLayout[1];
  Working.XRight = static_cast<int16_t>(Preferences.PlotLayout[0] + Preferences.PlotWidth);
  Working.YBottom = static_cast<int16_t>(Preferences.PlotLayout[1] + Preferences.PlotHeight);
  PlotSettingsRec& s = Working.Settings;
  s.Frame = {Working.XLeft, Working.YTop, Working.XRight, Working.YBottom};
  SettingsFromPreferences(s);
  s.WindowHeight = static_cast<int16_t>(Working.YBottom + 75);
  s.WindowWidth = static_cast<int16_t>(Working.XRight + 75);
  s.ShowColourScale = 1;
  Working.MappedRight = Working.XRight;
  Working.MappedBottom = Working.YBottom;
  TabTitles.clear();
  TabIndex = -1;
  ToolBarVisible = false;
  Caption = "Plot Window 0";
  Shown = false;
}

MPR& PlotWindowModel::CreateMPRPtr() {
  auto plot = std::make_unique<MPR>();
  MPR& p = *plot;
  const int16_t left = Preferences.PlotLayout[0];
  const int16_t top = Preferences.PlotLayout[1];
  p.XLeft = left;
  p.XRight = static_cast<int16_t>(Preferences.PlotWidth + left);
  p.YBottom = static_cast<int16_t>(Preferences.PlotHeight + top + TabHeight);
  p.YTop = static_cast<int16_t>(top + TabHeight);
  PlotSettingsRec& s = p.Settings;
  s.Frame = {p.XLeft, p.YTop, p.XRight, p.YBottom};
  p.MappedRight = p.XRight;
  p.MappedBottom = p.YBottom;
  p.CurrentText = -1;
  SettingsFromPreferences(s);
  // A plot that is never shown must store what a shown one stores, or the
  // document would change when it is next opened and saved.
  s.ResolutionX = s.ResolutionY = kPlotScreenResolution;
  // In the margin right of the frame, which the window keeps 80 pixels wide,
  // clear of the right axis' numbers: over the frame the bar would hide
  // the curves.
  s.ToolBarLeft = static_cast<int16_t>(p.XRight + kToolBarMargin);
  s.ToolBarTop = p.YTop;
  s.ToolBarVisible = 1;
  s.WindowHeight = static_cast<int16_t>(p.YBottom + 100);
  s.WindowWidth = static_cast<int16_t>(p.XRight + 80);
  // A window the user enlarged keeps its size when the new plot's tab opens
  // (its size out of maximised state, which is all the model holds).
  if (Shown && !PlotsState.PlotList.empty()) {
    s.WindowHeight = static_cast<int16_t>(std::clamp(WindowHeight, int32_t{s.WindowHeight}, int32_t{INT16_MAX}));
    s.WindowWidth = static_cast<int16_t>(std::clamp(WindowWidth, int32_t{s.WindowWidth}, int32_t{INT16_MAX}));
  }
  s.ShowColourScale = 1;
  p.DragIndex = -1;
  PlotsState.PlotList.push_back(std::move(plot));
  const int32_t count = static_cast<int32_t>(PlotsState.PlotList.size());
  p.Title = "Plot " + std::to_string(count);
  p.PlotNumber = count;
  TabTitles.push_back(p.Title);
  Notify();
  return p;
}

MPR* PlotWindowModel::ShownPlot() {
  const int32_t n = Working.PlotNumber;
  if (n < 1 || n > static_cast<int32_t>(PlotsState.PlotList.size())) return nullptr;
  return PlotsState.PlotList[n - 1].get();
}

PlotText* PlotWindowModel::NewText(int32_t plotNumber, const std::string& text, uint8_t orientation,
                                   int16_t legendCurve, int16_t fontNumber, int16_t size, int16_t style,
                                   int16_t color, uint8_t opaque) {
  MPR* plot = nullptr;
  if (plotNumber < 1) plot = ShownPlot();
  else if (plotNumber <= static_cast<int32_t>(PlotsState.PlotList.size()))
    plot = PlotsState.PlotList[plotNumber - 1].get();
  if (plot == nullptr) return nullptr;
  PlotText item;
  item.Text = text.substr(0, kPlotTextLength);
  item.Orientation = orientation;
  item.LegendCurve = legendCurve;
  item.FontNumber = fontNumber;
  item.Size = size;
  item.Style = style;
  item.Color = color;
  item.Opaque = opaque;
  if (ShownPlot() != nullptr) {
    const auto& frame = Working.Settings.Frame;
    item.Left = static_cast<int16_t>((frame[0] + frame[2]) / 2 - 25);
    item.Top = static_cast<int16_t>(frame[1] + 15);
  } else {
    item.Left = 25;
    item.Top = 50;
  }
  item.SavedRect = {item.Left, item.Top, item.Right, item.Bottom};
  plot->Texts.push_back(item);
  return &plot->Texts.back();
}

void PlotWindowModel::PlotTabControlChange() {
  const int32_t k = TabIndex;
  if (k < 0 || k >= static_cast<int32_t>(PlotsState.PlotList.size())) return;
  const MPR& p = *PlotsState.PlotList[k];
  PlotsState.CurrentPlot = k + 1;
  Working.XLeft = p.XLeft;
  Working.XRight = p.XRight;
  Working.YBottom = p.YBottom;
  Working.YTop = p.YTop;
  Working.Settings = p.Settings;
  Working.UndoSettings = p.Settings;
  Working.PlotNumber = k + 1;
  Working.MappedRight = p.MappedRight;
  Working.MappedBottom = p.MappedBottom;
  Working.DragIndex = p.DragIndex;
  Working.SelectionKind = p.SelectionKind;
  Working.Title = p.Title;
  Working.UndoFlags = p.UndoFlags;
  Working.CurrentText = p.CurrentText;
  ToolBarVisible = p.Settings.ToolBarVisible != 0;
  ToolBarLeft = p.Settings.ToolBarLeft;
  ToolBarTop = p.Settings.ToolBarTop;
  // The size the plot keeps for the window when it is not maximised: a
  // maximised window keeps its own size (the form does not resize it), but
  // the plot's stored size must not become another plot's, or an unshown
  // window's first size, at the next store.
  WindowHeight = p.Settings.WindowHeight;
  WindowWidth = p.Settings.WindowWidth;
  SetCaption(Working.Title);
  if (Hooks.CheckHotWire) Hooks.CheckHotWire();
  Notify();
}

void PlotWindowModel::SelectTab(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(PlotsState.PlotList.size())) return;
  if (TabIndex >= 0) MPRFreshen(TabIndex + 1);
  TabIndex = index;
  PlotTabControlChange();
}

void PlotWindowModel::MPRFreshen(int32_t n) {
  if (n < 1 || n > static_cast<int32_t>(PlotsState.PlotList.size())) return;
  // Only the loaded plot has a working copy; storing it into another plot
  // (or storing the empty copy before any plot was loaded) would overwrite
  // that plot with foreign settings.
  if (Working.PlotNumber != n || TabIndex != n - 1) return;
  MPR& p = *PlotsState.PlotList[n - 1];
  p.Title = TabTitles[n - 1].substr(0, kPlotTitleLength);
  p.XLeft = Working.XLeft;
  p.XRight = Working.XRight;
  p.YBottom = Working.YBottom;
  p.YTop = Working.YTop;
  p.Settings = Working.Settings;
  p.Settings.ToolBarVisible = ToolBarVisible ? 1 : 0;
  p.Settings.ToolBarLeft = static_cast<int16_t>(ToolBarLeft);
  p.Settings.ToolBarTop = static_cast<int16_t>(ToolBarTop);
  p.Settings.WindowHeight = static_cast<int16_t>(WindowHeight);
  p.Settings.WindowWidth = static_cast<int16_t>(WindowWidth);
  p.SettingsCopy = p.Settings;
  p.PlotNumber = n;
  p.MappedRight = Working.MappedRight;
  p.MappedBottom = Working.MappedBottom;
  p.DragIndex = Working.DragIndex;
  p.SelectionKind = Working.SelectionKind;
  p.UndoFlags = Working.UndoFlags;
  p.CurrentText = Working.CurrentText;
}

void PlotWindowModel::ClearUndo() {
  Working.UndoFlags = 0;
  if (MPR* plot = ShownPlot()) {
    plot->UndoFlags = 0;
    plot->UndoTexts.clear();
    plot->UndoObjects.clear();
    plot->UndoLines.clear();
  }
}

void PlotWindowModel::DisposePlot(int32_t n) {
  if (n < 1 || n > static_cast<int32_t>(PlotsState.PlotList.size())) return;
  ClearUndo();
  PlotsState.PlotList.erase(PlotsState.PlotList.begin() + (n - 1));
  if (n <= static_cast<int32_t>(TabTitles.size())) TabTitles.erase(TabTitles.begin() + (n - 1));
  // The working copy belonged to a plot that is gone or has moved.
  Working.PlotNumber = 0;
  if (PlotsState.PlotList.empty()) {
    TabIndex = -1;
    PlotsState.CurrentPlot = 0;
    Notify();
    CloseWindow();
    return;
  }
  TabIndex = 0;
  PlotTabControlChange();
}

void PlotWindowModel::DisposeAll() {
  while (!PlotsState.PlotList.empty()) DisposePlot(static_cast<int32_t>(PlotsState.PlotList.size()));
  PlotsState.PlotList.clear();
  TabTitles.clear();
  TabIndex = -1;
  Working.PlotNumber = 0;
}

void PlotWindowModel::SetCaption(const std::string& title) {
  Caption = title.empty() ? "Plot Window " + std::to_string(PlotsState.CurrentPlot) : title.substr(0, 255);
}

void PlotWindowModel::ChangeTabInfo(int32_t position, const std::string& title, int32_t newPosition) {
  const int32_t count = static_cast<int32_t>(PlotsState.PlotList.size());
  if (position < 1 || position > count) return;
  RunState.DocumentSaved = false;
  const std::string cut = title.substr(0, kPlotTitleLength);
  PlotsState.PlotList[position - 1]->Title = cut;
  TabTitles[position - 1] = cut;
  if (Working.PlotNumber == position) Working.Title = cut;
  SetCaption(cut);
  if (newPosition != position && newPosition >= 1 && newPosition <= count) {
    MPRFreshen(position);
    auto plot = std::move(PlotsState.PlotList[position - 1]);
    PlotsState.PlotList.erase(PlotsState.PlotList.begin() + (position - 1));
    PlotsState.PlotList.insert(PlotsState.PlotList.begin() + (newPosition - 1), std::move(plot));
    std::string tab = TabTitles[position - 1];
    TabTitles.erase(TabTitles.begin() + (position - 1));
    TabTitles.insert(TabTitles.begin() + (newPosition - 1), tab);
    TabIndex = newPosition - 1;
    Working.PlotNumber = 0;
    PlotTabControlChange();
  }
  std::vector<int32_t> oldNumbers;
  for (const auto& plot : PlotsState.PlotList) oldNumbers.push_back(plot->PlotNumber);
  if (Hooks.RenumberPlotButtons) Hooks.RenumberPlotButtons(oldNumbers);
  for (size_t i = 0; i < PlotsState.PlotList.size(); ++i)
    PlotsState.PlotList[i]->PlotNumber = static_cast<int32_t>(i + 1);
  Notify();
}

void PlotWindowModel::DeleteFromTabDialog(int32_t position) {
  if (position < 1 || position > static_cast<int32_t>(PlotsState.PlotList.size())) return;
  DisposePlot(position);
  if (Hooks.DeletePlotButtons) Hooks.DeletePlotButtons(position);
  RunState.DocumentSaved = false;
}

void PlotWindowModel::DeletePlots(std::vector<int32_t> numbers) {
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  for (auto it = numbers.rbegin(); it != numbers.rend(); ++it) {
    const int32_t n = *it;
    if (n < 1 || n > static_cast<int32_t>(PlotsState.PlotList.size())) continue;
    DisposePlot(n);
    if (Hooks.DeletePlotButtons) Hooks.DeletePlotButtons(n);
    if (RunState.MacroRecording) RecordMacroLine("DeletePlot " + std::to_string(n));
  }
  RunState.DocumentSaved = false;
}

bool PlotWindowModel::X2ScaleExists() {
  const MPR* plot = ShownPlot();
  return plot != nullptr && UpperXCurve(*plot) != nullptr;
}

bool PlotWindowModel::Y2ScaleExists() {
  const MPR* plot = ShownPlot();
  return plot != nullptr && RightYCurve(*plot) != nullptr;
}

bool ShowPlot(int32_t n) {
  PlotWindowModel& window = ThePlotWindow();
  if (n == 0) n = PlotsState.CurrentPlot;
  if (n < 1 || n > static_cast<int32_t>(PlotsState.PlotList.size())) return false;
  window.SelectTab(n - 1);
  window.Shown = true;
  if (window.Hooks.Show) window.Hooks.Show();
  return true;
}

void RenumberTableCurves(int32_t kind, const ColumnMoves& moves) {
  for (const auto& plot : PlotsState.PlotList)
    for (PlotLine& curve : plot->Lines)
      if (curve.Source == kind) RenumberCurveColumns(moves, curve.XColumn, curve.YColumn);
}
