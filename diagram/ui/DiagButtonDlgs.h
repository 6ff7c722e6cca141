// The dialogs of the diagram's buttons: plot button, link button, Calculate
// button and Help button properties. Each edits a copy of its state and
// returns QDialog::Accepted, Rejected or kDeleteResult.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QSpinBox;

// The result of a dialog's Delete button.
constexpr int kDeleteResult = 6;
// The Calculate dialog's Delete: the button is hidden.
constexpr int kAbortResult = 3;

// Asks for one line of text in a box titled by message Title, wide enough to
// show its whole title; Ok is false when the box was cancelled.
QString AskDiagramText(QWidget* parent, int32_t title, const QString& prompt, const std::string& current, bool& ok);
// Asks for a new caption of a window button in a box titled by message
// Title; Ok is false when the box was cancelled.
QString AskButtonCaption(QWidget* parent, int32_t title, const std::string& current, bool& ok);

class TDiagPlotButtonDlg : public QDialog {
 public:
  // PlotNumber -1 for a new button.
  TDiagPlotButtonDlg(QWidget* parent, int32_t plotNumber, const std::string& caption, bool showPicture);
  int32_t PlotNumber() const;
  std::string Caption() const;
  bool ShowPicture() const;

  QLineEdit* Edit1;
  QCheckBox* ShowBitmapB;
  QListWidget* PlotNameList;
  QPushButton* DeleteBtn;
};

class TDiagLinkButtonDlg : public QDialog {
 public:
  // LinkKind -1 for a new button. HotAreaNames: the child windows in order.
  TDiagLinkButtonDlg(QWidget* parent, int32_t linkKind, int32_t imageIndex, const std::string& target,
                     const std::string& caption, const std::vector<std::string>& hotAreaNames);
  int32_t LinkKind() const { return linkKind_; }
  int32_t ImageIndex() const;
  std::string Target() const;
  std::string Caption() const;

  QLineEdit* Edit1;
  QListWidget* ImageBox;
  QRadioButton *ExternalRB, *OpenZOLRB, *DistributableRB, *ChildWindowRB, *PlayRB;
  QLineEdit *ExternalEdit, *OpenZOLEdit, *MacroInfoEdit;
  QSpinBox* DistribEdit;
  QListWidget* ChildNameList;
  QPushButton* DeleteBtn;

 private:
  void ChooseKind(int32_t kind);
  void BrowseExtClick();
  int32_t linkKind_ = 1;
  std::string oldTarget_;
};

class TCalcButtonDlg : public QDialog {
 public:
  // Tables: the tab titles of the parametric tables (none when the window is closed).
  TCalcButtonDlg(QWidget* parent, const std::string& caption, int32_t action, bool showPicture, bool skip,
                 int32_t tableChoice, const std::vector<std::string>& tables);
  std::string Caption() const;
  int32_t Action() const { return action_; }
  bool ShowPicture() const;
  bool Skip() const;
  int32_t TableChoice() const;

  QLineEdit* Edit1;
  QCheckBox *ShowBitmapB, *SkipConfirmsCB;
  std::vector<QRadioButton*> RadioButtons;
  QComboBox* TableIDBox;
  QPushButton* DeleteBtn;

 private:
  void MarkAction(int32_t action);
  int32_t action_ = 0;
};

class THelpButtonInfoDlg : public QDialog {
 public:
  THelpButtonInfoDlg(QWidget* parent, const std::string& caption, const std::string& file, bool showPicture);
  std::string Caption() const;
  std::string FileName() const;
  bool ShowPicture() const;

  QLineEdit *Edit1, *Edit2;
  QCheckBox* CheckBox1;
  QPushButton *OKBtn, *DeleteBtn;
};
