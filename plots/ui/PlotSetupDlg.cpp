#include "plots/ui/PlotSetupDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "foundation/HelpTopics.h"
#include "foundation/Messages.h"
#include "foundation/ui/DrawingLayer.h"
#include "platform/qt/QtPlatform.h"
#include "plots/PlotCurves.h"
#include "plots/PlotModel.h"
#include "plots/ui/ModPlotParts.h"
#include "plots/ui/ObjectDlgParts.h"
#include "plots/ui/QtPlotCanvas.h"

namespace {

constexpr int32_t kMsgAuto = 428;
constexpr int32_t kMsgYAxisLabel = 431;
constexpr int32_t kMsgNone = 432;

}  // namespace

TPlotSetup::TPlotSetup(bool barPlot, bool overlay, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("PlotSetup"));
  Model.BarPlot = barPlot;
  Model.Overlay = overlay;
  auto* layout = new QGridLayout(this);
  // Sized to its content and not resizable: no resize strip under the buttons.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  TitleEdit = AddTitleRow(this, layout, 3);
  const TableBoxesRec boxes = AddTableBoxes(this);
  auto* table = boxes.Group;
  auto* tableLayout = boxes.Layout;
  WhichTableBox = boxes.Which;
  TableIDBox = boxes.TableID;
  auto* runs = new QGridLayout;
  SpinFirst = new QSpinBox(table);
  SpinFirst->setObjectName(QStringLiteral("SpinFirst"));
  SpinLast = new QSpinBox(table);
  SpinLast->setObjectName(QStringLiteral("SpinLast"));
  runs->addWidget(new QLabel(QStringLiteral("First Run"), table), 0, 0);
  runs->addWidget(SpinFirst, 0, 1);
  runs->addWidget(new QLabel(QStringLiteral("Last Run"), table), 1, 0);
  runs->addWidget(SpinLast, 1, 1);
  tableLayout->addLayout(runs);
  layout->addWidget(table, 1, 0);

  auto* xGroup = new QGroupBox(QStringLiteral("X-Axis"), this);
  auto* xLayout = new QVBoxLayout(xGroup);
  ListBoxX = new QListWidget(xGroup);
  ListBoxX->setObjectName(QStringLiteral("ListBoxX"));
  xLayout->addWidget(ListBoxX);
  BuildAxis(XAxis, 1, QStringLiteral("X"));
  xLayout->addWidget(XAxis.ScaleBox);
  layout->addWidget(xGroup, 1, 1);

  auto* yGroup = new QGroupBox(QStringLiteral("Y-Axis"), this);
  auto* yLayout = new QVBoxLayout(yGroup);
  ListBoxY = new QListWidget(yGroup);
  ListBoxY->setObjectName(QStringLiteral("ListBoxY"));
  ListBoxY->setSelectionMode(QAbstractItemView::MultiSelection);
  yLayout->addWidget(ListBoxY);
  BuildAxis(YAxis, 2, QStringLiteral("Y"));
  yLayout->addWidget(YAxis.ScaleBox);
  layout->addWidget(yGroup, 1, 2);

  AddAxisFieldRows(this, layout, XAxis, 2, 3, QStringLiteral("X"));
  AddAxisFieldRows(this, layout, YAxis, 3, 3, QStringLiteral("Y"));

  auto* style = new QHBoxLayout;
  LineBox = new QComboBox(this);
  LineBox->setObjectName(QStringLiteral("LineBox"));
  SymbolBox = new QComboBox(this);
  SymbolBox->setObjectName(QStringLiteral("SymbolBox"));
  BarBox = new QComboBox(this);
  BarBox->setObjectName(QStringLiteral("BarBox"));
  ColorBox = new QComboBox(this);
  ColorBox->setObjectName(QStringLiteral("ColorBox"));
  for (QComboBox* box : {LineBox, SymbolBox, BarBox, ColorBox}) box->setIconSize(kBoxItemSize);
  auto* lineLabel = new QLabel(QStringLiteral("Line"), this);
  style->addWidget(lineLabel);
  style->addWidget(LineBox);
  style->addWidget(new QLabel(barPlot ? QStringLiteral("Bar type") : QStringLiteral("Symbol"), this));
  style->addWidget(SymbolBox);
  style->addWidget(BarBox);
  style->addWidget(new QLabel(QStringLiteral("Color"), this));
  style->addWidget(ColorBox);
  layout->addLayout(style, 4, 0, 1, 3);

  auto* flags = new QHBoxLayout;
  SmoothingBox = new QCheckBox(QStringLiteral("Spline fit"), this);
  SmoothingBox->setObjectName(QStringLiteral("SmoothingBox"));
  AutoUpdate = new QCheckBox(QStringLiteral("Automatic update"), this);
  AutoUpdate->setObjectName(QStringLiteral("AutoUpdate"));
  AutoUpdate->setChecked(true);
  LegendBox = new QCheckBox(QStringLiteral("Add legend item"), this);
  LegendBox->setObjectName(QStringLiteral("LegendBox"));
  ErrorBarsCB = new QCheckBox(QStringLiteral("Show error bars"), this);
  ErrorBarsCB->setObjectName(QStringLiteral("ErrorBarsCB"));
  for (QCheckBox* box : {SmoothingBox, AutoUpdate, LegendBox, ErrorBarsCB}) flags->addWidget(box);
  layout->addLayout(flags, 5, 0, 1, 3);

  AddOkCancelRow(this, layout, 6, 3, OKBtn, CancelBtn);

  if (barPlot) {
    lineLabel->hide();
    LineBox->hide();
    SymbolBox->hide();
    SmoothingBox->hide();
    ErrorBarsCB->hide();
  } else {
    BarBox->hide();
  }

  Model.Open();
  FillItems();
  setWindowTitle(FromZolText(Model.Caption));
  setProperty("helpTopic", overlay ? kHelpOverlayPlot : (barPlot ? kHelpBarPlot : kHelpXYPlot));
  TitleEdit->setText(FromZolText(Model.Title));
  ShowModel();

  connect(WhichTableBox, &QComboBox::activated, this, [this](int index) {
    Model.WhichTableBoxChange(WhichTableBox->itemData(index).toInt());
    ShowModel();
  });
  connect(TableIDBox, &QComboBox::activated, this, [this](int index) {
    Model.TableIDBoxChange(index);
    ShowModel();
  });
  connect(ListBoxX, &QListWidget::currentRowChanged, this, [this](int row) {
    if (showing_ || row < 0) return;
    TakeFields();
    Model.ListBoxXClick(row);
    ShowModel();
  });
  connect(ListBoxY, &QListWidget::itemSelectionChanged, this, [this] {
    if (showing_) return;
    TakeFields();
    std::vector<bool> selected(static_cast<size_t>(ListBoxY->count()), false);
    for (int i = 0; i < ListBoxY->count(); ++i) selected[static_cast<size_t>(i)] = ListBoxY->item(i)->isSelected();
    Model.ListBoxYClick(selected);
    ShowModel();
  });
  connect(SymbolBox, &QComboBox::activated, this, [this](int index) {
    // A bar pattern draws no line.
    if (index >= 16 && index <= 21) LineBox->setCurrentIndex(0);
  });
  connect(OKBtn, &QPushButton::clicked, this, &TPlotSetup::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &TPlotSetup::CancelBtnClick);
}

void TPlotSetup::BuildAxis(AxisWidgetsRec& w, int32_t axis, const QString& prefix) {
  BuildAxisWidgets(this, w, prefix, QStringLiteral("Grid"),
                   {[this, axis]() -> AxisFieldsRec& { return axis == 1 ? Model.XFields : Model.YFields; },
                    [this] { TakeFields(); }, [this] { ShowModel(); },
                    [this, axis](bool log) { Model.SetLog(axis, log); }});
  w.ScaleBox = new QComboBox(this);
  w.ScaleBox->setObjectName(prefix + QStringLiteral("ScaleBox"));
  if (axis == 1) {
    w.ScaleBox->addItems({QStringLiteral(" X1 (lower X-scale)"), QStringLiteral(" X2 (upper X-scale)")});
  } else {
    w.ScaleBox->addItems({QStringLiteral(" Y1 (left Y-scale)"), QStringLiteral(" Y2 (right Y-scale)")});
  }
  connect(w.ScaleBox, &QComboBox::activated, this, [this, axis](int index) {
    TakeFields();
    Model.ScaleBoxChange(axis, index);
    ShowModel();
  });
}

void TPlotSetup::FillItems() {
  FillWhichTableBox(WhichTableBox);
  for (int32_t i = 0; i <= 6; ++i) LineBox->addItem(LineStyleIcon(i), QString::fromLatin1(kLineNames[i]));
  SymbolBox->addItem(FromZolText(GetMessageText(kMsgNone)));
  for (int32_t i = 1; i <= 21; ++i) SymbolBox->addItem(SymbolIcon(i, 0, kPlainSymbolSize), QString());
  for (int32_t i = 16; i <= 21; ++i) BarBox->addItem(SymbolIcon(i, 0, kPlainSymbolSize), QString());
  for (int32_t i = 0; i <= 15; ++i) ColorBox->addItem(ColourIcon(i), QString());
}

void TPlotSetup::TakeFields() {
  TakeAxisFields(XAxis, Model.XFields);
  TakeAxisFields(YAxis, Model.YFields);
  Model.FirstRow = SpinFirst->value();
  Model.LastRow = SpinLast->value();
  Model.LineItem = LineBox->currentIndex();
  Model.SymbolItem = SymbolBox->currentIndex();
  Model.BarItem = BarBox->currentIndex();
  Model.ColorItem = ColorBox->currentIndex();
  Model.SplineFit = SmoothingBox->isChecked();
  Model.AutoUpdate = AutoUpdate->isChecked();
  Model.AddLegend = LegendBox->isChecked();
  Model.ErrorBars = ErrorBarsCB->isChecked();
  Model.Title = ToZolText(TitleEdit->text());
}

void TPlotSetup::ShowModel() {
  showing_ = true;
  ShowTableChoice(WhichTableBox, TableIDBox, Model.TableKind, Model.TableNumber);
  FillList(ListBoxX, Model.XList, Model.XItem);
  ListBoxY->clear();
  for (size_t i = 0; i < Model.YList.size(); ++i) {
    ListBoxY->addItem(FromZolText(Model.YList[i]));
    ListBoxY->item(static_cast<int>(i))->setSelected(i < Model.YSelected.size() && Model.YSelected[i]);
  }
  SpinFirst->setRange(Model.RowLow, std::max(Model.RowHigh, Model.RowLow));
  SpinLast->setRange(Model.RowLow, std::max(Model.RowHigh, Model.RowLow));
  SpinFirst->setValue(Model.FirstRow);
  SpinLast->setValue(Model.LastRow);
  ShowAxisFields(XAxis, Model.XFields);
  ShowAxisFields(YAxis, Model.YFields);
  // "Auto" is offered while two or more Y columns are chosen.
  const QString autoText = FromZolText(GetMessageText(kMsgAuto));
  while (SymbolBox->count() > 22) SymbolBox->removeItem(22);
  while (ColorBox->count() > 16) ColorBox->removeItem(16);
  if (Model.SymbolAutoOffered) SymbolBox->addItem(autoText);
  if (Model.ColorAutoOffered) ColorBox->addItem(autoText);
  LineBox->setCurrentIndex(Model.LineItem);
  SymbolBox->setCurrentIndex(Model.SymbolItem);
  BarBox->setCurrentIndex(Model.BarItem);
  ColorBox->setCurrentIndex(Model.ColorItem);
  SmoothingBox->setEnabled(Model.SplineEnabled);
  SmoothingBox->setChecked(Model.SplineFit);
  ErrorBarsCB->setEnabled(Model.ErrorBarsEnabled);
  ErrorBarsCB->setChecked(Model.ErrorBars);
  OKBtn->setEnabled(Model.OkEnabled);
  showing_ = false;
}

void TPlotSetup::FocusRejected(PlotSetupReject reject) {
  QLineEdit* field = nullptr;
  switch (reject) {
    case PlotSetupReject::FirstRow: SpinFirst->setFocus(); SpinFirst->selectAll(); return;
    case PlotSetupReject::LastRow: SpinLast->setFocus(); SpinLast->selectAll(); return;
    case PlotSetupReject::XMin: field = XAxis.Min; break;
    case PlotSetupReject::XMax: field = XAxis.Max; break;
    case PlotSetupReject::XInterval: field = XAxis.Interval; break;
    case PlotSetupReject::YMin: field = YAxis.Min; break;
    case PlotSetupReject::YMax: field = YAxis.Max; break;
    case PlotSetupReject::YInterval: field = YAxis.Interval; break;
    default: return;
  }
  field->setFocus();
  field->selectAll();
}

void TPlotSetup::OKBtnClick() {
  TakeFields();
  auto ask = AskYLabel ? AskYLabel : [this](std::string& label) {
    bool ok = false;
    const QString text = QInputDialog::getText(this, FromZolText(GetMessageText(kMsgYAxisLabel)), QString(),
                                               QLineEdit::Normal, FromZolText(label), &ok);
    if (ok) label = ToZolText(text);
    return ok;
  };
  const PlotSetupReject reject = Model.OKBtnClick(ask);
  if (reject != PlotSetupReject::None) {
    FocusRejected(reject);
    return;
  }
  ShowPlot(PlotsState.CurrentPlot);
  accept();
}

void TPlotSetup::CancelBtnClick() { reject(); }

void TPlotSetup::reject() {
  Model.Cancel();
  QDialog::reject();
}

namespace {

void RunPlotSetup(QWidget* parent, bool bar, bool overlay) {
  if (overlay) {
    if (PlotsState.PlotList.empty()) return;
    ThePlotWindow().MPRFreshen(PlotsState.CurrentPlot);
    PlotsState.CurrentPlot = ThePlotWindow().TabIndex + 1;
  }
  TPlotSetup dialog(bar, overlay, parent);
  RunPlotSetupDlg ? RunPlotSetupDlg(dialog) : dialog.exec();
}

}  // namespace

void XYPlot1Click(QWidget* parent) { RunPlotSetup(parent, false, false); }
void BarPlot1Click(QWidget* parent) { RunPlotSetup(parent, true, false); }
void OverlayPlot1Click(QWidget* parent) { RunPlotSetup(parent, false, true); }
