// Min/Max searches of whole compiled problems, set up as the dialog or a
// MINIMIZE line leaves them: the objective, the independent variables and
// their bounds.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "solver/MinMax.h"
#include "solver/SearchSettings.h"
#include "tests/solver/SolveFixture.h"

class MinMaxTest : public SolveTest {
 protected:
  void SetUp() override {
    SolveTest::SetUp();
    ResetSearchSettings();
    CompileState.CompileOnly = true;
    MinMaxRun.MinMaxCalls = 0;
  }
  void TearDown() override {
    Calc.MinMaxMode = false;
    CancelFlag = false;
    SolveTest::TearDown();
  }

  // The search said it found no optimum: it ran out of calls, or ended where
  // it could not show one.
  static bool SaidItDidNot() { return ErrCode == kMsgCallLimitUnasked || ErrCode == kMsgUnsettledUnasked; }

  // Compiles Text and sets the search up: the objective, then the
  // independent variables with their bounds.
  void Prepare(const std::string& text, bool maximize, int16_t method, const std::string& objective,
               const std::vector<std::tuple<std::string, Extended, Extended, Extended>>& independents) {
    ASSERT_EQ(Compile(text), 0) << MessageText;
    MinMaxSettings.Maximize = maximize;
    MinMaxSettings.Method = method;
    MinMaxSettings.Objective = static_cast<int16_t>(VariableNumber(objective));
    MinMaxSettings.IndependentCount = static_cast<int16_t>(independents.size());
    for (size_t k = 0; k < independents.size(); ++k) {
      const auto& [name, lower, upper, guess] = independents[k];
      MinMaxSettings.Independent[k] = static_cast<int16_t>(VariableNumber(name));
      Mutable(name).Lower = lower;
      Mutable(name).Upper = upper;
      Mutable(name).Guess = guess;
    }
  }
};

