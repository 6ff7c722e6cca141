// The quoted comments of the Formatted Equations window: their look from the
// preferences and the drawing of their text with its markup, tabs and line
// breaks.
#pragma once

#include <cstdint>
#include <string_view>

#include "results/FormatDrawing.h"

struct CommentLookRec {
  int32_t Style = 0;   // box style bits: 1 bold, 2 italic, 4 underlined
  uint32_t Color = 0;  // 0xRRGGBB
};

// The preferences' style and colour of comments that begin with "!" (Bang)
// or of the others; black without UseColours.
CommentLookRec CommentLook(bool bang, bool useColours);

struct CommentAreaRec {
  int32_t Right = 0;        // the right edge of what was drawn
  int32_t LastLineTop = 0;  // the top of the comment's last line
  bool EndsWithBreak = false;
};

// Draws Text with its left edge at X, its first line at Y. A carriage return
// or line feed starts a new line at X; a tab moves to the next 3/8 inch from
// X; "[" (not first, not after a blank) lowers and "^" raises what follows
// in the smaller size up to "]", which is drawn (a further "[" or "^" inside
// draws ","); "_star" draws "*"; "_dot", "_bar" and "_hat" mark the word
// before them. With a RightLimit (0: none) a line breaks after the next
// blank, "*", "+" or "-" once the pen has passed RightLimit less 2.5
// margins and the rest is wider than one margin, and always before the
// character that would pass RightLimit less one margin.
CommentAreaRec DrawCommentText(FormatPen& pen, std::string_view text, int32_t x, int32_t y, const CommentLookRec& look,
                               int32_t rightLimit, int32_t margin);
