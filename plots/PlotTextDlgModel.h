// The text dialog's state and rules without widgets: new pending items,
// editing one item or several selected ones, Apply, OK, Cancel and Delete,
// and the codes that its buttons and symbol grid insert. The plot window is
// the one user built here; a diagram window gives the same model its own
// list of texts and sets DiagramMode.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plots/PlotRecords.h"

// The controls' values.
struct PlotTextFieldsRec {
  std::string Text;
  bool VariableMode = false;
  int32_t VariableChoice = 0;  // index into the model's Variables
  bool ShowName = true, ShowUnits = true, AutoUpdate = false;
  int16_t FontNumber = 0;
  std::string SizeText = "10";
  int16_t Color = 0;
  bool Bold = false, Italic = false, Underline = false;
  bool Opaque = true, Framed = false;
  uint8_t Orientation = 0;  // 0 horizontal, 1 vertical, 2 inclined by Angle
  int16_t Angle = 0;
  int16_t LegendCurve = 0;
  bool AngleEnabled = true;
};

class PlotTextDlgModel {
 public:
  // The texts worked on and who owns them: the shown plot's by default.
  bool DiagramMode = false;
  std::vector<PlotText>* Texts = nullptr;
  int32_t CurveCount = 0;

  bool NewTextMode = false;
  int32_t TextIndex = -1;
  int32_t FirstNewIndex = -1;
  int32_t SelectedCount = 0;
  PlotText ItemBackup;
  bool FreshItem = false;
  int32_t SymbolSet = 1;
  PlotTextFieldsRec Fields;
  // The main problem's variables in display order: numbers and names.
  std::vector<int16_t> VariableNumbers;
  std::vector<std::string> VariableNames;

  // Opens for a new item (Index ignored) or for the text at Index of the
  // shown plot; false when no plot is shown.
  bool Open(bool newTextMode, int32_t index);
  // Several items at once: the text field and the legend are not offered.
  bool Several() const { return SelectedCount > 1; }
  std::string Caption() const;

  // OK: false when the size is not a whole number (the dialog stays open).
  bool Ok();
  // Apply (new items only): false when the size was refused.
  bool Apply();
  void Cancel();
  void Delete();

  // The fields' state changes.
  void TextChanged(const std::string& text);
  void SetVariableMode(bool on);
  void CheckInclined();
  // The font, colour or legend box changed: with Ctrl held, the font in view
  // goes to every text of the plot.
  void FontChosen(int16_t fontNumber, bool ctrl);
  // The angle spin: 5 degrees up or down within -90..90; checks the angle
  // choice.
  void SpinAngle(bool up);

  // The item as the sample shows it: from the fields, horizontal, to be
  // measured.
  PlotText SampleItem() const;
  PlotText* Current();

 private:
  // The number of the variable chosen in the list; 0 none.
  int16_t ChosenVariable() const;
  void HandleTextVar();
  void LoadFields(const PlotText& item);
  bool StoreFields(PlotText& item, bool single);
  int32_t NewPendingItem();
  void RemoveFrom(int32_t index);
};

// The code of symbol-grid cell Cell (1..24) of Set (1 lowercase Greek,
// 2 uppercase Greek, 3 symbols), inserted at the text's caret; empty for a
// cell outside the set.
std::string SymbolGridCode(int32_t set, int32_t cell);
// The character shown in that cell (Symbol-font code); 0 for the cells that
// show an accent.
uint8_t SymbolGridChar(int32_t set, int32_t cell);
// Text with its part From..From+Length wrapped into Code ("\d" or "\u") and
// the closing "\".
std::string WrapSelection(const std::string& text, int32_t from, int32_t length, const std::string& code);
