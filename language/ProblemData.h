// The problem data: problems (the main program and each MODULE), their
// variables, their compiled equations, and the FUNCTIONs and PROCEDUREs.
// The compiler fills these records, the solver adds its working values to
// them, and the windows and documents read them.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/DrawingShapes.h"
#include "foundation/Globals.h"
#include "language/IncidenceLists.h"
#include "language/IntegralNode.h"

class TSubstanceObj;   // a property call's substance object (substance library)
struct IfRelationRec;  // the relation of a routine's IF statement

// Variables per problem; the arrays of a problem are sized for this many.
constexpr int32_t kMaxVariables = 10000;
// Slots of a problem's name hash table (numbered 1 to this).
constexpr int32_t kNameHashSlots = 14000;
// FUNCTIONs and PROCEDUREs together.
constexpr int32_t kMaxRoutines = 200;
// Inputs plus outputs of a MODULE.
constexpr int32_t kMaxModuleParams = 200;
// An equation node or array index that is not in any block or not parsed yet.
constexpr int32_t kNoBlock = -32766;
constexpr int16_t kIndexNotParsed = -32766;
// Columns of a variable that is not an unknown.
constexpr int16_t kColumnUnused = 0;
constexpr int16_t kColumnKnown = -1;
constexpr int16_t kColumnIntegration = -3;

// The list of numbers a call leaves behind: the arguments of a user FUNCTION
// or external routine call, of MIN/MAX/AVERAGE, a routine's own parameter
// list or a module's parameter list.
struct ArgumentList {
  std::string Name;  // the called name, at most 30 characters
  // The routine slot of a user FUNCTION call; -3 a built-in or external
  // routine; -1 a routine's own parameter list; -20 a module's parameters.
  int32_t Code = 0;
  int32_t Spare1 = 0;  // a user FUNCTION call keeps its entry count here
  int32_t Spare2 = 0;
  std::vector<int32_t> Items;  // 0 an ordinary argument, -1 a further range element
};

// One expanded SUM or PRODUCT of an equation, as written.
struct SumRecord {
  std::string Term;
  std::string LowText, HighText;  // at most 30 characters each
  std::string IndexName;          // lower case
  std::unique_ptr<SumRecord> Next;
};

struct VariableRec {
  std::string Name;  // as first written (case kept)
  Extended Value = 0;
  Extended Guess = 0, Lower = 0, Upper = 0;
  uint8_t IncidenceMark = 0;
  // 0 not referenced, -1 known, -3 integration variable, k > 0 unknown column k.
  int16_t Column = kColumnUnused;
  uint8_t Style = 0;  // display format style: 0 exponential, 1 fixed, 3 automatic, 4 string
  int16_t Digits = 0;
  std::string Units;
  int16_t GuessLink = 0, LowerLink = 0, UpperLink = 0;
  int16_t Block = 0;
  int16_t ArrayIndex = kIndexNotParsed;
  int16_t ArrayColumn = 0;
  int16_t DisplayCode = 1;  // 1 shown, 0 hidden
  std::string UpperName;    // the hash key
  int16_t PurgeNumber = 0;
  uint8_t IsString = 0;   // the value is a StringConstList index
  uint8_t AutoUnits = 0;  // units filled in by the program's units propagation
  int16_t CommonLink = 0;  // the main program's variable of a $COMMON variable
  RectRec DisplayRect;
  Extended Uncertainty = 0;
  uint8_t RelativeUncertainty = 0;
  uint8_t UncertaintyFlag = 0;
  int16_t UncertaintySlot = -32760;
  int16_t UncertaintyKind = 0;
  uint8_t ComplexPart = 0;  // 0 the real part (_R), 1 the imaginary part (_I)
  int16_t ComplexPartner = 0;
  // Set by an equation to a typed number: its significant digits (0 where
  // none was typed) and the number, which the variable passes on to property
  // calls while it still holds it.
  int8_t TypedDigits = 0;
  Extended TypedValue = 0;
};

struct EquationNode;

// The branches of a routine's IF statement: the statement taken when the
// condition holds, and the one taken when it does not (the statement after
// the IF when it has no ELSE part).
struct IfRelationRec {
  EquationNode* ThenStatement = nullptr;
  EquationNode* ElseStatement = nullptr;
};

// One loop of the DUPLICATE nest an equation was expanded from.
struct DuplicateLoopInfo {
  std::string Name;
  std::string LowText, HighText;
  uint8_t Substituted = 0;  // the index name stood in the body line
};

// What the Formatted Equations window needs to show an expanded equation in
// its written form: the body line compiled as written, kept out of every list.
struct DuplicateInfo {
  std::unique_ptr<EquationNode> Template;
  std::vector<DuplicateLoopInfo> Loops;
  // The names the template's code no longer numbers (its index, X[i]), by
  // the position in the code of the operand that named them.
  std::map<size_t, std::string> TemplateNames;
};

struct EquationNode {
  EquationNode() = default;
  EquationNode(const EquationNode&) = delete;
  EquationNode& operator=(const EquationNode&) = delete;
  // Frees the nodes that follow one by one: a list of ten thousand equations
  // must not be freed by ten thousand nested destructor calls.
  ~EquationNode();

  std::string Text;  // the equation after blank removal; empty when freed
  std::vector<Extended> Consts;  // taken by the -1 tokens in order
  // The significant digits each constant was typed with (0 for one the
  // compiler made); constants past its end count as made.
  std::vector<int8_t> ConstDigits;
  std::vector<int32_t> Strings;  // string values taken by the -5 tokens in order
  std::vector<int32_t> Code;     // the postfix code
  // The substance objects of the property calls, in the order written; the
  // node frees them with itself.
  TSubstanceObj* Substances = nullptr;
  std::vector<std::unique_ptr<ArgumentList>> RoutineCalls;
  std::vector<std::unique_ptr<ArgumentList>> BuiltinCalls;
  std::unique_ptr<IntegralNode> Integrals;  // the INTEGRAL calls in text order
  Extended Residual = 0;
  Extended Scale = 0;
  Extended RelResidual = 0;
  std::unique_ptr<EquationNode> Next;
  uint8_t Solved = 0;  // used up before the Newton solve
  // The variable that a solved equation found by itself: the equation to
  // show when that variable is chosen where the search would vary it.
  int32_t SolvedFor = 0;
  int32_t TextStart = 0, TextEnd = 0;
  int32_t LineNo = 0;
  int32_t BlockNo = 0;
  int32_t DebugRow = 0;
  std::unique_ptr<IfRelationRec> Relation;  // a routine's IF statement
  EquationNode* JumpTarget = nullptr;        // the labelled statement a GOTO continues at
  // The statement that runs after this one when it is not the next in the
  // list: the THEN statement of an IF that has an ELSE part skips it.
  EquationNode* FlowNext = nullptr;
  int32_t Label = 0;
  RectRec FormatRect;
  uint8_t SpecialFlag = 0;
  std::unique_ptr<SumRecord> SpecialData;  // the expanded SUMs and PRODUCTs
  uint8_t FromDuplicate = 0;
  std::unique_ptr<DuplicateInfo> DuplicateRec;
  uint8_t FromInclude = 0;
  int16_t FormatLine = 0, FormatColumn = 0;  // the user's offset in the Formatted Equations window
  uint8_t Selected = 0;                       // selected in the Formatted Equations window
  int32_t ResidualRow = 0;
  int32_t FirstVariable = 0;  // the first variable the equation references
  uint8_t OneUnknown = 1;     // cleared at a second variable that is not known
  int32_t CallTarget = 0;     // the module or routine this equation calls
  uint8_t Part = 0;           // 0 real, 1 imaginary, 2 a generated argument equation
  // The equation reads the integral table (INTEGRALVALUE): it is never solved
  // before the integration has filled the table.
  uint8_t ReadsIntegralTable = 0;
  uint8_t HasRealRef = 0, HasImagRef = 0;
  // The position among its routine's Locals of the first array element that
  // the last evaluation of this statement reached at run time; -1 none. An
  // assignment to a run-time subscript goes to this local.
  int32_t ArrayElementLocal = -1;
};

// One local variable of a routine; LocalIndex is its position among the locals.
struct LocalVarRec {
  std::string Name;
  std::string UpperName;
  Extended Value = 0;
  int32_t LocalIndex = 0;
  int32_t ValueSet = 0;  // -1 once a constant is assigned at compile time
  uint8_t IsString = 0;
};

struct RoutineRec {
  std::string Name;
  std::string HeaderText;
  std::unique_ptr<EquationNode> FirstStatement;
  // Local 0 is the routine's own name (a FUNCTION's result), then the
  // parameters in header order, then the other locals.
  std::vector<LocalVarRec> Locals;
  int32_t ParamCount = 0;
  int32_t OutputCount = 0;
  uint8_t ResultAssigned = 0;
  int32_t HeaderStart = 0, HeaderEnd = 0;
  uint8_t InCall = 0;
  uint8_t FromLibrary = 0;
  std::string SourceFile;
  std::string HelpText;
  std::string UpperName;
  int32_t OutputSeparatorPos = 0;
  uint8_t DefinedInText = 0;
  std::array<uint8_t, 2> DisplayFlags{};
  std::array<int32_t, 4> DisplayLayout{};
  uint8_t ReadsTableRun = 0;  // a statement reads TABLERUN#
  uint8_t AnalysisFlag = 0;
  std::unique_ptr<ArgumentList> CallRecord;  // the routine's own parameter list
  // Built at the routine's END: slot -> local number + 1 (0 empty), 4 x the
  // number of locals + 1 slots.
  std::vector<int32_t> LocalHash;
  // The locals after the last run, reused while the inputs are unchanged.
  std::vector<LocalVarRec> CachedLocals;
  bool CacheValid = false;
  // The routine runs at every call: it reads $COMMON, RANDOM, a table or
  // TABLERUN#, or calls a routine that does.
  uint8_t NoCache = 0;
  uint8_t UsesCommon = 0;  // a $COMMON declaration added a local
};

// One of the six integration-variable slots of a problem.
struct IntegrationSlotRec {
  int32_t Variable = 0;
  uint8_t AutoStep = 0;
  Extended StepFraction = 0;  // automatic step as a fraction of Upper - Lower
  uint8_t InModule = 0;
  Extended Value = 0;          // the point the progress box lists
  uint8_t NotInUse = 1;
  int32_t IntegralCount = 0;  // equation integrals of this variable
  // The Integral table: variables listed besides the integration variable,
  // the variables of its columns (the integration variable first), the
  // distance between rows (0 when the directive gave none) and the row
  // being filled.
  int32_t OutputCount = 0;
  std::vector<int16_t> OutputVars;
  Extended OutputIncrement = 0;
  int32_t OutputRow = 0;
  // The integrator's state while the variable is stepped.
  int32_t FirstBlock = 0, LastBlock = 0;  // the blocks solved at each point
  uint8_t Redo = 0;                       // the last step is being taken again, smaller
  Extended X = 0;                         // current point
  Extended PrevX = 0;                     // last point solved
  Extended DX = 0;                        // step
  Extended Lower = 0, Upper = 0;
  uint8_t TableSized = 0;  // the Integral table was sized in this solve
  // The limits first taken in this solve; BlankValue until then.
  Extended FixedLower = 0, FixedUpper = 0;
};

// The solver's working record of a problem, read by the progress box.
struct ProblemWorkRec {
  int32_t Iteration = 0;
  int32_t Block = 0;
  Extended LargestResidual = 0;
  Extended LargestChange = 0;
  int32_t IntegralCount = 0;
  std::array<IntegrationSlotRec, 6> Slots;
  // The lowest presolve block given to an equation since the compile began;
  // the compile presolves equations one by one and counts on from here.
  int32_t CompilePresolveFloor = 0;
};

struct ProblemRec {
  std::string Name;  // "Main" for the main program
  uint8_t FromLibrary = 0;
  uint8_t InUse = 0;
  std::array<uint8_t, 2> ViewFlags{1, 0};
  int16_t Index = 0;  // position in ProblemList
  int16_t InputCount = 0, OutputCount = 0;
  int16_t EquationCount = 0;
  int16_t VariableCount = 0;
  int32_t TextStart = 0, TextEnd = 0;
  // The close of the record's stored head, kept for the document format.
  std::array<uint8_t, 6> HeadReserveBytes{};
  std::array<int16_t, 6> HeadReserveInts{};
  std::array<Extended, 6> HeadReserveValues{};
  std::string UpperName;
  std::string SourceFile;
  std::string HeaderText;
  std::string HelpText;
  std::unique_ptr<EquationNode> FirstEquation;
  EquationNode* LastEquation = nullptr;  // the compiler's append point
  // Instantiating CALLs met in the last compile; -1 for a module read from
  // a document that no compile has seen since.
  int16_t InstanceCount = 0;
  std::array<int16_t, kMaxModuleParams + 1> Params{};     // 1-based
  std::array<int16_t, kMaxModuleParams + 1> OutParams{};  // 1-based
  // Element n is variable n (1-based); element 0 stays empty.
  std::vector<std::unique_ptr<VariableRec>> Variables;
  std::vector<int16_t> NameHash;  // slots 0..14000: variable number, 0 never used, -1 freed
  int16_t UsedCount = 0;
  std::vector<int16_t> UsedList;  // 1-based, in order of first reference
  int16_t UnknownCount = 0;
  std::vector<int16_t> UnknownList;  // 1-based, in solver column order
  int16_t BlockCount = 0, CurrentBlock = 0;
  // The solver's incidence matrix and blocks; a problem without one is
  // skipped by the structure analysis.
  std::unique_ptr<BlockStructureRec> Structure;
  std::array<Extended, kMaxModuleParams + 1> ParamValues{};  // 1-based
  std::array<int16_t, 4> FormatRows{};
  std::array<uint8_t, 2> FormatFlags{};
  std::array<uint8_t, 2> ResultFlags{};
  uint8_t DefinedInText = 0;
  ProblemWorkRec Work;
  uint8_t HasEquations = 0;
  uint8_t ComplexMode = 0;
  uint8_t ColonFlag = 0;  // the MODULE header separated inputs and outputs with ':'
  std::vector<std::string> CallList;
  std::unique_ptr<ArgumentList> ModuleArgs;
  int32_t HeaderLine = 0;
  std::vector<int16_t> CommonVars;
  // 1 after a CALL at main level copied the module into the calling problem
  // (its variables appear there under instance names), 0 after a nested CALL.
  uint8_t Instantiated = 0;
  int16_t Caller = 0;  // Index of the problem whose CALL named this module last
  // The equation evaluated last, which the error display highlights.
  EquationNode* ErrorEquation = nullptr;
};

// ---- The anchors of the problem data ----

// Item 0 is the main program, then the modules in order of first appearance.
inline std::vector<std::unique_ptr<ProblemRec>> ProblemList;
inline ProblemRec* MainProblem = nullptr;
// The problem being compiled, solved or shown; code that switches to another
// problem restores it afterwards.
inline ProblemRec* CurrentProblem = nullptr;
// The node being compiled or evaluated.
inline EquationNode* CurrentEquation = nullptr;
// The equation whose evaluation left the pending warning (a negative ErrCode;
// message 900 is shown there); evaluating it again withdraws the warning.
inline EquationNode* WarningEquation = nullptr;
// FUNCTIONs and PROCEDUREs, slots 1..200 (slot 0 unused).
inline std::array<std::unique_ptr<RoutineRec>, kMaxRoutines + 1> RoutineTable;
inline int32_t RoutineCount = 0;
// The routine whose statements are compiled or evaluated; 0 at main or module level.
inline int32_t CurrentRoutine = 0;
// The previous compile's nodes, waiting to be taken over by unchanged
// equations. Every new equation looks for its text among them, so they are
// indexed by text: a compile after many edits would otherwise compare each
// new equation with every old one.
class PendingEquationList {
 public:
  // Appends the nodes of a chain linked by Next, in order. Nodes whose text
  // begins with '~' (compiled from values known at compile time) are never
  // taken over and are freed at once.
  void Append(std::unique_ptr<EquationNode> chain);
  // The first waiting node whose Text equals Text, taken out of the list;
  // nullptr when there is none.
  std::unique_ptr<EquationNode> Take(const std::string& text);
  // The waiting nodes as one chain, in order; the list is empty afterwards.
  std::unique_ptr<EquationNode> ReleaseChain();
  // The waiting nodes for which Drop holds lose their text: none of them is
  // taken over; they are freed with the rest.
  void Forget(bool (*drop)(const EquationNode&));
  void Clear();
  bool Empty() const { return waiting_ == 0; }

 private:
  struct SameTextRec {
    size_t first = 0, last = 0;  // positions in nodes_ of the first and last waiting node
  };
  std::vector<std::unique_ptr<EquationNode>> nodes_;  // in order; a taken node leaves null
  std::vector<size_t> nextSameText_;  // per position: the next node of the same text, or npos
  std::unordered_map<std::string_view, SameTextRec> byText_;  // keys view the nodes' Text
  size_t waiting_ = 0;
};
inline PendingEquationList PendingEquations;

// Variable V of Problem, or nullptr when V names none. Inline: the
// evaluator calls it for every variable of every equation it runs.
inline VariableRec* VariableOf(ProblemRec& problem, int32_t v) {
  if (v < 1 || v > problem.VariableCount || v >= static_cast<int32_t>(problem.Variables.size())) return nullptr;
  return problem.Variables[static_cast<size_t>(v)].get();
}
// Variable V of CurrentProblem, or nullptr.
VariableRec* CurrentVariable(int32_t v);
// The routine being compiled, or nullptr at main or module level.
RoutineRec* CurrentRoutineRec();

// Allocates a problem record with its fixed arrays and appends it to
// ProblemList; the main program (position 0) also gets the solver's arrays.
ProblemRec* NewProblemRec();
// Creates ProblemList with the main program as MainProblem and CurrentProblem.
void CreateMainProblem();
// Sets up the main problem with its empty lists and fixed arrays (creating it
// when the main window has not).
void InitMainProblem();
// Frees a whole equation list, one node after another.
void FreeEquationList(std::unique_ptr<EquationNode>& head);
// Frees every problem, routine and pending node (tests and program exit).
void DisposeAllProblemData();
