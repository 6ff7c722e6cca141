#include "frame/ui/ProgressDlg.h"

#include "platform/qt/QtPlatform.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/ui/TitleWidth.h"
#include "platform/qt/QtPlatform.h"

namespace {

constexpr int kGridColumnWidth = 168;
constexpr int kGridRowHeight = 20;

QLabel* MakeLabel(const char* text, QWidget* parent, const char* name, const char* colour = nullptr) {
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  label->setObjectName(QString::fromLatin1(name));
  if (colour != nullptr) label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(colour)));
  return label;
}

}  // namespace

TProgressDlg::TProgressDlg(CalcProgress& box, QWidget* owner) : QDialog(owner), box_(box) {
  setObjectName(QStringLiteral("ProgressDlg"));
  setWindowTitle(QStringLiteral("Calculation Progress"));
  setModal(false);
  setProperty(kStopsCalculationProperty, true);

  Summary = MakeLabel("", this, "Summary", "blue");
  Summary->setAlignment(Qt::AlignCenter);
  SubProgram = MakeLabel("", this, "SubProgram", "red");
  SubProgram->setAlignment(Qt::AlignCenter);
  IterLabel = MakeLabel("Iteration", this, "IterLabel");
  LabelRight = MakeLabel("", this, "LabelRight");
  BlockL = MakeLabel("Block ", this, "BlockL");
  BlockV = MakeLabel("", this, "BlockV");
  Residual = MakeLabel("Maximum residual = ", this, "Residual");
  residualV = MakeLabel("", this, "residualV");
  VarChange = MakeLabel("Maximum variable change = ", this, "VarChange");
  VarChangeV = MakeLabel("", this, "VarChangeV");
  MinMaxVar = MakeLabel("", this, "MinMaxVar", "green");
  MinMaxVal = MakeLabel("", this, "MinMaxVal", "green");
  FuncCalls = MakeLabel("Function calls = ", this, "FuncCalls");
  FuncCallsV = MakeLabel("", this, "FuncCallsV");
  TimeV = MakeLabel("Elapsed time = ", this, "TimeV");
  seconds = MakeLabel("", this, "seconds");
  GridLabel1 = MakeLabel("", this, "GridLabel1", "blue");
  GridLabel2 = MakeLabel("", this, "GridLabel2", "blue");

  Abort = new QPushButton(QStringLiteral("Abort"), this);
  Abort->setObjectName(QStringLiteral("Abort"));
  Continue = new QPushButton(QStringLiteral("Continue"), this);
  Continue->setObjectName(QStringLiteral("Continue"));
  Continue->setDefault(true);
  Continue->hide();
  connect(Abort, &QPushButton::clicked, this, [this] { box_.AbortClick(); });
  connect(Continue, &QPushButton::clicked, this, [this] { box_.ContinueClick(); });

  Grid = new QTableWidget(0, 2, this);
  Grid->setObjectName(QStringLiteral("Grid"));
  Grid->horizontalHeader()->hide();
  Grid->verticalHeader()->hide();
  Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid->setSelectionMode(QAbstractItemView::NoSelection);
  Grid->setFocusPolicy(Qt::NoFocus);
  Grid->horizontalHeader()->setDefaultSectionSize(kGridColumnWidth);
  Grid->verticalHeader()->setDefaultSectionSize(kGridRowHeight);
  QFont bold = Grid->font();
  bold.setBold(true);
  Grid->setFont(bold);
  Grid->setStyleSheet(QStringLiteral("QTableWidget { background: palette(button); }"));
  Grid->hide();
  GridLabel1->hide();
  GridLabel2->hide();

  auto* counts = new QGridLayout;
  counts->addWidget(IterLabel, 0, 0);
  counts->addWidget(LabelRight, 0, 1);
  counts->addWidget(BlockL, 0, 2, Qt::AlignRight);
  counts->addWidget(BlockV, 0, 3);
  counts->addWidget(Residual, 1, 0);
  counts->addWidget(residualV, 1, 1, 1, 3);
  counts->addWidget(VarChange, 2, 0);
  counts->addWidget(VarChangeV, 2, 1, 1, 3);
  counts->addWidget(MinMaxVar, 3, 0, Qt::AlignRight);
  counts->addWidget(MinMaxVal, 3, 1, 1, 3);
  counts->addWidget(FuncCalls, 4, 0);
  counts->addWidget(FuncCallsV, 4, 1, 1, 3);
  counts->addWidget(TimeV, 5, 0);
  counts->addWidget(seconds, 5, 1, 1, 3);

  bevel = new QFrame(this);
  bevel->setFrameShape(QFrame::StyledPanel);
  auto* inside = new QVBoxLayout(bevel);
  inside->addWidget(Summary);
  inside->addWidget(SubProgram);
  inside->addLayout(counts);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Abort);
  buttons->addWidget(Continue);
  buttons->addStretch();

  auto* titles = new QHBoxLayout;
  titles->addWidget(GridLabel1);
  titles->addWidget(GridLabel2);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(bevel);
  layout->addLayout(buttons);
  layout->addLayout(titles);
  layout->addWidget(Grid);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TProgressDlg::Present(const ProgressTextsRec& texts) {
  auto set = [](QLabel* label, const std::string& text) { label->setText(FromZolText(text)); };
  setWindowTitle(FromZolText(texts.caption));
  // The box's size is fixed by its layout, so its panel carries the width its
  // title needs ("Calculations Completed" is longer than the labels).
  const QMargins margins = layout()->contentsMargins();
  bevel->setMinimumWidth(std::max(TitleBarWidthFor(windowTitle()) - margins.left() - margins.right(), 0));
  set(Summary, texts.summary);
  set(SubProgram, texts.subProgram);
  set(LabelRight, texts.labelRight);
  set(BlockV, texts.blockV);
  set(residualV, texts.residualV);
  set(VarChangeV, texts.varChangeV);
  set(seconds, texts.seconds);
  set(MinMaxVar, texts.minMaxVar);
  set(MinMaxVal, texts.minMaxVal);
  set(FuncCallsV, texts.funcCallsV);

  const bool counting = !texts.continueShown;
  const bool normal = !texts.minMaxLabels;
  Summary->setVisible(texts.summaryShown);
  SubProgram->setVisible(counting);
  for (QLabel* label : {IterLabel, LabelRight, BlockL, BlockV}) label->setVisible(normal && counting);
  for (QLabel* label : {Residual, residualV, VarChange, VarChangeV}) label->setVisible(normal);
  MinMaxVar->setVisible(!normal);
  MinMaxVal->setVisible(!normal);
  FuncCalls->setVisible(!normal && counting);
  FuncCallsV->setVisible(!normal && counting);
  Abort->setVisible(counting);
  Continue->setVisible(!counting);

  const bool grid = texts.gridKind != ProgressGridKind::None;
  GridLabel1->setVisible(grid);
  GridLabel2->setVisible(grid);
  Grid->setVisible(grid);
  if (grid) {
    set(GridLabel1, texts.gridTitle1);
    set(GridLabel2, texts.gridTitle2);
    const int rows = static_cast<int>(texts.gridRows.size());
    Grid->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
      // Text 5 pixels from the left of its cell.
      Grid->setItem(row, 0, new QTableWidgetItem(QStringLiteral(" ") + FromZolText(texts.gridRows[row].name)));
      Grid->setItem(row, 1, new QTableWidgetItem(QStringLiteral(" ") + FromZolText(texts.gridRows[row].value)));
    }
    Grid->setFixedSize(2 * kGridColumnWidth + 2 * Grid->frameWidth(),
                       std::max(rows, 1) * kGridRowHeight + 2 * Grid->frameWidth());
  }
  if (texts.boxHidden) hide();
  else if (!isVisible()) show();
}

void TProgressDlg::BringToFront() {
  if (isHidden()) return;
  raise();
  activateWindow();
}

void TProgressDlg::FocusContinue() {
  if (Continue->isVisible()) Continue->setFocus();
}

void TProgressDlg::closeEvent(QCloseEvent* event) {
  if (Continue->isVisible()) box_.ContinueClick();
  else box_.AbortClick();
  // The box goes when the calculation has ended.
  event->ignore();
}

void TProgressDlg::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) box_.FormDeactivate();
  QDialog::changeEvent(event);
}

void TProgressDlg::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  // Drawing changes the labels, which must not happen inside their painting.
  if (drawPending_) return;
  drawPending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        drawPending_ = false;
        // A finished box waiting for Continue must not take the front again.
        if (!box_.Completed) box_.Draw();
      },
      Qt::QueuedConnection);
}

void InstallProgressBoxes(QWidget* owner) {
  InstallProgressViewFactory([owner](CalcProgress& box) -> std::unique_ptr<ProgressView> {
    return std::make_unique<TProgressDlg>(box, owner);
  });
}
