// The stack machine of one evaluation of compiled code: the operand stack of
// real parts, the imaginary stack of complex mode, and the cursors over the
// equation's constants, strings and calls. Each evaluation, also a nested one
// for a routine's statement, has its own frame on the C++ stack, so nothing
// is allocated per evaluation.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "language/ProblemData.h"
#include "solver/ComplexArithmetic.h"

// Entries of the two stacks, numbered from 1.
constexpr int32_t kOperandStackLimit = 1010;
constexpr int32_t kImaginaryStackLimit = 100;

// The value of a routine's local until a statement assigns it.
constexpr Extended UnsetLocalValue = -9.99999E-97L;

struct EvalFrame {
  EvalFrame(EquationNode& node, int32_t routine, bool complexMode)
      : equation(node), routineIndex(routine), complex(complexMode), nextSubstance(node.Substances) {}
  EvalFrame(const EvalFrame&) = delete;
  EvalFrame& operator=(const EvalFrame&) = delete;

  EquationNode& equation;
  // 0 for an equation of a problem, else the RoutineTable slot whose
  // statement runs.
  const int32_t routineIndex;
  // Complex arithmetic on both stacks; never inside a routine.
  const bool complex;

  int32_t top = 0;      // operand entries 1..top
  int32_t imagTop = 0;  // imaginary entries 1..imagTop
  size_t nextConstant = 0;
  size_t nextString = 0;
  size_t nextCall = 0;  // the equation's next RoutineCalls entry
  // At "=" with a right-hand side too small to divide by (not 0, at most
  // 1E-30): the larger magnitude of the two sides, which judges the residual
  // instead; 0 otherwise.
  Extended tinyRightSides = 0;
  // The substance object the next property call most likely uses: the calls
  // run in the order their objects were made, but for nested ones.
  TSubstanceObj* nextSubstance;

  // Left uninitialised: every entry is written before it is read.
  Extended operand[kOperandStackLimit + 1];
  // By operand entry, how the value pushed there was written (the digits of
  // a typed number, as TypedArgumentRec counts them) and that value. An
  // entry an operation has since changed no longer holds the value pushed,
  // and counts as worked out.
  int8_t typedDigits[kOperandStackLimit + 1];
  Extended typedValue[kOperandStackLimit + 1];
  Extended imag[kImaginaryStackLimit + 1];
  // When the evaluation notes it (else null): by operand entry, the position
  // in the code of the token that put the entry on the stack. The code of
  // the expression an entry holds begins there, for an operator or a call
  // leaves its result in its first operand's place. INTEGRAL learns from it
  // which code computes its integrand.
  int32_t* entryStart = nullptr;

  // Error 267 beyond the limit; false then.
  bool Push(Extended value) {
    if (top >= kOperandStackLimit) return StackLimit();
    operand[++top] = value;
    typedDigits[top] = 0;
    return true;
  }
  // A value as written in the equations or carried by a variable from them.
  bool PushTyped(Extended value, int32_t digits, Extended written) {
    if (!Push(value)) return false;
    typedDigits[top] = static_cast<int8_t>(digits);
    typedValue[top] = written;
    return true;
  }
  // The digits entry K still carries: 0 once an operation changed it.
  int32_t DigitsOfEntry(int32_t k) const {
    const int32_t digits = typedDigits[k];
    if (digits == 0) return 0;
    // A sign changes nothing of the digits; a variable solved rather than
    // set may differ from the typed value in its last binary digits.
    return std::fabs(std::fabs(operand[k]) - std::fabs(typedValue[k])) <= 1e-15L * std::fabs(typedValue[k]) ? digits : 0;
  }
  bool PushImaginary(Extended value) {
    if (imagTop >= kImaginaryStackLimit) return StackLimit();
    imag[++imagTop] = value;
    return true;
  }

  // True when the stack holds N entries; else error 9.
  bool Need(int32_t n) {
    if (top >= n) return true;
    ErrCode = kMsgEvalSyntaxError;
    return false;
  }

  // Replaces the top Count entries by Value (Count entries must be there).
  void Replace(int32_t count, Extended value) {
    top -= count - 1;
    operand[top] = value;
  }

  // Brings both stacks to the same depth, new entries 0; error 267 when the
  // imaginary stack cannot reach the operand stack's depth.
  bool AlignStacks() {
    if (top > kImaginaryStackLimit) return StackLimit();
    while (imagTop < top) imag[++imagTop] = 0;
    while (top < imagTop) {
      operand[++top] = 0;
      typedDigits[top] = 0;
    }
    return true;
  }

  // After a function with a real result in complex mode: the top entry's
  // imaginary part is 0 and the stacks are aligned there.
  bool RealResult() {
    if (!complex) return true;
    if (top > kImaginaryStackLimit) return StackLimit();
    while (imagTop < top) imag[++imagTop] = 0;
    imagTop = top;
    imag[top] = 0;
    return true;
  }

 private:
  static bool StackLimit() {
    ErrCode = kMsgStackLimit;
    return false;
  }
};

// Entry K of both stacks as one complex value.
inline ComplexRec ComplexEntry(const EvalFrame& f, int32_t k) { return {f.operand[k], f.imag[k]}; }
