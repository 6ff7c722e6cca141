// "Variable Information": the grid of every variable's guess, limits,
// display format, highlight and units, with renaming, the module selector,
// Update, Print and the .VAR file buttons.
#pragma once

#include <QDialog>
#include <filesystem>

#include "results/VarInfoModel.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;
class QToolButton;

class TVarInfoDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TVarInfoDlg(QWidget* parent = nullptr);
  ~TVarInfoDlg() override;

  VarInfoModel& Model() { return model_; }
  QTableWidget* Grid() const { return grid_; }
  QCheckBox* ShowArrayElmtsCB() const { return showArrays_; }
  QCheckBox* ShowStringVarsCB() const { return showStrings_; }
  QComboBox* BlocksBox() const { return blocksBox_; }
  QPushButton* UpdateButton() const { return update_; }
  QMenu* StyleMenu() const { return styleMenu_; }
  QMenu* DigitMenu() const { return digitMenu_; }
  QMenu* ShowMenu() const { return showMenu_; }

  // The grid from the model.
  void Refresh();
  // The row whose style, digits or highlight cell was clicked last: the
  // menus act on it.
  void SetMenuRow(int32_t row) { menuRow_ = row; }
  void OpenVarInfoFile(const std::filesystem::path& file);
  void SaveVarInfoFile(const std::filesystem::path& file);

 public slots:
  void accept() override;
  void reject() override;

 private:
  void SetSize();
  // Grows a dialog without a remembered size to show its columns and rows.
  void FitToRows();
  void CellPressed(int row, int column);
  void CurrentCellChanged(int row, int column, int oldRow, int oldColumn);
  void ReturnToBadCell();
  void PrintTable();

  VarInfoModel model_;
  QTableWidget* grid_;
  QCheckBox* showArrays_;
  QCheckBox* showStrings_;
  QLabel* moduleLabel_;
  QComboBox* blocksBox_;
  QToolButton* openFile_;
  QToolButton* saveFile_;
  QPushButton* update_;
  QMenu* styleMenu_;
  QMenu* digitMenu_;
  QMenu* showMenu_;
  int32_t menuRow_ = 0;
  bool refreshing_ = false;
};
