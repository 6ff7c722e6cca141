// Edit mode of a diagram window: presses select, drags move and resize,
// tool buttons draw new objects, the pop-up menu orders and copies, keys
// nudge and delete. Rubber bands and the selection rectangle are window
// states painted with the content, not drawn in xor.
#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>

#include "diagram/DiagramClipboard.h"
#include "diagram/DiagramHitTests.h"
#include "diagram/HotAreaDefinition.h"
#include "diagram/ui/DiagButtonDlgs.h"
#include "diagram/ui/DiagramButtonIcons.h"
#include "diagram/ui/DiagramForm.h"
#include "diagram/ui/DiagTextDlg.h"
#include "diagram/ui/DiagramPainter.h"
#include "diagram/ui/HotAreaForm.h"
#include "foundation/Globals.h"
#include "foundation/Messages.h"
#include "frame/ui/EquationForm.h"
#include "frame/ui/OwnerDrawMemo.h"
#include "language/CompileDriver.h"
#include "language/CompileState.h"
#include "language/ProblemData.h"
#include "platform/Platform.h"
#include "platform/qt/QtPlatform.h"
#include "plots/PlotEditor.h"
#include "plots/ui/AllignDlg.h"
#include "plots/ui/PlotBoxDlg.h"
#include "plots/ui/PlotEditLayer.h"
#include "plots/ui/PlotLineDlg.h"
#include "plots/ui/PlotToolBar.h"

namespace {

constexpr int32_t kMsgFitToScreen = 445;

// The tool bar's pictures where the icon theme has none: the drawing tools'
// as the plot's tool bar draws them, a cross for the rest.
QIcon DrawnIcon(int kind) {
  if (kind <= 4) return DrawingToolIcon(kind);
  QPixmap pixmap(20, 20);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1.5));
  p.drawLine(5, 5, 15, 15);
  p.drawLine(15, 5, 5, 15);
  return QIcon(pixmap);
}

// The strip by which the tool bar is dragged; it stays in the client area.
class ToolBarGrip : public QWidget {
 public:
  ToolBarGrip(QWidget* bar, QWidget* parent) : QWidget(parent), bar_(bar) {
    setFixedSize(10, 24);
    setCursor(Qt::SizeAllCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x00, 0x00, 0x80));
  }
  void mousePressEvent(QMouseEvent* e) override { grab_ = e->globalPosition().toPoint() - bar_->pos(); }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (!(e->buttons() & Qt::LeftButton)) return;
    const QPoint wanted = e->globalPosition().toPoint() - grab_;
    bar_->move(std::max(0, wanted.x()), std::max(0, wanted.y()));
  }

 private:
  QWidget* bar_;
  QPoint grab_;
};

// Keeps the diagram's record of a window's tool bar place up to date, however
// the bar was moved: documents store the place.
class ToolBarPlaceKeeper : public QObject {
 public:
  ToolBarPlaceKeeper(TDiagramForm& form, QWidget* bar) : QObject(bar), form_(form) { bar->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Move) {
      const QPoint at = static_cast<QWidget*>(watched)->pos();
      ButtonPlaceRec& place = TheDiagram().Window(form_.WindowNumber).ToolBar;
      place.Left = at.x(), place.Top = at.y();
    }
    return false;
  }

 private:
  TDiagramForm& form_;
};

QRect RectOf(const DiagramText& t) { return QRect(QPoint(t.Rect.Left, t.Rect.Top), QPoint(t.Rect.Right, t.Rect.Bottom)); }

}  // namespace

void TDiagramForm::MakeToolBar() {
  ToolBar->setAutoFillBackground(true);
  auto* layout = new QHBoxLayout(ToolBar);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->setSpacing(1);
  layout->addWidget(new ToolBarGrip(ToolBar, ToolBar));
  const auto add = [&](const char* name, const char* hint, const char* theme, const QIcon& own) {
    auto* button = new QToolButton(ToolBar);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(QString::fromLatin1(hint));
    button->setAutoRaise(true);
    button->setIcon(QIcon::fromTheme(QString::fromLatin1(theme), own));
    layout->addWidget(button);
    return button;
  };
  CloseToolBar = add("CloseToolBar", "", "window-close", DrawnIcon(5));
  TextButton = add("TextButton", "Add text", "insert-text", DrawnIcon(0));
  lineButton = add("lineButton", "Add line", "draw-line", DrawnIcon(1));
  BoxButton = add("BoxButton", "Add rectangle ", "draw-rectangle", DrawnIcon(2));
  CircleButton = add("CircleButton", "Add ellipse", "draw-ellipse", DrawnIcon(3));
  AlignButton = add("AlignButton", "Align", "align-horizontal-left", DrawnIcon(4));
  // Each button shows the picture of the button it makes.
  struct MakerRec {
    const char* name;
    const char* hint;
    const char* theme;
    QIcon own;
    void (TDiagramForm::*handler)();
  };
  const MakerRec makers[] = {
      {"AddHelpBtn", "Add Help button", "help-contents", HelpButtonPicture(), &TDiagramForm::AddHelpBtnClick},
      {"MakeCalcButton", "Show/Hide Calculate Button", "", CalcButtonPicture(0), &TDiagramForm::MakeCalcButtonClick},
      {"PlotButton", "Add plot access button", "", PlotButtonPicture(), &TDiagramForm::PlotButtonClick},
      {"MakePrintButton", "Show/Hide Print Button", "document-print", PrintButtonPicture(),
       &TDiagramForm::MakePrintButtonClick},
      {"MakeSaveButton", "Show/Hide Save Inputs Button", "document-save", QIcon(QStringLiteral(":/toolbar/save.svg")),
       &TDiagramForm::MakeSaveButtonClick},
      {"MakeLoadButton", "Show/Hide Load Inputs Button", "document-open", QIcon(QStringLiteral(":/toolbar/open.svg")),
       &TDiagramForm::MakeLoadButtonClick},
      {"ZOLLink", "Add file link button", "insert-link", LinkPicture(1), &TDiagramForm::ZOLLinkClick}};
  for (const MakerRec& maker : makers) {
    QToolButton* button = add(maker.name, maker.hint, maker.theme, maker.own);
    connect(button, &QToolButton::clicked, this, [this, handler = maker.handler] { (this->*handler)(); });
    if (maker.handler == &TDiagramForm::MakeSaveButtonClick) MakeSaveButton = button;
    if (maker.handler == &TDiagramForm::MakeLoadButtonClick) MakeLoadButton = button;
  }
  ToolBar->adjustSize();
  new ToolBarPlaceKeeper(*this, ToolBar);
  AlignButton->setEnabled(false);
  connect(CloseToolBar, &QToolButton::clicked, this, [this] { HideorShowToolBar(); });
  connect(TextButton, &QToolButton::clicked, this, [this] { TextButtonClick(); });
  connect(lineButton, &QToolButton::clicked, this, [this] { StartNewObject(kObjectLine); });
  connect(BoxButton, &QToolButton::clicked, this, [this] { StartNewObject(kObjectRectangle); });
  connect(CircleButton, &QToolButton::clicked, this, [this] { StartNewObject(kObjectEllipse); });
  connect(AlignButton, &QToolButton::clicked, this, [this] { AlignButtonClick(); });

  aPopUp = new QMenu(this);
  aPopUp->addAction(QStringLiteral("Properties"), this, [this] { EditDoubleClick(pressPoint_, Qt::NoModifier); });
  aPopUp->addAction(QStringLiteral("Cut"), this, [this] { CuttoClip(false); });
  aPopUp->addAction(QStringLiteral("Copy"), this, [this] { CopytoClip(); });
  aPopUp->addSeparator();
  aPopUp->addAction(QStringLiteral("Move Forward"), this, [this] { OrderClick(OrderMove::Forward); });
  aPopUp->addAction(QStringLiteral("Move to Front"), this, [this] { OrderClick(OrderMove::ToFront); });
  aPopUp->addAction(QStringLiteral("Move Backward"), this, [this] { OrderClick(OrderMove::Backward); });
  aPopUp->addAction(QStringLiteral("Move to Back"), this, [this] { OrderClick(OrderMove::ToBack); });
}

void TDiagramForm::KeepToolBarInside() {
  const QSize client = Scroller->viewport()->size();
  const QPoint scroll(Scroller->horizontalScrollBar()->value(), Scroller->verticalScrollBar()->value());
  QPoint place = ToolBar->pos() - scroll;
  if (place.x() + ToolBar->width() >= client.width()) place.setX(client.width() - ToolBar->width());
  if (place.y() + ToolBar->height() >= client.height()) place.setY(client.height() - ToolBar->height());
  place.setX(std::max(0, place.x()));
  place.setY(std::max(0, place.y()));
  ToolBar->move(place + scroll);
  ToolBar->raise();
}

void TDiagramForm::UpdateAlignButton() {
  const DiagramContent& content = TheDiagram();
  AlignButton->setEnabled(NItemsSelected(content, WindowNumber) > 1);
}

void TDiagramForm::EditPress(QPoint p, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
  if (PrintState.Printing) return;
  DiagramContent& content = TheDiagram();
  MakeBackup(content);
  const bool shift = mods.testFlag(Qt::ShiftModifier), ctrl = mods.testFlag(Qt::ControlModifier);
  pressPoint_ = dragPoint_ = p;
  pressTime_ = ThePlatform().TickCount();
  drag_ = EditDrag::None;
  if (button == Qt::RightButton) {
    const bool hit = SelectAtPress(content, WindowNumber, p.x(), p.y(), shift, ctrl, Selection);
    const int32_t selected = NItemsSelected(content, WindowNumber);
    Canvas->update();
    if (hit && selected <= 1) {
      aPopUp->popup(Canvas->mapToGlobal(p));
    } else {
      EditDoubleClick(p, mods);
    }
    return;
  }
  if (newKind_ >= 0) {
    drag_ = EditDrag::NewObject;
    newEnd_ = p;
    return;
  }
  const bool onText = TextAtPoint(content, WindowNumber, p.x(), p.y()) >= 0;
  if (!onText && ctrl && shift) {
    drag_ = EditDrag::HotArea;
    rubber_ = QRect(p, p);
    Canvas->update();
    return;
  }
  // The author reaches a child window from edit mode too; with Ctrl and
  // Shift held the press above draws a new area instead.
  if (!onText) {
    if (const int32_t area = InHotArea(content, WindowNumber, p.x(), p.y(), false); area > 0) {
      OpenHotArea(area);
      return;
    }
  }
  if (SelectAtPress(content, WindowNumber, p.x(), p.y(), shift, ctrl, Selection)) {
    if (onText) {
      drag_ = EditDrag::Texts;
    } else if (NObjectItemsSelected(content, WindowNumber) > 0) {
      drag_ = EditDrag::Objects;
    }
  } else if (const DiagramWindowRec& w = content.Window(WindowNumber); w.Picture && !shift && PictureRect().contains(p)) {
    drag_ = EditDrag::Picture;
  } else {
    UnselectAll(content, WindowNumber, Selection);
    drag_ = EditDrag::Rubber;
    rubber_ = QRect(p, p);
  }
  UpdateAlignButton();
  Canvas->update();
}

void TDiagramForm::EditMove(QPoint p, Qt::KeyboardModifiers mods) {
  if (PrintState.Printing) return;
  DiagramContent& content = TheDiagram();
  const bool shift = mods.testFlag(Qt::ShiftModifier);
  switch (drag_) {
    case EditDrag::NewObject: {
      int32_t x = p.x(), y = p.y();
      if (shift) ConstrainNewObject(static_cast<uint8_t>(newKind_), pressPoint_.x(), pressPoint_.y(), x, y);
      newEnd_ = QPoint(x, y);
      break;
    }
    case EditDrag::Texts:
    case EditDrag::Objects:
      if (ThePlatform().TickCount() - pressTime_ <= kDragDelayMs) return;
      DragSelection(content, WindowNumber, Selection, p.x() - dragPoint_.x(), p.y() - dragPoint_.y(), p.x(), p.y(),
                    shift);
      dragPoint_ = p;
      RunState.DocumentSaved = false;
      break;
    case EditDrag::Rubber:
    case EditDrag::HotArea: rubber_ = QRect(pressPoint_, p).normalized(); break;
    case EditDrag::Picture:
      dragPoint_ = p;
      RunState.DocumentSaved = false;
      break;
    case EditDrag::None: ShowNameHint(p); return;
  }
  Canvas->update();
}

void TDiagramForm::ShowNameHint(QPoint p) {
  // The first field of the window under the pointer names its variable.
  QString hint;
  for (const auto& t : TheDiagram().Texts) {
    if (t->OwnerWindow != WindowNumber || t->Hidden || !RectOf(*t).contains(p)) continue;
    if (IsDiagramField(*t)) {
      const VariableRec* var = DiagramVariable(t->Variable);
      hint = var != nullptr ? FromZolText(var->Name) : QStringLiteral("????");
    }
    break;
  }
  Canvas->setToolTip(hint);
}

void TDiagramForm::EditRelease(QPoint p, Qt::KeyboardModifiers mods) {
  DiagramContent& content = TheDiagram();
  const bool shift = mods.testFlag(Qt::ShiftModifier), ctrl = mods.testFlag(Qt::ControlModifier);
  switch (drag_) {
    case EditDrag::NewObject: {
      DrawObject& object = NewDrawObject(content, WindowNumber, static_cast<uint8_t>(newKind_));
      PlaceNewObject(object, pressPoint_.x(), pressPoint_.y(), p.x(), p.y(), shift, 0, 0);
      newKind_ = -1;
      Canvas->unsetCursor();
      for (QToolButton* b : {lineButton, BoxButton, CircleButton}) b->setDown(false);
      RunState.DocumentSaved = false;
      break;
    }
    case EditDrag::Rubber:
      SelectInside(content, WindowNumber, BoundsOf(rubber_), Selection);
      rubber_ = QRect();
      break;
    case EditDrag::Picture:
      if (p != pressPoint_) MovePicture(p - pressPoint_, ctrl);
      break;
    case EditDrag::HotArea: {
      rubber_ = QRect();
      drag_ = EditDrag::None;
      const auto askName = [this] {
        if (HotAreaNameHook) return HotAreaNameHook();
        bool ok = false;
        return ToZolText(AskDiagramText(this, kMsgHotAreaName, QStringLiteral("Name: "), "", ok));
      };
      if (DefineHotArea(content, WindowNumber, pressPoint_.x(), pressPoint_.y(), p.x(), p.y(), askName) > 0)
        SyncHotAreaWindows();
      break;
    }
    case EditDrag::Texts:
    case EditDrag::Objects: FinishDrag(content, WindowNumber); break;
    case EditDrag::None: break;
  }
  drag_ = EditDrag::None;
  UpdateAlignButton();
  Canvas->update();
}

void TDiagramForm::MovePicture(QPoint by, bool pictureOnly) {
  DiagramContent& content = TheDiagram();
  DiagramWindowRec& w = content.Window(WindowNumber);
  w.OriginX = static_cast<int16_t>(w.OriginX + by.x());
  w.OriginY = static_cast<int16_t>(w.OriginY + by.y());
  if (!pictureOnly) {
    DiagramSelectionRec all;
    SelectAll(content, WindowNumber);
    NudgeSelection(content, WindowNumber, by.x(), by.y());
    for (HotAreaRec& area : content.HotAreas) {
      if (area.SitsOn != WindowNumber) continue;
      area.Left += by.x(), area.Right += by.x(), area.Top += by.y(), area.Bottom += by.y();
    }
    UnselectAll(content, WindowNumber, all);
    Selection = all;
  }
  RunState.DocumentSaved = false;
}

QRect TDiagramForm::PictureRect() const {
  const DiagramWindowRec& w = TheDiagram().Window(WindowNumber);
  if (!w.Picture) return {};
  QImage scratch(1, 1, QImage::Format_ARGB32);
  QPainter painter(&scratch);
  return DrawDiagramPicture(painter, *w.Picture, QPoint(w.OriginX, w.OriginY));
}

void TDiagramForm::EditDoubleClick(QPoint p, Qt::KeyboardModifiers mods) {
  if (!ToolBarShown()) return;
  DiagramContent& content = TheDiagram();
  MakeBackup(content);
  if (mods.testFlag(Qt::ControlModifier) && mods.testFlag(Qt::ShiftModifier)) {
    if (const int32_t area = InHotArea(content, WindowNumber, p.x(), p.y(), true); area > 0) {
      ModifyHotArea(this, area);
      SyncButtons();
      Canvas->update();
    }
    return;
  }
  const int32_t text = TextAtPoint(content, WindowNumber, p.x(), p.y());
  if (text >= 0) {
    OpenTextDialog(content.Texts[text].get());
    return;
  }
  const ObjectHitRec hit = OnObject(content, WindowNumber, p.x(), p.y());
  if (hit.Index >= 0) content.Objects[hit.Index]->Selected = 1;
  if (NObjectItemsSelected(content, WindowNumber) > 0) {
    const uint8_t kind = hit.Index >= 0 ? content.Objects[hit.Index]->Kind : static_cast<uint8_t>(kObjectRectangle);
    OpenObjectDialog(kind == kObjectLine);
    return;
  }
  SetFirstSelectedText(content, WindowNumber, Selection);
  if (Selection.FirstSelectedText >= 0) {
    OpenTextDialog(content.Texts[Selection.FirstSelectedText].get());
    return;
  }
  if (ShowMessageKind(GetMessageText(kMsgFitToScreen), 2, false) == kButtonOk) FitContent(false);
  Canvas->update();
}

void TDiagramForm::OpenObjectDialog(bool line) {
  DiagramContent& content = TheDiagram();
  // The dialogs work on a list of records; the diagram's come back after it.
  std::vector<DrawObject> objects;
  for (const auto& o : content.Objects) objects.push_back(*o);
  const auto run = [&](auto& dialog) {
    dialog.Model.Objects = &objects;
    dialog.Model.DiagramMode = true;
    dialog.Model.DiagramWindow = static_cast<int16_t>(WindowNumber);
    if (!dialog.Prepare()) return false;
    return (RunPlotEditDialog ? RunPlotEditDialog(dialog) : dialog.exec()) == QDialog::Accepted;
  };
  bool accepted = false;
  if (line) {
    TPlotLineDlg dialog(this);
    accepted = run(dialog);
  } else {
    TPlotBoxDlg dialog(this);
    accepted = run(dialog);
  }
  if (accepted) {
    content.Objects.clear();
    for (DrawObject& o : objects) {
      MakeCorners(o);
      content.Objects.push_back(std::make_unique<DrawObject>(std::move(o)));
    }
    RunState.DocumentSaved = false;
  }
  UnselectAll(content, WindowNumber, Selection);
  UpdateAlignButton();
  Canvas->update();
}

bool TDiagramForm::EditKey(int key) {
  if (PrintState.Printing || !ToolBarShown()) return false;
  DiagramContent& content = TheDiagram();
  int32_t dx = 0, dy = 0;
  switch (key) {
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Down: dy = 1; break;
    case Qt::Key_Delete: CuttoClip(true); return true;
    case Qt::Key_Escape:
      if (drag_ != EditDrag::Rubber) return false;
      drag_ = EditDrag::None;
      rubber_ = QRect();
      Canvas->update();
      return true;
    default: return false;
  }
  if (NItemsSelected(content, WindowNumber) == 0) return false;
  MakeBackup(content);
  NudgeSelection(content, WindowNumber, dx, dy);
  RunState.DocumentSaved = false;
  Canvas->update();
  return true;
}

void TDiagramForm::StartNewObject(uint8_t kind) {
  if (PrintState.Printing) return;
  UnselectAll(TheDiagram(), WindowNumber, Selection);
  newKind_ = kind;
  Canvas->setCursor(Qt::CrossCursor);
  Canvas->update();
}

void TDiagramForm::AlignButtonClick() {
  DiagramContent& content = TheDiagram();
  const int32_t selected = NItemsSelected(content, WindowNumber);
  if (selected <= 1) return;
  TAllignDlg dialog(selected, this);
  if ((RunPlotEditDialog ? RunPlotEditDialog(dialog) : dialog.exec()) == QDialog::Accepted) {
    MakeBackup(content);
    AlignSelection(content, WindowNumber, Selection, PlotEditState.AlignHorizontal, PlotEditState.AlignVertical);
  }
  UnselectAll(content, WindowNumber, Selection);
  UpdateAlignButton();
  Canvas->update();
}

void TDiagramForm::OrderClick(OrderMove move) {
  DiagramContent& content = TheDiagram();
  MakeBackup(content);
  if (OrderSelection(content, WindowNumber, Selection, move)) RunState.DocumentSaved = false;
  Canvas->update();
}

void TDiagramForm::doSelectAll() {
  SelectAll(TheDiagram(), WindowNumber);
  UpdateAlignButton();
  Canvas->update();
}

void TDiagramForm::FitContent(bool pictureOnly) {
  // A picture read without a size (from an older document) takes the size it
  // shows at, so that the fit scales it with everything else.
  QImage scratch(1, 1, QImage::Format_ARGB32);
  QPainter measure(&scratch);
  for (auto& o : TheDiagram().Objects) {
    if (o->OwnerWindow != WindowNumber || o->Kind != kObjectPicture || !o->Picture) continue;
    if (o->X1 != o->X2 && o->Y1 != o->Y2) continue;
    const QRect shown = DrawDiagramPicture(measure, *o->Picture, QPoint(o->X1, o->Y1));
    o->X2 = static_cast<int16_t>(o->X1 + shown.width());
    o->Y2 = static_cast<int16_t>(o->Y1 + shown.height());
    MakeCorners(*o);
  }
  measure.end();
  const QSize client = Scroller->viewport()->size();
  if (::FitToScreen(TheDiagram(), WindowNumber, BoundsOf(ContentExtent), client.width(), client.height(),
                    pictureOnly)) {
    SyncDropDowns();
    Canvas->update();
  }
}

void TDiagramForm::PaintEditState(QPainter& painter) {
  const DiagramContent& content = TheDiagram();
  painter.save();
  painter.setBrush(Qt::NoBrush);
  for (const auto& o : content.Objects) {
    if (!o->Selected || o->OwnerWindow != WindowNumber) continue;
    const int handles = o->Kind == kObjectLine ? 2 : 4;
    for (int h = 0; h < handles; ++h) {
      const HandleRec& r = o->Handles[h];
      painter.fillRect(QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1)), Qt::black);
    }
  }
  QPen dotted(Qt::black, 1, Qt::DotLine);
  painter.setPen(dotted);
  if (drag_ == EditDrag::Rubber && !rubber_.isNull()) painter.drawRect(rubber_);
  if (drag_ == EditDrag::Picture) painter.drawRect(PictureRect().translated(dragPoint_ - pressPoint_));
  if (drag_ == EditDrag::NewObject) {
    const QRect box = QRect(pressPoint_, newEnd_).normalized();
    if (newKind_ == kObjectLine) painter.drawLine(pressPoint_, newEnd_);
    if (newKind_ == kObjectRectangle) painter.drawRect(box);
    if (newKind_ == kObjectEllipse) painter.drawEllipse(box);
  }
  painter.restore();
}

void TDiagramForm::RestoreBackupClick() {
  RestoreBackup(TheDiagram());
  UnselectAll(TheDiagram(), WindowNumber, Selection);
  SyncDropDowns();
  Canvas->update();
}

void TDiagramForm::OpenTextDialog(DiagramText* item) {
  DiagramContent& content = TheDiagram();
  if (item != nullptr && item->Kind == kInputField) UnloadHide();
  const bool several = item != nullptr && item->Selected && NTextSelected(content, WindowNumber) > 1;
  // Several items open on the first one selected, whose values the others
  // are compared with, whichever of them was clicked.
  SetFirstSelectedText(content, WindowNumber, Selection);
  const int32_t first = Selection.FirstSelectedText;
  if (several && first >= 0 && first < static_cast<int32_t>(content.Texts.size())) item = content.Texts[first].get();
  theEdit->hide();
  Editing = FieldEditState{};
  int result = QDialog::Rejected;
  {
    TDiagTextDlg dialog(content, WindowNumber, item, several, this);
    result = RunPlotEditDialog ? RunPlotEditDialog(dialog) : dialog.exec();
  }
  UnselectAll(content, WindowNumber, Selection);
  drag_ = EditDrag::None;
  UpdateAlignButton();
  SyncDropDowns();
  Canvas->update();
  if (result == QDialog::Accepted) RunState.DocumentSaved = false;
}

void TDiagramForm::TextButtonClick() {
  // A compile first gives the variable lists something to offer.
  ErrCode = 0;
  const bool solved = RunState.SolutionAvailable;
  {
    RelaxedChecksScope relaxed;
    CompileIfNeeded(true);
  }
  if (ErrCode == 0) {
    UnselectAll(TheDiagram(), WindowNumber, Selection);
    OpenTextDialog(nullptr);
  }
  if (TEquationForm* equations = EquationForm()) equations->Memo->document()->clearUndoRedoStacks();
  RunState.SolutionAvailable = solved;
}
