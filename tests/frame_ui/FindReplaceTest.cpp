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
    FindDialog->WindowTag = kEquationsTag;
  }
  // The dialog as it opens, with the text to find and the start chosen.
  void OpenFind(const char* text, bool fromTop) {
    FindDialog->FormActivate();
    FindDialog->FindWhat->setText(QString::fromLatin1(text));
    (fromTop ? FindDialog->TopRB : FindDialog->CursorPosRB)->setChecked(true);
  }
  void OpenReplace(const char* find, const char* replacement, bool fromTop) {
    ReplaceDialog->FormActivate();
    ReplaceDialog->FindWhat->setText(QString::fromLatin1(find));
    ReplaceDialog->ReplaceWith->setText(QString::fromLatin1(replacement));
    (fromTop ? ReplaceDialog->TopRB : ReplaceDialog->CursorPosRB)->setChecked(true);
  }
};

TEST_F(FindReplaceTest, FindFromTheTopThenFindNextStartsOneCharacterFurther) {
  memo->SetZolText("aaaaa");
  memo->SetSelection(3, 0);
  OpenFind("aa", true);
  FindDialog->FindNextClick();
  EXPECT_EQ(memo->SelStart(), 0);
  EXPECT_EQ(memo->SelLength(), 2);
  EXPECT_EQ(FindDialog->Cancel->text(), QStringLiteral("Done"));
  FindDialog->FindNextClick();
  EXPECT_EQ(memo->SelStart(), 1);
  EXPECT_EQ(memo->SelLength(), 2);
  // Next (F12) goes on from the end of the match.
  MainWindowState.LastSearchFind = true;
  ActiveChild = form;
  UserChooseFromMenuBar(window->menuBar(), window->Command(QStringLiteral("Next1")));
  EXPECT_EQ(memo->SelStart(), 3);
}

TEST_F(FindReplaceTest, FindHonoursItsOptionsAndBeepsWhenNothingIsLeft) {
  memo->SetZolText("Tank T=1 t2=T");
  OpenFind("T", true);
  FindDialog->WholeWord->setChecked(true);
  FindDialog->MatchCase->setChecked(true);
  FindDialog->FindNextClick();
  EXPECT_EQ(memo->SelectedZolText(), "T");
  EXPECT_EQ(memo->SelStart(), 5);
  FindDialog->FindNextClick();
  EXPECT_EQ(memo->SelStart(), 12);
  EXPECT_TRUE(platform.beeps.empty());
  FindDialog->FindNextClick();
  EXPECT_EQ(platform.beeps.size(), 1u);
}

TEST_F(FindReplaceTest, ReplaceTakesAMatchInAnyCaseAndGoesOnToTheNext) {
  memo->SetZolText("ab AB ab");
  OpenReplace("ab", "x", true);
  ReplaceDialog->ReplaceClick();  // selects the first occurrence
  EXPECT_EQ(memo->SelStart(), 0);
  memo->SetSelection(3, 2);       // "AB", differing only in letter case
  ReplaceDialog->ReplaceClick();
  EXPECT_EQ(memo->ZolText(), "ab x ab");
  EXPECT_EQ(memo->SelStart(), 5);
  ReplaceDialog->ReplaceClick();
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
    ReplaceDialog->ReplaceAllClick();
    EXPECT_EQ(memo->ZolText(), c.expected) << c.text;
    EXPECT_EQ(platform.beeps.size(), c.beeps) << c.text;
  }
}

TEST_F(FindReplaceTest, TheDialogsShareTheTextToFind) {
  OpenFind("pressure", true);
  FindDialog->FindNextClick();
  ReplaceDialog->FormActivate();
  EXPECT_EQ(ReplaceDialog->FindWhat->text(), QStringLiteral("pressure"));
  ReplaceDialog->FindWhat->setText(QStringLiteral("volume"));
  ReplaceDialog->GetInfo();
  FindDialog->FormActivate();
  EXPECT_EQ(FindDialog->FindWhat->text(), QStringLiteral("volume"));
}

TEST_F(FindReplaceTest, TheResidualsWindowIsSearchedFromTheTopByWholeNames) {
  std::string searched;
  bool fromCursor = true;
  bool wholeWord = false;
  ResidualsFind = [&](const std::string& text, bool cursor, bool& firstSearch, bool whole, bool) {
    searched = text;
    fromCursor = cursor;
    wholeWord = whole;
    firstSearch = false;
  };
  FindDialog->WindowTag = kResidualsTag;
  FindDialog->FormActivate();
  EXPECT_FALSE(FindDialog->GroupBox1->isVisibleTo(FindDialog));
  FindDialog->FindWhat->setText(QStringLiteral("T1"));
  FindDialog->FindNextClick();
  ResidualsFind = nullptr;
  EXPECT_EQ(searched, "T1");
  EXPECT_FALSE(fromCursor);
  EXPECT_TRUE(wholeWord);
}

TEST_F(FindReplaceTest, TheSearchMenuOffersWhatTheActiveWindowCanDo) {
  ActiveChild = form;
  window->Search1Click();
  EXPECT_TRUE(window->Command(QStringLiteral("Find1"))->isEnabled());
  EXPECT_TRUE(window->Command(QStringLiteral("Replace1"))->isEnabled());
  ActiveChild = nullptr;
  window->Search1Click();
  EXPECT_FALSE(window->Command(QStringLiteral("Find1"))->isEnabled());
  EXPECT_FALSE(window->Command(QStringLiteral("Replace1"))->isEnabled());
}

}  // namespace
