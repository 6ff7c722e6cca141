// The program's Qt application. Every event passes its notify: memory that
// runs out in what an event starts (a menu command, a key, a timer, a served
// line, a repaint) ends that work with message 75 instead of ending the
// program.
#pragma once

#include <QApplication>

class ZolApplication : public QApplication {
  Q_OBJECT
 public:
  ZolApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

// Qt fills large areas of a picture on the threads of its global pool and
// waits for every part; a thread that could not be made (the address space
// is limited) would leave it waiting for ever, in the middle of a repaint.
// The pool's threads are made here, once, with small stacks, and kept for
// the program's life. False when they could not all be made: the program
// cannot draw and must end.
bool KeepDrawingThreads();
