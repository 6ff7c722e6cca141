#include "frame/ui/FatalErrorExit.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <new>
#include <stdexcept>

#include "foundation/ErrorStream.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "frame/FatalError.h"
#include "language/ProblemData.h"
#include "platform/qt/QtPlatform.h"
#include "resources/MessageTable.h"

namespace {

// Exit codes as the run-time library numbers its fatal errors.
constexpr int kDivisionByZeroExit = 200;
constexpr int kAccessViolationExit = 216;
constexpr int kUnhandledExceptionExit = 217;

// SIGTRAP is how GLib ends a program after its own fatal errors (no pipe for
// its event loop when the descriptors ran out).
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP};

// The stack the handlers run on. A fault of a stack that ran out (a routine
// of a user's library that calls itself without end) leaves none to run a
// handler on; the rescue writes the whole document and may show its box.
constexpr size_t kRescueStackSize = 2u << 20;

// Address space left below which a fatal fault is taken as memory that ran
// out: what a library's smallest requests for more memory need.
constexpr uint64_t kNearlyNoMemory = 4u << 20;

std::terminate_handler previousTerminate = nullptr;
struct sigaction previousActions[sizeof kFatalSignals / sizeof kFatalSignals[0]];
bool installed = false;
long pageSize = 4096;
volatile std::sig_atomic_t rescuing = 0;
// Set once the program has begun to end: its data is being freed, so a fatal
// error from then on (a leak checker's abort at exit) has nothing to rescue,
// and reading the freed data would turn the error into a hang.
volatile std::sig_atomic_t ending = 0;

int ExitCodeOfSignal(int signal) {
  if (signal == SIGSEGV || signal == SIGBUS) return kAccessViolationExit;
  if (signal == SIGFPE) return kDivisionByZeroExit;
  return kUnhandledExceptionExit;
}

void RestorePrevious() {
  for (size_t i = 0; i < std::size(kFatalSignals); ++i) sigaction(kFatalSignals[i], &previousActions[i], nullptr);
  std::set_terminate(previousTerminate);
}

// The address space the program may still take, under a limit such as
// "ulimit -v" sets; the largest value without one. Async-signal-safe.
uint64_t AddressSpaceLeft() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return UINT64_MAX;
  const int statm = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  if (statm < 0) return UINT64_MAX;
  char text[64] = {};
  const ssize_t got = ::read(statm, text, sizeof text - 1);
  ::close(statm);
  uint64_t pages = 0;
  for (ssize_t i = 0; i < got && text[i] >= '0' && text[i] <= '9'; ++i) pages = pages * 10 + (text[i] - '0');
  const uint64_t used = pages * static_cast<uint64_t>(pageSize);
  return used >= limit.rlim_cur ? 0 : limit.rlim_cur - used;
}

// Memory that ran out where nothing could catch it: inside the libraries,
// whose functions may not pass an out-of-memory exception on (it ends the
// program) or do not look whether their block came (a fault follows). The
// program then ends as a command that ran out of memory does: with the
// message of a failed allocation, written without asking for memory, and
// a failure. A fault with the address space all but used up is taken as
// such. Async-signal-safe.
void EndIfMemoryRanOut(bool outOfMemory) {
  if (!outOfMemory && AddressSpaceLeft() > kNearlyNoMemory) return;
  RunState.UnattendedRun = true;
  WriteReservedToErrorStream(FindMessage(kMsgOutOfMemory));
  std::_Exit(1);
}

// Before the main window there is no work to rescue and nobody has seen the
// program; a run without a person has nobody to read a box. Either ends as
// every failure of such a run does: with its message and status 1.
void EndIfNobodyWatches() {
  if (!SaveRescueDocument || RunState.SilentMode || RunState.UnattendedRun) std::_Exit(1);
}

void OnFatalSignal(int signal) {
  RestorePrevious();
  EndIfMemoryRanOut(false);
  FatalErrorExit(ExitCodeOfSignal(signal));
  EndIfNobodyWatches();
  std::raise(signal);
}

// Whether the exception that ends the program is one of memory that ran out.
bool EndedForLackOfMemory() {
  const std::exception_ptr ending = std::current_exception();
  if (!ending) return false;
  try {
    std::rethrow_exception(ending);
  } catch (const std::bad_alloc&) {
    return true;
  } catch (const std::length_error&) {
    return true;
  } catch (...) {
  }
  return false;
}

void OnTerminate() {
  std::terminate_handler next = previousTerminate;
  RestorePrevious();
  EndIfMemoryRanOut(EndedForLackOfMemory());
  FatalErrorExit(kUnhandledExceptionExit);
  EndIfNobodyWatches();
  if (next != nullptr) next();
  std::abort();
}

// Gives the handlers the main thread's stack of their own; without the
// memory for it they run where the fault happened, as before.
void GiveHandlersTheirStack() {
  void* stack = ::mmap(nullptr, kRescueStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
  if (stack == MAP_FAILED) return;
  stack_t alternate{};
  alternate.ss_sp = stack;
  alternate.ss_size = kRescueStackSize;
  if (::sigaltstack(&alternate, nullptr) != 0) ::munmap(stack, kRescueStackSize);
}

}  // namespace

void InstallFatalErrorExit() {
  if (installed) return;
  installed = true;
  pageSize = ::sysconf(_SC_PAGESIZE);
  GiveHandlersTheirStack();
  // Registered now, this runs before the program-wide data made before
  // main is freed.
  std::atexit([] { ending = 1; });
  previousTerminate = std::set_terminate(OnTerminate);
  struct sigaction action {};
  action.sa_handler = OnFatalSignal;
  action.sa_flags = SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < std::size(kFatalSignals); ++i) sigaction(kFatalSignals[i], &action, &previousActions[i]);
}

void FatalErrorExit(int exitCode) {
  if (exitCode == 0 || ending != 0 || RunState.DistributableMode || rescuing != 0) return;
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
  // ending program. Before the main window the application may be half made
  // (its platform failed to load): it is not asked anything.
  const bool seen = SaveRescueDocument && qApp != nullptr && !RunState.SilentMode && !RunState.UnattendedRun &&
                    QGuiApplication::platformName() != QLatin1String("offscreen");
  if (seen) {
    QMessageBox box(QMessageBox::Critical, FromZolText(report.caption), FromZolText(report.text), QMessageBox::Ok);
    box.exec();
    return;
  }
  // What the box would say goes where a run without one writes its messages.
  std::string line = report.caption;
  if (report.text.find_first_not_of('\n') != std::string::npos) line += ": " + report.text;
  RunState.UnattendedRun = true;
  WriteToErrorStream(line, StreamSeverity::Error);
}
