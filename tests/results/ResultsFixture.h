// What the result-window tests share: a fresh main problem whose variables a
// test makes and values directly, and a text measurer of fixed widths.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "foundation/Numbers.h"
#include "foundation/Preferences.h"
#include "foundation/UnitSettings.h"
#include "frame/FactoryDefaults.h"
#include "language/CharacterSets.h"
#include "language/LetterDefaults.h"
#include "language/ProblemData.h"
#include "language/Variables.h"
#include "results/ResultCanvas.h"
#include "results/SolutionOutput.h"
#include "results/SolutionState.h"
#include "tests/common/CoreTest.h"

// Every character is 8 pixels wide (bold 9, small 6); lines are 16 high.
class FixedMeasurer : public TextMeasurer {
 public:
  int32_t TextWidth(std::string_view text, ResultFont font) override {
    const int32_t each = font == ResultFont::Bold ? 9 : (font == ResultFont::Small || font == ResultFont::SmallSymbol) ? 6 : 8;
    return static_cast<int32_t>(text.size()) * each;
  }
  int32_t TextHeight(ResultFont) override { return 16; }
};

class ResultsTest : public CoreTest {
 protected:
  void SetUp() override {
    LoadFactoryDefaults();
    Letters.LetterDefaults = Letters.DefaultLetterDefaults;
    Preferences = DefaultPreferences;
    UnitSettings = UnitSettingsRec{};
    BuildCharacterSets('.');
    DisposeAllProblemData();
    InitMainProblem();
    SolutionState = SolutionStateRec{};
    SolutionRun = SolutionRunRec{};
    DisplayMetrics.DisplayCharWidth = 8;
  }
  void TearDown() override {
    DisposeAllProblemData();
    SolutionState = SolutionStateRec{};
    SolutionRun = SolutionRunRec{};
  }

  // A used variable of the current problem with its value and units, shown
  // in the automatic format.
  int32_t AddVariable(const std::string& name, Extended value, const std::string& units = "") {
    const int32_t v = NewVariable(name);
    MarkVariableUsed(v, name);
    VariableRec& var = Var(v);
    var.Value = value;
    var.Units = units;
    var.Style = kStyleAutomatic;
    var.DisplayCode = 1;
    return v;
  }
  static VariableRec& Var(int32_t v, ProblemRec* problem = nullptr) {
    return *VariableOf(problem != nullptr ? *problem : *CurrentProblem, v);
  }

  // A module problem of the given name, made current.
  ProblemRec* AddModule(const std::string& name) {
    ProblemRec* module = NewProblemRec();
    module->Name = name;
    module->InUse = 1;
    module->ResultFlags[0] = 1;
    CurrentProblem = module;
    return module;
  }

  FixedMeasurer measurer;
};
