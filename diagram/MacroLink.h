// The macro link of a diagram link button: a macro file name followed by
// argument words, which become the macro's %%1, %%2, ... when it runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "diagram/DiagramMessages.h"

struct MacroLinkRec {
  std::string FileName;            // up to and including ".ZMF", as written
  std::vector<std::string> Words;  // upper case
};

// Splits Target into the file name and the argument words. 0 on success,
// else the message that refuses it: 625 without ".ZMF" (in any case), 16
// (kMsgIllegalName) for a "(" or ")" in a word. A word ends at a blank or at
// ArgSeparator outside square brackets, so an element of a two-index array
// stays one word.
int32_t ParseMacroLink(const std::string& target, MacroLinkRec& link);

// The arguments the words stand for: the value of a main-problem variable
// of that name by its display format, else the word itself.
std::vector<std::string> MacroLinkArguments(const std::vector<std::string>& words);

// Plays the macro of Target silently with its arguments; a refused target or
// a missing file shows its message and nothing runs.
void RunMacroLink(const std::string& target);
