#include "solver/ui/MinMaxDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "frame/DocumentCommands.h"
#include "language/ProblemData.h"
#include "platform/qt/QtPlatform.h"
#include "results/ui/VarInfoEntry.h"
#include "solver/BlockEquations.h"
#include "solver/SearchSettings.h"
#include "solver/ui/VariableLists.h"

namespace {

constexpr int32_t kMsgBoundsQuestion = 240;

}  // namespace

TMinMaxDlg::TMinMaxDlg(QWidget* parent, const MinMaxTableRec* table)
    : QDialog(parent),
      model_(MinMaxCandidates(table ? &table->variables : nullptr), Calc.DegreesOfFreedom),
      table_(table != nullptr),
      tableLastRun_(table ? std::max(1, table->lastRun) : 1) {
  setObjectName(QStringLiteral("TMinMaxDlg"));
  setWindowTitle(table ? QStringLiteral("Minimize or Maximize Table ") + FromZolText(table->title)
                       : QStringLiteral("Find Minimum or Maximum"));
  setProperty("helpTopic", table ? kHelpMinMaxTable : kHelpMinMax);
  auto* layout = new QGridLayout(this);

  MakeVariableLists(this, ListBox1, ListBox2);
  Select = new QLabel(this);
  Select->setObjectName(QStringLiteral("Select"));
  IndependentLabel = new QLabel(this);
  layout->addWidget(Select, 0, 0, 1, 2);
  layout->addWidget(ListBox1, 1, 0);
  layout->addWidget(IndependentLabel, 0, 1);
  layout->addWidget(ListBox2, 1, 1);

  auto* goal = new QGroupBox(this);
  auto* goalLayout = new QVBoxLayout(goal);
  MinimizeB = new QRadioButton(QStringLiteral("Minimize"), goal);
  MinimizeB->setObjectName(QStringLiteral("MinimizeB"));
  MaximizeB = new QRadioButton(QStringLiteral("Maximize"), goal);
  MaximizeB->setObjectName(QStringLiteral("MaximizeB"));
  goalLayout->addWidget(MinimizeB);
  goalLayout->addWidget(MaximizeB);
  layout->addWidget(goal, 2, 0);

  auto* limits = new QGridLayout;
  MaxItV = new QLineEdit(this);
  MaxItV->setObjectName(QStringLiteral("MaxItV"));
  TolV = new QLineEdit(this);
  TolV->setObjectName(QStringLiteral("TolV"));
  limits->addWidget(new QLabel(QStringLiteral("Maximum function calls"), this), 0, 0);
  limits->addWidget(MaxItV, 0, 1);
  limits->addWidget(new QLabel(QStringLiteral("Relative tolerance"), this), 1, 0);
  limits->addWidget(TolV, 1, 1);
  layout->addLayout(limits, 2, 1);

  auto* method = new QGroupBox(QStringLiteral("Method"), this);
  auto* methodLayout = new QVBoxLayout(method);
  const bool one = model_.DegreesOfFreedom() == 1;
  Algorithm1 = new QRadioButton(one ? QStringLiteral("Golden Section search") : QStringLiteral("Direct search method"),
                                method);
  Algorithm1->setObjectName(QStringLiteral("Algorithm1"));
  Algorithm2 = new QRadioButton(
      one ? QStringLiteral("Quadratic approximations") : QStringLiteral("Variable metric method"), method);
  Algorithm2->setObjectName(QStringLiteral("Algorithm2"));
  methodLayout->addWidget(Algorithm1);
  methodLayout->addWidget(Algorithm2);
  layout->addWidget(method, 3, 0, 1, 2);

  TableGroupBox = new QGroupBox(this);
  TableGroupBox->setObjectName(QStringLiteral("TableGroupBox"));
  auto* tableLayout = new QGridLayout(TableGroupBox);
  SpinFirst = new QSpinBox(TableGroupBox);
  SpinFirst->setObjectName(QStringLiteral("SpinFirst"));
  SpinLast = new QSpinBox(TableGroupBox);
  SpinLast->setObjectName(QStringLiteral("SpinLast"));
  for (QSpinBox* spin : {SpinFirst, SpinLast}) spin->setRange(1, 99999);
  Update = new QCheckBox(QStringLiteral("Update guesses"), TableGroupBox);
  Update->setObjectName(QStringLiteral("Update"));
  tableLayout->addWidget(new QLabel(QStringLiteral("First"), TableGroupBox), 0, 0);
  tableLayout->addWidget(SpinFirst, 0, 1);
  tableLayout->addWidget(new QLabel(QStringLiteral("Last"), TableGroupBox), 0, 2);
  tableLayout->addWidget(SpinLast, 0, 3);
  tableLayout->addWidget(Update, 1, 0, 1, 4);
  layout->addWidget(TableGroupBox, 4, 0, 1, 2);
  TableGroupBox->setVisible(table_);

  auto* buttons = new QDialogButtonBox(this);
  BoundsB = buttons->addButton(QStringLiteral("Bounds"), QDialogButtonBox::ActionRole);
  BoundsB->setObjectName(QStringLiteral("BoundsB"));
  QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
  ok->setObjectName(QStringLiteral("OKBtn"));
  QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
  cancel->setObjectName(QStringLiteral("CancelBtn"));
  layout->addWidget(buttons, 5, 0, 1, 2);

  connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] { ListBox1Click(); });
  connect(ListBox2, &QListWidget::itemClicked, this, [this] { ListBox2Click(); });
  connect(BoundsB, &QPushButton::clicked, this, [this] { BoundsBClick(); });
  connect(ok, &QPushButton::clicked, this, [this] { OKBtnClick(); });
  connect(cancel, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
  FormActivate();
}

void TMinMaxDlg::FormActivate() {
  const int32_t freedom = model_.DegreesOfFreedom();
  Select->setText(QStringLiteral("Select ") + QString::number(freedom));
  IndependentLabel->setText(freedom == 1 ? QStringLiteral("independent variable")
                                         : QStringLiteral("independent variables"));
  for (QListWidget* list : {ListBox1, ListBox2}) {
    const QSignalBlocker blocker(list);
    list->clear();
    for (int32_t v : model_.Candidates()) list->addItem(FromZolText(MinMaxCandidateName(v)));
  }
  model_.LoadSettings();
  (model_.Maximize ? MaximizeB : MinimizeB)->setChecked(true);
  (model_.Method == 1 ? Algorithm1 : Algorithm2)->setChecked(true);
  MaxItV->setText(FromZolText(model_.MaxCallsText));
  TolV->setText(FromZolText(model_.ToleranceText));
  if (table_) {
    SpinFirst->setValue(1);
    SpinLast->setValue(tableLastRun_);
    Update->setChecked(Calc.UpdateGuessesOption);
  }
  ShowSelection();
}

void TMinMaxDlg::ShowSelection() {
  const QSignalBlocker one(ListBox1);
  const QSignalBlocker two(ListBox2);
  if (ListBox1->count() > 0) ListBox1->setCurrentRow(model_.ObjectiveRow());
  for (int32_t row = 0; row < ListBox2->count(); ++row)
    ListBox2->item(row)->setSelected(model_.IndependentRows().contains(row));
}

void TMinMaxDlg::ListBox1Click() {
  model_.ChooseObjective(ListBox1->currentRow());
  ShowSelection();
}

void TMinMaxDlg::ListBox2Click() {
  const int32_t row = ListBox2->currentRow();
  if (row < 0) return;
  if (!model_.ToggleIndependent(row, ListBox2->item(row)->isSelected())) ErrorBeep();
  ShowSelection();
}

void TMinMaxDlg::BoundsBClick() {
  std::vector<int16_t> independents;
  for (int32_t row : model_.IndependentRows()) independents.push_back(static_cast<int16_t>(model_.Candidates()[row]));
  if (independents.empty()) return;
  CurrentProblem = MainProblem;
  while (true) {
    ShowVariableInfo(this, MainProblem, true, &independents);
    ErrCode = 0;
    for (int16_t v : independents) {
      CheckGuessInLimits(v);
      if (ErrCode != 0) break;
    }
    if (ErrCode == 0) return;
    ShowMessageKind(GetMessageText(ErrCode), kKindError, true);
    ErrCode = 0;
  }
}

void TMinMaxDlg::OKBtnClick() {
  if (table_) {
    firstRun_ = SpinFirst->value() > tableLastRun_ ? 1 : SpinFirst->value();
    lastRun_ = std::max(firstRun_, std::min(SpinLast->value(), tableLastRun_));
    update_ = Update->isChecked();
  }
  model_.Maximize = MaximizeB->isChecked();
  model_.Method = Algorithm1->isChecked() ? 1 : 2;
  model_.MaxCallsText = ToZolText(MaxItV->text());
  model_.ToleranceText = ToZolText(TolV->text());
  while (true) {
    switch (model_.Accept()) {
      case MinMaxOkResult::BadMaxCalls:
        ErrorBeep();
        MaxItV->setFocus();
        MaxItV->selectAll();
        return;
      case MinMaxOkResult::BadTolerance:
        ErrorBeep();
        TolV->setFocus();
        TolV->selectAll();
        return;
      case MinMaxOkResult::TooFewIndependent:
        ShowMessageKind(model_.TooFewText(), kKindError, true);
        return;
      case MinMaxOkResult::BoundsMissing:
        if (ShowMessageKind(GetMessageText(kMsgBoundsQuestion), kKindQuestion, true) != kButtonYes) return;
        BoundsBClick();
        continue;
      case MinMaxOkResult::Accepted:
        if (table_) Calc.UpdateGuessesOption = update_;
        Calc.MinMaxMode = true;
        MarkChanged();
        accept();
        return;
    }
  }
}

void TMinMaxDlg::CancelBtnClick() { reject(); }

void TMinMaxDlg::reject() {
  Calc.MinMaxMode = false;
  QDialog::reject();
}

bool RunMinMaxDialog(QWidget* parent, const MinMaxTableRec* table) {
  TMinMaxDlg dialog(parent, table);
  return dialog.exec() == QDialog::Accepted;
}
