// The help and warnings window. Here it collects the warnings of a
// calculation; the compile driver puts it into its warnings form at every
// compile and the solve driver offers it at the end.
#pragma once

#include <QDialog>

#include "foundation/Warnings.h"

class QPlainTextEdit;
class QPushButton;

class TAddHelpDlg : public QDialog, public WarningsView {
  Q_OBJECT
 public:
  explicit TAddHelpDlg(QWidget* owner);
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
  void WarningsCleared() override;
  void WarningLineAdded(const std::string& line) override;
};

inline TAddHelpDlg* AddHelpDlg = nullptr;
