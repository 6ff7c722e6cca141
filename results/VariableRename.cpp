#include "results/VariableRename.h"

#include <vector>

#include "foundation/NameHash.h"
#include "foundation/ShortStrings.h"
#include "language/CharacterSets.h"
#include "language/Comments.h"
#include "language/EquationsEditor.h"
#include "language/ProblemData.h"
#include "language/VariableNames.h"

namespace {

bool IsNameCharacter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || byte >= 0xC0;
}

// A name ends where no name character, "$" (a string variable) or "["
// (an array element) follows: x is not the x of x$ or of x[1].
bool StandsAlone(const std::string& text, size_t at, size_t length) {
  if (at > 0 && IsNameCharacter(text[at - 1])) return false;
  const size_t after = at + length;
  return after >= text.size() || !(IsNameCharacter(text[after]) || text[after] == '$' || text[after] == '[');
}

size_t FindNoCase(const std::string& text, const std::string& upperOld, size_t from) {
  if (upperOld.empty()) return std::string::npos;
  for (size_t at = from; at + upperOld.size() <= text.size(); ++at) {
    size_t k = 0;
    while (k < upperOld.size() && UpperCaseText(std::string_view(&text[at + k], 1))[0] == upperOld[k]) ++k;
    if (k == upperOld.size()) return at;
  }
  return std::string::npos;
}

struct ReplacementRec {
  int32_t position;  // in the text before any replacement
  int32_t delta;
};

// Everything recorded as offsets past a replacement moves with it.
int32_t MovedOffset(int32_t offset, const std::vector<ReplacementRec>& replacements) {
  int32_t moved = offset;
  for (const ReplacementRec& r : replacements) {
    if (r.position < offset) moved += r.delta;
  }
  return moved;
}

// The main program's range spans the whole text; the modules written in it
// keep their own names.
bool InOtherProblem(const ProblemRec& problem, int32_t position) {
  if (problem.Index != 0) return false;
  for (const auto& other : ProblemList) {
    if (other.get() != &problem && other->DefinedInText && position >= other->TextStart && position <= other->TextEnd)
      return true;
  }
  return false;
}

}  // namespace

bool IsNameUnused(const ProblemRec& problem, const std::string& name) {
  const std::string upper = UpperCaseName(name);
  for (int32_t v = 1; v <= problem.VariableCount; ++v) {
    const VariableRec* var = problem.Variables[v].get();
    if (var != nullptr && var->UpperName == upper) return false;
  }
  return true;
}

bool IsLegalVariableName(const std::string& name) { return IsVariableNameAsWritten(name); }

bool IsInComment(int32_t shift, int32_t start, int32_t length) {
  for (const FormattedCommentRec& comment : CommentOffsets.FormattedOffsets) {
    if (start >= comment.Start + shift && comment.End + shift >= start + length - 1) return true;
  }
  return false;
}

bool HasNoUnderscoreNeighbour(int32_t position, int32_t length, const std::string& text) {
  if (position > 0 && position <= static_cast<int32_t>(text.size()) && text[position - 1] == '_') return false;
  const auto after = static_cast<size_t>(position) + length;
  return !(after < text.size() && text[after] == '_');
}

void ReplaceInEquations(ProblemRec& problem, const std::string& oldText, const std::string& newText, bool wholeWord) {
  EquationsEditor& editor = TheEquationsEditor();
  std::string text = editor.Text();
  const std::string upperOld = UpperCaseText(oldText);
  const auto newLength = static_cast<int32_t>(newText.size());
  const auto oldLength = static_cast<int32_t>(oldText.size());
  std::vector<ReplacementRec> replacements;
  int32_t shift = 0;
  size_t from = static_cast<size_t>(std::max(problem.TextStart, 0));
  for (size_t at = FindNoCase(text, upperOld, from); at != std::string::npos; at = FindNoCase(text, upperOld, from)) {
    const auto position = static_cast<int32_t>(at);
    // The problem's end was recorded before this replacement began.
    if (position > problem.TextEnd + 1 + shift) break;
    const bool found = (!wholeWord || StandsAlone(text, at, oldText.size())) && !InOtherProblem(problem, position - shift);
    if (found && !IsInComment(shift, position, oldLength) && HasNoUnderscoreNeighbour(position, oldLength, text)) {
      editor.ReplaceRange(position, oldLength, newText);
      text.replace(at, oldText.size(), newText);
      replacements.push_back({position - shift, newLength - oldLength});
      shift += newLength - oldLength;
    }
    from = at + static_cast<size_t>(newLength > 1 ? newLength - 1 : std::max(newLength, 1));
  }
  if (replacements.empty()) return;
  for (FormattedCommentRec& comment : CommentOffsets.FormattedOffsets) {
    comment.Start = MovedOffset(comment.Start, replacements);
    comment.End = MovedOffset(comment.End, replacements);
  }
  for (auto& other : ProblemList) {
    if (other.get() == &problem || other->TextStart <= problem.TextStart) continue;
    other->TextStart = MovedOffset(other->TextStart, replacements);
    other->TextEnd = MovedOffset(other->TextEnd, replacements);
  }
  problem.TextEnd += shift;
}
