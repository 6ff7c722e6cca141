// The setup dialog of distributable programs: its option rules, its refusals
// before anything is written, its notice and its .MDI files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "documents/ui/StandAloneDlg.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "platform/script/ScriptPlatform.h"
#include "tests/common/ModalAnswers.h"
#include "tests/common/UserClicks.h"
#include "tests/common/ProgramStateTest.h"

namespace {

namespace fs = std::filesystem;

class StandAloneDlgTest : public ProgramStateTest {
 protected:
  void SetUp() override {
    ResetFoundationState();
    folder = fs::temp_directory_path() / ("zol-standalone-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "dist");
    std::ofstream(folder / "stub", std::ios::binary) << std::string(1000, 'p');
    std::ofstream(folder / "A.ZOL", std::ios::binary) << std::string(64, '\x07');
    Program.ProgramFileName = folder / "stub";
    Program.ProgramDir = folder;
    DefaultsBlockWriter = [](std::string& block) {
      block.assign(1962, '\0');
      return true;
    };
    dialog.FN[0]->setText(QString::fromStdString((folder / "A.ZOL").string()));
    dialog.EXEName->setText(QString::fromStdString((folder / "dist" / "pump").string()));
    dialog.show();
  }
  void TearDown() override {
    DefaultsBlockWriter = nullptr;
    fs::remove_all(folder);
    ResetFoundationState();
  }

  // Answers the notice with OK or Cancel once it is up, noting its list.
  void AnswerNotice(bool ok) {
    answers.WhenModal([this, ok](QWidget* modal) {
      auto* notice = qobject_cast<TStdAloneMsgDlg*>(modal);
      if (notice == nullptr) return;
      ++notices;
      for (int i = 0; i < notice->FileList->count(); ++i) listed.push_back(notice->FileList->item(i)->text().toStdString());
      UserClick(ok ? notice->OKBtn : notice->CancelBtn);
    });
  }

  ScriptPlatform platform;
  ModalAnswers answers;
  fs::path folder;
  TStandAloneDlg dialog;
  int notices = 0;
  std::vector<std::string> listed;
};

TEST_F(StandAloneDlgTest, FitToScreenFollowsMaximizeAndTheMessageChecksItsBox) {
  QCheckBox* maximize = dialog.findChild<QCheckBox*>(QStringLiteral("CB35"));
  QCheckBox* fit = dialog.findChild<QCheckBox*>(QStringLiteral("CB39"));
  ASSERT_NE(maximize, nullptr);
  ASSERT_NE(fit, nullptr);
  // The boxes are on a page of their own: its tab first.
  for (int page = 0; page < dialog.Notebook->count(); ++page)
    if (dialog.Notebook->widget(page)->isAncestorOf(maximize)) UserClick(dialog.TabSet, dialog.TabSet->tabRect(page).center());
  EXPECT_FALSE(fit->isEnabled());
  UserClick(maximize);
  EXPECT_TRUE(fit->isEnabled());
  UserClick(fit);
  UserClick(maximize);
  EXPECT_FALSE(fit->isEnabled());
  EXPECT_FALSE(fit->isChecked());
  EXPECT_EQ(dialog.findChild<QCheckBox*>(QStringLiteral("CB21"))->text(), QStringLiteral("Equations window visible"));

  EXPECT_FALSE(dialog.ShowMessage->isChecked());
  dialog.StartupMessage->setPlainText(QString(1100, QLatin1Char('m')));
  EXPECT_TRUE(dialog.ShowMessage->isChecked());
  EXPECT_EQ(dialog.Setup().Message.size(), 1023u);
}

TEST_F(StandAloneDlgTest, RefusalsAndACancelledNoticeWriteNothing) {
  const fs::path target = folder / "dist" / "pump";
  struct Case {
    const char* name;
    std::string exe;
    std::string page2;  // the second document
    bool noticeShown;
    bool answerOk;
    int32_t message;  // 0: none shown
    bool written;
  } cases[] = {
      {"missing document", target.string(), (folder / "none.ZOL").string(), true, true, kMsgFileNotFound, false},
      {"over a document", (folder / "A.ZOL").string(), "", false, true, kMsgDistributableTarget, false},
      {"over the program", (folder / "stub").string(), "", false, true, kMsgDistributableTarget, false},
      {"notice cancelled", target.string(), "", true, false, 0, false},
      {"written", target.string(), "", true, true, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    notices = 0;
    platform.boxes.clear();
    dialog.setResult(QDialog::Rejected);
    dialog.EXEName->setText(QString::fromStdString(c.exe));
    dialog.FN[1]->setText(QString::fromStdString(c.page2));
    if (c.noticeShown) AnswerNotice(c.answerOk);
    dialog.show();  // an accepted dialog closed
    UserClick(dialog.OKBtn);
    EXPECT_EQ(notices, c.noticeShown ? 1 : 0);
    if (c.message == 0) {
      EXPECT_TRUE(platform.boxes.empty());
    } else {
      ASSERT_EQ(platform.boxes.size(), 1u);
      EXPECT_EQ(platform.boxes[0].text.substr(0, 10), GetMessageText(c.message).substr(0, 10));
    }
    EXPECT_EQ(fs::exists(target), c.written);
    EXPECT_EQ(dialog.result() == QDialog::Accepted, c.written);
    EXPECT_EQ(fs::file_size(folder / "stub"), 1000u);
    EXPECT_EQ(fs::file_size(folder / "A.ZOL"), 64u);
  }
}

TEST_F(StandAloneDlgTest, HelpFilesOutsideTheProgramFolderAreListedInTheNotice) {
  dialog.FH[0]->setText(QStringLiteral("/elsewhere/notes.txt"));
  AnswerNotice(false);
  UserClick(dialog.OKBtn);
  EXPECT_EQ(listed, std::vector<std::string>{"/elsewhere/notes.txt"});
}

TEST_F(StandAloneDlgTest, SavedInformationLoadsIntoAnotherDialog) {
  // Names as typed, which fit the file's fields whatever the temporary
  // folder: a document's name holds at most 80 characters there.
  dialog.FN[0]->setText(QStringLiteral("/work/A.ZOL"));
  dialog.EXEName->setText(QStringLiteral("/work/dist/pump"));
  dialog.FH[0]->setText(QStringLiteral("D:\\COURSE\\LAB.HLP"));
  dialog.MN[0]->setText(QStringLiteral("Lab"));
  dialog.findChild<QCheckBox*>(QStringLiteral("CB16"))->setChecked(true);
  dialog.Splash[2]->setText(QStringLiteral("Free"));
  dialog.ChosenFile = folder / "pump.MDI";
  UserClick(dialog.SaveMDIFile);
  ASSERT_TRUE(fs::exists(folder / "pump.MDI"));

  TStandAloneDlg other;
  other.ChosenFile = folder / "pump.MDI";
  other.show();
  UserClick(other.OpenVarInfoFile);
  EXPECT_EQ(other.Setup(), dialog.Setup());
  EXPECT_TRUE(other.findChild<QCheckBox*>(QStringLiteral("CB16"))->isChecked());
}

}  // namespace
