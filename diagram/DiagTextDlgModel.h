// The text item dialog of a diagram window as data: adding one item,
// modifying one, or restyling several selected ones; the kind, variable,
// size, allowed strings and tab order of an item; OK, Apply, Delete and a
// Cancel that gives back every item as it was when the dialog opened.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "diagram/DiagramContent.h"

// The first "_DOT", "_STAR", "_BAR" and "_HAT" (any case) become the accent
// codes "\.", "*", "\_" and "\^". Accent is set when a bar or hat went in.
std::string ConvertAccentWords(const std::string& text, bool& accent);

class DiagTextDlgModel {
 public:
  DiagTextDlgModel(DiagramContent& content, int32_t window) : content_(content), window_(window) {}

  // Item null adds a new plain text "New Text"; Several restyles the
  // selected items with Item as the first.
  void Open(DiagramText* item, bool several = false);
  // The variables the lists offer: the used ones in order, without module
  // locals and (while HideArrays) array elements, plus drop-down fields'.
  // When hiding arrays would leave nothing, they are shown and the choice
  // is taken away.
  void FillList();
  // The "Hide array variables" box: the list is filled again and keeps the
  // chosen variable when it is still offered.
  void SetHideArrays(bool hide);
  bool OnlyText() const { return Variables.empty(); }
  void SetKind(uint8_t kind);
  void ChooseVariable(int32_t entry);
  // A whole number from 6 to 99 becomes the size; anything else beeps and
  // keeps the size. Either way the item is measured again.
  bool TakeSize(const std::string& text);
  // Fails (dialog stays open) without a variable for a field.
  bool Ok();
  // OK, then a new item of the same kind for the next one.
  void Apply();
  void Delete();
  void Cancel();
  // The dialog closes: hidden items show, negative places become 5, the
  // selection ends.
  void Close();

  // The rank of Item among its window's input fields (1-based) and their count.
  std::pair<int32_t, int32_t> TabPosition() const;

  DiagramText* Item = nullptr;
  bool Several = false;
  // The dialog makes new items (no item was given to it).
  bool Adding = false;
  bool UntouchedNewItem = false;
  // Array elements are offered from the start, so that a field can show one.
  bool HideArrays = false;
  bool HideArraysEnabled = true;
  std::string Text = "New Text";
  // "Format display": a drop-down draws its strings with the text codes.
  bool FormatDisplay = false;
  // Edits the allowed strings of Item's drop-down; OK of a new string list
  // calls it at once.
  std::function<void()> EditStrings;
  int32_t TabOrder = 0;
  int32_t OpeningTab = -1;
  int32_t Chosen = -1;  // entry of Variables
  std::vector<std::pair<std::string, int16_t>> Variables;
  DiagramText Opening;  // the first item as the dialog opened

 private:
  void SetTabPosition(int32_t wanted);

  DiagramContent& content_;
  int32_t window_;
  std::vector<std::unique_ptr<DiagramText>> backup_;
  bool savedAtOpening_ = true;
};
