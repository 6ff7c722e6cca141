// ZOL: the interactive equation solver.
#include <QApplication>
#include <csignal>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "foundation/ProgramFolders.h"
#include "frame/StartupArguments.h"
#include "frame/ui/MainWindow.h"
#include "frame/ui/Startup.h"
#include "platform/qt/QtPlatform.h"

namespace {

// A program started in the background by a shell without job control, or by
// a service manager, may inherit SIGINT or SIGTERM ignored or blocked. ZOL
// must end on either, whatever it is doing (a box up, a calculation
// running), so both get their default action back: the program ends at once
// and saves nothing.
void RestoreEndingSignals() {
  sigset_t ending;
  sigemptyset(&ending);
  for (const int signal : {SIGINT, SIGTERM}) {
    std::signal(signal, SIG_DFL);
    sigaddset(&ending, signal);
  }
  sigprocmask(SIG_UNBLOCK, &ending, nullptr);
}

}  // namespace

int main(int argc, char* argv[]) {
  RestoreEndingSignals();
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // A macro job shows no window: its windows and its clipboard stay inside
  // the process, and it needs no display.
  if (!ParseStartupArguments(arguments).macroFile.empty()) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("ZOL"));
  QtPlatform platform;
  std::error_code error;
  std::filesystem::path programFile = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) programFile = std::filesystem::absolute(argv[0]);
  SetProgramFolders(programFile);
  ProgramRec program = StartProgram(arguments);
  if (program.ended) return program.status;
  return QApplication::exec();
}
