#include "language/LanguageState.h"

#include "language/CharacterSets.h"
#include "language/Comments.h"
#include "language/CompileState.h"
#include "language/CompiledCode.h"
#include "language/CompilingBox.h"
#include "language/Directives.h"
#include "language/DriverWindows.h"
#include "language/EquationNodes.h"
#include "language/EquationsEditor.h"
#include "language/ExpressionCompiler.h"
#include "language/ExternalRoutines.h"
#include "language/Identifiers.h"
#include "language/IncludeFiles.h"
#include "language/LineHandlers.h"
#include "language/NameCase.h"
#include "language/NamedConstants.h"
#include "language/OutputOrders.h"
#include "language/ProblemData.h"
#include "language/ProblemDisposal.h"
#include "language/SyntaxPass.h"
#include "language/TableServices.h"
#include "language/TextPasses.h"
#include "language/UnitConversionInfo.h"
#include "language/UnitsTable.h"
#include "language/Variables.h"

void ResetLanguageState() {
  // The statement state refers into the routines, so it goes first.
  ResetStatementState();
  DisposeAllProblemData();
  ResetIdentifierState();
  FreeExpansionTexts();
  BuildCharacterSets('.');

  CompileState = {};
  CompileReader = {};
  // The tables that installed these are gone.
  InstallTableServices(nullptr);

  CommentOffsets = {};
  DetachedEquation.reset();
  OutputOrders = {};
  ExternalRoutines = {};
  ConstantList.clear();
  ResetUnitsTable();
  // The windows that installed theirs are gone; frame's layer hooks are
  // connected again after the reset.
  LanguageHooks = {};
  InstallDriverWindows(nullptr);
  InstallEquationsEditor(nullptr);
}
