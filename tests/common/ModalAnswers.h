// Answers for the modal dialogs and boxes that a window test's commands open:
// each answer runs on the next modal widget as soon as it is up. Answers that
// found no widget are dropped with this object (or by Clear).
#pragma once

#include <QApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <functional>

class ModalAnswers {
 public:
  void WhenModal(std::function<void(QWidget*)> answer) {
    auto* timer = new QTimer(&owner_);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr) return;
      timer->stop();
      answer(modal);
    });
    timer->start();
  }
  void Clear() { qDeleteAll(owner_.children()); }

 private:
  QObject owner_;
};
