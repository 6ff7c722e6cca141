#include "platform/qt/ZolApplication.h"

#include "foundation/Handles.h"

ZolApplication::ZolApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ZolApplication::notify(QObject* receiver, QEvent* event) {
  bool handled = false;
  WithinMemory([&] { handled = QApplication::notify(receiver, event); });
  return handled;
}
