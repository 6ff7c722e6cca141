#include "language/Comments.h"

#include <algorithm>

#include "foundation/Globals.h"
#include "language/CompileState.h"
#include "language/EquationsEditor.h"
#include "language/TextPasses.h"
#include "language/Variables.h"

namespace {

constexpr size_t kMaxUnitsScan = 500;

// The character at text offset Pos of the compiled text, 0 outside it.
char TextAt(int32_t pos) {
  return pos >= 0 && pos < static_cast<int32_t>(CompileState.TextBuffer.size()) ? CompileState.TextBuffer[pos] : 0;
}

void RecordComment() {
  if (RunState.LoadingLibrary || CompileState.CompilingInclude ||
      CompileState.CommentStart + 1 >= CompileState.CommentEnd)
    return;
  FormattedCommentRec rec;
  rec.Start = CompileState.CommentStart + 1;
  rec.End = CompileState.CommentEnd;
  rec.Bang = TextAt(rec.Start) == '!' ? 1 : 0;
  TheEquationsEditor().ColorRange(rec.Start, rec.End, rec.Bang);

  if (TextAt(rec.Start) == '[') {
    for (int32_t k = rec.Start + 1; k < rec.End; ++k) {
      if (TextAt(k) != ']') continue;
      const auto length = std::min<size_t>(k - rec.Start - 1, kMaxUnitsScan);
      CompileState.CommentUnits = CompileState.TextBuffer.substr(rec.Start + 1, length).substr(0, kMaxNameLength);
      CompileState.CommentUnitsLine = CompileState.CurrentLine;
      break;
    }
  }

  if (CompileState.CommentKind == 2) {
    rec.Quoted = 1;
    for (int32_t k = rec.Start; k <= rec.End; ++k) rec.Checksum += static_cast<unsigned char>(TextAt(k));
    const auto old = std::find_if(CommentOffsets.OldFormattedOffsets.begin(), CommentOffsets.OldFormattedOffsets.end(),
                                  [&](const FormattedCommentRec& o) {
                                    return o.Checksum == rec.Checksum &&
                                           o.End - o.Start == rec.End - rec.Start;
                                  });
    if (old != CommentOffsets.OldFormattedOffsets.end()) {
      rec.OffsetX = old->OffsetX;
      rec.OffsetY = old->OffsetY;
      old->Checksum = 0;
    }
  }
  CommentOffsets.FormattedOffsets.push_back(rec);
}

}  // namespace

CommentDelimiterKind FindCommentDelimiter(const std::string& text, int32_t& position, size_t from) {
  // Outside comments a string constant is the user's text: a brace or a
  // double quote inside single quotes opens nothing.
  const bool skipStrings = CompileState.CommentDepth <= 0;
  const bool braces = CompileState.CommentKind != 2;
  const bool quotes = CompileState.CommentKind != 1;
  bool inString = false;
  position = 0;
  for (size_t p = from; p < text.size(); ++p) {
    const char c = text[p];
    if (skipStrings && c == '\'') {
      inString = !inString;
    } else if (!inString && ((braces && (c == '{' || c == '}')) || (quotes && c == '"'))) {
      position = static_cast<int32_t>(p) + 1;
      break;
    }
  }
  if (position == 0) return kNoDelimiter;
  const char c = text[position - 1];
  if (c == '{') {
    CompileState.CommentKind = 1;
    return kOpensComment;
  }
  if (c == '}') return CompileState.CommentKind == 1 ? kClosesComment : kNoDelimiter;
  if (CompileState.CommentDepth <= 0) {
    CompileState.CommentKind = 2;
    return kOpensComment;
  }
  return kClosesComment;
}

// One pass from delimiter to delimiter, never a call per comment: a line of
// many thousand comments must neither use up the stack nor copy its rest
// once for each of them.
void StripComments(std::string& text, bool record) {
  std::string kept;
  size_t from = 0;
  while (from < text.size()) {
    int32_t p = 0;
    const CommentDelimiterKind kind = FindCommentDelimiter(text, p, from);
    // The delimiter's 1-based position in what is still to be read.
    const int32_t at = p - static_cast<int32_t>(from);
    if (CompileState.CommentDepth <= 0) {
      if (kind != kOpensComment) {
        kept.append(text, from, std::string::npos);
        break;
      }
      ++CompileState.CommentDepth;
      if (CompileState.CommentDepth == 1)
        CompileState.CommentStart = CompileState.StatementStart + at + CompileState.CommentShift - 1;
      CompileState.CommentShift += at;
      kept.append(text, from, static_cast<size_t>(at - 1));
      from = static_cast<size_t>(p);
      continue;
    }
    // The rest of the text lies inside the comment.
    if (kind == kNoDelimiter) break;
    CompileState.CommentShift += at;
    from = static_cast<size_t>(p);
    if (kind == kOpensComment) {
      ++CompileState.CommentDepth;
    } else if (--CompileState.CommentDepth == 0) {
      CompileState.CommentEnd = CompileState.StatementStart + CompileState.CommentShift - 1;
      if (record) RecordComment();
      CompileState.CommentKind = 0;
      if (text.find_first_of("{\"", from) == std::string::npos) CompileState.CommentShift = 0;
    }
  }
  text = std::move(kept);
}

void KeepFormattedOffsets() {
  CommentOffsets.OldFormattedOffsets.clear();
  for (const FormattedCommentRec& rec : CommentOffsets.FormattedOffsets)
    if (rec.OffsetX != 0 || rec.OffsetY != 0) CommentOffsets.OldFormattedOffsets.push_back(rec);
  CommentOffsets.FormattedOffsets.clear();
}
