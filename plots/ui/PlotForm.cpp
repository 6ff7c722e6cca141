#include "plots/ui/PlotForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QPainter>
#include <QPalette>
#include <QSpinBox>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "platform/qt/QtPlatform.h"
#include "plots/PlotDisplay.h"
#include "plots/PlotModel.h"
#include "plots/ui/PlotEditLayer.h"
#include "plots/ui/PlotReadoutMode.h"
#include "plots/ui/PlotToolBar.h"
#include "plots/ui/QtPlotCanvas.h"
#include "tables/ui/TabInfoDlg.h"

namespace {

TPlotForm* thePlotForm = nullptr;

// Room kept right of and below the drawn extent.
constexpr int32_t kExtentMargin = 16;

}  // namespace

TPlotForm* PlotForm() { return thePlotForm; }

PlotCanvasWidget::PlotCanvasWidget(TPlotForm& form, QWidget* parent) : QWidget(parent), form_(form) {
  setObjectName(QStringLiteral("PlotCanvas"));
  setAutoFillBackground(false);
}

void PlotCanvasWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  form_.DrawShownPlot(painter);
}

TPlotForm::TPlotForm(QWidget* parent) : TGForm(kPlotTag, parent) {
  setObjectName(QStringLiteral("PlotForm"));
  setProperty("helpTopic", kHelpPlotWindow);
  auto* body = new QWidget;
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  PlotTabControl = new QTabBar(body);
  PlotTabControl->setObjectName(QStringLiteral("PlotTabControl"));
  PlotTabControl->setExpanding(false);
  PlotTabControl->setContextMenuPolicy(Qt::CustomContextMenu);
  layout->addWidget(PlotTabControl);
  Scroller = new QScrollArea(body);
  Scroller->setWidgetResizable(false);
  Scroller->setFrameShape(QFrame::NoFrame);
  Canvas = new PlotCanvasWidget(*this, Scroller);
  Scroller->setWidget(Canvas);
  EditLayer = new PlotEditLayer(*this, Canvas);
  layout->addWidget(Scroller, 1);
  Readout = new PlotReadoutMode(*this);
  setWidget(body);
  ReturntoDiagramBtn = new QToolButton(this);
  ReturntoDiagramBtn->setObjectName(QStringLiteral("ReturntoDiagramBtn"));
  ReturntoDiagramBtn->setText(QStringLiteral("Return"));
  ReturntoDiagramBtn->hide();
  connect(ReturntoDiagramBtn, &QToolButton::clicked, this, [this] { ReturntoDiagramBtnClick(); });
  connect(PlotTabControl, &QTabBar::currentChanged, this, [this](int index) {
    if (syncing_ || index < 0) return;
    ThePlotWindow().SelectTab(index);
  });
  connect(PlotTabControl, &QTabBar::customContextMenuRequested, this,
          [this](const QPoint& at) { PlotTabControlMouseDown(PlotTabControl->tabAt(at)); });
  connect(this, &QMdiSubWindow::aboutToActivate, this, [this] { FormActivate(); });

  PlotWindowModel& model = ThePlotWindow();
  model.FormCreate();
  model.Hooks.Changed = [this] { SyncWithModel(); };
  model.Hooks.Close = [this] {
    Hide();
    if (mdiArea() != nullptr) mdiArea()->activateNextSubWindow();
  };
  model.Hooks.Show = [this] { ShowInFront(); };
  model.Hooks.MeasuringCanvas = MakeMeasuringPlotCanvas;
  model.Hooks.DrawPending = [this] {
    if (Canvas->isVisible()) Canvas->repaint();
  };
  model.WindowWidth = model.Working.Settings.WindowWidth;
  model.WindowHeight = model.Working.Settings.WindowHeight;
  resize(model.WindowWidth, model.WindowHeight);
  setWindowTitle(FromZolText(model.Caption));
  thePlotForm = this;
}

TPlotForm::~TPlotForm() {
  PlotWindowModel& model = ThePlotWindow();
  model.Hooks.Changed = nullptr;
  model.Hooks.Close = nullptr;
  model.Hooks.Show = nullptr;
  model.Hooks.MeasuringCanvas = nullptr;
  model.Hooks.DrawPending = nullptr;
  if (thePlotForm == this) thePlotForm = nullptr;
  ForgetChildWindow(this);
}

void TPlotForm::SyncWithModel() {
  PlotWindowModel& model = ThePlotWindow();
  syncing_ = true;
  while (PlotTabControl->count() > static_cast<int>(model.TabTitles.size())) PlotTabControl->removeTab(PlotTabControl->count() - 1);
  for (size_t i = 0; i < model.TabTitles.size(); ++i) {
    const QString title = FromZolText(model.TabTitles[i]);
    if (static_cast<int>(i) >= PlotTabControl->count()) PlotTabControl->addTab(title);
    else if (PlotTabControl->tabText(static_cast<int>(i)) != title) PlotTabControl->setTabText(static_cast<int>(i), title);
  }
  // A tab bar changed while its window is hidden does not tell the layout
  // that it needs another height: without this, the tabs of plots made
  // before the window opens (a document's) would stay zero pixels high.
  PlotTabControl->updateGeometry();
  if (model.TabIndex >= 0 && model.TabIndex < PlotTabControl->count()) PlotTabControl->setCurrentIndex(model.TabIndex);
  syncing_ = false;
  setWindowTitle(FromZolText(model.Caption));
  if (!isMaximized() && !isMinimized() && model.WindowWidth > 0 && model.WindowHeight > 0 &&
      (width() != model.WindowWidth || height() != model.WindowHeight)) {
    resize(model.WindowWidth, model.WindowHeight);
  }
  // The frame at least; the drawing then grows the canvas to what it drew.
  const PlotWorkingRec& w = model.Working;
  const QSize frame(w.XRight + kExtentMargin, w.YBottom + kExtentMargin);
  if (Canvas->width() < frame.width() || Canvas->height() < frame.height()) {
    Canvas->resize(Canvas->size().expandedTo(frame));
  }
  // A plot shown for the first time, or another one, opens whole: the
  // drawing later grows the window to its axis titles too.
  if (w.PlotNumber != fittedPlot_ || PlotsState.PlotList.size() != fittedCount_) {
    fittedPlot_ = w.PlotNumber;
    fittedCount_ = PlotsState.PlotList.size();
    FitToPage(Canvas->size());
  }
  EditLayer->PlaceToolBar();
  Canvas->update();
}

RectRec TPlotForm::DrawShownPlot(QPainter& painter) {
  PlotWindowModel& model = ThePlotWindow();
  const PlotWorkingRec& w = model.Working;
  const bool white = w.Settings.WhiteBackground != 0;
  painter.fillRect(painter.viewport(), white ? QColor(Qt::white) : QApplication::palette().color(QPalette::Button));
  MPR* plot = model.ShownPlot();
  RectRec extent{w.XLeft, w.YTop, w.XRight, w.YBottom};
  if (PrintState.Printing || plot == nullptr) return extent;
  PlotsState.PlotScale = 1.0L;
  QtPlotCanvas canvas(painter);
  PlotPainter engine(canvas, ScreenOutput());
  engine.DisplayPlot(*plot, {w.XLeft, w.YTop, w.XRight, w.YBottom}, w.Settings);
  extent = engine.Extent();
  CanvasExtent(extent);
  return extent;
}

void TPlotForm::CanvasExtent(const RectRec& extent) {
  QSize wanted(std::max(extent.Right, 1) + kExtentMargin, std::max(extent.Bottom, 1) + kExtentMargin);
  // The drawing tool bar in the margin beside the frame is part of the page.
  const PlotWindowModel& model = ThePlotWindow();
  if (model.ToolBarVisible) {
    const QSize bar = EditLayer->ToolBar->size();
    wanted = wanted.expandedTo(QSize(model.ToolBarLeft + bar.width() + 2, model.ToolBarTop + bar.height() + 2));
  }
  if (Canvas->size() == wanted) return;
  // Resizing inside a paint would paint again at once; the next turn does it.
  QTimer::singleShot(0, this, [this, wanted] {
    Canvas->resize(wanted);
    FitToPage(wanted);
  });
}

void TPlotForm::KeepPlace() {
  keepPlace_ = true;
  keptPlot_ = -1;
}

void TPlotForm::FitToPage(QSize page) {
  // Only a window of the workspace is fitted to it.
  if (mdiArea() == nullptr) return;
  if (keepPlace_) {
    const int32_t shown = ThePlotWindow().Working.PlotNumber;
    if (keptPlot_ < 0) {
      keptPlot_ = shown;
      keptCount_ = PlotsState.PlotList.size();
    }
    if (shown == keptPlot_ && PlotsState.PlotList.size() == keptCount_) {
      fitPending_ = false;
      return;
    }
    keepPlace_ = false;
  }
  fitPending_ = !isVisible();
  if (fitPending_) return;
  const int border = 2 * Scroller->frameWidth();
  const QSize content(std::max(page.width() + border, PlotTabControl->sizeHint().width()),
                      PlotTabControl->sizeHint().height() + page.height() + border);
  FitToContent(content, pos(), true);
}

void TPlotForm::showEvent(QShowEvent* event) {
  TGForm::showEvent(event);
  // The window was fitted while hidden: the workspace's room is known now.
  if (fitPending_) QTimer::singleShot(0, this, [this] { FitToPage(Canvas->size()); });
}

void TPlotForm::FormActivate() {
  Children.ActiveChild = this;
  PlotWindowModel& model = ThePlotWindow();
  PlotsState.CurrentPlot = model.Working.PlotNumber;
  if (PrintState.Printing) return;
  model.Working.Settings.ResolutionX = kPlotScreenResolution;
  model.Working.Settings.ResolutionY = kPlotScreenResolution;
  if (!PlotsState.PlotList.empty() && PlotsState.CurrentPlot >= 1 &&
      PlotsState.CurrentPlot <= static_cast<int32_t>(PlotsState.PlotList.size())) {
    model.MPRFreshen(PlotsState.CurrentPlot);
    model.TabIndex = PlotsState.CurrentPlot - 1;
    model.PlotTabControlChange();
  } else if (!PlotsState.PlotList.empty()) {
    model.SelectTab(0);
  }
}

void TPlotForm::PlotTabControlMouseDown(int32_t index) {
  PlotWindowModel& model = ThePlotWindow();
  if (index < 0 || index >= static_cast<int32_t>(PlotsState.PlotList.size())) return;
  model.SelectTab(index);
  const int32_t position = index + 1;
  TTabInfoDlg dialog(this);
  dialog.setWindowTitle(QStringLiteral("Information for Plot ") + QString::number(position));
  dialog.SetInfo(PlotsState.PlotList[index]->Title, position, static_cast<int32_t>(PlotsState.PlotList.size()));
  const int result = RunTabInfoDlg ? RunTabInfoDlg(dialog) : dialog.exec();
  if (result == QDialog::Accepted) {
    model.ChangeTabInfo(position, dialog.Title(), dialog.Position());
  } else if (result == TTabInfoDlg::kDeleteResult) {
    model.DeleteFromTabDialog(position);
  }
}

void TPlotForm::SetReturnWindow(TGForm* window) {
  returnWindow_ = window;
  ReturntoDiagramBtn->setVisible(window != nullptr);
  ReturntoDiagramBtn->raise();
}

void TPlotForm::ReturntoDiagramBtnClick() {
  if (returnWindow_ == nullptr) return;
  ReturntoDiagramBtn->hide();
  ThePlotWindow().MPRFreshen(ThePlotWindow().Working.PlotNumber);
  Hide();
  returnWindow_->Show();
  returnWindow_->raise();
}

void TPlotForm::closeEvent(QCloseEvent* event) {
  ThePlotWindow().MPRFreshen(ThePlotWindow().Working.PlotNumber);
  TGForm::closeEvent(event);
}

void TPlotForm::resizeEvent(QResizeEvent* event) {
  TGForm::resizeEvent(event);
  PlotWindowModel& model = ThePlotWindow();
  if (!syncing_ && !isMaximized() && !isMinimized()) {
    model.WindowWidth = width();
    model.WindowHeight = height();
  }
  ReturntoDiagramBtn->move(width() - ReturntoDiagramBtn->width(), height() - ReturntoDiagramBtn->height());
}
