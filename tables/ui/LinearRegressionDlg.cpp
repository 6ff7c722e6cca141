#include "tables/ui/LinearRegressionDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "foundation/HelpTopics.h"
#include "foundation/Messages.h"
#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"
#include "language/TableServices.h"
#include "platform/Platform.h"
#include "platform/qt/QtPlatform.h"
#include "tables/RegressionTables.h"
#include "tables/TableState.h"
#include "tables/TableStore.h"

namespace {

constexpr int kPictureHeight = 300;

// A sign that is part of a number's exponent (1.5E-03), not of the equation.
bool IsExponentSign(const std::string& text, size_t i) {
  return i >= 2 && (text[i - 1] == 'E' || text[i - 1] == 'e') &&
         (std::isdigit(static_cast<unsigned char>(text[i - 2])) || text[i - 2] == '.');
}

bool IsTermSign(const std::string& text, size_t i) {
  const char c = text[i];
  return (c == '+' || c == '-' || c == '=') && !IsExponentSign(text, i);
}

}  // namespace

RegressionEquationView::RegressionEquationView(TLinearRegressionDlg* dialog) : QWidget(), dialog_(dialog) {
  setObjectName(QStringLiteral("Image"));
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  setMinimumHeight(60);
}

void RegressionEquationView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  dialog_->DrawEqn(&painter);
}

void RegressionEquationView::mousePressEvent(QMouseEvent* event) { dialog_->ImageMouseDown(event->pos()); }

TLinearRegressionDlg::TLinearRegressionDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Linear Regression"));
  setProperty("helpTopic", kHelpLinearRegression);
  resize(475, 345);
  auto* grid = new QGridLayout(this);
  // Sized to its content and not resizable: no resize strip under the buttons.
  grid->setSizeConstraint(QLayout::SetFixedSize);

  auto* dependent = new QVBoxLayout;
  dependent->addWidget(new QLabel(QStringLiteral("Dependent variable"), this));
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  dependent->addWidget(ListBox1);
  grid->addLayout(dependent, 0, 0);

  auto* independent = new QVBoxLayout;
  independent->addWidget(new QLabel(QStringLiteral("Independent variable(s)"), this));
  ListBox2 = new QListWidget(this);
  ListBox2->setObjectName(QStringLiteral("ListBox2"));
  ListBox2->setSelectionMode(QAbstractItemView::MultiSelection);
  independent->addWidget(ListBox2);
  grid->addLayout(independent, 0, 1);

  auto* table = new QGroupBox(QStringLiteral("Table"), this);
  auto* tableLayout = new QGridLayout(table);
  WhichTableBox = new QComboBox(table);
  WhichTableBox->setObjectName(QStringLiteral("WhichTableBox"));
  TableIDBox = new QComboBox(table);
  TableIDBox->setObjectName(QStringLiteral("TableIDBox"));
  SpinFirst = new QSpinBox(table);
  SpinFirst->setObjectName(QStringLiteral("SpinFirst"));
  SpinLast = new QSpinBox(table);
  SpinLast->setObjectName(QStringLiteral("SpinLast"));
  tableLayout->addWidget(WhichTableBox, 0, 0, 1, 2);
  tableLayout->addWidget(TableIDBox, 1, 0, 1, 2);
  tableLayout->addWidget(new QLabel(QStringLiteral("First Row"), table), 2, 0);
  tableLayout->addWidget(SpinFirst, 2, 1);
  tableLayout->addWidget(new QLabel(QStringLiteral("Last Row"), table), 3, 0);
  tableLayout->addWidget(SpinLast, 3, 1);
  grid->addWidget(table, 0, 2);

  auto* form = new QGroupBox(QStringLiteral("Equation form"), this);
  auto* formLayout = new QGridLayout(form);
  SpinDIG = new QSpinBox(form);
  SpinDIG->setObjectName(QStringLiteral("SpinDIG"));
  SpinDIG->setRange(0, 6);
  SpinDIG->setWrapping(false);
  CrossTermsBox = new QCheckBox(QStringLiteral("Include cross-terms"), form);
  CrossTermsBox->setObjectName(QStringLiteral("CrossTermsBox"));
  formLayout->addWidget(new QLabel(QStringLiteral("Polynomial order"), form), 0, 0);
  formLayout->addWidget(SpinDIG, 0, 1);
  formLayout->addWidget(CrossTermsBox, 1, 0, 1, 2);
  grid->addWidget(form, 1, 0, 1, 2);

  auto* buttons = new QVBoxLayout;
  OKBtn = new QPushButton(QStringLiteral("Fit"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  StatsBtn = new QPushButton(QStringLiteral("Stats"), this);
  StatsBtn->setObjectName(QStringLiteral("StatsBtn"));
  ExcludeBtn = new QPushButton(QStringLiteral("Exclude"), this);
  ExcludeBtn->setObjectName(QStringLiteral("ExcludeBtn"));
  Cancel = new QPushButton(QStringLiteral("Cancel"), this);
  Cancel->setObjectName(QStringLiteral("Cancel"));
  Cancel->setProperty("helpTopic", kHelpFitDone);
  for (QPushButton* button : {OKBtn, StatsBtn, ExcludeBtn, Cancel}) {
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  grid->addLayout(buttons, 1, 2);

  ScrollBox = new QScrollArea(this);
  ScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ScrollBox->setWidgetResizable(true);
  Image = new RegressionEquationView(this);
  ScrollBox->setWidget(Image);
  ScrollBox->setMinimumHeight(70);
  grid->addWidget(ScrollBox, 2, 0, 1, 3);

  FormActivate();
  connect(WhichTableBox, &QComboBox::currentIndexChanged, this, &TLinearRegressionDlg::WhichTableBoxChange);
  connect(TableIDBox, &QComboBox::currentIndexChanged, this, &TLinearRegressionDlg::TableIDBoxChange);
  connect(ListBox1, &QListWidget::itemSelectionChanged, this, &TLinearRegressionDlg::ListBox1Click);
  connect(ListBox2, &QListWidget::itemSelectionChanged, this, &TLinearRegressionDlg::ListBox2Click);
  connect(SpinDIG, &QSpinBox::valueChanged, this, &TLinearRegressionDlg::SpinDIGChange);
  connect(CrossTermsBox, &QCheckBox::clicked, this, &TLinearRegressionDlg::CrossTermsBoxClick);
  connect(ExcludeBtn, &QPushButton::clicked, this, &TLinearRegressionDlg::ExcludeBtnClick);
  connect(OKBtn, &QPushButton::clicked, this, &TLinearRegressionDlg::OKBtnClick);
  connect(StatsBtn, &QPushButton::clicked, this, &TLinearRegressionDlg::StatsBtnClick);
  connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TLinearRegressionDlg::FormActivate() {
  TabIndexByKind.fill(0);
  ExcludeBtn->setEnabled(false);
  ExcludeBtn->setText(QStringLiteral("Exclude"));
  Cancel->setText(QStringLiteral("Cancel"));
  OKBtn->setText(QStringLiteral("Fit"));
  {
    const QSignalBlocker block(WhichTableBox);
    WhichTableBox->clear();
    for (int32_t kind = kParametricTable; kind <= kIntegralTable; ++kind)
      if (TableStore* store = TableFormOf(kind)) WhichTableBox->addItem(FromZolText(store->WindowCaption()), kind);
    int index = WhichTableBox->findData(RegressionTableKind);
    if (index < 0) index = 0;
    WhichTableBox->setCurrentIndex(index);
    RegressionTableKind = WhichTableBox->count() > 0 ? WhichTableBox->itemData(index).toInt() : 0;
  }
  TableIDFill();
  SetLists();
  SetRows();
  {
    const QSignalBlocker blockSpin(SpinDIG), blockCross(CrossTermsBox);
    SpinDIG->setValue(Fit.RegressionOrder);
    CrossTermsBox->setChecked(Fit.CrossTerms);
  }
  StatsBtn->setEnabled(false);
  if (ListBox1->count() > 0) {
    const QSignalBlocker block(ListBox1);
    ListBox1->setCurrentRow(0);
  }
  Fitted = false;
  OKBtn->setEnabled(true);
  EquationBuffer.clear();
  Image->update();
}

void TLinearRegressionDlg::TableIDFill() {
  const QSignalBlocker block(TableIDBox);
  TableIDBox->clear();
  TableStore* store = TableFormOf(RegressionTableKind);
  if (!store) {
    TableIDBox->hide();
    return;
  }
  const bool tabs = store->TabsOffered();
  TableIDBox->setVisible(tabs);
  if (!tabs) return;
  for (const std::string& title : store->TabTitles()) TableIDBox->addItem(FromZolText(title));
  const int index = std::min<int>(TabIndexByKind[RegressionTableKind], TableIDBox->count() - 1);
  TableIDBox->setCurrentIndex(index);
  if (index >= 0 && index != store->ShownTable) {
    store->TabIndex = index;
    store->TabControl1Change();
  }
}

void TLinearRegressionDlg::SetLists() {
  TableStore* store = TableFormOf(RegressionTableKind);
  columnTexts_ = store ? RegressionColumnTexts(*store) : std::vector<std::string>{};
  const QSignalBlocker block1(ListBox1), block2(ListBox2);
  ListBox1->clear();
  ListBox2->clear();
  for (const std::string& text : columnTexts_) {
    ListBox1->addItem(FromZolText(text));
    ListBox2->addItem(FromZolText(text));
  }
}

void TLinearRegressionDlg::SetRows() {
  const RegressionRowRangeRec range = RegressionRowRange(RegressionTableKind);
  MinRow = range.MinRow;
  MaxRow = range.MaxRow;
  RowOffset = range.RowOffset;
  FirstRow = MinRow;
  LastRow = MaxRow;
  for (QSpinBox* spin : {SpinFirst, SpinLast}) {
    const QSignalBlocker block(spin);
    spin->setRange(range.SpinMin, range.SpinMax);
  }
  SpinFirst->setValue(FirstRow);
  SpinLast->setValue(LastRow);
}

void TLinearRegressionDlg::Unfit() {
  Fitted = false;
  OKBtn->setText(QStringLiteral("Fit"));
  OKBtn->setEnabled(false);
  StatsBtn->setEnabled(false);
  EquationBuffer.clear();
  Image->update();
}

void TLinearRegressionDlg::WhichTableBoxChange(int index) {
  if (RegressionTableKind > 0 && TableIDBox->isVisible())
    TabIndexByKind[RegressionTableKind] = TableIDBox->currentIndex();
  RegressionTableKind = WhichTableBox->itemData(index).toInt();
  TableIDFill();
  SetLists();
  SetRows();
  Unfit();
}

void TLinearRegressionDlg::TableIDBoxChange(int index) {
  if (TableStore* store = TableFormOf(RegressionTableKind); store && index >= 0) {
    store->TabIndex = index;
    store->TabControl1Change();
  }
  SetLists();
  SetRows();
  Unfit();
}

bool TLinearRegressionDlg::ChoicesComplete() const {
  return ListBox1->currentRow() >= 0 && !ListBox1->selectedItems().isEmpty() &&
         !ListBox2->selectedItems().isEmpty();
}

void TLinearRegressionDlg::ListBox1Click() {
  const int dependent = ListBox1->currentRow();
  if (dependent >= 0 && ListBox2->item(dependent) && ListBox2->item(dependent)->isSelected()) {
    const QSignalBlocker block(ListBox2);
    ListBox2->item(dependent)->setSelected(false);
  }
  OKBtn->setEnabled(ChoicesComplete());
  if (OKBtn->isEnabled()) MakeEqn(false);
}

void TLinearRegressionDlg::ListBox2Click() {
  const int dependent = ListBox1->currentRow();
  if (dependent >= 0 && ListBox2->item(dependent) && ListBox2->item(dependent)->isSelected()) {
    const QSignalBlocker block(ListBox1);
    ListBox1->clearSelection();
    ListBox1->setCurrentRow(-1);
  }
  OKBtn->setEnabled(ChoicesComplete());
  if (OKBtn->isEnabled()) MakeEqn(false);
}

void TLinearRegressionDlg::SpinDIGChange(int order) {
  Fit.RegressionOrder = order;
  if (ChoicesComplete()) MakeEqn(false);
}

void TLinearRegressionDlg::CrossTermsBoxClick() {
  Fit.CrossTerms = CrossTermsBox->isChecked();
  if (ChoicesComplete()) MakeEqn(false);
}

void TLinearRegressionDlg::MakeEqn(bool withValues) {
  SelectedTerm = -1;
  ExcludeBtn->setEnabled(false);
  if (!withValues) {
    OKBtn->setText(QStringLiteral("Fit"));
    Cancel->setText(QStringLiteral("Cancel"));
    StatsBtn->setEnabled(false);
    Fitted = false;
  }
  Fit.RegressionOrder = SpinDIG->value();
  Fit.CrossTerms = CrossTermsBox->isChecked();
  DependentIndex = ListBox1->currentRow();
  IndependentIndex.clear();
  for (int i = 0; i < ListBox2->count() && IndependentIndex.size() < kMaxIndependents; ++i)
    if (ListBox2->item(i)->isSelected()) IndependentIndex.push_back(i);
  Fit.IndependentCount = static_cast<int32_t>(IndependentIndex.size());
  Fit.BuildTerms();
  std::vector<std::string> names;
  for (int32_t index : IndependentIndex) names.push_back(columnTexts_[static_cast<size_t>(index)]);
  const std::string dependent =
      DependentIndex >= 0 && static_cast<size_t>(DependentIndex) < columnTexts_.size() ? columnTexts_[DependentIndex]
                                                                                         : std::string();
  EquationBuffer = Fit.MakeEqn(dependent, names, withValues).substr(0, 2047);
  if (!withValues) Fit.ExcludedTerms.fill(false);
  DrawEqn(nullptr);
  Image->update();
}

void TLinearRegressionDlg::DrawEqn(QPainter* painter) {
  const QFont normal = ArialFont(10), small = ArialFont(8);
  const QFontMetrics normalMetrics(normal), smallMetrics(small);
  const int right = ScrollBox->viewport()->width();
  const int ascent = normalMetrics.ascent();
  const int hWidth = normalMetrics.horizontalAdvance(QLatin1Char('h'));
  if (painter) painter->setPen(Fitted ? Qt::black : Qt::blue);
  int x = 5, y = 5;
  int term = -1, termLeft = 0;
  auto draw = [&](const QString& text, bool isSmall, int dy) {
    if (painter) {
      painter->setFont(isSmall ? small : normal);
      painter->drawText(x, y + ascent + dy, text);
    }
    x += (isSmall ? smallMetrics : normalMetrics).horizontalAdvance(text);
  };
  auto closeTerm = [&] {
    if (term >= 0 && term < kMaxRegressionTerms) TermRects[term] = QRect(QPoint(termLeft, y - 2), QPoint(x, y + 18));
  };
  for (QRect& rect : TermRects) rect = QRect();
  const std::string& text = EquationBuffer;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (IsTermSign(text, i)) {
      closeTerm();
      x += 3;
      size_t end = i + 1;
      while (end < text.size() && !IsTermSign(text, end)) ++end;
      if (x + static_cast<int>(end - i) * hWidth > right) {
        x = 25;
        y += 20;
      }
      draw(QString(QLatin1Char(c)), false, 0);
      ++term;
      x += 3;
      termLeft = x;
    } else if (c == 'a' && i > 0 && (text[i - 1] == '+' || text[i - 1] == '-' || text[i - 1] == '=')) {
      draw(QStringLiteral("a"), false, 0);
      QString digits;
      while (i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]))) digits += QLatin1Char(text[++i]);
      draw(digits, true, 5);
    } else if (c == '^' && i + 1 < text.size()) {
      draw(QString(QLatin1Char(text[++i])), true, -4);
    } else if (c == '*') {
      draw(QString(QChar(0xB7)), false, 0);
    } else {
      draw(FromZolText(std::string(1, c)), false, 0);
    }
  }
  closeTerm();
  if (Fitted) {
    for (QRect& rect : TermRects) rect = QRect();
  } else if (painter) {
    painter->setPen(Qt::red);
    for (int32_t t = 0; t < kMaxRegressionTerms; ++t) {
      if (!Fit.ExcludedTerms[t] || !TermRects[t].isValid()) continue;
      const QRect r = TermRects[t].adjusted(-1, -1, 1, 1);
      painter->drawLine(r.topLeft(), r.bottomRight());
      painter->drawLine(r.topRight(), r.bottomLeft());
    }
    if (SelectedTerm >= 0 && TermRects[SelectedTerm].isValid()) {
      painter->setPen(Qt::black);
      painter->drawRect(TermRects[SelectedTerm]);
    }
  }
  if (!painter) Image->setMinimumHeight(std::min(y + 20 + 5, kPictureHeight));
}

void TLinearRegressionDlg::ImageMouseDown(QPoint point) {
  if (Fitted) return;
  int hit = -1;
  for (int t = 0; t < kMaxRegressionTerms; ++t)
    if (TermRects[t].isValid() && TermRects[t].contains(point)) hit = t;
  SelectedTerm = hit == SelectedTerm ? -1 : hit;
  ExcludeBtn->setEnabled(SelectedTerm >= 0);
  ExcludeBtn->setText(SelectedTerm >= 0 && Fit.ExcludedTerms[SelectedTerm] ? QStringLiteral("Include")
                                                                            : QStringLiteral("Exclude"));
  Image->update();
}

void TLinearRegressionDlg::ExcludeBtnClick() {
  if (SelectedTerm < 0) return;
  Fit.ExcludedTerms[SelectedTerm] = !Fit.ExcludedTerms[SelectedTerm];
  SelectedTerm = -1;
  ExcludeBtn->setEnabled(false);
  ExcludeBtn->setText(QStringLiteral("Exclude"));
  Image->update();
}

void TLinearRegressionDlg::OKBtnClick() {
  if (Fitted) {
    ThePlatform().SetClipboardText(EquationBuffer);
    return;
  }
  if (Fit.LastTerm >= kRefusedLastTerm) {
    Fit.DoFit({});
    return;
  }
  auto refuse = [](QSpinBox* spin) {
    spin->setFocus();
    spin->selectAll();
    ErrorBeep();
  };
  if (SpinFirst->value() < MinRow || SpinFirst->value() > MaxRow - 2) return refuse(SpinFirst);
  if (SpinLast->value() > MaxRow) return refuse(SpinLast);
  FirstRow = SpinFirst->value();
  LastRow = SpinLast->value();
  TableStore* store = TableFormOf(RegressionTableKind);
  if (!store || !store->Columns || DependentIndex < 0) return;
  std::vector<int32_t> independents;
  for (int32_t index : IndependentIndex) independents.push_back(index + 1);
  const std::vector<RegressionRowRec> rows =
      GatherRegressionRows(*store->Columns, DependentIndex + 1, independents, FirstRow, LastRow, RowOffset);
  if (!Fit.DoFit(rows)) return;
  OKBtn->setText(QStringLiteral("Copy"));
  Cancel->setText(QStringLiteral("Done"));
  Fitted = true;
  MakeEqn(true);
  StatsBtn->setEnabled(true);
}

void TLinearRegressionDlg::StatsBtnClick() {
  TLinRegressStatsDlg stats(*this, this);
  stats.exec();
}

TLinRegressStatsDlg::TLinRegressStatsDlg(const TLinearRegressionDlg& owner, QWidget* parent)
    : FitStatsDlgBase(QStringLiteral("Linear Regression Coefficients"), kHelpLinearRegression, owner.Fit.LastTerm + 1, parent) {
  const LinearRegressionRec& fit = owner.Fit;
  NoPts->setText(QStringLiteral("No. points = %1").arg(fit.RowsUsed));
  rms->setText(QStringLiteral("rms = ") + FitExponentText(fit.RegRms, 5));
  bias->setText(QStringLiteral("bias = ") + FitExponentText(fit.RegBias, 5));
  const QString r2 = FitFixedText(fit.RegRSquared, 2);
  R2->setText(QStringLiteral("R^2 = ") + (r2.isEmpty() ? r2 : r2 + QStringLiteral("%")));
  for (int t = 0; t <= fit.LastTerm; ++t) {
    if (fit.ExcludedTerms[t])
      SetRow(t, QStringLiteral("*****"), QStringLiteral("*****"));
    else
      SetRow(t, FitExponentText(fit.RegCoefficients[t], 7), FitExponentText(fit.RegStdErrors[t], 7));
  }
}

void TLinRegressStatsDlg::OKBtnClick() {
  if (Clipbox->isChecked()) {
    QString text;
    for (int r = 0; r < Grid->rowCount(); ++r)
      text += Grid->item(r, 1)->text() + QLatin1Char('\t') + Grid->item(r, 2)->text() + QStringLiteral("\r\n");
    ThePlatform().SetClipboardText(ToZolText(text));
  }
  accept();
}

void LinearRegression1Click(QWidget* parent) {
  TLinearRegressionDlg dialog(parent);
  dialog.exec();
}
