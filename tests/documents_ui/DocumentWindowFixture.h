// A main window in a program folder of its own, and the means to answer the
// modal boxes and dialogs that its commands open.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

#include "documents/MacroInterpreter.h"
#include "foundation/CalcProgress.h"
#include "documents/MacroRecorder.h"
#include "documents/ui/MacroWindow.h"
#include "foundation/Globals.h"
#include "frame/ChildWindows.h"
#include "tables/TableState.h"
#include "foundation/Preferences.h"
#include "frame/MainWindowState.h"
#include "frame/ui/DocumentWindowServicesQt.h"
#include "frame/ui/MainWindow.h"
#include "frame/ui/ProgressDlg.h"
#include "platform/qt/QtPlatform.h"
#include "tests/common/ModalAnswers.h"
#include "tests/common/UserClicks.h"
#include "tests/common/ProgramFolder.h"
#include "tests/common/ProgramStateTest.h"

class DocumentWindowTest : public ProgramStateTest {
 protected:
  void SetUp() override {
    ResetFoundationState();
    ResetMacroState();
    ResetMacroRecorder();
    MainDocument = MainDocumentRec();
    folder = UseFreshProgramFolder("zol-documents-ui");
    window = std::make_unique<TZOL_D>();
    window->resize(1000, 700);
    ASSERT_TRUE(window->Initialized);
    window->show();
    QApplication::processEvents();
    RunState.DocumentSaved = true;
  }
  void TearDown() override {
    answers.Clear();
    // Whatever is still up must not ask anything on the way out.
    if (MacroWindow != nullptr) MacroWindow->MacroMemo->document()->setModified(false);
    // The tables outlive the window; the next test starts without them.
    DisposeTableWindows();
    window.reset();
    std::filesystem::remove_all(folder);
    ResetMacroRecorder();
    MainDocument = MainDocumentRec();
    ResetFoundationState();
  }

  // Runs Answer on the next modal widget as soon as it is up; an answer that
  // found no widget goes at the end of the test.
  void WhenModal(std::function<void(QWidget*)> answer) { answers.WhenModal(std::move(answer)); }
  // Answers the next message box with Button, noting its caption and text.
  void AnswerBox(QMessageBox::StandardButton button) {
    WhenModal([this, button](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      ASSERT_NE(box, nullptr);
      boxCaption = box->windowTitle().toStdString();
      boxText = box->text().toStdString();
      ASSERT_NE(box->button(button), nullptr) << boxCaption << ": " << boxText;
      UserClick(box->button(button));
    });
  }
  // Answers the next file dialog with File, or cancels it when File is empty.
  void AnswerFileDialog(const std::filesystem::path& file) {
    WhenModal([file](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      if (file.empty()) {
        dialog->reject();
        return;
      }
      UserChooseFile(dialog, file);
    });
  }

  // The user clicks Continue as soon as a finished calculation offers it,
  // instead of the box waiting its time out.
  void ContinueFinishedCalculations() {
    QObject::connect(&continueClicker, &QTimer::timeout, [] { ClickOfferedContinue(); });
    continueClicker.start(10);
  }
  // Clicks Continue of the progress box when it waits for it.
  static void ClickOfferedContinue() {
    CalcProgress* box = ActiveCalcProgress();
    if (box == nullptr || !box->Waiting) return;
    for (QWidget* shown : QApplication::topLevelWidgets())
      if (auto* dialog = dynamic_cast<TProgressDlg*>(shown); dialog != nullptr && dialog->Continue->isVisible())
        UserClick(dialog->Continue);
  }

  // The macro window's lines, as recorded.
  std::vector<std::string> Recorded() const {
    std::vector<std::string> lines;
    for (int32_t i = 0; i < MacroWindow->LineCount(); ++i) lines.push_back(MacroWindow->Line(i));
    return lines;
  }
  // Shows the child window of Slot and makes it the active one.
  void Activate(int32_t slot) {
    auto* form = dynamic_cast<QMdiSubWindow*>(Children.ChildWindows[slot]);
    ASSERT_NE(form, nullptr);
    Children.ChildWindows[slot]->Show();
    window->MdiArea()->setActiveSubWindow(form);
    QApplication::processEvents();
  }

  QPlainTextEdit* Editor() const { return EquationsEditorWidget(); }
  void TypeEquations(const QString& text) {
    Editor()->setPlainText(text);
    window->MarkChanged();
  }
  // The caption without the place of the desktop's changed-document mark.
  QString Caption() const { return window->windowTitle().remove(QStringLiteral("[*]")); }
  // The File menu's items after its own sixteen.
  QStringList RecentItems() const {
    QStringList captions;
    const QList<QAction*> items = window->findChild<QMenu*>(QStringLiteral("File1"))->actions();
    for (int i = 16; i < items.size(); ++i) captions << (items[i]->isSeparator() ? QStringLiteral("-") : items[i]->text());
    return captions;
  }

  QtPlatform platform;
  ModalAnswers answers;
  std::filesystem::path folder;
  std::unique_ptr<TZOL_D> window;
  std::string boxCaption, boxText;
  QTimer continueClicker;
};
