#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/Globals.h"
#include "frame/ResetProblemData.h"
#include "language/ProblemData.h"
#include "language/ProblemDisposal.h"
#include "foundation/UnitSettings.h"
#include "platform/script/ScriptPlatform.h"
#include "tests/common/ProgramStateTest.h"

namespace {

class ResetProblemDataTest : public ProgramStateTest {
 protected:
  void SetUp() override {
    ResetFoundationState();
    CreateMainProblem();
  }
  void TearDown() override {
    CompileState.DisposeLibraryRoutines = false;
    LanguageHooks.ReleaseEquationObjects = nullptr;
    DisposeAllProblemData();
    ResetFoundationState();
  }

  static VariableRec& AddVariable(ProblemRec& problem, const char* name, Extended value) {
    auto variable = std::make_unique<VariableRec>();
    variable->Name = name;
    variable->Value = value;
    variable->Guess = value + 1;
    variable->Column = 3;
    variable->ArrayIndex = 2;
    problem.Variables[++problem.VariableCount] = std::move(variable);
    ++problem.UsedCount;
    return *problem.Variables[problem.VariableCount];
  }
  static void AddEquations(ProblemRec& problem, int count) {
    for (int i = 0; i < count; ++i) {
      auto node = std::make_unique<EquationNode>();
      node->Text = "x=" + std::to_string(i);
      node->Next = std::move(problem.FirstEquation);
      problem.FirstEquation = std::move(node);
    }
    problem.LastEquation = problem.FirstEquation.get();
  }
  static void AddRoutine(int32_t slot, const char* name, bool fromLibrary) {
    RoutineTable[slot] = std::make_unique<RoutineRec>();
    RoutineTable[slot]->Name = name;
    RoutineTable[slot]->FromLibrary = fromLibrary ? 1 : 0;
    RoutineTable[slot]->FirstStatement = std::make_unique<EquationNode>();
    if (slot > RoutineCount) RoutineCount = slot;
  }
  static ProblemRec& AddModule(const char* name, bool fromLibrary) {
    RunState.LoadingLibrary = fromLibrary;
    ProblemRec* module = FindOrCreateProblem(name);
    RunState.LoadingLibrary = false;
    AddEquations(*module, 2);
    return *module;
  }

  ScriptPlatform platform;
};

TEST_F(ResetProblemDataTest, DisposeRoutinesKeepsLibraryRoutinesInOrderAtTheFront) {
  AddRoutine(1, "F1", false);
  AddRoutine(3, "LIBF", true);
  AddRoutine(7, "F7", false);
  DisposeRoutines();
  EXPECT_EQ(RoutineCount, 1);
  ASSERT_TRUE(RoutineTable[1]);
  EXPECT_EQ(RoutineTable[1]->Name, "LIBF");
  for (int32_t slot = 2; slot <= kMaxRoutines; ++slot) EXPECT_FALSE(RoutineTable[slot]) << slot;

  CompileState.DisposeLibraryRoutines = true;
  DisposeRoutines();
  EXPECT_EQ(RoutineCount, 0);
  EXPECT_FALSE(RoutineTable[1]);
}

TEST_F(ResetProblemDataTest, ClearAllLeavesOnlyWhatLibrariesBrought) {
  AddVariable(*MainProblem, "x", 2);
  AddEquations(*MainProblem, 3);
  AddRoutine(1, "USERF", false);
  AddRoutine(2, "LIBPROC", true);
  AddModule("Pump", false);
  AddModule("LibTurbine", true);
  AddModule("Valve", false);
  CurrentProblem = ProblemList[1].get();
  RunState.DocumentSaved = false;
  RunState.SolutionAvailable = true;
  RunState.CompiledOK = true;
  Calc.MinMaxMode = true;
  Calc.UncertaintyMode = true;
  PrintState.Printing = true;
  ErrCode = 57;
  UnitSettings.UnitSystem = kUnitSystemEnglish;
  DefaultUnitSettings.UnitSystem = kUnitSystemSI;
  MainProblem->Work.Iteration = 12;

  ClearAll();

  EXPECT_EQ(MainProblem->VariableCount, 0);
  EXPECT_EQ(MainProblem->UsedCount, 0);
  EXPECT_FALSE(MainProblem->FirstEquation);
  EXPECT_EQ(MainProblem->LastEquation, nullptr);
  EXPECT_EQ(MainProblem->Work.Iteration, 0);
  ASSERT_EQ(ProblemList.size(), 2u);
  EXPECT_EQ(ProblemList[1]->Name, "LibTurbine");
  EXPECT_EQ(ProblemList[1]->Index, 1);
  EXPECT_TRUE(ProblemList[1]->FirstEquation);
  EXPECT_EQ(RoutineCount, 1);
  EXPECT_EQ(RoutineTable[1]->Name, "LIBPROC");
  EXPECT_EQ(CurrentProblem, MainProblem);
  EXPECT_TRUE(RunState.DocumentSaved);
  EXPECT_FALSE(RunState.SolutionAvailable || RunState.CompiledOK || Calc.MinMaxMode || Calc.UncertaintyMode ||
               PrintState.Printing);
  EXPECT_EQ(ErrCode, 0);
  EXPECT_EQ(UnitSettings.UnitSystem, kUnitSystemSI);

  // Exit's ClearAll frees the libraries' definitions too.
  CompileState.DisposeLibraryRoutines = true;
  ClearAll();
  EXPECT_EQ(ProblemList.size(), 1u);
  EXPECT_EQ(RoutineCount, 0);
}

TEST_F(ResetProblemDataTest, ClearAllCallsTheWindowsAroundTheFreeing) {
  std::vector<std::string> calls;
  AddEquations(*MainProblem, 1);
  ClearAllWindows.before = [&] { calls.push_back(MainProblem->FirstEquation ? "before, with data" : "before"); };
  ClearAllWindows.after = [&] { calls.push_back(MainProblem->FirstEquation ? "after, with data" : "after"); };
  ClearAll();
  ClearAllWindows = {};
  EXPECT_EQ(calls, (std::vector<std::string>{"before, with data", "after"}));
}

TEST_F(ResetProblemDataTest, FindOrCreateProblemIgnoresLetterCase) {
  ProblemRec* pump = FindOrCreateProblem("Pump");
  EXPECT_EQ(pump->Index, 1);
  EXPECT_EQ(pump->UpperName, "PUMP");
  ASSERT_TRUE(pump->ModuleArgs);
  EXPECT_EQ(pump->ModuleArgs->Code, -20);
  EXPECT_EQ(pump->ModuleArgs->Name, "Pump");
  AddVariable(*pump, "q", 1);
  pump->ModuleArgs->Items = {0, 0};
  EXPECT_EQ(FindOrCreateProblem("PUMP"), pump);
  EXPECT_EQ(pump->Variables[1]->Column, 0);
  EXPECT_TRUE(pump->ModuleArgs->Items.empty());
  EXPECT_EQ(ProblemList.size(), 2u);
}

TEST_F(ResetProblemDataTest, DisposeCompiledKeepsValuesAndGuesses) {
  VariableRec& x = AddVariable(*MainProblem, "x", 4);
  AddEquations(*MainProblem, 2);
  DisposeCompiled();
  EXPECT_FALSE(MainProblem->FirstEquation);
  EXPECT_EQ(MainProblem->VariableCount, 1);
  EXPECT_EQ(x.Value, 4);
  EXPECT_EQ(x.Guess, 5);
  EXPECT_EQ(x.Column, 0);
  EXPECT_EQ(x.ArrayIndex, kIndexNotParsed);
}

TEST_F(ResetProblemDataTest, AFailureWhileFreeingANodeBeepsAndMovesOn) {
  AddEquations(*MainProblem, 3);
  int released = 0;
  LanguageHooks.ReleaseEquationObjects = [&](EquationNode& node) {
    ++released;
    if (node.Text == "x=1") throw std::runtime_error("substance object");
  };
  std::unique_ptr<EquationNode>& head = MainProblem->FirstEquation;
  int steps = 0;
  while (head) {
    DisposeEquationList(head);
    ++steps;
  }
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(released, 3);
  EXPECT_EQ(platform.beeps.size(), 1u);
}

}  // namespace
