// The identifier stage of the expression compiler: a name in an equation
// becomes a built-in call, a named constant, a table word or a variable.
#pragma once

#include <cstdint>
#include <string>

struct ArgumentList;

// The name being resolved, shared by the resolvers.
struct IdentifierRec {
  int32_t Start = 0;      // 1-based position of the first character
  int32_t End = 0;        // position of the last character
  std::string Name;       // as written
  std::string UpperName;
  char Delimiter = 0;     // the character after the name; 0 at the end of the text
};

// What CountArguments found in an argument list.
struct ArgumentLayout {
  int32_t ArgCount = 0;
  int32_t OpenPos = 0;
  int32_t ClosePos = 0;
  int32_t LastSeparatorPos = 0;  // the last separator at depth 1 outside brackets
  int32_t FirstBracketPos = 0;   // the first '[' at depth 1
};

// Pos is the first letter of a name; on return it is the last character
// consumed (the character before an inserted token after a rewrite).
void CompileIdentifier(std::string& text, int32_t& pos, size_t maxLen);

// Scans the argument list whose '(' is at Start: counts the values it pushes
// (a range X[a..b] counts each element). With ConvertQuoted the first quoted
// string is taken out of the text and its string value returned in
// StringIndex. With a List, one entry per value: 0, or -1 for each further
// element of a range.
void CountArguments(std::string& text, int32_t start, bool convertQuoted, ArgumentList* list,
                    int32_t& stringIndex, ArgumentLayout& layout);

// Forgets the per-equation state of the identifier stage and the open calls.
void ResetIdentifierState();
