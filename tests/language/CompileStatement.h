// One statement compiled the way the compile driver hands it to the
// translator, and a reset of the language state; shared by the language
// tests and the translator fuzz target.
#pragma once

#include <string>

#include "foundation/Globals.h"
#include "foundation/Preferences.h"
#include "frame/FactoryDefaults.h"
#include "language/CharacterSets.h"
#include "language/CompileState.h"
#include "language/EquationNodes.h"
#include "language/ExpressionCompiler.h"
#include "language/Identifiers.h"
#include "language/LetterDefaults.h"
#include "language/ProblemData.h"
#include "language/SyntaxPass.h"
#include "language/TextPasses.h"
#include "language/Variables.h"

// Brings the language state back to a program that has just started.
inline void ResetLanguageForTest() {
  ResetFoundationState();
  LoadFactoryDefaults();
  Letters.LetterDefaults = Letters.DefaultLetterDefaults;
  Preferences = DefaultPreferences;
  BuildCharacterSets('.');
  DisposeAllProblemData();
  InitMainProblem();
  ResetIdentifierState();
  FreeExpansionTexts();
  Program.MaxVariables = kMaxVariables;
  RunState.LoadingLibrary = false;
  CompileState.TextShift = 0;
  CompileState.RangeArgsAllowed = CompileState.CallArgumentsMode = CompileState.StringCallOutput = false;
  CompileState.CompilingInclude = CompileState.DetachedCompile = false;
  CompileState.StatementStart = CompileState.StatementEnd = 0;
}

// Runs blank removal, the syntax pass and the translator on one statement
// into a new node of CurrentProblem. Normalised receives the text the
// translator starts from. Returns ErrCode.
inline int32_t CompileStatementText(const std::string& statement, std::string* normalised = nullptr) {
  std::string text = statement;
  ErrCode = 0;
  ResetIdentifierState();
  RemoveBlanks(text, kMaxShortString);
  if (ErrCode != 0 || text.empty()) return ErrCode;
  NewEquationNode(text, 1);
  CurrentEquation->Text = text;
  CompileSyntaxPass(text, kMaxShortString);
  if (normalised) *normalised = text;
  if (ErrCode == 0) CompileExpression(text, kMaxShortString);
  return ErrCode;
}
