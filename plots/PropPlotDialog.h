// The Property Plot dialog as data: the substance list, the diagram, the two
// groups of isoline rows, the quality and psychrometric controls, and OK's
// checks. The window shows this state and hands every user action to it; the
// PROPPLOT macro command runs it without a window.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Globals.h"
#include "plots/PropPlotSettings.h"
#include "substances/SubstanceObj.h"

// Families of substances, by the kind of their table entry.
enum PropFamily : int32_t { kFamilyIdealGas = 1, kFamilyRealFluid = 2, kFamilyMoistAir = 3 };

// Fields that OK may refuse, besides the rows (their Tags 1-6, 11-16).
constexpr int32_t kPressureField = 21, kTLowField = 22, kTHighField = 23;

// One isoline row: check box, edit box and units label.
struct PropPlotRowRec {
  bool Checked = false;
  std::string Text;
  std::string Units;
};

class PropPlotModel {
 public:
  PropPlotModel();

  // The controls. Rows[1..6] and Rows[11..16] are in use.
  std::vector<std::string> Names;
  int32_t Position = 0, PreviousPosition = 0;
  std::array<PropPlotRowRec, kPropPlotRowEntries> Rows;
  std::string Group1Caption = "[X] Include lines of ", Group2Caption = "[X] Include lines of ";
  std::string Group1RowCaption, Group2RowCaption;  // "P =", "v=", ...
  bool TypeButtonsShown = true;
  bool THBEnabled = false;
  bool QualityShown = false;
  bool QualityChecked = true;
  bool Group2Shown = true;
  bool PsychShown = false;
  bool Mollier = false;
  std::string PressureText, TLowText, THighText, PressureUnits, TempUnits;

  // The working state that OK and the drawing share.
  int32_t Family = 0;
  uint8_t DiagramType = kDiagramTs;
  PlotValues Group1{}, Quality{}, Group2{};
  int32_t Group1Count = 0, Group2Count = 0;
  std::array<int32_t, 10> Group2Rows{};  // the row (1 to 6) of each second-group value
  int32_t QualityCount = 0;

  // The substance code of list position Position; 0 none.
  int32_t SubstanceCode() const;
  std::string SubstanceName() const;

  // Fills the list and restores the kept settings.
  void FormActivate();
  // A substance was chosen: its family's controls and its defaults.
  void ListBox1Click();
  // A diagram button: the type, then the substance's defaults for it.
  void SetDiagramType(uint8_t type);
  // Clicking into a row's box checks the row; leaving it empty unchecks it.
  void EditMouseDown(int32_t tag);
  void EditExit(int32_t tag);
  // The "[X]" mark of group 1 or 2 pressed PressX pixels from the frame's
  // left edge: the non-empty rows all change their check to the opposite of
  // the first one's.
  void GroupClick(int32_t group, int32_t pressX);
  void SetQualityLines(bool on);
  // What Fluid Info shows: a help topic (> 0), or Text for a description.
  int32_t FluidInfo(std::string& text) const;

  // Reads the boxes and draws. Returns the field that holds no usable number
  // (focus it; the dialog stays open) or 0. Drawn tells whether a plot
  // resulted.
  int32_t OKBtnClick();
  bool Drawn = false;
  // The second-group row whose box held no number (0 none): its lines and
  // those after it are not drawn.
  int32_t SecondGroupReject = 0;

  // Reads the checked second-group rows into Group2; a box that is not a
  // number stops the reading and is returned (0 none).
  int32_t ReadSecondGroupValues();

 private:
  void SetGroupDefaults(TSubstanceObj& object);
  void KeepSettings();
  std::string RecordedLine() const;
};

// Joins the unit-settings listeners: a change of units forgets the last
// plotted substance, whose kept isoline values are in the old units.
void JoinPropPlotToUnitSettings();
