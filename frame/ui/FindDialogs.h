// The Find dialog (for the Equations and Residuals windows) and the Replace
// dialog (for the Equations window). Both are made once at start-up, shown
// modally, and stay up across several searches; they share the text to find.
#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>
#include <string>

#include "frame/ui/FrameWindows.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;


class TFindDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TFindDialog(QWidget* parent = nullptr);

  QLineEdit* FindWhat;
  QCheckBox *WholeWord, *MatchCase;
  QGroupBox* GroupBox1;
  QRadioButton *CursorPosRB, *TopRB;
  QPushButton *FindNext, *Cancel;

  bool FirstSearch = true;
  uint8_t SearchOptions = 0;  // bit 0 whole word, bit 1 match case
  bool FromCursor = true;
  std::string FindText;
  // The Tag of the window to search, set by the Find command.
  int32_t WindowTag = 0;

  // The dialog opens: controls from the fields.
  void FormActivate();
  void FindNextClick();
  void TopRBClick() { FirstSearch = true; }
  void CancelClick();
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
};

class TReplaceDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TReplaceDialog(QWidget* parent = nullptr);

  QLineEdit *FindWhat, *ReplaceWith;
  QCheckBox *WholeWord, *MatchCase;
  QGroupBox* GroupBox1;
  QRadioButton *CursorPosRB, *TopRB;
  QPushButton *FindNext, *Replace, *ReplaceAll, *Cancel;

  bool FirstSearch = true;
  bool ReplaceAllMode = false;
  uint8_t SearchOptions = 0;
  bool FromCursor = true;
  std::string FindText;
  std::string ReplaceText;

  void FormActivate();
  // Reads the controls into the fields.
  void GetInfo();
  void FindNextClick();
  void ReplaceClick();
  void ReplaceAllClick();
  void TopRBClick() { FirstSearch = true; }
  void CancelClick();
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
};


// A caret one character right of the selection's start in the Equations
// window, so that the match selected now is not found again.
void StepPastSelectionStart();
