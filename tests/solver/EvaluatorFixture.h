// What the evaluator tests share: equations compiled into a fresh main
// problem, or written as code by hand for the tokens that the translator
// does not emit yet, and evaluated from clear floating-point flags.
#pragma once

#include <cfenv>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/UnitSettings.h"
#include "solver/Evaluator.h"
#include "tests/language/LanguageFixture.h"
#include "tests/solver/FunctionTestSupport.h"

class EvaluatorTest : public LanguageTest {
 public:
  // Variables and their values.
  using Values = std::vector<std::pair<const char*, Extended>>;

 protected:
  void SetUp() override {
    LanguageTest::SetUp();
    WarningEquation = nullptr;
    UnitSettings = UnitSettingsRec{};
    Calc.TrigFunctionsUsed = false;
    std::feclearexcept(FE_ALL_EXCEPT);
  }
  void TearDown() override {
    WarningEquation = nullptr;
    handWritten_.clear();
    LanguageTest::TearDown();
  }

  static void UseRadians() {
    UnitSettings.AngleMode = 1;
    UnitSettings.AngleFactor = kRadiansAngleFactor;
  }

  // Statement compiled into a new equation of the main program.
  EquationNode& Compile(const std::string& statement) {
    EXPECT_EQ(CompileStatementText(statement), 0) << statement;
    return *CurrentEquation;
  }

  void Set(const std::string& name, Extended value) {
    const int32_t v = VariableNumber(name);
    ASSERT_GT(v, 0) << name;
    MainProblem->Variables[v]->Value = value;
  }

  // The guarded residual of Statement with the variables given their values.
  Extended Residual(const std::string& statement, const Values& values = {}) {
    EquationNode& equation = Compile(statement);
    for (const auto& [name, value] : values) Set(name, value);
    return EvalResidual(equation, 0);
  }

  // An equation of the main program with its code written out.
  EquationNode& HandWritten(std::vector<int32_t> code, std::vector<Extended> constants = {},
                            std::vector<int32_t> strings = {}) {
    auto node = std::make_unique<EquationNode>();
    node->Code = std::move(code);
    node->Consts = std::move(constants);
    node->Strings = std::move(strings);
    handWritten_.push_back(std::move(node));
    return *handWritten_.back();
  }

 private:
  std::vector<std::unique_ptr<EquationNode>> handWritten_;
};
