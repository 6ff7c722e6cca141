#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "frame/MainWindowState.h"
#include "frame/ui/FindDialogs.h"
#include "tests/frame_ui/MainWindowFixture.h"

namespace {

class FindReplaceTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    FrameWindows.FindDialog->WindowTag = kEquationsTag;
  }
  // The dialog as it opens, with the text to find and the start chosen.
  void OpenFind(const char* text, bool fromTop) {
    FrameWindows.FindDialog->FormActivate();
    FrameWindows.FindDialog->FindWhat->setText(QString::fromLatin1(text));
    (fromTop ? FrameWindows.FindDialog->TopRB : FrameWindows.FindDialog->CursorPosRB)->setChecked(true);
  }
  void OpenReplace(const char* find, const char* replacement, bool fromTop) {
    FrameWindows.ReplaceDialog->FormActivate();
    FrameWindows.ReplaceDialog->FindWhat->setText(QString::fromLatin1(find));
    FrameWindows.ReplaceDialog->ReplaceWith->setText(QString::fromLatin1(replacement));
    (fromTop ? FrameWindows.ReplaceDialog->TopRB : FrameWindows.ReplaceDialog->CursorPosRB)->setChecked(true);
  }
};

TEST_F(FindReplaceTest, FindFromTheTopThenFindNextStartsOneCharacterFurther) {
  memo->SetZolText("aaaaa");
  memo->SetSelection(3, 0);
  OpenFind("aa", true);
  FrameWindows.FindDialog->FindNextClick();
  EXPECT_EQ(memo->SelStart(), 0);
  EXPECT_EQ(memo->SelLength(), 2);
  EXPECT_EQ(FrameWindows.FindDialog->Cancel->text(), QStringLiteral("Done"));
  FrameWindows.FindDialog->FindNextClick();
  EXPECT_EQ(memo->SelStart(), 1);
  EXPECT_EQ(memo->SelLength(), 2);
  // Next (F12) goes on from the end of the match.
  MainWindowState.LastSearchFind = true;
  Children.ActiveChild = form;
  UserChooseFromMenuBar(window->menuBar(), window->Command(QStringLiteral("Next1")));
  EXPECT_EQ(memo->SelStart(), 3);
}

TEST_F(FindReplaceTest, FindHonoursItsOptionsAndBeepsWhenNothingIsLeft) {
  memo->SetZolText("Tank T=1 t2=T");
  OpenFind("T", true);
  FrameWindows.FindDialog->WholeWord->setChecked(true);
  FrameWindows.FindDialog->MatchCase->setChecked(true);
  FrameWindows.FindDialog->FindNextClick();
  EXPECT_EQ(memo->SelectedZolText(), "T");
  EXPECT_EQ(memo->SelStart(), 5);
  FrameWindows.FindDialog->FindNextClick();
  EXPECT_EQ(memo->SelStart(), 12);
  EXPECT_TRUE(platform.beeps.empty());
  FrameWindows.FindDialog->FindNextClick();
  EXPECT_EQ(platform.beeps.size(), 1u);
}

TEST_F(FindReplaceTest, ReplaceTakesAMatchInAnyCaseAndGoesOnToTheNext) {
  memo->SetZolText("ab AB ab");
  OpenReplace("ab", "x", true);
  FrameWindows.ReplaceDialog->ReplaceClick();  // selects the first occurrence
  EXPECT_EQ(memo->SelStart(), 0);
  memo->SetSelection(3, 2);       // "AB", differing only in letter case
  FrameWindows.ReplaceDialog->ReplaceClick();
  EXPECT_EQ(memo->ZolText(), "ab x ab");
  EXPECT_EQ(memo->SelStart(), 5);
  FrameWindows.ReplaceDialog->ReplaceClick();
  EXPECT_EQ(memo->ZolText(), "ab x x");
}

TEST_F(FindReplaceTest, ReplaceAllNeverReplacesItsOwnReplacement) {
  struct Case {
    const char* text;
    const char* find;
    const char* replacement;
    const char* expected;
    size_t beeps;
  };
  const Case cases[] = {
      {"a+a=b", "a", "aa", "aa+aa=b", 1},   // the search ends at the text's end
      {"x=1", "q", "r", "x=1", 1},          // nothing to find: a beep, no change
      {"AAaa", "aa", "b", "bb", 1},
  };
  for (const Case& c : cases) {
    platform.beeps.clear();
    NextSecond();
    memo->SetZolText(c.text);
    OpenReplace(c.find, c.replacement, true);
    FrameWindows.ReplaceDialog->ReplaceAllClick();
    EXPECT_EQ(memo->ZolText(), c.expected) << c.text;
    EXPECT_EQ(platform.beeps.size(), c.beeps) << c.text;
  }
}

TEST_F(FindReplaceTest, TheDialogsShareTheTextToFind) {
  OpenFind("pressure", true);
  FrameWindows.FindDialog->FindNextClick();
  FrameWindows.ReplaceDialog->FormActivate();
  EXPECT_EQ(FrameWindows.ReplaceDialog->FindWhat->text(), QStringLiteral("pressure"));
  FrameWindows.ReplaceDialog->FindWhat->setText(QStringLiteral("volume"));
  FrameWindows.ReplaceDialog->GetInfo();
  FrameWindows.FindDialog->FormActivate();
  EXPECT_EQ(FrameWindows.FindDialog->FindWhat->text(), QStringLiteral("volume"));
}

TEST_F(FindReplaceTest, TheResidualsWindowIsSearchedFromTheTopByWholeNames) {
  std::string searched;
  bool fromCursor = true;
  bool wholeWord = false;
  FrameWindows.ResidualsFind = [&](const std::string& text, bool cursor, bool& firstSearch, bool whole, bool) {
    searched = text;
    fromCursor = cursor;
    wholeWord = whole;
    firstSearch = false;
  };
  FrameWindows.FindDialog->WindowTag = kResidualsTag;
  FrameWindows.FindDialog->FormActivate();
  EXPECT_FALSE(FrameWindows.FindDialog->GroupBox1->isVisibleTo(FrameWindows.FindDialog));
  FrameWindows.FindDialog->FindWhat->setText(QStringLiteral("T1"));
  FrameWindows.FindDialog->FindNextClick();
  FrameWindows.ResidualsFind = nullptr;
  EXPECT_EQ(searched, "T1");
  EXPECT_FALSE(fromCursor);
  EXPECT_TRUE(wholeWord);
}

TEST_F(FindReplaceTest, TheSearchMenuOffersWhatTheActiveWindowCanDo) {
  Children.ActiveChild = form;
  window->Search1Click();
  EXPECT_TRUE(window->Command(QStringLiteral("Find1"))->isEnabled());
  EXPECT_TRUE(window->Command(QStringLiteral("Replace1"))->isEnabled());
  Children.ActiveChild = nullptr;
  window->Search1Click();
  EXPECT_FALSE(window->Command(QStringLiteral("Find1"))->isEnabled());
  EXPECT_FALSE(window->Command(QStringLiteral("Replace1"))->isEnabled());
}

}  // namespace
