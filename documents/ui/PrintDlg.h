// File > Print: which windows go into one job, on which printer, with how
// many copies, in colour and with page breaks; the selection of single
// tables, plots and diagram windows; and File > Print Setup.
#pragma once

#include <QDialog>
#include <array>
#include <vector>

#include "documents/WindowPrinters.h"

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QSpinBox;
class QLineEdit;
class QRadioButton;

class TPrintDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TPrintDlg(QWidget* parent = nullptr);

  // The check box of a window tag (1 to 10).
  QCheckBox* Box(int32_t tag) const { return boxes_[static_cast<size_t>(tag - 1)]; }
  // Sets the boxes up as the first activation does.
  void FormActivate();
  // Print and Preview run the same job.
  void OKBtnClick();
  void PreviewButtonClick();

  QComboBox* PrinterListBox;
  QSpinBox* SpinCopy;
  QCheckBox *PageB, *PrintColorCB;
  QPushButton *OKBtn, *PreviewButton, *CancelBtn;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Parametric Tables, Lookup Tables, Plots and Diagram: one item toggles,
  // more open the selection.
  void ListClick(int32_t tag);
  void PrintAll(bool preview);
  void SetListBoxState(int32_t tag);

  std::array<QCheckBox*, 10> boxes_{};
  bool firstActivation_ = true;
  bool activating_ = false;
};

class TPrintSelectDlg : public QDialog {
  Q_OBJECT
 public:
  // Chooses among Titles, preselecting Flags; the flags are written on OK.
  TPrintSelectDlg(const QString& caption, const std::vector<std::string>& titles, std::vector<bool>& flags,
                  QWidget* parent = nullptr);
  QListWidget* ListBox;

 private:
  std::vector<bool>& flags_;
};

class TPrintSetupDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TPrintSetupDlg(QWidget* parent = nullptr);
  void OKBtnClick();

  QComboBox* PrinterBox;
  QRadioButton *Portrait, *Landscape;
  QSpinBox* Copies;
  QLineEdit* PdfFile;
};

// File > Print and File > Print Setup.
void Print1Click(QWidget* parent);
void PrintSetup1Click(QWidget* parent);

// The tri-state of a list of flags: 0 none set, 1 all, 2 some.
int32_t FlagsState(const std::vector<bool>& flags);
