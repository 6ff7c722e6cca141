#include "diagram/ui/DiagramForm.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMdiArea>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include "diagram/DiagramButtons.h"
#include "diagram/DiagramContent.h"
#include "diagram/DiagramHitTests.h"
#include "diagram/DiagramMessages.h"
#include "diagram/ui/DiagramPainter.h"
#include "diagram/ui/DropDown.h"
#include "diagram/ui/HotAreaForm.h"
#include "foundation/DistributableTrailer.h"
#include "foundation/HelpTopics.h"
#include "foundation/Messages.h"
#include "language/ProblemData.h"
#include "language/ProblemStatistics.h"
#include "platform/Platform.h"
#include "platform/qt/QtPlatform.h"

namespace {

TDiagramForm* mainDiagram = nullptr;

QFont ItemFont(const DiagramText& item) { return QtDiagramMeasure(item.FontNumber, item.Style).Font(item.Size, false); }

// Empties the lists of every diagram window; the main window's Calculate
// button starts with its picture.
void StartEmptyDiagram() {
  TheDiagram() = DiagramContent{};
  TheDiagram().Window(0).Calculate.ShowPicture = true;
}

}  // namespace

TDiagramForm* DiagramForm() { return mainDiagram; }

// ---- The edit field ----

TDiagramEdit::TDiagramEdit(TDiagramForm& form, QWidget* parent) : QLineEdit(parent), form_(form) {
  setFrame(false);
  hide();
}

bool TDiagramEdit::event(QEvent* event) {
  // Tab belongs to the diagram's own order, not to the widgets' focus chain.
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) {
    form_.RespondtoTabKey();
    return true;
  }
  return QLineEdit::event(event);
}

void TDiagramEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    DiagramText* item = form_.Editing.Edited;
    if (form_.UnloadHide() && item != nullptr) {
      form_.Editing.Focused = item;
      form_.LoadShow();
    }
    return;
  }
  QLineEdit::keyPressEvent(event);
  // The field grows with its text.
  const QFontMetrics metrics(font());
  const int needed = metrics.horizontalAdvance(text()) + metrics.horizontalAdvance(QStringLiteral("G")) + 5;
  if (width() < needed) resize(needed + 5, height());
}

void TDiagramEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // A message box or a menu taking the focus is no leaving of the field.
  const Qt::FocusReason reason = event->reason();
  if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
  if (QApplication::activeModalWidget() != nullptr || !isVisible()) return;
  form_.UnloadHide();
}

// ---- The canvas ----

DiagramCanvas::DiagramCanvas(TDiagramForm& form, QWidget* parent) : QWidget(parent), form_(form) {
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  setFocusPolicy(Qt::ClickFocus);
  // Edit mode names the variable of the field under the pointer.
  setMouseTracking(true);
}

void DiagramCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  form_.PaintContent(painter);
}

void DiagramCanvas::mousePressEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  if (form_.ToolBarShown()) {
    setFocus();
    form_.EditPress(point, event->button(), event->modifiers());
  } else if (event->button() == Qt::LeftButton) {
    form_.PressAt(point);
  }
}

void DiagramCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (form_.ToolBarShown()) form_.EditMove(event->position().toPoint(), event->modifiers());
}

void DiagramCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (form_.ToolBarShown()) form_.EditRelease(event->position().toPoint(), event->modifiers());
}

void DiagramCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
  if (form_.ToolBarShown()) form_.EditDoubleClick(event->position().toPoint(), event->modifiers());
}

void DiagramCanvas::keyPressEvent(QKeyEvent* event) {
  // Ctrl and Shift together frame the hot areas in edit mode.
  if (event->key() == Qt::Key_Control || event->key() == Qt::Key_Shift) update();
  if (!form_.EditKey(event->key())) QWidget::keyPressEvent(event);
}

void DiagramCanvas::keyReleaseEvent(QKeyEvent* event) {
  // Letting go of either key takes the frames away again.
  if (event->key() == Qt::Key_Control || event->key() == Qt::Key_Shift) update();
  QWidget::keyReleaseEvent(event);
}

void DiagramCanvas::wheelEvent(QWheelEvent* event) {
  // One notch of 120 scrolls 120 pixels.
  QScrollBar* bar = form_.Scroller->verticalScrollBar();
  bar->setValue(bar->value() - event->angleDelta().y());
  event->accept();
}

// ---- The window ----

TDiagramForm::TDiagramForm(QWidget* parent) : TDiagramFormBase(parent) {
  setWindowTitle(QStringLiteral("Diagram Window"));
  setProperty("helpTopic", kHelpDiagramWindow);
  Scroller = new QScrollArea;
  Scroller->setWidgetResizable(false);
  Scroller->setFrameShape(QFrame::NoFrame);
  Canvas = new DiagramCanvas(*this, Scroller);
  Scroller->setWidget(Canvas);
  setWidget(Scroller);
  Scroller->viewport()->installEventFilter(this);
  theEdit = new TDiagramEdit(*this, Canvas);
  connect(theEdit, &QLineEdit::textChanged, this, [this] { EditTextChanged(); });
  ToolBar = new QWidget(Canvas);
  ToolBar->move(325, 15);
  ToolBar->setProperty("helpTopic", kHelpToolBars);
  ToolBar->hide();
  MakeToolBar();
  resize(400, 200);
  if (uint8_t* pending = DocumentFitPending()) *pending = 1;
  DiagramState.ShowDiagramHint = true;
  // The main window holds the lists of every diagram window; they start empty.
  if (mainDiagram == nullptr) {
    mainDiagram = this;
    StartEmptyDiagram();
    // A button of a deleted plot must not stay on a shown window, where a
    // press would act for the button that took its place in the list.
    PlotButtonsChanged = [this] { SyncButtons(); };
  }
  LanguageHooks.DiagramInputFieldCount = [] {
    TDiagramForm* form = DiagramForm();
    return form != nullptr && form->shown ? CountDiagramInputs(TheDiagram()) : 0;
  };
  connect(this, &QMdiSubWindow::aboutToActivate, this, [this] { FormActivate(); });
  // Leaving the window commits the field being edited.
  connect(this, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
    if (before.testFlag(Qt::WindowActive) && !now.testFlag(Qt::WindowActive)) UnloadHide();
  });
  SyncButtons();
  UpdateCanvasSize();
}

TDiagramForm::~TDiagramForm() {
  // The sub-window's own destruction reports state changes; this part of the
  // window is gone by then.
  disconnect(this, nullptr, this, nullptr);
  if (mainDiagram == this) {
    mainDiagram = nullptr;
    LanguageHooks.DiagramInputFieldCount = nullptr;
    PlotButtonsChanged = nullptr;
  }
  ForgetChildWindow(this);
}

bool TDiagramForm::ToolBarShown() const { return !ToolBar->isHidden(); }

void TDiagramForm::HideorShowToolBar() { SetToolBarMode(ToolBar->isHidden()); }

void TDiagramForm::SetToolBarMode(bool visible) {
  UnloadHide();
  // A distributable program is only ever used, never edited.
  ToolBar->setVisible(visible && !RunState.DistributableMode);
  if (ToolBarShown()) KeepToolBarInside();
  TheDiagram().Window(WindowNumber).ToolBar.Visible = ToolBarShown();
  theEdit->hide();
  Editing = FieldEditState{};
  UnselectAll(TheDiagram(), WindowNumber, Selection);
  drag_ = EditDrag::None;
  newKind_ = -1;
  UpdateAlignButton();
  SyncDropDowns();
  SyncButtons();
  RunState.DocumentSaved = false;
  Canvas->update();
}

void TDiagramForm::doToolBars(bool visible) {
  if (Children.ActiveChild == nullptr) return;
  TDiagramForm* main = DiagramForm();
  if (main == nullptr) return;
  main->SetToolBarMode(visible);
  for (const HotAreaRec& area : TheDiagram().HotAreas)
    if (auto* child = dynamic_cast<TDiagramForm*>(area.Window)) child->SetToolBarMode(visible);
}

void TDiagramForm::ToolBarFromDiagram() {
  const ButtonPlaceRec& place = TheDiagram().Window(WindowNumber).ToolBar;
  ToolBar->move(place.Left, place.Top);
  ToolBar->setVisible(place.Visible && !RunState.DistributableMode);
  EnableMainOnlyTools();
  theEdit->hide();
  Editing = FieldEditState{};
  UpdateAlignButton();
  SyncDropDowns();
  Canvas->update();
}

std::vector<DiagramText*> TDiagramForm::InputFields() const {
  std::vector<DiagramText*> fields;
  for (const auto& item : TheDiagram().Texts)
    if (item->Kind == kInputField && item->OwnerWindow == WindowNumber && !item->Hidden) fields.push_back(item.get());
  return fields;
}

TDropDown* TDiagramForm::DropDownOf(const DiagramText* item) const {
  const auto found = dropDowns_.find(item);
  return found == dropDowns_.end() ? nullptr : found->second;
}

void TDiagramForm::SyncDropDowns() {
  std::map<const DiagramText*, TDropDown*> kept;
  for (const auto& owned : TheDiagram().Texts) {
    DiagramText& item = *owned;
    if (!item.DropDown || item.OwnerWindow != WindowNumber) continue;
    TDropDown* box = DropDownOf(&item);
    if (box == nullptr) {
      box = new TDropDown(*this, item, Canvas);
      box->setFont(ItemFont(item));
      box->LoadFromItem();
    } else {
      dropDowns_.erase(&item);
      // The text dialog may have switched its style, font or colours.
      const QFont font = ItemFont(item);
      if (!box->ShowsItem(font)) {
        box->setFont(font);
        box->LoadFromItem();
      }
    }
    box->setVisible(!item.Hidden);
    box->setEnabled(!ToolBarShown());
    kept[&item] = box;
  }
  for (auto& [item, box] : dropDowns_) delete box;
  dropDowns_ = std::move(kept);
}

void TDiagramForm::SetEditText(const QString& text) {
  settingEditText_ = true;
  theEdit->setText(text);
  settingEditText_ = false;
}

void TDiagramForm::EditTextChanged() {
  if (settingEditText_) return;
  const bool hadSolution = RunState.SolutionAvailable;
  RunState.SolutionAvailable = false;
  RunState.DocumentSaved = false;
  if (hadSolution) InvalidateAllWindows();
}

void TDiagramForm::InvalidateAllWindows() {
  Canvas->update();
  update();
}

bool TDiagramForm::HasInput() const { return shown && DiagramHasField(TheDiagram(), false); }

bool TDiagramForm::HasInputorOutput() const { return shown && DiagramHasField(TheDiagram(), true); }

void TDiagramForm::LoadShow() {
  Editing.Edited = Editing.Focused;
  DiagramText* item = Editing.Edited;
  if (item == nullptr) return;
  if (item->DropDown) {
    item->Text = item->DropDown->SelectedString();
    if (TDropDown* box = DropDownOf(item)) box->setFocus();
    return;
  }
  const QFont font = ItemFont(*item);
  theEdit->setFont(font);
  const QFontMetrics metrics(font);
  const QString text = FromZolText(item->Text);
  const int w = metrics.horizontalAdvance(text);
  const int h = metrics.height();
  const int blank = metrics.horizontalAdvance(QLatin1Char(' '));
  SetEditText(text);
  QRect place(item->Rect.Left + item->LabelWidth, item->Rect.Top, w + 5, h);
  place.adjust(-3, -3, 3 + blank / 2, 3);
  theEdit->setGeometry(place);
  theEdit->resize(std::max(place.width(), w + 10), place.height());
  if (ToolBarShown()) {
    theEdit->setEnabled(false);
    return;
  }
  theEdit->setEnabled(true);
  theEdit->show();
  theEdit->raise();
  theEdit->setFocus();
  theEdit->selectAll();
  Editing.Edited = Editing.Focused = item;
}

bool TDiagramForm::UnloadHide() {
  static bool committing = false;
  if (committing) return true;
  committing = true;
  CommitOutcome outcome{};
  const bool accepted =
      CommitEditedField(Editing, ToZolText(theEdit->text()), !theEdit->isHidden(), outcome);
  committing = false;
  switch (outcome) {
    case CommitOutcome::Rejected: {
      DiagramText* item = Editing.Edited != nullptr ? Editing.Edited : Editing.LastEdited;
      Editing.Edited = item;
      raise();
      theEdit->show();
      theEdit->selectAll();
      theEdit->setFocus();
      break;
    }
    case CommitOutcome::Accepted:
    case CommitOutcome::Skipped:
      if (Editing.Edited == nullptr) {
        committing = true;
        theEdit->hide();
        committing = false;
        if (DiagramText* item = Editing.LastEdited; item != nullptr && outcome == CommitOutcome::Accepted) {
          // Hit tests need the new extent before the next paint.
          const QFontMetrics metrics(ItemFont(*item));
          const int width = metrics.horizontalAdvance(FromZolText(item->Text));
          item->Rect.Right = static_cast<int16_t>(item->Rect.Left + width + item->LabelWidth + item->UnitsWidth);
          item->Rect.Bottom = static_cast<int16_t>(item->Rect.Top + metrics.height());
        }
      }
      Canvas->setFocus();
      InvalidateAllWindows();
      break;
    default:
      break;
  }
  return accepted;
}

void TDiagramForm::RespondtoTabKey() {
  if (ToolBarShown()) return;
  const std::vector<DiagramText*> fields = InputFields();
  if (fields.empty()) return;
  size_t next = 0;
  for (size_t k = 0; k < fields.size(); ++k) {
    if (fields[k] != Editing.Focused) continue;
    if (!fields[k]->DropDown) {
      Editing.Edited = fields[k];
      if (!UnloadHide()) return;
    }
    // Past the last field Tab starts again at the first.
    next = (k + 1) % fields.size();
  }
  Editing.Focused = fields[next];
  LoadShow();
}

void TDiagramForm::PressAt(QPoint point) {
  if (!UnloadHide()) {
    Canvas->update();
    theEdit->setFocus();
    return;
  }
  DiagramContent& content = TheDiagram();
  Platform& platform = ThePlatform();
  const bool ctrlShift = platform.KeyIsDown(PlatformKey::Control) && platform.KeyIsDown(PlatformKey::Shift);
  if (const int32_t area = InHotArea(content, WindowNumber, point.x(), point.y(), ctrlShift); area > 0) {
    OpenHotArea(area);
    return;
  }
  // An input field takes the press even where it lies on a drawing object.
  DiagramText* item = TextAt(point, true);
  if (item == nullptr) {
    if (OnObject(content, WindowNumber, point.x(), point.y()).Index >= 0) return;
    item = TextAt(point, false);
  }
  if (item == nullptr) return;
  Editing.Focused = item;
  Editing.Edited = item;
  if (item->Kind == kInputField && !item->DropDown) LoadShow();
}

void TDiagramForm::OpenHotArea(int32_t area) {
  DiagramContent& content = TheDiagram();
  if (this == DiagramForm()) SyncHotAreaWindows();
  content.Window(area).ParentWindow = WindowNumber;
  ShowRaised(content.HotAreas[static_cast<size_t>(area - 1)].Window);
}

DiagramText* TDiagramForm::TextAt(QPoint point, bool inputOnly) const {
  auto& texts = TheDiagram().Texts;
  for (auto it = texts.rbegin(); it != texts.rend(); ++it) {
    DiagramText& item = **it;
    if (item.OwnerWindow != WindowNumber || item.Hidden || (inputOnly && item.Kind != kInputField)) continue;
    const QRect rect(QPoint(item.Rect.Left, item.Rect.Top), QPoint(item.Rect.Right, item.Rect.Bottom));
    if (rect.contains(point)) return &item;
  }
  return nullptr;
}

void TDiagramForm::DropDownChange(DiagramText& item, int32_t index) {
  Editing.Edited = &item;
  const bool hadSolution = RunState.SolutionAvailable;
  const bool statements = ChangeDropDown(TheDiagram(), item, index);
  RunState.DocumentSaved = false;
  if (statements) {
    if (DiagramUpdateHook) DiagramUpdateHook();
    else DoDiagramUpdate();
    InvalidateAllWindows();
  } else if (hadSolution) {
    InvalidateAllWindows();
  }
}

void TDiagramForm::EnableMainOnlyTools() {
  // The saved inputs are the main window's: a child window's tool bar would
  // put the buttons on the main window.
  MakeSaveButton->setEnabled(WindowNumber == 0);
  MakeLoadButton->setEnabled(WindowNumber == 0);
}

void TDiagramForm::FormActivate() {
  ContentExtent = QRect();
  Children.ActiveChild = this;
  EnableMainOnlyTools();
  Editing.Focused = nullptr;
  theEdit->setEnabled(!ToolBarShown());
  RefreshWindowInputs(TheDiagram(), WindowNumber, [this](DiagramText& gone) {
    if (Editing.Edited == &gone) Editing.Edited = nullptr;
    if (Editing.LastEdited == &gone) Editing.LastEdited = nullptr;
    if (TDropDown* box = DropDownOf(&gone)) {
      dropDowns_.erase(&gone);
      delete box;
    }
  });
  SyncDropDowns();
  SyncButtons();
  Canvas->update();
}

void TDiagramForm::UpdateInputs(InputSource source) {
  UnloadHide();
  UpdateInputsFromVariables(TheDiagram(), source, [this](DiagramText& item, int32_t index) {
    if (TDropDown* box = DropDownOf(&item)) {
      const QSignalBlocker quiet(box);
      box->setCurrentIndex(index);
    }
    DropDownChange(item, index);
  });
  SyncDropDowns();
  Canvas->update();
}

void TDiagramForm::Clear() {
  if (!ClearDiagram(TheDiagram(), WindowNumber)) return;
  Editing = FieldEditState{};
  theEdit->hide();
  SyncDropDowns();
  SyncButtons();
  Canvas->update();
}

void TDiagramForm::ResetDiagramWindow() {
  DisposeHotAreaWindows();
  StartEmptyDiagram();
  Editing = FieldEditState{};
  ToolBarFromDiagram();
  DiagramState.ShowDiagramHint = true;
  SyncDropDowns();
  SyncButtons();
  Canvas->update();
}

bool TDiagramForm::eventFilter(QObject* watched, QEvent* event) {
  // A window that opens, or is made, smaller than the tool bar's place would
  // hide the bar past its edge.
  if (watched == Scroller->viewport() && event->type() == QEvent::Resize && isVisible() && ToolBarShown())
    KeepToolBarInside();
  return TDiagramFormBase::eventFilter(watched, event);
}

void TDiagramForm::resizeEvent(QResizeEvent* event) {
  TDiagramFormBase::resizeEvent(event);
  // The scroll area lays out its viewport after the frame has its size.
  QTimer::singleShot(0, this, [this] { UpdateCanvasSize(); });
}

void TDiagramForm::UpdateCanvasSize() {
  const QSize viewport = Scroller->viewport()->size();
  const QSize wanted(std::max(ContentExtent.right() + 1, 0), std::max(ContentExtent.bottom() + 1, 0));
  const QSize size = wanted.expandedTo(viewport);
  if (Canvas->size() != size) Canvas->resize(size);
  // The bars show exactly when the content reaches beyond the client area.
  Scroller->setHorizontalScrollBarPolicy(wanted.width() > viewport.width() + 1 ? Qt::ScrollBarAlwaysOn
                                                                                : Qt::ScrollBarAsNeeded);
  Scroller->setVerticalScrollBarPolicy(wanted.height() > viewport.height() + 1 ? Qt::ScrollBarAlwaysOn
                                                                                : Qt::ScrollBarAsNeeded);
}

uint8_t* TDiagramForm::DocumentFitPending() {
  if (!RunState.DistributableMode || RunState.DocumentIndex < 1 ||
      RunState.DocumentIndex >= static_cast<int32_t>(FitPending.size()))
    return nullptr;
  return &FitPending[static_cast<size_t>(RunState.DocumentIndex)];
}

void TDiagramForm::FitWhenFirstMaximised() {
  uint8_t* pending = DocumentFitPending();
  if (pending == nullptr || *pending == 0 || !DocumentAllows(kFitDiagramWindows) || Children.ActiveChild != this ||
      !isMaximized())
    return;
  FitContent(false);
  // The extent is known only once the window has been painted: until then
  // there is nothing to fit and the fit waits for the next paint.
  if (ContentExtent.right() > ContentExtent.left()) *pending = 0;
}

void TDiagramForm::PaintContent(QPainter& painter, bool printed) {
  DiagramContent& content = TheDiagram();
  const QRect before = ContentExtent;
  if (WindowNumber == 0 && DiagramState.ShowDiagramHint && (!content.Texts.empty() || !content.Objects.empty()))
    DiagramState.ShowDiagramHint = false;
  if (WindowNumber == 0 && DiagramState.ShowDiagramHint && !RunState.DistributableMode && !printed) {
    painter.setFont(font());
    DrawDiagramHint(painter);
    return;
  }
  if (!printed) FitWhenFirstMaximised();
  const DiagramWindowRec& window = content.Window(WindowNumber);
  const QPoint origin(window.OriginX, window.OriginY);
  QRect extent(origin, QSize(0, 0));
  if (window.Picture) extent = DrawDiagramPicture(painter, *window.Picture, origin);
  DrawDiagramObjects(painter, content, WindowNumber, extent);
  for (const auto& owned : content.Texts) {
    DiagramText& item = *owned;
    if (item.Hidden || item.OwnerWindow != WindowNumber) continue;
    DrawTextItem(painter, item);
    if (item.DropDown && !printed) {
      if (TDropDown* box = DropDownOf(&item)) {
        const int32_t height = item.Rect.Bottom - item.Rect.Top;
        box->move(item.Rect.Left + item.LabelWidth, item.Rect.Top + (height - box->height()) / 2);
      }
    }
    const QRect place(QPoint(item.Rect.Left, item.Rect.Top), QPoint(item.Rect.Right, item.Rect.Bottom));
    if (item.Selected && !printed) FrameSelectedText(painter, place);
    extent = extent.united(place);
  }
  // Ctrl and Shift held in edit mode show where the hot areas are.
  if (!printed && ToolBarShown() && ThePlatform().KeyIsDown(PlatformKey::Control) && ThePlatform().KeyIsDown(PlatformKey::Shift)) {
    for (const HotAreaRec& area : content.HotAreas)
      if (area.SitsOn == WindowNumber)
        FrameSelectedText(painter, QRect(QPoint(area.Left, area.Top), QPoint(area.Right, area.Bottom)));
  }
  if (printed) {
    ContentExtent = extent;
    return;
  }
  if (ToolBarShown()) PaintEditState(painter);
  ContentExtent = extent;
  if (ContentExtent.right() != before.right() || ContentExtent.bottom() != before.bottom()) UpdateCanvasSize();
}
