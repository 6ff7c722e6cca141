#include <gtest/gtest.h>

#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QTest>
#include <QTextBlock>

#include "documents/PrintEngine.h"
#include "foundation/Globals.h"
#include "foundation/ui/DrawingLayer.h"
#include "tests/frame_ui/MainWindowFixture.h"

namespace {

class EquationFormTest : public MainWindowFixture {
 protected:
  // The character format at offset Offset of the text.
  QTextCharFormat FormatAt(int32_t offset) const {
    QTextCursor cursor(memo->document());
    cursor.setPosition(memo->PositionOf(offset) + 1);
    return cursor.charFormat();
  }
  bool BoldAt(int32_t offset) const { return FormatAt(offset).fontWeight() == QFont::Bold; }
  // Types Text as the keyboard would, one key press per character (also for
  // characters that no key of the test's keyboard has).
  void Type(const QString& text) {
    memo->setFocus();
    for (QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, c.isLetterOrNumber() ? 0 : c.unicode(), Qt::NoModifier, QString(c));
      QApplication::sendEvent(memo, &press);
      QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, QString(c));
      QApplication::sendEvent(memo, &release);
    }
  }
};

// A child window that stands in for one whose kind does not exist yet.
class StandInWindow : public TGForm {
 public:
  explicit StandInWindow(int32_t tag) : TGForm(tag) {}
};

TEST_F(EquationFormTest, TypedEquationsAreTheTextWithCrLfLineEnds) {
  Type(QStringLiteral("x+y=3"));
  QTest::keyClick(memo, Qt::Key_Return);
  Type(QStringLiteral("x-y=1"));
  EXPECT_EQ(memo->ZolText(), "x+y=3\r\nx-y=1");
  EXPECT_FALSE(RunState.DocumentSaved);
  EXPECT_FALSE(RunState.CompiledOK);
  // Offsets count the line end twice.
  memo->SetSelection(7, 5);
  EXPECT_EQ(memo->SelectedZolText(), "x-y=1");
  EXPECT_EQ(memo->LineFromChar(7), 1);
  EXPECT_EQ(memo->LineIndex(1), 7);
}

TEST_F(EquationFormTest, CharactersWindows1252CannotHoldAreRefused) {
  Type(QStringLiteral("T\u00E9=1 \u20AC"));  // é and the euro sign are Windows-1252
  EXPECT_EQ(memo->ZolText(), "T\xE9=1 \x80");
  Type(QString(QChar(0x03A9)));  // a Greek capital omega is not
  EXPECT_EQ(memo->ZolText(), "T\xE9=1 \x80");
  EXPECT_EQ(platform.beeps.size(), 1u);

  NextSecond();
  memo->moveCursor(QTextCursor::End);
  QApplication::clipboard()->setText(QStringLiteral("a=1\r\nb=\u03A9"));
  memo->paste();
  EXPECT_EQ(memo->ZolText(), "T\xE9=1 \x80");
  EXPECT_EQ(platform.beeps.size(), 2u);
  QApplication::clipboard()->setText(QStringLiteral("\r\na=1\r\nb=2"));
  memo->paste();
  EXPECT_EQ(memo->ZolText(), "T\xE9=1 \x80\r\na=1\r\nb=2");
}

TEST_F(EquationFormTest, TheParenthesisCheckBoldsTheUnmatchedParenthesis) {
  struct Case {
    const char* typed;
    int32_t bold;  // -1: none
  };
  const Case cases[] = {
      {"y=(a+b))", 7},   // a second ")" after a matched pair
      {"y=((a+b)", 2},   // two open and one closed: the first "(" stays open
      {"y=(a+b)", -1},
  };
  for (const Case& c : cases) {
    memo->ResetEditor();
    Type(QString::fromLatin1(c.typed));
    for (int32_t i = 0; i < static_cast<int32_t>(std::strlen(c.typed)); ++i)
      EXPECT_EQ(BoldAt(i), i == c.bold) << c.typed << " at " << i;
  }
  // A backspace checks again: the stray ")" is gone, nothing stays bold.
  QTest::keyClick(memo, Qt::Key_End);
  memo->ResetEditor();
  Type(QStringLiteral("y=(a))"));
  QTest::keyClick(memo, Qt::Key_Backspace);
  EXPECT_FALSE(BoldAt(4));
}

TEST_F(EquationFormTest, ATextChangeInvalidatesTheResultsButColoursDoNot) {
  memo->SetZolText("x=1 {a comment}");
  auto* debug = new StandInWindow(kDebugTag);
  window->AddChildWindow(debug);
  Children.ChildWindows[kDebugSlot] = debug;
  auto* solution = new StandInWindow(kSolutionTag);
  window->AddChildWindow(solution);
  Children.ChildWindows[kSolutionSlot] = solution;
  solution->Show();

  Preferences.HideSolution = 0;
  RunState.SolutionAvailable = true;
  form->ResultsInvalidated = false;
  memo->ColorRange(5, 14, 0);
  EXPECT_FALSE(form->ResultsInvalidated);
  EXPECT_EQ(Children.ChildWindows[kDebugSlot], debug);

  // Typing releases the diagnostics window, and without "hide the solution"
  // leaves the Solution window open.
  memo->moveCursor(QTextCursor::End);
  Type(QStringLiteral(" "));
  EXPECT_TRUE(form->ResultsInvalidated);
  EXPECT_EQ(Children.ChildWindows[kDebugSlot], nullptr);
  EXPECT_TRUE(solution->shown);
  EXPECT_TRUE(RunState.SolutionAvailable);

  // With it, the Solution window closes and the solution is gone. A character
  // typed over a selected one changes the text as much as any other.
  Preferences.HideSolution = 1;
  memo->SetSelection(2, 1);
  Type(QStringLiteral("2"));
  EXPECT_EQ(memo->ZolText(), "x=2 {a comment} ");
  EXPECT_FALSE(solution->shown);
  EXPECT_FALSE(RunState.SolutionAvailable);
}

TEST_F(EquationFormTest, CommentColoursAndSelectionsUseOffsetsOfTheText) {
  memo->SetZolText("x=1\r\n{c}\r\ny=2");
  // The comment "{c}" stands at offsets 5 to 7; its colour comes from the
  // preferences.
  Preferences.CommentColor[0] = 2;
  Preferences.CommentStyle[0] = 1;
  memo->ColorRange(6, 7, 0);
  for (int32_t i = 5; i <= 7; ++i) {
    EXPECT_EQ(FormatAt(i).foreground().color(), QColorByNumber(2)) << i;
    EXPECT_TRUE(FormatAt(i).fontItalic()) << i;
  }
  EXPECT_NE(FormatAt(10).foreground().color(), QColorByNumber(2));
  memo->PlainRange(5, 7);
  EXPECT_EQ(FormatAt(6).foreground().color(), QColor(Qt::black));
  EXPECT_FALSE(FormatAt(6).fontItalic());

  memo->ShowRange(10, 13, 0);
  EXPECT_EQ(memo->SelectedZolText(), "y=2");
  memo->ShowRange(0, 3, -1);
  EXPECT_EQ(memo->SelectedZolText(), "y=2");
}

TEST_F(EquationFormTest, CommentEnclosesTheSelectionAndUndoCommentRemovesTheBraces) {
  memo->SetZolText("x=1\r\ny=2");
  memo->SetSelection(0, 5);  // the first line with its line end
  form->PreparePopup();
  EXPECT_EQ(form->Comment1->text(), QStringLiteral("Comment"));
  form->Comment1Click();
  EXPECT_EQ(memo->ZolText(), "{x=1}\r\ny=2");
  EXPECT_EQ(FormatAt(0).foreground().color(), QColorByNumber(Preferences.CommentColor[0]));

  memo->SetSelection(0, 5);
  form->PreparePopup();
  EXPECT_EQ(form->Comment1->text(), QStringLiteral("Undo Comment"));
  form->Comment1Click();
  EXPECT_EQ(memo->ZolText(), "x=1\r\ny=2");
  EXPECT_EQ(FormatAt(1).foreground().color(), QColor(Qt::black));

  memo->SetSelection(0, 0);
  form->PreparePopup();
  EXPECT_FALSE(form->Comment1->isEnabled());
  EXPECT_FALSE(form->Copy1->isEnabled());
}

TEST_F(EquationFormTest, WrappedLinesCarryARedMarkWhenTheLineBreakIndicatorIsOn) {
  auto redPixels = [this] {
    QApplication::processEvents();
    const QImage image = memo->findChild<QWidget*>(QStringLiteral("Margin"))->grab().toImage();
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c.red() > 200 && c.green() < 80 && c.blue() < 80) ++red;
      }
    return red;
  };
  Preferences.WordWrap = 1;
  Preferences.ShowLineBreak = 1;
  form->SetFontInfo();
  form->Show();
  form->resize(300, 300);
  memo->SetZolText("x=1");
  EXPECT_EQ(redPixels(), 0);
  memo->SetZolText(std::string(40, 'a') + "+" + std::string(40, 'b') + "=1\r\ny=2");
  EXPECT_GT(redPixels(), 0);
  Preferences.ShowLineBreak = 0;
  memo->viewport()->update();
  EXPECT_EQ(redPixels(), 0);
}

TEST_F(EquationFormTest, ClosingHidesTheWindowAndItComesBackUnchanged) {
  memo->SetZolText("x=1");
  form->close();
  EXPECT_FALSE(form->shown);
  EXPECT_EQ(Children.ChildWindows[kEquationsSlot], form);
  UserChooseFromMenuBar(window->menuBar(), window->Command(QStringLiteral("Equations1")));
  EXPECT_TRUE(form->shown);
  EXPECT_EQ(memo->ZolText(), "x=1");
}

TEST_F(EquationFormTest, PrintsEveryLineWithLongLinesContinuedOnTheNextRow) {
  QImage page(800, 1000, QImage::Format_RGB32);
  page.fill(Qt::white);
  QPainter painter(&page);
  PrintCanvas = &painter;
  PrintJob.PrintPageWidth = 800;
  PrintJob.PrintLeftMargin = PrintJob.PrintRightMargin = 50;
  PrintJob.PrintLineHeight = 20;
  PrintJob.PrintLine = 1;
  memo->SetZolText("x=1\r\n\r\n" + std::string(60, 'a') + "+" + std::string(60, 'b') + "=1 {note}");
  form->Print();
  PrintCanvas = nullptr;
  painter.end();
  // One row each for the first two lines, at least two for the long one.
  EXPECT_GE(PrintJob.PrintLine, 5);
  bool inked = false;
  for (int x = 50; x < 750 && !inked; ++x) inked = page.pixelColor(x, 2 * 20 + 10).value() < 128;
  EXPECT_TRUE(inked);
}

}  // namespace
