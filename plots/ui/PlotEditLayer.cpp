#include "plots/ui/PlotEditLayer.h"

#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "plots/PlotEditor.h"
#include "plots/PlotModel.h"
#include "plots/ui/AllignDlg.h"
#include "plots/ui/ModAxisDlg.h"
#include "plots/ui/ModPlotDlg.h"
#include "plots/ui/PlotBoxDlg.h"
#include "plots/ui/PlotForm.h"
#include "plots/ui/PlotLineDlg.h"
#include "plots/ui/PlotTextDlg.h"
#include "plots/ui/PlotToolBar.h"

namespace {

int RunDialog(QDialog& dialog) { return RunPlotEditDialog ? RunPlotEditDialog(dialog) : dialog.exec(); }

PointRec PointOf(QPoint p) { return {p.x(), p.y()}; }

// The outline of a selected text: a red dotted rectangle a little larger than
// very small texts.
QRect TextOutline(const PlotText& t) {
  RectRec r{t.Left, t.Top, t.Right, t.Bottom};
  if (r.Bottom < r.Top) r = {r.Left, r.Bottom + 6, r.Right, r.Top + 6};
  if (r.Right - r.Left < 4) {
    r.Left -= 3;
    r.Right += 3;
  }
  if (r.Bottom - r.Top < 5) {
    r.Top -= 3;
    r.Bottom += 3;
  }
  return QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
}

// The rounding a new rectangle takes from the last one drawn.
int32_t NewBoxRounding(const MPR& plot) {
  for (auto it = plot.Objects.rbegin(); it != plot.Objects.rend(); ++it) {
    if (it->Kind == kObjectRectangle) return it->Size;
  }
  return 0;
}

}  // namespace

PlotKeysRec PlotKeysOf(Qt::KeyboardModifiers modifiers) {
  return {modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::ControlModifier)};
}

PlotEditLayer::PlotEditLayer(TPlotForm& form, QWidget* canvas) : QWidget(canvas), form_(form), canvas_(canvas) {
  setObjectName(QStringLiteral("PlotEditLayer"));
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::ClickFocus);
  setMouseTracking(true);
  setGeometry(canvas->rect());
  canvas->installEventFilter(this);
  ToolBar = new PlotToolBar(*this, this);
  ToolBar->setProperty("helpTopic", kHelpToolBars);
  ToolBar->hide();
  PlotEditor& editor = ThePlotEditor();
  editor.Seams.Invalidate = [this] { Refresh(); };
  editor.Seams.EditText = [this](int32_t index) {
    TPlotTextDlg dialog(this);
    if (!dialog.Prepare(index < 0, index)) return false;
    const bool ok = RunDialog(dialog) == QDialog::Accepted;
    if (!ok) dialog.CancelBtnClick();
    Refresh();
    return ok;
  };
  editor.Seams.EditObjects = [this](uint8_t kind) {
    if (kind == kObjectLine) {
      TPlotLineDlg dialog(this);
      if (dialog.Prepare()) RunDialog(dialog);
    } else {
      TPlotBoxDlg dialog(this);
      if (dialog.Prepare()) RunDialog(dialog);
    }
    Refresh();
  };
  editor.Seams.ModifyAxis = [this](int32_t axis) { return ModifyAxisOfShownPlot(this, axis); };
  editor.Seams.ModifyPlot = [this] { ModifyPlot1Click(this); };
  editor.Seams.ToggleToolBar = [this] {
    ThePlotWindow().ToolBarVisible = !ThePlotWindow().ToolBarVisible;
    PlaceToolBar();
  };
}

PlotEditLayer::~PlotEditLayer() { ThePlotEditor().Seams = {}; }

void PlotEditLayer::Refresh() {
  update();
  canvas_->update();
  ToolBar->AlignButton->setEnabled(ThePlotEditor().AlignEnabled);
}

RectRec PlotEditLayer::ToolBarRect() const {
  if (!ToolBar->isVisible()) return {};
  const QRect r = ToolBar->geometry();
  return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

void PlotEditLayer::PlaceToolBar() {
  PlotWindowModel& model = ThePlotWindow();
  const bool shown = model.ToolBarVisible && model.ShownPlot() != nullptr;
  ToolBar->move(model.ToolBarLeft, model.ToolBarTop);
  ToolBar->setVisible(shown);
  if (shown) ToolBar->raise();
}

bool PlotEditLayer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == canvas_ && event->type() == QEvent::Resize) setGeometry(canvas_->rect());
  return QWidget::eventFilter(watched, event);
}

void PlotEditLayer::SetCursor(PlotCursor cursor) {
  static const Qt::CursorShape shapes[] = {Qt::ArrowCursor,      Qt::ClosedHandCursor, Qt::SizeAllCursor, Qt::SizeFDiagCursor,
                                           Qt::SizeHorCursor,   Qt::SizeVerCursor,    Qt::CrossCursor};
  setCursor(shapes[static_cast<int>(cursor)]);
}

void PlotEditLayer::paintEvent(QPaintEvent*) {
  const PlotEditor& editor = ThePlotEditor();
  const MPR* plot = ThePlotWindow().ShownPlot();
  if (plot == nullptr || PrintState.Printing) return;
  QPainter p(this);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(255, 0, 0), 1, Qt::DotLine));
  for (const PlotText& t : plot->Texts) {
    if (t.Selected && t.Pending >= 0) p.drawRect(TextOutline(t));
  }
  p.setPen(QPen(Qt::black, 1, Qt::DotLine));
  if (editor.MovingFrame || editor.ResizingFrame) {
    const RectRec& r = editor.FrameOutline;
    p.drawRect(QRect(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom)).normalized());
  }
  if (editor.NewObjectKind >= 0 && editor.NewObjectPressed) {
    p.setPen(QPen(Qt::black, 1));
    const QPoint a(editor.NewStart.X, editor.NewStart.Y), b(editor.NewEnd.X, editor.NewEnd.Y);
    const QRect box = QRect(a, b).normalized();
    if (editor.NewObjectKind == kObjectLine) p.drawLine(a, b);
    else if (editor.NewObjectKind == kObjectEllipse) p.drawEllipse(box);
    else p.drawRoundedRect(box, NewBoxRounding(*plot) / 2.0, NewBoxRounding(*plot) / 2.0);
  }
}

void PlotEditLayer::mousePressEvent(QMouseEvent* event) {
  PlotEditor& editor = ThePlotEditor();
  const PointRec p = PointOf(event->position().toPoint());
  if (editor.NewObjectKind >= 0) {
    if (event->button() == Qt::LeftButton) editor.NewObjectPress(p);
    return;
  }
  SetCursor(editor.MouseDown(p, event->button() == Qt::RightButton, PlotKeysOf(event->modifiers()), ToolBarRect()));
  Refresh();
}

void PlotEditLayer::mouseMoveEvent(QMouseEvent* event) {
  PlotEditor& editor = ThePlotEditor();
  const PlotCursor cursor = editor.MouseMove(PointOf(event->position().toPoint()), PlotKeysOf(event->modifiers()));
  SetCursor(cursor);
  if (editor.MovingToolBar) PlaceToolBar();
}

void PlotEditLayer::mouseReleaseEvent(QMouseEvent* event) {
  PlotEditor& editor = ThePlotEditor();
  const bool drawing = editor.NewObjectKind >= 0;
  editor.MouseUp(PointOf(event->position().toPoint()), PlotKeysOf(event->modifiers()));
  if (drawing && editor.NewObjectKind < 0) ToolBar->PopUpObjectButtons();
  SetCursor(editor.NewObjectKind >= 0 ? PlotCursor::Cross : PlotCursor::Arrow);
  Refresh();
}

void PlotEditLayer::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  PlotEditor& editor = ThePlotEditor();
  if (editor.NewObjectKind >= 0) return;
  editor.DoubleClick(PointOf(event->position().toPoint()));
  // Qt sends no second press after a double click, so the flag that would
  // swallow it is not needed past this point.
  editor.DoubleClicked = false;
  PlaceToolBar();
  Refresh();
}

void PlotEditLayer::keyPressEvent(QKeyEvent* event) {
  PlotKey key = PlotKey::Other;
  switch (event->key()) {
    case Qt::Key_Left: key = PlotKey::Left; break;
    case Qt::Key_Right: key = PlotKey::Right; break;
    case Qt::Key_Up: key = PlotKey::Up; break;
    case Qt::Key_Down: key = PlotKey::Down; break;
    case Qt::Key_Delete: key = PlotKey::Delete; break;
    default: QWidget::keyPressEvent(event); return;
  }
  ThePlotEditor().KeyDown(key, PlotKeysOf(event->modifiers()));
  Refresh();
}

void PlotEditLayer::ToolBarPress(QPoint at) {
  PlotEditor& editor = ThePlotEditor();
  SetCursor(editor.MouseDown(PointOf(at), false, {}, ToolBarRect()));
  Refresh();
}

void PlotEditLayer::ToolBarMove(QPoint at) {
  ThePlotEditor().MouseMove(PointOf(at), {});
  PlaceToolBar();
}

void PlotEditLayer::ToolBarRelease(QPoint at) {
  ThePlotEditor().MouseUp(PointOf(at), {});
  setCursor(Qt::ArrowCursor);
}

void PlotEditLayer::TextButtonClick() {
  ThePlotEditor().TextButtonClick();
  Refresh();
}

void PlotEditLayer::ObjectButtonClick(int32_t kind) {
  ThePlotEditor().ObjectButtonClick(kind);
  SetCursor(PlotCursor::Cross);
  setFocus();
}

void PlotEditLayer::AlignButtonClick() {
  PlotEditor& editor = ThePlotEditor();
  if (!editor.BeginAlign()) return;
  ToolBar->AlignButton->setDown(true);
  TAllignDlg dialog(editor.NTextItemsSelected() + editor.NObjectItemsSelected(), this);
  const bool ok = RunDialog(dialog) == QDialog::Accepted;
  editor.EndAlign(ok, PlotEditState.AlignHorizontal, PlotEditState.AlignVertical);
  ToolBar->AlignButton->setDown(false);
  Refresh();
}
