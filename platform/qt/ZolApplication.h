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
