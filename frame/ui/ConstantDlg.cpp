#include "frame/ui/ConstantDlg.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "foundation/Messages.h"
#include "frame/MainWindowState.h"
#include "frame/ui/EquationForm.h"
#include "foundation/UnitSettings.h"
#include "foundation/ui/NamedButton.h"
#include "platform/qt/QtPlatform.h"

TNewConstDlg::TNewConstDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("NewConstDlg"));
  setWindowTitle(QStringLiteral("Add New Constant"));
  setProperty("helpTopic", kHelpNewConstant);
  const char* names[6] = {"NameE", "DescriptionE", "SIValueE", "SIUnitsE", "EngValueE", "EngUnitsE"};
  const char* labels[6] = {"Name", "Description", "SI value", "SI units", "English value", "English units"};
  auto* form = new QFormLayout;
  for (int i = 0; i < 6; ++i) {
    Boxes[i] = new QLineEdit(this);
    Boxes[i]->setObjectName(QLatin1String(names[i]));
    form->addRow(QLatin1String(labels[i]), Boxes[i]);
  }
  OKBtn = NamedButton(this, "OKBtn", "OK");
  OKBtn->setDefault(true);
  CancelBtn = NamedButton(this, "CancelBtn", "Cancel");
  ConvertBtn = NamedButton(this, "ConvertBtn", "Convert");
  ConvertBtn->setEnabled(false);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(ConvertBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);
  for (int box : {kSIValueBox, kEngValueBox}) {
    connect(Boxes[box], &QLineEdit::textChanged, this, [this] { ConvertBtn->setEnabled(ConvertAvailable(Texts())); });
  }
  connect(ConvertBtn, &QPushButton::clicked, this, [this] {
    NewConstantBoxes texts;
    if (!TakeTexts(texts)) return;
    int32_t focus = -1;
    if (ApplyConvert(texts, Result, focus) != 0) return Focus(focus);
    Boxes[kSIValueBox]->setText(FromZolText(texts[kSIValueBox]));
    Boxes[kEngValueBox]->setText(FromZolText(texts[kEngValueBox]));
  });
  connect(OKBtn, &QPushButton::clicked, this, [this] {
    NewConstantBoxes texts;
    if (!TakeTexts(texts)) return;
    int32_t focus = -1;
    if (AcceptNewConstant(texts, Result, focus) != 0) return Focus(focus);
    accept();
  });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

NewConstantBoxes TNewConstDlg::Texts() const {
  NewConstantBoxes texts;
  for (int i = 0; i < 6; ++i) texts[i] = ToZolText(Boxes[i]->text());
  return texts;
}

bool TNewConstDlg::TakeTexts(NewConstantBoxes& texts) {
  for (int i = 0; i < 6; ++i) {
    if (TakeTypedText(Boxes[i]->text(), texts[i])) continue;
    Focus(i);
    return false;
  }
  return true;
}

void TNewConstDlg::Focus(int32_t box) {
  if (box < 0 || box >= 6) return;
  Boxes[box]->selectAll();
  Boxes[box]->setFocus();
}

TConstantDlg::TConstantDlg(QWidget* parent) : QDialog(parent), working_(ConstantList) {
  setObjectName(QStringLiteral("ConstantDlg"));
  setWindowTitle(QStringLiteral("Constants"));
  setProperty("helpTopic", kHelpConstants);
  Grid = new QTableWidget(this);
  Grid->setObjectName(QStringLiteral("Grid"));
  Grid->setColumnCount(4);
  Grid->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Description"), QStringLiteral("Value"),
                                   QStringLiteral("Units")});
  QFont bold = Grid->horizontalHeader()->font();
  bold.setBold(true);
  Grid->horizontalHeader()->setFont(bold);
  Grid->horizontalHeader()->setStretchLastSection(true);
  Grid->verticalHeader()->hide();
  Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid->setSelectionMode(QAbstractItemView::SingleSelection);
  Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  const double scale = FrameDialogs.ConstantDlgShownBefore ? 1.0 : logicalDpiX() / 96.0;
  for (int i = 0; i < 3; ++i) Grid->setColumnWidth(i, static_cast<int>(FrameDialogs.ConstantColumnWidths[i] * scale));
  PasteBtn = NamedButton(this, "PasteBtn", "Paste");
  PasteBtn->setDefault(true);
  AddBtn = NamedButton(this, "AddBtn", "Add");
  // An addition is kept only by Store, which writes the program folder's file.
  AddBtn->setEnabled(ConstantsFileWritable());
  DoneBtn = NamedButton(this, "DoneBtn", "Done");
  StoreBtn = NamedButton(this, "StoreBtn", "Store");
  StoreBtn->hide();
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(PasteBtn);
  buttons->addWidget(StoreBtn);
  buttons->addStretch();
  buttons->addWidget(AddBtn);
  buttons->addStretch();
  buttons->addWidget(DoneBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Grid);
  layout->addLayout(buttons);
  // A value too long for its cell is elided at its end; wrapped, it would
  // show a number broken off mid-digits.
  Grid->setWordWrap(false);
  const QSize remembered(FrameDialogs.ConstantDlgWidth, FrameDialogs.ConstantDlgHeight);
  resize(remembered.isValid() && !remembered.isEmpty()
             ? remembered
             : QSize(static_cast<int>(640 * scale), static_cast<int>(400 * scale)));
  FillGrid();
  if (Grid->rowCount() > 0) Grid->selectRow(0);

  connect(Grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) { GridHeaderClick(column); });
  connect(PasteBtn, &QPushButton::clicked, this, [this] {
    const int row = Grid->currentRow();
    if (row >= 0 && row < static_cast<int>(ConstantList.size())) {
      std::string name = ConstantList[row].Name;
      if (name.empty() || name.back() != '#') name += '#';
      PasteIntoEquations(name);
    }
    Finish(Accepted);
  });
  connect(AddBtn, &QPushButton::clicked, this, [this] { AddBtnClick(); });
  connect(StoreBtn, &QPushButton::clicked, this, [this] {
    int32_t ioCode = 0;
    if (!StoreConstants(Program.ProgramDir / "Constants.txt", ioCode)) ReportIOError(ioCode);
    Finish(Accepted);
  });
  connect(DoneBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TConstantDlg::FillGrid() {
  const bool english = UnitSettings.UnitSystem == kUnitSystemEnglish;
  Grid->setRowCount(static_cast<int>(ConstantList.size()));
  for (int row = 0; row < Grid->rowCount(); ++row) {
    const ConstantRec& c = ConstantList[row];
    std::string name = c.Name;
    if (name.empty() || name.back() != '#') name += '#';
    const std::string cells[4] = {name, c.Description, ConstantShownNumber(english ? c.EngValueText : c.SIValueText),
                                  english ? c.EngUnits : c.SIUnits};
    for (int col = 0; col < 4; ++col) Grid->setItem(row, col, new QTableWidgetItem(FromZolText(cells[col])));
  }
  // Every value is read whole: its column is at least as wide as the widest
  // (a remembered width can come from the other unit system, and an added
  // constant can be longer).
  const int kept = Grid->columnWidth(2);
  Grid->resizeColumnToContents(2);
  Grid->setColumnWidth(2, std::max(kept, Grid->columnWidth(2)));
}

void TConstantDlg::GridHeaderClick(int column) {
  SortConstantsByHeader(ConstantList, sort_, column);
  FillGrid();
}

void TConstantDlg::AddBtnClick() {
  TNewConstDlg dialog(this);
  if (dialog.exec() != Accepted) return;
  ConstantList.push_back(dialog.Result);
  FillGrid();
  Grid->selectRow(Grid->rowCount() - 1);
  PasteBtn->hide();
  StoreBtn->show();
  StoreBtn->setDefault(true);
  DoneBtn->setText(QStringLiteral("Cancel"));
}

void TConstantDlg::Finish(int result) {
  // Compiled references hold positions in the list: a new order must not
  // meet equations compiled against the old one.
  AcceptConstantOrder(working_);
  done(result);
}

// Done, Cancel, Esc and the window's close undo additions and sorting.
void TConstantDlg::reject() {
  ConstantList = working_;
  QDialog::reject();
}

void TConstantDlg::done(int result) {
  FrameDialogs.ConstantDlgWidth = width();
  FrameDialogs.ConstantDlgHeight = height();
  for (int i = 0; i < 3; ++i) FrameDialogs.ConstantColumnWidths[i] = Grid->columnWidth(i);
  FrameDialogs.ConstantDlgShownBefore = true;
  QDialog::done(result);
}
