#include <QPushButton>
#include <QTest>
#include <fstream>

#include "documents/ui/MacroWindow.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "tests/common/FileText.h"
#include "tests/documents_ui/DocumentWindowFixture.h"

namespace {

class MacroWindowTest : public DocumentWindowTest {
 protected:
  void OpenMacroWindow(const std::filesystem::path& chosen) {
    AnswerFileDialog(chosen);
    window->RunCommand(QStringLiteral("MakeMacro1"));
    ASSERT_NE(MacroWindow, nullptr);
  }
  QStringList MemoLines() const { return MacroWindow->MacroMemo->toPlainText().split(QLatin1Char('\n')); }
};

TEST_F(MacroWindowTest, OpensForTheChosenFileWithItsLinesAndRecordsCommands) {
  std::ofstream(folder / "job.zmf", std::ios::binary) << "OPEN a.txt\r\n";
  OpenMacroWindow(folder / "job");
  EXPECT_TRUE(RunState.MacroRecording);
  EXPECT_EQ(MacroState.MacroFileName, folder / "job.zmf");
  ErrParam[1] = (folder / "job.zmf").string();
  EXPECT_EQ(MacroWindow->windowTitle().toStdString(), GetMessageText(kMsgMacroWindowCaption));
  EXPECT_EQ(MacroWindow->Tag, kMacroWindowTag);
  EXPECT_EQ(MemoLines(), QStringList{QStringLiteral("OPEN a.txt")});
  EXPECT_FALSE(MacroWindow->Modified());

  window->RunCommand(QStringLiteral("New1"));
  EXPECT_EQ(MemoLines(), (QStringList{QStringLiteral("OPEN a.txt"), QStringLiteral("NEW")}));

  // The File menu offers to close it now.
  QMenu* file = window->findChild<QMenu*>(QStringLiteral("File1"));
  ASSERT_NE(file, nullptr);
  UserClick(window->menuBar(), window->menuBar()->actionGeometry(file->menuAction()).center());
  ASSERT_TRUE(file->isVisible());
  EXPECT_EQ(window->Command(QStringLiteral("MakeMacro1"))->text().toStdString(), GetMessageText(kMsgCloseMacroItem));
  file->close();
}

TEST_F(MacroWindowTest, RecordsSolve) {
  ASSERT_TRUE(window->HasHandler(QStringLiteral("Solve1"))) << "the Calculate menu has no Solve";
  OpenMacroWindow(folder / "solve.zmf");
  Editor()->setPlainText(QStringLiteral("x = 2"));
  // While recording, a successful Solve also asks for a solution file.
  WhenModal([](QWidget* modal) {
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
  });
  window->RunCommand(QStringLiteral("Solve1"));
  EXPECT_TRUE(MemoLines().contains(QStringLiteral("Solve")));
}

TEST_F(MacroWindowTest, PlayedLinesAreNotRecordedAgain) {
  OpenMacroWindow(folder / "play.zmf");
  MacroWindow->SetLines({"NEW", "NEW"});
  TypeEquations(QStringLiteral("x = 1"));
  RunState.DocumentSaved = true;
  UserClick(MacroWindow->PlayB);
  EXPECT_EQ(ErrCode, 0);
  EXPECT_TRUE(Editor()->toPlainText().isEmpty());
  EXPECT_EQ(MemoLines(), (QStringList{QStringLiteral("NEW"), QStringLiteral("NEW")}));
  EXPECT_TRUE(RunState.MacroRecording);
}

TEST_F(MacroWindowTest, ClosingAModifiedWindowOffersToSaveItsLines) {
  const std::filesystem::path file = folder / "kept.zmf";
  OpenMacroWindow(file);
  window->RunCommand(QStringLiteral("New1"));
  AnswerBox(QMessageBox::Yes);
  window->RunCommand(QStringLiteral("MakeMacro1"));
  EXPECT_EQ(MacroWindow, nullptr);
  EXPECT_FALSE(RunState.MacroRecording);
  EXPECT_EQ(boxText, "Save macro in file " + file.string() + "?");
  EXPECT_EQ(FileText(file), "NEW\r\n");

  // An unmodified window closes without a question.
  OpenMacroWindow(file);
  boxText.clear();
  MacroWindow->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(MacroWindow, nullptr);
  EXPECT_TRUE(boxText.empty());
  EXPECT_FALSE(RunState.MacroRecording);
}

// Lines typed into the macro window play as they look: a TAB or a no-break
// space is a blank, "//" is text in a path and in units, and a line that
// begins with "//" is a remark.
TEST_F(MacroWindowTest, TypedLinesPlayAsTheyLook) {
  std::filesystem::create_directories(folder / "sub");
  OpenMacroWindow(folder / "typed.zmf");
  TypeEquations(QStringLiteral("x = 2"));
  RunState.DocumentSaved = true;
  const QString path = QString::fromStdString(folder.string());
  const QString nbsp(QChar(0x00A0));
  MacroWindow->MacroMemo->setFocus();
  for (const QString& line : {QStringLiteral("SOLVE"), "SAVESOL\t" + path + "/sub//one.txt\tAPPEND\t",
                              " " + nbsp + "// SAVESOL " + path + "/no.txt", "VARINFO" + nbsp + "x UNITS='m//s'",
                              "SAVESOL " + path + "/two.txt" + nbsp}) {
    QTest::keyClicks(MacroWindow->MacroMemo, line);
    QTest::keyClick(MacroWindow->MacroMemo, Qt::Key_Return);
  }
  ASSERT_EQ(MacroWindow->Line(1), "SAVESOL\t" + folder.string() + "/sub//one.txt\tAPPEND\t");
  UserClick(MacroWindow->PlayB);
  EXPECT_EQ(ErrCode, 0) << MessageText;
  EXPECT_NE(FileText(folder / "sub/one.txt").find("x=2"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder / "no.txt"));
  EXPECT_NE(FileText(folder / "two.txt").find("x=2 [m//s]"), std::string::npos) << FileText(folder / "two.txt");
}

}  // namespace
