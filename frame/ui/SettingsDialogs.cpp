#include "frame/ui/SettingsDialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "foundation/Messages.h"
#include "frame/Defaults.h"
#include "frame/MainWindowState.h"
#include "frame/ToleranceSettings.h"
#include "language/UnitSystemChange.h"
#include "foundation/ui/NamedButton.h"
#include "platform/qt/QtPlatform.h"

namespace {

QSpinBox* Spin(QWidget* parent, const char* name, int low, int high, int step) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(QLatin1String(name));
  spin->setRange(low, high);
  spin->setSingleStep(step);
  return spin;
}

}  // namespace

TStopCritDlg::TStopCritDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("StopCritDlg"));
  setWindowTitle(QStringLiteral("Tolerances"));
  setProperty("helpTopic", kHelpTolerances);
  saved_ = StopCriteria;
  const ToleranceFieldsRec fields = ToleranceFieldsFor(StopCriteria, IntegrationSettings);

  pages_ = new QStackedWidget(this);
  auto* stopPage = new QGroupBox(QStringLiteral("Stop Criteria Parameters"));
  auto* stopForm = new QFormLayout(stopPage);
  const char* names[4] = {"Iters", "RelResid", "ChgVars", "Elapsed"};
  const char* labels[4] = {"No. of Iterations > ", "Relative Residuals < ", "Change in Variables < ",
                           "Elapsed Time (sec) > "};
  for (int i = 0; i < 4; ++i) {
    Edits[i] = new QLineEdit(FromZolText(fields.stop[i]), stopPage);
    Edits[i]->setObjectName(QLatin1String(names[i]));
    stopForm->addRow(QLatin1String(labels[i]), Edits[i]);
  }
  pages_->addWidget(stopPage);

  auto* stepPage = new QGroupBox(QStringLiteral("Automatic Step Size Selection Parameters"));
  auto* stepGrid = new QGridLayout(stepPage);
  FixedRB = new QRadioButton(QStringLiteral("Use fixed step size with"), stepPage);
  FixedRB->setObjectName(QStringLiteral("FixedRB"));
  VariableRB = new QRadioButton(QStringLiteral("Vary step at intervals of "), stepPage);
  VariableRB->setObjectName(QStringLiteral("VariableRB"));
  FixedEdit = Spin(stepPage, "FixedEdit", 10, 1000, 10);
  IntervalEdit = Spin(stepPage, "IntervalEdit", 1, 24, 1);
  stepGrid->addWidget(FixedRB, 0, 0);
  stepGrid->addWidget(FixedEdit, 0, 1);
  stepGrid->addWidget(new QLabel(QStringLiteral("steps")), 0, 2);
  stepGrid->addWidget(VariableRB, 1, 0);
  stepGrid->addWidget(IntervalEdit, 1, 1);
  stepGrid->addWidget(new QLabel(QStringLiteral("steps")), 1, 2);
  VariableInfoGB = new QGroupBox(stepPage);
  VariableInfoGB->setObjectName(QStringLiteral("VariableInfoGB"));
  auto* variableForm = new QFormLayout(VariableInfoGB);
  MinEdit = Spin(VariableInfoGB, "MinEdit", 5, 1000, 5);
  MaxEdit = Spin(VariableInfoGB, "MaxEdit", 50, 10000, 25);
  HalveEdit = new QLineEdit(FromZolText(fields.reduceThreshold), VariableInfoGB);
  HalveEdit->setObjectName(QStringLiteral("HalveEdit"));
  DoubleEdit = new QLineEdit(FromZolText(fields.increaseThreshold), VariableInfoGB);
  DoubleEdit->setObjectName(QStringLiteral("DoubleEdit"));
  variableForm->addRow(QStringLiteral("Minimum number of steps"), MinEdit);
  variableForm->addRow(QStringLiteral("Maximum number of steps"), MaxEdit);
  variableForm->addRow(QStringLiteral("Reduce step if rel. error >"), HalveEdit);
  variableForm->addRow(QStringLiteral("Increase step if rel. error <"), DoubleEdit);
  stepGrid->addWidget(VariableInfoGB, 2, 0, 1, 3);
  pages_->addWidget(stepPage);
  FixedEdit->setValue(fields.fixedCount);
  IntervalEdit->setValue(fields.interval);
  MinEdit->setValue(fields.minCount);
  MaxEdit->setValue(fields.maxCount);
  (fields.fixedSteps ? FixedRB : VariableRB)->setChecked(true);
  SwitchSteps(fields.fixedSteps);
  connect(FixedRB, &QRadioButton::toggled, this, [this](bool fixed) { SwitchSteps(fixed); });

  TabSet = new QTabBar(this);
  TabSet->setObjectName(QStringLiteral("TabSet"));
  TabSet->addTab(QStringLiteral("Stop Criteria"));
  TabSet->addTab(QStringLiteral("Integration"));
  connect(TabSet, &QTabBar::currentChanged, pages_, &QStackedWidget::setCurrentIndex);
  TabSet->setCurrentIndex(FrameDialogs.LastTolerancePage);
  pages_->setCurrentIndex(FrameDialogs.LastTolerancePage);

  OKBtn = NamedButton(this, "OKBtn", "OK");
  OKBtn->setDefault(true);
  StoreBtn = NamedButton(this, "Store", "Store");
  CancelBtn = NamedButton(this, "CancelBtn", "Cancel");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(OKBtn);
  buttons->addWidget(StoreBtn);
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);
  layout->addWidget(TabSet);
  layout->addLayout(buttons);

  connect(OKBtn, &QPushButton::clicked, this, [this] {
    if (!GetV()) return;
    RunState.CompiledOK = false;
    RunState.DocumentSaved = false;
    accept();
  });
  connect(StoreBtn, &QPushButton::clicked, this, [this] {
    if (!GetV()) return;
    StoreToleranceDefaults();
    RunState.DocumentSaved = false;
    accept();
  });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  // Cancel, Esc and the window's close all undo what a failed OK read.
  connect(this, &QDialog::rejected, this, [this] { StopCriteria = saved_; });
  connect(this, &QDialog::finished, this, [this] { FrameDialogs.LastTolerancePage = TabSet->currentIndex(); });
}

void TStopCritDlg::SwitchSteps(bool fixed) {
  VariableInfoGB->setVisible(!fixed);
  FixedEdit->setEnabled(fixed);
  IntervalEdit->setEnabled(!fixed);
}

bool TStopCritDlg::GetV() {
  ToleranceFieldsRec fields;
  for (int i = 0; i < 4; ++i) fields.stop[i] = ToZolText(Edits[i]->text());
  fields.fixedSteps = FixedRB->isChecked();
  fields.fixedCount = FixedEdit->value();
  fields.minCount = MinEdit->value();
  fields.maxCount = MaxEdit->value();
  fields.interval = IntervalEdit->value();
  fields.reduceThreshold = ToZolText(HalveEdit->text());
  fields.increaseThreshold = ToZolText(DoubleEdit->text());
  const int32_t bad = ReadToleranceFields(fields, StopCriteria, IntegrationSettings);
  if (bad < 0) return true;
  ErrorBeep();
  TabSet->setCurrentIndex(0);
  Edits[bad]->selectAll();
  Edits[bad]->setFocus();
  return false;
}

TUnitSysDlg::TUnitSysDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("UnitSysDlg"));
  setWindowTitle(QStringLiteral("Specify Unit System"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setProperty("helpTopic", kHelpUnitSystemDialog);
  saved_ = UnitSettings;
  auto* grid = new QGridLayout(this);
  struct PairRec {
    const char* group;
    QRadioButton** first;
    const char* firstName;
    const char* firstCaption;
    QRadioButton** second;
    const char* secondName;
    const char* secondCaption;
    bool secondChecked;
    void (*click)(bool second);
  };
  const PairRec pairs[] = {
      {"Unit System", &SIbutton, "SIbutton", "SI", &EngButton, "EngButton", "English",
       UnitSettings.UnitSystem == kUnitSystemEnglish,
       [](bool second) { UnitSettings.UnitSystem = second ? kUnitSystemEnglish : kUnitSystemSI; }},
      {"Spec. Properties", &MassButton, "MassButton", "Mass basis", &Molebutton, "Molebutton", "Mole basis",
       UnitSettings.MolarBasis != 0, [](bool second) { UnitSettings.MolarBasis = second ? 1 : 0; }},
      {"Trig Functions", &DegButton, "DegButton", "Degrees", &Radiansbutton, "Radiansbutton", "Radians",
       UnitSettings.AngleMode != 0, [](bool second) { SetAngleMode(UnitSettings, second ? 1 : 0); }},
      {"Pressure Units", &kPbutton, "kPbutton", "kPa", &baratmbutton, "baratmbutton", "bar",
       UnitSettings.SecondPressureUnit != 0, [](bool second) { UnitSettings.SecondPressureUnit = second ? 1 : 0; }},
      {"Temperature Units", &CFbutton, "CFbutton", "Celsius", &KRbutton, "KRbutton", "Kelvin",
       UnitSettings.AbsoluteTemperature != 0,
       [](bool second) { UnitSettings.AbsoluteTemperature = second ? 1 : 0; }},
  };
  int row = 0;
  for (const PairRec& pair : pairs) {
    auto* group = new QGroupBox(QLatin1String(pair.group), this);
    auto* box = new QVBoxLayout(group);
    *pair.first = new QRadioButton(QLatin1String(pair.firstCaption), group);
    (*pair.first)->setObjectName(QLatin1String(pair.firstName));
    *pair.second = new QRadioButton(QLatin1String(pair.secondCaption), group);
    (*pair.second)->setObjectName(QLatin1String(pair.secondName));
    box->addWidget(*pair.first);
    box->addWidget(*pair.second);
    (pair.secondChecked ? *pair.second : *pair.first)->setChecked(true);
    // Every click acts on the current settings at once; Cancel restores them.
    const auto click = pair.click;
    QRadioButton* second = *pair.second;
    connect(*pair.first, &QRadioButton::clicked, this, [this, click] {
      click(false);
      FixSIEng();
    });
    connect(second, &QRadioButton::clicked, this, [this, click] {
      click(true);
      FixSIEng();
    });
    grid->addWidget(group, row / 2, row % 2);
    ++row;
  }
  OKBtn = NamedButton(this, "OKBtn", "OK");
  OKBtn->setDefault(true);
  CancelBtn = NamedButton(this, "CancelBtn", "Cancel");
  Store = NamedButton(this, "Store", "Store");
  Store->setVisible(Program.ProgramDirWritable);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(Store);
  grid->addLayout(buttons, 3, 0, 1, 2);
  connect(OKBtn, &QPushButton::clicked, this, [this] {
    OKBtnClick();
    accept();
  });
  connect(Store, &QPushButton::clicked, this, [this] {
    OKBtnClick();
    DefaultUnitSettings = UnitSettings;
    SaveDefaults();
    accept();
  });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(this, &QDialog::rejected, this, [this] { UnitSettings = saved_; });
  FixSIEng();
}

void TUnitSysDlg::FixSIEng() {
  const bool english = UnitSettings.UnitSystem == kUnitSystemEnglish;
  kPbutton->setText(english ? QStringLiteral("psia") : QStringLiteral("kPa"));
  baratmbutton->setText(english ? QStringLiteral("atm") : QStringLiteral("bar"));
  CFbutton->setText(english ? QStringLiteral("Fahrenheit") : QStringLiteral("Celsius"));
  KRbutton->setText(english ? QStringLiteral("Rankine") : QStringLiteral("Kelvin"));
}

void TUnitSysDlg::OKBtnClick() { ApplyUnitSystemChange(true); }
