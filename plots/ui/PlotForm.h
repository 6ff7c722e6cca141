// The plot window: one tab per plot of the document, the shown plot drawn
// below the tabs in a scroll area that covers the drawn extent. Its state is
// the plot window model (plots/PlotModel.h), which it mirrors.
#pragma once

#include <QScrollArea>
#include <QWidget>
#include <functional>

#include "foundation/DrawingShapes.h"
#include "foundation/ui/GForm.h"

class PlotEditLayer;
class PlotReadoutMode;
class QTabBar;
class QToolButton;
class TPlotForm;
class TTabInfoDlg;

// The drawn plot; its size covers the drawn extent and so sets the scroll
// range.
class PlotCanvasWidget : public QWidget {
 public:
  PlotCanvasWidget(TPlotForm& form, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TPlotForm& form_;
};

class TPlotForm : public TGForm {
 public:
  explicit TPlotForm(QWidget* parent = nullptr);
  ~TPlotForm() override;

  // Draws the shown plot onto Painter at scale 1 (the window's paint, and
  // images of it); returns the drawn extent.
  RectRec DrawShownPlot(QPainter& painter);

  // Window events.
  void FormActivate();
  void PlotTabControlMouseDown(int32_t index);
  void ReturntoDiagramBtnClick();
  // A diagram's plot button shows this window: the button returns there.
  void SetReturnWindow(TGForm* window);
  TGForm* ReturnWindow() const { return returnWindow_; }
  // An opened document's plot window keeps the size it was saved with, which
  // the user may have made smaller than the plot: drawing the plot it shows
  // does not fit the window to it. Another plot, or a new one, does.
  void KeepPlace() override;

  // The tab dialog as the window runs it; tests replace it. It gets the
  // prepared dialog and returns its modal result.
  static inline std::function<int(TTabInfoDlg&)> RunTabInfoDlg;

  QTabBar* PlotTabControl = nullptr;
  QScrollArea* Scroller = nullptr;
  PlotCanvasWidget* Canvas = nullptr;
  QToolButton* ReturntoDiagramBtn = nullptr;
  // The editing of texts and objects over the drawn plot, with the tool bar.
  PlotEditLayer* EditLayer = nullptr;

  // The Edit menu on the shown plot's items (PlotFormEdit.cpp).
  bool HasSelection() const override;
  void FillEditState(EditStateRec& state) const override;
  bool DoEditCommand(EditCommand command) override;
  // Plots > Show Tool Bar and its tool button.
  void ShowToolBar1Click();
  PlotReadoutMode* Readout = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // The tabs, caption, size and drawing follow the model.
  void SyncWithModel();
  void CanvasExtent(const RectRec& extent);
  // Grows the window, inside the workspace, until it shows a page of Page's
  // size whole below the tabs.
  void FitToPage(QSize page);

  TGForm* returnWindow_ = nullptr;
  bool syncing_ = false;
  // The plot and the number of plots the window was last fitted to.
  int32_t fittedPlot_ = 0;
  size_t fittedCount_ = 0;
  bool fitPending_ = false;
  bool keepPlace_ = false;
  int32_t keptPlot_ = -1;  // the plot the kept size belongs to; -1 the next one fitted
  size_t keptCount_ = 0;
};

// The plot window of the program, when there is one.
TPlotForm* PlotForm();
