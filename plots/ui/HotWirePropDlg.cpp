#include "plots/ui/HotWirePropDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>

#include "platform/qt/QtPlatform.h"
#include "plots/ui/ModPlotParts.h"
#include "plots/ui/SetupDialogWidgets.h"
#include "foundation/HelpTopics.h"

THotWirePropDlg::THotWirePropDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("HotWirePropDlg"));
  setWindowTitle(QStringLiteral("Modify Automatic Plot Data"));
  setProperty("helpTopic", kHelpAutomaticUpdate);
  auto* layout = new QGridLayout(this);
  const TableBoxesRec table = AddTableBoxes(this);
  WhichTableBox = table.Which;
  TableIDBox = table.TableID;
  layout->addWidget(table.Group, 0, 0, 1, 2);
  auto* xGroup = new QGroupBox(QStringLiteral("X-Axis"), this);
  auto* yGroup = new QGroupBox(QStringLiteral("Y-Axis"), this);
  ListBoxX = ColumnList(xGroup, "ListBoxX");
  ListBoxY = ColumnList(yGroup, "ListBoxY");
  layout->addWidget(xGroup, 1, 0);
  layout->addWidget(yGroup, 1, 1);
  SpinFirst = new QSpinBox(this);
  SpinFirst->setObjectName(QStringLiteral("SpinFirst"));
  SpinLast = new QSpinBox(this);
  SpinLast->setObjectName(QStringLiteral("SpinLast"));
  layout->addWidget(new QLabel(QStringLiteral("First Row"), this), 2, 0);
  layout->addWidget(SpinFirst, 3, 0);
  layout->addWidget(new QLabel(QStringLiteral("Last Row"), this), 2, 1);
  layout->addWidget(SpinLast, 3, 1);
  layout->addLayout(OkCancelRow(this, [this] { OKBtnClick(); }, [this] { reject(); }), 4, 0, 1, 2);

  connect(WhichTableBox, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (loading_) return;
    TakeControls();
    Model.WhichTableBoxChange(index);
    ShowModel();
  });
  connect(TableIDBox, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (loading_) return;
    TakeControls();
    Model.TableIDBoxChange(index);
    ShowModel();
  });
}

void THotWirePropDlg::Prepare() {
  Model.FormActivate();
  ShowModel();
}

void THotWirePropDlg::ShowModel() {
  loading_ = true;
  const CurveLinkModel& m = Model;
  WhichTableBox->clear();
  for (const LinkTableItemRec& item : m.WhichTableItems) WhichTableBox->addItem(FromZolText(item.Caption));
  WhichTableBox->setCurrentIndex(m.WhichTableIndex);
  TableIDBox->clear();
  for (const std::string& item : m.TableIDItems) TableIDBox->addItem(FromZolText(item));
  TableIDBox->setCurrentIndex(m.TableIDIndex);
  TableIDBox->setVisible(m.TableIDShown);
  FillList(ListBoxX, m.XItems, m.XIndex);
  FillList(ListBoxY, m.YItems, m.YIndex);
  SpinFirst->setRange(1, m.LastRowMax);
  SpinLast->setRange(1, m.LastRowMax);
  SpinFirst->setValue(m.FirstRow);
  SpinLast->setValue(m.LastRow);
  loading_ = false;
}

void THotWirePropDlg::TakeControls() {
  Model.XIndex = ListBoxX->currentRow();
  Model.YIndex = ListBoxY->currentRow();
  Model.FirstRow = SpinFirst->value();
  Model.LastRow = SpinLast->value();
}

void THotWirePropDlg::OKBtnClick() {
  TakeControls();
  if (Model.OKBtnClick()) accept();
}
