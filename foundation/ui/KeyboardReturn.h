// The keyboard handed back after a dialog, a print or a preview: the window
// manager gives it to whatever it likes once those windows close (often to
// no window of ours), so the widget that had it takes it back itself.
#pragma once

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

class KeyboardReturn {
 public:
  // OnlyWhenLost: a command that brings another window forward lets it keep
  // the keyboard, and takes it back only when no window of ours has it.
  explicit KeyboardReturn(bool onlyWhenLost = false)
      : had_(QApplication::focusWidget()), onlyWhenLost_(onlyWhenLost) {}
  ~KeyboardReturn() {
    if (had_ == nullptr || !had_->isVisible()) return;
    if (QApplication::activeModalWidget() != nullptr) return;
    if (onlyWhenLost_ && QApplication::focusWidget() != nullptr && QApplication::activeWindow() != nullptr) return;
    QWidget* window = had_->window();
    window->activateWindow();
    had_->setFocus(Qt::ActiveWindowFocusReason);
  }
  KeyboardReturn(const KeyboardReturn&) = delete;
  KeyboardReturn& operator=(const KeyboardReturn&) = delete;

 private:
  QPointer<QWidget> had_;
  bool onlyWhenLost_;
};

// Held while a print job runs: what painted meanwhile showed only its
// background, and nothing else asks for it to be drawn anew, so each widget
// that painted is drawn again when the job ends. The others are left alone:
// drawing every window of a large document again costs more than the print.
class RedrawAfterPrint : public QObject {
 public:
  RedrawAfterPrint() { QApplication::instance()->installEventFilter(this); }
  ~RedrawAfterPrint() override {
    QApplication::instance()->removeEventFilter(this);
    for (const QPointer<QWidget>& widget : painted_)
      if (widget != nullptr && widget->isVisible()) widget->update();
  }
  RedrawAfterPrint(const RedrawAfterPrint&) = delete;
  RedrawAfterPrint& operator=(const RedrawAfterPrint&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType()) {
      auto* widget = static_cast<QWidget*>(watched);
      if (std::find(painted_.begin(), painted_.end(), widget) == painted_.end()) painted_.emplace_back(widget);
    }
    return false;
  }

 private:
  std::vector<QPointer<QWidget>> painted_;
};
