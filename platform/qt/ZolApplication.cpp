#include "platform/qt/ZolApplication.h"

#include <QSemaphore>
#include <QThreadPool>
#include <algorithm>

#include "foundation/Handles.h"

namespace {

// Enough for the fill routines, which keep a few lines of pixels.
constexpr uint kDrawingThreadStack = 512 * 1024;
// The parts a fill is split into run one after another on one thread: each
// thread takes a descriptor of its own for its events, and a program drawing
// pictures of a plot's size gains nothing from more.
constexpr int kMostDrawingThreads = 1;
// How long the threads may take to start on a busy machine.
constexpr int kThreadStartMilliseconds = 10000;

}  // namespace

ZolApplication::ZolApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ZolApplication::notify(QObject* receiver, QEvent* event) {
  bool handled = false;
  WithinMemory([&] { handled = QApplication::notify(receiver, event); });
  return handled;
}

bool KeepDrawingThreads() {
  QThreadPool* pool = QThreadPool::globalInstance();
  pool->setStackSize(kDrawingThreadStack);
  pool->setExpiryTimeout(-1);
  pool->setMaxThreadCount(std::clamp(pool->maxThreadCount(), 1, kMostDrawingThreads));
  const int count = pool->maxThreadCount();
  // Each task holds its thread until all have started, so that every one
  // starts a thread of its own.
  static QSemaphore started, go;
  for (int i = 0; i < count; ++i) {
    pool->start([] {
      started.release();
      go.acquire();
    });
  }
  const bool all = started.tryAcquire(count, kThreadStartMilliseconds);
  go.release(count);
  return all;
}
