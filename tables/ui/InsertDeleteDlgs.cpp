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
#include "foundation/HelpTopics.h"
#include "foundation/Messages.h"
#include "foundation/TextFiles.h"
#include "platform/qt/FileDialogFolder.h"
#include "platform/qt/QtPlatform.h"
#include "tables/LookupTables.h"
#include "tables/TableReshape.h"
#include "tables/TableStore.h"

namespace {

// The tab list of Kind's window, the shown tab chosen; choosing one shows it.
QComboBox* TableChoice(int32_t kind, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QStringLiteral("TableIDBox"));
  TableStore* store = TableFormOf(kind);
  if (store == nullptr) return box;
  store->MultipleTableRefresh();
  for (const std::string& title : store->TabTitles()) box->addItem(FromZolText(title));
  box->setCurrentIndex(store->ShownTable - 1);
  QObject::connect(box, &QComboBox::currentIndexChanged, parent, [kind](int index) {
    if (TableStore* s = TableFormOf(kind); s != nullptr && index >= 0) s->ShowTab(index + 1);
  });
  return box;
}

}  // namespace

TInsertDeleteDlg::TInsertDeleteDlg(int32_t kind, const Texts& texts, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QString::fromLatin1(texts.caption));
  setProperty("helpTopic", texts.helpTopic);
  auto* form = new QFormLayout(this);
  TableIDBox = TableChoice(kind, this);
  form->addRow(QStringLiteral("Table Name"), TableIDBox);
  auto* mode = new QGroupBox(this);
  auto* modeLayout = new QVBoxLayout(mode);
  InsertButton = new QRadioButton(QString::fromLatin1(texts.insert), mode);
  DeleteButton = new QRadioButton(QString::fromLatin1(texts.remove), mode);
  modeLayout->addWidget(InsertButton);
  modeLayout->addWidget(DeleteButton);
  auto* place = new QGroupBox(this);
  auto* placeLayout = new QVBoxLayout(place);
  Attop = new QRadioButton(place);
  Atbottom = new QRadioButton(place);
  AfterRow = new QRadioButton(QString::fromLatin1(texts.after), place);
  AfterEdit = new QSpinBox(place);
  AfterEdit->setRange(1, 9999);
  placeLayout->addWidget(Attop);
  placeLayout->addWidget(Atbottom);
  auto* afterLine = new QHBoxLayout;
  afterLine->addWidget(AfterRow);
  afterLine->addWidget(AfterEdit);
  placeLayout->addLayout(afterLine);
  CountEdit = new QSpinBox(this);
  CountEdit->setRange(1, 9999);
  CountEdit->setValue(1);
  form->addRow(mode);
  form->addRow(place);
  form->addRow(QString::fromLatin1(texts.count), CountEdit);
  InsertButton->setChecked(true);
  Attop->setChecked(true);
  AfterEdit->setEnabled(false);
  connect(AfterRow, &QRadioButton::toggled, AfterEdit, &QSpinBox::setEnabled);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { OKBtnClick(); });
  connect(buttons, &QDialogButtonBox::rejected, this, [this] { CancelBtnClick(); });
  form->addRow(buttons);
}

void TInsertDeleteDlg::Finish() {
  connect(InsertButton, &QRadioButton::toggled, this, [this] { ModeChanged(); });
  ModeChanged();
}

int32_t TInsertDeleteDlg::SignedCount() const {
  return InsertButton->isChecked() ? CountEdit->value() : -CountEdit->value();
}

int32_t TInsertDeleteDlg::Place() const {
  return AfterRow->isChecked() ? kPlaceAfter : (Atbottom->isChecked() ? kPlaceEnd : kPlaceStart);
}

namespace {

constexpr TInsertDeleteDlg::Texts kParametricTexts{"Insert or Delete Parametric Table Runs", kHelpInsertDeleteRuns, "Insert Runs",
                                                   "Delete Runs", "After run", "No. of runs"};
constexpr TInsertDeleteDlg::Texts kLookupTexts{"Insert or Delete Lookup Table Rows", kHelpInsertDeleteLookupRows, "Insert Rows",
                                               "Delete Rows", "After row", "No. of rows"};
constexpr TInsertDeleteDlg::Texts kColumnTexts{"Insert or Delete Lookup Table Columns", kHelpInsertDeleteLookupCols, "Insert Columns",
                                               "Delete Columns", "After column", "Number"};

}  // namespace

TInsertRunsDlg::TInsertRunsDlg(int32_t kind, QWidget* parent)
    : TInsertDeleteDlg(kind, kind == kParametricTable ? kParametricTexts : kLookupTexts, parent), kind_(kind) {
  ErrCode = 0;
  if (TableStore* store = TableFormOf(kind)) store->MakeUndo();
  Finish();
}

void TInsertRunsDlg::ModeChanged() {
  const bool insert = InsertButton->isChecked();
  Attop->setText(insert ? QStringLiteral("At top") : QStringLiteral("From the top"));
  Atbottom->setText(insert ? QStringLiteral("At bottom") : QStringLiteral("From the bottom"));
}

void TInsertRunsDlg::OKBtnClick() {
  InsertDeleteRuns(kind_, Place(), AfterEdit->value(), SignedCount());
  accept();
}

void TInsertRunsDlg::CancelBtnClick() { reject(); }

void TInsertRunsDlg::reject() {
  if (TableStore* store = TableFormOf(kind_)) store->DisposeUndo();
  QDialog::reject();
}

TInsertColsDlg::TInsertColsDlg(QWidget* parent) : TInsertDeleteDlg(kLookupTable, kColumnTexts, parent) {
  AfterEdit->setValue(2);
  Finish();
}

void TInsertColsDlg::ModeChanged() {
  const bool insert = InsertButton->isChecked();
  Attop->setText(insert ? QStringLiteral("At left") : QStringLiteral("From left"));
  Atbottom->setText(insert ? QStringLiteral("At right") : QStringLiteral("From right"));
  if (!insert && Atbottom->isChecked()) Attop->setChecked(true);
}

void TInsertColsDlg::OKBtnClick() {
  if (InsertDeleteColumns(Place(), AfterEdit->value(), SignedCount()) == 1) accept();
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
      TableListBox->addItem(QString::number(i + 1) + QStringLiteral(". ") + FromZolText(titles[i]));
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
  RunState.DocumentSaved = false;
}

void InsertDeleteLookupCols1Click(QWidget* parent) {
  TableStore* store = TableFormOf(kLookupTable);
  if (store == nullptr || !store->RegisterEdit()) return;
  TInsertColsDlg dialog(parent);
  dialog.exec();
  RunState.DocumentSaved = false;
}

void DeleteTable1Click(QWidget* parent, int32_t kind) {
  TableStore* store = TableFormOf(kind);
  if (store == nullptr || store->TableCount() == 0) return;
  TDeleteTableDlg dialog(kind, parent);
  if (dialog.exec() == QDialog::Accepted && kind == kParametricTable) RunState.DocumentSaved = false;
}

void OpenLookupTable1Click(QWidget* parent) {
  if (TableStore* store = TableFormOf(kLookupTable)) store->MultipleTableRefresh();
  const QStringList chosen = QFileDialog::getOpenFileNames(
      parent, QStringLiteral("Open Lookup Table"), FileDialogStart(),
      QStringLiteral("ZOL Lookup files (*.LKT *.lkt);;Text Lookup files (*.TXT *.txt);;CSV data files (*.CSV *.csv);;"
                     "All types (*)"));
  if (chosen.isEmpty()) return;
  std::vector<std::string> files;
  for (const QString& file : chosen) files.push_back(Utf8ToWindows1252(file.toStdString()));
  AddSearchDir(PathFromZolText(files.front()).parent_path());
  OpenLookupFiles(files);
}

void SaveLookupTable1Click(QWidget* parent) {
  TableStore* store = TableFormOf(kLookupTable);
  if (store == nullptr) return;
  store->MultipleTableRefresh();
  // A name typed without extension takes the form of the chosen filter: a
  // file without one would be written in the binary form under a name that
  // the lookup functions, which add ".LKT", never find.
  static const char* const kSuffixes[] = {"LKT", "TXT", "CSV"};
  const QStringList filters = {QStringLiteral("ZOL Lookup files (*.LKT *.lkt)"),
                               QStringLiteral("Text Lookup files (*.TXT *.txt)"),
                               QStringLiteral("CSV Export files (*.CSV *.csv)")};
  QFileDialog dialog(parent, QStringLiteral("Save Lookup Table"), FileDialogStart(FromZolText(store->TabTitle)));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(filters);
  dialog.setDefaultSuffix(QString::fromLatin1(kSuffixes[0]));
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, filters](const QString& filter) {
    const qsizetype k = filters.indexOf(filter);
    if (k >= 0) dialog.setDefaultSuffix(QString::fromLatin1(kSuffixes[k]));
  });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const std::string name = Utf8ToWindows1252(dialog.selectedFiles().first().toStdString());
  ErrCode = 0;
  if (!SaveLookupFile(name)) {
    ShowPendingError();
    ErrCode = 0;
    return;
  }
  AddSearchDir(PathFromZolText(name).parent_path());
}
