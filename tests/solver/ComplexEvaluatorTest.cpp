#include <numbers>

#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Preferences.h"
#include "language/Tokens.h"
#include "solver/ComplexFunctions.h"
#include "solver/EvalFrame.h"
#include "tests/solver/AngleUnits.h"
#include "tests/solver/EvaluatorFixture.h"

namespace {

class ComplexEvaluatorTest : public EvaluatorTest {
 protected:
  void SetUp() override {
    EvaluatorTest::SetUp();
    Preferences.ComplexMode = 1;
    MainProblem->ComplexMode = 1;
  }

  // The residual of the real-part and of the imaginary-part copy of
  // Statement.
  ComplexRec Residuals(const std::string& statement, const Values& values = {}) {
    EquationNode& equation = Compile(statement);
    for (const auto& [name, value] : values) Set(name, value);
    equation.Part = 0;
    const Extended re = EvalResidual(equation, 0);
    equation.Part = 1;
    const Extended im = EvalResidual(equation, 0);
    return {re, im};
  }
};

struct ComplexCase {
  const char* expression;  // evaluated as "expression = 0"
  Extended re, im;
};

class ComplexValueTest : public ComplexEvaluatorTest,
                         public ::testing::WithParamInterface<ComplexCase> {};

TEST_P(ComplexValueTest, GivesBothParts) {
  const ComplexCase& c = GetParam();
  const ComplexRec value = Residuals(std::string(c.expression) + "=0");
  EXPECT_EQ(ErrCode, 0) << c.expression;
  EXPECT_TRUE(NearAbsolute(value.re, c.re, 1E-15L)) << c.expression;
  EXPECT_TRUE(NearAbsolute(value.im, c.im, 1E-15L)) << c.expression;
}

INSTANTIATE_TEST_SUITE_P(
    Expressions, ComplexValueTest,
    ::testing::Values(ComplexCase{"(1+2*i)*(3+4*i)", -5, 10},
                      ComplexCase{"(1+2*i)/(3+4*i)", 0.44L, 0.08L},
                      ComplexCase{"(1+2*i)-(3+4*i)", -2, -2},
                      ComplexCase{"-(1+2*i)", -1, -2},
                      ComplexCase{"i^2", -1, 0},
                      ComplexCase{"(0*i)^(0*i)", 0, 0},
                      ComplexCase{"(0*i)^2", 0, 0},
                      ComplexCase{"(0*i)^(0.5-3*i)", 0, 0},
                      ComplexCase{"sqrt(-4)", 0, 2},
                      ComplexCase{"ln(-1)", 0, kPi},
                      ComplexCase{"cos(60)", 0.5L, 0},  // degrees
                      ComplexCase{"arcsin(0.5)", kPi / 6, 0},
                      ComplexCase{"real(3+4*i)", 3, 0},
                      ComplexCase{"imag(3+4*i)", 0, 4},
                      ComplexCase{"conj(3+4*i)", 3, -4},
                      ComplexCase{"magnitude(3+4*i)", 5, 0},
                      ComplexCase{"angledeg(i)", 90, 0},
                      ComplexCase{"cis(90)", 0, 1},
                      // IF and the other real functions give a real result.
                      ComplexCase{"IF(1,2,3,4,5)+i", 3, 1}));

TEST_F(ComplexEvaluatorTest, ScaleFromThePartSolved) {
  EquationNode& equation = Compile("y=x");
  Set("y_r", 2);
  Set("y_i", 3);
  Set("x_r", 4);
  Set("x_i", 5);
  EXPECT_EQ(EvalResidual(equation, 0), -2);
  EXPECT_EQ(equation.Scale, 4);
  EXPECT_EQ(equation.RelResidual, -0.5L);
  equation.Part = 1;
  EXPECT_EQ(EvalResidual(equation, 0), -2);
  EXPECT_EQ(equation.Scale, 5);
  EXPECT_EQ(equation.RelResidual, -0.4L);
}

TEST_F(ComplexEvaluatorTest, ImaginaryPartEquationOfAnImaginaryVariable) {
  // y_i = 3 names the imaginary part alone; its imaginary-part equation
  // runs on the operand stack.
  EquationNode& equation = Compile("y_i=3");
  Set("y_i", 5);
  equation.Part = 1;
  EXPECT_EQ(EvalResidual(equation, 0), 2);
  EXPECT_EQ(ErrCode, 0);
}

struct ComplexErrorCase {
  const char* statement;
  int32_t message;
  const char* param1;
};

class ComplexErrorTest : public ComplexEvaluatorTest,
                         public ::testing::WithParamInterface<ComplexErrorCase> {};

TEST_P(ComplexErrorTest, GivesItsMessage) {
  const ComplexErrorCase& c = GetParam();
  EXPECT_EQ(Residuals(c.statement).re, 1.0L) << c.statement;
  EXPECT_EQ(ErrCode, c.message) << c.statement;
  EXPECT_EQ(ErrParam[1], c.param1) << c.statement;
}

INSTANTIATE_TEST_SUITE_P(
    Statements, ComplexErrorTest,
    ::testing::Values(ComplexErrorCase{"y=(1+2*i)/(0*i)", kMsgEvalDivisionByZero, ""},
                      // A power of zero with a negative real part divides by zero.
                      ComplexErrorCase{"y=(0*i)^(-1)", kMsgEvalDivisionByZero, ""},
                      ComplexErrorCase{"y=(0*i)^(-2.5+i)", kMsgEvalDivisionByZero, ""},
                      ComplexErrorCase{"y=ln(0*i)", kMsgLogOfNonPositive, ""},
                      ComplexErrorCase{"y=arccos(x)", kMsgNotForComplex, "ARCCOS is"},
                      ComplexErrorCase{"y=arctan(x)", kMsgNotForComplex, "ARCTAN is"},
                      ComplexErrorCase{"y=bessel_j0(x)", kMsgNotForComplex, "Bessel functions are "},
                      ComplexErrorCase{"y=round(x)", kMsgNotForComplex, "ROUND"},
                      ComplexErrorCase{"y=mod(x,2)", kMsgNotForComplex, "MOD"}));

TEST_F(ComplexEvaluatorTest, ComplexFunctionsNeedThePreference) {
  EquationNode& equation = Compile("y=real(x)");
  Preferences.ComplexMode = 0;
  EvalResidual(equation, 0);
  EXPECT_EQ(ErrCode, kMsgComplexModeOnly);
  EXPECT_EQ(HelpContextId, 207);
}

TEST_F(ComplexEvaluatorTest, ImaginaryStackHoldsOneHundredEntries) {
  for (int32_t n : {kImaginaryStackLimit, kImaginaryStackLimit + 1}) {
    std::vector<int32_t> code(n, kTokenConstant);
    code.insert(code.end(), n - 1, kTokenAdd);
    EquationNode& sum = HandWritten(code, std::vector<Extended>(n, 1));
    ClearError();
    const Extended residual = EvalResidual(sum, 0);
    if (n == kImaginaryStackLimit) {
      EXPECT_EQ(residual, n);
      EXPECT_EQ(ErrCode, 0);
    } else {
      EXPECT_EQ(ErrCode, kMsgStackLimit);
    }
  }
}

}  // namespace
