#include "plots/ui/ModPlotDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "platform/qt/QtPlatform.h"
#include "plots/PlotModel.h"
#include "plots/ui/HotWirePropDlg.h"
#include "plots/ui/ModPlotParts.h"
#include "plots/ui/ObjectDlgParts.h"

namespace {

// Tall enough for the largest symbol (18 pixels).
constexpr QSize kSymbolItemSize(48, 24);

QComboBox* NamedCombo(const char* name, QWidget* parent, std::initializer_list<const char*> items) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  for (const char* item : items) box->addItem(QString::fromLatin1(item));
  return box;
}

QRadioButton* NamedRadio(const char* caption, QWidget* parent) {
  auto* button = new QRadioButton(QString::fromLatin1(caption), parent);
  button->setObjectName(QString::fromLatin1(caption) + QStringLiteral("RB"));
  return button;
}

}  // namespace

TModPlot::TModPlot(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ModPlot"));
  setWindowTitle(QStringLiteral("Modify Plot"));
  setProperty("helpTopic", kHelpModifyPlot);
  RunState.DialogOpen = true;
  auto* layout = new QVBoxLayout(this);
  auto* title = new QHBoxLayout;
  title->addWidget(new QLabel(QStringLiteral("Title:"), this));
  TitleEdit = NamedEdit("TitleEdit", this);
  title->addWidget(TitleEdit);
  layout->addLayout(title);
  PlotListBox = new QListWidget(this);
  PlotListBox->setObjectName(QStringLiteral("PlotListBox"));
  layout->addWidget(PlotListBox);
  Delete = new QPushButton(QStringLiteral("Delete"), this);
  Delete->setObjectName(QStringLiteral("Delete"));
  layout->addWidget(Delete);

  auto* curve = new QGridLayout;
  PlotLineGroup = new QGroupBox(QStringLiteral("Plot line"), this);
  auto* line = new QHBoxLayout(PlotLineGroup);
  LineBox = new QComboBox(PlotLineGroup);
  LineBox->setObjectName(QStringLiteral("LineBox"));
  LineBox->setIconSize(kBoxItemSize);
  for (int32_t i = 0; i < static_cast<int32_t>(std::size(kLineNames)); ++i)
    LineBox->addItem(LineStyleIcon(i), QString::fromLatin1(kLineNames[i]));
  ColorBox = ColourComboBox("ColorBox", PlotLineGroup);
  line->addWidget(LineBox);
  line->addWidget(ColorBox);
  curve->addWidget(PlotLineGroup, 0, 0);
  auto* symbolGroup = new QGroupBox(QStringLiteral("Symbol"), this);
  auto* symbol = new QHBoxLayout(symbolGroup);
  SymbolBox = new QComboBox(symbolGroup);
  SymbolBox->setObjectName(QStringLiteral("SymbolBox"));
  SymbolBox->setIconSize(kSymbolItemSize);
  SymbolBox->addItem(QStringLiteral("None"));
  for (int i = 1; i <= 21; ++i) SymbolBox->addItem(QString());
  SizeTrack = new QSlider(Qt::Horizontal, symbolGroup);
  SizeTrack->setObjectName(QStringLiteral("SizeTrack"));
  SizeTrack->setRange(4, 18);
  ShowSymbolEdit = new QSpinBox(symbolGroup);
  ShowSymbolEdit->setObjectName(QStringLiteral("ShowSymbolEdit"));
  ShowSymbolEdit->setRange(1, 999);
  symbol->addWidget(SymbolBox);
  symbol->addWidget(SizeTrack);
  symbol->addWidget(new QLabel(QStringLiteral("Show every"), symbolGroup));
  symbol->addWidget(ShowSymbolEdit);
  symbol->addWidget(new QLabel(QStringLiteral("points"), symbolGroup));
  curve->addWidget(symbolGroup, 0, 1);
  SmoothingBox = NamedCheck("Spline fit", "SmoothingBox", this);
  AutoUpdate = NamedCheck("Automatic update", "AutoUpdate", this);
  HotWirePropsB = new QPushButton(QStringLiteral("Data"), this);
  HotWirePropsB->setObjectName(QStringLiteral("HotWirePropsB"));
  curve->addWidget(SmoothingBox, 1, 0);
  curve->addWidget(AutoUpdate, 1, 1);
  curve->addWidget(HotWirePropsB, 1, 2);
  auto* xAxis = new QGroupBox(QStringLiteral("X-axis"), this);
  auto* xRow = new QHBoxLayout(xAxis);
  X1RB = NamedRadio("X1", xAxis);
  X2RB = NamedRadio("X2", xAxis);
  xRow->addWidget(X1RB);
  xRow->addWidget(X2RB);
  auto* yAxis = new QGroupBox(QStringLiteral("Y-axis"), this);
  auto* yRow = new QHBoxLayout(yAxis);
  Y1RB = NamedRadio("Y1", yAxis);
  Y2RB = NamedRadio("Y2", yAxis);
  yRow->addWidget(Y1RB);
  yRow->addWidget(Y2RB);
  auto* errors = new QGroupBox(QStringLiteral("Error bars"), this);
  auto* eRow = new QHBoxLayout(errors);
  ErrorBarsXCB = NamedCheck("X-axis", "ErrorBarsXCB", errors);
  ErrorBarsYCB = NamedCheck("Y-axis", "ErrorBarsYCB", errors);
  eRow->addWidget(ErrorBarsXCB);
  eRow->addWidget(ErrorBarsYCB);
  curve->addWidget(xAxis, 2, 0);
  curve->addWidget(yAxis, 2, 1);
  curve->addWidget(errors, 2, 2);
  layout->addLayout(curve);

  auto* border = new QGroupBox(QStringLiteral("Border"), this);
  auto* bRow = new QHBoxLayout(border);
  BorderLineBox = NamedCombo("BorderLineBox", border, {"Normal", "Thick"});
  BorderLineBox->setIconSize(kBoxItemSize);
  for (int i : {0, 1}) BorderLineBox->setItemIcon(i, LineWidthIcon(i + 1, false));
  BorderColorBox = ColourComboBox("BorderColorBox", border);
  Width = NamedEdit("Width", border);
  Height = NamedEdit("Height", border);
  WidthLabel = new QLabel(border);
  HeightLabel = new QLabel(border);
  for (QWidget* w : std::initializer_list<QWidget*>{BorderLineBox, BorderColorBox, Width, WidthLabel, Height, HeightLabel})
    bRow->addWidget(w);
  layout->addWidget(border);
  GridLinesBox = new QGroupBox(QStringLiteral("Grid lines"), this);
  GridLinesBox->setObjectName(QStringLiteral("GridLinesBox"));
  auto* gRow = new QHBoxLayout(GridLinesBox);
  GridLineBox = NamedCombo("GridLineBox", GridLinesBox, {"Normal", "Thick"});
  GridLineBox->setIconSize(kBoxItemSize);
  for (int i : {0, 1}) GridLineBox->setItemIcon(i, LineWidthIcon(1, i == 1));
  GridColorBox = ColourComboBox("GridColorBox", GridLinesBox);
  gRow->addWidget(GridLineBox);
  gRow->addWidget(GridColorBox);
  layout->addWidget(GridLinesBox);
  auto* options = new QHBoxLayout;
  XChange = NamedCheck("Exchange X and Y", "XChange", this);
  WhiteBG = NamedCheck("White background", "WhiteBG", this);
  BandedLegendBox = NamedCheck("Include legend", "BandedLegendBox", this);
  options->addWidget(XChange);
  options->addWidget(WhiteBG);
  options->addWidget(BandedLegendBox);
  layout->addLayout(options);
  auto* buttons = OkCancelRow(this, [this] { OKBtnClick(); }, [this] { CancelBtnClick(); });
  auto* apply = new QPushButton(QStringLiteral("Apply"), this);
  apply->setObjectName(QStringLiteral("Apply"));
  buttons->insertWidget(1, apply);
  layout->addLayout(buttons);

  connect(PlotListBox, &QListWidget::currentRowChanged, this, [this] {
    if (!loading_) PlotListBoxClick();
  });
  connect(Delete, &QPushButton::clicked, this, [this] { DeleteClick(); });
  connect(HotWirePropsB, &QPushButton::clicked, this, [this] { HotWirePropsBClick(); });
  connect(apply, &QPushButton::clicked, this, [this] { ApplyClick(); });
  connect(AutoUpdate, &QCheckBox::toggled, this, [this](bool on) { HotWirePropsB->setEnabled(on); });
  // The symbols show in the chosen size and colour.
  connect(SizeTrack, &QSlider::valueChanged, this, [this] { DrawSymbolItems(); });
  connect(ColorBox, &QComboBox::currentIndexChanged, this, [this] { DrawSymbolItems(); });
  DrawSymbolItems();
  connect(SymbolBox, &QComboBox::currentIndexChanged, this, [this](int symbol) {
    SizeTrack->setEnabled(symbol != 0 && symbol < 16);
    ShowSymbolEdit->setEnabled(symbol != 0);
    if (symbol >= 16 && !loading_) LineBox->setCurrentIndex(0);
  });
  connect(BandedLegendBox, &QCheckBox::toggled, this, [this](bool on) {
    if (!loading_) Model.SetIncludeLegend(on);
  });
}

TModPlot::~TModPlot() { RunState.DialogOpen = false; }

void TModPlot::DrawSymbolItems() {
  const int32_t color = std::max(ColorBox->currentIndex(), 0);
  for (int32_t symbol = 1; symbol <= 15; ++symbol)
    SymbolBox->setItemIcon(symbol, SymbolIcon(symbol, color, SizeTrack->value(), kSymbolItemSize));
  // The bar patterns look as Plot Setup offers them.
  for (int32_t symbol = 16; symbol <= 21; ++symbol)
    SymbolBox->setItemIcon(symbol, SymbolIcon(symbol, 0, kPlainSymbolSize, kSymbolItemSize));
}

bool TModPlot::Prepare() {
  if (!Model.Open()) return false;
  setWindowTitle(FromZolText(Model.Caption));
  TitleEdit->setText(FromZolText(Model.TitleText));
  ShowModel();
  return true;
}

void TModPlot::ShowModel() {
  loading_ = true;
  const ModifyPlotModel& m = Model;
  PlotListBox->clear();
  for (const std::string& item : m.CurveList) PlotListBox->addItem(FromZolText(item));
  PlotListBox->setCurrentRow(m.CurrentCurve);
  Delete->setEnabled(m.CurrentCurve >= 0);
  LineBox->setCurrentIndex(std::clamp<int>(m.LineType, 0, 6));
  ColorBox->setCurrentIndex(std::clamp<int>(m.LineColor, 0, 15));
  SymbolBox->setCurrentIndex(std::clamp<int>(m.Symbol, 0, 21));
  SizeTrack->setValue(m.SymbolSize);
  ShowSymbolEdit->setMaximum(std::max(1, ThePlotWindow().ShownPlot() != nullptr && m.CurrentCurve >= 0
                                             ? ThePlotWindow().ShownPlot()->Lines[static_cast<size_t>(m.CurrentCurve)].PointCount - 1
                                             : 999));
  ShowSymbolEdit->setValue(m.SymbolEvery);
  SmoothingBox->setChecked(m.Spline);
  SmoothingBox->setEnabled(m.SplineEnabled);
  AutoUpdate->setChecked(m.AutoUpdate);
  AutoUpdate->setEnabled(m.AutoUpdateEnabled);
  HotWirePropsB->setEnabled(m.DataEnabled);
  X1RB->setChecked(!m.UpperX);
  X2RB->setChecked(m.UpperX);
  Y1RB->setChecked(!m.RightY);
  Y2RB->setChecked(m.RightY);
  for (QRadioButton* b : {X1RB, X2RB}) b->setEnabled(m.XAxesEnabled);
  for (QRadioButton* b : {Y1RB, Y2RB}) b->setEnabled(m.YAxesEnabled);
  ErrorBarsXCB->setChecked(m.ErrorBarsX);
  ErrorBarsXCB->setEnabled(m.ErrorBarsXEnabled);
  ErrorBarsYCB->setChecked(m.ErrorBarsY);
  ErrorBarsYCB->setEnabled(m.ErrorBarsYEnabled);
  PlotLineGroup->setVisible(m.ExchangeXYShown);
  XChange->setVisible(m.ExchangeXYShown);
  XChange->setChecked(m.ExchangeXYChecked);
  BandedLegendBox->setVisible(m.IncludeLegendShown);
  BandedLegendBox->setChecked(m.IncludeLegend);
  GridLinesBox->setVisible(m.GridGroupShown);
  Width->setText(FromZolText(m.WidthText));
  Height->setText(FromZolText(m.HeightText));
  WidthLabel->setText(FromZolText(m.UnitLabel));
  HeightLabel->setText(FromZolText(m.UnitLabel));
  BorderColorBox->setCurrentIndex(std::clamp<int>(m.BorderColor, 0, 15));
  WhiteBG->setChecked(m.WhiteBackground);
  GridColorBox->setCurrentIndex(std::clamp<int>(m.GridColor, 0, 15));
  GridLineBox->setCurrentIndex(m.GridStyle);
  BorderLineBox->setCurrentIndex(m.ThickFrame ? 1 : 0);
  loading_ = false;
}

void TModPlot::TakeControls() {
  ModifyPlotModel& m = Model;
  m.TitleText = ToZolText(TitleEdit->text());
  m.LineType = static_cast<int16_t>(LineBox->currentIndex());
  m.LineColor = static_cast<int16_t>(ColorBox->currentIndex());
  m.Symbol = static_cast<int16_t>(SymbolBox->currentIndex());
  m.SymbolSize = static_cast<int16_t>(SizeTrack->value());
  m.SymbolEvery = static_cast<int16_t>(ShowSymbolEdit->value());
  m.Spline = SmoothingBox->isChecked();
  m.AutoUpdate = AutoUpdate->isChecked();
  m.UpperX = X2RB->isChecked();
  m.RightY = Y2RB->isChecked();
  m.ErrorBarsX = ErrorBarsXCB->isChecked();
  m.ErrorBarsY = ErrorBarsYCB->isChecked();
  m.ExchangeXYChecked = XChange->isChecked();
  m.WidthText = ToZolText(Width->text());
  m.HeightText = ToZolText(Height->text());
  m.BorderColor = static_cast<int16_t>(BorderColorBox->currentIndex());
  m.WhiteBackground = WhiteBG->isChecked();
  m.GridColor = static_cast<int16_t>(GridColorBox->currentIndex());
  m.GridStyle = static_cast<int16_t>(GridLineBox->currentIndex());
  m.ThickFrame = BorderLineBox->currentIndex() == 1;
}

bool TModPlot::Refused(ModPlotField field) {
  QLineEdit* edit = field == ModPlotField::Width ? Width : field == ModPlotField::Height ? Height : nullptr;
  if (edit != nullptr) {
    edit->setFocus();
    edit->selectAll();
  }
  return field != ModPlotField::None;
}

void TModPlot::PlotListBoxClick() {
  Model.PlotListBoxClick(PlotListBox->currentRow());
  ShowModel();
}

void TModPlot::DeleteClick() {
  TakeControls();
  Model.DeleteClick();
  ShowModel();
}

void TModPlot::HotWirePropsBClick() {
  const MPR* plot = ThePlotWindow().ShownPlot();
  if (plot == nullptr || Model.CurrentCurve < 0) return;
  THotWirePropDlg dialog(this);
  dialog.Model.Preset(plot->Lines[static_cast<size_t>(Model.CurrentCurve)]);
  dialog.Prepare();
  if ((RunHotWirePropDlg ? RunHotWirePropDlg(dialog) : dialog.exec()) == QDialog::Accepted)
    Model.TakeLinkEdit(dialog.Model.Result());
}

void TModPlot::ApplyClick() {
  TakeControls();
  if (Refused(Model.Apply())) return;
  ShowModel();
}

void TModPlot::OKBtnClick() {
  TakeControls();
  if (Refused(Model.Ok())) return;
  accept();
}

void TModPlot::CancelBtnClick() { reject(); }

void TModPlot::reject() {
  Model.Cancel();
  QDialog::reject();
}

void ModifyPlot1Click(QWidget* parent) {
  PlotWindowModel& window = ThePlotWindow();
  if (PlotsState.PlotList.empty() || window.ShownPlot() == nullptr) {
    PlotsState.CurrentPlot = 0;
    return;
  }
  if (window.Hooks.Show) window.Hooks.Show();
  PlotsState.CurrentPlot = window.TabIndex + 1;
  TModPlot dialog(parent);
  if (!dialog.Prepare()) return;
  RunModPlotDlg ? RunModPlotDlg(dialog) : dialog.exec();
}
