// The small dialog through which a window renames a tab, moves it or deletes
// its table. The caller sets the caption, the title and the position with its
// maximum, and reads them back after OK; Delete ends it with kDeleteResult.
#pragma once

#include <QDialog>
#include <string>

class QLineEdit;
class QSpinBox;

class TTabInfoDlg : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kDeleteResult = 6;

  explicit TTabInfoDlg(QWidget* parent = nullptr);
  // Position runs from 1 to Count; with one tab it cannot change.
  void SetInfo(const std::string& title, int32_t position, int32_t count);
  std::string Title() const;
  int32_t Position() const;

  QLineEdit* TitleEdit = nullptr;
  QSpinBox* SpinPos = nullptr;
};
