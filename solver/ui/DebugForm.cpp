#include "solver/ui/DebugForm.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextDocument>

#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/SolverSettings.h"
#include "frame/ui/EquationForm.h"
#include "frame/ui/MainWindow.h"
#include "frame/ui/OwnerDrawMemo.h"
#include "language/DriverWindows.h"
#include "language/EquationsEditor.h"
#include "language/ProblemData.h"
#include "language/ProblemDisposal.h"
#include "platform/Platform.h"
#include "platform/qt/QtPlatform.h"
#include "results/VarInfoModel.h"
#include "results/ui/VarInfoEntry.h"
#include "solver/ConstrainedReport.h"
#include "solver/SolverState.h"
#include "solver/UnitsCheckReport.h"

namespace {

// A click this soon after the window became active is the click that
// activated it.
constexpr uint32_t kClickGuardMs = 100;
// Clickable width of a listed variable, in character widths.
constexpr int32_t kVariableClickWidth = 25;
// Clickable width of a listed variable in the constrained-variable view.
constexpr int32_t kConstrainedClickWidth = 75;
// Clickable width of a listed equation in the Check Units window.
constexpr int32_t kEquationClickWidth = 255;

QColor ColourOf(int32_t kind) {
  switch (kind) {
    case kDebugHeading: return Qt::red;
    case kDebugBlue: return Qt::blue;
    case kDebugGreen: return QColor(0, 128, 0);
    default: return Qt::black;
  }
}

bool Underlined(int32_t kind) { return kind == kDebugHeading || kind == kDebugColumnHeading; }

QFont DisplayFont() {
  return QFont(QString::fromStdString(DisplayMetrics.DisplayFontName), DisplayMetrics.DisplayFontSize);
}

// Brings the Equations window forward with the text from Start to Finish selected.
void ShowEquation(int32_t start, int32_t finish) {
  TEquationForm* form = EquationForm();
  if (form == nullptr) return;
  form->Show();
  if (form->mdiArea() != nullptr) form->mdiArea()->setActiveSubWindow(form);
  TheEquationsEditor().ShowRange(start, finish);
  form->Memo->setFocus();
}

// Shows the Equations window with the first occurrence of Name selected at
// or after the start of text line Line (1-based).
void JumpToVariable(const std::string& name, int32_t line) {
  TEquationForm* form = EquationForm();
  if (form == nullptr) return;
  form->Show();
  if (form->mdiArea() != nullptr) form->mdiArea()->setActiveSubWindow(form);
  TOwnerDrawMemo* memo = form->Memo;
  const int32_t start = memo->LineIndex(std::max(0, line - 1));
  const QTextCursor found = memo->document()->find(FromZolText(name), memo->PositionOf(std::max(0, start)));
  if (!found.isNull()) memo->setTextCursor(found);
  memo->setFocus();
  memo->ensureCursorVisible();
}

// Variable Information for the unknowns of the listed equation that starts at
// TextStart. A module's variables are edited through the Options menu.
void ShowEquationUnknowns(int32_t textStart) {
  if (CompileState.DebugProblem == nullptr) return;
  for (const EquationNode* node = CompileState.DebugProblem->FirstEquation.get(); node; node = node->Next.get()) {
    if (node->TextStart != textStart) continue;
    if (CompileState.DebugProblem->Index != 0) {
      ShowMessageKind(GetMessageText(kMsgModuleVariableInEquation), kKindInformation, true);
      return;
    }
    const std::vector<int16_t> unknowns = EquationUnknowns(*CompileState.DebugProblem, *node);
    if (!unknowns.empty()) ShowVariableInfo(DebugForm(), CompileState.DebugProblem, false, &unknowns);
    return;
  }
}

}  // namespace

// ---- The view ----

DebugView::DebugView(TDebugForm* form) : QAbstractScrollArea(form), form_(form) {
  setObjectName(QStringLiteral("DebugView"));
  viewport()->setAutoFillBackground(true);
  QPalette colours = viewport()->palette();
  colours.setColor(QPalette::Window, Qt::white);
  viewport()->setPalette(colours);
  setFocusPolicy(Qt::StrongFocus);
}

void DebugView::Recompute() {
  const QFont font = DisplayFont();
  const QFontMetrics metrics(font);
  lineHeight_ = std::max(1, metrics.lineSpacing());
  charWidth_ = std::max(1, metrics.averageCharWidth());
  if (CompileState.DebugProblem == nullptr) report_ = DebugReportRec{};
  else if (form_->Mode == kCheckUnitsMode) report_ = UnitsCheckReport(*CompileState.DebugProblem);
  else if (form_->Mode == kConstrainedMode)
    report_ = ConstrainedReport(*CompileState.DebugProblem, StopCriteria.RelResid);
  else report_ = DebugReport(*CompileState.DebugProblem, ThePlatform().LocaleLanguage().starts_with("FR"));
  form_->setWindowTitle(form_->Mode == kCheckUnitsMode    ? QStringLiteral("Check Units")
                        : form_->Mode == kConstrainedMode ? QStringLiteral("Constrained Variable Information")
                                                          : QStringLiteral("Debug"));
  rects_.clear();
  widest_ = 0;
  int32_t x = 0;
  int32_t lastLine = -1;
  for (const DebugTextRec& text : report_.texts) {
    QFont styled = font;
    styled.setUnderline(Underlined(text.kind));
    const int32_t width = QFontMetrics(styled).horizontalAdvance(FromZolText(text.text));
    if (text.column != kDebugFollows || text.line != lastLine) x = std::max(0, text.column) * charWidth_;
    rects_.emplace_back(x, text.line * lineHeight_, width, lineHeight_);
    x += width;
    lastLine = text.line;
    widest_ = std::max(widest_, x);
  }
  FitScrollRanges();
}

QSize DebugView::ContentSize() const { return {widest_ + 10, (report_.end + 2) * lineHeight_}; }

void DebugView::FitScrollRanges() {
  ::FitScrollRanges(*this, ContentSize());
  verticalScrollBar()->setPageStep(std::max(lineHeight_, viewport()->height() - lineHeight_));
  verticalScrollBar()->setSingleStep(lineHeight_);
  horizontalScrollBar()->setSingleStep(charWidth_);
}

void DebugView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  FitScrollRanges();
}

QRect DebugView::TextRect(int32_t index) const {
  return index >= 0 && index < static_cast<int32_t>(rects_.size()) ? rects_[index] : QRect();
}

void DebugView::paintEvent(QPaintEvent*) {
  // The problem may have changed while the window was active.
  if (form_->Mode == 0 && (rects_.empty() || Children.ActiveChild == form_)) Recompute();
  QPainter painter(viewport());
  painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
  const QFont font = DisplayFont();
  const int32_t ascent = QFontMetrics(font).ascent();
  for (size_t i = 0; i < report_.texts.size(); ++i) {
    const DebugTextRec& text = report_.texts[i];
    QFont styled = font;
    styled.setUnderline(Underlined(text.kind));
    painter.setFont(styled);
    painter.setPen(ColourOf(text.kind));
    painter.drawText(QPoint(rects_[i].left(), rects_[i].top() + ascent), FromZolText(text.text));
  }
}

void DebugView::mousePressEvent(QMouseEvent* event) {
  const QPoint content = event->position().toPoint() +
                         QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
  form_->FormMouseDown(content, event->button() == Qt::RightButton);
}

void DebugView::keyPressEvent(QKeyEvent* event) {
  QScrollBar* vertical = verticalScrollBar();
  QScrollBar* horizontal = horizontalScrollBar();
  switch (event->key()) {
    case Qt::Key_PageUp: vertical->setValue(vertical->value() - vertical->pageStep()); break;
    case Qt::Key_PageDown: vertical->setValue(vertical->value() + vertical->pageStep()); break;
    case Qt::Key_End: vertical->setValue(vertical->maximum()); break;
    case Qt::Key_Home:
      vertical->setValue(0);
      horizontal->setValue(0);
      break;
    case Qt::Key_Up: vertical->setValue(vertical->value() - vertical->singleStep()); break;
    case Qt::Key_Down: vertical->setValue(vertical->value() + vertical->singleStep()); break;
    case Qt::Key_Left: horizontal->setValue(horizontal->value() - horizontal->singleStep()); break;
    case Qt::Key_Right: horizontal->setValue(horizontal->value() + horizontal->singleStep()); break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
  }
  viewport()->update();
}

// ---- The window ----

TDebugForm::TDebugForm(QWidget* parent) : TGForm(kDebugTag, parent) {
  setObjectName(QStringLiteral("DebugForm"));
  setWindowTitle(QStringLiteral("Debug"));
  setProperty("helpTopic", kHelpDebugWindow);
  View = new DebugView(this);
  setWidget(View);
  const QRect place(SolverWindows.DebugLeft, SolverWindows.DebugTop, SolverWindows.DebugWidth,
                    SolverWindows.DebugHeight);
  placed_ = place.isValid();
  if (placed_) setGeometry(place);
  else resize(560, 360);
  connect(this, &QMdiSubWindow::aboutToActivate, this, &TDebugForm::FormActivate);
}

void TDebugForm::FormRelease() {
  // Residuals on offer belong to the compiled equations of their solution:
  // disposing of them would leave the Residuals window, when next shown,
  // listing no equations beside a solution still on show. Without them the
  // next command compiles afresh.
  if (RunState.ResidualsAvailable) return;
  DisposeCompiled();
  RunState.CompiledOK = false;
}

void TDebugForm::ShowReport() {
  const bool opening = !isVisible();
  View->Recompute();
  Show();
  // A remembered size is the user's and only grows; a first opening takes
  // the size of its text where the document area placed it.
  if (opening) FitToContent(View->ContentSize(), pos(), placed_);
  View->viewport()->update();
}

void TDebugForm::FormActivate() {
  activatedAt_ = ThePlatform().TickCount();
  Children.ActiveChild = this;
  View->Recompute();
  View->viewport()->update();
}

void TDebugForm::FormMouseDown(QPoint contentPoint, bool right) {
  if (Children.ActiveChild != this || ThePlatform().TickCount() - activatedAt_ < kClickGuardMs) return;
  const DebugReportRec& report = View->Report();
  const int32_t line = contentPoint.y() / View->LineHeight();
  if (Mode == kConstrainedMode && contentPoint.x() < kConstrainedClickWidth * View->CharWidth()) {
    for (const DebugVariableLineRec& listed : report.variables) {
      if (listed.line != line || CompileState.DebugProblem == nullptr) continue;
      ShowVariableInfo(this, CompileState.DebugProblem, false, nullptr, listed.variable,
                       listed.atLower ? kVarInfoLower : kVarInfoUpper);
      return;
    }
  }
  if (Mode == kCheckUnitsMode || Mode == kConstrainedMode) {
    const int32_t width = Mode == kCheckUnitsMode ? kEquationClickWidth : kConstrainedClickWidth;
    if (contentPoint.x() >= width * View->CharWidth()) return;
    for (const DebugEquationLineRec& listed : report.equations) {
      // A units problem's message line belongs to its equation.
      if (line != listed.line && !(Mode == kCheckUnitsMode && line == listed.line + 1)) continue;
      if (right) ShowEquationUnknowns(listed.textStart);
      else ShowEquation(listed.textStart, listed.textEnd);
      return;
    }
    return;
  }
  if (Mode != 0) return;
  if (contentPoint.x() < kVariableClickWidth * View->CharWidth()) {
    for (const DebugVariableLineRec& listed : report.variables) {
      if (listed.line != line || CompileState.DebugProblem == nullptr) continue;
      const VariableRec* var = VariableOf(*CompileState.DebugProblem, listed.variable);
      if (var != nullptr) JumpToVariable(var->Name, listed.equationLine);
      return;
    }
  }
  if (report.residualsText >= 0 && View->TextRect(report.residualsText).contains(contentPoint)) {
    ChildWindowBase* residuals = Children.ChildWindows[kResidualsSlot];
    if (residuals == nullptr) return;
    residuals->Show();
    if (auto* window = dynamic_cast<QMdiSubWindow*>(residuals); window != nullptr && window->mdiArea() != nullptr)
      window->mdiArea()->setActiveSubWindow(window);
  }
}

void TDebugForm::closeEvent(QCloseEvent* event) {
  event->accept();
  const QRect place = geometry();
  SolverWindows = {place.x(), place.y(), place.width(), place.height()};
  // Hidden now and destroyed once its events have run.
  hide();
  ReleaseChildSlot(kDebugSlot);
}

TDebugForm* DebugForm() { return dynamic_cast<TDebugForm*>(Children.ChildWindows[kDebugSlot]); }

TDebugForm* CreateDebugForm() {
  if (TDebugForm* existing = DebugForm()) return existing;
  if (FrameWindows.ZOL_D == nullptr) return nullptr;
  auto* form = new TDebugForm;
  FrameWindows.ZOL_D->AddChildWindow(form);
  Children.ChildWindows[kDebugSlot] = form;
  return form;
}
