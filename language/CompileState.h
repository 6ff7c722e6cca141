// State of a compile that the commands set before it and read after it, the
// position of the statement being compiled, which the Equations window
// selects when an error is shown, and what the passes of one statement carry
// from line to line. One record, so that a reset is CompileState = {}.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

struct ProblemRec;

// An open REPEAT: its number, and where it stands, for the error at an END
// that the loop's UNTIL never reached.
struct OpenRepeatRec {
  int32_t Number = 0;
  int32_t Start = 0;
  int32_t End = 0;
  int32_t Line = 0;
};

struct CompileStateRec {
  // The compile stops after compiling (no solve follows).
  bool CompileOnly = false;
  // Checks that only matter for a solve are relaxed (inspecting commands).
  // Set only for the duration of such a command's compile
  // (RelaxedChecksScope): a flag left behind would let the next solve skip
  // them.
  bool RelaxedChecks = false;
  // Tick counts at the start and the end of the last compile.
  uint32_t CompileStartTime = 0;
  uint32_t CompileEndTime = 0;

  // The line being compiled, 1-based; 0 before the first line. With
  // StatementStart and StatementEnd it is the range an error selects in the
  // Equations window.
  int32_t CurrentLine = 0;
  // Source positions of the statement being compiled in the Equations window
  // text.
  int32_t StatementStart = 0;
  int32_t StatementEnd = 0;

  // The copy of the Equations window text that the compile reads (lines end
  // in CR LF), and its length plus one.
  std::string TextBuffer;
  int32_t TextLength = 0;
  // Item 0: the equation as it was when masking began; items 1..: the
  // contents of its quoted strings in order while they are masked.
  std::vector<std::string> QuotedStrings;

  // Extra equations that the diagram's drop-down lists supply; compiled after
  // the text.
  std::vector<std::string> DiagramInputEquations;
  // The statement being compiled came from DiagramInputEquations.
  bool DiagramInputLine = false;
  // Variables (of the main program) whose diagram inputs the compile leaves
  // out, because a table solved by a macro line enters them: a macro has no
  // Solve Table dialog on which to untick the diagram's inputs.
  std::vector<int32_t> InputsLeftToTable;
  // Set by the diagram's drop-down handler around its compile.
  bool DiagramUpdate = false;
  // Set by the New Parametric Table command around its compile.
  bool CreatingParametricTable = false;

  // One entry "$Include " + file name per $INCLUDE met, with the line it
  // stood on.
  std::vector<std::pair<std::string, int32_t>> IncludeList;
  // The included text file being compiled and its line (1-based), for the
  // place of an error in a run without a window; empty outside one.
  std::filesystem::path IncludedFile;
  int32_t IncludedLine = 0;
  // The library file whose own text is being compiled (Load Library,
  // LOADLIB, the start-up scan), for the place of an error at the driver's
  // line.
  std::filesystem::path LibraryTextFile;
  // Set while an $INCLUDE file or a library file is compiled: new variables
  // are hidden.
  bool CompilingInclude = false;
  // Set while a statement compiles into a node outside the problem
  // (DUPLICATE limits, curve-fit equations): variables are neither marked
  // used nor counted.
  bool DetachedCompile = false;
  // The module whose equations are compiled; 0 for the main program.
  int32_t CurrentModule = 0;
  // Set once an equation of the main program has been compiled.
  bool MainEquationsBegun = false;

  // Open REPEAT loops of the routine being compiled (innermost last), the
  // number of REPEATs met so far, and whether the statement compiler is
  // compiling text it rewrote itself (labels it made are then accepted).
  std::vector<OpenRepeatRec> RepeatStack;
  int32_t RepeatCount = 0;
  bool RewriterActive = false;

  // The comment state of one compile, carried from line to line.
  int32_t CommentDepth = 0;  // openings not closed yet
  uint8_t CommentKind = 0;   // 0 none open, 1 a brace comment, 2 a quote comment
  int32_t CommentStart = 0;  // offset of the delimiter that opened the outermost open comment
  int32_t CommentEnd = 0;    // offset of the delimiter that closed the last comment
  int32_t CommentShift = 0;  // characters of the statement consumed by the stripping so far
  // The units text of the last comment that began with one in square
  // brackets, and its line; the statement compiled on that line gives it to
  // its left-hand variable.
  std::string CommentUnits;
  int32_t CommentUnitsLine = 0;

  // The identifier stage of the statement being compiled.
  // Set when a call that accepts array ranges X[a..b] was met in the
  // statement.
  bool RangeArgsAllowed = false;
  // Set while an equation generated from a CALL or a module call is
  // compiled.
  bool CallArgumentsMode = false;
  // Set while the generated equation of a CALL output that is a string is
  // compiled.
  bool StringCallOutput = false;
  // How much shorter the compiled text is than the source line up to the
  // current position; maps compile positions back for re-casing.
  int32_t TextShift = 0;
  // The subscript of the name just scanned holds a routine local without a
  // value at compile time (per equation).
  bool VariableSubscript = false;
  // Position of the first character of the name being resolved (per
  // equation).
  int32_t IdentifierStart = 0;
  // Set while the condition of a routine IF is compiled: its relation calls,
  // written in as the relation byte by the IF rewriting, are not typed bytes.
  bool RelationBytesAllowed = false;

  // Offset of the start of each text line, filled by the compile driver:
  // entry k is the start of line k + 1 (entry 0 is 0); the entry after the
  // last line is the end of the text plus one. The Equations window reads it
  // to turn offsets into lines and columns.
  std::vector<int32_t> LineStarts;
  // The compiling box is shown for the compile in progress.
  bool CompilingBoxShown = false;
  // Set by the diagram while it reloads its drop-down lists: a "?" file name
  // of $OPENLOOKUP then asks nothing and opens nothing.
  bool SuppressFileDialogs = false;
  // Set by Exit before its final ClearAll so that library routines and
  // modules are freed as well.
  bool DisposeLibraryRoutines = false;
  // The problem the diagnostics window shows.
  ProblemRec* DebugProblem = nullptr;
};
inline CompileStateRec CompileState;

// Relaxes the checks until the scope ends, then puts back what was there.
struct RelaxedChecksScope {
  RelaxedChecksScope() : saved(CompileState.RelaxedChecks) { CompileState.RelaxedChecks = true; }
  ~RelaxedChecksScope() { CompileState.RelaxedChecks = saved; }
  RelaxedChecksScope(const RelaxedChecksScope&) = delete;
  RelaxedChecksScope& operator=(const RelaxedChecksScope&) = delete;
  bool saved;
};
