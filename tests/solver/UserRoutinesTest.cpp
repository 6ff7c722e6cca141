// FUNCTIONs, PROCEDUREs, MODULEs and DUPLICATE loops compiled and solved
// through the compile driver with the program's solver.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/RandomGenerator.h"
#include "foundation/RunStateSeam.h"
#include "solver/SolverInstall.h"
#include "solver/SolverSettings.h"
#include "tests/language/DriverFixture.h"

namespace {

class RoutineSolveTest : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    InstallBlockSolver();
    StopCriteria = DefaultStopCriteria;
    SeedRandomGenerator(7);
    SilentMode = true;
    CompileOnly = false;
  }

  double Value(const std::string& name) const { return static_cast<double>(Var(name).Value); }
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

}  // namespace
