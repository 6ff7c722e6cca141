// The calculation-progress box: a small modeless window that shows what the
// calculation reports, with Abort while it runs and Continue when it is done.
#pragma once

#include <QDialog>

#include "foundation/CalcProgress.h"

class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;

class TProgressDlg : public QDialog, public ProgressView {
  Q_OBJECT
 public:
  TProgressDlg(CalcProgress& box, QWidget* owner);

  void Present(const ProgressTextsRec& texts) override;
  void BringToFront() override;
  void FocusContinue() override;

  QLabel *Summary, *SubProgram, *IterLabel, *LabelRight, *TimeV, *seconds, *Residual, *residualV,
      *VarChange, *VarChangeV, *MinMaxVar, *MinMaxVal, *BlockL, *BlockV, *FuncCalls, *FuncCallsV,
      *GridLabel1, *GridLabel2;
  QPushButton* Abort;
  QPushButton* Continue;
  QTableWidget* Grid;
  // The panel around the labels.
  QFrame* bevel;

 protected:
  // Esc does nothing in the box: the calculation is cancelled by Abort.
  void reject() override {}
  // The title bar's close button ends what the box waits on: the running
  // calculation as Abort does, or the wait after it as Continue does.
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  // A box uncovered between two reports shows the calculation as it stands.
  void paintEvent(QPaintEvent* event) override;

 private:
  CalcProgress& box_;
  bool drawPending_ = false;
};

// Makes every new calculation's box a TProgressDlg owned by Owner.
void InstallProgressBoxes(QWidget* owner);
