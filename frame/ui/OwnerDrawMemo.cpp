#include "frame/ui/OwnerDrawMemo.h"

#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <new>

#include "foundation/DrawingFonts.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Preferences.h"
#include "frame/ContinuationMarks.h"
#include "frame/ParenthesisCheck.h"
#include "foundation/ui/DrawingLayer.h"
#include "frame/ui/EquationForm.h"
#include "language/CompilingBox.h"
#include "platform/qt/QtPlatform.h"

namespace {

constexpr int kTabStop = 20;

// The margin left of the text, painted by the editor.
class MarginArea : public QWidget {
 public:
  explicit MarginArea(TOwnerDrawMemo* memo) : QWidget(memo), memo_(memo) {
    setObjectName(QStringLiteral("Margin"));
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    memo_->PaintMargin(painter, rect());
  }

 private:
  TOwnerDrawMemo* memo_;
};

bool WordWrapOn() { return Preferences.WordWrap != 0; }

}  // namespace

TOwnerDrawMemo::TOwnerDrawMemo(TEquationForm* form) : QPlainTextEdit(form), form_(form) {
  setObjectName(QStringLiteral("Editor"));
  setFrameShape(QFrame::NoFrame);
  setTabChangesFocus(false);
  setTabStopDistance(kTabStop);
  setAutoFillBackground(true);
  // A white page, and the selection shown the same while another window has
  // the focus.
  QPalette colours = palette();
  colours.setColor(QPalette::Base, Qt::white);
  colours.setColor(QPalette::Window, Qt::white);
  colours.setColor(QPalette::Text, Qt::black);
  colours.setColor(QPalette::Inactive, QPalette::Highlight, colours.color(QPalette::Active, QPalette::Highlight));
  colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   colours.color(QPalette::Active, QPalette::HighlightedText));
  setPalette(colours);
  margin_ = new MarginArea(this);
  connect(document(), &QTextDocument::contentsChange, this, &TOwnerDrawMemo::TextChanged);
  connect(this, &QPlainTextEdit::selectionChanged, this, &TOwnerDrawMemo::SelectionChanged);
  connect(this, &QPlainTextEdit::updateRequest, margin_, [this] { margin_->update(); });
  ApplyFontAndWrap();
  setCurrentCharFormat(TypingFormat());
  InstallEquationsEditor(this);
}

TOwnerDrawMemo::~TOwnerDrawMemo() {
  if (&TheEquationsEditor() == this) InstallEquationsEditor(nullptr);
}

// ---- Text and offsets ----

std::string TOwnerDrawMemo::ZolText() const {
  std::string text;
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    if (block != document()->begin()) text += "\r\n";
    text += ToZolText(block.text());
  }
  return text;
}

void TOwnerDrawMemo::SetZolText(const std::string& text) {
  QString unicode = FromZolText(text);
  unicode.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  unicode.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  setPlainText(unicode);
}

int32_t TOwnerDrawMemo::OffsetOf(int position) const {
  const QTextBlock block = document()->findBlock(position);
  return position + (block.isValid() ? block.blockNumber() : document()->blockCount() - 1);
}

int TOwnerDrawMemo::PositionOf(int32_t offset) const {
  if (offset <= 0) return 0;
  // The last block whose start, counted with two characters per line end,
  // lies at or before the offset.
  int low = 0, high = document()->blockCount() - 1;
  while (low < high) {
    const int middle = (low + high + 1) / 2;
    const QTextBlock block = document()->findBlockByNumber(middle);
    if (block.position() + middle <= offset) low = middle;
    else high = middle - 1;
  }
  const QTextBlock block = document()->findBlockByNumber(low);
  // An offset on the line feed of a line end stands at the end of the line.
  return std::min(block.position() + (offset - block.position() - low), block.position() + block.length() - 1);
}

int32_t TOwnerDrawMemo::SelStart() const { return OffsetOf(textCursor().selectionStart()); }

int32_t TOwnerDrawMemo::SelLength() const { return OffsetOf(textCursor().selectionEnd()) - SelStart(); }

void TOwnerDrawMemo::SetSelection(int32_t start, int32_t length) {
  QTextCursor cursor = textCursor();
  cursor.setPosition(PositionOf(start));
  cursor.setPosition(PositionOf(start + length), QTextCursor::KeepAnchor);
  setTextCursor(cursor);
}

std::string TOwnerDrawMemo::SelectedZolText() const {
  QString selected = textCursor().selectedText();
  selected.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
  return ToZolText(selected);
}

int32_t TOwnerDrawMemo::LineFromChar(int32_t position) const {
  return document()->findBlock(PositionOf(position)).blockNumber();
}

int32_t TOwnerDrawMemo::LineIndex(int32_t line) const {
  const QTextBlock block = document()->findBlockByNumber(line);
  return block.isValid() ? OffsetOf(block.position()) : -1;
}

// ---- Formats ----

QTextCharFormat TOwnerDrawMemo::TypingFormat() const {
  QTextCharFormat format;
  format.setFont(QFont(QString::fromStdString(DisplayMetrics.DisplayFontName), DisplayMetrics.DisplayFontSize));
  format.setForeground(Preferences.EquationColorScheme > 0 ? QColor(Qt::blue) : QColor(Qt::black));
  return format;
}

void TOwnerDrawMemo::FormatPositions(int from, int to, const QTextCharFormat& format, bool merge) {
  if (to <= from) return;
  ++formatting_;
  QTextCursor cursor(document());
  // Colours join the last edit, so that an undo does not stop at them.
  cursor.joinPreviousEditBlock();
  cursor.setPosition(from);
  cursor.setPosition(to, QTextCursor::KeepAnchor);
  if (merge) cursor.mergeCharFormat(format);
  else cursor.setCharFormat(format);
  cursor.endEditBlock();
  --formatting_;
}

void TOwnerDrawMemo::ColorRange(int32_t start, int32_t finish, int32_t kind) {
  if (RunState.LoadingLibrary || kind < 0 || kind > 1) return;
  const int from = finish < 0 ? 0 : PositionOf(start - 1);
  const int to = finish < 0 ? document()->characterCount() - 1 : PositionOf(finish + 1);
  QTextCharFormat format;
  const int16_t style = Preferences.CommentStyle[kind];
  format.setFontItalic(style == 1);
  format.setFontWeight(style == 2 ? QFont::Bold : QFont::Normal);
  format.setFontUnderline(style == 3);
  format.setForeground(QColorByNumber(Preferences.CommentColor[kind]));
  FormatPositions(from, to, format, true);
}

void TOwnerDrawMemo::PlainRange(int32_t start, int32_t finish) {
  const int from = finish < 0 ? 0 : PositionOf(start);
  const int to = finish < 0 ? document()->characterCount() - 1 : PositionOf(finish + 1);
  QTextCharFormat format;
  format.setFontItalic(false);
  format.setFontWeight(QFont::Normal);
  format.setFontUnderline(false);
  format.setForeground(QColor(Qt::black));
  FormatPositions(from, to, format, true);
}

void TOwnerDrawMemo::ShowRange(int32_t start, int32_t finish, int32_t flag) {
  if (flag < 0) return;
  SetSelection(start, finish - start);
  centerCursor();
}

// ---- The compile driver ----

void TOwnerDrawMemo::SaveView() {
  const QTextCursor cursor = textCursor();
  savedAnchor_ = cursor.anchor();
  savedPosition_ = cursor.position();
  savedVertical_ = verticalScrollBar()->value();
  savedHorizontal_ = horizontalScrollBar()->value();
}

void TOwnerDrawMemo::BeginCompile(bool freeze) {
  if (freeze) setUpdatesEnabled(false);
  // Comments get their colours again as the compile meets them.
  PlainRange(0, -1);
}

void TOwnerDrawMemo::EndCompile(bool unfreeze) {
  if (!unfreeze) return;
  setUpdatesEnabled(true);
  viewport()->update();
}

void TOwnerDrawMemo::RestoreView() {
  const int end = document()->characterCount() - 1;
  QTextCursor cursor = textCursor();
  cursor.setPosition(std::min(savedAnchor_, end));
  cursor.setPosition(std::min(savedPosition_, end), QTextCursor::KeepAnchor);
  setTextCursor(cursor);
  verticalScrollBar()->setValue(savedVertical_);
  horizontalScrollBar()->setValue(savedHorizontal_);
  if (Children.ActiveChild == form_) setFocus();
}

void TOwnerDrawMemo::ShowRange(int32_t start, int32_t finish) {
  form_->Show();
  if (form_->mdiArea() != nullptr) form_->mdiArea()->setActiveSubWindow(form_);
  setUpdatesEnabled(true);
  show();
  setFocus();
  ShowRange(start, finish, 0);
}

void TOwnerDrawMemo::Focus() {
  if (form_->mdiArea() != nullptr) form_->mdiArea()->setActiveSubWindow(form_);
  setFocus();
}

void TOwnerDrawMemo::ReplaceFirst(const std::string& old, const std::string& replacement) {
  if (old.empty()) return;
  QTextCursor found = document()->find(FromZolText(old), 0, QTextDocument::FindCaseSensitively);
  if (!found.isNull()) found.insertText(FromZolText(replacement));
}

void TOwnerDrawMemo::ReplaceRange(int32_t start, int32_t length, const std::string& replacement) {
  QTextCursor cursor(document());
  cursor.setPosition(PositionOf(start));
  cursor.setPosition(PositionOf(start + length), QTextCursor::KeepAnchor);
  cursor.insertText(FromZolText(replacement));
}

std::string TOwnerDrawMemo::SelectedText() {
  return ToZolText(textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')));
}

void TOwnerDrawMemo::ResetEditor() {
  clear();
  moveCursor(QTextCursor::Start);
  setCurrentCharFormat(TypingFormat());
  form_->FormResize();
}

void TOwnerDrawMemo::ApplyFontAndWrap() {
  if (RunState.LoadingLibrary) return;
  ChooseScreenFont();
  const QFont font(QString::fromStdString(DisplayMetrics.DisplayFontName), DisplayMetrics.DisplayFontSize);
  ++formatting_;
  setLineWrapMode(WordWrapOn() ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  setHorizontalScrollBarPolicy(WordWrapOn() ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setFont(font);
  // The whole text takes the display font; colours and styles stay.
  QTextCharFormat face;
  face.setFontFamilies({font.family()});
  face.setFontPointSize(font.pointSizeF());
  FormatPositions(0, document()->characterCount() - 1, face, true);
  --formatting_;
  moveCursor(QTextCursor::Start);
  setCurrentCharFormat(TypingFormat());
}

// ---- Typing ----

bool TOwnerDrawMemo::Accepts(const QString& text, int replacedLength) {
  std::string typed;
  if (!TakeTypedText(text, typed)) return false;
  const int32_t length = OffsetOf(document()->characterCount() - 1);
  // A line end counts twice in ZOL's text.
  const int32_t added = static_cast<int32_t>(text.size() + text.count(QLatin1Char('\n')));
  if (length + added - replacedLength <= kMaxTextLength) return true;
  ErrorBeep();
  ThePlatform().ShowStatusNote("The Equations window holds no more text.");
  return false;
}

void TOwnerDrawMemo::keyPressEvent(QKeyEvent* event) {
  // Typing goes around the editor's own insertion, so a read-only editor
  // must refuse it here; moving and copying stay.
  if (isReadOnly()) {
    QPlainTextEdit::keyPressEvent(event);
    return;
  }
  const QString text = event->text();
  const bool ctrl = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
  const bool printable = !ctrl && !text.isEmpty() && (text == QStringLiteral("\t") || text.at(0).isPrint());
  const QTextCursor cursor = textCursor();
  const int replaced = OffsetOf(cursor.selectionEnd()) - OffsetOf(cursor.selectionStart());
  if (printable) {
    if (!Accepts(text, replaced)) {
      event->accept();
      return;
    }
    // Typed text always has the typing colour, whatever stands before it.
    QTextCursor typing = textCursor();
    typing.insertText(text, TypingFormat());
    setTextCursor(typing);
    ensureCursorVisible();
  } else {
    const bool newLine = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (newLine && !Accepts(QStringLiteral("\n"), replaced)) {
      event->accept();
      return;
    }
    QPlainTextEdit::keyPressEvent(event);
  }
  if (event->key() == Qt::Key_Backspace || text == QStringLiteral("(") || text == QStringLiteral(")"))
    CheckParentheses();
}

void TOwnerDrawMemo::inputMethodEvent(QInputMethodEvent* event) {
  const QTextCursor cursor = textCursor();
  const int replaced = OffsetOf(cursor.selectionEnd()) - OffsetOf(cursor.selectionStart());
  if (!event->commitString().isEmpty() && !Accepts(event->commitString(), replaced)) {
    event->accept();
    return;
  }
  QPlainTextEdit::inputMethodEvent(event);
}

bool TOwnerDrawMemo::canInsertFromMimeData(const QMimeData* source) const { return source->hasText(); }

void TOwnerDrawMemo::insertFromMimeData(const QMimeData* source) {
  QString text = source->text();
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QTextCursor cursor = textCursor();
  const int replaced = OffsetOf(cursor.selectionEnd()) - OffsetOf(cursor.selectionStart());
  if (text.isEmpty() || !Accepts(text, replaced)) return;
  cursor.insertText(text, TypingFormat());
  setTextCursor(cursor);
  ensureCursorVisible();
}

void TOwnerDrawMemo::CheckParentheses() {
  const QTextBlock block = textCursor().block();
  const int start = block.position();
  QTextCharFormat plain;
  plain.setFontItalic(false);
  plain.setFontWeight(QFont::Normal);
  plain.setFontUnderline(false);
  FormatPositions(start, start + block.length() - 1, plain, true);
  const int32_t unmatched = UnmatchedParenthesis(ToZolText(block.text()));
  if (unmatched >= 0) {
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    FormatPositions(start + unmatched, start + unmatched + 1, bold, true);
  }
  QTextCharFormat typing = currentCharFormat();
  typing.setFontWeight(QFont::Normal);
  typing.setFontItalic(false);
  typing.setFontUnderline(false);
  setCurrentCharFormat(typing);
}

// ---- Notifications ----

void TOwnerDrawMemo::TextChanged(int, int, int) {
  // Colours and styles that the program gives the text change nothing.
  if (formatting_ > 0) return;
  if (CompileState.CompilingBoxShown || RunState.LoadingLibrary || TextLoading) return;
  form_->ResultsInvalidated = false;
  RunState.CompiledOK = false;
  // Every change of the text outdates the results, even one that keeps its
  // length (a character typed over a selected one).
  form_->InvalidateResults();
  const int scrollMax = verticalScrollBar()->maximum();
  if (SeenScrollMax == 0 && scrollMax > 0) form_->FormResize();
  SeenScrollMax = static_cast<int16_t>(std::min(scrollMax, 32767));
  RunState.DocumentSaved = false;
  SeenTextLength = OffsetOf(document()->characterCount() - 1);
}

void TOwnerDrawMemo::SelectionChanged() {
  // A selected line end alone is no selection.
  QTextCursor cursor = textCursor();
  if (cursor.selectionEnd() - cursor.selectionStart() != 1) return;
  if (cursor.selectedText() != QString(QChar::ParagraphSeparator)) return;
  cursor.setPosition(cursor.selectionStart());
  setTextCursor(cursor);
}

// ---- Painting ----

int32_t TOwnerDrawMemo::MarginWidth() const {
  return WordWrapOn() ? fontMetrics().horizontalAdvance(QLatin1Char('>')) + 4 : 5;
}

void TOwnerDrawMemo::PaintMargin(QPainter& painter, const QRect& area) {
  painter.fillRect(area, Qt::white);
  if (!WordWrapOn() || Preferences.ShowLineBreak == 0 || TextLoading || RunState.LoadingLibrary) return;
  // The display lines on screen, from the start of the text line that holds
  // the first of them, with their lengths and heights.
  std::vector<int32_t> lengths;
  std::vector<qreal> tops;
  std::string text;
  const qreal bottom = viewport()->height();
  try {
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
      const QRectF box = blockBoundingGeometry(block).translated(contentOffset());
      if (box.top() > bottom) break;
      if (!text.empty() || !lengths.empty()) text += "\r\n";
      text += ToZolText(block.text());
      const QTextLayout* layout = block.layout();
      for (int i = 0; layout != nullptr && i < layout->lineCount(); ++i) {
        lengths.push_back(layout->lineAt(i).textLength());
        tops.push_back(box.top() + layout->lineAt(i).y());
      }
    }
  } catch (const std::bad_alloc&) {
    ShowMessageKind(GetMessageText(kMsgNoMemoryForText), 0, true);
    ErrCode = kMsgOutOfMemory;
    return;
  }
  if (lengths.size() < 2) return;
  const std::vector<bool> marks = ContinuationMarks(text, 0, lengths);
  painter.setPen(Qt::red);
  painter.setFont(font());
  for (size_t i = 0; i < marks.size(); ++i) {
    if (marks[i]) painter.drawText(QPointF(2, tops[i] + fontMetrics().ascent()), QStringLiteral(">"));
  }
}

void TOwnerDrawMemo::paintEvent(QPaintEvent* event) {
  if (TextLoading || RunState.LoadingLibrary) return;
  QPlainTextEdit::paintEvent(event);
  if (WordWrapOn()) margin_->update();
}

void TOwnerDrawMemo::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  const QRect inside = contentsRect();
  margin_->setGeometry(inside.left(), inside.top(), MarginWidth(), inside.height());
}

void TOwnerDrawMemo::contextMenuEvent(QContextMenuEvent* event) {
  form_->PreparePopup();
  form_->PopupMenu1->exec(event->globalPos());
}
