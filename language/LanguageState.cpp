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

  FormattedOffsets.clear();
  OldFormattedOffsets.clear();

  DetachedEquation.reset();
  RelationBytesAllowed = false;
  CompilingBoxShown = false;
  SuppressFileDialogs = false;
  SelectedDimension = 0;
  LineStarts.clear();
  DebugProblem = nullptr;
  DisposeLibraryRoutines = false;

  OutputOrders = {};

  ExternalFuncList.clear();
  ExternalProcList.clear();
  ConstantList.clear();
  SearchFromTail = false;
  // Installed by the windows, which a new start has not made yet.
  ReCaseInEquations = nullptr;
  InstallDriverWindows(nullptr);
  InstallEquationsEditor(nullptr);
}
