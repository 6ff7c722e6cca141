// The textbook menu: Load Textbook, the chapter menu on the main menu bar,
// the Select Problem dialog and the "Help for " item of the chosen problem.
#pragma once

#include <QDialog>

#include <string>

#include "documents/TextbookFile.h"

class QLabel;
class QListWidget;
class QMainWindow;
class QPushButton;

// Select Problem: the problems of one chapter, captioned "Select problem
// from " and Title; after OK, Chosen() is the problem.
class TIndexDlg : public QDialog {
 public:
  TIndexDlg(QWidget* parent, const std::filesystem::path& textbook, int32_t chapter, const std::string& title);
  const TextbookProblemRec* Chosen() const;

 private:
  void theListClick();
  void HelpBtnClick();

  std::filesystem::path textbook_;
  TextbookChapterRec chapter_;
  QListWidget* theList_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* help_ = nullptr;
  std::filesystem::path helpFile_;  // of the selected problem, when it exists
};

// Gives the start-up scan and Load Textbook the main window to add the menu
// to.
void InstallTextbookMenu(QMainWindow* window);

// Load Textbook: asks for a .TXB file and adds its menu.
void LoadTextbook1Click(QWidget* parent);

// Builds the textbook menu from TextbookFile (message 394 for a wrong
// format number).
void AddTextBookMenu();
