// "Delete Plot Window": a list of the plot tabs, any number of which the
// user chooses and deletes at once.
#pragma once

#include <QDialog>
#include <functional>
#include <vector>

class QListWidget;

class TDeletePlotDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TDeletePlotDlg(QWidget* parent = nullptr);

  // The chosen plots, 1-based.
  std::vector<int32_t> Chosen() const;
  // Deletes the chosen plots (the closing of the dialog with Delete).
  void DeleteClick();

  QListWidget* PlotListBox = nullptr;
};

// The Delete Plot Window command: stores the shown plot, then runs the
// dialog (modally, or through RunDeletePlotDlg when a test set it).
void DeletePlotWindow1Click(QWidget* parent);
inline std::function<int(TDeletePlotDlg&)> RunDeletePlotDlg;
