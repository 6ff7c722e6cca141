// ZOL: the interactive equation solver.
#include <QApplication>
#include <QMainWindow>

#include "platform/qt/QtPlatform.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("ZOL"));
  QtPlatform platform;
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("ZOL"));
  window.resize(900, 600);
  window.show();
  return QApplication::exec();
}
