// The plots of the document and the plot window's working copy of the shown
// one, without any widget: macros, documents and tests create, load, store
// and dispose of plots here, and the plot window mirrors this state.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Globals.h"
#include "plots/PlotRecords.h"

class PlotCanvas;

// How far right of the frame a new plot's drawing tool bar stands.
constexpr int16_t kToolBarMargin = 48;

struct PlotsStateRec {
  // The plots in tab order: tab k shows PlotList[k].
  std::vector<std::unique_ptr<MPR>> PlotList;
  // The 1-based number of the plot that a dialog or a macro command works on.
  int32_t CurrentPlot = 0;
  // Drawing scale of plots: 1 on screen, set by printing and copies.
  Extended PlotScale = 1.0L;
  // Screen pixels per inch that plot sizes in inches and centimetres use;
  // the plot window sets it from its screen.
  int32_t PlotPixelsPerInch = 96;
};
inline PlotsStateRec PlotsState;
// The plot window holds at least one plot.
bool PlotWindowHasPlots();
// The resolution the plot window gives every plot it shows.
constexpr int16_t kPlotScreenResolution = 96;

// The seams to the windows around the plot window: the diagram's plot
// buttons, the refresh of curves that follow their tables, and the widget.
struct PlotWindowHooks {
  // Removes the diagram buttons of plot N and renumbers those of later plots.
  std::function<void(int32_t)> DeletePlotButtons;
  // The plots were reordered: OldNumbers[i] is the number the plot now at
  // position i + 1 had; each button follows its plot.
  std::function<void(const std::vector<int32_t>& oldNumbers)> RenumberPlotButtons;
  // Curves that follow their tables re-read them.
  std::function<void()> CheckHotWire;
  // The tabs, the shown plot or the caption changed: the widget redraws.
  std::function<void()> Changed;
  // The window is to be hidden and the next child window activated.
  std::function<void()> Close;
  // The window is to be shown and brought to the front.
  std::function<void()> Show;
  // A canvas that measures texts in the fonts the window draws with, so
  // that labels are placed where their drawn boxes fit.
  std::function<std::unique_ptr<PlotCanvas>()> MeasuringCanvas;
  // The window on the screen draws the plot it shows now if it has not yet:
  // drawing measures the plot's texts, which a save then stores as opening
  // the document will measure them.
  std::function<void()> DrawPending;
};

// The window's private copy of the shown plot. Curves, texts and objects stay
// in the plot's record; the rest is copied in by PlotTabControlChange and
// back by MPRFreshen.
struct PlotWorkingRec {
  int16_t XLeft = 0, XRight = 0, YBottom = 0, YTop = 0;
  PlotSettingsRec Settings;
  PlotSettingsRec UndoSettings;
  int32_t PlotNumber = 0;  // 0 until a plot is loaded
  int32_t MappedRight = 0, MappedBottom = 0;
  int32_t DragIndex = -1;
  uint8_t SelectionKind = 0;
  std::string Title;
  std::string UndoTitle;  // the title as the settings' snapshot was taken
  uint8_t UndoFlags = 0;
  int32_t CurrentText = -1;
};

class PlotWindowModel {
 public:
  PlotWindowHooks Hooks;
  PlotWorkingRec Working;
  std::vector<std::string> TabTitles;
  int32_t TabIndex = -1;
  // The window itself: its caption, size, state and tool bar.
  std::string Caption = "Plot Window 0";
  int32_t WindowWidth = 0, WindowHeight = 0;
  bool Shown = false;
  bool ToolBarVisible = false;
  int32_t ToolBarLeft = 0, ToolBarTop = 0;
  // Height of the tab strip above the frame.
  int32_t TabHeight = 0;

  // Sets the working frame and settings from the preferences, as at start-up.
  void FormCreate();
  // A new plot with the preference defaults, appended with its tab; the shown
  // tab does not change.
  MPR& CreateMPRPtr();
  // A text item appended to plot PlotNumber, or to the shown plot for a
  // number below 1; null when there is no such plot.
  PlotText* NewText(int32_t plotNumber, const std::string& text, uint8_t orientation, int16_t legendCurve,
                    int16_t fontNumber, int16_t size, int16_t style, int16_t color, uint8_t opaque);
  // Loads the plot of the selected tab into the working copy.
  void PlotTabControlChange();
  // Selects tab Index (0-based), storing the shown plot first, and loads it.
  void SelectTab(int32_t index);
  // Stores the working copy into plot N when N is the loaded plot.
  void MPRFreshen(int32_t n);
  // Frees plot N and its tab; the first tab is then loaded, or the window
  // closes when none is left.
  void DisposePlot(int32_t n);
  void DisposeAll();
  void ClearUndo();
  // The tab dialog's OK: a new title for plot Position, moved to NewPosition.
  void ChangeTabInfo(int32_t position, const std::string& title, int32_t newPosition);
  // The tab dialog's Delete for plot Position.
  void DeleteFromTabDialog(int32_t position);
  // Deletes the plots of Numbers (1-based, any order), the highest first,
  // recording each while macros are recorded.
  void DeletePlots(std::vector<int32_t> numbers);
  // The window's caption: Title, or "Plot Window " and CurrentPlot.
  void SetCaption(const std::string& title);
  // The plot in the working copy, null when none is loaded.
  MPR* ShownPlot();
  bool X2ScaleExists();
  bool Y2ScaleExists();

 private:
  void Notify();
  void CloseWindow();
};

// The one plot window model of the program.
PlotWindowModel& ThePlotWindow();
// The plots back to a program just started: no plot, the plot window and the
// property plot and contour settings as first made.
void ResetPlotsState();

// Renumbers the columns of every plot curve drawn from a table of Kind after
// the table's columns moved.
void RenumberTableCurves(int32_t kind, const std::vector<std::pair<int32_t, int32_t>>& moves);

// Shows plot N (0: CurrentPlot) in the plot window and brings it to the
// front; false when there is no such plot.
bool ShowPlot(int32_t n);
