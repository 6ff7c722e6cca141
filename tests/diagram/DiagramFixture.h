// A main problem of a few variables for the diagram's fields, and an empty
// diagram.
#pragma once

#include <memory>
#include <string>

#include "diagram/DiagramContent.h"
#include "foundation/Globals.h"
#include "foundation/Numbers.h"
#include "foundation/Preferences.h"
#include "language/ProblemData.h"
#include "tests/common/CoreTest.h"

class DiagramTest : public CoreTest {
 protected:
  DiagramTest() {
    problem.Name = "Main";
    problem.Variables.resize(1);
    MainProblem = &problem;
    Preferences.ShowSubscripts = 1;
  }
  ~DiagramTest() override {
    MainProblem = nullptr;
    content = DiagramContent{};
  }

  // Adds a variable with a fixed display format of Digits decimals.
  VariableRec& AddVariable(const std::string& name, Extended value, int16_t digits = 3, const std::string& units = "") {
    auto var = std::make_unique<VariableRec>();
    var->Name = name;
    var->UpperName = name;
    for (char& c : var->UpperName) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    var->Value = var->Guess = value;
    var->Lower = -InfinityValue;
    var->Upper = InfinityValue;
    var->Style = 1;
    var->Digits = digits;
    var->Units = units;
    var->Column = 1;
    problem.Variables.push_back(std::move(var));
    problem.VariableCount = static_cast<int16_t>(problem.Variables.size() - 1);
    return *problem.Variables.back();
  }

  DiagramText& AddField(uint8_t kind, int16_t variable, int16_t window = 0) {
    DiagramText& item = NewDiagramText(content, kind, "", window, window);
    item.Variable = variable;
    item.Hidden = 0;
    return item;
  }

  ProblemRec problem;
  DiagramContent content;
};
