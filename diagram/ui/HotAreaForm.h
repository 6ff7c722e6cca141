// The child diagram window of a hot area: a diagram window of its own number
// with a Home button back to the main window and, when it was reached from
// another child window, an Up a Level button back to that one.
#pragma once

#include <functional>
#include <string>

#include "diagram/ui/DiagramForm.h"

class THotAreaForm : public TDiagramForm {
 public:
  THotAreaForm(int32_t number, QWidget* parent = nullptr);
  ~THotAreaForm() override;

  void FormActivate() override;
  void GotoDBtnClick();
  void UpaLevelBtnClick();
  // Keeps navigation buttons the author never placed in the lower right
  // corner.
  void FormResize();

  QPushButton *GotoDBtn = nullptr, *UpaLevelBtn = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void AskNavigationCaption(QPushButton* button, ButtonPlaceRec& place);
  QPoint navPress_;
  bool navMoved_ = false;
};

// Gives every hot area a child window with its current number and caption,
// and frees the windows of areas that are gone (before their lists are
// reused).
void SyncHotAreaWindows();
// Opens again the child windows that stood open when the document just read
// was saved.
void ReopenHotAreaWindows();
// Frees every child window (the diagram is being emptied).
void DisposeHotAreaWindows();
// The child window of window number N, or null.
THotAreaForm* HotAreaWindow(int32_t number);
// Shows Window (a diagram window, or a test's stand-in for a child window)
// raised above the others; nothing for null.
void ShowRaised(ChildWindowBase* window);

// Tests answer the name box of a new hot area.
inline std::function<std::string()> HotAreaNameHook;

// Opens the hot-area dialog for area Number; true when the diagram changed.
bool ModifyHotArea(QWidget* parent, int32_t number);
