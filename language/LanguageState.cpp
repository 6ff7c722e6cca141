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

  CompileOnly = false;
  RelaxedChecks = false;
  CompileStartTime = 0;
  CompileEndTime = 0;
  CurrentLine = 0;
  TextBuffer.clear();
  TextLength = 0;
  DiagramInputEquations.clear();
  DiagramInputLine = false;
  DiagramUpdate = false;
  CreatingParametricTable = false;
  IncludeList.clear();
  IncludedFile.clear();
  IncludedLine = 0;
  LibraryTextFile.clear();
  RepeatStack.clear();
  RepeatCount = 0;
  RewriterActive = false;
  FirstRun = 0;
  LastRun = 0;
  // The tables that installed these are gone.
  InstallTableServices(nullptr);

  FormattedOffsets.clear();
  OldFormattedOffsets.clear();
  CommentDepth = 0;
  CommentKind = 0;
  CommentStart = 0;
  CommentEnd = 0;
  CommentShift = 0;
  CommentUnits.clear();
  CommentUnitsLine = 0;

  RangeArgsAllowed = false;
  CallArgumentsMode = false;
  StringCallOutput = false;
  TextShift = 0;
  StatementStart = 0;
  StatementEnd = 0;
  QuotedStrings.clear();
  CurrentModule = 0;
  MainEquationsBegun = false;
  DetachedEquation.reset();
  CompilingInclude = false;
  DetachedCompile = false;
  RelationBytesAllowed = false;
  CompilingBoxShown = false;
  SuppressFileDialogs = false;
  SelectedDimension = 0;
  LineStarts.clear();
  DebugProblem = nullptr;
  DisposeLibraryRoutines = false;

  SaveLookupList.clear();
  SaveLookupPending = false;
  ExportList.clear();
  IntegralTableSpec.clear();
  OutputOrderError = 0;

  ExternalFuncList.clear();
  ExternalProcList.clear();
  ConstantList.clear();
  SearchFromTail = false;
  // Installed by the windows, which a new start has not made yet.
  ReCaseInEquations = nullptr;
  InstallDriverWindows(nullptr);
  InstallEquationsEditor(nullptr);
}
