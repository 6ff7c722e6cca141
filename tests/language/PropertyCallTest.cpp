#include "LanguageFixture.h"

#include <typeinfo>

#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/StringValues.h"
#include "foundation/UnitConversion.h"
#include "substances/PropertyFunctions.h"
#include "language/EquationCopy.h"
#include "substances/SubstanceTable.h"
#include "language/Tokens.h"
#include "substances/SubstanceMessages.h"
#include "tests/common/TestSubstances.h"

namespace {

class PropertyCallTest : public LanguageTest {
 protected:
  void SetUp() override {
    LanguageTest::SetUp();
    BuildSubstanceList();
  }
  void TearDown() override {
    LanguageTest::TearDown();
    EXPECT_EQ(LiveTestSubstances, 0) << "substance objects outlived their equations";
  }

  // The objects of the equation just compiled, in list order.
  static std::vector<TSubstanceObj*> Objects() {
    std::vector<TSubstanceObj*> objects;
    for (TSubstanceObj* obj = CurrentEquation->Substances; obj; obj = obj->Next) objects.push_back(obj);
    return objects;
  }

  TestSubstanceFactory factory;
};

TEST_F(PropertyCallTest, TableHoldsUpperCaseNamesCutToFifteen) {
  struct Row {
    const char* name;
    int32_t token, subCode, unitKind;
  };
  for (const Row& row : {Row{"MOLARMASS", 217, 1, -1}, Row{"DENSITY", 223, 0, 15},
                         Row{"CONDUCTIVITY", 216, 3, 10}, Row{"V_CRIT", 217, 4, -1},
                         Row{"ISENTROPICINDEX", 216, 5, 8}, Row{"VOLEXPCOEF", 216, 7, 8}}) {
    const int32_t k = FindPropertyFunction(row.name);
    ASSERT_GT(k, 0) << row.name;
    EXPECT_EQ(PropertyFunctions[k].Token, row.token) << row.name;
    EXPECT_EQ(PropertyFunctions[k].SubCode, row.subCode) << row.name;
    EXPECT_EQ(PropertyFunctions[k].UnitKind, row.unitKind) << row.name;
  }
  EXPECT_EQ(FindPropertyFunction("Enthalpy"), 0);  // look-ups compare upper case
  EXPECT_EQ(PropertyFunctions[6].Name, "ENTHALPY");
}

// Variables are numbered in order of first appearance (the left side is 1).
struct PropertyCodeCase {
  const char* statement;
  std::vector<int32_t> code;  // -5 is the substance's name, -2 2 a string variable
  std::vector<Extended> constants;
  int32_t substanceCode;
  std::vector<int32_t> kinds;
};

class PropertyCodeTest : public PropertyCallTest, public ::testing::WithParamInterface<PropertyCodeCase> {};

TEST_P(PropertyCodeTest, CompilesArgumentsSubstanceAndOneObject) {
  const PropertyCodeCase& c = GetParam();
  ASSERT_EQ(CompileStatementText(c.statement), 0) << c.statement << ": " << ErrCode;
  EXPECT_EQ(CurrentEquation->Code, c.code) << c.statement;
  EXPECT_EQ(CurrentEquation->Consts, c.constants) << c.statement;
  const std::vector<TSubstanceObj*> objects = Objects();
  ASSERT_EQ(objects.size(), 1u);
  const TSubstanceObj& obj = *objects[0];
  EXPECT_EQ(obj.Token, CurrentEquation->Code[CurrentEquation->Code.size() - 2]);
  EXPECT_EQ(obj.SubstanceCode, c.substanceCode);
  EXPECT_EQ(obj.ArgCount, static_cast<int32_t>(c.kinds.size()));
  for (size_t i = 0; i < c.kinds.size(); ++i) EXPECT_EQ(obj.ArgKind[i], c.kinds[i]) << i;
  EXPECT_FALSE(obj.CheckOnly);
  const std::string name = c.substanceCode > 0 ? SubstanceTable[c.substanceCode].Name : "";
  EXPECT_EQ(obj.NameIndex, name.empty() ? 0 : AddStringConst(name));
  if (!name.empty()) {
    EXPECT_EQ(CurrentEquation->Strings, std::vector<int32_t>{obj.NameIndex});
  }
}

INSTANTIATE_TEST_SUITE_P(
    Calls, PropertyCodeTest,
    ::testing::Values(
        PropertyCodeCase{"h1 = Enthalpy(Air, T=300, P=100)", {-2, 1, -1, -1, 4, -5, 4, 211, 7}, {300, 100}, 1, {1, 2}},
        // The substance's spelling comes from the table; quotes are allowed.
        PropertyCodeCase{"v = VOLUME('air', p=100, t=x)", {-2, 1, -1, -2, 2, 4, -5, 4, 214, 7}, {100}, 1, {2, 1}},
        PropertyCodeCase{"r = RelHum(AirH2O, T=25, W=0.01, P=100)", {-2, 1, -1, -1, 4, -1, 4, -5, 4, 222, 7},
                         {25, 0.01L, 100}, 2, {1, 13, 2}},
        // The sub-code comes first; the constants take only the substance.
        PropertyCodeCase{"c = SpecHeat(Air, T=300)", {-2, 1, -1, -1, 4, -5, 4, 216, 7}, {1, 300}, 1, {1}},
        PropertyCodeCase{"m = MolarMass(N2)", {-2, 1, -1, -5, 4, 217, 7}, {1}, 12, {}},
        // A string variable names the substance at run time.
        PropertyCodeCase{"hv = Enthalpy(F$, T=300, P=100)", {-2, 1, -1, -1, 4, -2, 2, 4, 211, 7}, {300, 100}, 0, {1, 2}},
        // The substance argument ends at the first separator outside brackets.
        PropertyCodeCase{"hv = Enthalpy(F$[1,2], T=300)", {-2, 1, -1, -2, 2, 4, 211, 7}, {300}, 0, {1}}),
    [](const ::testing::TestParamInfo<PropertyCodeCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(PropertyCallTest, TwoCallsChainTwoObjectsInTheOrderWritten) {
  ASSERT_EQ(CompileStatementText("x = Volume(Air, T=300, P=100) + Enthalpy(Air, T=300, P=100)"), 0);
  const std::vector<TSubstanceObj*> objects = Objects();
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0]->Token, 214);
  EXPECT_EQ(objects[1]->Token, 211);
}

// The evaluator takes the objects in the order the calls run: a call in
// another's arguments runs before it, whatever the order they were read in.
TEST_F(PropertyCallTest, NestedCallsChainTheirObjectsInTheOrderTheyRun) {
  ASSERT_EQ(CompileStatementText("y = Volume(Air, P=Volume(Air, T=400, P=100), T=Enthalpy(Air, T=1)) + Enthalpy(Air, T=2)"),
            0);
  const std::vector<TSubstanceObj*> objects = Objects();
  ASSERT_EQ(objects.size(), 4u);
  const struct {
    int32_t token, first;
  } expected[] = {{214, kPropTemperature}, {211, kPropTemperature}, {214, kPropPressure}, {211, kPropTemperature}};
  for (size_t i = 0; i < objects.size(); ++i) {
    EXPECT_EQ(objects[i]->Token, expected[i].token) << i;
    EXPECT_EQ(objects[i]->ArgKind[0], expected[i].first) << i;
  }
}

TEST_F(PropertyCallTest, ConstructorWarningIsShownWhenWarningsAreOnAndCleared) {
  for (const uint8_t shown : {1, 0}) {
    Preferences.ShowWarnings = shown;
    platform.boxes.clear();
    EXPECT_EQ(CompileStatementText("h = Enthalpy(Ammonia, T=300)"), 0);
    ASSERT_EQ(platform.boxes.size(), shown ? 1u : 0u);
    if (shown) {
      EXPECT_EQ(platform.boxes[0].text, "The test substance is made up.");
      EXPECT_EQ(platform.boxes[0].kind, kKindWarning);
    }
    EXPECT_EQ(HelpContextId, 0);
  }
}

TEST_F(PropertyCallTest, CopiedEquationGetsObjectsOfItsOwn) {
  ASSERT_EQ(CompileStatementText("x = Volume(Air, T=300, P=100) + MolarMass(N2) + Enthalpy(F$, T=1)"), 0);
  const std::vector<TSubstanceObj*> originals = Objects();
  EquationNode copy;
  CopySubstanceObjects(copy, *CurrentEquation);
  ASSERT_EQ(ErrCode, 0);
  size_t i = 0;
  for (TSubstanceObj* obj = copy.Substances; obj; obj = obj->Next, ++i) {
    ASSERT_LT(i, originals.size());
    const TSubstanceObj& old = *originals[i];
    EXPECT_NE(obj, &old);
    EXPECT_EQ(typeid(*obj), typeid(old)) << i;
    EXPECT_EQ(obj->Token, old.Token) << i;
    EXPECT_EQ(obj->SubstanceCode, old.SubstanceCode) << i;
    EXPECT_EQ(obj->NameIndex, old.NameIndex) << i;
    EXPECT_EQ(obj->ArgCount, old.ArgCount) << i;
    EXPECT_EQ(obj->ArgKind, old.ArgKind) << i;
  }
  EXPECT_EQ(i, originals.size());
}

// Numbers made from strings are state values like any other, and a string
// names the substance, its subscripts' separator included.
TEST_F(PropertyCallTest, StringsWhereTheyBelongCompile) {
  for (const char* statement : {"s = Entropy(Air, T=StringLen(A$)*100, P=100)", "s = Entropy(A$, T=300, P=100)",
                                "s = Entropy(Air, T=T[2], P=100)", "m = MolarMass(F$[1,2])"}) {
    EXPECT_EQ(CompileStatementText(statement), 0) << statement;
  }
}

struct RefusedCase {
  const char* statement;
  int32_t error;
  const char* text;  // the message shown, when it matters
};

class RefusedPropertyTest : public PropertyCallTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedPropertyTest, StopsTheEquation) {
  const RefusedCase& c = GetParam();
  EXPECT_EQ(CompileStatementText(c.statement), c.error) << c.statement;
  if (*c.text) {
    EXPECT_EQ(GetMessageText(c.error), c.text);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Errors, RefusedPropertyTest,
    ::testing::Values(
        RefusedCase{"s = Entropy(Air, T=300, K=2)", kMsgPropertyIndicator, ""},
        RefusedCase{"s = Entropy(Air, T=300, C=2)", kMsgPropertyIndicator, ""},
        RefusedCase{"s = Entropy(Air, T=300, Q=2)", kMsgPropertyIndicator, ""},
        // The moist-air indicators belong to AirH2O.
        RefusedCase{"r = RelHum(Air, T=25, W=0.01, P=100)", kMsgPropertyIndicator, ""},
        RefusedCase{"h = Enthalpy(Air, T=300, P=100, V=1, S=2)", kMsgPropertyIndicator, ""},
        RefusedCase{"h = Enthalpy(Air, T=300, PP=100)", kMsgPropertyIndicator, ""},
        RefusedCase{"h = Enthalpy(Air)", kMsgPropertySyntax, ""},
        RefusedCase{"h = Enthalpy(Air, 300)", kMsgPropertySyntax, ""},
        RefusedCase{"h = Enthalpy(, T=300)", kMsgPropertySyntax, ""},
        RefusedCase{"t = T_crit(Air, T=300)", kMsgPropertySyntax, ""},
        RefusedCase{"m = MolarMass(Air, 2)", kMsgPropertySyntax, ""},
        RefusedCase{"h = Enthalpy(Unobtainium, T=300)", kMsgUnknownSubstance,
                    "Unobtainium is not a recognized substance name."},
        // DEFER is for string variables only.
        RefusedCase{"h = Enthalpy(DEFER, T=300)", kMsgUnknownSubstance, ""},
        // The trial call: the test substance's enthalpy needs a temperature.
        RefusedCase{"h = Enthalpy(Air, P=100)", kMsgEnthalpyFromPressure, ""},
        // A string where a state value goes would reach the property as the
        // string's number.
        RefusedCase{"h = Enthalpy(Air, T='300')", kMsgIllegalStringOperation, ""},
        RefusedCase{"s = Entropy(Air, T=300, P='abc')", kMsgIllegalStringOperation, ""},
        RefusedCase{"s = Entropy(Air, T=A$, P=100)", kMsgIllegalStringOperation, ""},
        RefusedCase{"s = Entropy(Air, T=A$B$, P=100)", kMsgIllegalStringOperation, ""},
        RefusedCase{"s = Entropy(Air, T=300, P=F$[2])", kMsgIllegalStringOperation, ""},
        RefusedCase{"s = Entropy(Air, P=100, T=UpperCase$(A$))", kMsgIllegalStringOperation, ""}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return "Case" + std::to_string(info.index); });

}  // namespace
