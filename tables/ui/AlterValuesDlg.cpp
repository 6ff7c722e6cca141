#include "tables/ui/AlterValuesDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

#include "foundation/HelpTopics.h"
#include "foundation/MacroServices.h"
#include "foundation/Globals.h"
#include "foundation/Messages.h"
#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"
#include "foundation/TextFiles.h"
#include "platform/qt/QtPlatform.h"
#include "tables/TableStore.h"
#include "tables/ui/TableForm.h"

namespace {

// Adds the value fields to Form; returns the label of the first value.
QLabel* AddValueControls(QDialog* dialog, QFormLayout* form, AlterValueFieldsRec& c) {
  auto* group = new QGroupBox(dialog);
  auto* radios = new QVBoxLayout(group);
  c.ClearValues = new QRadioButton(QStringLiteral("Clear Values"), group);
  c.ClearValues->setObjectName(QStringLiteral("ClearValues"));
  c.SetValues = new QRadioButton(QStringLiteral("Set Values"), group);
  c.SetValues->setObjectName(QStringLiteral("SetValues"));
  radios->addWidget(c.ClearValues);
  radios->addWidget(c.SetValues);
  form->addRow(group);
  c.FirstValue = new QLineEdit(dialog);
  c.FirstValue->setObjectName(QStringLiteral("FirstValue"));
  auto* firstLabel = new QLabel(QStringLiteral("First Value"), dialog);
  form->addRow(firstLabel, c.FirstValue);
  c.LastIncBox = new QComboBox(dialog);
  c.LastIncBox->setObjectName(QStringLiteral("LastIncBox"));
  c.LastIncBox->addItems({QStringLiteral("Last value"), QStringLiteral("Increment"), QStringLiteral("Multiplier")});
  c.IncorLast = new QLineEdit(dialog);
  c.IncorLast->setObjectName(QStringLiteral("IncorLast"));
  form->addRow(c.LastIncBox, c.IncorLast);
  c.SetValues->setChecked(true);
  return firstLabel;
}

std::string FieldText(const QLineEdit* field) { return Utf8ToWindows1252(field->text().toStdString()); }

void ShowValue(QLineEdit* field, const TableColumn& column, Extended value) {
  field->setText(value == BlankValue ? QString() : FromZolText(FormatValue(column.Format.Word(), value)));
}

Extended ValueAt(const TableColumn& column, int32_t row) {
  return row >= 1 && row < static_cast<int32_t>(column.Values.size()) ? column.Values[static_cast<size_t>(row)]
                                                                      : BlankValue;
}

}  // namespace

// ---- The column dialog ----

TTableChgDlg::TTableChgDlg(QWidget* parent, TableStore& store, TableColumn& column, const GridRectRec& selection,
                           const std::string& units, const std::string& caption)
    : QDialog(parent), store_(store), column_(column) {
  setWindowTitle(FromZolText(caption));
  setProperty("helpTopic", kHelpColumnValues);
  auto* form = new QFormLayout(this);
  FirstRunV = new QLineEdit(this);
  FirstRunV->setObjectName(QStringLiteral("FirstRunV"));
  LastRunV = new QLineEdit(this);
  LastRunV->setObjectName(QStringLiteral("LastRunV"));
  form->addRow(QStringLiteral("First Row"), FirstRunV);
  form->addRow(QStringLiteral("Last Row"), LastRunV);
  QLabel* firstLabel = AddValueControls(this, form, *this);
  Units1 = new QLabel(FromZolText(units), this);
  Units2 = new QLabel(FromZolText(units), this);
  form->addRow(Units1, Units2);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  form->addRow(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &TTableChgDlg::OKBtnClick);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto showValues = [this, firstLabel](bool shown) {
    for (QWidget* w : std::initializer_list<QWidget*>{FirstValue, LastIncBox, IncorLast, Units1, Units2, firstLabel})
      w->setVisible(shown);
  };
  connect(ClearValues, &QRadioButton::toggled, this, [showValues](bool on) { showValues(!on); });
  FormActivate(selection);
  connect(LastIncBox, &QComboBox::currentIndexChanged, this, &TTableChgDlg::LastIncBoxChange);
}

void TTableChgDlg::FormActivate(const GridRectRec& selection) {
  sumRows_ = store_.SumRows;
  const int32_t rows = store_.GridRows - 1 - sumRows_;
  SetValues->setChecked(true);
  int32_t first = 1, last = rows;
  GridRectRec range = selection;
  if (range.Top == range.Bottom) {
    range.Top = 1;
    range.Bottom = store_.GridRows - 1;
  }
  if (range.Left == range.Right && range.Left == column_.ColumnNo) {
    first = std::max(range.Top, 1);
    if (range.Bottom > range.Top) last = std::min(range.Bottom, TableState.RowsPerKind[store_.TableKind]);
  }
  FirstRunV->setText(QString::number(first));
  LastRunV->setText(QString::number(last));
  LastIncBox->setCurrentIndex(std::clamp<int>(column_.AlterMode, 0, 2));
  if (ValueAt(column_, first) != BlankValue) {
    ShowValue(FirstValue, column_, ValueAt(column_, first));
    ShowPreview(first, column_.AlterMode == kAlterLastValue ? last : first + 1);
  }
}

void TTableChgDlg::ShowPreview(int32_t row, int32_t next) {
  const Extended value = ValueAt(column_, row), other = ValueAt(column_, next);
  IncorLast->clear();
  if (value == BlankValue || other == BlankValue) return;
  Extended shown = other;
  if (LastIncBox->currentIndex() == kAlterIncrement) shown = other - value;
  if (LastIncBox->currentIndex() == kAlterMultiplier) {
    if (value == 0) return;
    shown = other / value;
  }
  if (!std::isfinite(static_cast<double>(shown))) {
    ErrorBeep();
    return;
  }
  ShowValue(IncorLast, column_, shown);
}

void TTableChgDlg::LastIncBoxChange() {
  const int mode = LastIncBox->currentIndex();
  ShowPreview(1, mode == kAlterLastValue ? TableState.RowsPerKind[store_.TableKind] : 2);
}

void TTableChgDlg::Reject(QLineEdit* field) {
  field->setFocus();
  field->selectAll();
  ErrorBeep();
}

void TTableChgDlg::OKBtnClick() {
  AlterRequestRec request;
  request.mode = static_cast<uint8_t>(LastIncBox->currentIndex());
  column_.AlterMode = request.mode;
  const int32_t gridRows = store_.GridRows - 1;
  if (!TryStrToInt(FieldText(FirstRunV), request.first) || request.first < 1 || request.first > gridRows)
    return Reject(FirstRunV);
  if (!TryStrToInt(FieldText(LastRunV), request.last) || request.last < request.first ||
      request.last > gridRows - sumRows_)
    return Reject(LastRunV);
  request.clear = ClearValues->isChecked();
  if (!request.clear) {
    if (!TryStrToExtended(FieldText(FirstValue), request.firstValue)) return Reject(FirstValue);
    if (!TryStrToExtended(FieldText(IncorLast), request.second)) return Reject(IncorLast);
  }
  AlterColumn(store_, column_, request);
  if (store_.TableKind == kParametricTable) {
    std::string name = column_.Name, units;
    store_.HeaderInfo(column_.ColumnNo, name, units);
    RecordMacroLine(AlterValuesMacroLine(store_.TabTitle, name, request, MacroNumberText(request.firstValue),
                                         MacroNumberText(request.second)));
  }
  accept();
}

void AlterColumnValues(QWidget* parent, TableStore& store, int32_t col) {
  TableColumn* column = store.Columns != nullptr ? FindColumn(*store.Columns, col) : nullptr;
  if (column == nullptr || column->IsString != 0) return;
  // Undo takes the column back to what it held before the dialog.
  store.MakeUndo();
  if (!store.RegisterEdit()) return;
  std::string name, units;
  store.HeaderInfo(col, name, units);
  const GridRectRec selection = store.Selection;
  store.Selection = {col, 1, col, 1};
  TTableChgDlg dialog(parent, store, *column, selection, units, name + ":  Column " + std::to_string(col));
  dialog.exec();
}

// ---- The Tables menu's dialog ----

TAlterValuesDlg::TAlterValuesDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Alter Parametric Table Values"));
  setProperty("helpTopic", kHelpAlterValues);
  auto* form = new QFormLayout(this);
  TableNameBox = new QComboBox(this);
  TableNameBox->setObjectName(QStringLiteral("TableNameBox"));
  ListBox = new QListWidget(this);
  ListBox->setObjectName(QStringLiteral("ListBox"));
  SpinFirst = new QSpinBox(this);
  SpinFirst->setObjectName(QStringLiteral("SpinFirst"));
  SpinLast = new QSpinBox(this);
  SpinLast->setObjectName(QStringLiteral("SpinLast"));
  form->addRow(TableNameBox);
  form->addRow(ListBox);
  form->addRow(QStringLiteral("First Run"), SpinFirst);
  form->addRow(QStringLiteral("Last Run"), SpinLast);
  AddValueControls(this, form, *this);
  LastIncBox->setCurrentIndex(kAlterIncrement);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  QPushButton* apply = buttons->addButton(QStringLiteral("Apply"), QDialogButtonBox::ApplyRole);
  apply->setObjectName(QStringLiteral("Apply"));
  form->addRow(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &TAlterValuesDlg::OKBtnClick);
  connect(buttons, &QDialogButtonBox::rejected, this, &TAlterValuesDlg::CancelBtnClick);
  connect(apply, &QPushButton::clicked, this, [this] { FillTable(); });
  connect(ClearValues, &QRadioButton::toggled, this, [this](bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{FirstValue, LastIncBox, IncorLast}) w->setEnabled(!on);
  });
  connect(ListBox, &QListWidget::currentRowChanged, this, [this] { FillFirstValue(); });
  FormActivate();
  connect(TableNameBox, &QComboBox::currentIndexChanged, this, &TAlterValuesDlg::TableNameBoxChange);
}

void TAlterValuesDlg::ListColumns() {
  ListBox->clear();
  TableStore* store = TableFormOf(kParametricTable);
  if (store == nullptr || store->Columns == nullptr) return;
  for (int32_t c = 1; c <= TableState.ColsPerKind[kParametricTable]; ++c) {
    std::string name, units;
    store->HeaderInfo(c, name, units);
    ListBox->addItem(FromZolText(name));
  }
  if (ListBox->count() > 0) ListBox->setCurrentRow(0);
}

void TAlterValuesDlg::FormActivate() {
  TableStore* store = TableFormOf(kParametricTable);
  if (store == nullptr) return;
  store->MultipleTableRefresh();
  store->MakeUndo();
  TableNameBox->clear();
  for (const std::string& title : store->TabTitles()) TableNameBox->addItem(FromZolText(title));
  TableNameBox->setCurrentIndex(store->ShownTable - 1);
  ListColumns();
  const int rows = std::max(TableState.RowsPerKind[kParametricTable], 1);
  SpinFirst->setRange(1, rows);
  SpinLast->setRange(1, rows);
  SpinFirst->setValue(Calc.FirstRun);
  SpinLast->setValue(Calc.LastRun);
  FillFirstValue();
}

void TAlterValuesDlg::TableNameBoxChange(int index) {
  TableStore* store = TableFormOf(kParametricTable);
  if (store == nullptr || index < 0) return;
  store->ShowTab(index);
  store->MakeUndo();
  ListColumns();
  const int rows = std::max(TableState.RowsPerKind[kParametricTable], 1);
  SpinFirst->setRange(1, rows);
  SpinLast->setRange(1, rows);
  SpinFirst->setValue(1);
  SpinLast->setValue(rows);
  FillFirstValue();
}

void TAlterValuesDlg::FillFirstValue() {
  TableStore* store = TableFormOf(kParametricTable);
  const TableColumn* column =
      store != nullptr && store->Columns != nullptr ? FindColumn(*store->Columns, ListBox->currentRow() + 1) : nullptr;
  FirstValue->clear();
  if (column == nullptr) return;
  ShowValue(FirstValue, *column, ValueAt(*column, 1));
  const bool text = column->IsString != 0;
  if (text) ClearValues->setChecked(true);
  SetValues->setEnabled(!text);
}

bool TAlterValuesDlg::FillTable() {
  TableStore* store = TableFormOf(kParametricTable);
  TableColumn* column =
      store != nullptr && store->Columns != nullptr ? FindColumn(*store->Columns, ListBox->currentRow() + 1) : nullptr;
  AlterRequestRec request;
  request.first = SpinFirst->value();
  request.last = std::max(std::min(SpinLast->value(), TableState.RowsPerKind[kParametricTable]), request.first);
  request.clear = ClearValues->isChecked();
  request.mode = static_cast<uint8_t>(LastIncBox->currentIndex());
  for (auto [field, value] : {std::pair{FirstValue, &request.firstValue}, std::pair{IncorLast, &request.second}}) {
    if (request.clear || TryStrToExtended(FieldText(field), *value)) continue;
    field->setFocus();
    field->selectAll();
    ErrorBeep();
    return false;
  }
  if (column == nullptr) {
    ErrorBeep();
    return false;
  }
  Calc.FirstRun = request.first;
  Calc.LastRun = request.last;
  setCursor(Qt::WaitCursor);
  session_.Remember(*store);
  AlterParametricColumn(*store, *column, request);
  unsetCursor();
  return true;
}

void TAlterValuesDlg::OKBtnClick() {
  if (!FillTable()) return;
  RunState.DocumentSaved = false;
  accept();
}

void TAlterValuesDlg::CancelBtnClick() { reject(); }

void TAlterValuesDlg::reject() {
  if (TableStore* store = TableFormOf(kParametricTable)) {
    session_.RestoreAll(*store);
    store->DisposeUndo();
  }
  QDialog::reject();
}

void AlterValues1Click(QWidget* parent) {
  TableStore* store = TableFormOf(kParametricTable);
  if (store == nullptr || !store->RegisterEdit()) return;
  TAlterValuesDlg dialog(parent);
  dialog.exec();
}
