// The editor of the Equations window. It checks parentheses while the user
// types, refuses characters that ZOL's text cannot hold, shows comments in the
// colours the compile driver gives them, marks wrapped display lines in its
// margin, and tells the window when the text changes.
//
// Offsets in its interface count a line end as two characters (CR LF), as the
// text that the compile driver reads does.
#pragma once

#include <QPlainTextEdit>
#include <cstdint>
#include <string>

#include "language/EquationsEditor.h"

class TEquationForm;

// It is also the editor that the compile driver reads and marks.
class TOwnerDrawMemo : public QPlainTextEdit, public EquationsEditor {
  Q_OBJECT
 public:
  explicit TOwnerDrawMemo(TEquationForm* form);
  ~TOwnerDrawMemo() override;

  // The most characters the text may hold.
  static constexpr int32_t kMaxTextLength = 0x30000;

  // Maximum of the vertical scroll range and text length at the last change
  // notification.
  int16_t SeenScrollMax = 0;
  int32_t SeenTextLength = 0;
  // Set while a document's text is being loaded: change notifications and
  // painting are ignored.
  bool TextLoading = false;

  // The whole text, Windows-1252, every line ending in CR LF.
  std::string ZolText() const;
  // Replaces the whole text (Windows-1252, any line ends).
  void SetZolText(const std::string& text);

  // The selection as offsets of ZolText.
  int32_t SelStart() const;
  int32_t SelLength() const;
  void SetSelection(int32_t start, int32_t length);
  std::string SelectedZolText() const;

  // Gives characters Start - 1 to Finish (a comment with its delimiters) the
  // style and colour of comment type Kind + 1; the whole text when Finish < 0.
  void ColorRange(int32_t start, int32_t finish, int32_t kind) override;
  // Black plain text for characters Start to Finish; the whole text when
  // Finish < 0.
  void PlainRange(int32_t start, int32_t finish);
  // Selects Start .. Finish (Finish excluded) scrolled to the middle of the
  // window; nothing when Flag < 0.
  void ShowRange(int32_t start, int32_t finish, int32_t flag);
  // Empties the editor and sets its fonts.
  void ResetEditor();
  // The text line that holds offset Position, and the offset where text line
  // Line begins.
  int32_t LineFromChar(int32_t position) const;
  int32_t LineIndex(int32_t line) const;

  // Applies the display font, and word wrap as the preferences say.
  void ApplyFontAndWrap();
  // The margin left of the text: its width, and its painting with the marks
  // of wrapped lines.
  int32_t MarginWidth() const;
  void PaintMargin(QPainter& painter, const QRect& area);

  // Converts between offsets of ZolText and positions in the document.
  int32_t OffsetOf(int position) const;
  int PositionOf(int32_t offset) const;

  // The format of typed text: the display font, plain, blue or black.
  QTextCharFormat TypingFormat() const;

  // What the compile driver asks of the editor.
  std::string Text() override { return ZolText(); }
  void SaveView() override;
  void BeginCompile(bool freeze) override;
  void EndCompile(bool unfreeze) override;
  void RestoreView() override;
  void ShowRange(int32_t start, int32_t finish) override;
  void Focus() override;
  void ReplaceFirst(const std::string& old, const std::string& replacement) override;
  void ReplaceRange(int32_t start, int32_t length, const std::string& replacement) override;
  int32_t SelectionStart() override { return OffsetOf(textCursor().selectionStart()); }
  std::string SelectedText() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  friend class TEquationForm;
  // True when Text may be inserted: ZOL's text can hold every character and
  // the editor has room for it. Otherwise beeps.
  bool Accepts(const QString& text, int replacedLength);
  // After a typed "(", ")" or backspace: the caret's line is made plain and
  // its unmatched parenthesis bold.
  void CheckParentheses();
  void TextChanged(int position, int removed, int added);
  void SelectionChanged();
  // Formats positions From .. To of the document without it counting as a
  // change of the text.
  void FormatPositions(int from, int to, const QTextCharFormat& format, bool merge);

  TEquationForm* form_;
  QWidget* margin_;
  // Programmatic formatting is under way.
  int32_t formatting_ = 0;
  // The view that a compile without error gives back.
  int savedAnchor_ = 0, savedPosition_ = 0, savedVertical_ = 0, savedHorizontal_ = 0;
};
