#include "tables/CurveFit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/MathGuards.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Numbers.h"
#include "solver/Evaluator.h"
#include "tables/GaussJordan.h"

namespace {

// The kinds fitted to the logarithm of Y, with a0 as its logarithm.
bool FitsLogOfY(int32_t kind) { return kind == kFitExponential || kind == kFitPower; }

// A transformed point of the linearised kinds; false when the point lies
// outside the kind's domain (a logarithm of a value <= 0).
bool TransformPoint(int32_t kind, Extended x, Extended y, Extended& u, Extended& w) {
  const bool logX = kind == kFitPower || kind == kFitLogarithmic;
  const bool logY = FitsLogOfY(kind);
  if ((logX && x <= 0) || (logY && y <= 0)) return false;
  u = logX ? std::log(x) : x;
  w = logY ? std::log(y) : y;
  return true;
}

}  // namespace

void CurveFit::SetData(std::span<const Extended> x, std::span<const Extended> y) {
  XData = x;
  YData = y;
  PointCount = static_cast<int32_t>(std::min(x.size(), y.size()));
}

Extended CurveFit::YPredicted(Extended x) {
  switch (FitKind) {
    case kFitPolynomial: {
      Extended sum = Coefficients[0];
      for (int32_t i = 1; i <= PolyOrder; ++i) sum += Coefficients[i] * IntPower(i, x);
      return sum;
    }
    case kFitExponential:
      return Coefficients[0] * std::exp(Coefficients[1] * x);
    case kFitPower:
      return Coefficients[0] * RaisePower(x, Coefficients[1]);
    case kFitLogarithmic:
      return Coefficients[0] + Coefficients[1] * std::log(x);
    default: {
      EquationNode* equation = CurveFitSettings.FitEquation.get();
      VariableRec* xVar = CurrentVariable(XVariable);
      VariableRec* yVar = CurrentVariable(YVariable);
      if (!equation || !xVar || !yVar) return 0;
      xVar->Value = x;
      yVar->Value = 0;
      // With Y = 0 the residual (left side minus right side) is minus the model.
      return -EvaluateEquation(*equation, 0);
    }
  }
}

void CurveFit::SetupNormalEquations() {
  const int32_t count = FitKind == kFitPolynomial ? PolyOrder + 1 : 2;
  for (int32_t i = 0; i < count; ++i) {
    FitRightSide[i] = 0;
    for (int32_t j = 0; j < count; ++j) FitMatrix[i][j] = 0;
  }
  FitPosition.fill(-1);
  for (int32_t i = 0; i < count; ++i) FitPosition[i] = i;
  Extended u = 0, w = 0;
  for (int32_t p = 0; p < PointCount; ++p) {
    if (!TransformPoint(FitKind, XData[p], YData[p], u, w)) {
      ErrCode = kMsgNegativeBasePower;
      ShowMessageKind(GetMessageText(kMsgNegativeBasePower), kKindError, true);
      return;
    }
    for (int32_t i = 0; i < count; ++i) {
      for (int32_t j = 0; j < count; ++j) FitMatrix[i][j] += IntPower(i + j, u);
      FitRightSide[i] += IntPower(i, u) * w;
    }
  }
}

int32_t CurveFit::doCurveFit(int32_t kind, int32_t order) {
  ErrCode = 0;
  FitKind = kind;
  CurveFitSettings.FitKind = kind;
  if (kind == kFitPolynomial) {
    PolyOrder = order;
    CurveFitSettings.PolyOrder = order;
  }
  FitRSquared = -1;
  if (kind == kFitUserEquation) {
    FitUserEquation();
  } else {
    SetupNormalEquations();
    if (ErrCode != 0) return ErrCode;
    FitCount = kind == kFitPolynomial ? PolyOrder + 1 : 2;
    FitVectorRec solution{};
    if (!GaussJordanSolve(FitMatrix[0].data(), kMaxFitCoefficients, FitCount, FitRightSide.data(),
                          solution.data()))
      return ErrCode;
    Coefficients = solution;
    if (FitsLogOfY(kind)) Coefficients[0] = std::exp(Coefficients[0]);
  }
  if (ErrCode != 0) return ErrCode;
  FitStatistics();
  for (int32_t k = 0; k < FitCount; ++k) {
    const Extended rms = FitsLogOfY(kind) && k == 1 ? FitRmsLog : FitRms;
    const Extended variance = FitMatrix[k][k];
    StdErrors[k] = rms == BlankValue || variance < 0 ? BlankValue : std::sqrt(variance) * rms;
  }
  return ErrCode;
}

void CurveFit::FitStatistics() {
  const int32_t n = PointCount;
  const bool logKind = FitsLogOfY(FitKind);
  Extended bias = 0, squares = 0, logSquares = 0, mean = 0;
  std::vector<Extended> model(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    model[i] = YPredicted(XData[i]);
    bias += model[i] - YData[i];
    squares += (model[i] - YData[i]) * (model[i] - YData[i]);
    if (logKind) {
      const Extended d = std::log(model[i]) - std::log(YData[i]);
      logSquares += d * d;
    }
    mean += logKind ? std::log(YData[i]) : YData[i];
  }
  // A divisor of 0 (one point) leaves the statistic without a value.
  FitBias = n > 0 ? bias / n : BlankValue;
  FitRms = n > 1 ? std::sqrt(squares / (n - 1)) : BlankValue;
  FitRmsLog = !logKind ? 0 : n > 1 ? std::sqrt(logSquares / (n - 1)) : BlankValue;
  if (FitKind == kFitUserEquation || n == 0) return;
  mean /= n;
  Extended explained = 0, total = 0;
  for (int32_t i = 0; i < n; ++i) {
    const Extended m = logKind ? std::log(model[i]) : model[i];
    const Extended y = logKind ? std::log(YData[i]) : YData[i];
    explained += (m - mean) * (m - mean);
    total += (y - mean) * (y - mean);
  }
  FitRSquared = total > 0 ? 100 * explained / total : BlankValue;
}
