// Whole equations texts compiled and solved through the compile driver with
// the program's solver, and the structure analysis of compiled problems.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/NumberFormat.h"
#include "foundation/RandomGenerator.h"
#include "foundation/Globals.h"
#include "foundation/SolverSettings.h"
#include "language/CompileState.h"
#include "solver/BlockEquations.h"
#include "solver/NewtonSolver.h"
#include "solver/OneUnknown.h"
#include "solver/SolverInstall.h"
#include "tests/solver/FunctionTestSupport.h"
#include "tests/solver/SolveFixture.h"

namespace {

class SolvedTextTest : public SolveTest, public ::testing::WithParamInterface<SolvedCase> {};

TEST_P(SolvedTextTest, GivesTheValues) {
  const SolvedCase& c = GetParam();
  ASSERT_EQ(Compile(c.text), 0) << MessageText;
  EXPECT_TRUE(RunState.SolutionAvailable);
  for (const auto& [name, expected] : c.values)
    EXPECT_NEAR(static_cast<double>(Value(name)), expected, 1e-6 * std::max(1.0, std::fabs(expected))) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SolvedTextTest,
    ::testing::Values(
        SolvedCase{"LinearPair", "x+y=3\nx-y=1", {{"x", 2}, {"y", 1}}},
        SolvedCase{"Circle", "x^2+y^2=25\nx-y=1", {{"x", 4}, {"y", 3}}},
        SolvedCase{"ChainPresolved", "x=2\nz=y^2\ny=x+1", {{"x", 2}, {"y", 3}, {"z", 9}}},
        SolvedCase{"BlockThenPresolve", "a+b=3\na-b=1\nc=exp(a)-b", {{"a", 2}, {"b", 1}, {"c", std::exp(2.0) - 1}}},
        SolvedCase{"TwoBlocks", "x*y=6\nx+y=5\nu+v=x\nu-v=y*sin(u)",
                   {{"x", 3}, {"y", 2}}},
        SolvedCase{"ListsSumsAndProducts",
                   "X[1]=4\nX[2]=-1\nX[3]=9\nm = MAX(2, X[1..3])\nn = MIN(X[1], X[2]+3, 7)\n"
                   "a = AVERAGE(X[1..3])\ns = SUM(X[k]^2, k=1,3)\np = PRODUCT(X[k], k=1,3)\nq = SUM(X[1..3])",
                   {{"m", 9}, {"n", 2}, {"a", 4}, {"s", 98}, {"p", -36}, {"q", 12}}},
        // An accented letter ends a name like any other letter, whatever follows it.
        SolvedCase{"AccentedLettersEndNames", "x\xE9 + 1 = 4\ny\xE9\xE9*2 = x\xE9+1\nz = 2^y\xE9\xE9\nw\xE9/2-(z\xF6)=0\nz\xF6=1",
                   {{"x\xE9", 3}, {"y\xE9\xE9", 2}, {"z", 4}, {"w\xE9", 2}}},
        SolvedCase{"Bratu", "-2*x1+x2+0.01*exp(x1)=0\nx1-2*x2+x3+0.01*exp(x2)=0\nx2-2*x3+0.01*exp(x3)=0",
                   {}}),
    [](const ::testing::TestParamInfo<SolvedCase>& info) { return std::string(info.param.name); });

TEST_F(SolveTest, PresolvedEquationsCountDownFromMinusOne) {
  ASSERT_EQ(Compile("x=2\nz=y^2\ny=x+1"), 0);
  const std::vector<EquationNode*> nodes = Nodes();
  EXPECT_EQ(nodes[0]->BlockNo, kNoBlock);
  EXPECT_EQ(nodes[2]->BlockNo, -1);  // y first: z's equation had two unknowns
  EXPECT_EQ(nodes[1]->BlockNo, -2);
}

// Each pass tries the open equations in list order until one solves none: an
// equation solved late in a pass lets those after it go in the same pass, and
// those before it wait for the next.
TEST_F(SolveTest, PresolveKeepsTheOrderOfWholePasses) {
  CompileState.CompileOnly = true;
  ASSERT_EQ(Compile("a = b + c\nc = d*2\nd = e - 1\ne = 3\nb = c + 1\nf + g = 1\nf - g = 3"), 0);
  SolveOneUnknownEquations();
  ASSERT_EQ(ErrCode, 0);
  const std::vector<EquationNode*> nodes = Nodes();
  const int32_t blocks[] = {-4, -2, -1, kNoBlock, -3};
  for (size_t k = 0; k < std::size(blocks); ++k) EXPECT_EQ(nodes[k]->BlockNo, blocks[k]) << "equation " << k + 1;
  EXPECT_FALSE(nodes[5]->Solved);
  EXPECT_FALSE(nodes[6]->Solved);
  // The last pass tried the two open equations and solved neither.
  EXPECT_EQ(MainProblem->ErrorEquation, nodes[6]);
  EXPECT_EQ(Value("a"), 9);
  // The unknowns left keep their order and are numbered from 1.
  ASSERT_EQ(MainProblem->UnknownCount, 2);
  EXPECT_EQ(MainProblem->UnknownList[1], VariableNumber("f"));
  EXPECT_EQ(MainProblem->UnknownList[2], VariableNumber("g"));
  EXPECT_EQ(Var("f").Column, 1);
  EXPECT_EQ(Var("g").Column, 2);
  EXPECT_EQ(MainProblem->EquationCount, 2);
}

TEST_F(SolveTest, PresolveFindsAnEquationLeftWithoutUnknownsInALaterPass) {
  CompileState.CompileOnly = true;
  ASSERT_EQ(Compile("x = 4*z + y\ny = z - 7\nx = z/2\nz = 8"), 0);
  SolveOneUnknownEquations();
  EXPECT_EQ(ErrCode, kMsgResetsKnownVariable);
  const std::vector<EquationNode*> nodes = Nodes();
  EXPECT_EQ(MainProblem->ErrorEquation, nodes[0]);
  EXPECT_EQ(nodes[1]->BlockNo, -1);
  EXPECT_EQ(nodes[2]->BlockNo, -2);
  EXPECT_EQ(MainProblem->UnknownCount, 0);
}

TEST_F(SolveTest, BlocksCoupledEquationsTogether) {
  ASSERT_EQ(Compile("x+y=3\nx-y=1\nw=x*y+v\nv*w=2*v+1"), 0);
  EXPECT_EQ(MainProblem->BlockCount, 2);
  EXPECT_EQ(Var("x").Block, 1);
  EXPECT_EQ(Var("y").Block, 1);
  EXPECT_EQ(Var("w").Block, 2);
  EXPECT_EQ(Var("v").Block, 2);
  for (EquationNode* node : Nodes()) EXPECT_LT(std::fabs(static_cast<double>(node->RelResidual)), 1e-6);
}

// Without the presolve, the structure analysis alone orders the blocks.
TEST_F(SolveTest, StructureOrdersBlocksByDependency) {
  InstallSolverServices(&solver);  // the scripted solver presolves nothing
  CompileState.CompileOnly = true;
  ASSERT_EQ(Compile("y=x+1\n2*x=4"), 0);
  BlockEquations();
  ASSERT_EQ(ErrCode, 0);
  EXPECT_EQ(MainProblem->BlockCount, 2);
  EXPECT_EQ(Var("x").Block, 1);
  EXPECT_EQ(Var("y").Block, 2);
  EXPECT_EQ(Nodes()[0]->BlockNo, 2);
  EXPECT_EQ(Nodes()[1]->BlockNo, 1);
}

struct GuessCase {
  const char* name;
  double guess, lower, upper;
  const char* message;  // empty when the guess passes
};

class GuessLimitsTest : public SolveTest, public ::testing::WithParamInterface<GuessCase> {};

TEST_P(GuessLimitsTest, ChecksTheGuess) {
  const GuessCase& c = GetParam();
  CompileState.CompileOnly = true;
  ASSERT_EQ(Compile("x+y=3\nx-y=1"), 0);
  VariableRec& x = Mutable("x");
  x.Guess = c.guess;
  x.Lower = c.lower;
  x.Upper = c.upper;
  CheckAllGuesses();
  if (std::string(c.message).empty()) {
    EXPECT_EQ(ErrCode, 0);
    EXPECT_EQ(x.Value, x.Guess);
  } else {
    EXPECT_EQ(ErrCode, kMsgGuessOutsideLimits);
    EXPECT_EQ(GetMessageText(ErrCode), c.message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GuessLimitsTest,
    ::testing::Values(
        GuessCase{"Inside", 5, 0, 10, ""}, GuessCase{"AtLower", 6, 6, 10, ""}, GuessCase{"AtUpper", 10, 6, 10, ""},
        GuessCase{"Below", 5, 6, 10,
                  "The guess value for x (5) is not within the specified lower (6) and upper (10) limits.  Use "
                  "the Variable Info command (Options menu) to change the guess and/or limits."},
        GuessCase{"Above", 12.5, -1, 10,
                  "The guess value for x (12.5) is not within the specified lower (-1) and upper (10) "
                  "limits.  Use the Variable Info command (Options menu) to change the guess and/or limits."}),
    [](const ::testing::TestParamInfo<GuessCase>& info) { return std::string(info.param.name); });

// x^3 + x = 100 needs more than two iterations from a guess of 1.
TEST_F(SolveTest, IterationLimitStopsWithTheLastValues) {
  StopCriteria.Iters = 2;
  EXPECT_EQ(Compile("x^3+y=100\nx-y=0"), kMsgNotConvergedUnasked);
  EXPECT_FALSE(RunState.SolutionAvailable);
  const Extended x = Value("x");
  EXPECT_NE(x, 1);
  EXPECT_EQ(x, Value("y"));  // the linear equation holds after every step
  EXPECT_GT(std::fabs(static_cast<double>(x * x * x + x - 100)), 1e-3);
}

TEST_F(SolveTest, ContinuingAfterTheIterationLimitGoesOnFromTheLastValues) {
  RunState.SilentMode = false;
  Calc.QuietCalculation = true;
  StopCriteria.Iters = 2;
  for (int i = 0; i < 20; ++i) platform.QueueAnswer(kButtonOk);
  EXPECT_EQ(Compile("x^3+y=100\nx-y=0"), 0);
  int32_t asked = 0;
  for (const auto& box : platform.boxes) asked += box.text == GetMessageText(kMsgNotConverged) ? 1 : 0;
  EXPECT_GE(asked, 1);
  const Extended x = Value("x");
  EXPECT_NEAR(static_cast<double>(x * x * x + x), 100, 1e-4);
}

struct FailureCase {
  const char* name;
  const char* text;
  int32_t errCode;
};

class SolveFailureTest : public SolveTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SolveFailureTest, ReportsTheError) {
  const FailureCase& c = GetParam();
  EXPECT_EQ(Compile(c.text), c.errCode);
  EXPECT_FALSE(RunState.SolutionAvailable);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SolveFailureTest,
    ::testing::Values(FailureCase{"SingularAfterRestarts", "x+y=3\n2*x+2*y=6", kMsgSingularEquation},
                      FailureCase{"DivisionByZero", "x+y=2\ny=1/(x-1)", kMsgDivisionByZero},
                      FailureCase{"OnlyKnownVariables", "x=2\n3=3+x-x", kMsgResetsKnownVariable},
                      FailureCase{"NoVariable", "x+y=2\nx-y=0\n3=3", kMsgNoVariable},
                      // Alone, an equation without a variable is refused as
                      // beside others, and so is a text without equations.
                      FailureCase{"NoVariableAlone", "2 = 3", kMsgNoVariable},
                      FailureCase{"NamedConstantAlone", "pi = 3", kMsgNoVariable},
                      FailureCase{"NoEquation", "\"a comment only\"", kMsgComposedText},
                      FailureCase{"OnlyAFunction", "FUNCTION f(x)\nf := x\nEND", kMsgComposedText},
                      FailureCase{"ConstantResidual", "x-x=1", kMsgSingularEquation},
                      FailureCase{"ZeroToMinusOne", "b=0^(-1)", kMsgDivisionByZero},
                      FailureCase{"ZeroToAFractionalNegativePower", "b=0^(-2.5)", kMsgDivisionByZero},
                      FailureCase{"ComplexZeroToMinusOne", "$COMPLEX ON\nb=0^(-1)", kMsgEvalDivisionByZero},
                      // From a guess of 1 plain secant steps need some 700
                      // iterations; e^-14 < 1E-6 must not pass for a solution.
                      FailureCase{"TinyRightSideOutOfReach", "exp(x)=1e-300", kMsgOneUnknownNotConverged},
                      // Residuals that pass everywhere, and no root: the
                      // variables never settle, and the message says why.
                      FailureCase{"SmallTermsWithoutARoot", "1e-9*(x^2+y^2+1)=0\nx-y=0",
                                  kMsgSmallResidualsLargeStepInOne},
                      // A double root at 0: the steps only halve, and what
                      // they leave is never below the absolute criterion.
                      FailureCase{"DoubleRootAtZero", "x^2+y^2=0\nx=y", kMsgSmallResidualsLargeStepInOne},
                      FailureCase{"SmallTermsOfTwoEquationsWithoutARoot", "1e-9*(x^2+y^2+1)=0\n1e-9*(x-y)=0",
                                  kMsgSmallResidualsLargeStep},
                      FailureCase{"SmallDifferenceOfLargeSidesWithoutARoot", "2 + 1e-9*(x^2+y^2+1) = 2\nx-y=0",
                                  kMsgUnsettledBlock},
                      FailureCase{"SmallTermOfOneUnknownWithoutARoot", "1e-9*(x^2+1)=0", kMsgOneUnknownNotConverged}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// A key is a name: a variable-information file written by hand in lower case
// holds before the first equation is solved, wherever the include line
// stands. x^2 = 4 from the file's guess of -3 in [-10, 10] gives -2.
TEST_F(SolveTest, ALowerCaseVariableInformationKeyHoldsBeforeTheSolve) {
  std::string folder = (std::filesystem::temp_directory_path() / "zol_varkey_XXXXXX").string();
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  const struct Case {
    const char* name;  // each case its own variable, untouched by the one before
    bool includeFirst;
  } cases[] = {{"x", true}, {"w", false}};
  for (const Case& c : cases) {
    const std::string name = c.name, file = folder + "/" + name + ".VAR";
    SCOPED_TRACE(name);
    std::ofstream(file, std::ios::binary) << name << "\t-3\t-10\t10\tF4\t0\t\r\n";
    const std::string include = "$INCLUDE " + file, equation = name + "^2 = 4";
    ASSERT_EQ(Compile(c.includeFirst ? include + "\n" + equation : equation + "\n" + include), 0);
    const VariableRec& var = Var(name);
    EXPECT_EQ(var.Lower, -10);
    EXPECT_EQ(var.Upper, 10);
    EXPECT_EQ(var.Style, kStyleFixed);
    EXPECT_EQ(var.Digits, 4);
    EXPECT_NEAR(static_cast<double>(var.Value), -2, 1e-6);
  }
  std::filesystem::remove_all(folder);
}

// The Jacobian of x^2+y^2=2, x=y is singular at 0: the restart must leave 0.
// Values are good to the relative residual of the stop criteria, 1e-6.
TEST_F(SolveTest, RestartFromGuessesOfZeroMovesAway) {
  CompileState.CompileOnly = true;
  ASSERT_EQ(Compile("x^2+y^2=2\nx-y=0"), 0);
  Mutable("x").Guess = Mutable("y").Guess = 0;
  CompileState.CompileOnly = false;
  RunState.CompiledOK = false;
  ASSERT_EQ(Compile("x^2+y^2=2\nx-y=0"), 0);
  EXPECT_NEAR(std::fabs(static_cast<double>(Value("x"))), 1, 1e-6);
  EXPECT_EQ(Value("x"), Value("y"));
}

TEST_F(SolveTest, LimitsChooseTheRoot) {
  CompileState.CompileOnly = true;
  ASSERT_EQ(Compile("x^2+y^2=25\nx-y=1"), 0);
  for (const char* name : {"x", "y"}) {
    Mutable(name).Guess = -1;
    Mutable(name).Upper = 0;
  }
  CompileState.CompileOnly = false;
  RunState.CompiledOK = false;
  ASSERT_EQ(Compile("x^2+y^2=25\nx-y=1"), 0);
  EXPECT_NEAR(static_cast<double>(Value("x")), -3, 1e-6);
  EXPECT_NEAR(static_cast<double>(Value("y")), -4, 1e-6);
}

// A limit that keeps the unknown from its root leaves the equation unsolved,
// whether its residual is large there or, all its terms being small, below
// the criterion.
TEST_F(SolveTest, OneUnknownHeldByALimitIsNotSolved) {
  for (const char* text : {"x-5=0", "1e-9*(x-5)=0"}) {
    CompileState.CompileOnly = true;
    ASSERT_EQ(Compile(text), 0);
    Mutable("x").Upper = 3;
    CompileState.CompileOnly = false;
    RunState.CompiledOK = false;
    EXPECT_EQ(Compile(text), kMsgOneUnknownNotConverged) << text;
    EXPECT_FALSE(RunState.SolutionAvailable) << text;
  }
}

// A block whose variable a limit holds: the root where one lies within the
// limits, else the equations are constrained (and nobody being there to be
// offered more, the run stops with that). Scaled by 1e-9 or 1e-7 all terms
// pass the residual criterion wherever the variables stand, and the block
// held at its limit was taken for solved (x = 3.5, y = 3.019 with no root
// there). Roots: (4, 3) and (-3, -4) of the circle, (4, 4) and (-4, -4) of
// the hyperbola.
struct HeldBlockCase {
  const char* name;
  const char* text;  // S stands for the scale factor
  Extended lower, upper, guess;  // of x
  std::vector<std::pair<const char*, double>> roots;  // empty: none within the limits
};
void PrintTo(const HeldBlockCase& c, std::ostream* os) { *os << c.name; }

class HeldAtALimitTest : public SolveTest, public ::testing::WithParamInterface<std::tuple<HeldBlockCase, const char*>> {};

TEST_P(HeldAtALimitTest, GivesTheRootOrSaysTheEquationsAreConstrained) {
  const auto& [c, factor] = GetParam();
  std::string text = c.text;
  for (size_t at = text.find('S'); at != std::string::npos; at = text.find('S', at)) text.replace(at, 1, factor);
  CompileState.CompileOnly = true;
  ASSERT_EQ(Compile(text), 0) << MessageText;
  Mutable("x").Lower = c.lower;
  Mutable("x").Upper = c.upper;
  Mutable("x").Guess = c.guess;
  CompileState.CompileOnly = false;
  RunState.CompiledOK = false;
  const int32_t code = Compile(text);
  if (c.roots.empty()) {
    EXPECT_EQ(code, kMsgConstrainedUnasked) << text << "\nx = " << static_cast<double>(Value("x"));
    EXPECT_NE(MainProblem->ErrorEquation, nullptr) << text;
    return;
  }
  ASSERT_EQ(code, 0) << text << "\n" << MessageText;
  EXPECT_TRUE(RunState.SolutionAvailable) << text;
  for (const auto& [name, root] : c.roots)
    EXPECT_NEAR(static_cast<double>(Value(name)), root, 1e-6 * std::fabs(root)) << name << " in " << text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeldAtALimitTest,
    ::testing::Combine(
        ::testing::Values(HeldBlockCase{"CircleRootInside", "S*(x^2+y^2-25)=0\nS*(x-y-1)=0", 0, 10, 5, {{"x", 4}, {"y", 3}}},
                          HeldBlockCase{"CircleRootOnTheUpperLimit", "S*(x^2+y^2-25)=0\nS*(x-y-1)=0", 0, 4, 2,
                                   {{"x", 4}, {"y", 3}}},
                          HeldBlockCase{"CircleRootsOutside", "S*(x^2+y^2-25)=0\nS*(x-y-1)=0", 0, 3.5L, 1, {}},
                          HeldBlockCase{"CircleRootAHairBelowTheLowerLimit", "S*(x^2+y^2-25)=0\nS*(x-y-1)=0", 4.0001L, 10,
                                   5, {}},
                          HeldBlockCase{"HyperbolaRootsOutside", "S*(x*y-16)=0\nS*(x-y)=0", 0, 3.9L, 1, {}},
                          HeldBlockCase{"HyperbolaRootAHairAboveTheUpperLimit", "S*(x*y-16)=0\nS*(x-y)=0", 0, 3.9999L, 1,
                                   {}},
                          HeldBlockCase{"HyperbolaRootInside", "S*(x*y-16)=0\nS*(x-y)=0", 0, 3.9999L + 0.0002L, 1,
                                   {{"x", 4}, {"y", 4}}}),
        ::testing::Values("1e-9", "1e-7", "1")),
    [](const auto& info) {
      std::string factor = std::get<1>(info.param);
      for (char& ch : factor)
        if (ch == '-') ch = 'm';
      return std::string(std::get<0>(info.param).name) + "_" + factor;
    });

struct TinyRightSideCase {
  const char* name;
  const char* text;
  std::vector<std::pair<const char*, Extended>> guesses;
  std::vector<std::pair<const char*, Extended>> values;
};

class TinyRightSideTest : public SolveTest, public ::testing::WithParamInterface<TinyRightSideCase> {};

// An equation whose right-hand side is far below 1E-6 is solved to its own
// size, by the presolve and by Newton iteration alike. ln(1e-300) =
// -690.77552789821370520... The change test is left out: a change below 1E-9
// says nothing about a root of size 1e-200, and it would end the Newton
// iteration (with the constrained-equation message) before the residual
// test is reached.
TEST_P(TinyRightSideTest, SolvesToTheRightHandSidesOwnSize) {
  const TinyRightSideCase& c = GetParam();
  StopCriteria.ChgVars = 0;
  CompileState.CompileOnly = true;
  ASSERT_EQ(Compile(c.text), 0);
  for (const auto& [name, guess] : c.guesses) Mutable(name).Guess = guess;
  CompileState.CompileOnly = false;
  RunState.CompiledOK = false;
  ASSERT_EQ(Compile(c.text), 0) << MessageText;
  EXPECT_TRUE(RunState.SolutionAvailable);
  for (const auto& [name, expected] : c.values)
    EXPECT_TRUE(NearRelative(Value(name), expected, 1e-6L)) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TinyRightSideTest,
    ::testing::Values(
        TinyRightSideCase{"Presolved", "exp(x)=1e-300", {{"x", -680}}, {{"x", -690.7755278982137052L}}},
        TinyRightSideCase{"PresolvedNearZero", "x*exp(x)=1e-200", {}, {{"x", 1e-200L}}},
        TinyRightSideCase{"NewtonBlock", "x*exp(y)=1e-200\ny=2*x", {}, {{"x", 1e-200L}, {"y", 2e-200L}}}),
    [](const ::testing::TestParamInfo<TinyRightSideCase>& info) { return std::string(info.param.name); });

TEST_F(SolveTest, ConstrainedEquationIsReportedInASilentRun) {
  ASSERT_EQ(Compile("x+y=3\nx-y=1"), 0);
  EquationNode* second = Nodes()[1];
  second->RelResidual = 1e-3L;
  ReportConstrained(true, NewtonOptions::FromStopCriteria());
  EXPECT_EQ(ErrCode, kMsgConstrained);
  EXPECT_EQ(MainProblem->ErrorEquation, second);
}

TEST(ModuleVarNameTest, ShowsModuleVariablesWithTheirModule) {
  ProblemList.clear();
  for (const char* name : {"Main", "First", "Pump"}) {
    ProblemList.push_back(std::make_unique<ProblemRec>());
    ProblemList.back()->Name = name;
  }
  EXPECT_EQ(ModuleVarName("@2\\CALL Pump(3:p).T"), "T in module Pump");
  EXPECT_EQ(ModuleVarName("T"), "T");
  EXPECT_EQ(ModuleVarName("@9\\x.T"), "@9\\x.T");
  ProblemList.clear();
}

}  // namespace

// A solve that fails points at the equation that could not be solved, not at
// one merely looked at after it, whatever the order of the equations.
struct FailingEquationCase {
  const char* name;
  const char* text;
  int failing;  // 0-based position of the equation that has no solution
};
void PrintTo(const FailingEquationCase& c, std::ostream* os) { *os << c.name; }

class FailingEquationTest : public SolveTest, public ::testing::WithParamInterface<FailingEquationCase> {};

TEST_P(FailingEquationTest, ErrorEquationIsTheOneWithoutASolution) {
  RunState.SilentMode = true;
  Compile(GetParam().text);
  EXPECT_GT(ErrCode, 0);
  EXPECT_EQ(MainProblem->ErrorEquation, Nodes()[static_cast<size_t>(GetParam().failing)]);
}

INSTANTIATE_TEST_SUITE_P(Orders, FailingEquationTest,
                         ::testing::Values(FailingEquationCase{"FailingFirst", "x^2+1=0\ny=sqrt(x)", 0},
                                           FailingEquationCase{"FailingLast", "y=sqrt(x)\nx^2+1=0", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// Solved means solved, however the equations are scaled. Each text is
// multiplied through by a factor from 1e-15 to 1e15 (written where S stands):
// at 1e-9 every residual passes the relative-residual test long before the
// root, and at 1e15 none does until the last digits. A text with a root must
// give it to within the stop criteria, or, at the extreme factors, stop with
// a message: there fixed thresholds refuse a Newton block (a pivot of 1e-14
// or less is singular; the change test ends a block whose residuals, a
// billion times the last digits, stay above 1e-6, and the block is reported
// constrained). A text without a root must stop with a message and no
// solution. Roots: ln 20 = 2.9957322735539910, e = 2.7182818284590452; the
// three-point difference equations from an independent Newton solution to
// 30 digits.
struct ScaledCase {
  const char* name;
  const char* text;
  std::vector<std::pair<const char*, double>> roots;  // empty: there is no root
  // The Jacobian is singular at the root, and a block may stop on it with a
  // message at any factor.
  bool singularAtTheRoot = false;
};
void PrintTo(const ScaledCase& c, std::ostream* os) { *os << c.name; }

struct ScaleRec {
  const char* factor;
  bool mayRefuse;  // a text with a root may stop with a message
};
void PrintTo(const ScaleRec& s, std::ostream* os) { *os << s.factor; }

class ScaledTextTest : public SolveTest, public ::testing::WithParamInterface<std::tuple<ScaledCase, ScaleRec>> {};

TEST_P(ScaledTextTest, GivesTheRootOrAMessage) {
  const auto& [c, scale] = GetParam();
  std::string text = c.text;
  for (size_t at = text.find('S'); at != std::string::npos; at = text.find('S', at))
    text.replace(at, 1, scale.factor);
  const int32_t code = Compile(text);
  const bool solved = code == 0 && RunState.SolutionAvailable;
  if (c.roots.empty() || ((scale.mayRefuse || c.singularAtTheRoot) && !solved)) {
    EXPECT_FALSE(RunState.SolutionAvailable) << text;
    EXPECT_TRUE(code > 0 || !platform.boxes.empty()) << text;
    if (c.roots.empty()) return;
  } else {
    ASSERT_EQ(code, 0) << text << "\n" << MessageText;
    EXPECT_TRUE(RunState.SolutionAvailable) << text;
  }
  if (!solved) return;
  for (const auto& [name, root] : c.roots) {
    const double allowed = std::max(static_cast<double>(StopCriteria.ChgVars),
                                    static_cast<double>(StopCriteria.RelResid) * std::fabs(root));
    EXPECT_NEAR(static_cast<double>(Value(name)), root, allowed) << name << " in " << text;
  }
}

const ScaledCase kScaledCases[] = {
    // One unknown, presolved.
    {"Cube", "S*(x^3-8)=0", {{"x", 2}}},
    {"SquareRootWithAConstantTerm", "S*sqrt(dP) - 2*S = 0", {{"dP", 4}}},
    {"Exponential", "S*(exp(x)-exp(2))=0", {{"x", 2}}},
    {"SquareRoot", "S*(sqrt(x)-3)=0", {{"x", 9}}},
    {"Logarithm", "S*(ln(x)-1)=0", {{"x", 2.7182818284590452}}},
    {"SquareWithoutRoot", "S*(x^2+1)=0", {}},
    // One unknown in a Newton block of its own, after a block that gives u.
    {"CubeAfterABlock", "u+v=3\nu-v=1\nS*(x^3-4*u)=0", {{"x", 2}, {"u", 2}, {"v", 1}}},
    {"SquareAfterABlockWithoutRoot", "u+v=3\nu-v=1\nS*(x^2+u)=0", {}},
    // Several unknowns in one block.
    {"CubeAndLine", "S*(x^3 - 8*y) = 0\nx + y = 3", {{"x", 2}, {"y", 1}}},
    // Far from the root Newton's steps of e^x shrink slowly.
    {"ExponentialPair", "S*(exp(x) - 20*y) = 0\nS*(y^2 - 1 + 0.01*x*y - 0.01*x) = 0",
     {{"x", 2.9957322735539910}, {"y", 1}}},
    {"ThreePointDifferences",
     "S*(-2*x1+x2+0.01*exp(x1))=0\nS*(x1-2*x2+x3+0.01*exp(x2))=0\nS*(x2-2*x3+0.01*exp(x3))=0",
     {{"x1", 0.015256575930947610}, {"x2", 0.020359416345783145}, {"x3", 0.015256575930947610}}},
    {"CircleWithoutRoot", "S*(x^2+y^2+1)=0\nx-y=0", {}},
    // Multiple and nearly multiple roots, where steps shrink by a ratio
    // only (x^3: 2/3 for Newton) and the next step understates the rest.
    {"TinyRootOfACube", "S*(x^3-8e-30)=0", {{"x", 2e-10}}},
    {"TinyRootOfASquare", "S*(x^2-4e-20)=0", {{"x", 2e-10}}},
    {"DoubleRoot", "S*(x-3)^2=0", {{"x", 3}}},
    {"NearlyDoubleRoot", "S*((x-2)^2-1e-12)=0", {{"x", 1.999999}}},
    {"TripleRootAfterABlock", "u+v=3\nu-v=1\nS*(x-u)^3=0", {{"x", 2}, {"u", 2}, {"v", 1}}, true},
    {"TripleRootOfAPair", "S*(x-2*y)^3=0\nx+y=3", {{"x", 2}, {"y", 1}}, true},
};

INSTANTIATE_TEST_SUITE_P(
    Scales, ScaledTextTest,
    ::testing::Combine(::testing::ValuesIn(kScaledCases),
                       ::testing::Values(ScaleRec{"1e-15", true}, ScaleRec{"1e-12", false}, ScaleRec{"1e-9", false},
                                         ScaleRec{"1e-6", false}, ScaleRec{"1", false}, ScaleRec{"1e6", false},
                                         ScaleRec{"1e9", true}, ScaleRec{"1e15", true})),
    [](const auto& info) {
      std::string factor = std::get<1>(info.param).factor;
      for (char& ch : factor)
        if (ch == '-') ch = 'm';
      return std::string(std::get<0>(info.param).name) + "_" + factor;
    });

}  // namespace
