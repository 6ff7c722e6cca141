// The Equations window (slot 0, Tag 1): where the user types the equations.
// Created at start-up and never destroyed; closing it hides it.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/ui/GForm.h"

class QAction;
class QMenu;
class TOwnerDrawMemo;
class TReplaceDialog;

// Search options: bit 0 whole word, bit 1 match case.
constexpr uint8_t kSearchWholeWord = 1;
constexpr uint8_t kSearchMatchCase = 2;

class TEquationForm : public TGForm {
  Q_OBJECT
 public:
  explicit TEquationForm(QWidget* parent = nullptr);
  ~TEquationForm() override;

  TOwnerDrawMemo* Memo;
  // InvalidateResults has run since the last change or activation.
  bool ResultsInvalidated = false;

  // The popup menu of the editor.
  QMenu* PopupMenu1;
  QAction *Comment1, *Cut1, *Copy1, *Paste1, *VariableInfo1, *Printselection1;

  // The results no longer fit the text: the diagnostics window goes and,
  // when the preferences say so, the result windows close.
  void InvalidateResults();
  // Applies the font and wrap preferences.
  void SetFontInfo();
  // Lays the editor out in the window.
  void FormResize();
  // The window became the active child window.
  void FormActivate();

  // Searches Text forward from the caret with Options; selects the match, or
  // beeps when there is none. True when found.
  bool Find(const std::string& text, uint8_t options);
  // The Replace dialog's replacing, once or (All) to the end of the text.
  void Replace(TReplaceDialog& dialog, bool all);

  // Prints the whole text into the running print job.
  void Print();
  void Undo();

  // Popup menu commands.
  void Comment1Click();
  void Cut1Click();
  void Copy1Click();
  void Paste1Click();
  void VariableInfo1Click();
  void Printselection1Click();
  // Enables and captions the popup's items for the selection and clipboard.
  void PreparePopup();

  // ChildWindowBase
  bool HasSelection() const override;
  bool PasteAvailable() const override;
  void FillEditState(EditStateRec& state) const override;
  bool DoEditCommand(EditCommand command) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

// The Equations window of the program (slot 0), or nullptr before it exists.
TEquationForm* EquationForm();

// Puts Text on the clipboard and pastes it into the Equations window at its
// caret, replacing the selection: how the information dialogs hand over a name
// or an example call.
void PasteIntoEquations(const std::string& text);
