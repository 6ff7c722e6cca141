// The compiling box: "Compiling line" and the number of the statement being
// compiled, with an Abort button. The compile polls it for an abort at every
// statement; a click on Abort or a key other than Shift asks for one.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class TCompiling : public QDialog {
  Q_OBJECT
 public:
  explicit TCompiling(QWidget* owner);

  QLabel* label1;
  QLabel* LineL;
  QPushButton* OKBtn;

  // Shows Number in the box.
  void ShowLine(int32_t number);
  // Whether the user asked to abort since the last call; the request is taken.
  bool TakeAbort();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  // Esc is a key like the others: it asks to abort, and does not close the box.
  void reject() override {}

 private:
  bool abortRequested_ = false;
};
