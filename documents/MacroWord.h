// The WORD macro commands, which would drive a word processor through its
// automation interface. No program on this desktop offers that automation,
// so no connection is ever made: the commands that would make one stop the
// run, and every other one says that none is open.
#pragma once

#include <memory>
#include <string>

#include "documents/MacroState.h"

// WORD.NEW, .FILENEW, .FILEOPEN, .OPEN, .PASTESPECIAL, .PASTE, .FILESAVEAS,
// .INSERT, .SHOW, .HIDE and .QUIT: Upper is the line in upper case without
// its leading blanks.
void RunWordCommand(const std::string& upper);

// Whether a connection is open; without one the error that asks for
// WORD.FILENEW or WORD.FILEOPEN first is reported.
bool WordConnectionReady();
