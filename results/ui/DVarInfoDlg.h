// "Default Variable Information": the guess, limits, display format and
// units that new variables take from their initial letter, with the .DVI
// file's Store and Load.
#pragma once

#include <QDialog>
#include <filesystem>

#include "language/LetterDefaults.h"

class QMenu;
class QTableWidget;

class TDVarInfoDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TDVarInfoDlg(QWidget* parent = nullptr);

  QTableWidget* Grid() const { return grid_; }
  QMenu* StyleMenu() const { return styleMenu_; }
  QMenu* DigitMenu() const { return digitMenu_; }
  void SetMenuRow(int row) { menuRow_ = row; }
  int BadRow() const { return badRow_; }

  void Refresh();
  // The letters' changes reach the variables and the macro lines; false
  // while a cell holds no number.
  bool Apply();
  // Store and Load with the file chosen.
  void StoreTo(const std::filesystem::path& file);
  void LoadFrom(const std::filesystem::path& file);

 public slots:
  void accept() override;
  void reject() override;

 private:
  std::string CellText(int row, int column) const;
  void SetCellText(int row, int column, const std::string& text);
  void CellPressed(int row, int column);
  void ReturnToBadCell();

  LetterDefaultsArray saved_;
  QTableWidget* grid_;
  QMenu* styleMenu_;
  QMenu* digitMenu_;
  int menuRow_ = 0;
  int badRow_ = -1, badCol_ = -1;
  bool refreshing_ = false;
};
