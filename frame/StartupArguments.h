// What the command line asks of the start-up. Options are whole arguments,
// compared without regard to letter case: "/MULT" (start another copy without
// asking), "/HIDE" (start minimised, open no document) and "/1" to "/5" (the
// embedded document of a distributable program). Any other argument is a file;
// an absolute path such as /home/u/multi/a.zol is a file, never an option.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct StartupArgumentsRec {
  bool multipleCopies = false;  // "/MULT"
  bool hideStart = false;       // "/HIDE"
  int16_t optionIndex = 1;      // the first of "/1" to "/5"; 1 without one
  // The first argument that is not an option: a macro file (its extension is
  // .ZMF in any letter case) or a document.
  std::string macroFile;
  std::string document;
};

StartupArgumentsRec ParseStartupArguments(const std::vector<std::string>& arguments);

// The number 1 to 5 of the first "/1" to "/5" among the arguments; 1 when
// there is none.
int16_t GetOptionIndex(const std::vector<std::string>& arguments);
