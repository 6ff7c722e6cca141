// ZOL: the interactive equation solver.
#include <QApplication>
#include <QMainWindow>

#include <filesystem>
#include <system_error>

#include "foundation/Initial.h"
#include "foundation/ProgramFolders.h"
#include "platform/qt/QtPlatform.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("ZOL"));
  QtPlatform platform;
  std::error_code error;
  std::filesystem::path programFile = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) programFile = std::filesystem::absolute(argv[0]);
  SetProgramFolders(programFile);
  if (!InitializeProgram()) return 1;
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("ZOL"));
  window.resize(900, 600);
  window.show();
  return QApplication::exec();
}
