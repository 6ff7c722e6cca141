#include "results/ui/VarInfoEntry.h"

#include <QTableWidget>
#include <algorithm>

#include "language/ProblemData.h"
#include "results/VarInfoModel.h"
#include "results/ui/VarInfoDlg.h"

bool ShowVariableInfo(QWidget* parent, ProblemRec* problem, bool mainOnly, const std::vector<int16_t>* variables,
                      int32_t focusVariable, int32_t focusColumn) {
  if (problem == nullptr) return false;
  ProblemRec* const wasCurrent = CurrentProblem;
  const bool wasMainOnly = VarInfoOptions.VarInfoMainOnly;
  CurrentProblem = problem;
  VarInfoOptions.VarInfoMainOnly = mainOnly;
  // The used-variable list is the dialog's row source; a block's variables
  // take its place for the showing.
  const std::vector<int16_t> keptList = problem->UsedList;
  const int16_t keptCount = problem->UsedCount;
  if (variables != nullptr) {
    problem->UsedCount = static_cast<int16_t>(variables->size());
    problem->UsedList.assign(variables->size() + 1, 0);
    std::copy(variables->begin(), variables->end(), problem->UsedList.begin() + 1);
  }
  bool accepted = false;
  {
    TVarInfoDlg dialog(parent);
    if (focusVariable > 0) {
      const int row = dialog.Model().RowOfVariable(focusVariable);
      dialog.Grid()->setCurrentCell(row, focusColumn);
      dialog.Grid()->scrollToItem(dialog.Grid()->item(row, 0), QAbstractItemView::PositionAtTop);
    }
    accepted = dialog.exec() == QDialog::Accepted;
  }
  if (variables != nullptr) {
    problem->UsedList = keptList;
    problem->UsedCount = keptCount;
  }
  VarInfoOptions.VarInfoMainOnly = wasMainOnly;
  CurrentProblem = wasCurrent;
  return accepted;
}
