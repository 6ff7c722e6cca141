// The two boxes of the start-up: the question whether to start a second
// copy, and the start-up box that shows while user libraries load and then
// waits for the user.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

// "ZOL is currently running.  Start up another copy?" with Yes and No.
class TWarnMultCopy : public QDialog {
  Q_OBJECT
 public:
  explicit TWarnMultCopy(QWidget* owner = nullptr);

  QLabel* Label1;
  QPushButton *YesBtn, *NoBtn;
  QCheckBox* nomoreWarnCB;

  // Shows the box modally: true for Yes. DontAskAgain: the check box's state.
  bool Ask(bool& dontAskAgain);
};

class TAboutBox : public QDialog {
  Q_OBJECT
 public:
  explicit TAboutBox(QWidget* owner = nullptr);

  QLabel* LoadingLabel;  // "Loading user library... "
  QPushButton* OKButton;

  // The wait after loading: the label goes, OK shows, and any key (but with
  // Ctrl held) or a click on OK ends it.
  void WaitEvent();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int heldKey_ = -1;
};
