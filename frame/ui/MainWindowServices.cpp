#include "frame/ui/MainWindowServices.h"

#include <QFileDialog>
#include <QMdiArea>
#include <QScreen>

#include "diagram/ui/DiagramForm.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/TextFiles.h"
#include "frame/ChildWindows.h"
#include "frame/ui/AddHelpDlg.h"
#include "frame/ui/EquationForm.h"
#include "frame/ui/MainWindow.h"
#include "frame/ui/OwnerDrawMemo.h"
#include "language/ui/CompilingDlg.h"
#include "platform/Platform.h"
#include "platform/qt/FileDialogFolder.h"
#include "platform/qt/QtPlatform.h"
#include "results/ui/SolutionForm.h"
#include "solver/ui/DebugForm.h"
#include "solver/ui/MinMaxDlg.h"
#include "tables/ArraysTable.h"

namespace {

void ActivateSubWindow(QMdiSubWindow* window) {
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

void MainDriverWindows::FillArraysTable() {
  if (ErrCode > 0) return;
  // The Arrays table that a solve fills holds the solution, which ZOL
  // computed and computes again: no work of the user's that leaving
  // unasked could lose, on the desktop as for a served command.
  const bool saved = RunState.DocumentSaved;
  // Solving from the diagram keeps the diagram in front.
  ::FillArraysTable(ActiveTag() != kDiagramTag);
  RunState.DocumentSaved = saved;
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
  if (FrameWindows.AddHelpDlg != nullptr) FrameWindows.AddHelpDlg->exec();
}

bool MainDriverWindows::RunMinMaxDialog() { return ::RunMinMaxDialog(&main_); }

void MainDriverWindows::ShowDebugWindow(ProblemRec& problem) { ShowDiagnostics(problem, 0); }

void MainDriverWindows::ShowConstrainedVariables(ProblemRec& problem) { ShowDiagnostics(problem, kConstrainedMode); }

void MainDriverWindows::ShowDiagnostics(ProblemRec& problem, uint8_t mode) {
  TDebugForm* form = CreateDebugForm();
  if (form == nullptr) return;
  form->Mode = mode;
  CompileState.DebugProblem = &problem;
  form->ShowReport();
  ActivateSubWindow(form);
}

bool MainDriverWindows::DebugWindowExists() { return DebugForm() != nullptr; }

void MainDriverWindows::BringDebugWindowToFront() {
  if (TDebugForm* form = DebugForm()) {
    form->Show();
    ActivateSubWindow(form);
  }
}

std::vector<DiagramInputRec*> MainDriverWindows::DiagramInputs() {
  const TDiagramForm* diagram = DiagramForm();
  if (diagram == nullptr || !diagram->shown || !Calc.DiagramWindowOption) return {};
  return CollectDiagramInputs(TheDiagram());
}

void MainDriverWindows::ShowSolvedInputs() {
  TDiagramForm* diagram = DiagramForm();
  if (diagram != nullptr && TakeSolvedInputs(TheDiagram())) diagram->InvalidateAllWindows();
}

void MainDriverWindows::CloseFormattedEquations() {
  ChildWindowBase* formatted = Children.ChildWindows[kFormattedSlot];
  if (formatted != nullptr && formatted->shown) formatted->Hide();
}

void MainDriverWindows::InvalidateResults() {
  if (TEquationForm* form = EquationForm()) form->InvalidateResults();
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
  const QString chosen = QFileDialog::getOpenFileName(&main_, QStringLiteral("Open"), FileDialogStart(FromZolText(name)),
                                                      filters.join(QStringLiteral(";;")), &selected);
  return chosen.isEmpty() ? std::string() : ZolTextFromPath(std::filesystem::path(chosen.toStdString()));
}

std::string MainDriverWindows::BrowseForLookupFile(bool forSaving) {
  const QString filters = QStringLiteral(
      "ZOL Lookup files (*.LKT *.lkt);;Text Lookup files (*.TXT *.txt);;CSV data files (*.CSV *.csv);;All types (*)");
  QFileDialog dialog(&main_, forSaving ? QStringLiteral("Save Lookup File") : QStringLiteral("Open Lookup File"),
                     FileDialogStart(), filters);
  dialog.setDefaultSuffix(QStringLiteral("LKT"));
  dialog.setAcceptMode(forSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(forSaving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return ZolTextFromPath(std::filesystem::path(dialog.selectedFiles().first().toStdString()));
}
