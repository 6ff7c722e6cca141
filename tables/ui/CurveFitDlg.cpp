#include "tables/ui/CurveFitDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "foundation/HelpTopics.h"
#include "foundation/Messages.h"
#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"
#include "foundation/Globals.h"
#include "foundation/ui/TitleWidth.h"
#include "language/ProblemData.h"
#include "platform/Platform.h"
#include "platform/qt/QtPlatform.h"
#include "plots/CurveFitPlot.h"
#include "plots/PlotDescriptions.h"
#include "plots/PlotModel.h"

namespace {

// The name from a plot text item: cut before its first "[", without blanks.
std::string AxisNameOf(const std::string& text) {
  std::string name = text.substr(0, text.find('['));
  std::erase(name, ' ');
  return name;
}

}  // namespace

void FitEquationView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().button());
  painter.setPen(Colour);
  const QFontMetrics normal(ArialFont(10));
  const int h = normal.height(), ascent = normal.ascent();
  int x = 0, y = 2, shift = 0;
  int size = 10;
  bool superscript = false, subscript = false;
  for (size_t i = 0; i < Text.size(); ++i) {
    const char c = Text[i];
    if (c == '\\') {
      const char next = i + 1 < Text.size() ? Text[i + 1] : '\0';
      if (next == 'u') {
        superscript = true;
        size = 8;
        shift -= 2;
        ++i;
      } else if (next == 'd') {
        subscript = true;
        size = superscript ? 7 : 8;
        shift += superscript ? h / 4 : h / 2;
        ++i;
      } else if (subscript) {
        subscript = false;
        size = superscript ? 8 : 10;
        shift -= superscript ? h / 4 : h / 2;
      } else if (superscript) {
        superscript = false;
        size = 10;
        shift += 2;
      }
      continue;
    }
    // The minus sign is drawn as an en dash, character 150.
    const QString glyph = c == '-' ? QString(QChar(0x2013)) : FromZolText(std::string(1, c));
    const QFont font = ArialFont(size);
    const int advance = QFontMetrics(font).horizontalAdvance(glyph);
    if (width() - x < 10) {
      x = 15;
      y += h + 2;
    }
    painter.setFont(font);
    painter.drawText(x, y + ascent + shift, glyph);
    x += advance;
  }
}

TCurveFitDlg::TCurveFitDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Curve Fit Plotted Data"));
  setProperty("helpTopic", kHelpCurveFit);
  Fit.XNameText = "?9";
  Fit.YNameText = "Y";
  auto* grid = new QGridLayout(this);
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(QStringLiteral("Plot"), this));
  ListBox = new QListWidget(this);
  ListBox->setObjectName(QStringLiteral("ListBox"));
  left->addWidget(ListBox);
  grid->addLayout(left, 0, 0);

  auto* form = new QGroupBox(QStringLiteral("Equation form"), this);
  auto* formLayout = new QGridLayout(form);
  const char* captions[] = {"", "Polynomial order", "Exponential", "Power", "Logarithmic", "Enter/edit equation"};
  for (int32_t kind = 1; kind <= 5; ++kind) {
    KindButtons[kind] = new QRadioButton(QString::fromLatin1(captions[kind]), form);
    formLayout->addWidget(KindButtons[kind], kind - 1, 0);
    connect(KindButtons[kind], &QRadioButton::clicked, this, [this, kind] { KindClick(kind); });
  }
  SpinDIG = new QSpinBox(form);
  SpinDIG->setObjectName(QStringLiteral("SpinDIG"));
  SpinDIG->setRange(0, 6);
  SpinDIG->setWrapping(true);
  formLayout->addWidget(SpinDIG, 0, 1);
  grid->addWidget(form, 0, 1);

  auto* names = new QGridLayout;
  XName = new QLineEdit(this);
  YName = new QLineEdit(this);
  names->addWidget(new QLabel(QStringLiteral("X-Name"), this), 0, 0);
  names->addWidget(XName, 0, 1);
  names->addWidget(new QLabel(QStringLiteral("Y-Name"), this), 1, 0);
  names->addWidget(YName, 1, 1);
  LegendBox = new QCheckBox(QStringLiteral("Place equation on plot"), this);
  CopyBox = new QCheckBox(QStringLiteral("Copy equation to Clipboard"), this);
  names->addWidget(LegendBox, 2, 0, 1, 2);
  names->addWidget(CopyBox, 3, 0, 1, 2);
  grid->addLayout(names, 0, 2);

  PaintEqn = new FitEquationView(this);
  PaintEqn->setFixedSize(407, 51);
  UserEqn = new QPlainTextEdit(this);
  UserEqn->setObjectName(QStringLiteral("UserEqn"));
  UserEqn->setFixedSize(407, 51);
  grid->addWidget(PaintEqn, 1, 0, 1, 3);
  grid->addWidget(UserEqn, 1, 0, 1, 3);

  auto* buttons = new QHBoxLayout;
  OKBtn = new QPushButton(QStringLiteral("Fit"), this);
  StatsBtn = new QPushButton(QStringLiteral("Stats"), this);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setProperty("helpTopic", kHelpFitDone);
  for (QPushButton* button : {OKBtn, StatsBtn, cancel}) {
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  grid->addLayout(buttons, 2, 0, 1, 3);
  // The dialog takes the size its captions need in the font in use, so that
  // no caption is cut; the user cannot resize it.
  grid->setSizeConstraint(QLayout::SetFixedSize);

  // The names the dialog opens with write the prompt into the equation memo.
  connect(XName, &QLineEdit::textChanged, this, &TCurveFitDlg::NameChange);
  connect(YName, &QLineEdit::textChanged, this, &TCurveFitDlg::NameChange);
  FormActivate();
  connect(ListBox, &QListWidget::currentRowChanged, this, &TCurveFitDlg::ListBoxClick);
  connect(SpinDIG, &QSpinBox::valueChanged, this, &TCurveFitDlg::SpinDIGChange);
  connect(UserEqn, &QPlainTextEdit::textChanged, this, &TCurveFitDlg::UserEqnChange);
  connect(OKBtn, &QPushButton::clicked, this, &TCurveFitDlg::OKBtnClick);
  connect(StatsBtn, &QPushButton::clicked, this, &TCurveFitDlg::StatsBtnClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TCurveFitDlg::FormActivate() {
  XName->setText(FromZolText(Fit.XNameText));
  YName->setText(FromZolText(Fit.YNameText));
  SelectedCurve = -1;
  Fit.FitKind = CurveFitSettings.FitKind;
  Fit.PolyOrder = CurveFitSettings.PolyOrder;
  {
    const QSignalBlocker block(SpinDIG);
    SpinDIG->setValue(Fit.PolyOrder);
  }
  ListBox->clear();
  if (MPR* plot = ThePlotWindow().ShownPlot())
    for (const PlotLine& curve : plot->Lines) ListBox->addItem(FromZolText(DescribePlotLine(&curve)));
  {
    const QSignalBlocker block(ListBox);
    ListBox->setCurrentRow(0);
  }
  KindButtons[Fit.FitKind]->setChecked(true);
  LegendBox->setChecked(CurveFitSettings.LegendOnPlot);
  CopyBox->setChecked(CurveFitSettings.CopyEquation);
  SetFit();
  if (GetSelectedPlotPtr()) GetAxisNames();
  if (Fit.FitKind == kFitUserEquation) {
    KindClick(kFitUserEquation);
    if (!CurveFitSettings.UserEquation.empty()) UserEqn->setPlainText(FromZolText(CurveFitSettings.UserEquation));
  } else {
    UserEqn->hide();
    MakeEqn(false);
  }
}

void TCurveFitDlg::SetFit() { SetPlotMode(false); }

void TCurveFitDlg::SetPlot() { SetPlotMode(true); }

void TCurveFitDlg::SetPlotMode(bool plot) {
  PlotMode = plot;
  OKBtn->setText(plot ? QStringLiteral("Plot") : QStringLiteral("Fit"));
  for (QWidget* widget : std::initializer_list<QWidget*>{LegendBox, CopyBox, StatsBtn}) widget->setEnabled(plot);
}

bool TCurveFitDlg::GetSelectedPlotPtr() {
  MPR* plot = ThePlotWindow().ShownPlot();
  const int row = ListBox->currentRow();
  if (!plot || row < 0 || static_cast<size_t>(row) >= plot->Lines.size()) {
    SelectedCurve = -1;
    ErrorBeep();
    return false;
  }
  SelectedCurve = row;
  const PlotLine& curve = plot->Lines[static_cast<size_t>(row)];
  const size_t count = UsablePoints(curve);
  Fit.SetData(std::span<const Extended>(curve.XValues.data(), count),
              std::span<const Extended>(curve.YValues.data(), count));
  return true;
}

void TCurveFitDlg::GetAxisNames() {
  MPR* plot = ThePlotWindow().ShownPlot();
  if (!plot || SelectedCurve < 0) return;
  const PlotLine& curve = plot->Lines[static_cast<size_t>(SelectedCurve)];
  std::string x = curve.XName, y = curve.YName;
  // Curves of no table take the plot's first two texts, its axis labels.
  if (curve.Source < 1 || curve.Source > 3) {
    x = plot->Texts.size() > 0 ? AxisNameOf(plot->Texts[0].Text) : "X";
    y = plot->Texts.size() > 1 ? AxisNameOf(plot->Texts[1].Text) : "Y";
  }
  XName->setText(FromZolText(x));
  YName->setText(FromZolText(y));
}

void TCurveFitDlg::ListBoxClick() {
  SetFit();
  if (GetSelectedPlotPtr()) GetAxisNames();
  MakeEqn(false);
}

void TCurveFitDlg::KindClick(int32_t kind) {
  Fit.FitKind = kind;
  CurveFitSettings.FitKind = kind;
  SetFit();
  KindButtons[kind]->setChecked(true);
  OKBtn->setEnabled(true);
  if (kind == kFitUserEquation) {
    PaintEqn->hide();
    UserEqn->show();
    UserEqn->selectAll();
    UserEqn->setFocus();
  } else {
    MakeEqn(false);
    PaintEqn->show();
    UserEqn->hide();
  }
}

void TCurveFitDlg::SpinDIGChange(int order) {
  Fit.PolyOrder = order;
  CurveFitSettings.PolyOrder = order;
  KindClick(kFitPolynomial);
}

void TCurveFitDlg::NameChange() {
  Fit.XNameText = ToZolText(XName->text());
  Fit.YNameText = ToZolText(YName->text());
  {
    const QSignalBlocker block(UserEqn);
    UserEqn->setPlainText(FromZolText(PromptHead + Fit.YNameText + " = f(" + Fit.XNameText + ").  " + PromptTail));
  }
  SetFit();
  MakeEqn(false);
}

void TCurveFitDlg::UserEqnChange() {
  SetFit();
  MakeEqn(false);
}

void TCurveFitDlg::MakeEqn(bool withValues) {
  Fit.XNameText = ToZolText(XName->text());
  Fit.YNameText = ToZolText(YName->text());
  if (Fit.FitKind == kFitUserEquation && !withValues) return;
  PaintEqn->Text = Fit.MakeEqn(withValues, false);
  PaintEqn->Colour = withValues ? Qt::red : Qt::blue;
  PaintEqn->update();
}

void TCurveFitDlg::OKBtnClick() {
  if (PlotMode) {
    const bool legend = LegendBox->isChecked();
    CurveFitSettings.LegendOnPlot = legend;
    MakePlot(Fit, SelectedCurve, legend, Fit.MakeEqn(true, false));
    Calc.PlotRefreshPending = true;
    RunState.DocumentSaved = false;
    CurveFitSettings.CopyEquation = CopyBox->isChecked();
    if (CopyBox->isChecked()) ThePlatform().SetClipboardText(Fit.MakeEqn(true, true));
    accept();
    return;
  }
  if (!GetSelectedPlotPtr()) return;
  if (Fit.FitKind == kFitPolynomial && Fit.PolyOrder >= Fit.PointCount) {
    const std::string text = "A mininum of " + std::to_string(Fit.PolyOrder + 1) + " data points are required.";
    ShowMessageKind(text, kKindWarning, true);
    return;
  }
  if (Fit.FitKind == kFitUserEquation) {
    if (!Fit.CheckUserEqn(ToZolText(UserEqn->toPlainText()))) {
      UserEqn->selectAll();
      UserEqn->setFocus();
      return;
    }
    if (RunGuesses ? !RunGuesses(*this) : TcfGuessDlg(Fit, this).exec() != QDialog::Accepted) return;
  }
  ThePlatform().SetBusyCursor(true);
  const int32_t error = Fit.doCurveFit(Fit.FitKind, Fit.PolyOrder);
  ThePlatform().SetBusyCursor(false);
  if (error != 0) return;
  if (Fit.FitKind == kFitUserEquation) {
    UserEqn->hide();
    PaintEqn->show();
  }
  SetPlot();
  MakeEqn(true);
}

void TCurveFitDlg::StatsBtnClick() {
  TCFStatsDlg stats(Fit, this);
  stats.exec();
}

TcfGuessDlg::TcfGuessDlg(CurveFit& fit, QWidget* parent) : QDialog(parent), fit_(fit) {
  setWindowTitle(FromZolText(CurveFitSettings.UserEquation));
  setProperty("helpTopic", kHelpFitGuesses);
  auto* layout = new QVBoxLayout(this);
  Grid = new QTableWidget(7, 4, this);
  Grid->verticalHeader()->hide();
  Grid->setHorizontalHeaderLabels({QString(), QStringLiteral("         Guess"), QStringLiteral("         Lower"),
                                   QStringLiteral("         Upper")});
  Grid->setColumnWidth(0, 52);
  for (int c = 1; c < 4; ++c) Grid->setColumnWidth(c, 107);
  for (int32_t k = 0; k < 7; ++k) {
    const VariableRec* var = fit.CoefficientVariableAt(k);
    Grid->setItem(k, 0, new QTableWidgetItem(var ? QStringLiteral("    a%1").arg(fit.FitPosition[k]) : QString()));
    const Extended values[3] = {var ? var->Guess : 0, var ? var->Lower : 0, var ? var->Upper : 0};
    for (int c = 1; c < 4; ++c) {
      const QString text = FromZolText(FormatNumber(PackDisplayFormat(kStyleExponential, 4), values[c - 1]));
      Grid->setItem(k, c, new QTableWidgetItem(var ? QStringLiteral("  ") + text : QString()));
    }
  }
  FitGridColumns(*Grid);
  layout->addWidget(Grid);
  auto* settings = new QGridLayout;
  MaxIt = new QLineEdit(QString::number(CurveFitSettings.MaxIterations), this);
  tol = new QLineEdit(FromZolText(FormatNumber(PackDisplayFormat(kStyleExponential, 3), CurveFitSettings.Tolerance)), this);
  settings->addWidget(new QLabel(QStringLiteral("Maximum Iterations = "), this), 0, 0);
  settings->addWidget(MaxIt, 0, 1);
  settings->addWidget(new QLabel(QStringLiteral("Stopping tolerance ="), this), 1, 0);
  settings->addWidget(tol, 1, 1);
  layout->addLayout(settings);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  ok->setObjectName(QStringLiteral("OKBtn"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &TcfGuessDlg::OKBtnClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TcfGuessDlg::OKBtnClick() {
  bool allRead = true;
  for (int32_t k = 0; k < 7; ++k) {
    VariableRec* var = fit_.CoefficientVariableAt(k);
    if (!var) continue;
    Extended* targets[3] = {&var->Guess, &var->Lower, &var->Upper};
    for (int c = 1; c < 4; ++c) {
      // The limits open as "-infinity" and "infinity", which only the
      // user's number reader takes back.
      bool read = false;
      const Extended value = ParseNumber(ToZolText(Grid->item(k, c)->text()), read);
      if (read) {
        *targets[c - 1] = value;
      } else if (allRead) {
        allRead = false;
        Grid->setCurrentCell(k, c);
        Grid->setFocus();
        ErrorBeep();
      }
    }
  }
  if (!allRead) return;
  int32_t iterations = 0;
  if (!ParseInteger(ToZolText(MaxIt->text().trimmed()), iterations) || iterations < 2) {
    MaxIt->setFocus();
    MaxIt->selectAll();
    ErrorBeep();
    return;
  }
  CurveFitSettings.MaxIterations = iterations;
  bool read = false;
  const Extended tolerance = ParseNumber(ToZolText(tol->text()), read);
  if (!read) {
    tol->setFocus();
    tol->selectAll();
    ErrorBeep();
    return;
  }
  CurveFitSettings.Tolerance = tolerance;
  accept();
}

TCFStatsDlg::TCFStatsDlg(const CurveFit& fit, QWidget* parent)
    : FitStatsDlgBase(QStringLiteral("Curve Fit Statistics"), kHelpFitStatistics, 7, parent) {
  NoPts->setText(QStringLiteral("No. points = %1").arg(fit.PointCount));
  rms->setText(QStringLiteral("rms = ") + FitExponentText(fit.FitRms, 5));
  bias->setText(QStringLiteral("bias = ") + FitExponentText(fit.FitBias, 5));
  // A user-equation fit has no R^2 (-1): its iteration count stands there.
  const bool hasR2 = fit.FitRSquared > 0 && fit.FitRSquared != BlankValue;
  R2->setText(hasR2 ? QStringLiteral("R^2 = ") + FitFixedText(fit.FitRSquared, 2) + QStringLiteral("%")
                    : QStringLiteral("No. iterations = %1").arg(CurveFitSettings.IterationsDone));
  for (int32_t k = 0; k < fit.FitCount; ++k) {
    const int32_t number = fit.FitPosition[k];
    if (number >= 0 && number < 7)
      SetRow(number, FitExponentText(fit.Coefficients[k], 7), FitExponentText(fit.StdErrors[k], 7));
  }
  connect(Grid, &QTableWidget::itemSelectionChanged, this, [this] {
    if (Grid->selectedItems().size() > 1) Clipbox->setChecked(true);
  });
}

void TCFStatsDlg::OKBtnClick() {
  if (Clipbox->isChecked()) {
    const QList<QTableWidgetSelectionRange> ranges = Grid->selectedRanges();
    const QTableWidgetSelectionRange range =
        ranges.isEmpty() ? QTableWidgetSelectionRange(0, 1, Grid->rowCount() - 1, 2) : ranges.first();
    QString text;
    for (int r = range.topRow(); r <= range.bottomRow(); ++r) {
      if (Grid->item(r, 1)->text().isEmpty()) continue;
      if (text.endsWith(QLatin1Char('\t'))) text.back() = QLatin1Char('\r');
      if (range.leftColumn() <= 1) text += Grid->item(r, 1)->text() + QLatin1Char('\t');
      if (range.rightColumn() >= 2) text += Grid->item(r, 2)->text() + QLatin1Char('\r');
    }
    if (text.endsWith(QLatin1Char('\t'))) text.chop(1);
    ThePlatform().SetClipboardText(ToZolText(text));
  }
  accept();
}

void CurveFit1Click(QWidget* parent) {
  if (ThePlotWindow().ShownPlot() == nullptr) return;
  TCurveFitDlg dialog(parent);
  dialog.exec();
}
