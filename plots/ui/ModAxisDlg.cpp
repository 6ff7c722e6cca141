#include "plots/ui/ModAxisDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/DrawingFonts.h"
#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "platform/qt/QtPlatform.h"
#include "plots/PlotModel.h"
#include "plots/ui/ModPlotParts.h"
#include "plots/ui/ObjectDlgParts.h"

TModAxisDlg::TModAxisDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ModAxisDlg"));
  setWindowTitle(QStringLiteral("Modify Axis:"));
  setProperty("helpTopic", kHelpModifyAxes);
  RunState.DialogOpen = true;
  auto* layout = new QVBoxLayout(this);
  auto* axes = new QHBoxLayout;
  // Two exclusive sets of radio buttons share the dialog as parent.
  auto* axisGroup = new QButtonGroup(this);
  const char* const captions[] = {"X-axis (upper)", "X-Axis (lower)", "Y-Axis (left)", "Y-Axis (right)"};
  const char* const names[] = {"XAxis2", "Xaxis", "YAxis1", "YAxis2"};
  for (int32_t a : {1, 0, 2, 3}) {
    AxisButtons[a] = new QRadioButton(QString::fromLatin1(captions[a]), this);
    AxisButtons[a]->setObjectName(QString::fromLatin1(names[a]));
    axes->addWidget(AxisButtons[a]);
    axisGroup->addButton(AxisButtons[a]);
    connect(AxisButtons[a], &QRadioButton::clicked, this, [this, a] { AxisButtonClick(a); });
  }
  layout->addLayout(axes);

  auto* grid = new QGridLayout;
  MinVE = NamedEdit("MinVE", this);
  MaxVE = NamedEdit("MaxVE", this);
  IntervalV = NamedEdit("IntervalV", this);
  IntervalLabel = new QLabel(QStringLiteral("Interval"), this);
  grid->addWidget(new QLabel(QStringLiteral("Minimum"), this), 0, 0);
  grid->addWidget(MinVE, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Maximum"), this), 1, 0);
  grid->addWidget(MaxVE, 1, 1);
  grid->addWidget(IntervalLabel, 2, 0);
  grid->addWidget(IntervalV, 2, 1);
  AutoRescaleCB = NamedCheck("Automatic scaling", "AutoRescaleCB", this);
  LinearBox = new QRadioButton(QStringLiteral("Linear"), this);
  LinearBox->setObjectName(QStringLiteral("LinearBox"));
  LogBox = new QRadioButton(QStringLiteral("Log"), this);
  LogBox->setObjectName(QStringLiteral("LogBox"));
  auto* scaleGroup = new QButtonGroup(this);
  scaleGroup->addButton(LinearBox);
  scaleGroup->addButton(LogBox);
  LogTicks = NamedCheck("Show ticks at 2,3..9", "LogTicks", this);
  GridBox = NamedCheck("Grid lines", "GridBox", this);
  ZeroBox = NamedCheck("Zero line", "ZeroBox", this);
  GridsorTicksC = new QPushButton(this);
  GridsorTicksC->setObjectName(QStringLiteral("GridsorTicksC"));
  GridsorTicksC->setFlat(true);
  MinorTicksV = NamedEdit("MinorTicksV", this);
  ShowScaleBox = NamedCheck("Show scale", "ShowScaleBox", this);
  grid->addWidget(AutoRescaleCB, 3, 0, 1, 2);
  grid->addWidget(LinearBox, 0, 2);
  grid->addWidget(LogBox, 1, 2);
  grid->addWidget(LogTicks, 2, 2);
  grid->addWidget(GridBox, 3, 2);
  grid->addWidget(ZeroBox, 4, 2);
  grid->addWidget(GridsorTicksC, 4, 0);
  grid->addWidget(MinorTicksV, 4, 1);
  grid->addWidget(ShowScaleBox, 5, 0, 1, 2);
  layout->addLayout(grid);

  DisplayBox = new QGroupBox(QStringLiteral("Display"), this);
  DisplayBox->setObjectName(QStringLiteral("DisplayBox"));
  auto* display = new QHBoxLayout(DisplayBox);
  Stylebox = StyleMenuButton(this, [this](char style) {
    TakeControls();
    Model.SetStyle(style);
    ShowModel();
  }, [this] { return Model.Style; });
  DigitBox = DigitMenuButton(this, [this](int16_t digits) {
    TakeControls();
    Model.Digits = digits;
    ShowModel();
  }, [this] { return Model.Digits; });
  SFontBox = new QComboBox(DisplayBox);
  SFontBox->setObjectName(QStringLiteral("SFontBox"));
  for (const char* font : kPlotFontNames) SFontBox->addItem(QString::fromLatin1(font));
  SizeV = NamedEdit("SizeV", DisplayBox);
  ColorBox = ColourComboBox("ColorBox", DisplayBox);
  BoldBox = NamedCheck("Bold", "BoldBox", DisplayBox);
  ItalicBox = NamedCheck("Italic", "ItalicBox", DisplayBox);
  for (QWidget* w : std::initializer_list<QWidget*>{Stylebox, DigitBox, SFontBox, SizeV, ColorBox, BoldBox, ItalicBox})
    display->addWidget(w);
  layout->addWidget(DisplayBox);
  layout->addLayout(OkCancelRow(this, [this] { OKBtnClick(); }, [this] { CancelBtnClick(); }));

  connect(AutoRescaleCB, &QCheckBox::toggled, this, [this] { TakeControls(), ShowModel(); });
  connect(LogBox, &QRadioButton::toggled, this, [this](bool on) {
    if (loading_) return;
    TakeControls();
    Model.SetLog(on);
    ShowModel();
  });
  connect(GridBox, &QCheckBox::toggled, this, [this](bool on) {
    if (loading_) return;
    TakeControls();
    Model.SetGrid(on);
    ShowModel();
  });
  connect(GridsorTicksC, &QPushButton::clicked, this, [this] {
    TakeControls();
    if (Model.Grid) Model.ToggleMinorMode();
    ShowModel();
  });
  connect(ShowScaleBox, &QCheckBox::toggled, this, [this](bool on) {
    if (loading_) return;
    TakeControls();
    Model.SetShowScale(on);
    ShowModel();
  });
}

TModAxisDlg::~TModAxisDlg() { RunState.DialogOpen = false; }

bool TModAxisDlg::Prepare(int32_t axis) {
  if (!Model.Open(axis)) return false;
  setWindowTitle(FromZolText(Model.Caption));
  ShowModel();
  return true;
}

void TModAxisDlg::ShowModel() {
  loading_ = true;
  const ModifyAxisModel& m = Model;
  for (int32_t a = 0; a < 4; ++a) AxisButtons[a]->setChecked(a == m.AxisIndex);
  AxisButtons[kUpperXAxis]->setEnabled(m.UpperXEnabled);
  AxisButtons[kRightYAxis]->setEnabled(m.RightYEnabled);
  MinVE->setText(FromZolText(m.MinText));
  MaxVE->setText(FromZolText(m.MaxText));
  IntervalV->setText(FromZolText(m.IntervalText));
  for (QLineEdit* e : {MinVE, MaxVE, IntervalV}) e->setEnabled(m.LimitsEnabled());
  AutoRescaleCB->setChecked(m.AutoRescale);
  LinearBox->setChecked(!m.Log);
  LogBox->setChecked(m.Log);
  LogTicks->setChecked(m.LogTicks);
  LogTicks->setVisible(m.Log && !m.ColourBands);
  IntervalV->setVisible(m.IntervalShown());
  IntervalLabel->setVisible(m.IntervalShown());
  const bool linearOnly = !m.Log && !m.ColourBands;
  for (QWidget* w : std::initializer_list<QWidget*>{ZeroBox, GridsorTicksC, MinorTicksV}) w->setVisible(linearOnly);
  for (QWidget* w : std::initializer_list<QWidget*>{LinearBox, LogBox, GridBox}) w->setVisible(!m.ColourBands);
  GridBox->setChecked(m.Grid);
  ZeroBox->setChecked(m.ZeroLine);
  GridsorTicksC->setText(QString::fromLatin1(m.MinorModeCaption().c_str()));
  GridsorTicksC->setEnabled(m.Grid);
  MinorTicksV->setText(FromZolText(m.MinorTicksText));
  ShowScaleBox->setChecked(m.ShowScale);
  DisplayBox->setVisible(m.ShowScale);
  Stylebox->setText(QString(QChar(m.Style)));
  DigitBox->setText(QString::number(m.Digits));
  DigitBox->setEnabled(m.DigitsEnabled());
  SFontBox->setCurrentIndex(std::clamp<int>(m.Font, 0, SFontBox->count() - 1));
  SizeV->setText(FromZolText(m.SizeText));
  ColorBox->setCurrentIndex(std::clamp<int>(m.Color, 0, 15));
  BoldBox->setChecked(m.Bold);
  ItalicBox->setChecked(m.Italic);
  loading_ = false;
}

void TModAxisDlg::TakeControls() {
  if (loading_) return;
  ModifyAxisModel& m = Model;
  m.MinText = ToZolText(MinVE->text());
  m.MaxText = ToZolText(MaxVE->text());
  m.IntervalText = ToZolText(IntervalV->text());
  m.AutoRescale = AutoRescaleCB->isChecked();
  m.Log = LogBox->isChecked();
  m.LogTicks = LogTicks->isChecked();
  m.Grid = GridBox->isChecked();
  m.ZeroLine = ZeroBox->isChecked();
  m.MinorTicksText = ToZolText(MinorTicksV->text());
  m.ShowScale = ShowScaleBox->isChecked();
  m.Font = static_cast<int16_t>(SFontBox->currentIndex());
  m.SizeText = ToZolText(SizeV->text());
  m.Color = static_cast<int16_t>(ColorBox->currentIndex());
  m.Bold = BoldBox->isChecked();
  m.Italic = ItalicBox->isChecked();
}

void TModAxisDlg::FocusRefused(ModAxisField field) {
  QLineEdit* edit = field == ModAxisField::Minimum    ? MinVE
                    : field == ModAxisField::Maximum  ? MaxVE
                    : field == ModAxisField::Interval ? IntervalV
                    : field == ModAxisField::Size     ? SizeV
                                                      : MinorTicksV;
  edit->setFocus();
  edit->selectAll();
}

void TModAxisDlg::AxisButtonClick(int32_t axis) {
  TakeControls();
  const ModAxisField refused = Model.SelectAxis(axis);
  ShowModel();
  if (refused != ModAxisField::None) FocusRefused(refused);
}

void TModAxisDlg::OKBtnClick() {
  TakeControls();
  const ModAxisField refused = Model.Ok();
  if (refused != ModAxisField::None) return FocusRefused(refused);
  accept();
}

void TModAxisDlg::CancelBtnClick() { reject(); }

void TModAxisDlg::reject() {
  Model.Cancel();
  QDialog::reject();
}

bool ModifyAxisOfShownPlot(QWidget* parent, int32_t axis) {
  PlotWindowModel& window = ThePlotWindow();
  if (window.ShownPlot() == nullptr) return false;
  PlotsState.CurrentPlot = window.TabIndex + 1;
  TModAxisDlg dialog(parent);
  if (!dialog.Prepare(axis)) return false;
  return (RunModAxisDlg ? RunModAxisDlg(dialog) : dialog.exec()) == QDialog::Accepted;
}

void ModifyAxes1Click(QWidget* parent) {
  if (ModifyAxisOfShownPlot(parent, kLowerXAxis) && ThePlotWindow().Hooks.CheckHotWire)
    ThePlotWindow().Hooks.CheckHotWire();
}
