// The program-wide choices of the Curve Fit dialog, carried from one opening
// to the next for the whole run (they are not stored in documents).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/Globals.h"
#include "language/ProblemData.h"

enum FitKindCode : int32_t {
  kFitPolynomial = 1,
  kFitExponential = 2,
  kFitPower = 3,
  kFitLogarithmic = 4,
  kFitUserEquation = 5,
};

struct CurveFitSettingsRec {
  int32_t FitKind = kFitPolynomial;
  int32_t PolyOrder = 1;
  bool LegendOnPlot = true;
  bool CopyEquation = false;
  std::string UserEquation;  // as typed, at most 255 characters
  int32_t MaxIterations = 100;
  int32_t IterationsDone = 0;
  Extended Tolerance = 1E-4L;
  // The compiled user equation; it lives outside every equation list.
  std::unique_ptr<EquationNode> FitEquation;
  int32_t Reserved1 = 0, Reserved2 = 0;
};

inline CurveFitSettingsRec CurveFitSettings;

inline void InitCurveFitSettings() { CurveFitSettings = CurveFitSettingsRec{}; }
