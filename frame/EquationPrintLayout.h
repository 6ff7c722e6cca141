// How the Equations window lays out its text on paper: comments in their own
// kinds of text, long lines broken at operators and continued indented, and
// a printed selection broken before operators.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Kinds of printed text.
enum PrintTextKind : int32_t {
  kPrintPlain = 1,
  kPrintComment1 = 2,  // a comment
  kPrintComment2 = 3,  // a comment whose opening delimiter is followed by "!"
};

// The comment state carried from one line to the next: comments span lines.
struct CommentScanRec {
  int32_t level = 0;   // brace depth, or 1 inside a quote comment
  bool quote = false;  // the open comment began with a double quote
  int32_t kind = kPrintPlain;
};

struct TextRunRec {
  int32_t kind = kPrintPlain;
  std::string text;
};

// Splits Line into runs of one kind; the delimiters belong to their comment.
std::vector<TextRunRec> CommentRuns(std::string_view line, CommentScanRec& state);

// A piece of a printed line: text without tabs, on row Row (0 the first row
// of the line) at X pixels from the left margin.
struct PrintPieceRec {
  int32_t row = 0;
  int32_t x = 0;
  int32_t kind = kPrintPlain;
  std::string text;
};

// The width in pixels of Text (no tabs in it) in the font of Kind.
using PrintWidthFn = std::function<int32_t(int32_t kind, std::string_view text)>;

// Rows after the first begin this far right.
constexpr int32_t kPrintContinuationIndent = 30;

// Lays the runs of one line out on rows Width pixels wide, with tab stops
// every TabSpacing pixels from the margin. A run that would pass the width
// is broken after its last break character that still fits (tab, blank,
// ")", "*", "+", ",", "-", "/", ";", "=", "]", "^"), or where it overflows
// when there is none; the rest continues on the next row.
std::vector<PrintPieceRec> LayoutPrintLine(const std::vector<TextRunRec>& runs, int32_t width, int32_t tabSpacing,
                                           const PrintWidthFn& widthOf);

// The rows of a selection printed character by character: a carriage return
// starts a row, line feeds are dropped, a tab is five blanks; a character of
// " +-/*({" that would pass Width starts a new row, and a blank there is
// dropped.
std::vector<std::string> LayoutSelectionForPrint(std::string_view text, int32_t width,
                                                 const std::function<int32_t(char)>& charWidth);
