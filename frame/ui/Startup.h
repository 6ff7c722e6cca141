// The program's entry: the guard against a second copy, the main window and
// its windows, the start-up box, the start-up document or the one named on
// the command line, the start-up compile, and a macro run from the command
// line. The message loop follows unless the run has ended.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/SecondCopyGuard.h"
#include "platform/qt/CommandServerQt.h"

class TZOL_D;

struct ProgramRec {
  // Held while the program runs: the names that tell later copies this one runs.
  std::unique_ptr<SecondCopyGuard> guard;
  std::unique_ptr<TZOL_D> mainWindow;
  // Other programs' commands; none in a macro run from the command line.
  std::unique_ptr<TCommandServer> commandServer;
  // The run is over (the user declined a second copy, the defaults could not
  // be read, or a command-line macro has run): no message loop, and the
  // program ends with Status.
  bool ended = false;
  int status = 0;
};

// Runs the start-up for the program's arguments (without the program name).
// WaitInStartupBox: the start-up box waits for a key or OK, as it does for a
// person; runs without one pass false.
ProgramRec StartProgram(const std::vector<std::string>& arguments, bool waitInStartupBox = true);
