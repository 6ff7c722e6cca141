#include "frame/ui/FatalErrorExit.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <csignal>
#include <exception>

#include "foundation/Globals.h"
#include "frame/FatalError.h"
#include "language/ProblemData.h"
#include "platform/qt/QtPlatform.h"

namespace {

// Exit codes as the run-time library numbers its fatal errors.
constexpr int kDivisionByZeroExit = 200;
constexpr int kAccessViolationExit = 216;
constexpr int kUnhandledExceptionExit = 217;

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

std::terminate_handler previousTerminate = nullptr;
struct sigaction previousActions[sizeof kFatalSignals / sizeof kFatalSignals[0]];
bool installed = false;
volatile std::sig_atomic_t rescuing = 0;

int ExitCodeOfSignal(int signal) {
  if (signal == SIGSEGV || signal == SIGBUS) return kAccessViolationExit;
  if (signal == SIGFPE) return kDivisionByZeroExit;
  return kUnhandledExceptionExit;
}

void RestorePrevious() {
  for (size_t i = 0; i < std::size(kFatalSignals); ++i) sigaction(kFatalSignals[i], &previousActions[i], nullptr);
  std::set_terminate(previousTerminate);
}

void OnFatalSignal(int signal) {
  RestorePrevious();
  FatalErrorExit(ExitCodeOfSignal(signal));
  std::raise(signal);
}

void OnTerminate() {
  std::terminate_handler next = previousTerminate;
  RestorePrevious();
  FatalErrorExit(kUnhandledExceptionExit);
  if (next != nullptr) next();
  std::abort();
}

}  // namespace

void InstallFatalErrorExit() {
  if (installed) return;
  installed = true;
  previousTerminate = std::set_terminate(OnTerminate);
  struct sigaction action {};
  action.sa_handler = OnFatalSignal;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < std::size(kFatalSignals); ++i) sigaction(kFatalSignals[i], &action, &previousActions[i]);
}

void FatalErrorExit(int exitCode) {
  if (exitCode == 0 || RunState.DistributableMode || rescuing != 0) return;
  rescuing = 1;
  const bool saved = SaveRescueDocument && SaveRescueDocument(kRescueDocumentName);
  std::string lastEquation;
  const bool hasEquation = CurrentProblem != nullptr && CurrentProblem->FirstEquation != nullptr;
  for (const EquationNode* node = hasEquation ? CurrentProblem->FirstEquation.get() : nullptr; node != nullptr;
       node = node->Next.get()) {
    lastEquation = node->Text;
  }
  FatalErrorReportRec report = FatalErrorReport(exitCode, hasEquation, lastEquation, saved);
  // A box that nobody can see (a silent or offscreen run) would only hang the
  // ending program.
  const bool seen =
      qApp != nullptr && !RunState.SilentMode && QGuiApplication::platformName() != QLatin1String("offscreen");
  if (seen) {
    QMessageBox box(QMessageBox::Critical, FromZolText(report.caption), FromZolText(report.text), QMessageBox::Ok);
    box.exec();
  }
}
