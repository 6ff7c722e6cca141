#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Preferences.h"
#include "foundation/StringValues.h"
#include "foundation/Warnings.h"
#include "language/Tokens.h"
#include "solver/ErrorWarning.h"
#include "tests/solver/EvaluatorFixture.h"

namespace {

constexpr int32_t kLiteral = 20000;

struct RelationCase {
  Extended code, x, y, expected;
};

TEST_F(EvaluatorTest, RelationsGiveOneOrZero) {
  const RelationCase cases[] = {
      {1, 1, 2, 1}, {1, 2, 2, 0}, {2, 3, 2, 1}, {2, 2, 2, 0},
      {3, 2, 2, 1}, {3, 3, 2, 0}, {4, 2, 2, 1}, {4, 1, 2, 0},
      // Equal within 1E-19 relative to the sum; a zero sum divides by 1.
      {5, 1, 1 + 1E-19L, 1}, {5, 0, 0, 1}, {5, 1, 1 + 1E-17L, 0}, {5, -1, 1, 0},
      {6, 1, 1 + 1E-17L, 1}, {6, 2, 2, 0},
      {7, 1, 1, 1}, {7, 1, 0, 0}, {8, 0, 1, 1}, {8, 0, 0, 0},
      // The code is rounded; an unknown code is its own result.
      {1.4L, 1, 2, 1}, {9, 1, 2, 9},
  };
  for (const RelationCase& c : cases) {
    SCOPED_TRACE(ExtendedText(c.code) + ": " + ExtendedText(c.x) + ", " + ExtendedText(c.y));
    EquationNode& relation = HandWritten({-1, -1, -1, kTokenRelation}, {c.code, c.x, c.y});
    EXPECT_EQ(EvalResidual(relation, 0), c.expected);
    EXPECT_EQ(ErrCode, 0);
  }
}

TEST_F(EvaluatorTest, RelationErrors) {
  EvalResidual(HandWritten({-1, -1, kTokenRelation}, {1, 2}), 0);
  EXPECT_EQ(ErrCode, kMsgBadRelation);
  EXPECT_EQ(HelpContextId, 150);

  ClearError();
  EvalResidual(HandWritten({-1, -1, -1, kTokenRelation}, {7, 1, 2}), 0);
  EXPECT_EQ(ErrCode, kMsgAndOrNotLogical);
  EXPECT_EQ(HelpContextId, 176);
}

TEST_F(EvaluatorTest, MinMaxAndAverageOfAnyNumberOfValues) {
  const std::pair<int32_t, Extended> cases[] = {{1, 1}, {2, 3}, {3, 2}};
  for (const auto& [subCode, expected] : cases) {
    EquationNode& call = HandWritten({-1, -1, -1, -1, -1, 233}, {Extended(subCode), 3, 1, 2, 3});
    EXPECT_EQ(EvalResidual(call, 0), expected) << subCode;
  }
  EXPECT_EQ(ErrCode, 0);
}

TEST_F(EvaluatorTest, ConvertTempUnitSystemAndLiteralConvert) {
  const int32_t c = AddStringConst("C") + kLiteral, f = AddStringConst("F") + kLiteral;
  const int32_t x = AddStringConst("X") + kLiteral;
  EXPECT_EQ(EvalResidual(HandWritten({-1, -5, -5, -1, 250}, {2, 100}, {c, f}), 0), 212);
  EXPECT_EQ(ErrCode, 0);
  EvalResidual(HandWritten({-1, -5, -5, -1, 250}, {2, 100}, {x, f}), 0);
  EXPECT_EQ(ErrCode, kMsgTemperatureScale);

  ClearError();
  EquationNode& si = HandWritten({-1, 248}, {1});
  EXPECT_EQ(EvalResidual(si, 0), 1);
  UnitSettings.UnitSystem = kUnitSystemEnglish;
  EXPECT_EQ(EvalResidual(si, 0), 0);

  // Units written in the equation were converted by the compiler: the factor
  // stays as it is.
  const int32_t ft = AddStringConst("ft") + kLiteral, m = AddStringConst("m") + kLiteral;
  EXPECT_EQ(EvalResidual(HandWritten({-1, -5, -5, 201}, {0.3048L}, {ft, m}), 0), 0.3048L);
  EXPECT_EQ(ErrCode, 0);
}

TEST_F(EvaluatorTest, StringResultsLeaveTheirArgumentsAlone) {
  EquationNode& upper = Compile("b$=UPPERCASE$(a$)");
  const int32_t water = AddStringConst("Water");
  Set("a$", water);
  Set("b$", 0);
  const Extended result = -EvalResidual(upper, 0);
  EXPECT_EQ(GetStringConst(static_cast<int32_t>(result)), "WATER");
  EXPECT_EQ(GetStringConst(water), "Water");

  EquationNode& joined = Compile("c$=concat$(a$,' Steam')");
  Set("c$", 0);
  EXPECT_EQ(GetStringConst(static_cast<int32_t>(-EvalResidual(joined, 0))), "Water Steam");
  EXPECT_EQ(ErrCode, 0);
}

TEST_F(EvaluatorTest, ArrayElementChosenAtRunTime) {
  Compile("y=x[1,2]");
  Set("x[1,2]", 7);
  const int32_t x = AddStringConst("x");
  // ARRAYELMT('x', 1.4, 2): the subscripts are rounded.
  EquationNode& element = HandWritten({-1, -5, -1, -1, -1, 234}, {1, 1.4L, 2, 3}, {x});
  EXPECT_EQ(EvalResidual(element, 0), 7);
  EXPECT_EQ(ErrCode, 0);

  EvalResidual(HandWritten({-1, -5, -1, -1, -1, 234}, {1, 3, 2, 3}, {x}), 0);
  EXPECT_EQ(ErrCode, kMsgElementNotDefined);
  EXPECT_EQ(ErrParam[1], "X[3,2]");

  ClearError();
  EvalResidual(HandWritten({-1, -5, -1, 234}, {1, 1}, {x}), 0);
  EXPECT_EQ(ErrCode, kMsgArrayElementSyntax);
}

struct ComposeCase {
  const char* text;
  Extended value;
  const char* expected;
};

TEST_F(EvaluatorTest, ErrorTextPlaceholders) {
  const ComposeCase cases[] = {
      {"Pressure XXXF2 is too high", 3.14159L, "Pressure 3.14 is too high"},
      {"T = xxxe3", 12345.678L, "T = 1.235E+04"},
      {"T = XXXF", 3.14159L, "T = 3.142"},
      // A character after the letter that is no digit belongs to the text.
      {"T = XXXA, no more", 2.5L, "T = 2.5, no more"},
      {"XXX gone", 1, " gone"},
      {"No placeholder", 1, "No placeholder"},
  };
  for (const ComposeCase& c : cases) {
    Numbers.DefaultDisplayFormat = 3 + 256 * 3;
    EXPECT_EQ(ComposeErrorText(c.text, c.value), c.expected) << c.text;
  }
  const int32_t water = AddStringConst("Water");
  EXPECT_EQ(ComposeErrorText("Fluid XXXS, unknown", water + kLiteral), "Fluid Water, unknown");
  EXPECT_EQ(ComposeErrorText("Fluid XXX$", water), "Fluid Water");
}

TEST_F(EvaluatorTest, ErrorStopsWithTheComposedText) {
  const int32_t text = AddStringConst("Pressure XXXF2 is too high") + kLiteral;
  // 0 = ERROR('Pressure XXXF2 is too high', 3.14159)
  EquationNode& error = HandWritten({-1, -1, -5, -1, 198, 7}, {0, 1, 3.14159L}, {text});
  EXPECT_EQ(EvalResidual(error, 0), 1.0L);
  EXPECT_EQ(ErrCode, kMsgComposedText);
  EXPECT_EQ(MessageText, "Pressure 3.14 is too high");

  // With the message alone on the stack above its sub-code, the message is
  // also the value.
  ClearError();
  const int32_t stop = AddStringConst("Stop") + kLiteral;
  EvalResidual(HandWritten({-1, -5, 198}, {1}, {stop}), 0);
  EXPECT_EQ(ErrCode, kMsgComposedText);
  EXPECT_EQ(MessageText, "Stop");
}

TEST_F(EvaluatorTest, ErrorWithoutMessageNamesValueAndPlace) {
  EquationNode& error = HandWritten({-1, -1, -1, -1, 198, 7}, {0, 1, 0, 12.5L});
  EvalResidual(error, 0);
  EXPECT_EQ(ErrCode, kMsgParameterOutOfRange);
  EXPECT_EQ(ErrParam[1], "1.2500E+01");
  EXPECT_EQ(ErrParam[2], "the main program");
  EXPECT_EQ(MessageText, GetMessageText(kMsgParameterOutOfRange) + " ");

  RoutineTable[1] = std::make_unique<RoutineRec>();
  RoutineTable[1]->Name = "Pump";
  RoutineTable[1]->OutputCount = 2;
  ClearError();
  EvaluateEquation(error, 1);
  EXPECT_EQ(ErrParam[2], "PROCEDURE Pump");
}

TEST_F(EvaluatorTest, WarningLetsTheEvaluationGoOn) {
  const int32_t text = AddStringConst("Pressure XXXF2 is too high") + kLiteral;
  Preferences.ShowWarnings = 0;
  WarningsState.WarningLines.clear();
  HelpContextId = 5;
  // 0 = WARNING(...): the sub-code 2 is left as the call's value.
  EquationNode& warning = HandWritten({-1, -1, -5, -1, 198, 7}, {0, 2, 3.14159L}, {text});
  EXPECT_EQ(EvalResidual(warning, 0), -2);
  EXPECT_EQ(ErrCode, 0);
  EXPECT_EQ(HelpContextId, 0);
  EXPECT_EQ(MessageText, "");
  // Shown although warnings are switched off, and switched off again.
  EXPECT_EQ(WarningsState.WarningLines, std::vector<std::string>{"Pressure 3.14 is too high"});
  EXPECT_EQ(Preferences.ShowWarnings, 0);
}

}  // namespace
