// The user-equation side of the curve fit: compiling and checking the typed
// equation, and the Levenberg-Marquardt iteration over its coefficients.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "foundation/Messages.h"
#include "foundation/ShortStrings.h"
#include "language/CharacterSets.h"
#include "language/CompileState.h"
#include "language/CompileStatement.h"
#include "language/EquationErrors.h"
#include "language/EquationNodes.h"
#include "language/Tokens.h"
#include "language/Variables.h"
#include "solver/ProjectedStep.h"
#include "tables/CurveFit.h"
#include "tables/GaussJordan.h"
#include "tables/TableMessages.h"

namespace {

void ShowFitError(const std::string& text) {
  ShowMessageKind(text, kKindError, true);
}

bool IsFitSeparator(char c) {
  return c == '\t' || c == ' ' || c == '*' || c == '/' || c == '+' || c == '-' || c == '=' || c == '^' ||
         c == '(' || c == ')';
}

}  // namespace

bool IsFitToken(const std::string& text, size_t pos, size_t length) {
  return (pos == 0 || IsFitSeparator(text[pos - 1])) &&
         (pos + length >= text.size() || IsFitSeparator(text[pos + length]));
}

std::string MarkCoefficientNames(const std::string& text) {
  std::string marked = text;
  size_t i = 0;
  while (i + 1 < marked.size()) {
    if ((marked[i] == 'a' || marked[i] == 'A') && IsFitToken(marked, i, 2) &&
        CharacterSets.NumberChars.find(marked[i + 1]) != std::string::npos) {
      marked.insert(i + 2, "!");
      i += 3;
    } else {
      ++i;
    }
  }
  return marked;
}

VariableRec* CurveFit::CoefficientVariableAt(int32_t position) const {
  const int32_t number = FitPosition[position];
  return number < 0 ? nullptr : CurrentVariable(CoefficientVariable[number]);
}

bool CurveFit::CheckUserEqn(const std::string& text) {
  CurveFitSettings.UserEquation = text.substr(0, kMaxShortString);
  ErrCode = 0;
  std::string marked = MarkCoefficientNames(CurveFitSettings.UserEquation);
  // The fit's equation joins no equation list and marks no variable used:
  // the coefficient variables must not become unknowns of the user's problem.
  CompileState.DetachedCompile = true;
  CompileStatement(marked, kMaxShortString, -1, -1, -1);
  CompileState.DetachedCompile = false;
  if (ErrCode != 0) {
    DetachedEquation.reset();
    ShowEquationError(ErrCode, -1, -1, -1);
    return false;
  }
  CurveFitSettings.FitEquation = std::move(DetachedEquation);
  return IdentifyFitVariables();
}

bool CurveFit::IdentifyFitVariables() {
  XVariable = YVariable = 0;
  CoefficientVariable.fill(0);
  FitPosition.fill(-1);
  FitCount = 0;
  if (!CurveFitSettings.FitEquation) return false;
  const std::string xName = UpperCaseText(XNameText), yName = UpperCaseText(YNameText);
  const auto& code = CurveFitSettings.FitEquation->Code;
  for (size_t k = 0; k + 1 < code.size(); ++k) {
    if (code[k] != kTokenVariable) continue;
    const int32_t v = code[++k];
    const VariableRec* var = CurrentVariable(v);
    if (!var) continue;
    const std::string& upper = var->UpperName;
    if (upper == xName) {
      XVariable = v;
    } else if (upper == yName) {
      YVariable = v;
    } else if (upper.size() == 3 && upper[0] == 'A' && std::isdigit(static_cast<unsigned char>(upper[1])) &&
               upper[2] == '!') {
      CoefficientVariable[upper[1] - '0'] = v;
    } else {
      ShowFitError(("Unrecognized variable: " + var->Name).substr(0, 53));
      return false;
    }
  }
  if (XVariable == 0) {
    ShowFitError("Equation does not use independent variable X.");
    return false;
  }
  if (YVariable == 0) {
    ShowFitError("The equation be of the form Y=f(X).  Y was not referenced.");
    return false;
  }
  for (int32_t n = 0; n < kMaxFitCoefficients; ++n)
    if (CoefficientVariable[n] != 0) FitPosition[FitCount++] = n;
  if (FitCount == 0) {
    ShowFitError("There are no parameters in this equation.  Parameter names must be a0, a1, ... a9.");
    return false;
  }
  return true;
}

Extended CurveFit::ClampToCoefficientLimits(int32_t position, Extended value) const {
  const VariableRec* var = CoefficientVariableAt(position);
  if (!var) return value;
  if (value < var->Lower) return var->Lower;
  if (value > var->Upper) return var->Upper;
  return value;
}

void CurveFit::FitDerivatives(Extended x, Extended& model, FitVectorRec& derivatives) {
  model = YPredicted(x);
  for (int32_t k = 0; k < FitCount; ++k) {
    VariableRec* var = CoefficientVariableAt(k);
    const Extended v = var->Value;
    // A relative step of half a percent, or an absolute one near zero.
    Extended lo = std::fabs(v) > 1E-6L ? 0.995L * v : v - 1E-6L;
    Extended hi = std::fabs(v) > 1E-6L ? 1.005L * v : v + 1E-6L;
    lo = ClampToCoefficientLimits(k, lo);
    hi = ClampToCoefficientLimits(k, hi);
    if (hi == lo) {
      derivatives[k] = 1.0L;
      continue;
    }
    var->Value = lo;
    const Extended low = YPredicted(x);
    var->Value = hi;
    const Extended high = YPredicted(x);
    derivatives[k] = (high - low) / (hi - lo);
    var->Value = v;
  }
}

void CurveFit::FitCurvature(const FitVectorRec& a, FitMatrixRec& alpha, FitVectorRec& beta, Extended& chi2) {
  for (int32_t k = 0; k < FitCount; ++k) CoefficientVariableAt(k)->Value = a[k];
  for (auto& row : alpha) row.fill(0);
  beta.fill(0);
  chi2 = 0;
  Extended model = 0;
  FitVectorRec d{};
  for (int32_t i = 0; i < PointCount; ++i) {
    FitDerivatives(XData[i], model, d);
    const Extended r = YData[i] - model;
    for (int32_t k = 0; k < FitCount; ++k) {
      for (int32_t l = 0; l <= k; ++l) alpha[k][l] += d[k] * d[l];
      beta[k] += r * d[k];
    }
    chi2 += r * r;
  }
  for (int32_t k = 1; k < FitCount; ++k)
    for (int32_t l = 0; l < k; ++l) alpha[l][k] = alpha[k][l];
}

namespace {
// A coefficient's damping never falls below this part of the largest
// curvature it has had: with none, a step along a coefficient whose
// derivative has all but vanished is unbounded, every trial fails, and the
// other coefficients cannot move either.
constexpr Extended kDampingFloor = 1E-3L;
// A sum of squares this small beside the data's own is an exact fit.
constexpr Extended kExactFit = 1E-20L;
}  // namespace

ProjectedStepRec CurveFit::ProjectedFitStep(const MarquardtRec& s, Extended damping) const {
  // The sum of squares has the gradient -2 beta and (to Gauss-Newton's
  // order) the curvature 2 alpha.
  const size_t n = static_cast<size_t>(FitCount);
  FitVectorRec lower{}, upper{}, gradient{}, allowed{};
  for (size_t k = 0; k < n; ++k) {
    const VariableRec* var = CoefficientVariableAt(static_cast<int32_t>(k));
    lower[k] = var ? var->Lower : -BlankValue;
    upper[k] = var ? var->Upper : BlankValue;
    gradient[k] = -2 * s.Beta[k];
    allowed[k] = CurveFitSettings.Tolerance * std::fabs(Coefficients[k]);
  }
  const auto curvature = [&](size_t k, size_t l) {
    Extended c = s.Alpha[k][l];
    if (k == l) c += damping * std::max(s.Alpha[k][k], kDampingFloor * s.DampingScale[k]);
    return 2 * c;
  };
  const std::span<const Extended> first(Coefficients.data(), n);
  return ProjectedNewtonStep({first, std::span<const Extended>(lower.data(), n), std::span<const Extended>(upper.data(), n),
                              std::span<const Extended>(gradient.data(), n), curvature,
                              std::span<const Extended>(allowed.data(), n), CurveFitSettings.Tolerance * s.PreviousChi2});
}

void CurveFit::MarquardtStep(MarquardtRec& s, bool final) {
  const int32_t n = FitCount;
  if (s.Lambda < 0) {
    s.Lambda = 0.001L;
    FitCurvature(Coefficients, s.Alpha, s.Beta, s.Chi2);
    s.PreviousChi2 = s.Chi2;
    s.Trial = Coefficients;
  }
  for (int32_t k = 0; k < n; ++k) s.DampingScale[k] = std::max(s.DampingScale[k], s.Alpha[k][k]);
  if (final) {
    // The covariance comes from the curvature matrix itself: with the
    // damping reached the standard errors would depend on the path of the
    // iteration. A coefficient whose limits hold it has a stand-in
    // derivative, which must not couple it to the others.
    s.Work = s.Alpha;
    FitVectorRec slope = s.Beta;
    for (int32_t k = 0; k < n; ++k) {
      const VariableRec* var = CoefficientVariableAt(k);
      if (!var || var->Lower < var->Upper) continue;
      for (int32_t l = 0; l < n; ++l)
        if (l != k) s.Work[k][l] = s.Work[l][k] = 0;
      slope[k] = 0;
    }
    if (GaussJordanSolve(s.Work[0].data(), kMaxFitCoefficients, n, slope.data(), s.Delta.data())) FitMatrix = s.Work;
    return;
  }
  // The damped step over the coefficients that are free to move: one held
  // by equal limits, or resting on a limit while the sum falls only beyond
  // it, stays there, and the others' steps are worked out without it. A
  // step taken jointly and then cut at the limit would move the others as
  // if it had moved too.
  const ProjectedStepRec step = ProjectedFitStep(s, s.Lambda);
  for (int32_t k = 0; k < n; ++k) {
    s.Trial[k] = ClampToCoefficientLimits(k, Coefficients[k] + step.Step[static_cast<size_t>(k)]);
    s.Delta[k] = s.Trial[k] - Coefficients[k];
  }
  FitCurvature(s.Trial, s.Work, s.Delta, s.Chi2);
  if (s.Chi2 < s.PreviousChi2) {
    s.Lambda *= 0.1L;
    s.PreviousChi2 = s.Chi2;
    s.Alpha = s.Work;
    s.Beta = s.Delta;
    Coefficients = s.Trial;
  } else {
    s.Lambda *= 10;
    s.Chi2 = s.PreviousChi2;
  }
}

namespace {
// The damping at which a step that still does not lower the sum of squares
// means the fit can go no further.
constexpr Extended kStalledDamping = 1E6L;
}  // namespace

// Whether the accepted coefficients are a minimum of the sum of squares
// within their limits: a coefficient resting on a limit while the sum falls
// only beyond it is held there, and over the others the Gauss-Newton step
// must promise a decrease below Tolerance times the sum, or move no
// coefficient by more than Tolerance times itself.
bool CurveFit::AtStationaryPoint(const MarquardtRec& s) const {
  Extended squares = 0;
  for (int32_t i = 0; i < PointCount; ++i) squares += YData[i] * YData[i];
  if (s.PreviousChi2 <= kExactFit * squares) return true;
  return ProjectedFitStep(s, 0).Settled;
}

void CurveFit::FitUserEquation() {
  // A guess outside its limits starts on the limit it lies beyond: outside,
  // the differences of a coefficient are cut to nothing at the limit, and
  // its stand-in derivative of 1 is that of a constant term.
  for (int32_t k = 0; k < FitCount; ++k) {
    const VariableRec* var = CoefficientVariableAt(k);
    Coefficients[k] = var->Lower <= var->Upper ? std::clamp(var->Guess, var->Lower, var->Upper) : var->Guess;
  }
  MarquardtRec state;
  MarquardtStep(state, false);
  int32_t i = 0, j = 0;
  bool done = false, stalled = false;
  while (ErrCode == 0) {
    ++i;
    const Extended old = state.Chi2;
    MarquardtStep(state, false);
    if (ErrCode != 0) break;
    if (state.Chi2 < old && old - state.Chi2 <= CurveFitSettings.Tolerance * state.Chi2) {
      // Small steps alone are no minimum: heavily damped steps are small
      // far from it too.
      if (j >= 2) done = AtStationaryPoint(state);
      j = j < 0 ? 1 : j + 1;
    } else if (state.Chi2 < old) {
      // Still improving fast: counting such steps towards giving up would
      // end a fit from a distant guess well short of its minimum, and show
      // that as its answer.
      j = 0;
    } else {
      // A run of failed steps ends the fit only once the damping has made
      // them mere steepest-descent crumbs: from a distant guess the first
      // failures only mean the step was too bold, and stopping there would
      // show a point far from the minimum as the answer.
      --j;
      if (j < -2 * FitCount && state.Lambda >= kStalledDamping) {
        done = true;
        stalled = !AtStationaryPoint(state);
      }
    }
    CheckCancel();
    if (done || i > CurveFitSettings.MaxIterations) break;
  }
  CurveFitSettings.IterationsDone = i;
  const int32_t error = ErrCode;
  ErrCode = 0;
  for (int32_t k = 0; k < FitCount; ++k) CoefficientVariableAt(k)->Value = Coefficients[k];
  MarquardtStep(state, true);
  if (error != 0) ErrCode = error;
  if (ErrCode != 0) {
    ShowEquationError(ErrCode, -1, -1, -1);
  } else if (i > CurveFitSettings.MaxIterations) {
    ShowMessageKind(GetMessageText(kMsgFitIterationLimit), kKindInformation, true);
    // Coefficients short of the minimum are kept, but they are no fit.
    if (!AtStationaryPoint(state)) ErrCode = kMsgFitIterationLimit;
  } else if (stalled) {
    ShowMessageKind(GetMessageText(kMsgFitNotConverged), kKindInformation, true);
    ErrCode = kMsgFitNotConverged;
  }
}
