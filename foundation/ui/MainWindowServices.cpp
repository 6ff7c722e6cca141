#include "foundation/ui/MainWindowServices.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMdiArea>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QThread>

#include "foundation/DocumentCommands.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/ResetProblemData.h"
#include "foundation/TextFiles.h"
#include "foundation/ui/AddHelpDlg.h"
#include "foundation/ui/EquationForm.h"
#include "foundation/ui/MainWindow.h"
#include "foundation/ui/OwnerDrawMemo.h"
#include "language/CompileDriver.h"
#include "language/CompileState.h"
#include "language/ui/CompilingDlg.h"
#include "platform/Platform.h"
#include "platform/qt/QtPlatform.h"
#include "results/SolutionOutput.h"
#include "results/ui/SolutionForm.h"
#include "solver/ui/DebugForm.h"

namespace {

QString StartPath(const std::filesystem::path& folder, const std::filesystem::path& name = {}) {
  const std::filesystem::path path = name.empty() ? folder : (folder.empty() ? name : folder / name);
  return QString::fromStdString(path.string());
}

void BringForward(QMdiSubWindow* window) {
  if (window != nullptr && window->mdiArea() != nullptr) window->mdiArea()->setActiveSubWindow(window);
}

}  // namespace

// ---- The drivers' windows ----

MainDriverWindows::MainDriverWindows(TZOL_D& main) : main_(main), compiling_(new TCompiling(&main)) {
  InstallDriverWindows(this);
}

MainDriverWindows::~MainDriverWindows() {
  if (&TheDriverWindows() == this) InstallDriverWindows(nullptr);
}

void MainDriverWindows::ShowCompilingBox(bool shown) {
  // The hourglass over the equations while the compile reads them.
  if (TEquationForm* form = EquationForm())
    form->Memo->viewport()->setCursor(shown ? Qt::WaitCursor : Qt::IBeamCursor);
  if (!shown) {
    compiling_->hide();
    return;
  }
  compiling_->adjustSize();
  if (const QScreen* screen = main_.screen())
    compiling_->move(screen->geometry().center() - compiling_->rect().center());
  compiling_->show();
  compiling_->raise();
}

void MainDriverWindows::ShowCompilingLine(int32_t line) { compiling_->ShowLine(line); }

bool MainDriverWindows::TakeCompilingBoxAbort() { return compiling_->TakeAbort(); }

void MainDriverWindows::ShowWarnings() {
  if (AddHelpDlg != nullptr) AddHelpDlg->exec();
}

void MainDriverWindows::ShowDebugWindow(ProblemRec& problem) {
  TDebugForm* form = CreateDebugForm();
  if (form == nullptr) return;
  form->Mode = 0;
  DebugProblem = &problem;
  form->Show();
  BringForward(form);
  form->View->Recompute();
  form->View->viewport()->update();
}

bool MainDriverWindows::DebugWindowExists() { return DebugForm() != nullptr; }

void MainDriverWindows::BringDebugWindowToFront() {
  if (TDebugForm* form = DebugForm()) {
    form->Show();
    BringForward(form);
  }
}

void MainDriverWindows::CloseFormattedEquations() {
  ChildWindowBase* formatted = ChildWindows[kFormattedSlot];
  if (formatted != nullptr && formatted->shown) formatted->Hide();
}

void MainDriverWindows::SetSolutionCaption(const std::string& caption) {
  if (TSolutionForm* solution = SolutionForm()) solution->setWindowTitle(FromZolText(caption));
}

void MainDriverWindows::RestoreCursor() { ThePlatform().SetBusyCursor(false); }

std::string MainDriverWindows::BrowseForIncludeFile(const std::string& name, int32_t filterIndex) {
  static const char* const kFilters[] = {
      "Text files (*.txt *.TXT)", "Library files (*.lib *.LIB)", "External procedures (*.fdl *.FDL)",
      "External functions (*.dlf *.DLF)", "External procedures (*.dlp *.DLP)", "Variable information (*.var *.VAR)"};
  QStringList filters;
  for (const char* filter : kFilters) filters << QString::fromLatin1(filter);
  filters << QStringLiteral("All files (*)");
  QString selected = filters.value(filterIndex - 1);
  const QString chosen = QFileDialog::getOpenFileName(&main_, QStringLiteral("Open"), FromZolText(name),
                                                      filters.join(QStringLiteral(";;")), &selected);
  return chosen.isEmpty() ? std::string() : ZolTextFromPath(std::filesystem::path(chosen.toStdString()));
}

// ---- The document commands' windows ----

std::string MainDocumentWindow::EquationsText() {
  TEquationForm* form = EquationForm();
  return form != nullptr ? form->Memo->ZolText() : std::string();
}

void MainDocumentWindow::SetEquationsText(const std::string& text) {
  TEquationForm* form = EquationForm();
  if (form == nullptr) return;
  TOwnerDrawMemo* memo = form->Memo;
  memo->TextLoading = true;
  memo->SetZolText(text);
  memo->TextLoading = false;
  memo->SeenTextLength = static_cast<int32_t>(memo->ZolText().size());
  memo->viewport()->update();
  if (!LoadingLibrary) {
    form->Show();
    BringForward(form);
  }
}

void MainDocumentWindow::ResetEquationsWindow() {
  TEquationForm* form = EquationForm();
  if (form == nullptr) return;
  form->Show();
  BringForward(form);
  form->Memo->ResetEditor();
  form->SetFontInfo();
  form->Memo->document()->clearUndoRedoStacks();
  form->Memo->setFocus();
}

void MainDocumentWindow::ClearAll() { ::ClearAll(); }

void MainDocumentWindow::DocumentRead() {
  if (TEquationForm* form = EquationForm()) form->Memo->document()->clearUndoRedoStacks();
}

void MainDocumentWindow::CompileDocument() {
  ErrCode = 0;
  RelaxedChecks = true;
  CompileIfNeeded(true);
  RelaxedChecks = false;
}

void MainDocumentWindow::DocumentNameChanged() {
  main_.setCaption("");
  if (QAction* save = main_.Command(QStringLiteral("Save1"))) save->setText(FromZolText(SaveItemCaption()));
}

int32_t MainDocumentWindow::AskSaveChanges(const std::string& question) {
  QMessageBox box(QMessageBox::Warning, FromZolText(GetMessageText(kMsgFileChangedCaption)), FromZolText(question),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, &main_);
  switch (box.exec()) {
    case QMessageBox::Yes: return kButtonYes;
    case QMessageBox::No: return kButtonNo;
    default: return kButtonCancel;
  }
}

bool MainDocumentWindow::AskOpenFileName(const std::filesystem::path& startFolder, std::filesystem::path& file) {
  const QString chosen = QFileDialog::getOpenFileName(
      &main_, QStringLiteral("Open"), StartPath(startFolder),
      QStringLiteral("ZOL documents (*.zol *.ZOL);;Text files (*.txt *.TXT);;All files (*)"));
  if (chosen.isEmpty()) return false;
  file = std::filesystem::path(chosen.toStdString());
  return true;
}

bool MainDocumentWindow::AskSaveAsFileName(SaveAsRequestRec& request) {
  static const char* const kFilters[] = {"ZOL documents (*.zol *.ZOL)", "Library files (*.lib *.LIB)",
                                         "Export files (*.xpt *.XPT)", "Text files (*.txt *.TXT)"};
  QStringList filters;
  for (const char* filter : kFilters) filters << QString::fromLatin1(filter);
  QString selected = filters.value(request.filterIndex - 1);
  const QString chosen =
      QFileDialog::getSaveFileName(&main_, QStringLiteral("Save As"), StartPath(request.startFolder, request.fileName),
                                   filters.join(QStringLiteral(";;")), &selected);
  if (chosen.isEmpty()) return false;
  request.chosen = std::filesystem::path(chosen.toStdString());
  return true;
}

void MainDocumentWindow::EndProgram() { main_.EndProgram(); }

// ---- The macro commands ----

void MainMacroCommands::Solve() { main_.Solve1Click(); }

void MainMacroCommands::ResetGuesses() { main_.ResetGuesses1Click(); }

void MainMacroCommands::SaveSolution(const std::filesystem::path& file, bool append) { ::SaveSolution(file, append); }

// A run from the command line ends when the macro returns, before any event
// loop runs; otherwise the running loop ends. Ending a loop that does not run
// would make every later loop (a modal box) end at once.
void MainMacroCommands::TerminateApplication() {
  if (QThread::currentThread()->loopLevel() > 0) QApplication::exit(0);
}
