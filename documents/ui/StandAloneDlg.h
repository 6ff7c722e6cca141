// File > Make Distributable Program: the setup of a program that packs up to
// five documents, and the notice of the files it needs beside it.
#pragma once

#include <QDialog>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "documents/DistributableWriter.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QToolButton;

class TStdAloneMsgDlg : public QDialog {
  Q_OBJECT
 public:
  TStdAloneMsgDlg(QWidget* parent, const std::vector<std::string>& files);
  QPlainTextEdit* Memo;
  QListWidget* FileList;
  QPushButton *OKBtn, *CancelBtn;
};

class TStandAloneDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TStandAloneDlg(QWidget* parent = nullptr);

  // Proposes the open document as the first one and a program named after it.
  void FormActivate();
  void TabSetClick(int index);
  void BrowseClick();
  void SaveMDIFileClick();
  void OpenVarInfoFileClick();
  // Writes the program; the dialog stays open on any refusal or failure.
  void OKBtnClick();

  DistributableSetupRec Setup() const;
  void ShowSetup(const DistributableSetupRec& setup);

  QTabBar* TabSet;
  QStackedWidget* Notebook;
  QLineEdit* EXEName;
  QCheckBox* ShowMessage;
  QPlainTextEdit* StartupMessage;
  std::array<QLineEdit*, 3> Splash{};
  std::array<QLineEdit*, kMaxEmbeddedDocuments> FN{}, FH{}, MN{};
  std::array<std::array<QCheckBox*, kDocumentOptionCount>, kMaxEmbeddedDocuments> CB{};
  QPushButton *OKBtn, *CancelBtn, *Browse;
  QToolButton *SaveMDIFile, *OpenVarInfoFile;

  // The file a browse or .MDI dialog returns instead of asking (tests).
  std::filesystem::path ChosenFile;

 private:
  QWidget* BuildStartupPage();
  QWidget* BuildFilePage(int32_t k);
  void FocusChanged(QWidget* now);
  void MaximizeClicked(int32_t k);
  std::filesystem::path AskFile(bool save, const QString& caption, const QString& filter, const QString& suffix);
  QLineEdit* browseTarget_ = nullptr;
};
