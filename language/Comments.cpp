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

CommentDelimiterKind FindCommentDelimiter(const std::string& text, int32_t& position) {
  // Outside comments a string constant is the user's text: a brace or a
  // double quote inside single quotes opens nothing.
  const bool skipStrings = CompileState.CommentDepth <= 0;
  const auto at = [&](char c) -> int32_t {
    bool inString = false;
    for (size_t p = 0; p < text.size(); ++p) {
      if (skipStrings && text[p] == '\'') inString = !inString;
      else if (!inString && text[p] == c) return static_cast<int32_t>(p) + 1;
    }
    return 0;
  };
  const int32_t brace = CompileState.CommentKind != 2 ? at('{') : 0;
  const int32_t close = CompileState.CommentKind != 2 ? at('}') : 0;
  const int32_t quote = CompileState.CommentKind != 1 ? at('"') : 0;
  position = 0;
  for (int32_t p : {brace, close, quote})
    if (p > 0 && (position == 0 || p < position)) position = p;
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

void StripComments(std::string& text, bool record) {
  if (text.empty()) return;
  int32_t p = 0;
  const CommentDelimiterKind kind = FindCommentDelimiter(text, p);
  if (CompileState.CommentDepth <= 0) {
    if (kind != kOpensComment) return;
    ++CompileState.CommentDepth;
    if (CompileState.CommentDepth == 1)
      CompileState.CommentStart = CompileState.StatementStart + p + CompileState.CommentShift - 1;
    CompileState.CommentShift += p;
    std::string rest = text.substr(p);
    StripComments(rest, record);
    text.resize(p - 1);
    text += rest;
    return;
  }
  if (kind == kNoDelimiter) {
    text.clear();
    return;
  }
  CompileState.CommentShift += p;
  text.erase(0, p);
  if (kind == kOpensComment) {
    ++CompileState.CommentDepth;
  } else if (--CompileState.CommentDepth == 0) {
    CompileState.CommentEnd = CompileState.StatementStart + CompileState.CommentShift - 1;
    if (record) RecordComment();
    CompileState.CommentKind = 0;
    if (text.find_first_of("{\"") == std::string::npos) CompileState.CommentShift = 0;
  }
  StripComments(text, record);
}

void KeepFormattedOffsets() {
  CommentOffsets.OldFormattedOffsets.clear();
  for (const FormattedCommentRec& rec : CommentOffsets.FormattedOffsets)
    if (rec.OffsetX != 0 || rec.OffsetY != 0) CommentOffsets.OldFormattedOffsets.push_back(rec);
  CommentOffsets.FormattedOffsets.clear();
}
