#include "tables/ui/InsertArrayDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "foundation/Messages.h"
#include "language/CompileDriver.h"
#include "language/EquationsEditor.h"
#include "platform/Platform.h"
#include "platform/qt/QtPlatform.h"

namespace {

const QString kEnterName = QStringLiteral("-> Enter Array Name");

}  // namespace

TInsertArrayDlg::TInsertArrayDlg(int32_t clientWidth, QWidget* parent) : QDialog(parent), clientWidth_(clientWidth) {
  setWindowTitle(QStringLiteral("setup"));
  setProperty("helpTopic", kHelpInsertArray);
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("Array"), this));
  ArrayNameList = new QComboBox(this);
  ArrayNameList->setObjectName(QStringLiteral("ArrayNameList"));
  ArrayNameList->setEditable(true);
  ArrayNameList->setInsertPolicy(QComboBox::NoInsert);
  top->addWidget(ArrayNameList);
  RowEdit = new QSpinBox(this);
  RowEdit->setObjectName(QStringLiteral("RowEdit"));
  ColEdit = new QSpinBox(this);
  ColEdit->setObjectName(QStringLiteral("ColEdit"));
  for (QSpinBox* spin : {RowEdit, ColEdit}) {
    spin->setRange(1, kMaxArrayGridSize);
    spin->setValue(2);
  }
  top->addWidget(new QLabel(QStringLiteral("Rows"), this));
  top->addWidget(RowEdit);
  top->addWidget(new QLabel(QStringLiteral("Columns"), this));
  top->addWidget(ColEdit);
  CopyButton = new QPushButton(QStringLiteral("Copy"), this);
  PasteButton = new QPushButton(QStringLiteral("Paste"), this);
  for (QPushButton* button : {CopyButton, PasteButton}) {
    button->setAutoDefault(false);
    top->addWidget(button);
  }
  layout->addLayout(top);
  Grid = new QTableWidget(this);
  Grid->setObjectName(QStringLiteral("Grid"));
  Grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
  Grid->verticalHeader()->setDefaultSectionSize(20);
  Grid->horizontalHeader()->setDefaultSectionSize(logicalDpiX());
  layout->addWidget(Grid);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &TInsertArrayDlg::OKBtnClick);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  FormActivate();
  connect(ArrayNameList, &QComboBox::currentIndexChanged, this, &TInsertArrayDlg::ArrayNameListChange);
  connect(ArrayNameList, &QComboBox::editTextChanged, this, [this] { SetGridHeaders(); });
  connect(RowEdit, &QSpinBox::valueChanged, this, &TInsertArrayDlg::RowEditChange);
  connect(ColEdit, &QSpinBox::valueChanged, this, &TInsertArrayDlg::ColEditChange);
  connect(CopyButton, &QPushButton::clicked, this, &TInsertArrayDlg::CopyButtonClick);
  connect(PasteButton, &QPushButton::clicked, this, &TInsertArrayDlg::PasteButtonClick);
  connect(Grid, &QTableWidget::itemSelectionChanged, this,
          [this] { CopyButton->setEnabled(Grid->selectedItems().size() > 1 || Grid->selectedRanges().size() > 1); });
}

void TInsertArrayDlg::FormActivate() {
  ArrayNameList->clear();
  ArrayNameList->addItem(kEnterName);
  for (const std::string& name : ArrayNamesOfProblem()) ArrayNameList->addItem(FromZolText(name));
  Cells = ArrayGridRec{};
  Cells.Resize(10, 1);
  int selected = ArrayNameList->findText(FromZolText(ArrayDialog.LastArrayName), Qt::MatchFixedString);
  if (ArrayNameList->count() > 1 && selected <= 0) selected = 1;
  ArrayNameList->setCurrentIndex(std::max(selected, 0));
  if (selected > 0) ::LoadArrayValues(ToZolText(ArrayNameList->currentText()), Cells);
  ShowCells();
  if (ArrayDialog.ArrayDlgWidth > 0 && ArrayDialog.ArrayDlgHeight > 0)
    resize(ArrayDialog.ArrayDlgWidth, ArrayDialog.ArrayDlgHeight);
  if (ArrayDialog.ArrayDlgLeft > 0 && ArrayDialog.ArrayDlgTop > 0)
    move(ArrayDialog.ArrayDlgLeft, ArrayDialog.ArrayDlgTop);
  CopyButton->setEnabled(false);
  PasteButton->setEnabled(!ThePlatform().ClipboardText().empty());
  ArrayNameList->setFocus();
}

void TInsertArrayDlg::ShowCells() {
  Grid->setRowCount(Cells.Rows);
  Grid->setColumnCount(Cells.Cols);
  for (int32_t r = 0; r < Cells.Rows; ++r)
    for (int32_t c = 0; c < Cells.Cols; ++c) Grid->setItem(r, c, new QTableWidgetItem(FromZolText(Cells.At(r, c))));
  for (QSpinBox* spin : {RowEdit, ColEdit}) spin->blockSignals(true);
  RowEdit->setValue(Cells.Rows);
  ColEdit->setValue(Cells.Cols);
  for (QSpinBox* spin : {RowEdit, ColEdit}) spin->blockSignals(false);
  SetGridHeaders();
}

void TInsertArrayDlg::ReadCells() {
  for (int32_t r = 0; r < Cells.Rows; ++r)
    for (int32_t c = 0; c < Cells.Cols; ++c) {
      const QTableWidgetItem* item = Grid->item(r, c);
      Cells.At(r, c) = item ? ToZolText(item->text()) : std::string();
    }
}

void TInsertArrayDlg::SetGridHeaders() {
  const QString name = ArrayNameList->currentText();
  QStringList rows, cols;
  for (int32_t r = 1; r <= Cells.Rows; ++r) rows << QStringLiteral("  Row %1").arg(r);
  for (int32_t c = 1; c <= Cells.Cols; ++c) {
    if (name.startsWith(QLatin1Char('-')))
      cols << QStringLiteral("Column %1").arg(c);
    else if (Cells.Cols == 1)
      cols << name + QStringLiteral("[i]");
    else
      cols << name + QStringLiteral("[i%1%2]").arg(QChar::fromLatin1(Numbers.ArgSeparator)).arg(c);
  }
  Grid->setVerticalHeaderLabels(rows);
  Grid->setHorizontalHeaderLabels(cols);
}

void TInsertArrayDlg::LoadArrayValues() {
  ReadCells();
  ::LoadArrayValues(ToZolText(ArrayNameList->currentText()), Cells);
  ShowCells();
}

void TInsertArrayDlg::ArrayNameListChange(int index) {
  if (index > 0) LoadArrayValues();
  else SetGridHeaders();
}

void TInsertArrayDlg::RowEditChange(int rows) {
  ReadCells();
  Cells.Resize(rows, Cells.Cols);
  ShowCells();
}

void TInsertArrayDlg::ColEditChange(int cols) {
  ReadCells();
  Cells.Resize(Cells.Rows, cols);
  ShowCells();
}

void TInsertArrayDlg::CopyButtonClick() {
  const QList<QTableWidgetSelectionRange> ranges = Grid->selectedRanges();
  if (ranges.isEmpty()) return;
  const QTableWidgetSelectionRange range = ranges.first();
  QString text;
  for (int r = range.topRow(); r <= range.bottomRow(); ++r) {
    for (int c = range.leftColumn(); c <= range.rightColumn(); ++c) {
      if (c > range.leftColumn()) text += QLatin1Char('\t');
      if (const QTableWidgetItem* item = Grid->item(r, c)) text += item->text();
    }
    text += QStringLiteral("\r\n");
  }
  ThePlatform().SetClipboardText(ToZolText(text));
  Grid->setCurrentCell(range.topRow(), range.leftColumn());
}

void TInsertArrayDlg::PasteButtonClick() {
  const std::string text = ThePlatform().ClipboardText();
  if (text.empty()) return;
  ReadCells();
  ThePlatform().SetBusyCursor(true);
  PasteIntoGrid(Cells, text, std::max(Grid->currentRow(), 0), std::max(Grid->currentColumn(), 0));
  ThePlatform().SetBusyCursor(false);
  ShowCells();
}

void TInsertArrayDlg::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Paste)) return PasteButtonClick();
  if (event->matches(QKeySequence::Copy)) return CopyButtonClick();
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Enter moves down the grid instead of closing the dialog.
    Grid->setCurrentCell(std::min(Grid->currentRow() + 1, Grid->rowCount() - 1), std::max(Grid->currentColumn(), 0));
    return;
  }
  QDialog::keyPressEvent(event);
}

void TInsertArrayDlg::OKBtnClick() {
  ArrayDialog.LastArrayName = ToZolText(ArrayNameList->currentText()).substr(0, 30);
  ArrayDialog.ArrayDlgLeft = x();
  ArrayDialog.ArrayDlgTop = y();
  ArrayDialog.ArrayDlgWidth = frameGeometry().width();
  ArrayDialog.ArrayDlgHeight = frameGeometry().height();
  ReadCells();
  if (WriteArrayBlock(TheEquationsEditor(), ArrayDialog.LastArrayName, Cells, clientWidth_)) accept();
}

void InsertModifyArray1Click(QWidget* parent, int32_t clientWidth) {
  CompileIfNeeded(true);
  if (ErrCode != 0) return;
  {
    TInsertArrayDlg dialog(clientWidth, parent);
    dialog.exec();
  }
  RunState.CompiledOK = false;
}
