#include "plots/ui/DeletePlotDlg.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/QtPlatform.h"
#include "plots/PlotModel.h"
#include "foundation/HelpTopics.h"

TDeletePlotDlg::TDeletePlotDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Delete Plot Window"));
  setProperty("helpTopic", kHelpDeletePlotWindow);
  auto* layout = new QVBoxLayout(this);
  PlotListBox = new QListWidget(this);
  PlotListBox->setObjectName(QStringLiteral("PlotListBox"));
  PlotListBox->setSelectionMode(QAbstractItemView::MultiSelection);
  layout->addWidget(PlotListBox);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* remove = buttons->addButton(QStringLiteral("Delete"), QDialogButtonBox::AcceptRole);
  remove->setObjectName(QStringLiteral("Delete"));
  QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
  cancel->setObjectName(QStringLiteral("CancelBtn"));
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // One line per tab, in tab order; the current plot is chosen.
  for (const std::string& title : ThePlotWindow().TabTitles) PlotListBox->addItem(QStringLiteral(" ") + FromZolText(title));
  const int32_t current =
      PlotsState.CurrentPlot >= 1 && PlotsState.CurrentPlot <= PlotListBox->count() ? PlotsState.CurrentPlot - 1 : 0;
  if (PlotListBox->count() > 0) {
    PlotListBox->item(current)->setSelected(true);
    PlotListBox->setCurrentRow(current, QItemSelectionModel::NoUpdate);
    PlotListBox->scrollToItem(PlotListBox->item(current));
  }
}

std::vector<int32_t> TDeletePlotDlg::Chosen() const {
  std::vector<int32_t> chosen;
  for (int i = 0; i < PlotListBox->count(); ++i) {
    if (PlotListBox->item(i)->isSelected()) chosen.push_back(i + 1);
  }
  return chosen;
}

void TDeletePlotDlg::DeleteClick() { ThePlotWindow().DeletePlots(Chosen()); }

void DeletePlotWindow1Click(QWidget* parent) {
  PlotWindowModel& window = ThePlotWindow();
  if (PlotsState.PlotList.empty()) return;
  window.MPRFreshen(PlotsState.CurrentPlot);
  TDeletePlotDlg dialog(parent);
  const int result = RunDeletePlotDlg ? RunDeletePlotDlg(dialog) : dialog.exec();
  if (result == QDialog::Accepted) dialog.DeleteClick();
}
