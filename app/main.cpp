// ZOL: the interactive equation solver.
#include <QApplication>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "foundation/ProgramFolders.h"
#include "frame/StartupArguments.h"
#include "frame/ui/MainWindow.h"
#include "frame/ui/Startup.h"
#include "platform/qt/QtPlatform.h"

int main(int argc, char* argv[]) {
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
