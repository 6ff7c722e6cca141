// ZOL: the interactive equation solver.
#include <QApplication>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "foundation/ProgramFolders.h"
#include "frame/ui/MainWindow.h"
#include "frame/ui/Startup.h"
#include "platform/qt/QtPlatform.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("ZOL"));
  QtPlatform platform;
  std::error_code error;
  std::filesystem::path programFile = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) programFile = std::filesystem::absolute(argv[0]);
  SetProgramFolders(programFile);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  ProgramRec program = StartProgram(arguments);
  if (program.ended) return program.status;
  return QApplication::exec();
}
