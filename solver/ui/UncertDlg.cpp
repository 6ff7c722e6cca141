#include "solver/ui/UncertDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "foundation/Messages.h"
#include "frame/DocumentCommands.h"
#include "language/ProblemData.h"
#include "language/SolverServices.h"
#include "platform/qt/QtPlatform.h"
#include "solver/BlockEquations.h"
#include "solver/SearchSettings.h"
#include "solver/ui/MeasuredUncertaintiesDlg.h"
#include "solver/ui/VariableLists.h"

namespace {


}  // namespace

TUncert::TUncert(QWidget* parent, const UncertTableRec* table) : QDialog(parent), table_(table) {
  setObjectName(QStringLiteral("TUncert"));
  setWindowTitle(QStringLiteral("Determine Propagation of Uncertainty"));
  setProperty("helpTopic", table ? kHelpUncertaintyTable : kHelpUncertainty);
  auto* layout = new QGridLayout(this);
  MakeVariableLists(this, ListBox1, ListBox2);
  layout->addWidget(new QLabel(QStringLiteral("Calculated variable"), this), 0, 0);
  layout->addWidget(new QLabel(QStringLiteral("Measured variable(s)"), this), 0, 1);
  layout->addWidget(ListBox1, 1, 0);
  layout->addWidget(ListBox2, 1, 1);
  TableIDBox = new QComboBox(this);
  TableIDBox->setObjectName(QStringLiteral("TableIDBox"));
  SpinFirst = new QSpinBox(this);
  SpinFirst->setObjectName(QStringLiteral("SpinFirst"));
  SpinLast = new QSpinBox(this);
  SpinLast->setObjectName(QStringLiteral("SpinLast"));
  for (QSpinBox* spin : {SpinFirst, SpinLast}) spin->setRange(1, 99999);
  auto* runs = new QGridLayout;
  runs->addWidget(TableIDBox, 0, 0, 1, 4);
  runs->addWidget(new QLabel(QStringLiteral("First run"), this), 1, 0);
  runs->addWidget(SpinFirst, 1, 1);
  runs->addWidget(new QLabel(QStringLiteral("Last run"), this), 1, 2);
  runs->addWidget(SpinLast, 1, 3);
  auto* runsBox = new QWidget(this);
  runsBox->setLayout(runs);
  runsBox->setVisible(table_ != nullptr);
  layout->addWidget(runsBox, 2, 0, 1, 2);
  auto* buttons = new QDialogButtonBox(this);
  SetUncertB = buttons->addButton(QStringLiteral("Set uncertainties"), QDialogButtonBox::ActionRole);
  SetUncertB->setObjectName(QStringLiteral("SetUncertB"));
  OK = buttons->addButton(QDialogButtonBox::Ok);
  OK->setObjectName(QStringLiteral("OK"));
  buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("Cancel"));
  layout->addWidget(buttons, 3, 0, 1, 2);
  connect(SetUncertB, &QPushButton::clicked, this, [this] { SetUncertBClick(); });
  connect(OK, &QPushButton::clicked, this, [this] { OKClick(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(ListBox2, &QListWidget::itemSelectionChanged, this, [this] { ListBox2Click(); });
  connect(TableIDBox, &QComboBox::currentIndexChanged, this, [this] { TableIDBoxChange(); });
  FormActivate();
}

void TUncert::FormActivate() {
  SetUncertB->setEnabled(false);
  OK->setEnabled(false);
  if (table_) {
    const QSignalBlocker blocker(TableIDBox);
    TableIDBox->clear();
    for (const std::string& title : table_->titles) TableIDBox->addItem(FromZolText(title));
    TableIDBox->setCurrentIndex(table_->shown);
    TableIDBox->setEnabled(table_->titles.size() > 1);
    TableIDBoxChange();
    return;
  }
  TheSolver().SolveOneUnknownEquations();
  ErrCode = 0;
  candidates_ = UncertaintyCandidates();
  TableIDBoxChange();
}

void TUncert::TableIDBoxChange() {
  if (table_) {
    tableIndex_ = std::max(0, TableIDBox->currentIndex());
    if (table_->candidates) candidates_ = table_->candidates(tableIndex_);
    const int32_t last = table_->lastRun ? std::max(1, table_->lastRun(tableIndex_)) : 1;
    SpinFirst->setValue(1);
    SpinLast->setValue(last);
  }
  const QSignalBlocker one(ListBox1);
  const QSignalBlocker two(ListBox2);
  ListBox1->clear();
  ListBox2->clear();
  int32_t calculatedRow = 0;
  for (int32_t v : candidates_.calculated) {
    const VariableRec* var = VariableOf(*MainProblem, v);
    ListBox1->addItem(FromZolText(var ? ModuleVarName(var->Name) : std::string()));
    if (var && var->UncertaintySlot == 0 && v == UncertaintySettings.CalculatedVar) calculatedRow = ListBox1->count() - 1;
  }
  if (ListBox1->count() > 0) ListBox1->setCurrentRow(calculatedRow);
  for (int32_t v : candidates_.measured) {
    const VariableRec* var = VariableOf(*MainProblem, v);
    ListBox2->addItem(FromZolText(var ? ModuleVarName(var->Name) : std::string()));
    // Measured before: chosen again.
    if (var && var->UncertaintySlot > 0) ListBox2->item(ListBox2->count() - 1)->setSelected(true);
  }
  ListBox2Click();
}

void TUncert::ListBox2Click() {
  const bool any = !ListBox2->selectedItems().isEmpty();
  SetUncertB->setEnabled(any);
  OK->setEnabled(any);
}

std::vector<int32_t> TUncert::SelectedMeasured() const {
  std::vector<int32_t> measured;
  for (int32_t row = 0; row < ListBox2->count(); ++row)
    if (ListBox2->item(row)->isSelected()) measured.push_back(candidates_.measured[row]);
  return measured;
}

void TUncert::SetUncertBClick() {
  const std::vector<int32_t> measured = SelectedMeasured();
  std::vector<Extended> values;
  if (table_ && table_->runValue)
    for (int32_t v : measured) values.push_back(table_->runValue(tableIndex_, std::max(1, SpinFirst->value()), v));
  TMeasuredUncertainties dialog(this, measured, std::move(values));
  dialog.exec();
}

void TUncert::OKClick() {
  const int32_t row = ListBox1->currentRow();
  if (row < 0 || row >= static_cast<int32_t>(candidates_.calculated.size())) return;
  int32_t unspecified = 0;
  switch (ChooseUncertaintyVariables(candidates_.calculated[row], SelectedMeasured(), unspecified)) {
    case UncertaintyChoice::TooManyMeasured:
      ShowMessageKind("Uncertainty analysis is limited to a maximum of " + std::to_string(kMaxMeasuredVars) +
                          " measured variables.",
                      kKindInformation, false);
      return;
    case UncertaintyChoice::Unspecified:
      if (ShowMessageKind("The uncertainty for each measured variable must be specified.  Do you wish to do that now?",
                          kKindQuestion, false) == kButtonYes)
        SetUncertBClick();
      return;
    case UncertaintyChoice::Accepted: break;
  }
  if (table_) {
    const int32_t last = table_->lastRun ? std::max(1, table_->lastRun(tableIndex_)) : 1;
    firstRun_ = std::max(1, SpinFirst->value());
    lastRun_ = std::min(std::max(firstRun_, SpinLast->value()), last);
    accept();
    return;
  }
  PropagateUncertainty();
  MarkChanged();
  accept();
}

bool RunUncertaintyDialog(QWidget* parent, const UncertTableRec* table) {
  TUncert dialog(parent, table);
  return dialog.exec() == QDialog::Accepted;
}
