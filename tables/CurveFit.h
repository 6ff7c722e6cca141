// Least-squares fit of an equation Y = f(X) to the points of one plotted
// curve: a polynomial, exponential, power or logarithmic law solved from its
// normal equations in one step, or an equation typed by the user (with
// coefficients a0 .. a9) fitted by Levenberg-Marquardt iteration. The Curve
// Fit dialog owns one of these for as long as it is open.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "foundation/Globals.h"
#include "solver/ProjectedStep.h"
#include "tables/CurveFitSettings.h"

constexpr int32_t kMaxFitCoefficients = 10;

using FitMatrixRec = std::array<std::array<Extended, kMaxFitCoefficients>, kMaxFitCoefficients>;
using FitVectorRec = std::array<Extended, kMaxFitCoefficients>;

// Whether the Length characters of Text at Pos stand as a whole token of
// the equation, between separators or the ends of the text.
bool IsFitToken(const std::string& text, size_t pos, size_t length);

// The user equation with every coefficient name a0 .. a9 that stands as a
// whole token followed by "!", so that the compiler makes it a variable of
// its own (A0!) that cannot clash with the user's a0.
std::string MarkCoefficientNames(const std::string& text);

class CurveFit {
 public:
  std::string XNameText, YNameText;
  // The curve's own values, point 1 at index 0; read in place, not copied.
  std::span<const Extended> XData, YData;
  int32_t PointCount = 0;
  int32_t FitKind = kFitPolynomial;
  int32_t PolyOrder = 1;
  int32_t FitCount = 0;
  // The normal matrix before the solve, its inverse (the covariance) after.
  FitMatrixRec FitMatrix{};
  FitVectorRec FitRightSide{};
  int32_t XVariable = 0, YVariable = 0;
  // For coefficient aN of a user equation, its variable in CurrentProblem (0 absent).
  std::array<int32_t, kMaxFitCoefficients> CoefficientVariable{};
  // The coefficient number fitted at each position, -1 for an unused one.
  std::array<int32_t, kMaxFitCoefficients> FitPosition{};
  FitVectorRec Coefficients{};
  FitVectorRec StdErrors{};
  // BlankValue stands for a statistic whose divisor is 0 (shown empty).
  Extended FitBias = 0, FitRms = 0, FitRmsLog = 0;
  Extended FitRSquared = -1;  // percent; -1 while not computed

  // The curve whose points are fitted.
  void SetData(std::span<const Extended> x, std::span<const Extended> y);
  // One fit of Kind (and Order for the polynomial) on the points; a user
  // equation must have passed CheckUserEqn. Returns ErrCode, 0 on success.
  int32_t doCurveFit(int32_t kind, int32_t order);
  // The fitted model at X.
  Extended YPredicted(Extended x);
  // Stores, compiles and checks the user equation Text against the X and Y
  // names; false after a failure was reported.
  bool CheckUserEqn(const std::string& text);
  // The fitted equation: the display form (sub- and superscripts as \d and
  // \u up to a closing \, products as a middle dot) or the plain form in
  // the equation language for the clipboard; coefficient names aN without
  // values. Empty while the X name is the "?9" of an unknown name.
  std::string MakeEqn(bool withValues, bool plain);
  // The variable of the coefficient fitted at Position (nullptr for an
  // unused position).
  VariableRec* CoefficientVariableAt(int32_t position) const;

 private:
  // Levenberg-Marquardt state that lives across the steps of one fit.
  struct MarquardtRec {
    Extended Lambda = -1;
    Extended Chi2 = 0, PreviousChi2 = 0;
    FitMatrixRec Alpha{}, Work{};
    FitVectorRec Beta{}, Delta{}, Trial{};
    // The largest curvature each coefficient has had in this fit: the
    // damping of a coefficient whose curvature has all but vanished (a
    // factor near 0 in a product) is measured against it.
    FitVectorRec DampingScale{};
  };

  void SetupNormalEquations();
  void FitUserEquation();
  void MarquardtStep(MarquardtRec& state, bool final);
  // The step of the sum of squares over the coefficients free to move, with
  // the curvature's diagonal damped by Damping.
  ProjectedStepRec ProjectedFitStep(const MarquardtRec& state, Extended damping) const;
  bool AtStationaryPoint(const MarquardtRec& state) const;
  void FitCurvature(const FitVectorRec& a, FitMatrixRec& alpha, FitVectorRec& beta, Extended& chi2);
  void FitDerivatives(Extended x, Extended& model, FitVectorRec& derivatives);
  Extended ClampToCoefficientLimits(int32_t position, Extended value) const;
  void FitStatistics();
  bool IdentifyFitVariables();
};
