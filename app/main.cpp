// ZOL: the interactive equation solver.
#include <QApplication>

#include "foundation/ui/MainWindow.h"
#include "platform/qt/QtPlatform.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("ZOL"));
  QtPlatform platform;
  TZOL_D mainWindow;
  mainWindow.show();
  return QApplication::exec();
}
