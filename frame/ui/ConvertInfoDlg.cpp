#include "frame/ui/ConvertInfoDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "foundation/HelpTopics.h"
#include "foundation/Messages.h"
#include "language/UnitConversionInfo.h"
#include "platform/qt/QtPlatform.h"

TConvertInfoDlg::TConvertInfoDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ConvertInfoDlg"));
  setWindowTitle(QStringLiteral("Unit Conversion Information"));
  setProperty("helpTopic", kHelpUnitConversion);
  DimensionBox = new QListWidget(this);
  DimensionBox->setObjectName(QStringLiteral("DimensionBox"));
  UnitsBox = new QListWidget(this);
  UnitsBox->setObjectName(QStringLiteral("UnitsBox"));
  ConvValue = new QLabel(this);
  ConvValue->setObjectName(QStringLiteral("ConvValue"));
  ConvValue->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("OKBtn"));
  ok->setDefault(true);
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Dimension:"), this), 0, 0);
  layout->addWidget(new QLabel(QStringLiteral("Defined Units:"), this), 0, 1);
  layout->addWidget(DimensionBox, 1, 0);
  layout->addWidget(UnitsBox, 1, 1);
  layout->addWidget(ConvValue, 2, 0, 1, 2);
  layout->addWidget(ok, 3, 0, 1, 2, Qt::AlignCenter);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  for (const std::string& name : DimensionNames()) DimensionBox->addItem(FromZolText(name));
  if (UnitsTable.SelectedDimension >= 0 && UnitsTable.SelectedDimension < DimensionBox->count()) {
    DimensionBox->setCurrentRow(UnitsTable.SelectedDimension);
    FillUnitsBox(DimensionBox->item(UnitsTable.SelectedDimension)->text());
  }
  connect(DimensionBox, &QListWidget::itemSelectionChanged, this, [this] { DimensionBoxClick(); });
  connect(UnitsBox, &QListWidget::itemSelectionChanged, this, [this] { UnitsBoxClick(); });
}

void TConvertInfoDlg::FillUnitsBox(const QString& dimension) {
  // Emptying the box is no choice of a unit.
  const QSignalBlocker quiet(UnitsBox);
  UnitsBox->clear();
  for (const std::string& unit : UnitsOfDimension(ToZolText(dimension))) UnitsBox->addItem(FromZolText(unit));
  UnitsBox->setCurrentRow(-1);
}

void TConvertInfoDlg::DimensionBoxClick() {
  ConvValue->clear();
  const int row = DimensionBox->currentRow();
  if (row < 0 || row == UnitsTable.SelectedDimension) return;
  UnitsTable.SelectedDimension = row;
  FillUnitsBox(DimensionBox->item(row)->text());
}

void TConvertInfoDlg::UnitsBoxClick() {
  ConvValue->clear();
  const int row = UnitsBox->currentRow();
  if (row <= 0) return;
  // A failure of an earlier line must not stop this one.
  ClearError();
  ConvValue->setText(FromZolText(ConversionLine(ToZolText(UnitsBox->item(row)->text()), ToZolText(UnitsBox->item(0)->text()))));
}
