#include <gtest/gtest.h>

#include "SubstanceFixture.h"
#include "foundation/Messages.h"
#include "foundation/StringValues.h"
#include "language/ProblemData.h"
#include "language/StringArguments.h"
#include "substances/SubstanceMessages.h"
#include "substances/UnavailableSubstance.h"
#include "tests/language/CompileStatement.h"

namespace {

using Factory = SubstanceTest;

TEST_F(Factory, FieldsOfANewObject) {
  const struct {
    int32_t code;
    int32_t help;
  } cases[] = {{0, 0}, {1, 261}, {19, 280}, {64, 353}};
  for (const auto& c : cases) {
    TSubstanceObj* obj = Make(c.code);
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->SubstanceCode, c.code);
    EXPECT_EQ(obj->HelpContext, c.help) << c.code;
    EXPECT_EQ(obj->Next, nullptr);
    EXPECT_EQ(obj->NameIndex, 0);
  }
}

// The factory's stand-in for a code without a type of its own must not
// compile into an equation: its trial call already fails, and so does every
// later operation.
TEST_F(Factory, StandInRefusesEveryOperation) {
  TUnavailableSubstanceObj standIn;
  standIn.SubstanceCode = 18;
  standIn.CheckOnly = true;
  const TPropArgs ones{1, 1, 1};
  standIn.Enthalpy(ones);
  EXPECT_EQ(ErrCode, kMsgDataNotAvailable);
  EXPECT_EQ(GetMessageText(ErrCode), "R13 data are not available for this substance.");
  ErrCode = 0;
  standIn.T_crit();
  EXPECT_EQ(ErrCode, kMsgDataNotAvailable);
  ErrCode = 0;
  standIn.CheckOnly = false;
  standIn.Viscosity(ones);
  EXPECT_EQ(ErrCode, kMsgDataNotAvailable);
}

TEST_F(Factory, DeferPassesItsTrialCall) {
  TSubstanceObj* obj = Call(0, {kPropTemperature, kPropPressure});
  obj->CheckOnly = true;
  const TPropArgs ones{1, 1, 1};
  obj->Enthalpy(ones);
  obj->Volume(ones);
  obj->MolarMass();
  EXPECT_EQ(ErrCode, 0);
}

// The psychrometric functions belong to moist air; any other substance fails
// when they are evaluated instead of passing an undefined number on.
TEST_F(Factory, PsychrometricFunctionsRefusedByTheBase) {
  TSubstanceObj* obj = Call(0, {kPropTemperature, kPropPressure});
  const TPropArgs args{300, 100, 0};
  using Slot = Extended (TSubstanceObj::*)(const TPropArgs&);
  const struct {
    Slot slot;
    const char* name;
  } cases[] = {{&TSubstanceObj::WetBulb, "WetBulb"},
               {&TSubstanceObj::DewPoint, "DewPoint"},
               {&TSubstanceObj::HumRat, "HumRat"},
               {&TSubstanceObj::RelHum, "RelHum"},
               {&TSubstanceObj::SurfaceTension, "Surface tension"},
               {&TSubstanceObj::VolExpCoef, "VolExpCoef"}};
  for (const auto& c : cases) {
    ErrCode = 0;
    (obj->*c.slot)(args);
    EXPECT_EQ(ErrCode, kMsgDataNotAvailable) << c.name;
    EXPECT_EQ(ErrParam[1], c.name);
  }
}

// A string variable whose value is known at compile time names its substance;
// the equation is marked so that the next compile compiles it again.
TEST_F(Factory, StringArgumentsResolveToTheirValue) {
  ResetLanguageForTest();
  VariableRec* known = CurrentVariable(NewVariable("G$"));
  known->Value = AddStringConst("air");
  known->IsString = 1;
  known->Column = kColumnKnown;
  NewVariable("H$");
  const struct {
    const char* text;
    int32_t index;
    const char* resolved;
    bool marked;
  } cases[] = {{"Air", 0, "Air", false},
               {"H$", 0, "H$", false},
               {"Q$", 0, "Q$", false},
               {"", 0, "", false},
               {"G$", static_cast<int32_t>(known->Value), "air", true}};
  for (const auto& c : cases) {
    EquationNode node;
    node.Text = "h=enthalpy(x,t=300)";
    CurrentEquation = &node;
    int32_t index = -1;
    std::string resolved;
    ResolveStringArgument(c.text, index, resolved);
    CurrentEquation = nullptr;
    EXPECT_EQ(index, c.index) << c.text;
    EXPECT_EQ(resolved, c.resolved) << c.text;
    EXPECT_EQ(node.Text.front() == '~', c.marked) << c.text;
  }
  std::string once = "~x";
  AddTildePrefix(once);
  EXPECT_EQ(once, "~x");
  DisposeAllProblemData();
}

class Replacement : public Factory {
 protected:
  // An equation with three calls: DEFER, N2, DEFER.
  void SetUp() override {
    Factory::SetUp();
    const int32_t codes[] = {0, 12, 0};
    TSubstanceObj** link = &equation.Substances;
    for (int32_t code : codes) {
      TSubstanceObj* obj = nullptr;
      AllocateSubstance(code, obj);
      obj->Token = 211;
      obj->ArgCount = 2;
      obj->ArgKind = {kPropTemperature, kPropPressure, 0};
      *link = obj;
      link = &obj->Next;
    }
  }
  void TearDown() override {
    DisposeSubstanceList(equation.Substances);
    Factory::TearDown();
  }

  std::vector<int32_t> Codes() const {
    std::vector<int32_t> codes;
    for (TSubstanceObj* obj = equation.Substances; obj != nullptr; obj = obj->Next) {
      codes.push_back(obj->SubstanceCode);
    }
    return codes;
  }

  EquationNode equation;
};

TEST_F(Replacement, HeadAndLastKeepOrderAndArguments) {
  TSubstanceObj* head = equation.Substances;
  const int32_t air = AddStringConst("air");
  AllocatePropertyFunction(air, equation, head);
  ASSERT_EQ(ErrCode, 0);
  EXPECT_EQ(equation.Substances, head);
  EXPECT_EQ(head->NameIndex, air);

  TSubstanceObj* last = equation.Substances->Next->Next;
  AllocatePropertyFunction(AddStringConst("CO2"), equation, last);
  ASSERT_EQ(ErrCode, 0);
  EXPECT_EQ(Codes(), (std::vector<int32_t>{1, 12, 9}));
  for (TSubstanceObj* obj = equation.Substances; obj != nullptr; obj = obj->Next) {
    EXPECT_EQ(obj->Token, 211);
    EXPECT_EQ(obj->ArgCount, 2);
    EXPECT_EQ(obj->ArgKind, (std::array<int32_t, 3>{kPropTemperature, kPropPressure, 0}));
  }
}

TEST_F(Replacement, FailuresLeaveTheListAlone) {
  const struct {
    const char* name;
    bool inList;
    int32_t error;
    const char* param;
  } cases[] = {{"DEFER", true, kMsgUnknownSubstance, "DEFER"},
               {"Unobtainium", true, kMsgUnknownSubstance, "UNOBTAINIUM"},
               {"Air", false, kMsgAllocationFailed, nullptr}};
  for (const auto& c : cases) {
    ErrCode = 0;
    TSubstanceObj stranger;
    TSubstanceObj* obj = c.inList ? equation.Substances : &stranger;
    TSubstanceObj* before = obj;
    AllocatePropertyFunction(AddStringConst(c.name), equation, obj);
    EXPECT_EQ(ErrCode, c.error) << c.name;
    if (c.param != nullptr) {
      EXPECT_EQ(ErrParam[1], c.param);
    }
    EXPECT_EQ(obj, before);
    EXPECT_EQ(Codes(), (std::vector<int32_t>{0, 12, 0}));
  }
}

}  // namespace
