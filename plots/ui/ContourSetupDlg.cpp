#include "plots/ui/ContourSetupDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include "foundation/HelpTopics.h"
#include "foundation/Messages.h"
#include "platform/qt/QtPlatform.h"
#include "plots/PlotModel.h"
#include "plots/ui/ModPlotParts.h"

namespace {

constexpr int32_t kMsgIncludeLegend = 434;
constexpr int32_t kMsgLabelContours = 435;

QSpinBox* NamedSpin(QWidget* parent, const char* name) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(QString::fromLatin1(name));
  return spin;
}

}  // namespace

TContourSetup::TContourSetup(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ContourSetup"));
  setProperty("helpTopic", kHelpContourPlot);
  auto* layout = new QGridLayout(this);

  TitleEdit = AddTitleRow(this, layout, 4);
  const TableBoxesRec boxes = AddTableBoxes(this);
  auto* table = boxes.Group;
  auto* tableLayout = boxes.Layout;
  WhichTableBox = boxes.Which;
  TableIDBox = boxes.TableID;
  auto* type = new QGroupBox(QStringLiteral("Type"), table);
  auto* typeLayout = new QVBoxLayout(type);
  ColumnsRB = new QRadioButton(QStringLiteral("3-column data"), type);
  ColumnsRB->setObjectName(QStringLiteral("ColumnsRB"));
  TableRB = new QRadioButton(QStringLiteral("2-D table data"), type);
  TableRB->setObjectName(QStringLiteral("TableRB"));
  typeLayout->addWidget(ColumnsRB);
  typeLayout->addWidget(TableRB);
  tableLayout->addWidget(type);
  const auto rangeBox = [table, tableLayout](const char* caption, QSpinBox*& first, const char* firstName,
                                             QSpinBox*& last, const char* lastName) {
    auto* box = new QGroupBox(QString::fromLatin1(caption), table);
    auto* boxLayout = new QHBoxLayout(box);
    first = NamedSpin(box, firstName);
    last = NamedSpin(box, lastName);
    boxLayout->addWidget(first);
    boxLayout->addWidget(new QLabel(QStringLiteral("to"), box));
    boxLayout->addWidget(last);
    tableLayout->addWidget(box);
    return box;
  };
  GroupRowBox = rangeBox("Rows", SpinFirst, "SpinFirst", SpinLast, "SpinLast");
  GroupRowBox->setObjectName(QStringLiteral("GroupRowBox"));
  RowBox2D = rangeBox("Rows", FirstRow2D, "FirstRow2D", LastRow2D, "LastRow2D");
  RowBox2D->setObjectName(QStringLiteral("RowBox2D"));
  ColBox2D = rangeBox("Columns", FirstCol2D, "FirstCol2D", LastCol2D, "LastCol2D");
  ColBox2D->setObjectName(QStringLiteral("ColBox2D"));
  layout->addWidget(table, 1, 0);

  XGroup = new QGroupBox(QStringLiteral("X-Axis"), this);
  ListBoxX = ColumnList(XGroup, "ListBoxX");
  YGroup = new QGroupBox(QStringLiteral("Y-Axis"), this);
  ListBoxY = ColumnList(YGroup, "ListBoxY");
  ZGroup = new QGroupBox(QStringLiteral("Contour Variable"), this);
  ListBoxZ = ColumnList(ZGroup, "ListBoxZ");
  layout->addWidget(XGroup, 1, 1);
  layout->addWidget(YGroup, 1, 2);
  layout->addWidget(ZGroup, 1, 3);

  BuildAxis(XAxis, 1, QStringLiteral("X"));
  BuildAxis(YAxis, 2, QStringLiteral("Y"));
  AddAxisFieldRows(this, layout, XAxis, 2, 4, QStringLiteral("X"));
  AddAxisFieldRows(this, layout, YAxis, 3, 4, QStringLiteral("Y"));

  auto* levels = new QHBoxLayout;
  MinZV = NamedEdit("MinZV", this);
  MaxZV = NamedEdit("MaxZV", this);
  IntervalVZ = NamedEdit("IntervalVZ", this);
  levels->addWidget(new QLabel(QStringLiteral("Lowest level"), this));
  levels->addWidget(MinZV);
  levels->addWidget(new QLabel(QStringLiteral("Highest level"), this));
  levels->addWidget(MaxZV);
  levels->addWidget(new QLabel(QStringLiteral("Interval"), this));
  levels->addWidget(IntervalVZ);
  auto* drawn = new QWidget(this);
  auto* drawnLayout = new QHBoxLayout(drawn);
  LinesB = new QRadioButton(QStringLiteral("Isometric Lines"), drawn);
  LinesB->setObjectName(QStringLiteral("LinesB"));
  BandsB = new QRadioButton(QStringLiteral("Color Bands"), drawn);
  BandsB->setObjectName(QStringLiteral("BandsB"));
  drawnLayout->addWidget(LinesB);
  drawnLayout->addWidget(BandsB);
  levels->addWidget(drawn);
  LegendBox = new QCheckBox(this);
  LegendBox->setObjectName(QStringLiteral("LegendBox"));
  levels->addWidget(LegendBox);
  layout->addLayout(levels, 4, 0, 1, 4);

  auto* sliders = new QHBoxLayout;
  ResolutionInd = new QSlider(Qt::Horizontal, this);
  ResolutionInd->setObjectName(QStringLiteral("ResolutionInd"));
  ResolutionInd->setRange(12, 32);
  SmoothIndic = new QSlider(Qt::Horizontal, this);
  SmoothIndic->setObjectName(QStringLiteral("SmoothIndic"));
  SmoothIndic->setRange(0, 5);
  sliders->addWidget(new QLabel(QStringLiteral("Resolution"), this));
  sliders->addWidget(ResolutionInd);
  sliders->addWidget(new QLabel(QStringLiteral("Smoothing"), this));
  sliders->addWidget(SmoothIndic);
  layout->addLayout(sliders, 5, 0, 1, 4);

  ProgressPanel = new QWidget(this);
  ProgressPanel->setObjectName(QStringLiteral("ProgressPanel"));
  auto* progress = new QHBoxLayout(ProgressPanel);
  progress->addWidget(new QLabel(QStringLiteral("Calculations in progress...."), ProgressPanel));
  ProgressBar1 = new QProgressBar(ProgressPanel);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setRange(0, 100);
  progress->addWidget(ProgressBar1);
  progress->addWidget(new QLabel(QStringLiteral("% Completed"), ProgressPanel));
  AbortBtn = new QPushButton(QStringLiteral("Abort"), ProgressPanel);
  AbortBtn->setObjectName(QStringLiteral("AbortBtn"));
  progress->addWidget(AbortBtn);
  layout->addWidget(ProgressPanel, 6, 0, 1, 4);
  // The panel's row keeps its room while hidden: a calculation that shows it
  // and a refusal that hides it again must leave OK and Cancel where the
  // user's mouse found them.
  QSizePolicy keepRoom = ProgressPanel->sizePolicy();
  keepRoom.setRetainSizeWhenHidden(true);
  ProgressPanel->setSizePolicy(keepRoom);
  ProgressPanel->hide();

  AddOkCancelRow(this, layout, 7, 4, OKBtn, CancelBtn);

  FillWhichTableBox(WhichTableBox);
  Model.FormActivate();
  setWindowTitle(FromZolText(Model.Caption));
  TitleEdit->setText(FromZolText(Model.Title));
  ShowModel();

  connect(WhichTableBox, &QComboBox::activated, this, [this](int index) {
    TakeFields();
    Model.WhichTableBoxChange(WhichTableBox->itemData(index).toInt());
    ShowModel();
  });
  connect(TableIDBox, &QComboBox::activated, this, [this](int index) {
    TakeFields();
    Model.TableIDBoxChange(index);
    ShowModel();
  });
  const auto listClick = [this](QListWidget* list, void (ContourSetupModel::*click)(int32_t)) {
    connect(list, &QListWidget::currentRowChanged, this, [this, click](int row) {
      if (showing_ || row < 0) return;
      TakeFields();
      (Model.*click)(row);
      ShowModel();
    });
  };
  listClick(ListBoxX, &ContourSetupModel::ListBoxXClick);
  listClick(ListBoxY, &ContourSetupModel::ListBoxYClick);
  listClick(ListBoxZ, &ContourSetupModel::ListBoxZClick);
  const auto modeClick = [this](QRadioButton* button, void (ContourSetupModel::*click)()) {
    connect(button, &QRadioButton::clicked, this, [this, click] {
      TakeFields();
      (Model.*click)();
      ShowModel();
    });
  };
  modeClick(ColumnsRB, &ContourSetupModel::ColumnsRBClick);
  modeClick(TableRB, &ContourSetupModel::TableRBClick);
  modeClick(LinesB, &ContourSetupModel::LinesBClick);
  modeClick(BandsB, &ContourSetupModel::BandsBClick);
  connect(OKBtn, &QPushButton::clicked, this, &TContourSetup::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, [this] { reject(); });
  connect(AbortBtn, &QPushButton::clicked, this, &TContourSetup::AbortBtnClick);
}

void TContourSetup::BuildAxis(AxisWidgetsRec& w, int32_t axis, const QString& prefix) {
  BuildAxisWidgets(this, w, prefix, QStringLiteral("Grid lines"),
                   {[this, axis]() -> AxisFieldsRec& { return axis == 1 ? Model.XFields : Model.YFields; },
                    [this] { TakeFields(); }, [this] { ShowModel(); },
                    [this, axis](bool log) { Model.SetLog(axis, log); }});
}

void TContourSetup::ShowModel() {
  showing_ = true;
  ShowTableChoice(WhichTableBox, TableIDBox, Model.TableKind, Model.TableNumber);
  ColumnsRB->setChecked(!Model.TwoD);
  TableRB->setChecked(Model.TwoD);
  FillList(ListBoxX, Model.Columns, Model.XItem);
  FillList(ListBoxY, Model.Columns, Model.YItem);
  FillList(ListBoxZ, Model.Columns, Model.ZItem);
  for (QGroupBox* group : {XGroup, YGroup, ZGroup, GroupRowBox}) group->setVisible(!Model.TwoD);
  RowBox2D->setVisible(Model.TwoD);
  ColBox2D->setVisible(Model.TwoD);
  const int32_t high = std::max(Model.RowHigh, Model.RowLow);
  for (QSpinBox* spin : {SpinFirst, SpinLast, FirstRow2D, LastRow2D}) spin->setRange(Model.RowLow, high);
  SpinFirst->setValue(Model.FirstRow);
  FirstRow2D->setValue(Model.FirstRow);
  SpinLast->setValue(Model.LastRow);
  LastRow2D->setValue(Model.LastRow);
  for (QSpinBox* spin : {FirstCol2D, LastCol2D}) spin->setRange(1, std::max(Model.Cols(), 1));
  FirstCol2D->setValue(Model.FirstCol);
  LastCol2D->setValue(Model.LastCol);
  for (const auto& [w, f] : {std::pair{&XAxis, &Model.XFields}, std::pair{&YAxis, &Model.YFields}}) {
    ShowAxisFields(*w, *f);
    w->Grid->setVisible(!Model.Bands);
  }
  MinZV->setText(FromZolText(Model.ZMinText));
  MaxZV->setText(FromZolText(Model.ZMaxText));
  IntervalVZ->setText(FromZolText(Model.ZIntervalText));
  LinesB->setChecked(!Model.Bands);
  BandsB->setChecked(Model.Bands);
  LegendBox->setText(FromZolText(GetMessageText(Model.Bands ? kMsgIncludeLegend : kMsgLabelContours)));
  LegendBox->setChecked(Model.Label);
  ResolutionInd->setValue(Model.Resolution);
  SmoothIndic->setValue(Model.Smoothing);
  showing_ = false;
}

void TContourSetup::TakeFields() {
  TakeAxisFields(XAxis, Model.XFields);
  TakeAxisFields(YAxis, Model.YFields);
  Model.ZMinText = ToZolText(MinZV->text());
  Model.ZMaxText = ToZolText(MaxZV->text());
  Model.ZIntervalText = ToZolText(IntervalVZ->text());
  Model.FirstRow = (Model.TwoD ? FirstRow2D : SpinFirst)->value();
  Model.LastRow = (Model.TwoD ? LastRow2D : SpinLast)->value();
  Model.FirstCol = FirstCol2D->value();
  Model.LastCol = LastCol2D->value();
  Model.Label = LegendBox->isChecked();
  Model.Resolution = ResolutionInd->value();
  Model.Smoothing = SmoothIndic->value();
  Model.Title = ToZolText(TitleEdit->text());
}

void TContourSetup::FocusRejected(ContourReject reject) {
  QWidget* field = nullptr;
  switch (reject) {
    case ContourReject::LastCol2D: field = LastCol2D; break;
    case ContourReject::FirstRow: field = Model.TwoD ? FirstRow2D : SpinFirst; break;
    case ContourReject::LastRow: field = Model.TwoD ? LastRow2D : SpinLast; break;
    case ContourReject::XMin: field = XAxis.Min; break;
    case ContourReject::XMax: field = XAxis.Max; break;
    case ContourReject::YMin: field = YAxis.Min; break;
    case ContourReject::YMax: field = YAxis.Max; break;
    case ContourReject::ZMin: field = MinZV; break;
    case ContourReject::ZMax: field = MaxZV; break;
    case ContourReject::ZInterval: field = IntervalVZ; break;
    default: return;
  }
  field->setFocus();
  if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
  if (auto* spin = qobject_cast<QSpinBox*>(field)) spin->selectAll();
}

bool TContourSetup::Calculation(int32_t percent) {
  ProgressBar1->setValue(percent);
  return PollContourProgress(percent);
}

void TContourSetup::OKBtnClick() {
  if (calculating_) return;
  TakeFields();
  Model.Progress = [this](int32_t percent) { return Calculation(percent); };
  calculating_ = true;
  ProgressBar1->setValue(0);
  ProgressPanel->show();
  // The calculation lets the windows handle their events; a second OK or a
  // Cancel meanwhile would pull the dialog from under it.
  OKBtn->setEnabled(false);
  CancelBtn->setEnabled(false);
  const ContourReject rejected = Model.OKBtnClick();
  calculating_ = false;
  ProgressPanel->hide();
  OKBtn->setEnabled(true);
  CancelBtn->setEnabled(true);
  if (rejected != ContourReject::None) {
    FocusRejected(rejected);
    return;
  }
  if (Model.Done) accept();
}

void TContourSetup::AbortBtnClick() {
  Model.AbortBtnClick();
  ProgressPanel->hide();
}

void TContourSetup::reject() {
  if (calculating_) {
    AbortBtnClick();
    return;
  }
  QDialog::reject();
}

void ContourPlot1Click(QWidget* parent) {
  if (!PlotsState.PlotList.empty()) ThePlotWindow().MPRFreshen(ThePlotWindow().Working.PlotNumber);
  TContourSetup dialog(parent);
  RunContourSetupDlg ? RunContourSetupDlg(dialog) : dialog.exec();
}
