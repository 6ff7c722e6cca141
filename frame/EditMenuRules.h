// The rules by which the Edit menu's items are enabled and captioned for the
// active child window when the menu opens (and on every idle turn, so that
// each shortcut works exactly where its item would). The rules are a table
// keyed by the window's Tag; a new kind of window adds its row.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "frame/ChildWindows.h"

// What a child window tells the Edit menu about itself. Each window fills the
// fields that concern it; the others stay at their defaults.
struct EditStateRec {
  bool canUndo = false;         // the window (or its editor) holds something to undo
  bool hasSelection = false;    // the editor has selected text; the formatted window an equation
  bool clipboardText = false;   // the clipboard holds what the window can paste
  // Tables: the grid's selection rectangle (row 0 and column 0 are the
  // headers), the index of the grid's last row and the number of data columns.
  int32_t selLeft = 1, selTop = 1, selRight = 1, selBottom = 1;
  int32_t lastRow = 0, colCount = 0;
  bool gridFocused = false;
  bool rowsAndColumnsEditable = false;  // Parametric and Lookup tables: whole rows or columns can be deleted
  // Diagram and plot windows.
  int32_t textItemsSelected = 0, objectsSelected = 0;
  bool hasItems = false;      // the diagram holds any text item or drawing object
  bool toolBarShown = false;  // the diagram is being edited
  int32_t textItemsCopied = 0, objectsCopied = 0;  // plot items on the program's own clipboard
  bool activeForm = false;    // the macro window is the screen's active window
};

enum EditItem : int32_t { kUndoItem, kCutItem, kCopyItem, kPasteItem, kDeleteItem, kSelectAllItem, kInsertArrayItem };
constexpr int32_t kEditItemCount = 7;
// Component names of the items, in EditItem order.
inline constexpr std::array<const char*, kEditItemCount> kEditItemNames = {
    "Undo1", "Cut1", "Copy1", "Paste1", "Clear1", "SelectAll1", "InsertModifyArray1"};

struct EditItemRec {
  bool enabled = false;
  std::string caption;
};

// The menu as it stands; the rules change only what they name, so an item a
// window's rule leaves alone keeps its last state.
struct EditMenuRec {
  std::array<EditItemRec, kEditItemCount> items;
  // The Cut, Copy and Paste tool buttons take the items' state (tables).
  bool toolButtonsFollow = false;
};

struct EditContextRec {
  int32_t tag = 0;  // of the active window; 0 none
  EditStateRec state;
  bool distributable = false;
  bool shiftHeld = false;
};

// Applies the opening rules of the Edit menu to Menu.
void ApplyEditMenuRules(const EditContextRec& context, EditMenuRec& menu);

// True when the table selection of State counts as a selection: more than one
// column, or more than one row while the grid has the focus.
bool TableHasSelection(const EditStateRec& state);
