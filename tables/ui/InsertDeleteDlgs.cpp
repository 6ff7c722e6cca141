#include "tables/ui/InsertDeleteDlgs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "foundation/FileLookup.h"
#include "foundation/Globals.h"
#include "foundation/Messages.h"
#include "foundation/TextFiles.h"
#include "tables/LookupTables.h"
#include "tables/TableReshape.h"
#include "tables/TableStore.h"

namespace {

QString Shown(const std::string& text) { return QString::fromStdString(Windows1252ToUtf8(text)); }

// The tab list of Kind's window, the shown tab chosen; choosing one shows it.
QComboBox* TableChoice(int32_t kind, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QStringLiteral("TableIDBox"));
  TableStore* store = TableFormOf(kind);
  if (store == nullptr) return box;
  store->MultipleTableRefresh();
  for (const std::string& title : store->TabTitles()) box->addItem(Shown(title));
  box->setCurrentIndex(store->ShownTable - 1);
  QObject::connect(box, &QComboBox::currentIndexChanged, parent, [kind](int index) {
    if (TableStore* s = TableFormOf(kind); s != nullptr && index >= 0) s->ShowTab(index + 1);
  });
  return box;
}

struct PlaceButtons {
  QRadioButton* insert;
  QRadioButton* remove;
  QRadioButton* start;
  QRadioButton* end;
  QRadioButton* after;
  QSpinBox* afterEdit;
  QSpinBox* count;
};

// The insert/delete choice, the three places with the "after" number and the count.
PlaceButtons BuildPlaceButtons(QDialog* dialog, QFormLayout* form, const QString& insertText,
                               const QString& deleteText, const QString& afterText, const QString& countText) {
  PlaceButtons b{};
  auto* mode = new QGroupBox(dialog);
  auto* modeLayout = new QVBoxLayout(mode);
  b.insert = new QRadioButton(insertText, mode);
  b.remove = new QRadioButton(deleteText, mode);
  modeLayout->addWidget(b.insert);
  modeLayout->addWidget(b.remove);
  auto* place = new QGroupBox(dialog);
  auto* placeLayout = new QVBoxLayout(place);
  b.start = new QRadioButton(place);
  b.end = new QRadioButton(place);
  b.after = new QRadioButton(afterText, place);
  b.afterEdit = new QSpinBox(place);
  b.afterEdit->setRange(1, 9999);
  placeLayout->addWidget(b.start);
  placeLayout->addWidget(b.end);
  auto* afterLine = new QHBoxLayout;
  afterLine->addWidget(b.after);
  afterLine->addWidget(b.afterEdit);
  placeLayout->addLayout(afterLine);
  b.count = new QSpinBox(dialog);
  b.count->setRange(1, 9999);
  b.count->setValue(1);
  form->addRow(mode);
  form->addRow(place);
  form->addRow(countText, b.count);
  b.insert->setChecked(true);
  b.start->setChecked(true);
  b.afterEdit->setEnabled(false);
  QObject::connect(b.after, &QRadioButton::toggled, b.afterEdit, &QSpinBox::setEnabled);
  return b;
}

int32_t PlaceOf(const QRadioButton* end, const QRadioButton* after) {
  return after->isChecked() ? kPlaceAfter : (end->isChecked() ? kPlaceEnd : kPlaceStart);
}

}  // namespace

TInsertRunsDlg::TInsertRunsDlg(int32_t kind, QWidget* parent) : QDialog(parent), kind_(kind) {
  const bool parametric = kind == kParametricTable;
  setWindowTitle(parametric ? QStringLiteral("Insert or Delete Parametric Table Runs")
                            : QStringLiteral("Insert or Delete Lookup Table Rows"));
  setProperty("helpTopic", parametric ? 54 : 60);
  ErrCode = 0;
  if (TableStore* store = TableFormOf(kind)) store->MakeUndo();
  auto* form = new QFormLayout(this);
  TableIDBox = TableChoice(kind, this);
  form->addRow(QStringLiteral("Table Name"), TableIDBox);
  const PlaceButtons b = BuildPlaceButtons(
      this, form, parametric ? QStringLiteral("Insert Runs") : QStringLiteral("Insert Rows"),
      parametric ? QStringLiteral("Delete Runs") : QStringLiteral("Delete Rows"),
      parametric ? QStringLiteral("After run") : QStringLiteral("After row"),
      parametric ? QStringLiteral("No. of runs") : QStringLiteral("No. of rows"));
  InsertButton = b.insert;
  DeleteButton = b.remove;
  Attop = b.start;
  Atbottom = b.end;
  AfterRow = b.after;
  AfterRowEdit = b.afterEdit;
  RowsEdit = b.count;
  connect(InsertButton, &QRadioButton::toggled, this, &TInsertRunsDlg::ModeChanged);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &TInsertRunsDlg::OKBtnClick);
  connect(buttons, &QDialogButtonBox::rejected, this, &TInsertRunsDlg::CancelBtnClick);
  form->addRow(buttons);
  ModeChanged();
}

void TInsertRunsDlg::ModeChanged() {
  const bool insert = InsertButton->isChecked();
  Attop->setText(insert ? QStringLiteral("At top") : QStringLiteral("From the top"));
  Atbottom->setText(insert ? QStringLiteral("At bottom") : QStringLiteral("From the bottom"));
}

void TInsertRunsDlg::OKBtnClick() {
  const int32_t count = InsertButton->isChecked() ? RowsEdit->value() : -RowsEdit->value();
  InsertDeleteRuns(kind_, PlaceOf(Atbottom, AfterRow), AfterRowEdit->value(), count);
  accept();
}

void TInsertRunsDlg::CancelBtnClick() {
  if (TableStore* store = TableFormOf(kind_)) store->DisposeUndo();
  reject();
}

TInsertColsDlg::TInsertColsDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Insert or Delete Lookup Table Columns"));
  setProperty("helpTopic", 61);
  auto* form = new QFormLayout(this);
  TableIDBox = TableChoice(kLookupTable, this);
  form->addRow(QStringLiteral("Table Name"), TableIDBox);
  const PlaceButtons b = BuildPlaceButtons(this, form, QStringLiteral("Insert Columns"),
                                           QStringLiteral("Delete Columns"), QStringLiteral("After column"),
                                           QStringLiteral("Number"));
  InsertButton = b.insert;
  DeleteButton = b.remove;
  Attop = b.start;
  Atbottom = b.end;
  AfterRow = b.after;
  AfterColEdit = b.afterEdit;
  AfterColEdit->setValue(2);
  ColsEdit = b.count;
  connect(InsertButton, &QRadioButton::toggled, this, &TInsertColsDlg::ModeChanged);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &TInsertColsDlg::OKBtnClick);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
  ModeChanged();
}

void TInsertColsDlg::ModeChanged() {
  const bool insert = InsertButton->isChecked();
  Attop->setText(insert ? QStringLiteral("At left") : QStringLiteral("From left"));
  Atbottom->setText(insert ? QStringLiteral("At right") : QStringLiteral("From right"));
  if (!insert && Atbottom->isChecked()) Attop->setChecked(true);
}

void TInsertColsDlg::OKBtnClick() {
  const int32_t count = InsertButton->isChecked() ? ColsEdit->value() : -ColsEdit->value();
  if (InsertDeleteColumns(PlaceOf(Atbottom, AfterRow), AfterColEdit->value(), count) == 1) accept();
}

TDeleteTableDlg::TDeleteTableDlg(int32_t kind, QWidget* parent) : QDialog(parent), kind_(kind) {
  auto* layout = new QVBoxLayout(this);
  TableListBox = new QListWidget(this);
  TableListBox->setObjectName(QStringLiteral("TableListBox"));
  TableListBox->setSelectionMode(QAbstractItemView::MultiSelection);
  layout->addWidget(TableListBox);
  auto* buttons = new QDialogButtonBox(this);
  Delete = buttons->addButton(QStringLiteral("Delete"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QDialogButtonBox::Cancel);
  connect(Delete, &QPushButton::clicked, this, &TDeleteTableDlg::DeleteClick);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  if (TableStore* store = TableFormOf(kind)) {
    store->MultipleTableRefresh();
    const std::vector<std::string> titles = store->TabTitles();
    for (size_t i = 0; i < titles.size(); ++i)
      TableListBox->addItem(QString::number(i + 1) + QStringLiteral(". ") + Shown(titles[i]));
    if (store->ShownTable >= 1) TableListBox->item(store->ShownTable - 1)->setSelected(true);
  }
  connect(TableListBox, &QListWidget::itemSelectionChanged, this, &TDeleteTableDlg::TableListBoxClick);
  TableListBoxClick();
}

void TDeleteTableDlg::TableListBoxClick() {
  const int32_t count = static_cast<int32_t>(TableListBox->selectedItems().size());
  setWindowTitle(QString::fromStdString(DeleteTablesCaption(kind_, count)));
  Delete->setEnabled(count > 0);
}

void TDeleteTableDlg::DeleteClick() {
  std::vector<int32_t> chosen;
  for (int i = 0; i < TableListBox->count(); ++i)
    if (TableListBox->item(i)->isSelected()) chosen.push_back(i + 1);
  DeleteTables(kind_, chosen);
  accept();
}

void InsertDeleteRuns1Click(QWidget* parent, int32_t kind) {
  if (TableFormOf(kind) == nullptr) return;
  TInsertRunsDlg dialog(kind, parent);
  dialog.exec();
  DocumentSaved = false;
}

void InsertDeleteLookupCols1Click(QWidget* parent) {
  TableStore* store = TableFormOf(kLookupTable);
  if (store == nullptr || !store->RegisterEdit()) return;
  TInsertColsDlg dialog(parent);
  dialog.exec();
  DocumentSaved = false;
}

void DeleteTable1Click(QWidget* parent, int32_t kind) {
  TableStore* store = TableFormOf(kind);
  if (store == nullptr || store->TableCount() == 0) return;
  TDeleteTableDlg dialog(kind, parent);
  if (dialog.exec() == QDialog::Accepted && kind == kParametricTable) DocumentSaved = false;
}

void OpenLookupTable1Click(QWidget* parent) {
  if (TableStore* store = TableFormOf(kLookupTable)) store->MultipleTableRefresh();
  const QStringList chosen = QFileDialog::getOpenFileNames(
      parent, QStringLiteral("Open Lookup Table"), QString(),
      QStringLiteral("ZOL Lookup files (*.LKT *.lkt);;Text Lookup files (*.TXT *.txt);;CSV data files (*.CSV *.csv);;"
                     "All types (*)"));
  if (chosen.isEmpty()) return;
  std::vector<std::string> files;
  for (const QString& file : chosen) files.push_back(Utf8ToWindows1252(file.toStdString()));
  AddSearchDir(files.front().substr(0, files.front().find_last_of('/') + 1));
  OpenLookupFiles(files);
}

void SaveLookupTable1Click(QWidget* parent) {
  TableStore* store = TableFormOf(kLookupTable);
  if (store == nullptr) return;
  store->MultipleTableRefresh();
  const QString file = QFileDialog::getSaveFileName(
      parent, QStringLiteral("Save Lookup Table"), Shown(store->TabTitle) + QStringLiteral(".TXT"),
      QStringLiteral("Text Lookup files (*.TXT *.txt);;CSV Export files (*.CSV *.csv);;ZOL Lookup files (*.LKT *.lkt)"));
  if (file.isEmpty()) return;
  const std::string name = Utf8ToWindows1252(file.toStdString());
  ErrCode = 0;
  if (!SaveLookupFile(name)) {
    ShowMessageKind(ErrCode == 100 ? MessageText : GetMessageText(ErrCode), kKindError, true);
    ErrCode = 0;
    return;
  }
  AddSearchDir(name.substr(0, name.find_last_of('/') + 1));
}
