// The Save Solution dialog that a recorded Solve shows: the file that the
// macro's SaveSolution line will write, and whether it appends to it.
#pragma once

#include <QDialog>
#include <string>

class QCheckBox;
class QLineEdit;
class QPushButton;

class TSaveAppendDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TSaveAppendDlg(QWidget* owner);

  QLineEdit* FileNameEdit;
  QPushButton* BrowseBtn;
  QCheckBox* AppendCB;

  // The chosen file name as ZOL text.
  std::string FileName() const;
  bool Append() const;

  void BrowseBtnClick();
};
