#include "tables/ui/NewTableDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>

#include "foundation/HelpTopics.h"
#include "foundation/MacroServices.h"
#include "foundation/Globals.h"
#include "foundation/Messages.h"
#include "foundation/ShortStrings.h"
#include "foundation/TextFiles.h"
#include "language/CompileDriver.h"
#include "language/CompileState.h"
#include "language/ProblemData.h"
#include "language/TableEquations.h"
#include "platform/qt/QtPlatform.h"
#include "tables/ParametricTables.h"
#include "tables/TableStore.h"

namespace {

constexpr int kMaxRuns = 99999;

QListWidgetItem* VariableItem(int32_t v, const std::string& name) {
  auto* item = new QListWidgetItem(FromZolText(name));
  item->setData(Qt::UserRole, v);
  return item;
}

int32_t ItemVariable(const QListWidgetItem* item) { return item->data(Qt::UserRole).toInt(); }

}  // namespace

TVarListBox::TVarListBox(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setDragEnabled(true);
  setAcceptDrops(true);
  setDragDropMode(QAbstractItemView::DragDrop);
  // The lists move their items themselves: the drag only copies.
  setDefaultDropAction(Qt::CopyAction);
}

void TVarListBox::dragEnterEvent(QDragEnterEvent* event) { event->acceptProposedAction(); }

void TVarListBox::dragMoveEvent(QDragMoveEvent* event) { event->acceptProposedAction(); }

void TVarListBox::dropEvent(QDropEvent* event) {
  auto* source = qobject_cast<QListWidget*>(event->source());
  QListWidgetItem* under = itemAt(event->position().toPoint());
  const int row = under != nullptr ? this->row(under) : count() - 1;
  event->setDropAction(Qt::CopyAction);
  event->accept();
  if (source != nullptr && Dropped) Dropped(source, row);
}

TNewTableDlg::TNewTableDlg(QWidget* parent, bool insertMode, bool fromMenu, int insertPosition)
    : QDialog(parent), InsertPosition(insertPosition), insertMode_(insertMode), fromMenu_(fromMenu) {
  setProperty("helpTopic", kHelpNewParametricTable);
  auto* grid = new QGridLayout(this);
  VarList = new TVarListBox(this);
  VarList->setObjectName(QStringLiteral("VarList"));
  TableList = new TVarListBox(this);
  TableList->setObjectName(QStringLiteral("TableList"));
  IncludeBtn = new QPushButton(QStringLiteral("Add"), this);
  ExcludeBtn = new QPushButton(QStringLiteral("Remove"), this);
  RunsLabel = new QLabel(QStringLiteral("No. of Runs"), this);
  SpinRuns = new QSpinBox(this);
  SpinRuns->setObjectName(QStringLiteral("SpinRuns"));
  SpinRuns->setRange(1, kMaxRuns);
  SpinRuns->setValue(10);
  TableNameNewL = new QLabel(QStringLiteral("Table Name"), this);
  TableNameEdit = new QLineEdit(this);
  TableNameEdit->setObjectName(QStringLiteral("TableNameEdit"));
  TableNameInsertL = new QLabel(QStringLiteral("Table Name"), this);
  TableNameBox = new QComboBox(this);
  TableNameBox->setObjectName(QStringLiteral("TableNameBox"));
  grid->addWidget(new QLabel(QStringLiteral("Variables in equations"), this), 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("Variables in table"), this), 0, 2);
  grid->addWidget(VarList, 1, 0, 3, 1);
  grid->addWidget(IncludeBtn, 1, 1);
  grid->addWidget(ExcludeBtn, 2, 1);
  grid->addWidget(TableList, 1, 2, 3, 1);
  grid->addWidget(RunsLabel, 4, 0);
  grid->addWidget(SpinRuns, 5, 0);
  grid->addWidget(TableNameNewL, 4, 2);
  grid->addWidget(TableNameEdit, 5, 2);
  grid->addWidget(TableNameInsertL, 6, 2);
  grid->addWidget(TableNameBox, 7, 2);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  OKBtn = buttons->button(QDialogButtonBox::Ok);
  grid->addWidget(buttons, 8, 0, 1, 3);
  // Sized to the rows shown in either mode, with no resize border under the
  // buttons.
  grid->setSizeConstraint(QLayout::SetFixedSize);

  connect(buttons, &QDialogButtonBox::accepted, this, &TNewTableDlg::OKBtnClick);
  connect(buttons, &QDialogButtonBox::rejected, this, &TNewTableDlg::CancelBtnClick);
  connect(IncludeBtn, &QPushButton::clicked, this, &TNewTableDlg::IncludeBtnClick);
  connect(ExcludeBtn, &QPushButton::clicked, this, &TNewTableDlg::ExcludeBtnClick);
  connect(VarList, &QListWidget::itemSelectionChanged, this, [this] {
    if (!VarList->selectedItems().isEmpty()) TableList->clearSelection();
    SetButtons();
  });
  connect(TableList, &QListWidget::itemSelectionChanged, this, [this] {
    if (!TableList->selectedItems().isEmpty()) VarList->clearSelection();
    SetButtons();
  });
  connect(VarList, &QListWidget::itemDoubleClicked, this, [this] { IncludeBtnClick(); });
  connect(TableList, &QListWidget::itemDoubleClicked, this, [this] { ExcludeBtnClick(); });
  VarList->Dropped = [this](QListWidget* source, int) {
    if (source == TableList) ExcludeBtnClick();
  };
  TableList->Dropped = [this](QListWidget* source, int row) {
    if (source == VarList) {
      IncludeBtnClick();
      return;
    }
    if (source != TableList || TableList->count() == 0) return;
    const QList<QListWidgetItem*> selected = TableList->selectedItems();
    QListWidgetItem* moved = selected.size() == 1 ? selected.front() : TableList->currentItem();
    if (moved == nullptr) return;
    const int to = std::clamp(row, 0, TableList->count() - 1);
    TableList->insertItem(to, TableList->takeItem(TableList->row(moved)));
    TableList->setCurrentItem(moved);
  };
  FormActivate();
  connect(TableNameBox, &QComboBox::currentIndexChanged, this, &TNewTableDlg::TableNameBoxChange);
}

void TNewTableDlg::FillLists() {
  VarList->clear();
  TableList->clear();
  if (CurrentProblem == nullptr) return;
  for (int32_t k = 1; k <= CurrentProblem->UsedCount; ++k) {
    const int32_t v = CurrentProblem->UsedList[k];
    const VariableRec* var = VariableOf(*CurrentProblem, v);
    if (var != nullptr && !var->Name.starts_with("@")) VarList->addItem(VariableItem(v, var->Name));
  }
  TableStore* store = TableFormOf(kParametricTable);
  if (!insertMode_ || store == nullptr || store->Columns == nullptr) return;
  for (int32_t c = 1; c <= TableState.ColsPerKind[kParametricTable]; ++c) {
    const TableColumn* column = FindColumn(*store->Columns, c);
    if (column == nullptr) continue;
    QListWidgetItem* found = nullptr;
    for (int i = 0; i < VarList->count() && found == nullptr; ++i) {
      if (ItemVariable(VarList->item(i)) == column->VarNo) found = VarList->takeItem(i);
    }
    // A variable the equations no longer use is listed under its old name.
    if (found == nullptr) {
      const VariableRec* var = MainProblem != nullptr ? VariableOf(*MainProblem, column->VarNo) : nullptr;
      found = VariableItem(column->VarNo, var != nullptr ? var->Name : column->Name);
    }
    TableList->addItem(found);
  }
}

void TNewTableDlg::FormActivate() {
  TableStore* store = TableFormOf(kParametricTable);
  if (store != nullptr) store->MakeUndo();
  FillLists();
  RunsLabel->setVisible(!insertMode_);
  SpinRuns->setVisible(!insertMode_);
  TableNameNewL->setVisible(!insertMode_);
  TableNameEdit->setVisible(!insertMode_);
  TableNameInsertL->setVisible(insertMode_);
  TableNameBox->setVisible(insertMode_);
  if (insertMode_) {
    setWindowTitle(QStringLiteral("Insert/Delete Variables"));
    TableNameBox->setEnabled(fromMenu_);
    TableNameBox->clear();
    if (store != nullptr) {
      for (const std::string& title : store->TabTitles()) TableNameBox->addItem(FromZolText(title));
      TableNameBox->setCurrentIndex(store->ShownTable - 1);
    }
  } else {
    setWindowTitle(QStringLiteral("New Parametric Table"));
    const int32_t next = store != nullptr ? store->TableCount() + 1 : 1;
    TableNameEdit->setText(QStringLiteral("Table %1").arg(next));
  }
  SetButtons();
}

void TNewTableDlg::SetButtons() {
  OKBtn->setEnabled(TableList->count() > 0);
  IncludeBtn->setEnabled(!VarList->selectedItems().isEmpty());
  ExcludeBtn->setEnabled(!TableList->selectedItems().isEmpty());
}

void TNewTableDlg::MoveSelected(QListWidget* source, QListWidget* target) {
  const QList<QListWidgetItem*> selected = source->selectedItems();
  int at = target == TableList && InsertPosition >= 1 ? std::min(InsertPosition - 1, target->count()) : -1;
  std::vector<int> rows;
  for (int i = 0; i < source->count(); ++i) {
    if (source->item(i)->isSelected()) rows.push_back(i);
  }
  for (const int i : rows) {
    QListWidgetItem* copy = source->item(i)->clone();
    copy->setSelected(false);
    if (at >= 0) {
      target->insertItem(at++, copy);
    } else {
      target->addItem(copy);
    }
  }
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) delete source->takeItem(*row);
}

void TNewTableDlg::IncludeBtnClick() {
  MoveSelected(VarList, TableList);
  SetButtons();
}

void TNewTableDlg::ExcludeBtnClick() {
  MoveSelected(TableList, VarList);
  SetButtons();
}

void TNewTableDlg::TableNameBoxChange(int index) {
  TableStore* store = TableFormOf(kParametricTable);
  if (store == nullptr || index < 0) return;
  store->ShowTab(index);
  store->MakeUndo();
  FillLists();
  SetButtons();
}

std::vector<int32_t> TNewTableDlg::TableVariables() const {
  std::vector<int32_t> variables;
  for (int i = 0; i < TableList->count(); ++i) variables.push_back(ItemVariable(TableList->item(i)));
  return variables;
}

void TNewTableDlg::OKBtnClick() {
  const std::vector<int32_t> variables = TableVariables();
  if (insertMode_) {
    TableStore* store = TableFormOf(kParametricTable);
    if (store == nullptr || !SetParametricColumns(*store, variables)) return;
  } else {
    std::string name = Utf8ToWindows1252(TableNameEdit->text().toStdString());
    TrimShortStr(name);
    if (name.empty()) {
      ErrorBeep();
      TableNameEdit->setFocus();
      return;
    }
    name = NewTableTitle(name);
    const int32_t runs = SpinRuns->value();
    TableState.ParametricVarCount = std::min<int32_t>(static_cast<int32_t>(variables.size()), kMaxParametricColumns);
    for (int32_t i = 1; i <= TableState.ParametricVarCount; ++i)
      TableState.ParametricVars[static_cast<size_t>(i)] = static_cast<int16_t>(variables[static_cast<size_t>(i - 1)]);
    setCursor(Qt::WaitCursor);
    ErrCode = 0;
    CreateParametricTable(runs, name);
    unsetCursor();
    TableStore* store = TableFormOf(kParametricTable);
    if (store == nullptr || ErrCode > 0) return;
    if (store->View != nullptr) store->View->ShowInFront();
    RecordMacroLine(NewTableMacroLine(name, runs, variables));
  }
  MarkTableEquationsChanged();
  if (TableStore* store = TableFormOf(kParametricTable)) store->MultipleTableRefresh();
  RunState.DocumentSaved = false;
  accept();
}

void TNewTableDlg::CancelBtnClick() { reject(); }

void TNewTableDlg::reject() {
  if (TableStore* store = TableFormOf(kParametricTable)) store->DisposeUndo();
  QDialog::reject();
}

namespace {

// Both commands compile first; the dialog needs the variables.
bool CompiledWithVariables() {
  CompileIfNeeded(false);
  return RunState.CompiledOK && CurrentProblem != nullptr && CurrentProblem->VariableCount > 0;
}

}  // namespace

void NewParametricTable1Click(QWidget* parent) {
  CompileState.CreatingParametricTable = true;
  if (CompiledWithVariables()) {
    TNewTableDlg dialog(parent, false, false, 0);
    dialog.exec();
  }
  RunState.DocumentSaved = false;
  CompileState.CreatingParametricTable = false;
}

void InsertDeleteVars1Click(QWidget* parent, bool fromMenu, int insertPosition) {
  if (TableFormOf(kParametricTable) == nullptr || !CompiledWithVariables()) return;
  TNewTableDlg dialog(parent, true, fromMenu, fromMenu ? 0 : insertPosition);
  if (dialog.exec() == QDialog::Accepted) RunState.DocumentSaved = false;
}
