// The keyboard handed back after a dialog, a print or a preview: the window
// manager gives it to whatever it likes once those windows close (often to
// no window of ours), so the widget that had it takes it back itself.
#pragma once

#include <QApplication>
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

// Every window drawn again: what painted while a print job ran showed only
// its background, and nothing else asks for it to be drawn anew.
inline void RedrawAfterPrint() {
  for (QWidget* widget : QApplication::allWidgets())
    if (widget->isVisible()) widget->update();
}
