// The macro window: a small child window along the bottom of the main window
// that holds the lines of one macro file, takes the line of each command the
// user gives while it is open, and plays its own lines.
#pragma once

#include "documents/MacroRecorder.h"
#include "foundation/ui/GForm.h"

class QPlainTextEdit;
class QPushButton;

class TMacroWindow : public TGForm, public MacroWindowLines {
  Q_OBJECT
 public:
  explicit TMacroWindow(QWidget* parent = nullptr);
  // Asks whether to keep modified lines, then recording stops.
  ~TMacroWindow() override;

  QPlainTextEdit* MacroMemo;
  QPushButton* PlayB;
  QPushButton* HelpB;

  void PlayBClick();
  void HelpButtonClick();
  void FormResize();

  // MacroWindowLines
  int32_t LineCount() override;
  std::string Line(int32_t index) override;
  void SetLines(const std::vector<std::string>& lines) override;
  void AppendLine(const std::string& line) override;
  bool Modified() override;
  void SelectLine(int32_t index) override;

 protected:
  // Closing the window frees it.
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
};

// The macro window while it is open, else nullptr.
inline TMacroWindow* MacroWindow = nullptr;
