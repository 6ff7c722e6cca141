// ZOL: the interactive equation solver.
#include <QApplication>
#include <QGuiApplication>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "foundation/ErrorStream.h"
#include "foundation/MacroLog.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Globals.h"
#include "foundation/ProgramFolders.h"
#include "frame/StartupArguments.h"
#include "frame/ui/FatalErrorExit.h"
#include "frame/ui/MainWindow.h"
#include "frame/ui/Startup.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/ZolApplication.h"
#include "resources/MessageTable.h"

namespace {

// A job's standard error holds ZOL's own messages only: what Qt has to say
// about the platform goes into the job's log. A fatal one ends the program,
// and the job's caller must learn why.
void KeepQtMessagesInTheLog(QtMsgType type, const QMessageLogContext&, const QString& message) {
  const std::string text = ToZolText(message.simplified());
  MacroLogNote("Qt: " + text);
  if (type == QtFatalMsg) std::fprintf(stderr, "ZOL: %s\n", message.toLocal8Bit().constData());
}

QtMessageHandler qtHandler = nullptr;

// The offscreen platform says of every window that it cannot raise it or
// pass on its size hints: nothing a user of such a start can act on, so it
// stays off standard error. Qt's other messages go where they always go.
void DropUnsupportedPlatformNotices(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support"))) return;
  if (qtHandler != nullptr) qtHandler(type, context, message);
}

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

int RunProgram(int argc, char* argv[]) {
  // From the first step on: memory can run out before there is a window.
  InstallFatalErrorExit();
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // A macro job shows no window: its windows and its clipboard stay inside
  // the process, and it needs no display.
  const bool batch = !ParseStartupArguments(arguments).macroFile.empty();
  if (batch) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(KeepQtMessagesInTheLog);
  } else if (qgetenv("QT_QPA_PLATFORM").startsWith("offscreen")) {
    qtHandler = qInstallMessageHandler(DropUnsupportedPlatformNotices);
  }
  ZolApplication app(argc, argv);
  if (!KeepDrawingThreads()) {
    RunState.UnattendedRun = true;
    WriteReservedToErrorStream(FindMessage(kMsgOutOfMemory));
    std::_Exit(1);
  }
  // Qt has set the C library's locale from the user's, whose numbers may
  // take a decimal comma; the numbers of files and macro lines take the point
  // in every locale. Qt's own texts follow QLocale and the user's separator
  // is ZOL's setting, so neither changes.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName(QStringLiteral("ZOL"));
  // Without a display nobody can answer a box.
  const QString platformName = QGuiApplication::platformName();
  RunState.UnattendedRun = platformName == QLatin1String("offscreen") || platformName == QLatin1String("minimal");
  QtPlatform platform;
  std::error_code error;
  std::filesystem::path programFile = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) programFile = std::filesystem::absolute(argv[0]);
  SetProgramFolders(programFile);
  ProgramRec program = StartProgram(arguments);
  if (program.ended) return program.status;
  return QApplication::exec();
}

}  // namespace

int main(int argc, char* argv[]) {
  RestoreEndingSignals();
  // Memory that runs out while the program starts or ends, outside any
  // command, ends it with the reason and a failure, never with an abort.
  try {
    return RunProgram(argc, argv);
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  // The windows are gone with the application: only the stream is left.
  // What the libraries left behind as the exception passed them is not
  // cleaned up: their objects need not have come apart cleanly.
  RunState.UnattendedRun = true;
  ReportOutOfMemory();
  std::_Exit(1);
}
