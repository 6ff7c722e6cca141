// What the main window needs of the diagram window (slot 6, Tag 7): the keys
// its message filter hands over and the reset of ClearAll. The diagram window
// itself derives from this.
#pragma once

#include "foundation/ui/GForm.h"

class QAbstractButton;

class TDiagramFormBase : public TGForm {
 public:
  explicit TDiagramFormBase(QWidget* parent = nullptr) : TGForm(kDiagramTag, parent) {}

  // Moves the focus to the next input field (Tab while the diagram is in use).
  virtual void RespondtoTabKey() = 0;
  // The diagram's tool bar is up: the diagram is being edited, not used.
  virtual bool ToolBarShown() const = 0;
  // The focused control when it is one of the diagram's buttons (its own
  // Calculate, Help, Save and Load buttons or the author's plot, link and
  // print buttons), else nullptr.
  virtual QAbstractButton* FocusedDiagramButton() const = 0;
  // The arrow keys moved or sized Button: the diagram keeps its new place.
  virtual void ButtonPlaced(QAbstractButton*) {}
  // Empties the diagram and restores its four default buttons (ClearAll).
  virtual void ResetDiagramWindow() = 0;

  // What the calculation commands ask of it. UnloadHide stores the value of
  // the input field being edited into its variable; false when the text is
  // not acceptable, and the command then calculates nothing.
  virtual bool UnloadHide() { return true; }
  // The diagram has input fields, or input or output fields.
  virtual bool HasInput() const { return false; }
  virtual bool HasInputorOutput() const { return false; }
  // The activation handler: input fields take their variables' values.
  virtual void FormActivate() {}
  // Repaints the window and its child windows (new values in output fields).
  virtual void InvalidateAllWindows() {}
  // Shows the tool bar when hidden and hides it when shown (edit and run mode).
  virtual void HideorShowToolBar() {}
  // Puts the main diagram window and every child diagram window in edit mode
  // (Visible) or run mode at once.
  virtual void doToolBars(bool) {}
};
