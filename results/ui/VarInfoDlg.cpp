#include "results/ui/VarInfoDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/FileLookup.h"
#include "foundation/HelpTopics.h"
#include "foundation/Messages.h"
#include "foundation/TextFiles.h"
#include "language/VarInfoFile.h"
#include "platform/Platform.h"
#include "platform/qt/FileDialogFolder.h"
#include "platform/qt/QtPlatform.h"
#include "results/DisplayCode.h"
#include "results/ui/GridCellDelegate.h"
#include "results/ui/GridMenus.h"
#include "results/ui/VarInfoPrint.h"

namespace {

constexpr int kRowHeight = 18;

bool ShiftAndCtrl() {
  Platform& platform = ThePlatform();
  return platform.KeyIsDown(PlatformKey::Shift) && platform.KeyIsDown(PlatformKey::Control);
}

}  // namespace

TVarInfoDlg::TVarInfoDlg(QWidget* parent) : QDialog(parent) {
  PrintState.PreviewActive = true;
  setObjectName(QStringLiteral("VarInfoDlg"));
  setWindowTitle(QStringLiteral("Variable Information"));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  setMinimumSize(584, 200);
  setProperty("helpTopic", kHelpVariableInfo);

  showArrays_ = new QCheckBox(QStringLiteral("Show array variables"), this);
  showArrays_->setChecked(true);
  showStrings_ = new QCheckBox(QStringLiteral("Show string variables"), this);
  showStrings_->setEnabled(false);
  moduleLabel_ = new QLabel(QStringLiteral("Module"), this);
  blocksBox_ = new QComboBox(this);
  openFile_ = new QToolButton(this);
  openFile_->setText(QStringLiteral("Open"));
  openFile_->setToolTip(QStringLiteral("Open Variable Info file"));
  saveFile_ = new QToolButton(this);
  saveFile_->setText(QStringLiteral("Save"));
  saveFile_->setToolTip(QStringLiteral("Save Variable Info file"));
  auto* top = new QHBoxLayout;
  for (QWidget* widget : std::initializer_list<QWidget*>{showArrays_, showStrings_, moduleLabel_, blocksBox_})
    top->addWidget(widget);
  top->addStretch();
  top->addWidget(openFile_);
  top->addWidget(saveFile_);

  grid_ = new QTableWidget(0, 8, this);
  grid_->setHorizontalHeaderLabels({QStringLiteral("Variable"), QStringLiteral("Guess"), QStringLiteral("Lower"),
                                    QStringLiteral("Upper"), QStringLiteral("Display"), QString(), QString(),
                                    QStringLiteral("Units")});
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setDefaultSectionSize(kRowHeight);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
  grid_->setItemDelegate(new GridCellDelegate(
      [this](int row, int column) { return model_.EditText(row, column); },
      [this](int row, int column, const std::string& text) {
        model_.SetEditText(row, column, text, ShiftAndCtrl());
        if (column == kVarInfoName && !model_.ArrayElementsEnabled()) showArrays_->setEnabled(false);
        Refresh();
      },
      grid_));

  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  auto* print = new QPushButton(QStringLiteral("Print"), this);
  update_ = new QPushButton(QStringLiteral("Update"), this);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  for (QPushButton* button : {ok, print, update_, cancel}) {
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(grid_, 1);
  layout->addLayout(buttons);

  styleMenu_ = new QMenu(this);
  const std::pair<const char*, uint8_t> styles[] = {
      {"&Auto", kStyleAutomatic}, {"&Fixed decimal", kStyleFixed}, {"&Exponential format", kStyleExponential}};
  for (auto [caption, style] : styles) {
    AddValueItem(styleMenu_, QString::fromLatin1(caption), style, [this](int chosen) {
      model_.SetStyle(menuRow_, static_cast<uint8_t>(chosen), ShiftAndCtrl());
      Refresh();
    });
  }
  digitMenu_ = MakeDigitMenu(this, [this](int digits) {
    model_.SetDigits(menuRow_, static_cast<int16_t>(digits), ShiftAndCtrl());
    Refresh();
  });
  showMenu_ = new QMenu(this);
  const std::pair<const char*, int> highlights[] = {{"Normal", kHighlightNormal}, {"Underline", kHighlightUnderline},
                                                    {"Bold", kHighlightBold},     {"Boxed", kHighlightBox},
                                                    {nullptr, 0},                 {"Hidden", kHighlightHidden}};
  for (auto [caption, highlight] : highlights) {
    if (caption == nullptr) {
      showMenu_->addSeparator();
      continue;
    }
    AddValueItem(showMenu_, QString::fromLatin1(caption), highlight, [this](int chosen) {
      model_.SetHighlight(menuRow_, chosen);
      Refresh();
    });
  }

  connect(ok, &QPushButton::clicked, this, &TVarInfoDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &TVarInfoDlg::reject);
  connect(print, &QPushButton::clicked, this, &TVarInfoDlg::PrintTable);
  connect(update_, &QPushButton::clicked, this, [this] {
    model_.Update();
    Refresh();
  });
  connect(showArrays_, &QCheckBox::toggled, this, [this](bool checked) {
    model_.showArrayElements = checked;
    SetSize();
  });
  connect(showStrings_, &QCheckBox::toggled, this, [this](bool checked) {
    model_.showStringVariables = checked;
    SetSize();
  });
  connect(blocksBox_, &QComboBox::currentIndexChanged, this, [this](int entry) {
    model_.SelectProblem(entry);
    SetSize();
  });
  connect(grid_, &QTableWidget::cellPressed, this, &TVarInfoDlg::CellPressed);
  connect(grid_, &QTableWidget::currentCellChanged, this, &TVarInfoDlg::CurrentCellChanged);
  connect(openFile_, &QToolButton::clicked, this, [this] {
    const QString file = QFileDialog::getOpenFileName(
        this, QString(), FileDialogStart(), QStringLiteral("Variable Info Files (*.VAR);;Text Files (*.TXT);;All Files (*.*)"));
    if (!file.isEmpty()) OpenVarInfoFile(file.toStdString());
  });
  connect(saveFile_, &QToolButton::clicked, this, [this] {
    QFileDialog dialog(this, QStringLiteral("Save Variable Information"), FileDialogStart());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("VAR"));
    dialog.setNameFilters({QStringLiteral("Variable Info files (*.VAR)"), QStringLiteral("Text files (*.TXT)"),
                           QStringLiteral("All files (*)")});
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
      SaveVarInfoFile(dialog.selectedFiles().first().toStdString());
  });

  model_.Open();
  const bool selector = model_.ModuleSelectorShown();
  moduleLabel_->setVisible(selector);
  blocksBox_->setVisible(selector);
  {
    const QSignalBlocker block(blocksBox_);
    for (ProblemRec* problem : model_.Problems()) blocksBox_->addItem(FromZolText(problem->Name));
    blocksBox_->setCurrentIndex(model_.ShownProblem());
  }
  if (VarInfoOptions.VarInfoHeight > 0 || VarInfoOptions.VarInfoWidth > 0)
    resize(VarInfoOptions.VarInfoWidth > 0 ? VarInfoOptions.VarInfoWidth : width(),
           VarInfoOptions.VarInfoHeight > 0 ? VarInfoOptions.VarInfoHeight : height());
  SetSize();
  if (VarInfoOptions.VarInfoHeight <= 0 && VarInfoOptions.VarInfoWidth <= 0) FitToRows();
  if (model_.InitialRow() >= 0) {
    grid_->setCurrentCell(model_.InitialRow(), kVarInfoGuess);
    grid_->scrollToItem(grid_->item(model_.InitialRow(), 0), QAbstractItemView::PositionAtTop);
  } else {
    grid_->setCurrentCell(0, kVarInfoGuess);
  }
}

TVarInfoDlg::~TVarInfoDlg() {
  model_.Close();
  PrintState.PreviewActive = false;
}

void TVarInfoDlg::FitToRows() {
  // Room for every column and for the rows, as far as the screen allows.
  constexpr int kMostRowsShown = 30;
  if (layout() != nullptr) layout()->activate();
  const QScreen* screen = this->screen();
  const QSize room = screen != nullptr ? screen->availableGeometry().size() * 9 / 10 : QSize(1000, 700);
  int columns = 2 * grid_->frameWidth() + grid_->verticalScrollBar()->sizeHint().width();
  for (int column = 0; column < grid_->columnCount(); ++column) columns += grid_->columnWidth(column);
  const int rows = std::min(grid_->rowCount(), kMostRowsShown) * grid_->verticalHeader()->defaultSectionSize() +
                   grid_->horizontalHeader()->height() + 2 * grid_->frameWidth();
  const QSize grid = grid_->size();
  const QSize wanted = size() + QSize(std::max(columns - grid.width(), 0), std::max(rows - grid.height(), 0));
  resize(wanted.boundedTo(room));
}

void TVarInfoDlg::SetSize() {
  model_.ListRows();
  showStrings_->setEnabled(model_.StringVariablesEnabled());
  showArrays_->setEnabled(model_.ArrayElementsEnabled());
  update_->setEnabled(model_.UpdateEnabled());
  const int scale = logicalDpiX() > 0 ? logicalDpiX() : 96;
  const int extra = std::max(0, width() - 584 * scale / 96) / 3;
  const int widths[] = {110 * scale / 96 + extra, 86 * scale / 96 + extra, 86 * scale / 96, 86 * scale / 96,
                        16 * scale / 96,          16 * scale / 96,         16 * scale / 96};
  // No column is narrower than its heading.
  for (int column = 0; column < 7; ++column)
    grid_->setColumnWidth(column, std::max(widths[column], grid_->horizontalHeader()->sectionSizeHint(column)));
  grid_->horizontalHeader()->setStretchLastSection(true);
  Refresh();
}

void TVarInfoDlg::Refresh() {
  refreshing_ = true;
  const int fitting = std::max(1, grid_->viewport()->height() / kRowHeight);
  grid_->setRowCount(std::max(model_.ShownCount(), fitting));
  for (int row = 0; row < grid_->rowCount(); ++row) {
    const VariableRec* var = model_.RowVariable(row);
    for (int column = 0; column < 8; ++column) {
      QTableWidgetItem* item = grid_->item(row, column);
      if (item == nullptr) {
        item = new QTableWidgetItem;
        grid_->setItem(row, column, item);
      }
      item->setText(FromZolText(model_.CellText(row, column)));
      Qt::ItemFlags flags = Qt::ItemIsEnabled;
      if (var != nullptr && model_.CanSelect(row, column)) flags |= Qt::ItemIsSelectable | Qt::ItemIsEditable;
      if (var != nullptr && column >= kVarInfoStyle && column <= kVarInfoHighlight) flags |= Qt::ItemIsSelectable;
      item->setFlags(flags);
      item->setTextAlignment(column >= kVarInfoGuess && column <= kVarInfoUpper ? Qt::AlignRight | Qt::AlignVCenter
                             : column == kVarInfoName                           ? Qt::AlignCenter
                                                                                : Qt::AlignLeft | Qt::AlignVCenter);
      const bool grey = var != nullptr && ((column == kVarInfoGuess && var->IsString) ||
                                           (column == kVarInfoStyle && var->Style == kStyleString) ||
                                           (column == kVarInfoDigits && (var->Style >= kStyleAutomatic ||
                                                                         HighlightOf(var->DisplayCode) == 0)));
      item->setForeground(grey ? QColor(column == kVarInfoGuess ? 192 : 128, column == kVarInfoGuess ? 192 : 128,
                                        column == kVarInfoGuess ? 192 : 128)
                               : QColor(Qt::black));
      QFont font = grid_->font();
      font.setItalic((column == kVarInfoLower || column == kVarInfoUpper) && var != nullptr && var->Column < 0 &&
                     CurrentProblem != nullptr && CurrentProblem->Index == 0);
      item->setFont(font);
    }
  }
  refreshing_ = false;
}

void TVarInfoDlg::ReturnToBadCell() {
  const int row = model_.badRow, column = model_.badCol;
  model_.badCol = -1;
  const QSignalBlocker block(grid_);
  grid_->setCurrentCell(row, column);
}

void TVarInfoDlg::CurrentCellChanged(int row, int column, int, int) {
  if (refreshing_ || model_.badCol <= 0 || (row == model_.badRow && column == model_.badCol)) return;
  ErrorBeep();
  ReturnToBadCell();
}

void TVarInfoDlg::CellPressed(int row, int column) {
  if (model_.badRow >= 0 && model_.badCol > 0) return;
  const VariableRec* var = model_.RowVariable(row);
  if (var == nullptr || column < kVarInfoStyle || column > kVarInfoHighlight) return;
  menuRow_ = row;
  QMenu* menu = nullptr;
  if (column == kVarInfoStyle && var->Style != kStyleString) menu = styleMenu_;
  if (column == kVarInfoDigits && var->Style != kStyleAutomatic && var->Style != kStyleString) menu = digitMenu_;
  if (column == kVarInfoHighlight) menu = showMenu_;
  if (menu == nullptr) return;
  const int current = column == kVarInfoStyle ? var->Style : column == kVarInfoDigits ? var->Digits
                                                                                     : HighlightOf(var->DisplayCode);
  PopUpAtCell(menu, current, grid_, row, column);
}

void TVarInfoDlg::OpenVarInfoFile(const std::filesystem::path& file) {
  if (!std::filesystem::exists(file)) return;
  AddSearchDir(file.parent_path());
  ReadVarInfoFile(ZolTextFromPath(file), false, false);
  Refresh();
}

void TVarInfoDlg::SaveVarInfoFile(const std::filesystem::path& file) {
  AddSearchDir(file.parent_path());
  ::SaveVarInfoFile(*CurrentProblem, file, MainDocument.DocumentName);
}

void TVarInfoDlg::accept() {
  switch (model_.Ok()) {
    case VarInfoModel::OkResult::BadCell:
      ReturnToBadCell();
      return;
    case VarInfoModel::OkResult::Refused:
      Refresh();
      return;
    case VarInfoModel::OkResult::Closed: break;
  }
  VarInfoOptions.VarInfoHeight = height();
  VarInfoOptions.VarInfoWidth = width();
  QDialog::accept();
}

void TVarInfoDlg::reject() {
  model_.Cancel();
  QDialog::reject();
}

void TVarInfoDlg::PrintTable() {
  ProblemRec* const shown = CurrentProblem;
  if (model_.Ok() != VarInfoModel::OkResult::Closed) return;
  CurrentProblem = shown;
  PrintVarInfoTable(model_);
  QDialog::accept();
}
