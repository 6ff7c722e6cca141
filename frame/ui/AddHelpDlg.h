// The warnings window: it collects the warnings of a calculation. The compile
// driver puts it into its warnings form at every compile and the solve driver
// offers it at the end. Help and listings go to the help window
// (frame/ui/HelpWindow.h).
#pragma once

#include <QDialog>
#include <filesystem>
#include <string>

#include "foundation/Warnings.h"
#include "frame/ui/FrameWindows.h"

class QPlainTextEdit;
class QPushButton;

class TAddHelpDlg : public QDialog, public WarningsView {
  Q_OBJECT
 public:
  // CollectsWarnings: this window is the one the warnings go to; another
  // (a test's) leaves them where they are.
  explicit TAddHelpDlg(QWidget* owner, bool collectsWarnings = true);
  ~TAddHelpDlg() override;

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
  void WarningsCleared() override;
  void WarningLineAdded(const std::string& line) override;
};

// Shows the help of Topic in File in the help window.
void ShowHelpWindow(QWidget* owner, const std::filesystem::path& file, const std::string& topic);
