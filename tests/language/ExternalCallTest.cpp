#include "DriverFixture.h"

#include <algorithm>

#include "foundation/MessageIds.h"
#include "foundation/StringValues.h"
#include "language/ExternalRoutines.h"
#include "substances/SubstanceTable.h"
#include "language/Tokens.h"

namespace {

class ExternalCallTest : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    ClearExternalRoutines();
    Register<ExternalFuncRec>(AddExternalFunction, "FSQ");
  }
  void TearDown() override {
    ClearExternalRoutines();
    DriverTest::TearDown();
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
  // The first element carries the range as it is shown: a name subscripted up to character 11.
  const std::vector<int32_t>& items = CurrentEquation->RoutineCalls[0]->Items;
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[1], -1);
  EXPECT_EQ(items[2], -1);
  ASSERT_GE(items[0], 1);
  EXPECT_EQ(StringConstList[static_cast<size_t>(items[0] - 1)], "x_1..3\v");
}

TEST_F(ExternalCallTest, UnknownNameFallsThroughToUndefinedFunction) {
  EXPECT_EQ(CompileStatementText("y = FSQUARE(3)"), kMsgNotDefined);
}

// One equation per output: the string argument (' ' when the call has none),
// the inputs, their count, the output count, the procedure's number and the
// output's number, under the token 254.
struct ProcedureCallCase {
  const char* statement;
  std::vector<std::vector<Extended>> constants;  // per generated equation
  const char* stringArgument;                    // nullptr: a string variable
  int32_t suppliedEntries;                       // -2 entries: the string the compiler supplied
};

class ExternalProcedureCallTest : public ExternalCallTest,
                                  public ::testing::WithParamInterface<ProcedureCallCase> {
 protected:
  void SetUp() override {
    ExternalCallTest::SetUp();
    Register<ExternalProcRec>(AddExternalProcedure, "P1");
    Register<ExternalProcRec>(AddExternalProcedure, "PQR");
  }
};

TEST_P(ExternalProcedureCallTest, CompilesOneEquationPerOutput) {
  const ProcedureCallCase& c = GetParam();
  ASSERT_EQ(Compile(c.statement), 0) << c.statement;
  const std::vector<EquationNode*> nodes = Nodes();
  ASSERT_EQ(nodes.size(), c.constants.size());
  for (size_t i = 0; i < nodes.size(); ++i) {
    const EquationNode& node = *nodes[i];
    EXPECT_EQ(node.Consts, c.constants[i]) << i;
    EXPECT_EQ(node.Code[node.Code.size() - 2], kTokenExternalOutput) << i;
    EXPECT_EQ(node.Part, 2) << i;
    if (c.stringArgument) {
      ASSERT_EQ(node.Strings.size(), 1u);
      EXPECT_EQ(StringConstList[node.Strings[0] - 1], c.stringArgument);
    }
  }
  // The call's record goes with the last output's equation.
  const EquationNode& last = *nodes.back();
  ASSERT_EQ(last.RoutineCalls.size(), 1u);
  const ArgumentList& record = *last.RoutineCalls[0];
  EXPECT_EQ(record.Name, "PQR");
  EXPECT_EQ(record.Code, -1);
  EXPECT_EQ(std::count(record.Items.begin(), record.Items.end(), -2), c.suppliedEntries);
  EXPECT_EQ(record.Spare2, static_cast<int32_t>(nodes.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Calls, ExternalProcedureCallTest,
    ::testing::Values(
        ProcedureCallCase{"CALL PQR(a : c, d)", {{2, 2, 2, 1}, {2, 2, 2, 2}}, " ", 1},
        ProcedureCallCase{"call pqr('abc', T, x : h, s)", {{3, 2, 2, 1}, {3, 2, 2, 2}}, "abc", 0},
        ProcedureCallCase{"CALL PQR(F$, 5 : y)", {{5, 2, 1, 2, 1}}, nullptr, 0}),
    [](const ::testing::TestParamInfo<ProcedureCallCase>& info) { return "Case" + std::to_string(info.index); });

// Property functions and external routines keep their names from FUNCTIONs,
// PROCEDUREs and MODULEs.
TEST_F(ExternalCallTest, RoutineHeadersCannotTakeTheirNames) {
  BuildSubstanceList();
  Register<ExternalProcRec>(AddExternalProcedure, "PQR");
  struct Row {
    const char* text;
    int32_t error;
  };
  for (const Row& row : {Row{"FUNCTION Enthalpy(x)\nEnthalpy := x\nEND", 82},
                         Row{"FUNCTION fsq(x)\nfsq := x\nEND", 82},
                         Row{"PROCEDURE Pqr(x : y)\ny := x\nEND", 82},
                         Row{"MODULE volume(a : b)\nb = a\nEND", 387},
                         Row{"MODULE fsq(a : b)\nb = a\nEND", 387}}) {
    EXPECT_EQ(Compile(row.text), row.error) << row.text;
  }
}

TEST_F(ExternalCallTest, ProcedureCallWithoutColonFails) {
  Register<ExternalProcRec>(AddExternalProcedure, "PQR");
  EXPECT_EQ(Compile("CALL PQR(a, c)"), 83);
}

}  // namespace
