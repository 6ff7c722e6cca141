// What the dialog "Find Minimum or Maximum" decides, without its widgets:
// the candidates, the rules of the two lists and the checks of OK.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "foundation/Globals.h"

// The unknowns that a search may use, sorted by upper-case name: those of
// the main program not settled by a block of two or more rows with exactly
// as many variables as rows. In table use only the table's columns without
// a value in the first run (TableVariables) are offered. Needs the blocks.
std::vector<int32_t> MinMaxCandidates(const std::vector<int32_t>* tableVariables = nullptr);

// The list name of a candidate: a module variable's "@<index>\<call>."
// prefix becomes the module's name.
std::string MinMaxCandidateName(int32_t variable);

enum class MinMaxOkResult {
  Accepted,
  BadMaxCalls,        // not a whole number
  BadTolerance,       // not a number
  TooFewIndependent,  // fewer than the degrees of freedom
  BoundsMissing,      // 240
};

class MinMaxDialogModel {
 public:
  MinMaxDialogModel(std::vector<int32_t> candidates, int32_t degreesOfFreedom);

  // Preselection from MinMaxSettings.
  void LoadSettings();

  const std::vector<int32_t>& Candidates() const { return candidates_; }
  int32_t DegreesOfFreedom() const { return freedom_; }

  // Row of the objective in the candidates; choosing it drops it from the
  // independent variables.
  int32_t ObjectiveRow() const { return objective_; }
  void ChooseObjective(int32_t row);
  // Selecting (or deselecting) a row of the independent variables; false
  // (with a beep for the caller) when the row is the objective.
  bool ToggleIndependent(int32_t row, bool selected);
  const std::set<int32_t>& IndependentRows() const { return independent_; }

  bool Maximize = false;
  int16_t Method = 2;
  std::string MaxCallsText = "400";
  std::string ToleranceText = "1.000E-04";

  // The checks of OK; Accepted stores the choice in MinMaxSettings and moves
  // guesses outside their bounds to the middle.
  MinMaxOkResult Accept();
  // The text of TooFewIndependent: "Select 2 independent variables".
  std::string TooFewText() const;

 private:
  std::vector<int32_t> candidates_;
  int32_t freedom_ = 1;
  int32_t objective_ = 0;
  std::set<int32_t> independent_;
  // Rows in the order they were selected: the oldest gives way.
  std::vector<int32_t> order_;
};
