#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <fstream>
#include <sstream>

#include "documents/DocumentFiles.h"
#include "frame/DocumentCommands.h"
#include "platform/qt/FileDialogFolder.h"

#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "tests/common/FileText.h"
#include "tests/documents_ui/DocumentWindowFixture.h"

namespace {

using FileMenuTest = DocumentWindowTest;

TEST_F(FileMenuTest, NewAsksAboutAChangedDocumentAndHonoursTheAnswer) {
  TypeEquations(QStringLiteral("x = 1"));

  AnswerBox(QMessageBox::Cancel);
  window->RunCommand(QStringLiteral("New1"));
  EXPECT_EQ(boxCaption, GetMessageText(kMsgFileChangedCaption));
  EXPECT_EQ(boxText, GetMessageText(kMsgSaveUntitled));
  EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("x = 1"));
  EXPECT_FALSE(RunState.DocumentSaved);

  AnswerBox(QMessageBox::No);
  window->RunCommand(QStringLiteral("New1"));
  EXPECT_TRUE(Editor()->toPlainText().isEmpty());
  EXPECT_TRUE(RunState.DocumentSaved);

  // A saved document goes without a question.
  boxText.clear();
  window->RunCommand(QStringLiteral("New1"));
  EXPECT_TRUE(boxText.empty());
}

TEST_F(FileMenuTest, YesThenCancelledSaveAsKeepsTheDocument) {
  TypeEquations(QStringLiteral("x = 1"));
  AnswerBox(QMessageBox::Yes);
  AnswerFileDialog({});
  window->RunCommand(QStringLiteral("New1"));
  EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("x = 1"));
  EXPECT_FALSE(RunState.DocumentSaved);
  EXPECT_TRUE(MainDocument.DocumentName.empty());
}

TEST_F(FileMenuTest, YesThenSaveAsWritesTheDocumentAndNamesTheWindow) {
  TypeEquations(QStringLiteral("x = 1\ny = 2*x"));
  const std::filesystem::path file = folder / "pair.txt";
  AnswerBox(QMessageBox::Yes);
  AnswerFileDialog(file);
  window->RunCommand(QStringLiteral("New1"));

  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_NE(FileText(file).find("x = 1\r\ny = 2*x"), std::string::npos);
  EXPECT_EQ(MainDocument.DocumentName, std::filesystem::path());  // New followed the save
  EXPECT_TRUE(Editor()->toPlainText().isEmpty());
  ASSERT_FALSE(MainDocument.RecentFiles.empty());
  EXPECT_EQ(MainDocument.RecentFiles.back(), file);
}

TEST_F(FileMenuTest, OpenAndSaveAsFollowTheNameInCaptionSaveItemAndRecentList) {
  const std::filesystem::path file = folder / "first.txt";
  std::ofstream(file, std::ios::binary) << "a = 3\r\n";
  AnswerFileDialog(file);
  window->RunCommand(QStringLiteral("Open1"));
  EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("a = 3\n"));
  EXPECT_TRUE(RunState.DocumentSaved);
  window->Idle();
  EXPECT_EQ(Caption().toStdString(), MainWindowState.WindowTitle + ":  " + file.string());

  const std::filesystem::path copy = folder / "second.txt";
  AnswerFileDialog(copy);
  window->RunCommand(QStringLiteral("SaveAs1"));
  EXPECT_TRUE(std::filesystem::exists(copy));
  EXPECT_EQ(Caption().toStdString(), MainWindowState.WindowTitle + ":  " + copy.string());
  EXPECT_EQ(window->Command(QStringLiteral("Save1"))->text().toStdString(), GetMessageText(kMsgSaveItemCaption) + copy.string());
  EXPECT_EQ(RecentItems(), (QStringList{QStringLiteral("-"), QStringLiteral("1. ") + QString::fromStdString(copy.string()),
                                        QStringLiteral("2. ") + QString::fromStdString(file.string())}));
}

// Save As offers the document's own file, extension and all: Enter, and Yes
// to the question whether to replace it, saves onto that file. No second
// file differing from it in the extension's letter case appears, and the
// document keeps its name.
TEST_F(FileMenuTest, SaveAsOffersTheDocumentsOwnFileAndEnterSavesOntoIt) {
  const std::filesystem::path started = std::filesystem::current_path();
  std::filesystem::create_directory(folder / "d1");
  const std::filesystem::path file = folder / "d1" / "arr2.txt";
  std::ofstream(file, std::ios::binary) << "a = 1\r\n";
  // As `zol d1/arr2.txt` started in the folder above.
  std::filesystem::current_path(folder);
  ASSERT_TRUE(OpenFileName("d1/arr2.txt"));
  std::filesystem::current_path(started);
  TypeEquations(QStringLiteral("a = 2"));

  QString offered, shownFolder, question;
  WhenModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    offered = name->text();
    shownFolder = dialog->directory().absolutePath();
    WhenModal([&question](QWidget* box) {
      auto* replace = qobject_cast<QMessageBox*>(box);
      ASSERT_NE(replace, nullptr);
      question = replace->text();
      QTest::keyClick(replace, Qt::Key_Y);
    });
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Return);
  });
  window->RunCommand(QStringLiteral("SaveAs1"));

  EXPECT_EQ(offered, QStringLiteral("arr2.txt"));
  EXPECT_EQ(shownFolder.toStdString(), (folder / "d1").string());
  EXPECT_TRUE(question.startsWith(QStringLiteral("arr2.txt"))) << question.toStdString();
  EXPECT_EQ(FileText(file), std::string("{$DS.}a = 2\0", 12));
  EXPECT_EQ(QDir(QString::fromStdString((folder / "d1").string())).entryList(QDir::Files),
            QStringList{QStringLiteral("arr2.txt")});
  EXPECT_EQ(MainDocument.DocumentName, file);
  EXPECT_TRUE(RunState.DocumentSaved);
}

// File > Open starts in the folder of the open document, and after New in the
// folder of the last document, though no file dialog took the user there.
TEST_F(FileMenuTest, OpenStartsInTheDocumentsFolderThenInTheLastDocumentsFolder) {
  ForgetFileDialogFolder();
  std::filesystem::create_directory(folder / "work");
  const std::filesystem::path first = folder / "work" / "first.ZOL";
  TypeEquations(QStringLiteral("a = 3"));
  ASSERT_TRUE(SaveDocument(first, false, false, false));
  window->RunCommand(QStringLiteral("New1"));
  const QString work = QString::fromStdString((folder / "work").string());
  // As a start-up argument opens it.
  ASSERT_TRUE(OpenFileName(first));

  QString shownFolder;
  const auto openAndCancel = [&] {
    WhenModal([&shownFolder](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      shownFolder = dialog->directory().absolutePath();
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(name, nullptr);
      name->setFocus();
      QTest::keyClick(name, Qt::Key_Escape);
    });
    window->RunCommand(QStringLiteral("Open1"));
  };
  openAndCancel();
  EXPECT_EQ(shownFolder, work);
  EXPECT_EQ(MainDocument.DocumentName, first);

  window->RunCommand(QStringLiteral("New1"));
  ASSERT_TRUE(MainDocument.DocumentName.empty());
  shownFolder.clear();
  openAndCancel();
  EXPECT_EQ(shownFolder, work);
}

TEST_F(FileMenuTest, RecentItemsListNewestFirstAndOpenTheirFile) {
  const std::filesystem::path older = folder / "older.txt";
  const std::filesystem::path newer = folder / "newer.txt";
  std::ofstream(older, std::ios::binary) << "old = 1\r\n";
  std::ofstream(newer, std::ios::binary) << "new = 2\r\n";
  Preferences.RecentFileCount = 4;
  MainDocument.RecentFiles = {older, newer};
  window->FixFileNameList();
  const QStringList expected{QStringLiteral("-"), QStringLiteral("1. ") + QString::fromStdString(newer.string()),
                             QStringLiteral("2. ") + QString::fromStdString(older.string())};
  ASSERT_EQ(RecentItems(), expected);

  // Rebuilding does not pile up items.
  window->FixFileNameList();
  EXPECT_EQ(RecentItems(), expected);

  QMenu* file = window->findChild<QMenu*>(QStringLiteral("File1"));
  UserChooseFromMenuBar(window->menuBar(), file, file->actions()[18]);
  EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("old = 1\n"));
  EXPECT_EQ(MainDocument.DocumentName, older);
  // Opening makes it the newest.
  EXPECT_EQ(RecentItems()[1], QStringLiteral("1. ") + QString::fromStdString(older.string()));

  Preferences.RecentFileCount = 0;
  window->FixFileNameList();
  EXPECT_TRUE(RecentItems().isEmpty());
}

// A character ZOL text cannot keep is refused on the desktop as in a job:
// the box names the file and the line, nothing is changed into "?", and the
// equations open before stay, unchanged.
TEST_F(FileMenuTest, ATextWithACharacterThatCannotBeKeptIsRefusedAndTheOpenDocumentStays) {
  TypeEquations(QStringLiteral("y = 2"));
  RunState.DocumentSaved = true;
  const std::filesystem::path file = folder / "alpha.txt";
  const std::string bytes = "x = 1\n{\xCE\xB1 angle}\n";
  std::ofstream(file, std::ios::binary) << bytes;
  Preferences.RecentFileCount = 4;
  MainDocument.RecentFiles = {file};
  window->FixFileNameList();
  QMenu* menu = window->findChild<QMenu*>(QStringLiteral("File1"));
  AnswerBox(QMessageBox::Ok);
  UserChooseFromMenuBar(window->menuBar(), menu, menu->actions()[17]);
  EXPECT_EQ(boxText, "Line 2 of " + file.string() +
                         " holds a character that ZOL cannot keep (a NUL byte or a character outside "
                         "Windows-1252).  The file was not opened.");
  EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("y = 2"));
  // Nothing was opened, so nothing can be saved over the file by its name.
  EXPECT_TRUE(MainDocument.DocumentName.empty());
  EXPECT_TRUE(RunState.DocumentSaved);
  EXPECT_EQ(FileText(file), bytes);
}

TEST_F(FileMenuTest, ExitKeepsTheProgramWhenTheQuestionIsCancelledAndKeepsTheListsOtherwise) {
  Preferences.RecentFileCount = 4;
  MainDocument.RecentFiles = {folder / "kept.zol"};
  TypeEquations(QStringLiteral("x = 1"));
  AnswerBox(QMessageBox::Cancel);
  window->close();
  EXPECT_FALSE(MainDocument.Exiting);
  EXPECT_TRUE(window->isVisible());

  AnswerBox(QMessageBox::No);
  window->RunCommand(QStringLiteral("Exit1"));
  EXPECT_TRUE(MainDocument.Exiting);
  EXPECT_FALSE(window->isVisible());
  EXPECT_NE(FileText(folder / "ZOL.FNL").find("kept.zol"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(folder / "ZOL.DIR"));
}

TEST_F(FileMenuTest, ASilentRunAsksNothing) {
  RunState.SilentMode = true;
  TypeEquations(QStringLiteral("x = 1"));
  window->RunCommand(QStringLiteral("New1"));
  EXPECT_TRUE(Editor()->toPlainText().isEmpty());
  // No box, no dialog: a blocked call would never return here.
  window->RunCommand(QStringLiteral("Open1"));
  window->RunCommand(QStringLiteral("SaveAs1"));
  EXPECT_FALSE(std::filesystem::exists(folder / "ZOL.FNL"));
  window->RunCommand(QStringLiteral("Exit1"));
  EXPECT_TRUE(MainDocument.Exiting);
  EXPECT_FALSE(std::filesystem::exists(folder / "ZOL.FNL"));
}

}  // namespace
