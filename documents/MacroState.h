// What the macro commands keep between lines and between runs: whether QUIT
// ended the run, the macro window's file and the WORD commands' connection.
// ResetMacroState clears it with the rest of a run's leftovers.
#pragma once

#include <filesystem>
#include <memory>

// A connection to the word processor. None can be created here; the type
// keeps the place that one would take.
class WordConnection {
 public:
  virtual ~WordConnection() = default;
};

struct MacroStateRec {
  // Set by QUIT once the program is ending: the run reads no further line.
  bool MacroQuitting = false;
  // The macro file that the macro window edits.
  std::filesystem::path MacroFileName;
  // The connection of the WORD commands; none at the start of each macro run.
  std::unique_ptr<WordConnection> WordApp;
};
inline MacroStateRec MacroState;
