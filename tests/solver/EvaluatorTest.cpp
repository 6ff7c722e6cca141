#include <numbers>

#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/NameHash.h"
#include "foundation/StringValues.h"
#include "language/Tokens.h"
#include "solver/EvalFrame.h"
#include "tests/solver/EvaluatorFixture.h"

namespace {

TEST_F(EvaluatorTest, ResidualScaleAndRelativeResidual) {
  EquationNode& equation = Compile("x=y");
  Set("x", 2);
  Set("y", 4);
  EXPECT_EQ(EvalResidual(equation, 0), -2);
  EXPECT_EQ(equation.Scale, 4);
  EXPECT_EQ(equation.RelResidual, -0.5L);

  // A zero side gives no scale. A right-hand side too small to divide by
  // judges the residual against the larger side instead, so that a residual
  // far below 1E-6 still counts as unsolved when it is the whole size of the
  // equation.
  const struct {
    Extended x, y, scale, relative;
  } cases[] = {
      {2, 0, 1, 2},
      {0, 1E-20L, 1, -1E-20L},
      {1E-20L, 2E-20L, 2E-20L, -0.5L},
      {2, 1E-31L, 1E-31L, (2 - 1E-31L) / 2},
      {5E-7L, 1E-300L, 1E-300L, (5E-7L - 1E-300L) / 5E-7L},
      {0, 1E-200L, 1, -1},
      {-1E-300L, 1E-300L, 1E-300L, -2},
      {1.000001E-300L, 1E-300L, 1E-300L, (1.000001E-300L - 1E-300L) / 1.000001E-300L},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ExtendedText(c.x) + " = " + ExtendedText(c.y));
    Set("x", c.x);
    Set("y", c.y);
    EXPECT_EQ(EvalResidual(equation, 0), c.x - c.y);
    EXPECT_EQ(equation.Scale, c.scale);
    EXPECT_EQ(equation.RelResidual, c.relative);
  }
  EXPECT_EQ(ErrCode, 0);
  EXPECT_EQ(MainProblem->ErrorEquation, &equation);
}

struct EvaluatorCase {
  const char* expression;  // evaluated as "expression = 0"
  Extended expected;
  EvaluatorTest::Values values;
};

class ValueTest : public EvaluatorTest, public ::testing::WithParamInterface<EvaluatorCase> {};

TEST_P(ValueTest, GivesItsValue) {
  const EvaluatorCase& c = GetParam();
  const Extended value = Residual(std::string(c.expression) + "=0", c.values);
  EXPECT_EQ(ErrCode, 0) << c.expression;
  EXPECT_TRUE(NearRelative(value, c.expected, 1E-17L)) << c.expression;
}

INSTANTIATE_TEST_SUITE_P(
    Operators, ValueTest,
    ::testing::Values(
        EvaluatorCase{"a-b+c", 7, {{"a", 10}, {"b", 4}, {"c", 1}}},
        EvaluatorCase{"a-(b+c)", 5, {{"a", 10}, {"b", 4}, {"c", 1}}},
        EvaluatorCase{"a/b*c", 12, {{"a", 8}, {"b", 2}, {"c", 3}}},
        EvaluatorCase{"a+b*c", 14, {{"a", 2}, {"b", 3}, {"c", 4}}},
        // Powers group from the left as compiled: (2^3)^2.
        EvaluatorCase{"a^b^c", 64, {{"a", 2}, {"b", 3}, {"c", 2}}},
        EvaluatorCase{"-a^2", -9, {{"a", 3}}},
        EvaluatorCase{"a*(-b)", -6, {{"a", 2}, {"b", 3}}},
        EvaluatorCase{"a-(-b)", 5, {{"a", 2}, {"b", 3}}},
        EvaluatorCase{"2*exp(a)^2", 2 * std::numbers::e_v<Extended> * std::numbers::e_v<Extended>,
                  {{"a", 1}}},
        EvaluatorCase{"(-2)^3", -8, {}},
        EvaluatorCase{"(-2)^(-2)", 0.25L, {}},
        EvaluatorCase{"0^0", 1, {}},
        EvaluatorCase{"0^2", 0, {}},
        EvaluatorCase{"2^0.5", std::numbers::sqrt2_v<Extended>, {}}));

INSTANTIATE_TEST_SUITE_P(
    Functions, ValueTest,
    ::testing::Values(
        EvaluatorCase{"sin(30)", 0.5L, {}},  // degrees, the default unit
        EvaluatorCase{"cos(a)", 0.5L, {{"a", 60}}},
        EvaluatorCase{"arctan(1)", 45, {}},
        EvaluatorCase{"sqrt(a)+abs(-3)", 5, {{"a", 4}}},
        EvaluatorCase{"ln(exp(2))+log10(1000)", 5, {}},
        EvaluatorCase{"round(-2.5)+round(3.5)", 2, {}},
        EvaluatorCase{"round(-2.6)+trunc(-2.6)", -5, {}},
        EvaluatorCase{"mod(-7,3)+mod(7,3)", 0, {}},
        EvaluatorCase{"step(0)+erf(0)", 1, {}},
        EvaluatorCase{"IF(a,2,10,20,30)", 10, {{"a", 1}}},
        EvaluatorCase{"IF(a,2,10,20,30)", 20, {{"a", 2}}},
        EvaluatorCase{"IF(a,2,10,20,30)", 30, {{"a", 3}}}));

TEST_F(EvaluatorTest, RadianModeAndAngleMarks) {
  UseRadians();
  EXPECT_TRUE(NearAbsolute(Residual("sin(pi/6)=0"), 0.5L, 1E-11L));
  EXPECT_TRUE(NearAbsolute(Residual("arcsin(1)=0"), 1.570796326795L, 1E-12L));
  // Pi of the marks is 3.14159265359: 180 DEG is that in radian mode.
  EquationNode& degreeMark = HandWritten({-1, kTokenDegrees}, {180});
  EXPECT_TRUE(NearRelative(EvalResidual(degreeMark, 0), 3.14159265359L, 1E-18L));
  EquationNode& radianMark = HandWritten({-1, kTokenRadians}, {0.785398163397L});
  EXPECT_EQ(EvalResidual(radianMark, 0), 0.785398163397L);

  UnitSettings = UnitSettingsRec{};
  EXPECT_TRUE(NearAbsolute(EvalResidual(radianMark, 0), 45, 1E-10L));
  EXPECT_EQ(EvalResidual(degreeMark, 0), 180);
  EXPECT_TRUE(NearAbsolute(Residual("arcsin(1)=0"), 90, 1E-10L));
  EXPECT_EQ(ErrCode, 0);
}

TEST_F(EvaluatorTest, TrigonometricFunctionsAreNoted) {
  Residual("y=sqrt(x)+exp(x)", {{"x", 1}});
  EXPECT_FALSE(Calc.TrigFunctionsUsed);
  Residual("y=arccos(x)", {{"x", 1}});
  EXPECT_TRUE(Calc.TrigFunctionsUsed);
}

struct FaultCase {
  const char* statement;
  EvaluatorTest::Values values;
  int32_t message;
};

class FaultTest : public EvaluatorTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FaultTest, BecomesItsMessageWithResidualOne) {
  const FaultCase& c = GetParam();
  EXPECT_EQ(Residual(c.statement, c.values), 1.0L) << c.statement;
  EXPECT_EQ(ErrCode, c.message) << c.statement;
  EXPECT_FALSE(std::fetestexcept(FE_ALL_EXCEPT & ~FE_INEXACT)) << "flags left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Residuals, FaultTest,
    ::testing::Values(
        FaultCase{"y=1/x", {{"x", 0}}, kMsgDivisionByZero},
        // A negative power of zero is a division by zero too.
        FaultCase{"y=x^(-1)", {{"x", 0}}, kMsgDivisionByZero},
        FaultCase{"y=x^e", {{"x", 0}, {"e", -2.5L}}, kMsgDivisionByZero},
        FaultCase{"y=x*x", {{"x", 1E3000L}}, kMsgOverflow},
        FaultCase{"y=a/b", {{"a", 0}, {"b", 0}}, kMsgInvalidOperation},
        // Several faults in one evaluation: division by zero, then overflow,
        // then the invalid operation.
        FaultCase{"y=a/b+c*c", {{"a", 1}, {"b", 0}, {"c", 1E3000L}}, kMsgDivisionByZero},
        FaultCase{"y=a/b+c*c", {{"a", 0}, {"b", 0}, {"c", 1E3000L}}, kMsgOverflow},
        // The fault came first; the error of the function it fed follows
        // from it.
        FaultCase{"y=sqrt(-1/x)", {{"x", 0}}, kMsgDivisionByZero}));

// The Newton solver's passes look at the flags once per evaluation. A flag
// that was already up before the evaluation, raised by the solver's own
// arithmetic, must not be taken for the equation's fault; a fault of the
// equation must give what it gives outside a pass.
TEST_F(EvaluatorTest, APassTakesOnlyTheEquationsOwnFaults) {
  struct Case {
    const char* statement;
    EvaluatorTest::Values values;
    int raisedBefore;  // a flag up before the evaluation, 0 for none
    Extended residual;
    int32_t message;
  } cases[] = {
      {"y=2*x", {{"x", 3}, {"y", 1}}, 0, -5, 0},
      {"y=2*x", {{"x", 3}, {"y", 1}}, FE_OVERFLOW, -5, 0},
      {"y=2*x", {{"x", 3}, {"y", 1}}, FE_DIVBYZERO | FE_INVALID, -5, 0},
      {"y=1/x", {{"x", 0}}, 0, 1, kMsgDivisionByZero},
      {"y=1/x", {{"x", 0}}, FE_OVERFLOW, 1, kMsgDivisionByZero},
      {"y=x*x", {{"x", 1E3000L}}, FE_INVALID, 1, kMsgOverflow},
      {"y=sqrt(x)", {{"x", -4}}, FE_OVERFLOW, 1, kMsgSqrtOfNegative},
  };
  for (const Case& c : cases) {
    ErrCode = 0;
    EquationNode& equation = Compile(c.statement);
    for (const auto& [name, value] : c.values) Set(name, value);
    std::feclearexcept(FE_ALL_EXCEPT);
    if (c.raisedBefore) std::feraiseexcept(c.raisedBefore);
    EXPECT_EQ(EvalResidualInPass(equation), c.residual) << c.statement << " " << c.raisedBefore;
    EXPECT_EQ(ErrCode, c.message) << c.statement << " " << c.raisedBefore;
    EXPECT_FALSE(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW)) << c.statement;
  }
}

TEST_F(EvaluatorTest, ErrorsOfTheCodeItself) {
  // A negative base with a fractional exponent.
  EXPECT_EQ(Residual("(-8)^(1/3)=y"), 1.0L);
  EXPECT_EQ(ErrCode, kMsgNegativeBasePower);

  // Code that leaves two values, or an operator short of operands.
  ErrCode = 0;
  EXPECT_EQ(EvalResidual(HandWritten({-1, -1}, {1, 2}), 0), 1.0L);
  EXPECT_EQ(ErrCode, kMsgEvalSyntaxError);
  ErrCode = 0;
  EvalResidual(HandWritten({-1, kTokenAdd}, {1}), 0);
  EXPECT_EQ(ErrCode, kMsgEvalSyntaxError);

  // An error found earlier keeps its number.
  ErrCode = 0;
  EvalResidual(HandWritten({-1, 231, -1}, {-1, 2}), 0);
  EXPECT_EQ(ErrCode, kMsgSqrtOfNegative);
}

// Code of N constants added up: N entries on the stack at its deepest.
std::vector<int32_t> DeepCode(int32_t n) {
  std::vector<int32_t> code(n, kTokenConstant);
  code.insert(code.end(), n - 1, kTokenAdd);
  return code;
}

TEST_F(EvaluatorTest, OperandStackHoldsTenTenEntries) {
  EquationNode& full = HandWritten(DeepCode(kOperandStackLimit),
                                   std::vector<Extended>(kOperandStackLimit, 1));
  EXPECT_EQ(EvalResidual(full, 0), kOperandStackLimit);
  EXPECT_EQ(ErrCode, 0);

  EquationNode& over = HandWritten(DeepCode(kOperandStackLimit + 1),
                                   std::vector<Extended>(kOperandStackLimit + 1, 1));
  EXPECT_EQ(EvalResidual(over, 0), 1.0L);
  EXPECT_EQ(ErrCode, kMsgStackLimit);
}

TEST_F(EvaluatorTest, WarningIsWithdrawnWhenItsEquationRunsAgain) {
  EquationNode& first = Compile("x=1");
  EquationNode& second = Compile("y=2");
  // A warning pending from elsewhere belongs to the first equation that
  // ends with it.
  ErrCode = -1;
  EvaluateEquation(first, 0);
  EXPECT_EQ(WarningEquation, &first);
  EvaluateEquation(second, 0);
  EXPECT_EQ(WarningEquation, &first);
  EXPECT_EQ(ErrCode, -1);
  // Run again without raising it, the first equation takes it back.
  EvaluateEquation(first, 0);
  EXPECT_EQ(WarningEquation, nullptr);
  EXPECT_EQ(ErrCode, 0);
}

// A FUNCTION in slot 1 with its result F, the input A = 2 and an unset
// local L.
class RoutineEvaluatorTest : public EvaluatorTest {
 protected:
  void SetUp() override {
    EvaluatorTest::SetUp();
    auto routine = std::make_unique<RoutineRec>();
    routine->Name = "Area";
    for (const char* name : {"Area", "a", "L"}) {
      LocalVarRec local;
      local.Name = name;
      local.UpperName = UpperCaseName(name);
      local.Value = UnsetLocalValue;
      local.LocalIndex = static_cast<int32_t>(routine->Locals.size());
      routine->Locals.push_back(local);
    }
    routine->Locals[1].Value = 2;
    RoutineTable[1] = std::move(routine);
    RoutineCount = 1;
  }
  RoutineRec& Routine() { return *RoutineTable[1]; }
};

TEST_F(RoutineEvaluatorTest, StatementReadsLocalsInRealArithmetic) {
  MainProblem->ComplexMode = 1;  // statements of routines stay real
  // Area := a * 3: the target enters as 0, so the statement leaves minus
  // its expression whatever Area holds (10 - 6 would lose digits when the
  // target is large and the expression small).
  Routine().Locals[0].Value = 1e30L;
  EquationNode& statement = HandWritten({-3, 0, -3, 1, -1, 8, 7}, {3});
  EXPECT_EQ(EvaluateEquation(statement, 1), -6);
  EXPECT_EQ(CurrentRoutine, 1);
  EXPECT_EQ(MainProblem->ErrorEquation, &statement);

  Routine().Locals[0].Value = UnsetLocalValue;
  EXPECT_EQ(EvaluateEquation(statement, 1), -6);
  EXPECT_EQ(ErrCode, 0);
}

TEST_F(RoutineEvaluatorTest, ReadingAnUnsetLocalOrAnUnusedCommonVariableFails) {
  Compile("x=1");
  EquationNode& statement = HandWritten({-3, 0, -3, 2, 7});
  statement.Text = "Area:=L";
  EvaluateEquation(statement, 1);
  EXPECT_EQ(ErrCode, kMsgLocalNotDefined);
  EXPECT_EQ(ErrParam[1], "L");

  // $COMMON variable 1 of the main program, which its equations do not use.
  MainProblem->Variables[1]->Column = kColumnUnused;
  Routine().FirstStatement = std::make_unique<EquationNode>();
  Routine().FirstStatement->Text = "Area:=x";
  ErrCode = 0;
  EvaluateEquation(HandWritten({-3, 0, -3, -1, 7}), 1);
  EXPECT_EQ(ErrCode, kMsgCommonNotInMain);
  EXPECT_EQ(ErrParam[1], "x");
  // The statements will be compiled afresh.
  EXPECT_EQ(Routine().FirstStatement->Text, "");
}

TEST_F(RoutineEvaluatorTest, ArrayElementIsALocalCreatedOnFirstUse) {
  const int32_t x = AddStringConst("x");
  // x[4] := 5 with the subscript known only at run time: the target is
  // created without a value and remembered for the assignment.
  EquationNode& assignment = HandWritten({-1, -5, -1, -1, 234, -1, 7}, {1, 4, 2, 5}, {x});
  EXPECT_EQ(EvaluateEquation(assignment, 1), -5);
  EXPECT_EQ(ErrCode, 0);
  ASSERT_EQ(Routine().Locals.size(), 4u);
  EXPECT_EQ(Routine().Locals[3].Name, "X[4]");
  EXPECT_EQ(assignment.ArrayElementLocal, 3);

  // Read on the right-hand side before it has a value.
  EquationNode& read = HandWritten({-3, 2, -1, -5, -1, -1, 234, 7}, {1, 4, 2}, {x});
  EvaluateEquation(read, 1);
  EXPECT_EQ(ErrCode, kMsgLocalNotDefined);
  EXPECT_EQ(ErrParam[1], "X[4]");
  EXPECT_EQ(Routine().Locals.size(), 4u);

  ClearError();
  Routine().Locals[3].Value = 8;
  Routine().Locals[2].Value = 1;
  EXPECT_EQ(EvaluateEquation(read, 1), -8);
  EXPECT_EQ(ErrCode, 0);
}

TEST_F(RoutineEvaluatorTest, StatementOfALibraryRoutineIsNotShownAsTheError) {
  EquationNode& equation = Compile("x=1");
  EvaluateEquation(equation, 0);
  Routine().FromLibrary = 1;
  EvaluateEquation(HandWritten({-3, 1}), 1);
  EXPECT_EQ(MainProblem->ErrorEquation, &equation);
}

}  // namespace
