// The help and warnings window. It shows the help of a library item or the
// listing of a file, and collects the warnings of a calculation: the compile
// driver puts it into its warnings form at every compile and the solve driver
// offers it at the end.
#pragma once

#include <QDialog>

#include "foundation/Warnings.h"
#include "frame/HelpText.h"

class QPlainTextEdit;
class QPushButton;

class TAddHelpDlg : public QDialog, public WarningsView {
  Q_OBJECT
 public:
  // CollectsWarnings: this window is the one the warnings go to; a window
  // opened for one help text leaves them where they are.
  explicit TAddHelpDlg(QWidget* owner, bool collectsWarnings = true);
  ~TAddHelpDlg() override;

  // Fills the window from Request: the file's listing in ListingMode, else
  // its help. ShownOutside tells the caller that the help went to the user's
  // HTML viewer (or, for a help-system file, that there is nothing to show
  // and the program beeped), so the window is not to be shown.
  void SetupWindow();
  void ShowHelpFile();
  void ShowListing();
  HelpRequestRec Request;
  bool ListingMode = false;
  bool ShownOutside = false;

  // Caption "Warnings", the text emptied, long lines not wrapped.
  void SetupForWarnings();
  void AddWarning(const std::string& text) { ::AddWarning(text); }
  // Copies the selected text to the clipboard.
  void CopyBClick();

  QPlainTextEdit* HelpMemo;
  QPushButton* CopyB;
  QPushButton* OKBtn;

 private:
  bool collectsWarnings_;
  void ShowComposed(const HelpTextRec& help);
  void WarningsCleared() override;
  void WarningLineAdded(const std::string& line) override;
};

inline TAddHelpDlg* AddHelpDlg = nullptr;

// Shows the help of Topic in File in a help window of its own, modally,
// unless it went to the HTML viewer.
void ShowHelpWindow(QWidget* owner, const std::filesystem::path& file, const std::string& topic);
