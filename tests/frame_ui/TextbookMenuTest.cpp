// The textbook menu on the main menu bar.
#include "frame/ui/TextbookMenu.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <fstream>

#include "foundation/MessageIds.h"
#include "frame/DocumentCommands.h"
#include "frame/UserLibraries.h"
#include "frame/ui/AddHelpDlg.h"
#include "frame/ui/HelpWindow.h"
#include "tests/common/FileText.h"
#include "tests/frame_ui/MainWindowFixture.h"

namespace {

class TextbookMenuTest : public MainWindowFixture {
 protected:
  QMenu* Menu() const { return window->menuBar()->findChild<QMenu*>(QStringLiteral("TextbookMenu")); }
  void Load(const std::string& content) {
    MainWindowState.TextbookFile = folder / "BOOK.TXB";
    std::ofstream(MainWindowState.TextbookFile, std::ios::binary) << content;
    AddTextBookMenu();
  }
};

TEST_F(TextbookMenuTest, ChaptersBecomeItemsAndAWrongFormatAddsNoMenu) {
  Load("Heat\r\n1\r\na\r\nb\r\nc\r\n\r\n>Conduction\r\np|p.zol|\r\n>Convection\r\n");
  ASSERT_NE(Menu(), nullptr);
  EXPECT_EQ(Menu()->title(), QStringLiteral("Heat"));
  ASSERT_EQ(Menu()->actions().size(), 2);
  EXPECT_EQ(Menu()->actions()[1]->text(), QStringLiteral("Convection"));
  EXPECT_EQ(Menu()->actions()[1]->data().toInt(), 2);
  EXPECT_TRUE(platform.boxes.empty());

  // A chapter's item opens Select Problem captioned with the chapter.
  QString caption;
  QTimer::singleShot(0, [&] {
    if (auto* dialog = dynamic_cast<TIndexDlg*>(QApplication::activeModalWidget())) {
      caption = dialog->windowTitle();
      dialog->reject();
    }
  });
  UserChooseFromMenuBar(window->menuBar(), Menu(), Menu()->actions()[1]);
  EXPECT_EQ(caption, QStringLiteral("Select problem from Convection"));

  // A second textbook replaces the first; a wrong one leaves none.
  Load("Heat\r\n2\r\n");
  EXPECT_EQ(window->menuBar()->findChildren<QMenu*>(QStringLiteral("TextbookMenu")).size(), 0);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, "Incorrect textbook file format.");
}

// Select Problem lists a chapter's problems; a line without its fields ends
// the list with message 421, Help opens the selected problem's help, and a
// double click takes the problem.
TEST_F(TextbookMenuTest, SelectProblemListsTheChapterAndOffersTheProblemsHelp) {
  std::ofstream(folder / "plate.txt", std::ios::binary) << "Heat flows through a plate.\r\n";
  std::ofstream(folder / "fin.hlp", std::ios::binary) << "?_binary";
  Load("Heat\r\n1\r\nHeat Transfer\r\nby\r\nExample\r\n\r\n>Conduction\r\nwall|wall.zol|\r\n>Fins\r\n"
       "plate|plate.zol|plate.txt|\r\n; a remark\r\n\r\nfin|fin.zol|fin.hlp|x|\r\nrod|rod.zol|\r\nbroken|\r\nlast|last.zol|\r\n");

  TIndexDlg single(window.get(), MainWindowState.TextbookFile, 1, "Conduction");
  auto* singleList = single.findChild<QListWidget*>(QStringLiteral("theList"));
  EXPECT_EQ(singleList->currentRow(), 0);
  ASSERT_NE(single.Chosen(), nullptr);
  EXPECT_EQ(single.Chosen()->Name, "wall");

  TIndexDlg dialog(window.get(), MainWindowState.TextbookFile, 2, "Fins");
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, "Error in file " + MainWindowState.TextbookFile.string() + ".");
  QStringList labels;
  for (QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
  EXPECT_EQ(labels, (QStringList{"Heat Transfer", "by", "Example"}));
  auto* list = dialog.findChild<QListWidget*>(QStringLiteral("theList"));
  QStringList names;
  for (int row = 0; row < list->count(); ++row) names << list->item(row)->text();
  EXPECT_EQ(names, (QStringList{"plate", "fin", "rod"}));
  auto* buttons = dialog.findChild<QDialogButtonBox*>();
  QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
  auto* help = dialog.findChild<QPushButton*>(QStringLiteral("HelpBtn"));
  EXPECT_FALSE(ok->isEnabled());
  EXPECT_FALSE(help->isEnabled());

  auto click = [list](int row) {
    const QRect item = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
  };
  dialog.show();
  click(2);
  EXPECT_TRUE(ok->isEnabled());
  EXPECT_FALSE(help->isEnabled());

  click(0);
  ASSERT_TRUE(help->isEnabled());
  UserClick(help);
  EXPECT_EQ(TheHelpWindow()->windowTitle(), QStringLiteral("Help for plate"));
  EXPECT_EQ(TheHelpWindow()->Browser->toPlainText().trimmed(), QStringLiteral("Heat flows through a plate."));

  // A file of the older help system cannot be shown: a message says so.
  click(1);
  ASSERT_TRUE(help->isEnabled());
  const size_t boxes = platform.boxes.size();
  UserClick(help);
  ASSERT_EQ(platform.boxes.size(), boxes + 1);
  EXPECT_NE(platform.boxes.back().text.find("a help file of an older help system"), std::string::npos);

  click(2);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(2)).center());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  ASSERT_NE(dialog.Chosen(), nullptr);
  EXPECT_EQ(dialog.Chosen()->Document, "rod.zol");
}

// A problem is taken as a user takes it: its chapter from the textbook menu,
// then OK in Select Problem. One whose document is missing is reported and
// changes nothing: the open document keeps its name (and the caption and
// the next Save with it) and its solution, which that Save keeps; one that
// is there opens under its own name.
TEST_F(TextbookMenuTest, AProblemWhoseDocumentIsMissingLeavesTheOpenDocumentAsItWas) {
  const std::filesystem::path own = folder / "own.ZOL";
  std::ofstream(folder / "own.txt", std::ios::binary) << "x = 2\r\ny = 3*x\r\n";
  std::filesystem::create_directories(folder / "book");
  std::ofstream(folder / "book" / "there.txt", std::ios::binary) << "z = 4\r\n";
  const struct Case {
    const char* document;
    bool there;
  } cases[] = {{"gone.ZOL", false}, {"CH 2/gone.txt", false}, {"there.txt", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    ASSERT_TRUE(OpenFileName(folder / "own.txt"));
    window->RunCommand(QStringLiteral("Solve1"));
    ASSERT_TRUE(SaveDocumentUnder(own, false, false));
    ASSERT_TRUE(RunState.SolutionAvailable);
    window->Idle();
    const QString caption = window->windowTitle();
    platform.boxes.clear();

    MainWindowState.TextbookFile = folder / "book" / "BOOK.TXB";
    std::ofstream(MainWindowState.TextbookFile, std::ios::binary)
        << "Heat\r\n1\r\na\r\nb\r\nc\r\n\r\n>Walls\r\nwall|" << c.document << "|\r\n";
    AddTextBookMenu();
    ASSERT_NE(Menu(), nullptr);
    QTimer::singleShot(0, [] {
      if (auto* dialog = dynamic_cast<TIndexDlg*>(QApplication::activeModalWidget())) UserClickOk(dialog);
    });
    UserChooseFromMenuBar(window->menuBar(), Menu(), Menu()->actions()[0]);
    window->Idle();

    const std::filesystem::path problem = folder / "book" / c.document;
    if (c.there) {
      EXPECT_EQ(MainDocument.DocumentName, problem);
      EXPECT_TRUE(platform.boxes.empty());
      continue;
    }
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].text, "File " + problem.string() + " was not found.");
    EXPECT_EQ(MainDocument.DocumentName, own);
    EXPECT_EQ(window->windowTitle(), caption);
    EXPECT_TRUE(RunState.SolutionAvailable);
    // The next Save writes the open document's own file, solution and all,
    // and nothing where the problem's document should be.
    window->MarkChanged();
    window->RunCommand(QStringLiteral("Save1"));
    EXPECT_FALSE(std::filesystem::exists(problem));
    RunState.SolutionAvailable = false;
    ASSERT_TRUE(OpenFileName(own));
    EXPECT_TRUE(RunState.SolutionAvailable);
  }
}

}  // namespace
