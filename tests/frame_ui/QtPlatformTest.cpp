#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <vector>
#include <unistd.h>

#include "foundation/ErrorStream.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/TextFiles.h"
#include "platform/qt/FileDialogFolder.h"
#include "platform/qt/QtPlatform.h"
#include "tests/common/UserClicks.h"

namespace {

// The box that is up, once it is.
QMessageBox* OpenBox() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* box = qobject_cast<QMessageBox*>(top); box != nullptr && box->isVisible()) return box;
  }
  return nullptr;
}

TEST(QtPlatform, MessageBoxesOfTheEightKinds) {
  QtPlatform platform;
  struct Case {
    int32_t kind;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton press;
    int32_t answer;
  };
  const Case cases[] = {
      {0, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok, kButtonOk},
      {1, QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok, kButtonOk},
      {2, QMessageBox::Warning, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel, kButtonCancel},
      {3, QMessageBox::Critical, QMessageBox::Yes | QMessageBox::No, QMessageBox::No, kButtonNo},
      {4, QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok, kButtonOk},
      {5, QMessageBox::Information, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, kButtonYes},
      {6, QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, kButtonYes},
      {7, QMessageBox::Information, QMessageBox::Yes | QMessageBox::No | QMessageBox::YesToAll, QMessageBox::YesToAll,
       kButtonAll},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    bool checked = false;
    QTimer::singleShot(0, [&] {
      QMessageBox* box = OpenBox();
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->icon(), c.icon);
      EXPECT_EQ(box->standardButtons(), c.buttons);
      EXPECT_EQ(box->text(), QStringLiteral("Caf\u00e9 closed"));
      checked = true;
      UserClick(box->button(c.press));
    });
    EXPECT_EQ(platform.ShowMessageBox("Caf\xE9 closed", c.kind, 0), c.answer);
    EXPECT_TRUE(checked);
  }
}

// A message that names a file in a folder whose name Windows-1252 lacks
// (Greek, Cyrillic) shows the folder as it is written, not as question marks.
TEST(QtPlatform, ABoxNamingAFolderBeyondWindows1252ShowsItAsWritten) {
  QtPlatform platform;
  const std::string folder = "/tmp/\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1 \xD0\x9F\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0";
  const std::string text = "File " + ZolTextFromPath(folder + "/R\xC3\xA9" "f.MHE") + " was not found.";
  bool checked = false;
  QTimer::singleShot(0, [&] {
    QMessageBox* box = OpenBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QString::fromStdString("File " + folder + "/R\xC3\xA9" "f.MHE was not found."));
    checked = true;
    UserClick(box->button(QMessageBox::Ok));
  });
  platform.ShowMessageBox(text, 0, 0);
  EXPECT_TRUE(checked);
}

// Without a display nobody could close a box: none is shown, the text goes to
// standard error and each kind takes the answer that changes least.
TEST(QtPlatform, WithoutADisplayNoBoxWaitsAndEachTakesTheAnswerThatChangesLeast) {
  QtPlatform platform;
  RunState.UnattendedRun = true;
  bool opened = false;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (QMessageBox* box = OpenBox()) {
      opened = true;
      box->reject();
    }
  });
  closer.start(10);
  const int32_t answers[] = {kButtonOk, kButtonOk, kButtonCancel, kButtonNo, kButtonOk, kButtonNo, kButtonNo, kButtonNo};
  for (int32_t kind = 0; kind < 8; ++kind) {
    SCOPED_TRACE(kind);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ShowMessageKind("Caf\xE9 closed", kind, false), answers[kind]);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("ZOL: "), std::string::npos) << err;
    EXPECT_NE(err.find("Caf\xC3\xA9 closed\n"), std::string::npos) << err;
  }
  RunState.UnattendedRun = false;
  EXPECT_FALSE(opened);
}

// Whatever opens a modal dialog while nobody can answer it (a job, a run
// without a display, a command served for another program), the dialog
// closes at once as a Cancel instead of waiting for ever, and the command
// fails with the reason: on the error stream, or in the served answer.
TEST(QtPlatform, AModalDialogWithNobodyToAnswerItClosesAtOnceAndFailsTheCommand) {
  QtPlatform platform;
  const struct Opener {
    const char* title;
    std::function<bool()> open;  // whether the user answered it
  } openers[] = {
      {"Open Lookup File",
       [] {
         return !QFileDialog::getOpenFileName(nullptr, QStringLiteral("Open Lookup File"), QString(), QString(),
                                              nullptr, QFileDialog::DontUseNativeDialog)
                     .isEmpty();
       }},
      {"Save As",
       [] {
         QFileDialog dialog(nullptr, QStringLiteral("Save As"));
         dialog.setAcceptMode(QFileDialog::AcceptSave);
         dialog.setOption(QFileDialog::DontUseNativeDialog);
         return dialog.exec() == QDialog::Accepted;
       }},
      {"Message from  AutoSave",
       [] {
         QDialog dialog;
         dialog.setWindowTitle(QStringLiteral("Message from  AutoSave"));
         return dialog.exec() == QDialog::Accepted;
       }},
      {"File changed",
       [] {
         QMessageBox box(QMessageBox::Question, QStringLiteral("File changed"), QStringLiteral("Save?"),
                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
         return box.exec() == QMessageBox::Yes;
       }},
  };
  const struct Mode {
    const char* name;
    bool* flag;  // none: a person is there
  } modes[] = {{"job", &RunState.SilentMode},
               {"no display", &RunState.UnattendedRun},
               {"served", &RunState.DDEMode},
               {"a person", nullptr}};
  for (const Mode& mode : modes) {
    for (const Opener& opener : openers) {
      SCOPED_TRACE(std::string(mode.name) + ": " + opener.title);
      if (mode.flag != nullptr) *mode.flag = true;
      ClearError();
      TakeServedMessages();
      // A dialog still up after a while is one that waits: it is closed for
      // the test to go on.
      // The timer lives no longer than this case: one that fired later would
      // reach into a loop pass that has ended.
      bool waited = false;
      QTimer closer;
      closer.setSingleShot(true);
      QObject::connect(&closer, &QTimer::timeout, [&waited] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
          waited = true;
          static_cast<QDialog*>(modal)->reject();
        }
      });
      closer.start(mode.flag != nullptr ? 5000 : 300);
      testing::internal::CaptureStderr();
      const bool answered = opener.open();
      const std::string err = testing::internal::GetCapturedStderr();
      const std::vector<ServedMessageRec> served = TakeServedMessages();
      if (mode.flag != nullptr) *mode.flag = false;
      EXPECT_FALSE(answered);
      if (mode.flag == nullptr) {
        EXPECT_TRUE(waited);
        EXPECT_EQ(ErrCode, 0);
        EXPECT_EQ(err.find("Nobody"), std::string::npos) << err;
        continue;
      }
      EXPECT_FALSE(waited);
      const std::string why =
          std::string("Nobody is there to answer the dialog box \"") + opener.title +
          "\", so the command that opened it was stopped.";
      EXPECT_EQ(ErrCode, kMsgComposedText);
      EXPECT_EQ(MessageText, why);
      if (mode.flag == &RunState.DDEMode) {
        ASSERT_EQ(served.size(), 1u);
        EXPECT_EQ(served[0].text, why);
        EXPECT_EQ(err.find("Nobody"), std::string::npos) << err;
      } else {
        EXPECT_NE(err.find("ZOL: " + why + "\n"), std::string::npos) << err;
      }
    }
  }
  ClearError();
}

// Memory that runs out in what an event started (a menu command, a key, a
// timer) ends that work with the message of a failed allocation in a box,
// and the program goes on with the next event.
TEST(QtPlatform, MemoryRunningOutInAnEventEndsItsWorkWithTheMessageAndTheProgramGoesOn) {
  QtPlatform platform;
  QString shown;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&shown] {
    if (QMessageBox* box = OpenBox()) {
      shown = box->text();
      UserClick(box->button(QMessageBox::Ok));
    }
  });
  closer.start(10);
  bool nextEvent = false;
  QTimer::singleShot(0, [] { throw std::bad_alloc(); });
  QTimer::singleShot(20, [&nextEvent] { nextEvent = true; });
  QElapsedTimer clock;
  clock.start();
  while (!nextEvent && clock.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_TRUE(nextEvent);
  EXPECT_EQ(shown, QStringLiteral("There is not enough memory to complete this process.  Sorry..."));
  EXPECT_EQ(ErrCode, kMsgOutOfMemory);
  ClearError();
}

TEST(QtPlatform, HelpButtonOpensTheTopicAndLeavesTheBoxUp) {
  QtPlatform platform;
  bool helpStayed = false;
  QTimer::singleShot(0, [&] {
    QMessageBox* box = OpenBox();
    ASSERT_NE(box, nullptr);
    QAbstractButton* help = box->button(QMessageBox::Help);
    ASSERT_NE(help, nullptr);
    UserClick(help);
    QTimer::singleShot(20, [&, box] {
      helpStayed = OpenBox() == box;
      UserClick(box->button(QMessageBox::YesToAll));
    });
  });
  EXPECT_EQ(platform.ShowMessageBox("Overwrite?", 7, 44), kButtonAll);
  EXPECT_TRUE(helpStayed);

  QTimer::singleShot(0, [] {
    QMessageBox* box = OpenBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->button(QMessageBox::Help), nullptr);
    UserClick(box->button(QMessageBox::Ok));
  });
  platform.ShowMessageBox("No help here", 0, 0);
}

TEST(QtPlatform, TheAbortPollSeesOnlyKeysLetThroughDuringLongWork) {
  QtPlatform platform;
  QLineEdit field;
  field.show();
  // Typed while the program waits for the user: never a cancel request later.
  QTest::keyClick(&field, Qt::Key_Escape);
  EXPECT_FALSE(platform.TakeKeyMessage().present);

  // Arriving while a calculation lets events through: taken one by one.
  QApplication::postEvent(&field, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  QApplication::postEvent(&field, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
  platform.ProcessPendingEvents();
  KeyMessageRec first = platform.TakeKeyMessage();
  EXPECT_TRUE(first.present && first.keyDown && first.isEscape);
  KeyMessageRec second = platform.TakeKeyMessage();
  EXPECT_TRUE(second.present && !second.keyDown);
  EXPECT_FALSE(platform.TakeKeyMessage().present);
}

}  // namespace

// File dialogs start in the document's folder, else where the user last
// chose a file, else at home; a suggestion in an existing folder stays.
TEST(FileDialogStart, DocumentFolderThenLastChosenFolderThenHome) {
  const std::filesystem::path base = std::filesystem::temp_directory_path() / ("zol-dialogs-" + std::to_string(getpid()));
  const std::filesystem::path chosen = base / "chosen", documents = base / "documents";
  std::filesystem::create_directories(chosen);
  std::filesystem::create_directories(documents);
  const QString chosenText = QString::fromStdString(chosen.string());
  const QString documentsText = QString::fromStdString(documents.string());
  ForgetFileDialogFolder();
  MainDocument.DocumentName.clear();
  EXPECT_EQ(FileDialogStart(), QDir::homePath());

  QFileDialog dialog;
  dialog.setDirectory(chosenText);
  dialog.selectFile(QStringLiteral("picked.txt"));
  static_cast<QDialog&>(dialog).done(QDialog::Accepted);
  QEvent hidden(QEvent::Hide);
  NoteFileDialogFolder(&dialog, &hidden);
  EXPECT_EQ(FileDialogStart(), chosenText);

  MainDocument.DocumentName = documents / "cycle.ZOL";
  EXPECT_EQ(FileDialogStart(), documentsText);
  EXPECT_EQ(FileDialogStart(QStringLiteral("cycle.pdf")), documentsText + QStringLiteral("/cycle.pdf"));
  EXPECT_EQ(FileDialogStart(chosenText + QStringLiteral("/kept.txt")), chosenText + QStringLiteral("/kept.txt"));
  // A suggestion in a folder that is gone keeps only its name.
  EXPECT_EQ(FileDialogStart(QStringLiteral("/no/such/folder/kept.txt")), documentsText + QStringLiteral("/kept.txt"));

  MainDocument.DocumentName.clear();
  ForgetFileDialogFolder();
  std::filesystem::remove_all(base);
}
