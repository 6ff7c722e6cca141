// FUNCTIONs, PROCEDUREs, MODULEs and DUPLICATE loops compiled and solved
// through the compile driver with the program's solver.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/SolverSettings.h"
#include "platform/Platform.h"
#include "platform/script/ScriptPlatform.h"
#include "tests/solver/SolveFixture.h"

namespace {

class RoutineSolveTest : public SolveTest {
 protected:
  double Value(const std::string& name) const { return static_cast<double>(SolveTest::Value(name)); }
};

const char* const kFactAndSign =
    "FUNCTION fact(n)\n"
    "  f := 1\n"
    "  k := 1\n"
    "  REPEAT\n"
    "    f := f*k\n"
    "    k := k + 1\n"
    "  UNTIL k > n\n"
    "  fact := f\n"
    "END\n"
    "FUNCTION sgn3(x)\n"
    "  IF x < 0 THEN\n"
    "    s := -1\n"
    "  ELSE\n"
    "    IF x > 0 THEN s := 1 ELSE s := 0\n"
    "  ENDIF\n"
    "  sgn3 := s\n"
    "END\n"
    "y = fact(5)\n"
    "a = sgn3(-2)\n"
    "b = sgn3(0)\n"
    "c = sgn3(3.5)\n";

TEST_F(RoutineSolveTest, FunctionsWithRepeatAndIfBlocks) {
  ASSERT_EQ(Compile(kFactAndSign), 0) << MessageText;
  EXPECT_EQ(Value("y"), 120);
  EXPECT_EQ(Value("a"), -1);
  EXPECT_EQ(Value("b"), 0);
  EXPECT_EQ(Value("c"), 1);
}

TEST_F(RoutineSolveTest, ProcedureGivesEachOutput) {
  ASSERT_EQ(Compile("PROCEDURE polar(x, y : r, theta)\n"
                    "  r := sqrt(x^2 + y^2)\n"
                    "  theta := arctan(y/x)\n"
                    "END\n"
                    "CALL polar(3, 4 : r1, t1)"),
            0)
      << MessageText;
  EXPECT_NEAR(Value("r1"), 5, 1e-12);
  EXPECT_NEAR(Value("t1"), 53.130102354156, 1e-9);
}

TEST_F(RoutineSolveTest, InstantiatedModules) {
  ASSERT_EQ(Compile("MODULE pipe(L, D : A, V)\n"
                    "  A = pi*D^2/4\n"
                    "  V = A*L\n"
                    "END\n"
                    "CALL pipe(10, 0.2 : A1, V1)\n"
                    "CALL pipe(5, 0.4 : A2, V2)"),
            0)
      << MessageText;
  EXPECT_NEAR(Value("V1"), 0.314159265359, 1e-9);
  EXPECT_NEAR(Value("V2"), 0.628318530718, 1e-9);
  bool copied = false;
  for (EquationNode* node : Nodes()) copied = copied || node->Text == "@1\\2: V=A*L";
  EXPECT_TRUE(copied);
}

TEST_F(RoutineSolveTest, NestedModuleSolvedInItsOwnBlocks) {
  ASSERT_EQ(Compile("MODULE sq(a : b)\n"
                    "  b^2 = a\n"
                    "END\n"
                    "MODULE outer(x : y)\n"
                    "  CALL sq(x : z)\n"
                    "  y = z + 1\n"
                    "END\n"
                    "CALL outer(9 : w)"),
            0)
      << MessageText;
  EXPECT_NEAR(Value("w"), 4, 1e-6);
  const ProblemRec& sq = *ProblemList[1];
  EXPECT_EQ(sq.Name, "sq");
  EXPECT_GE(sq.BlockCount, 1);
  EXPECT_EQ(sq.ParamValues[1], 9);
  EXPECT_NEAR(static_cast<double>(sq.ParamValues[2]), 3, 1e-6);
}

class RoutineTextTest : public RoutineSolveTest, public ::testing::WithParamInterface<SolvedCase> {};

TEST_P(RoutineTextTest, GivesTheValues) {
  const SolvedCase& c = GetParam();
  ASSERT_EQ(Compile(c.text), 0) << MessageText;
  for (const auto& [name, expected] : c.values) EXPECT_NEAR(Value(name), expected, 1e-9) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RoutineTextTest,
    ::testing::Values(
        SolvedCase{"DuplicateInARoutine",
                   "FUNCTION s(n)\nt := 0\nDUPLICATE k=1,3\nt := t + k*n\nEND\ns := t\nEND\ny = s(2)",
                   {{"y", 12}}},
        SolvedCase{"LabelsAndGoto",
                   "FUNCTION f(x)\nf := 0\n10: f := f + x\nIF f < 10 THEN GOTO 10\nEND\ny = f(3)",
                   {{"y", 12}}},
        SolvedCase{"AndOfTwoRelations",
                   "FUNCTION inside(x)\ninside := 0\nIF (x > 1) AND (x < 3) THEN inside := 1\nEND\n"
                   "a = inside(2)\nb = inside(4)",
                   {{"a", 1}, {"b", 0}}},
        SolvedCase{"CommonInAFunction", "FUNCTION f(x)\n$COMMON g\nf := x*g\nEND\ng = 2\ny = f(3)",
                   {{"y", 6}}},
        SolvedCase{"CommonInAModule", "MODULE m(a : b)\n$COMMON g\nb = a*g\nEND\ng = 3\nCALL m(2 : y)",
                   {{"y", 6}}},
        SolvedCase{"ProcedureOutputRange",
                   "PROCEDURE q(a : y[1..3])\ny[1] := a\ny[2] := 2*a\ny[3] := 3*a\nEND\n"
                   "CALL q(2 : z[1..3])",
                   {{"z[1]", 2}, {"z[2]", 4}, {"z[3]", 6}}},
        SolvedCase{"LargeTargetTakesASmallValue",
                   "FUNCTION f(x)\nv := 1e30\nv := x\nf := v\nEND\ny = f(1)", {{"y", 1}}},
        SolvedCase{"ModuleWithoutColon", "MODULE m(a, b, c)\nc = a + b\nEND\nCALL m(1, 2, y)", {{"y", 3}}}),
    [](const ::testing::TestParamInfo<SolvedCase>& info) { return std::string(info.param.name); });

struct RunErrorCase {
  const char* name;
  const char* text;
  int32_t error;
  const char* message;
};

class RoutineRunErrorTest : public RoutineSolveTest, public ::testing::WithParamInterface<RunErrorCase> {};

TEST_P(RoutineRunErrorTest, StopsTheSolve) {
  const RunErrorCase& c = GetParam();
  EXPECT_EQ(Compile(c.text), c.error);
  EXPECT_EQ(GetMessageText(c.error), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RoutineRunErrorTest,
    ::testing::Values(
        RunErrorCase{"ResultNotSet", "FUNCTION pos(x)\nIF x > 0 THEN pos := x\nEND\nz = pos(-1)", 381,
                     "The value of pos was not set to a value."},
        RunErrorCase{"OutputNotSet", "PROCEDURE p(x : a, b)\na := x\nEND\nCALL p(1 : u, v)", 327,
                     "The value of b was not set in Procedure p."}),
    [](const ::testing::TestParamInfo<RunErrorCase>& info) { return std::string(info.param.name); });

TEST_F(RoutineSolveTest, EditedFunctionAnswersFromItsNewBody) {
  ASSERT_EQ(Compile("FUNCTION g(x)\ng := 2*x\nEND\ny = g(3)"), 0);
  EXPECT_EQ(Value("y"), 6);
  ASSERT_EQ(Compile("FUNCTION g(x)\ng := 3*x\nEND\ny = g(3)"), 0);
  EXPECT_EQ(Value("y"), 9);
}

TEST_F(RoutineSolveTest, RoutinesReachingEachOtherThroughKeptSlotsAreRefused) {
  ASSERT_EQ(Compile("FUNCTION g(x)\ng := x\nEND\nFUNCTION f(x)\nf := g(x)\nEND\ny = f(1)"), 0);
  // g now calls f, which the last compile left in its slot.
  EXPECT_EQ(Compile("FUNCTION g(x)\ng := f(x)\nEND\nFUNCTION f(x)\nf := g(x)\nEND\ny = f(1)"), 38);
}

// A clock that moves on a tenth of a second at every look.
class TickingPlatform : public ScriptPlatform {
 public:
  uint32_t TickCount() override { return clock += 100; }
};

TEST_F(RoutineSolveTest, EndlessRepeatStopsAtTheTimeLimit) {
  TickingPlatform ticking;
  InstallPlatform(&ticking);
  StopCriteria.Elapsed = 1;
  const int32_t error =
      Compile("FUNCTION f(x)\nk := 0\nREPEAT\nk := k + 1\nUNTIL k < 0\nf := k\nEND\ny = f(1)");
  InstallPlatform(&platform);
  EXPECT_EQ(error, 50);
}

TEST_F(RoutineSolveTest, SameInputsReuseTheLastRun) {
  ASSERT_EQ(Compile("FUNCTION f(x)\nf := x^2\nEND\na = f(3)\nb = f(3)\nc = f(4)"), 0);
  EXPECT_EQ(Value("b"), 9);
  EXPECT_EQ(Value("c"), 16);
  const RoutineRec& f = *RoutineTable[1];
  EXPECT_EQ(f.NoCache, 0);
  ASSERT_EQ(f.CachedLocals.size(), f.Locals.size());
  EXPECT_EQ(f.CachedLocals[1].Value, 4);
  // A routine that reads the table run number runs at every call.
  ASSERT_EQ(Compile("FUNCTION f(x)\nf := x + TABLERUN#\nEND\na = f(3)"), 0);
  EXPECT_EQ(RoutineTable[1]->NoCache, 1);
}

}  // namespace
