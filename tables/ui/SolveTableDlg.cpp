#include "tables/ui/SolveTableDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "foundation/Preferences.h"
#include "platform/qt/QtPlatform.h"
#include "frame/ChildWindows.h"
#include "foundation/ui/DiagramFormBase.h"
#include "foundation/ui/SaveAppendDlg.h"
#include "foundation/ui/TitleWidth.h"
#include "tables/SolveTable.h"
#include "tables/TableDialogs.h"
#include "tables/TableStore.h"
#include "tables/ui/TableForm.h"

namespace {

constexpr int kMaxRun = 99999;

bool DiagramHasInput() {
  const auto* diagram = dynamic_cast<TDiagramFormBase*>(Children.ChildWindows[kDiagramSlot]);
  return diagram != nullptr && diagram->HasInput();
}

}  // namespace

TSolveTableDlg::TSolveTableDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Solve Table"));
  setProperty("helpTopic", kHelpSolveTable);
  RunState.DialogOpen = true;
  auto* form = new QFormLayout(this);
  SpinFirst = new QSpinBox(this);
  SpinFirst->setObjectName(QStringLiteral("SpinFirst"));
  SpinLast = new QSpinBox(this);
  SpinLast->setObjectName(QStringLiteral("SpinLast"));
  for (QSpinBox* spin : {SpinFirst, SpinLast}) spin->setRange(1, kMaxRun);
  SpinFirst->setValue(1);
  SpinLast->setValue(kMaxRun);
  TableIDBox = new QComboBox(this);
  TableIDBox->setObjectName(QStringLiteral("TableIDBox"));
  UpdateGuessBox = new QCheckBox(QStringLiteral("Update guess values"), this);
  StoponWarningBox = new QCheckBox(QStringLiteral("Stop if warning occurs"), this);
  UseDiagramW = new QCheckBox(QStringLiteral("Use input from Diagram"), this);
  form->addRow(QStringLiteral("First Run"), SpinFirst);
  form->addRow(QStringLiteral("Last Run"), SpinLast);
  form->addRow(TableIDBox);
  form->addRow(UpdateGuessBox);
  form->addRow(StoponWarningBox);
  form->addRow(UseDiagramW);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &TSolveTableDlg::OKBtnClick);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
  // Sized to its content and not resizable, so that the window manager adds
  // no resize strip under the buttons; the buttons' row keeps the dialog wide
  // enough for its title, which a fixed size could not grow to.
  form->setSizeConstraint(QLayout::SetFixedSize);
  const QMargins margins = form->contentsMargins();
  buttons->setMinimumWidth(TitleBarWidthFor(windowTitle()) - margins.left() - margins.right());
  FormActivate();
  connect(TableIDBox, &QComboBox::currentIndexChanged, this, &TSolveTableDlg::TableIDBoxChange);
}

TSolveTableDlg::~TSolveTableDlg() { RunState.DialogOpen = false; }

void TSolveTableDlg::FormActivate() {
  TableStore* store = TableFormOf(kParametricTable);
  TableIDBox->clear();
  TableIDBox->addItem(QStringLiteral("All Parametric Tables"));
  if (store != nullptr) {
    for (const std::string& title : store->TabTitles()) TableIDBox->addItem(FromZolText(title));
    TableIDBox->setCurrentIndex(store->ShownTable);
  }
  TableIDBox->setEnabled(TableIDBox->count() > 2);
  const int rows = std::max(TableState.RowsPerKind[kParametricTable], 1);
  for (QSpinBox* spin : {SpinFirst, SpinLast}) spin->setMaximum(rows);
  SpinFirst->setValue(Calc.FirstRun);
  SpinLast->setValue(Calc.LastRun);
  UpdateGuessBox->setChecked(Calc.UpdateGuessesOption);
  const bool warnings = Preferences.ShowWarnings != 0;
  StoponWarningBox->setEnabled(warnings);
  StoponWarningBox->setChecked(warnings && Calc.StopOnWarningOption);
  const bool diagram = DiagramHasInput();
  UseDiagramW->setEnabled(diagram);
  UseDiagramW->setChecked(diagram && Calc.DiagramWindowOption);
}

void TSolveTableDlg::TableIDBoxChange(int index) {
  const bool all = index == 0;
  SpinFirst->setEnabled(!all);
  SpinLast->setEnabled(!all);
  TableStore* store = TableFormOf(kParametricTable);
  if (all || store == nullptr) return;
  store->ShowTab(index - 1);
  const int rows = std::max(TableState.RowsPerKind[kParametricTable], 1);
  for (QSpinBox* spin : {SpinFirst, SpinLast}) spin->setMaximum(rows);
  SpinFirst->setValue(Calc.FirstRun);
  SpinLast->setValue(Calc.LastRun);
}

void TSolveTableDlg::OKBtnClick() {
  Calc.UpdateGuessesOption = UpdateGuessBox->isChecked();
  Calc.StopOnWarningOption = StoponWarningBox->isChecked();
  Calc.DiagramWindowOption = UseDiagramW->isChecked();
  hide();
  SolveChosenTables(TableIDBox->currentIndex(), SpinFirst->text().toStdString(), SpinLast->text().toStdString());
  accept();
}

void RunSolveTableDialog(QWidget* parent) {
  {
    TSolveTableDlg dialog(parent);
    dialog.exec();
  }
  if (TTableForm* window = TableFormWindow(kParametricTable)) window->Repaint();
}

void InstallTableSaveDialogs(QWidget* owner) {
  AskSaveAppendFile = [owner](const std::string& caption, std::string& file, bool& append) {
    TSaveAppendDlg dialog(owner);
    dialog.setWindowTitle(FromZolText(caption));
    if (dialog.exec() != QDialog::Accepted) return false;
    file = dialog.FileName();
    append = dialog.Append();
    return true;
  };
}
