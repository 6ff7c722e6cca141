// Comments of the equations text: in braces, which nest, or in double
// quotes, which do not; either may span lines. The compile driver removes them
// from each statement before anything else reads it and records where each
// stood, so the editor can colour it, the Formatted Equations window can place
// it and a units text at its start reaches the variable of its line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One comment of the last compile.
struct FormattedCommentRec {
  int32_t Start = 0;  // offset of the first character inside the comment
  int32_t End = 0;    // offset of the closing delimiter
  uint8_t Quoted = 0;
  uint8_t Shown = 0;  // selected in the Formatted Equations window
  int32_t AreaLeft = 0, AreaTop = 0, AreaRight = 0, AreaBottom = 0;
  // A quote comment is found again after a re-compile by the sum of its
  // character codes from Start to End and its length.
  int32_t Checksum = 0;
  // Where the user moved the comment in the Formatted Equations window.
  int32_t OffsetX = 0, OffsetY = 0;
  int32_t Bang = 0;  // the comment begins with '!'
};

// The comments of the current compile in text order, and those of the
// previous compile that carry user offsets, waiting to be matched.
struct CommentOffsetsRec {
  std::vector<FormattedCommentRec> FormattedOffsets;
  std::vector<FormattedCommentRec> OldFormattedOffsets;
};
inline CommentOffsetsRec CommentOffsets;

// What FindCommentDelimiter found.
enum CommentDelimiterKind : int32_t { kNoDelimiter = 0, kOpensComment = 1, kClosesComment = 2 };

// The first delimiter of Text from offset From on that matters in the
// current comment state (1-based Position in Text, 0 when none) and whether
// it opens or closes a comment.
CommentDelimiterKind FindCommentDelimiter(const std::string& text, int32_t& position, size_t from = 0);

// Removes the comment text from one statement that begins at StatementStart,
// updating the comment state and recording each comment that closes. With
// Record false nothing is recorded or coloured (a length is only measured).
void StripComments(std::string& text, bool record = true);

// Moves the records with user offsets aside for the next compile to match
// and empties the current list.
void KeepFormattedOffsets();
