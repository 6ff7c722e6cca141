#include "LanguageFixture.h"

#include "foundation/MessageIds.h"
#include "foundation/StringValues.h"
#include "language/ExternalRoutines.h"
#include "language/Tokens.h"

namespace {

class ExternalCallTest : public LanguageTest {
 protected:
  void SetUp() override {
    LanguageTest::SetUp();
    ClearExternalRoutines();
    Register<ExternalFuncRec>(AddExternalFunction, "FSQ");
  }
  void TearDown() override {
    ClearExternalRoutines();
    LanguageTest::TearDown();
  }

  template <typename Rec, typename Add>
  static Rec* Register(Add add, const char* name) {
    auto routine = std::make_unique<Rec>();
    routine->Name = name;
    return add(std::move(routine));
  }
};

TEST_F(ExternalCallTest, RegistrationNumbersCountEachListAndTheFirstNameWins) {
  EXPECT_EQ(Register<ExternalProcRec>(AddExternalProcedure, "P1")->Index, 1);
  EXPECT_EQ(Register<ExternalProcRec>(AddExternalProcedure, "PQR")->Index, 2);
  EXPECT_EQ(Register<ExternalFuncRec>(AddExternalFunction, "FCUBE")->Index, 2);
  EXPECT_EQ(Register<ExternalProcRec>(AddExternalProcedure, "PQR"), nullptr);
  EXPECT_EQ(FindExternalProcedure("PQR")->Index, 2);
  EXPECT_EQ(FindExternalFunction("PQR"), nullptr);
}

// The variables of a case are numbered in order of first appearance (y is 1).
struct ExternalCase {
  const char* statement;
  std::vector<int32_t> code;
  std::vector<Extended> constants;  // routine number first; quoted texts are strings
};

class ExternalCodeTest : public ExternalCallTest, public ::testing::WithParamInterface<ExternalCase> {};

TEST_P(ExternalCodeTest, CompilesNumberStringArgumentsCountAndToken) {
  const ExternalCase& c = GetParam();
  ASSERT_EQ(CompileStatementText(c.statement), 0) << c.statement;
  EXPECT_EQ(CurrentEquation->Code, c.code) << c.statement;
  EXPECT_EQ(CurrentEquation->Consts, c.constants) << c.statement;
  ASSERT_EQ(CurrentEquation->RoutineCalls.size(), 1u);
  EXPECT_EQ(CurrentEquation->RoutineCalls[0]->Code, -3);
  EXPECT_EQ(CurrentEquation->RoutineCalls[0]->Name, "FSQ");
}

INSTANTIATE_TEST_SUITE_P(
    Calls, ExternalCodeTest,
    ::testing::Values(
        // No string argument: its place holds 0, and the count includes it.
        ExternalCase{"y = FSQ(3)", {-2, 1, -1, -1, 4, -1, 4, -1, 4, 255, 7}, {1, 0, 3, 2}},
        ExternalCase{"y = fsq(x, 2)", {-2, 1, -1, -1, 4, -2, 2, 4, -1, 4, -1, 4, 255, 7}, {1, 0, 2, 3}},
        // A string variable is the string argument itself.
        ExternalCase{"y = FSQ(a$, 3)", {-2, 1, -1, -2, 2, 4, -1, 4, -1, 4, 255, 7}, {1, 3, 2}}));

TEST_F(ExternalCallTest, QuotedTextBecomesTheStringIndexAfterTheNumber) {
  ASSERT_EQ(CompileStatementText("y = FSQ('abc', 3)"), 0);
  const int32_t k = AddStringConst("abc");
  EXPECT_EQ(CurrentEquation->Consts, (std::vector<Extended>{1, static_cast<Extended>(k), 3, 2}));
  EXPECT_EQ(CurrentEquation->Code.back(), kTokenEquals);
  EXPECT_EQ(CurrentEquation->Code[CurrentEquation->Code.size() - 2], kTokenExternalFunction);
}

TEST_F(ExternalCallTest, ArrayRangeCountsEachElement) {
  ASSERT_EQ(CompileStatementText("y = FSQ(x[1..3])"), 0);
  EXPECT_EQ(CurrentEquation->Consts, (std::vector<Extended>{1, 0, 4}));
  EXPECT_EQ(CurrentEquation->RoutineCalls[0]->Items, (std::vector<int32_t>{0, -1, -1}));
}

TEST_F(ExternalCallTest, UnknownNameFallsThroughToUndefinedFunction) {
  EXPECT_EQ(CompileStatementText("y = FSQUARE(3)"), kMsgNotDefined);
}

}  // namespace
