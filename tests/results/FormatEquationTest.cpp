#include <gtest/gtest.h>

#include "foundation/MessageIds.h"
#include "language/ProblemData.h"
#include "language/Tokens.h"
#include "tests/results/FormatFixture.h"

namespace {

using Texts_ = std::vector<std::string>;

TEST_F(FormatTest, SumProductAndStackedFraction) {
  const BoxList list = Typeset("z = (a + b)*c + d/(e - f)");
  ASSERT_EQ(ErrCode, 0);
  EXPECT_EQ(Texts(list), (Texts_{"z", "  =  ", "(", "a", " + ", "b", ")", " * ", "c", " + ", "d", "e", " - ", "f"}));
  const TFormatBox* bar = nullptr;
  for (const TFormatBox& box : list)
    if (box.Kind == kBoxFractionBar) bar = &box;
  ASSERT_NE(bar, nullptr);
  // e - f: e (6), the spaced minus (3 characters, 2 for the minus, 3 more), f.
  EXPECT_EQ(bar->Width, 37 + 4);
  const TFormatBox* minus = Find(list, std::string(" ") + kSpacedMinus + " ");
  ASSERT_NE(minus, nullptr);
  EXPECT_EQ(minus->Kind, kBoxText) << "no operator spacing inside a fraction";
  EXPECT_EQ(Find(list, " + ")->Kind, kBoxSpacedOperator);
  const TFormatBox* d = Find(list, "d");
  const TFormatBox* e = Find(list, "e");
  EXPECT_LT(d->Bounds.Bottom, e->Bounds.Top + 2) << "d stands over e - f";
  EXPECT_LT(Find(list, "c")->Bounds.Right, bar->Bounds.Left);
}

struct ParenCase {
  const char* name;
  const char* text;
  std::vector<std::string> texts;
};

class ParenTest : public FormatTest, public ::testing::WithParamInterface<ParenCase> {};

TEST_P(ParenTest, ParenthesesOnlyWhereNeeded) {
  EXPECT_EQ(Texts(Typeset(GetParam().text)), GetParam().texts);
  EXPECT_EQ(ErrCode, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Operators, ParenTest,
    ::testing::Values(
        ParenCase{"MinusKeeps", "w = a - (b - c)", {"w", "  =  ", "a", " - ", "(", "b", " - ", "c", ")"}},
        ParenCase{"ProductDrops", "w = a*(b*c)", {"w", "  =  ", "a", " * ", "b", " * ", "c"}},
        ParenCase{"PlusDrops", "w = a + (b + c)", {"w", "  =  ", "a", " + ", "b", " + ", "c"}},
        ParenCase{"MinusOfProduct", "w = a - b*c", {"w", "  =  ", "a", " - ", "b", " * ", "c"}},
        ParenCase{"DigitsInline", "w = 1/2", {"w", "  =  ", "1", " / ", "2"}},
        ParenCase{"ChainOfDivisions", "w = a/b/c", {"w", "  =  ", "a", "b", " * ", "c"}},
        ParenCase{"ExponentSum", "w = x^(a+b)", {"w", "  =  ", "x", "(", "a", " + ", "b", ")"}},
        ParenCase{"NegatedSum", "w = -(a+b)", {"w", "  =  ", "-", "(", "a", " + ", "b", ")"}},
        ParenCase{"PowerAfterName", "w = ln(x)^2", {"w", "  =  ", "ln", "2", "(", "x", ")"}},
        ParenCase{"BoldFunction", "w = erf(x)", {"w", "  =  ", "Erf", "(", "x", ")"}},
        ParenCase{"IfFunction", "w = IF(a, b, 1, 2, 3)",
                  {"w", "  =  ", "If ", "(", "a", ", ", "b", ", ", "1", ", ", "2", ", ", "3", ")"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormatTest, PowerStandsRaisedAndShrunk) {
  const BoxList list = Typeset("w = ln(x)^2");
  const TFormatBox* name = Find(list, "ln");
  const TFormatBox* two = Find(list, "2");
  ASSERT_TRUE(name && two);
  EXPECT_EQ(name->Style, 1);
  EXPECT_EQ(two->Bounds.Left, name->Bounds.Right) << "the exponent follows the name";
  EXPECT_EQ(two->Size, 10);
  EXPECT_LT(two->Bounds.Top, name->Bounds.Top);
  EXPECT_GE(Find(list, "(")->Bounds.Left, two->Bounds.Left + two->Width);
}

struct OperandCase {
  const char* name;
  const char* text;
  std::string box;
  int32_t kind;
  int32_t style;
};

class OperandTest : public FormatTest, public ::testing::WithParamInterface<OperandCase> {};

TEST_P(OperandTest, RightSideBox) {
  const OperandCase& c = GetParam();
  const BoxList list = Typeset(c.text);
  ASSERT_EQ(ErrCode, 0);
  ASSERT_GE(list.size(), 3u);
  const TFormatBox& box = list.back();
  EXPECT_EQ(box.Text, c.box);
  EXPECT_EQ(box.Kind, c.kind);
  EXPECT_EQ(box.Style, c.style);
}

INSTANTIATE_TEST_SUITE_P(
    Operands, OperandTest,
    ::testing::Values(
        OperandCase{"Decimal", "w = 0.1", "0.1", kBoxText, 0},
        OperandCase{"PowerOfTen", "w = 2.5E-8", std::string("2.5E") + kSpacedMinus + "8", kBoxPowerOfTen, 0},
        OperandCase{"LargeValue", "w = 1.5E7", "1.5E7", kBoxPowerOfTen, 0},
        OperandCase{"NoShortText", "w = 0.123456789", "0.1235", kBoxText, 0},
        OperandCase{"CompilersPi", "w = pi", "p", kBoxPi, kBoxStyleSymbol},
        OperandCase{"NearPi", "w = 3.1416", "3.1416", kBoxText, 0},
        OperandCase{"DotAccent", "w = omega_dot", "w\\.", kBoxText, kBoxStyleSymbol},
        OperandCase{"GreekWithIndex", "w = alpha_1", "a_1", kBoxText, kBoxStyleSymbol},
        OperandCase{"ArraySubscript", "w = X[12]", "X_12", kBoxText, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormatTest, PowerOfTenIsWidenedAndTaller) {
  const TFormatBox box = Typeset("w = 2.5E-8").back();
  // "2.5E-8" (6 characters, 2 more for the minus) less "E" plus "x10 " and 1.
  EXPECT_EQ(box.Width, 6 * 6 + 2 - 6 + 4 * 6 + 1);
  EXPECT_EQ(box.Bounds.Bottom - box.Bounds.Top, 16 + 4);
}

// Hand-built code: the walk's failures and the routine-call layout.
class HandBuiltTest : public FormatTest {
 protected:
  void SetUp() override {
    FormatTest::SetUp();
    ASSERT_EQ(Compile("a = 1\nb = 2\ny1 = 3\ny2 = 4"), 0);
  }
  int32_t V(const char* name) { return VariableNumber(name); }
  BoxList Walk(EquationNode& node) { return doFormatEqn(ctx, state, node, 0, 0); }
};

TEST_F(HandBuiltTest, TwoEntriesLeftIsSyntaxError) {
  EquationNode node;
  node.Code = {kTokenVariable, V("a"), kTokenVariable, V("b")};
  EXPECT_TRUE(Walk(node).empty());
  EXPECT_EQ(ErrCode, kMsgMissingOperator);
}

TEST_F(HandBuiltTest, DeepCodeStopsAtTheStackLimit) {
  EquationNode node;
  for (int i = 0; i < 1200; ++i) node.Code.insert(node.Code.end(), {kTokenVariable, V("a")});
  for (int i = 0; i < 1199; ++i) node.Code.push_back(kTokenAdd);
  EXPECT_TRUE(Walk(node).empty());
  EXPECT_EQ(ErrCode, kMsgStackLimit);
}

TEST_F(HandBuiltTest, RelationOutsideItsCodesIsReported) {
  EquationNode node;
  node.Code = {kTokenConstant, kTokenVariable, V("a"), kTokenVariable, V("b"), kTokenRelation};
  node.Consts = {9};
  EXPECT_TRUE(Walk(node).empty());
  EXPECT_EQ(ErrCode, kMsgBadRelation);
  ErrCode = 0;
  node.Consts = {3};
  EXPECT_EQ(Texts(Walk(node)), (Texts_{"(", "a", " > ", "b", ")"}));
}

TEST_F(HandBuiltTest, ProcedureCallShowsOnceAtItsLastOutput) {
  auto routine = std::make_unique<RoutineRec>();
  routine->Name = "P";
  routine->ParamCount = 2;
  routine->OutputCount = 2;
  RoutineTable[1] = std::move(routine);
  EquationNode first, second;
  for (auto [node, out, k] : {std::tuple{&first, "y1", 1}, std::tuple{&second, "y2", 2}}) {
    node->Text = std::string(out) + "=P(a,b)";
    node->Code = {kTokenVariable, V(out), kTokenVariable, V("a"), kTokenVariable, V("b"),
                  kTokenConstant, kTokenConstant, kTokenUserFunction, kTokenEquals};
    node->Consts = {static_cast<Extended>(k), 1};
  }
  EXPECT_TRUE(Walk(first).empty());
  EXPECT_EQ(ErrCode, 0);
  const BoxList call = Walk(second);
  EXPECT_EQ(ErrCode, 0);
  EXPECT_EQ(Texts(call), (Texts_{"Call  ", "P", "(", "a", ", ", "b", " : ", "y1", ", ", "y2", ")"}));
  RoutineTable[1].reset();
}

TEST_F(FormatTest, SumShowsItsSignLimitsAndSummand) {
  const BoxList list = Typeset("w = SUM(X[i], i=1,3)");
  ASSERT_EQ(ErrCode, 0);
  const TFormatBox* sign = nullptr;
  for (const TFormatBox& box : list)
    if (box.Kind == kBoxSum) sign = &box;
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(sign->Text, "S");
  const TFormatBox* lower = Find(list, "i=1");
  const TFormatBox* upper = Find(list, "3");
  ASSERT_TRUE(lower && upper);
  EXPECT_GT(lower->Bounds.Bottom, sign->Bounds.Bottom);
  EXPECT_LT(upper->Bounds.Bottom, sign->Bounds.Top + 8);
  const TFormatBox* x = Find(list, std::string("X_i") + kBracketSubscriptEnd);
  ASSERT_NE(x, nullptr);
  EXPECT_GT(x->Bounds.Left, sign->Bounds.Left + sign->Width);
}

TEST_F(FormatTest, LabelsAndHiddenStatements) {
  EquationNode hidden;
  hidden.Label = 99999;
  hidden.Code = {kTokenConstant};
  hidden.Consts = {1};
  EXPECT_TRUE(doFormatEqn(ctx, state, hidden, 0, 0).empty());
  EquationNode labelled;
  labelled.Label = 20;
  const BoxList list = doFormatEqn(ctx, state, labelled, 0, 0);
  EXPECT_EQ(Texts(list), (Texts_{"20:"}));
  EXPECT_EQ(list[0].Style, 4);
  EquationNode empty;
  EXPECT_TRUE(doFormatEqn(ctx, state, empty, 0, 0).empty());
  EXPECT_EQ(ErrCode, 0);
}

}  // namespace
