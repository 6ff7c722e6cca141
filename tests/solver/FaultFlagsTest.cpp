#include <functional>
#include <numbers>

#include "solver/BesselFunctions.h"
#include "solver/ElementaryFunctions.h"
#include "solver/ErrorFunctions.h"
#include "tests/solver/FunctionTestSupport.h"

namespace {

struct NamedFunction {
  const char* name;
  std::function<Extended(Extended)> function;
};

// The evaluator reads the floating-point status flags after an evaluation
// and reports an invalid operation, a division by zero or an overflow as an
// error. A function must leave none of them behind where it can give its
// result, or its own error, instead: from the tiniest to the largest
// arguments of either sign.
TEST_F(FunctionTest, FunctionsLeaveNoFaultFlagsBehind) {
  const NamedFunction functions[] = {
      {"EXP", GuardedExp},
      {"LOG10", EvalLog10},
      {"LN", EvalLn},
      {"SQRT", EvalSqrt},
      {"SIN", [](Extended x) { return EvalSin(x, kDegrees); }},
      {"COS", [](Extended x) { return EvalCos(x, 1); }},
      {"ARCSIN", [](Extended x) { return EvalArcSin(x, kDegrees); }},
      {"ARCCOS", [](Extended x) { return EvalArcCos(x, 1); }},
      {"ARCTAN", [](Extended x) { return EvalArcTan(x, kDegrees); }},
      {"SINH", EvalSinh},
      {"COSH", EvalCosh},
      {"TANH", EvalTanh},
      {"ARCCOSH", EvalArcCosh},
      {"ARCSINH", EvalArcSinh},
      {"ARCTANH", EvalArcTanh},
      {"ROUND", EvalRound},
      {"TRUNC", EvalTrunc},
      {"ERF", EvalErf},
      {"ERFC", EvalErfc},
      {"BESSEL_I0", [](Extended x) { return EvalBessel(1, x); }},
      {"BESSEL_I1", [](Extended x) { return EvalBessel(2, x); }},
      {"BESSEL_J0", [](Extended x) { return EvalBessel(3, x); }},
      {"BESSEL_J1", [](Extended x) { return EvalBessel(4, x); }},
      {"BESSEL_K0", [](Extended x) { return EvalBessel(5, x); }},
      {"BESSEL_K1", [](Extended x) { return EvalBessel(6, x); }},
      {"BESSEL_Y0", [](Extended x) { return EvalBessel(7, x); }},
      {"BESSEL_Y1", [](Extended x) { return EvalBessel(8, x); }},
  };
  const Extended arguments[] = {-1e4000L, -20000, -2.5L, -1, -1e-4000L, 0,
                                1e-4000L, 0.5L,   2.5L,  20000, 1e4000L};
  for (const auto& f : functions) {
    for (Extended x : arguments) {
      SCOPED_TRACE(std::string(f.name) + " of " + ExtendedText(x));
      ResetFoundationState();
      std::feclearexcept(FE_ALL_EXCEPT);
      f.function(x);
      EXPECT_FALSE(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW));
    }
  }
}

}  // namespace
