// The arguments of a built-in call as separate texts, for the special forms
// that rewrite them: split at the argument separators of the call's own level
// (outside parentheses, square brackets and quotes) and put back in place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CallArgumentsRec {
  int32_t OpenPos = 0;   // 1-based position of the call's '('
  int32_t ClosePos = 0;  // 1-based position of its ')'; 0 when it does not close
  std::vector<std::string> Items;
};

// The arguments of the call whose '(' stands at OpenPos; one empty item for "()".
CallArgumentsRec SplitCallArguments(const std::string& text, int32_t openPos);
// Replaces the text between the call's parentheses by Items joined with the
// argument separator; ClosePos follows.
void ReplaceCallArguments(std::string& text, CallArgumentsRec& call);
// A table number as the compiler writes it: a negative one with the unary-minus marker.
std::string TableNumberText(int32_t number);
