// The record of one INTEGRAL call of an equation, chained on the equation's
// Integrals in the order the compiler meets the calls; the compiler fills
// its identity, the integrator its sums.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/Globals.h"

// The number of the first INTEGRAL of an equation as compiled code carries it.
constexpr int32_t kFirstIntegralId = 88881;
// Steps since the last output at the start: the first step is an output step.
constexpr int32_t kFirstOutputCount = 100;

struct IntegralNode {
  int32_t IntegralId = kFirstIntegralId;
  int32_t Variable = 0;      // the integration variable
  int32_t ColumnNumber = 0;  // table integral: the variable's Parametric column
  Extended FPrev = 0;
  Extended F = 0;
  Extended DX = 0;
  Extended Sum = 0;
  std::unique_ptr<IntegralNode> Next;
  bool IsTableIntegral = false;  // two arguments: over the runs of the Parametric table
  bool Adaptive = false;         // four arguments: may steer the step size
  int32_t Slot = 0;              // integration-variable slot 1..6
  int32_t StepCount = 0;
  Extended ErrorEstimate = 0;  // the trapezoid's error on the step (or first pair of steps) just accepted
  Extended FullStepArea = 0;   // the size of the area that error is measured against
  int32_t Ordinal = 0;
  int32_t EvalCount = 0;
  int32_t OutputCount = kFirstOutputCount;
  Extended XLast = 0;
  // The accepted point before XLast and its integrand: with the newest point
  // they give the curvature by which the trapezoid's error is estimated.
  Extended XBefore = 0;
  Extended FBefore = 0;
  Extended LastArea = 0;
  // Over the integration so far: the areas and the estimated errors of the
  // steps, by magnitude.
  Extended AbsoluteSum = 0;
  Extended ErrorSum = 0;
  bool Estimated = false;  // ErrorEstimate belongs to the step just accepted
  bool Forced = false;     // a step stood at the smallest size with too large an error
  bool Warned = false;     // that was reported in this solve
  // The variables the integrand's own code reads, and whether it reads the
  // Integral table, as learnt at its first evaluation in a solve; until
  // then, or where the code could not tell, it counts as reading anything.
  std::vector<int32_t> IntegrandReads;
  bool IntegrandReadsTable = false;
  bool IntegrandKnown = false;
  // Sum at the end of the last pass over the range, which the next pass,
  // on steps a whole number of times smaller, is compared with.
  Extended PassSum = 0;
  // What a rejected step is taken back to.
  struct SavedState {
    Extended Sum = 0, FPrev = 0, XLast = 0, XBefore = 0, FBefore = 0, LastArea = 0;
    Extended AbsoluteSum = 0, ErrorSum = 0;
    int32_t StepCount = 0;
    bool Forced = false;
  } Saved;
};

// A new node with cleared sums and links.
std::unique_ptr<IntegralNode> InitIntegral();
// Called before a node is freed; it has nothing to release.
inline void DoneIntegral(IntegralNode&) {}
// A copy of the chain at Head, node by node.
std::unique_ptr<IntegralNode> CopyIntegralChain(const IntegralNode* head);
