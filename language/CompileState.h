// State of a compile that the commands set before it and read after it, and
// the position of the statement being compiled, which the Equations window
// selects when an error is shown.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// The compile stops after compiling (no solve follows).
inline bool CompileOnly = false;
// Checks that only matter for a solve are relaxed (inspecting commands). Set
// only for the duration of such a command's compile (RelaxedChecksScope): a
// flag left behind would let the next solve skip them.
inline bool RelaxedChecks = false;

// Relaxes the checks until the scope ends, then puts back what was there.
struct RelaxedChecksScope {
  RelaxedChecksScope() : saved(RelaxedChecks) { RelaxedChecks = true; }
  ~RelaxedChecksScope() { RelaxedChecks = saved; }
  RelaxedChecksScope(const RelaxedChecksScope&) = delete;
  RelaxedChecksScope& operator=(const RelaxedChecksScope&) = delete;
  bool saved;
};
// Tick counts at the start and the end of the last compile.
inline uint32_t CompileStartTime = 0;
inline uint32_t CompileEndTime = 0;

// The line being compiled, 1-based; 0 before the first line. With
// StatementStart and StatementEnd (TextPasses.h) it is the range an error
// selects in the Equations window.
inline int32_t CurrentLine = 0;

// The copy of the Equations window text that the compile reads (lines end in
// CR LF), and its length plus one.
inline std::string TextBuffer;
inline int32_t TextLength = 0;

// Extra equations that the diagram's drop-down lists supply; compiled after the text.
inline std::vector<std::string> DiagramInputEquations;
// The statement being compiled came from DiagramInputEquations.
inline bool DiagramInputLine = false;
// Set by the diagram's drop-down handler around its compile.
inline bool DiagramUpdate = false;
// Set by the New Parametric Table command around its compile.
inline bool CreatingParametricTable = false;

// One entry "$Include " + file name per $INCLUDE met, with the line it stood on.
inline std::vector<std::pair<std::string, int32_t>> IncludeList;
// The included text file being compiled and its line (1-based), for the
// place of an error in a run without a window; empty outside one.
inline std::filesystem::path IncludedFile;
inline int32_t IncludedLine = 0;
// The library file whose own text is being compiled (Load Library, LOADLIB,
// the start-up scan), for the place of an error at the driver's line.
inline std::filesystem::path LibraryTextFile;

// An open REPEAT: its number, and where it stands, for the error at an END
// that the loop's UNTIL never reached.
struct OpenRepeatRec {
  int32_t Number = 0;
  int32_t Start = 0;
  int32_t End = 0;
  int32_t Line = 0;
};

// Open REPEAT loops of the routine being compiled (innermost last), the
// number of REPEATs met so far, and whether the statement compiler is
// compiling text it rewrote itself (labels it made are then accepted).
inline std::vector<OpenRepeatRec> RepeatStack;
inline int32_t RepeatCount = 0;
inline bool RewriterActive = false;
