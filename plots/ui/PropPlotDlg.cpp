#include "plots/ui/PropPlotDlg.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "foundation/FileLookup.h"
#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "foundation/Messages.h"
#include "platform/Platform.h"
#include "platform/qt/QtPlatform.h"
#include "plots/ui/ModPlotParts.h"

namespace {

const char* const kTypeCaptions[] = {"T - s", "T - v", "P - v", "P - h", "", "h - s", "T - h"};
const char* const kTypeNames[] = {"TSB", "TVB", "PVB", "PHB", "", "HSB", "THB"};

// The form's names of the row controls: CheckBox1-4, 9, 10 in the first
// group, 11-16 in the second.
int32_t ControlNumber(int32_t tag) { return tag == 5 ? 9 : (tag == 6 ? 10 : tag); }

}  // namespace

void TMarkGroupBox::mousePressEvent(QMouseEvent* event) {
  if (Pressed) Pressed(static_cast<int>(event->position().x()));
  QGroupBox::mousePressEvent(event);
}

TPropPlotDlg::TPropPlotDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Property Plot Information"));
  setProperty("helpTopic", kHelpPropertyPlot);
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  left->addWidget(ListBox1);
  FluidInfo = new QPushButton(QStringLiteral("Fluid Info"), this);
  FluidInfo->setObjectName(QStringLiteral("FluidInfo"));
  left->addWidget(FluidInfo);
  layout->addLayout(left);

  auto* right = new QVBoxLayout;
  PlotTypeGB = new QGroupBox(QStringLiteral("Type"), this);
  PlotTypeGB->setObjectName(QStringLiteral("PlotTypeGB"));
  auto* types = new QGridLayout(PlotTypeGB);
  int slot = 0;
  for (uint8_t type = 0; type < TypeButtons.size(); ++type) {
    if (type == kDiagramPsychrometric) continue;
    auto* button = new QRadioButton(QString::fromLatin1(kTypeCaptions[type]), PlotTypeGB);
    button->setObjectName(QString::fromLatin1(kTypeNames[type]));
    types->addWidget(button, slot / 3, slot % 3);
    ++slot;
    TypeButtons[type] = button;
    connect(button, &QRadioButton::clicked, this, [this, type] {
      Model.SetDiagramType(type);
      ShowModel();
    });
  }
  right->addWidget(PlotTypeGB);

  auto* groups = new QHBoxLayout;
  GroupBox1 = new TMarkGroupBox(this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox2 = new TMarkGroupBox(this);
  GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
  BuildRows(GroupBox1, 1);
  BuildRows(GroupBox2, 11);
  GroupBox1->Pressed = [this](int x) {
    Model.GroupClick(1, x);
    ShowModel();
  };
  GroupBox2->Pressed = [this](int x) {
    Model.GroupClick(2, x);
    ShowModel();
  };
  groups->addWidget(GroupBox1);
  groups->addWidget(GroupBox2);
  right->addLayout(groups);

  doQualityB = new QCheckBox(QStringLiteral("Show lines of constant quality"), this);
  doQualityB->setObjectName(QStringLiteral("doQualityB"));
  connect(doQualityB, &QCheckBox::clicked, this, [this](bool on) { Model.SetQualityLines(on); });
  right->addWidget(doQualityB);

  auto* psych = new QHBoxLayout;
  PressureGB = new QGroupBox(QStringLiteral("Pressure"), this);
  PressureGB->setObjectName(QStringLiteral("PressureGB"));
  auto* pressure = new QHBoxLayout(PressureGB);
  PressureV = new QLineEdit(PressureGB);
  PressureV->setObjectName(QStringLiteral("PressureV"));
  PressureUnits = new QLabel(PressureGB);
  pressure->addWidget(PressureV);
  pressure->addWidget(PressureUnits);
  psych->addWidget(PressureGB);
  TemperatureGB = new QGroupBox(QStringLiteral("Temperature"), this);
  TemperatureGB->setObjectName(QStringLiteral("TemperatureGB"));
  auto* temperature = new QHBoxLayout(TemperatureGB);
  TLowEB = new QLineEdit(TemperatureGB);
  TLowEB->setObjectName(QStringLiteral("TLowEB"));
  THighEB = new QLineEdit(TemperatureGB);
  THighEB->setObjectName(QStringLiteral("THighEB"));
  TempUnits1 = new QLabel(TemperatureGB);
  TempUnits2 = new QLabel(TemperatureGB);
  temperature->addWidget(new QLabel(QStringLiteral("from"), TemperatureGB));
  temperature->addWidget(TLowEB);
  temperature->addWidget(TempUnits1);
  temperature->addWidget(new QLabel(QStringLiteral("to"), TemperatureGB));
  temperature->addWidget(THighEB);
  temperature->addWidget(TempUnits2);
  psych->addWidget(TemperatureGB);
  right->addLayout(psych);
  connect(PressureV, &QLineEdit::textEdited, this, [this](const QString& t) { Model.PressureText = ToZolText(t); });
  connect(TLowEB, &QLineEdit::textEdited, this, [this](const QString& t) { Model.TLowText = ToZolText(t); });
  connect(THighEB, &QLineEdit::textEdited, this, [this](const QString& t) { Model.THighText = ToZolText(t); });
  MollierCB = new QCheckBox(QStringLiteral("Mollier format"), this);
  MollierCB->setObjectName(QStringLiteral("MollierCB"));
  connect(MollierCB, &QCheckBox::clicked, this, [this](bool on) { Model.Mollier = on; });
  right->addWidget(MollierCB);

  right->addLayout(OkCancelButtons(this, OKBtn, CancelBtn));
  layout->addLayout(right);
  connect(OKBtn, &QPushButton::clicked, this, &TPropPlotDlg::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(FluidInfo, &QPushButton::clicked, this, &TPropPlotDlg::FluidInfoClick);

  Model.FormActivate();
  for (const std::string& name : Model.Names) ListBox1->addItem(FromZolText(name));
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row < 0 || row == Model.Position) return;
    Model.PreviousPosition = Model.Position;
    Model.Position = row;
    Model.ListBox1Click();
    ShowModel();
  });
  ShowModel();
}

void TPropPlotDlg::BuildRows(TMarkGroupBox* group, int32_t firstTag) {
  auto* grid = new QGridLayout(group);
  for (int32_t i = 0; i < 6; ++i) {
    const int32_t tag = firstTag + i;
    const QString number = QString::number(firstTag == 1 ? ControlNumber(tag) : tag);
    auto* check = new QCheckBox(group);
    check->setObjectName(QStringLiteral("CheckBox") + number);
    auto* edit = new QLineEdit(group);
    edit->setObjectName(QStringLiteral("Edit") + number);
    edit->setProperty("tag", tag);
    edit->installEventFilter(this);
    auto* units = new QLabel(group);
    units->setObjectName(QStringLiteral("ULabel") + QString::number(firstTag == 1 ? i + 1 : tag));
    grid->addWidget(check, i, 0);
    grid->addWidget(edit, i, 1);
    grid->addWidget(units, i, 2);
    Checks[static_cast<size_t>(tag)] = check;
    Edits[static_cast<size_t>(tag)] = edit;
    UnitLabels[static_cast<size_t>(tag)] = units;
    connect(check, &QCheckBox::clicked, this,
            [this, tag](bool on) { Model.Rows[static_cast<size_t>(tag)].Checked = on; });
    connect(edit, &QLineEdit::textEdited, this,
            [this, tag](const QString& t) { Model.Rows[static_cast<size_t>(tag)].Text = ToZolText(t); });
  }
}

bool TPropPlotDlg::eventFilter(QObject* watched, QEvent* event) {
  const QVariant tag = watched->property("tag");
  if (tag.isValid() && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusOut)) {
    if (event->type() == QEvent::MouseButtonPress) {
      Model.EditMouseDown(tag.toInt());
    } else {
      Model.EditExit(tag.toInt());
    }
    Checks[static_cast<size_t>(tag.toInt())]->setChecked(Model.Rows[static_cast<size_t>(tag.toInt())].Checked);
  }
  return QDialog::eventFilter(watched, event);
}

void TPropPlotDlg::ShowModel() {
  const QSignalBlocker listBlock(ListBox1);
  if (Model.Position >= 0 && Model.Position < ListBox1->count()) ListBox1->setCurrentRow(Model.Position);
  const bool psych = Model.DiagramType == kDiagramPsychrometric;
  PlotTypeGB->setVisible(Model.TypeButtonsShown);
  for (uint8_t type = 0; type < TypeButtons.size(); ++type) {
    if (TypeButtons[type] == nullptr) continue;
    const QSignalBlocker block(TypeButtons[type]);
    TypeButtons[type]->setChecked(!psych && Model.DiagramType == type);
  }
  TypeButtons[kDiagramTh]->setEnabled(Model.THBEnabled);
  GroupBox1->setTitle(FromZolText(Model.Group1Caption));
  GroupBox2->setTitle(FromZolText(Model.Group2Caption));
  GroupBox2->setVisible(Model.Group2Shown);
  for (int32_t tag = 1; tag <= 16; ++tag) {
    if (Edits[static_cast<size_t>(tag)] == nullptr) continue;
    const PropPlotRowRec& row = Model.Rows[static_cast<size_t>(tag)];
    Checks[static_cast<size_t>(tag)]->setText(FromZolText(tag <= 6 ? Model.Group1RowCaption : Model.Group2RowCaption));
    Checks[static_cast<size_t>(tag)]->setChecked(row.Checked);
    Edits[static_cast<size_t>(tag)]->setText(FromZolText(row.Text));
    UnitLabels[static_cast<size_t>(tag)]->setText(FromZolText(row.Units));
  }
  doQualityB->setVisible(Model.QualityShown);
  doQualityB->setChecked(Model.QualityChecked);
  PressureGB->setVisible(Model.PsychShown);
  TemperatureGB->setVisible(Model.PsychShown);
  MollierCB->setVisible(Model.PsychShown);
  MollierCB->setChecked(Model.Mollier);
  PressureV->setText(FromZolText(Model.PressureText));
  PressureUnits->setText(FromZolText(Model.PressureUnits));
  TLowEB->setText(FromZolText(Model.TLowText));
  THighEB->setText(FromZolText(Model.THighText));
  TempUnits1->setText(FromZolText(Model.TempUnits));
  TempUnits2->setText(FromZolText(Model.TempUnits));
}

QLineEdit* TPropPlotDlg::FieldOf(int32_t field) const {
  switch (field) {
    case kPressureField: return PressureV;
    case kTLowField: return TLowEB;
    case kTHighField: return THighEB;
    default: return field >= 1 && field < kPropPlotRowEntries ? Edits[static_cast<size_t>(field)] : nullptr;
  }
}

void TPropPlotDlg::OKBtnClick() {
  ThePlatform().SetBusyCursor(true);
  const int32_t rejected = Model.OKBtnClick();
  ThePlatform().SetBusyCursor(false);
  if (QLineEdit* box = FieldOf(rejected != 0 ? rejected : Model.SecondGroupReject)) {
    box->setFocus();
    box->selectAll();
  }
  if (rejected != 0) return;
  accept();
}

void TPropPlotDlg::FluidInfoClick() {
  std::string text;
  const int32_t topic = Model.FluidInfo(text);
  if (topic > 0) {
    // The help may look for its files where the user works.
    AddSearchDir(std::filesystem::current_path());
    ThePlatform().OpenHelpTopic(topic);
  } else if (!text.empty()) {
    ShowMessageKind(text, kKindInformation, false);
  }
}

void PropertyPlot1Click(QWidget* parent) {
  TPropPlotDlg dialog(parent);
  if (RunPropPlotDlg) {
    RunPropPlotDlg(dialog);
  } else {
    dialog.exec();
  }
}
