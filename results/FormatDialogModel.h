// What the "Format Selected Variables" dialog does, apart from its controls:
// its working values, the captions and live boxes they give, and Apply,
// which changes the variable the dialog was opened on and every variable
// selected with it, keeping what it changed for the Solution window's Undo.
#pragma once

#include <cstdint>
#include <string>

#include "language/ProblemData.h"
#include "results/DisplayCode.h"

class FormatDialogModel {
 public:
  // FormActivate: takes the working values from variable VarNumber of
  // CurrentProblem and clears its selection mark.
  void Open(int32_t varNumber);

  int32_t VarNumber = 0;
  VariableRec StartCopy;
  FormatStyle Format;
  int32_t Foreground = 0;
  int32_t Background = 0;
  int32_t Highlight = kHighlightNormal;
  int32_t ComplexStyle = kComplexRectangular;
  std::string Units;
  // Complex mode: the complex-style box is shown.
  bool ComplexBoxVisible = false;

  // The captions of the four boxes.
  std::string StyleCaption() const;
  std::string DigitCaption() const { return std::to_string(Format.Digits); }
  std::string ComplexCaption() const;
  const std::string& HighlightCaption() const { return highlightCaption_; }

  // Which boxes are live (ShowExample).
  bool StyleEnabled() const;
  bool StyleLabelEnabled() const { return Highlight != kHighlightHidden; }
  bool ComplexEnabled() const { return Highlight != kHighlightHidden && ComplexBoxVisible; }
  bool DigitEnabled() const;

  // The menu items: style 0 "Auto format", 1 "Fixed decimal", 2 "Exponential";
  // digits 0 to 9; complex 0 to 2; highlight 1 to 4 and 0 for "Hidden".
  void ChooseStyleItem(int32_t item);
  void ChooseDigits(int32_t digits);
  void ChooseComplexStyle(int32_t style);
  void ChooseHighlight(int32_t highlight);

  // OK: saves the undo record and changes the variables; the document is
  // changed afterwards.
  void Apply();

 private:
  std::string highlightCaption_ = "Normal";
};

// Replaces the Solution window's undo list by the current code and format of
// variable VarNumber of CurrentProblem and of every selected variable.
void SaveFormatUndo(int32_t varNumber);
