// ZOL: the interactive equation solver.
#include <QApplication>
#include <filesystem>
#include <system_error>

#include "documents/CommandLineMacro.h"
#include "foundation/ProgramFolders.h"
#include "foundation/ui/MainWindow.h"
#include "platform/qt/QtPlatform.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("ZOL"));
  QtPlatform platform;
  std::error_code error;
  std::filesystem::path programFile = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) programFile = std::filesystem::absolute(argv[0]);
  SetProgramFolders(programFile);
  // The main window's creation sets the program up; without its defaults the
  // program cannot run.
  TZOL_D mainWindow;
  if (!mainWindow.Initialized) return 1;
  // A macro file as the first argument is a job without a person: no window
  // is shown, and the program ends with the macro, its status telling whether
  // the macro stopped at an error.
  if (argc > 1 && IsMacroFileArgument(argv[1])) return RunCommandLineMacro(std::filesystem::path(argv[1]));
  mainWindow.show();
  return QApplication::exec();
}
