#include "results/ui/DVarInfoDlg.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/FileLookup.h"
#include "foundation/HelpTopics.h"
#include "foundation/MacroServices.h"
#include "foundation/Messages.h"
#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"
#include "foundation/TextFiles.h"
#include "foundation/ui/TitleWidth.h"
#include "frame/ChildWindows.h"
#include "language/VarInfoFormat.h"
#include "platform/qt/FileDialogFolder.h"
#include "platform/qt/QtPlatform.h"
#include "results/DefaultVarInfo.h"
#include "results/VarInfoModel.h"
#include "results/ui/GridCellDelegate.h"
#include "results/ui/GridMenus.h"

namespace {

enum LetterColumn : int { kLetter = 0, kGuess = 1, kLower = 2, kUpper = 3, kStyle = 4, kDigits = 5, kUnits = 6 };
const char* const kDviFilter = "Default Var Info (*.dvi *.DVI)";

Extended& FieldOf(LetterDefaultRec& letter, int column) {
  return column == kGuess ? letter.Guess : column == kLower ? letter.Lower : letter.Upper;
}

void RepaintSolution() {
  ChildWindowBase* solution = Children.ChildWindows[kSolutionSlot];
  if (auto* widget = dynamic_cast<QWidget*>(solution); widget != nullptr && solution->shown) widget->update();
}

}  // namespace

TDVarInfoDlg::TDVarInfoDlg(QWidget* parent) : QDialog(parent), saved_(Letters.LetterDefaults) {
  setObjectName(QStringLiteral("DVarInfoDlg"));
  setWindowTitle(QStringLiteral("Default Variable Information"));
  setProperty("helpTopic", kHelpDefaultInfo);
  grid_ = new QTableWidget(static_cast<int>(kLetterCount), 7, this);
  grid_->setHorizontalHeaderLabels({QStringLiteral("First\nLetter"), QStringLiteral("Guess"), QStringLiteral("Lower"),
                                    QStringLiteral("Upper"), QStringLiteral("Display"), QString(),
                                    QStringLiteral("Units")});
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setDefaultSectionSize(logicalDpiX() > 100 ? 20 : 19);
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_->horizontalHeader()->setStretchLastSection(true);
  const int p = logicalDpiX() > 0 ? logicalDpiX() : 96;
  const int widths[] = {64, p * 85 / 96, p * 85 / 96, p * 85 / 96, p * 16 / 96, p * 16 / 96};
  for (int column = 0; column < 6; ++column) grid_->setColumnWidth(column, widths[column]);
  grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
  grid_->setItemDelegate(new GridCellDelegate([this](int row, int column) { return CellText(row, column); },
                                              [this](int row, int column, const std::string& text) {
                                                SetCellText(row, column, text);
                                                Refresh();
                                              },
                                              grid_));

  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  auto* store = new QPushButton(QStringLiteral("Store"), this);
  auto* load = new QPushButton(QStringLiteral("Load"), this);
  for (QPushButton* button : {ok, cancel, store, load}) {
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  // Every letter in view where the screen has the room, the columns as wide
  // as their texts; the dialog is as large as that and no larger, so the
  // window manager gives it no resize border.
  const int wholeHeight = grid_->horizontalHeader()->sizeHint().height() +
                          static_cast<int>(kLetterCount) * grid_->verticalHeader()->defaultSectionSize() +
                          2 * grid_->frameWidth();
  const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
  const int room = std::max(screen != nullptr ? screen->availableGeometry().height() - 160 : wholeHeight, 120);
  if (wholeHeight <= room) grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_->setFixedHeight(std::min(wholeHeight, room));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  styleMenu_ = new QMenu(this);
  const std::pair<const char*, uint8_t> styles[] = {{"&Auto", kStyleAutomatic},
                                                    {"&Fixed decimal", kStyleFixed},
                                                    {"&Exponential", kStyleExponential},
                                                    {"&Hidden", kStyleHidden}};
  for (auto [caption, style] : styles) {
    AddValueItem(styleMenu_, QString::fromLatin1(caption), style, [this](int chosen) {
      Letters.LetterDefaults[menuRow_].Style = static_cast<uint8_t>(chosen);
      Refresh();
    });
  }
  digitMenu_ = MakeDigitMenu(this, [this](int digits) {
    Letters.LetterDefaults[menuRow_].Digits = static_cast<int16_t>(digits);
    Refresh();
  });

  connect(ok, &QPushButton::clicked, this, &TDVarInfoDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &TDVarInfoDlg::reject);
  connect(store, &QPushButton::clicked, this, [this] {
    if (!Apply()) return;
    QFileDialog dialog(this, QString(), FileDialogStart(FromZolText(VarInfoOptions.LastDviFile)),
                       QString::fromLatin1(kDviFilter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("DVI"));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
      StoreTo(dialog.selectedFiles().first().toStdString());
  });
  connect(load, &QPushButton::clicked, this, [this] {
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Load Default Variable Information"),
                                                      FileDialogStart(FromZolText(VarInfoOptions.LastDviFile)),
                                                      QString::fromLatin1(kDviFilter));
    if (!file.isEmpty()) LoadFrom(file.toStdString());
  });
  connect(grid_, &QTableWidget::cellPressed, this, &TDVarInfoDlg::CellPressed);
  connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int column, int, int) {
    if (refreshing_ || badCol_ < 0 || (row == badRow_ && column == badCol_)) return;
    ErrorBeep();
    ReturnToBadCell();
    badCol_ = -1;
  });
  Refresh();
  grid_->setCurrentCell(0, kGuess);
}

std::string TDVarInfoDlg::CellText(int row, int column) const {
  const LetterDefaultRec& letter = Letters.LetterDefaults[row];
  switch (column) {
    case kLetter: return std::string(1, static_cast<char>('A' + row));
    case kGuess: return FormatValue(PackDisplayFormat(letter.Style, letter.Digits), letter.Guess);
    case kLower: return FormatNumber(kLimitFormat, letter.Lower);
    case kUpper: return FormatNumber(kLimitFormat, letter.Upper);
    case kStyle: return StyleLetter(letter.Style, 'H');
    case kDigits: return std::to_string(letter.Digits);
    default: return letter.Units;
  }
}

void TDVarInfoDlg::SetCellText(int row, int column, const std::string& text) {
  if (column == kUnits) {
    Letters.LetterDefaults[row].Units = text.substr(0, kMaxNameLength);
    return;
  }
  if (column < kGuess || column > kUpper) return;
  bool ok = false;
  const Extended number = ParseNumber(text, ok);
  if (!ok) {
    badRow_ = row;
    badCol_ = column;
    return;
  }
  FieldOf(Letters.LetterDefaults[row], column) = number;
  badRow_ = badCol_ = -1;
}

void TDVarInfoDlg::Refresh() {
  refreshing_ = true;
  for (int row = 0; row < grid_->rowCount(); ++row) {
    for (int column = 0; column < 7; ++column) {
      QTableWidgetItem* item = grid_->item(row, column);
      if (item == nullptr) {
        item = new QTableWidgetItem;
        grid_->setItem(row, column, item);
      }
      item->setText(FromZolText(CellText(row, column)));
      const bool editable = column != kLetter && column != kStyle && column != kDigits;
      item->setFlags(editable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::ItemIsEnabled);
      item->setTextAlignment(column >= kGuess && column <= kUpper ? Qt::AlignRight | Qt::AlignVCenter
                             : column == kLetter                  ? Qt::AlignCenter
                                                                  : Qt::AlignLeft | Qt::AlignVCenter);
      const bool grey = column == kDigits && Letters.LetterDefaults[row].Style == kStyleAutomatic;
      item->setForeground(grey ? QColor(128, 128, 128) : QColor(Qt::black));
    }
  }
  // A longer format (nine digits of E9) widens its column.
  FitGridColumns(*grid_);
  refreshing_ = false;
}

void TDVarInfoDlg::ReturnToBadCell() {
  const QSignalBlocker block(grid_);
  grid_->setCurrentCell(badRow_, badCol_);
}

void TDVarInfoDlg::CellPressed(int row, int column) {
  if (badRow_ >= 0 && badCol_ >= 0) return ReturnToBadCell();
  if (column != kStyle && column != kDigits) return;
  if (column == kDigits && Letters.LetterDefaults[row].Style == kStyleAutomatic) return;
  menuRow_ = row;
  QMenu* menu = column == kStyle ? styleMenu_ : digitMenu_;
  const int current = column == kStyle ? Letters.LetterDefaults[row].Style : Letters.LetterDefaults[row].Digits;
  PopUpAtCell(menu, current, grid_, row, column);
}

bool TDVarInfoDlg::Apply() {
  if (badRow_ >= 0 && badCol_ >= 0) {
    ErrorBeep();
    ReturnToBadCell();
    return false;
  }
  ApplyLetterChanges(saved_, Letters.LetterDefaults);
  for (const std::string& line : DefVarInfoLines(saved_, Letters.LetterDefaults)) RecordMacroLine(line);
  // What is applied is not applied again by a later OK.
  saved_ = Letters.LetterDefaults;
  return true;
}

void TDVarInfoDlg::StoreTo(const std::filesystem::path& file) {
  VarInfoOptions.LastDviFile = ZolTextFromPath(file).substr(0, 128);
  AddSearchDir(file.parent_path());
  if (!StoreDviFile(file, Letters.LetterDefaults)) return;
  RepaintSolution();
  RunState.DocumentSaved = false;
  QDialog::accept();
}

void TDVarInfoDlg::LoadFrom(const std::filesystem::path& file) {
  VarInfoOptions.LastDviFile = ZolTextFromPath(file).substr(0, 128);
  AddSearchDir(file.parent_path());
  LoadDviFile(file, Letters.LetterDefaults);
  Refresh();
}

void TDVarInfoDlg::accept() {
  if (!Apply()) return;
  RepaintSolution();
  RunState.DocumentSaved = false;
  QDialog::accept();
}

void TDVarInfoDlg::reject() {
  Letters.LetterDefaults = saved_;
  QDialog::reject();
}
