#include "plots/ui/PlotReadoutMode.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include "foundation/Globals.h"
#include "platform/qt/QtPlatform.h"
#include "plots/PlotModel.h"
#include "plots/ui/PlotForm.h"

namespace {

// Pen colour 255 of the program's colour values: red.
const QColor kCrossHairColor(255, 0, 0);

// Paints the cross-hair over the canvas from the mode's state; the pointer
// passes through it to the canvas.
class CrossHairOverlay : public QWidget {
 public:
  CrossHairOverlay(const PlotReadoutMode& mode, QWidget* canvas) : QWidget(canvas), mode_(mode) {
    setObjectName(QStringLiteral("CrossHair"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    mode_.DrawCrossHair(painter);
  }

 private:
  const PlotReadoutMode& mode_;
};

bool IsMouseClick(QEvent::Type type) {
  return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
         type == QEvent::MouseButtonDblClick || type == QEvent::Wheel;
}

}  // namespace

PlotReadoutMode::PlotReadoutMode(TPlotForm& form) : QObject(&form), form_(form) {
  overlay_ = new CrossHairOverlay(*this, form.Canvas);
  form.installEventFilter(this);
}

PlotReadoutMode::~PlotReadoutMode() {
  if (active_) qApp->removeEventFilter(this);
}

void PlotReadoutMode::DrawCrossHair(QPainter& painter) const {
  if (!active_) return;
  const ReadoutFrameRec& f = readout_.Frame;
  painter.setPen(kCrossHairColor);
  painter.drawLine(f.XLeft, crossHair_.y(), f.XRight, crossHair_.y());
  painter.drawLine(crossHair_.x(), f.YBottom, crossHair_.x(), f.YTop);
}

void PlotReadoutMode::Start() {
  PlotWindowModel& model = ThePlotWindow();
  const MPR* plot = model.ShownPlot();
  const PlotWorkingRec& w = model.Working;
  if (PrintState.Printing || plot == nullptr || !SetupReadout(readout_, *plot, {w.XLeft, w.XRight, w.YBottom, w.YTop}))
    return;
  active_ = true;
  savedCaption_ = form_.windowTitle();
  form_.Canvas->setCursor(Qt::BlankCursor);
  overlay_->setGeometry(form_.Canvas->rect());
  overlay_->show();
  overlay_->raise();
  qApp->installEventFilter(this);
  MovePointer(QCursor::pos());
}

void PlotReadoutMode::End() {
  if (!active_) return;
  active_ = false;
  qApp->removeEventFilter(this);
  overlay_->hide();
  form_.Canvas->unsetCursor();
  form_.setWindowTitle(savedCaption_);
}

// The pointer, kept on the frame, moves the cross-hair and the caption.
void PlotReadoutMode::MovePointer(const QPoint& global) {
  QWidget* viewport = form_.Scroller->viewport();
  const QPoint client = viewport->mapFromGlobal(global);
  const int32_t scrollX = form_.Scroller->horizontalScrollBar()->value();
  const int32_t scrollY = form_.Scroller->verticalScrollBar()->value();
  const PointRec p = ClampToFrame(readout_, {client.x(), client.y()}, scrollX, scrollY);
  const QPoint onCanvas(p.X + scrollX, p.Y + scrollY);
  if (onCanvas == crossHair_ && overlay_->isVisible()) return;
  crossHair_ = onCanvas;
  overlay_->update();
  form_.setWindowTitle(FromZolText(ShowReadout(readout_, p, scrollX, scrollY)));
}

bool PlotReadoutMode::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (!active_) {
    if (watched != &form_ || type != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers others = key->modifiers() & ~(Qt::ControlModifier | Qt::KeypadModifier);
    if (key->key() == Qt::Key_Control && others == Qt::NoModifier && !key->isAutoRepeat()) Start();
    return active_;
  }
  switch (type) {
    case QEvent::MouseMove:
      MovePointer(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
      return true;
    case QEvent::KeyRelease:
      if (static_cast<QKeyEvent*>(event)->isAutoRepeat()) return true;
      End();
      return true;
    case QEvent::KeyPress:
      if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Control) return true;
      // Another key ends the read-out and goes on to where it was going.
      End();
      return false;
    case QEvent::ShortcutOverride:
      // A Ctrl shortcut: the read-out ends and the main window acts on it.
      if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Control) End();
      return false;
    case QEvent::WindowDeactivate:
      // Without the keyboard the release of Ctrl would never come.
      if (watched == form_.window()) End();
      return false;
    case QEvent::ApplicationStateChange:
      End();
      return false;
    default:
      break;
  }
  // Clicks meant for the plot window do nothing while it reads out.
  auto* widget = qobject_cast<QWidget*>(watched);
  return IsMouseClick(type) && widget != nullptr && (widget == &form_ || form_.isAncestorOf(widget));
}
