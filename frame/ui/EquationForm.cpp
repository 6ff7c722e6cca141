#include "frame/ui/EquationForm.h"

#include "frame/EditMenuRules.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMdiArea>
#include <QMenu>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <optional>

#include "documents/MacroRecorder.h"
#include "documents/PrintEngine.h"
#include "documents/ui/PrintDevices.h"
#include "foundation/DistributableTrailer.h"
#include "foundation/DrawingFonts.h"
#include "foundation/FileServices.h"
#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "foundation/Messages.h"
#include "foundation/Preferences.h"
#include "foundation/ui/DrawingLayer.h"
#include "frame/CommentToggle.h"
#include "frame/EquationPrintLayout.h"
#include "frame/ui/FindDialogs.h"
#include "frame/ui/MainWindow.h"
#include "frame/ui/OwnerDrawMemo.h"
#include "platform/qt/QtPlatform.h"
#include "results/VarInfoModel.h"

namespace {

// Printed lines are cut to this many characters.
constexpr int32_t kLongestPrintedLine = 2048;

TEquationForm* theForm = nullptr;

QTextDocument::FindFlags FindFlagsOf(uint8_t options) {
  QTextDocument::FindFlags flags;
  if (options & kSearchWholeWord) flags |= QTextDocument::FindWholeWords;
  if (options & kSearchMatchCase) flags |= QTextDocument::FindCaseSensitively;
  return flags;
}

// Print style bits (1 bold, 2 italic, 4 underline) of a printed-comment
// choice: 0 plain, 1 bold, 2 italic, 3 underline.
int32_t PrintedCommentStyleBits(int16_t choice) {
  switch (choice) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 4;
    default: return 0;
  }
}

// The printer font of a kind of printed text, made on the print canvas.
void SelectPrintFont(int32_t kind) {
  int32_t style = 0;
  int32_t colour = 0;
  if (kind != kPrintPlain) {
    const int k = kind - kPrintComment1;
    style = PrintedCommentStyleBits(Preferences.PrintedCommentStyle[k]);
    if (Preferences.PrintInColor != 0) colour = Preferences.CommentColor[k];
  }
  std::optional<QFont> font;
  const int32_t pixels = -FontHeightForSize(Preferences.PrinterFontSize);
  SelectTextFont(font, Preferences.PrinterFont, pixels, style, colour, 0, 0, PrintCanvas, 1);
  if (font) PrintCanvas->setFont(*font);
}

void DrawPrintText(int32_t x, const std::string& text) {
  const int32_t y = PrintJob.PrintLineHeight * PrintJob.PrintLine;
  PrintCanvas->drawText(QRect(x, y, 1 << 20, PrintJob.PrintLineHeight), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                        FromZolText(text));
}

}  // namespace

TEquationForm* EquationForm() { return theForm; }

TEquationForm::TEquationForm(QWidget* parent) : TGForm(kEquationsTag, parent) {
  theForm = this;
  setObjectName(QStringLiteral("EquationForm"));
  setWindowTitle(QStringLiteral("Equations Window"));
  setProperty("helpTopic", kHelpEquations);
  Memo = new TOwnerDrawMemo(this);
  setWidget(Memo);
  setFocusProxy(Memo);

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  auto item = [this](const char* name, const char* caption, void (TEquationForm::*handler)()) {
    QAction* action = PopupMenu1->addAction(QString::fromLatin1(caption));
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, handler);
    return action;
  };
  Comment1 = item("Comment1", "Comment", &TEquationForm::Comment1Click);
  PopupMenu1->addSeparator();
  Cut1 = item("Cut1", "Cut", &TEquationForm::Cut1Click);
  Copy1 = item("Copy1", "Copy", &TEquationForm::Copy1Click);
  Paste1 = item("Paste1", "Paste", &TEquationForm::Paste1Click);
  PopupMenu1->addSeparator();
  VariableInfo1 = item("VariableInfo1", "Variable Info", &TEquationForm::VariableInfo1Click);
  PopupMenu1->addSeparator();
  Printselection1 = item("Printselection1", "Print Selection", &TEquationForm::Printselection1Click);

  connect(this, &QMdiSubWindow::aboutToActivate, this, &TEquationForm::FormActivate);
  resize(640, 420);
  FormResize();
}

TEquationForm::~TEquationForm() {
  if (theForm == this) theForm = nullptr;
}

// ---- State ----

void TEquationForm::FormActivate() {
  if (RunState.DistributableMode) {
    if (!DocumentAllows(kEquationsVisible)) {
      Hide();
      return;
    }
    Memo->setReadOnly(DocumentAllows(kEquationsReadOnly));
  }
  Children.ActiveChild = this;
  ResultsInvalidated = false;
}

void TEquationForm::InvalidateResults() {
  if (ResultsInvalidated || RunState.LoadingLibrary) return;
  ResultsInvalidated = true;
  ReleaseChildSlot(kDebugSlot);
  if (Preferences.HideSolution == 0) return;
  RunState.SolutionAvailable = false;
  Calc.DebugRequested = false;
  RunState.ResidualsAvailable = false;
  for (int32_t slot : {kSolutionSlot, kResidualsSlot, kArraysSlot, kIntegralSlot, kFormattedSlot}) {
    ChildWindowBase* window = Children.ChildWindows[slot];
    if (window != nullptr && window->shown) window->Hide();
  }
}

void TEquationForm::SetFontInfo() {
  if (RunState.LoadingLibrary) return;
  Memo->ApplyFontAndWrap();
  FormResize();
}

void TEquationForm::FormResize() {
  const bool wrap = Preferences.WordWrap != 0;
  Memo->setViewportMargins(Memo->MarginWidth(), 0, wrap ? 20 : 2, 0);
  Memo->update();
}

void TEquationForm::resizeEvent(QResizeEvent* event) {
  TGForm::resizeEvent(event);
  FormResize();
}

// ---- Find and replace ----

bool TEquationForm::Find(const std::string& text, uint8_t options) {
  const QTextCursor from = Memo->textCursor();
  const QTextCursor found = Memo->document()->find(FromZolText(text), from.selectionEnd(), FindFlagsOf(options));
  if (found.isNull()) {
    ErrorBeep();
    ThePlatform().ShowStatusNote(NotFoundNote(text));
    return false;
  }
  Show();
  if (mdiArea() != nullptr) mdiArea()->setActiveSubWindow(this);
  Memo->setFocus();
  Memo->setTextCursor(found);
  return true;
}

void TEquationForm::Replace(TReplaceDialog& dialog, bool all) {
  QTextDocument* document = Memo->document();
  const QString find = FromZolText(dialog.FindText);
  const QString replacement = FromZolText(dialog.ReplaceText);
  const QTextDocument::FindFlags flags = FindFlagsOf(dialog.SearchOptions);
  QTextCursor cursor = Memo->textCursor();
  cursor.beginEditBlock();
  if (cursor.hasSelection() && cursor.selectedText().compare(find, Qt::CaseInsensitive) == 0)
    cursor.insertText(replacement);
  QTextCursor found = find.isEmpty() ? QTextCursor() : document->find(find, cursor.position(), flags);
  while (!found.isNull() && all) {
    found.insertText(replacement);
    cursor.setPosition(found.position());
    // The search goes on behind the inserted text, so a replacement that holds
    // the text to find is never replaced again.
    found = document->find(find, found.position(), flags);
  }
  cursor.endEditBlock();
  Memo->setTextCursor(cursor);
  if (found.isNull()) {
    ErrorBeep();
    ThePlatform().ShowStatusNote(NotFoundNote(dialog.FindText));
  }
}

// ---- Printing ----

void TEquationForm::Print() {
  if (PrintCanvas == nullptr) return;
  SelectPrintFont(kPrintPlain);
  const int32_t tabSpacing = static_cast<int32_t>(std::lround(3.2 * TextWidthOf(PrintCanvas, "F", 1)));
  const int32_t width = PrintJob.PrintPageWidth - PrintJob.PrintLeftMargin - PrintJob.PrintRightMargin;
  int32_t currentKind = kPrintPlain;
  const PrintWidthFn widthOf = [&currentKind](int32_t kind, std::string_view text) {
    if (kind != currentKind) {
      SelectPrintFont(kind);
      currentKind = kind;
    }
    const std::string piece(text);
    return TextWidthOf(PrintCanvas, piece, static_cast<int32_t>(piece.size()));
  };
  CommentScanRec comments;
  for (QTextBlock block = Memo->document()->begin(); block.isValid() && PrintJob.PreviewState != 2; block = block.next()) {
    std::string line = ToZolText(block.text());
    if (line.empty()) {
      LeaveLines(1);
      continue;
    }
    if (line.size() > kLongestPrintedLine) line.resize(kLongestPrintedLine);
    const std::vector<PrintPieceRec> pieces = LayoutPrintLine(CommentRuns(line, comments), width, tabSpacing, widthOf);
    int32_t row = -1;
    for (const PrintPieceRec& piece : pieces) {
      while (row < piece.row) {
        AdvanceLines(1);
        ++row;
      }
      if (piece.kind != currentKind) {
        SelectPrintFont(piece.kind);
        currentKind = piece.kind;
      }
      DrawPrintText(PrintJob.PrintLeftMargin + piece.x, piece.text);
    }
  }
}

void TEquationForm::Printselection1Click() {
  if (!AskPdfFileName(this)) return;
  PrintState.Printing = true;
  if (!BeginPrint(PrintJobTitle(), 1) || PrintCanvas == nullptr) {
    PrintState.Printing = false;
    return;
  }
  SelectPrintFont(kPrintPlain);
  const std::vector<std::string> rows =
      LayoutSelectionForPrint(Memo->SelectedZolText(), PrintJob.PrintPageWidth - 2 * PrintJob.PrintLeftMargin,
                              [](char c) { return TextWidthOf(PrintCanvas, std::string(1, c), 1); });
  for (const std::string& row : rows) {
    AdvanceLines(1);
    DrawPrintText(PrintJob.PrintLeftMargin, row);
  }
  EndPrint();
  PrintState.Printing = false;
}

void TEquationForm::Undo() { Memo->undo(); }

// ---- The popup menu ----

void TEquationForm::PreparePopup() {
  Paste1->setEnabled(!QApplication::clipboard()->text().isEmpty() && !RunState.DistributableMode);
  const std::string selected = Memo->SelectedZolText();
  const std::string_view examined = SelectionWithoutTrailingControls(selected);
  const bool any = !examined.empty();
  for (QAction* action : {Comment1, Cut1, Copy1, Printselection1}) action->setEnabled(any);
  const bool comment = any && examined.front() == '{' && examined.back() == '}';
  Comment1->setText(comment ? QStringLiteral("Undo Comment") : QStringLiteral("Comment"));
}

void TEquationForm::Comment1Click() {
  const std::string selected = Memo->SelectedZolText();
  if (selected.empty()) return;
  const CommentPlanRec plan = PlanComment(selected);
  if (plan.last < 0) return;
  const int32_t start = Memo->SelStart();
  const int32_t last = start + plan.last;
  QTextCursor edit(Memo->document());
  edit.beginEditBlock();
  if (plan.uncomment) {
    edit.setPosition(Memo->PositionOf(last));
    edit.deleteChar();
    edit.setPosition(Memo->PositionOf(start));
    edit.deleteChar();
    edit.endEditBlock();
    Memo->PlainRange(start, last - 2);
    Memo->SetSelection(start, last - 1 - start);
  } else {
    edit.setPosition(Memo->PositionOf(last + 1));
    edit.insertText(QStringLiteral("}"));
    edit.setPosition(Memo->PositionOf(start));
    edit.insertText(QStringLiteral("{"));
    edit.endEditBlock();
    Memo->ColorRange(start + 1, last + 2, 0);
    Memo->SetSelection(start, last + 3 - start);
  }
}

void TEquationForm::Cut1Click() { Memo->cut(); }

void TEquationForm::Copy1Click() {
  // The text with its CR LF line ends, as COPY EQUATION copies it, so that a
  // recorded Copy plays back to the same clipboard.
  CopyTextToClipboard(Memo->SelectedZolText());
  if (!RunState.MacroRecording) return;
  const int32_t start = Memo->SelStart();
  const int32_t end = start + Memo->SelLength();
  const int32_t l1 = Memo->LineFromChar(start);
  const int32_t l2 = Memo->LineFromChar(end);
  RecordMacroLine("COPY Equations L" + std::to_string(l1 + 1) + " C" +
                  std::to_string(start - Memo->LineIndex(l1) + 1) + ":L" + std::to_string(l2 + 1) + " C" +
                  std::to_string(end - Memo->LineIndex(l2)));
}

void TEquationForm::Paste1Click() { Memo->paste(); }

void TEquationForm::VariableInfo1Click() {
  if (FrameWindows.ZOL_D == nullptr) return;
  VarInfoOptions.VarInfoFromEquations = true;
  FrameWindows.ZOL_D->RunCommand(QStringLiteral("VariableInformation1"));
  VarInfoOptions.VarInfoFromEquations = false;
}

// ---- What the main window asks of it ----

bool TEquationForm::HasSelection() const { return Memo->textCursor().hasSelection(); }

bool TEquationForm::PasteAvailable() const { return !QApplication::clipboard()->text().isEmpty(); }

void TEquationForm::FillEditState(EditStateRec& state) const { state.canUndo = Memo->document()->isUndoAvailable(); }

bool TEquationForm::DoEditCommand(EditCommand command) {
  switch (command) {
    case EditCommand::Undo: Undo(); break;
    case EditCommand::Cut: Cut1Click(); break;
    case EditCommand::Copy: Copy1Click(); break;
    case EditCommand::Paste: Paste1Click(); break;
    case EditCommand::Delete: Memo->textCursor().removeSelectedText(); break;
    case EditCommand::SelectAll: Memo->selectAll(); break;
  }
  return true;
}

void PasteIntoEquations(const std::string& text) {
  QApplication::clipboard()->setText(FromZolText(text));
  if (TEquationForm* form = EquationForm()) form->Paste1Click();
}
