// The $INCLUDE lines of the equations, and the place of the compile driver's
// line loop in the text, which reading an included file moves or stops.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// What the line loop and the include reading share while one compile runs.
// One record, so that a reset is CompileReader = {}.
struct CompileReaderRec {
  // The line reader's position and the rest of a line after its first statement.
  int32_t ReadPos = 0;
  std::string PendingRest;
  int32_t PendingStart = 0, PendingEnd = 0;
  // An $INCLUDE that could not be read ends the line loop without an error.
  bool StopReading = false;

  // An include line that names an equation library not loaded yet ends the
  // pass there: the library is loaded as Load Library loads it, between two
  // passes, so that it meets none of the state of the text that includes it,
  // and the text is compiled again from its start. The include line's place
  // serves an error of the library's reading.
  std::filesystem::path LibraryToLoad;
  int32_t LibraryLine = 0, LibraryLineStart = 0, LibraryLineEnd = 0;
  // The libraries loaded or tried while the outermost compile runs: one that
  // defines nothing, or one included by a library it includes itself, is not
  // tried again.
  std::vector<std::string> LibrariesTried;
};
inline CompileReaderRec CompileReader;

// The length of Line once its comments are gone, the comment state left as
// it was.
size_t LengthWithoutComments(const std::string& line);

// $INCLUDE: an included text file is compiled where the line stands.
void CompileInclude(const std::string& text);

// The texts of the .VAR files that include lines of Text name, in text order.
std::vector<std::string> IncludedVarInfoTexts(const std::string& text);

// An equation library may be included below the equations that call its
// routines, as Load Library may come after them: every library the text
// includes is loaded before a pass meets the first call. The first one not
// loaded yet ends this pass before its first line. A library that is not
// found is asked for here, at its own line: the calls above it would
// otherwise be reported as undefined routines.
void AwaitIncludedLibraries(const std::string& text);
