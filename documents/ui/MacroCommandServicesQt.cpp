#include "documents/ui/MacroCommandServicesQt.h"

#include <QCoreApplication>
#include <QThread>

#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "frame/ChildWindows.h"
#include "frame/MenuRules.h"
#include "frame/ui/EquationForm.h"
#include "frame/ui/MainWindow.h"
#include "frame/ui/OwnerDrawMemo.h"
#include "results/SolutionOutput.h"
#include "results/ui/SolutionForm.h"

QtMacroCommands::QtMacroCommands(TZOL_D* mainWindow) : QObject(mainWindow), main_(mainWindow) {
  setObjectName(QStringLiteral("MacroCommands"));
  InstallMacroCommands(this);
}

QtMacroCommands::~QtMacroCommands() {
  if (&TheMacroCommands() == this) InstallMacroCommands(nullptr);
}

void QtMacroCommands::RunCalculateCommand(const char* command, const char* macroName) {
  const QString name = QString::fromLatin1(command);
  if (!main_->HasHandler(name)) {
    // A job must not look done when nothing was calculated.
    ErrParam[1] = macroName;
    ErrCode = kMsgUnrecognizedCommand;
    return;
  }
  main_->RunCommand(name);
}

void QtMacroCommands::Solve() { RunCalculateCommand("Solve1", "SOLVE"); }

void QtMacroCommands::ResetGuesses() { RunCalculateCommand("ResetGuesses1", "RESETGUESS"); }

void QtMacroCommands::SaveSolution(const std::filesystem::path& file, bool append) { ::SaveSolution(file, append); }

void QtMacroCommands::TerminateApplication() {
  // Before the event loop runs the caller returns the exit status itself (and
  // an exit asked for then would end every later loop at once). Inside it
  // the loop ends once this command is done. Quitting would first close the
  // windows, and the main window's close asks to save the document: the
  // program is to end without asking anything.
  if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
}

bool QtMacroCommands::ShowWindow(const std::string& command) {
  // Only what the Windows menu would offer now: no solution yet, no window.
  for (const MenuItemStateRec& item : WindowsMenuRules(main_->MenuState())) {
    if (item.item == command && !item.enabled) return false;
  }
  main_->RunCommand(QString::fromStdString(command));
  return true;
}

void QtMacroCommands::SelectEquations(int32_t start, int32_t length) {
  if (TEquationForm* equations = EquationForm()) equations->Memo->SetSelection(start, length);
}

void QtMacroCommands::CopySolution() {
  // An empty clipboard would pass for a copied solution.
  if (!SolutionHoldsVariables()) {
    ErrParam[1] = "copy";
    ErrCode = kMsgNoSolutionFor;
    return;
  }
  if (TSolutionForm* solution = SolutionForm()) solution->View()->Copy();
}

void QtMacroCommands::CopyPlot() {
  if (ChildWindowBase* plot = Children.ChildWindows[kPlotSlot]) plot->DoEditCommand(EditCommand::Copy);
}
