#include "results/FormattedPage.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "foundation/DisplayNames.h"
#include "foundation/Globals.h"
#include "foundation/StringValues.h"
#include "language/Comments.h"
#include "language/CompileState.h"
#include "language/EquationErrors.h"
#include "language/ProblemData.h"
#include "language/Tokens.h"
#include "results/FormatCommentText.h"
#include "results/FormatWalk.h"

namespace {

constexpr uint32_t kIncludeColor = 0x008000;

// Offsets of moved equations by problem, equation text and occurrence, so a
// compile of the unchanged text finds them again.
std::map<std::string, std::pair<int16_t, int16_t>>& KeptOffsets() {
  static std::map<std::string, std::pair<int16_t, int16_t>> offsets;
  return offsets;
}

std::string OffsetKey(const EquationNode& node, int32_t problem, int32_t routine, int32_t occurrence) {
  return std::to_string(problem) + "/" + std::to_string(routine) + "/" + std::to_string(occurrence) + "/" + node.Text;
}

class PageWriter {
 public:
  PageWriter(const FormatContext& ctx, const PageRequest& request, FormattedPageRec& page)
      : ctx_(ctx), request_(request), page_(page), pen_{ctx_, page.Ops} {}

  void Run();

 private:
  int32_t LineStep() const { return ctx_.BaseLineHeight + 4; }
  // Half an inch: comments wrap within 1.5 of it before the right limit.
  int32_t CommentMargin() const { return 48 * ctx_.DeviceScaleX; }
  int32_t LineOf(int32_t position) const;
  bool DrawEquationList(EquationNode* first, int32_t routine, int32_t problem);
  bool Culled(const EquationNode& node, int32_t routine) const;
  void DrawComments(int32_t after, int32_t before);
  CommentAreaRec DrawCommentAt(FormattedCommentRec& comment, int32_t x, int32_t y);
  CommentLookRec LookOf(const FormattedCommentRec& comment) const;
  std::string CommentText(const FormattedCommentRec& comment) const;
  void DrawHeader(const std::string& keyword, const std::string& name, const std::string& params, int32_t routine,
                  int32_t problem);
  void DrawListPiece(const std::string& piece);
  // Node stands at R, drawn or kept: what the next equation and the comments
  // go by, and its selection rectangle.
  const SelectionRec& Placed(EquationNode* node, const RectRec& r, int32_t routine, int32_t problem,
                             int32_t occurrence) {
    previous_ = r;
    previousEnd_ = node->TextEnd;
    commentIndent_ = 0;
    pending_ = true;
    anyDrawn_ = true;
    const RectRec bounds{r.Left - 3, r.Top - 1, r.Right + 3, r.Bottom + 1};
    page_.Selections.push_back({bounds, node, routine, problem, occurrence});
    return page_.Selections.back();
  }
  void FinishLine() {
    if (pending_) y_ += LineStep();
    pending_ = false;
    commentIndent_ = 0;
  }
  bool Paged() const { return request_.PageBottom > 0 && request_.NewPage; }
  // Paper: the next page begins and the y goes to its top. False when the
  // print was cancelled.
  bool StartNewPage() {
    const int32_t top = request_.NewPage(page_.Ops);
    if (top < 0) {
      stopped_ = true;
      return false;
    }
    y_ = pageTop_ = top;
    return true;
  }
  // Paper: an item Height high that would pass the page's end begins the
  // next page, unless it already stands at the top of one.
  bool FitOnPage(int32_t height) {
    if (!Paged() || y_ + height <= request_.PageBottom || y_ <= pageTop_) return !stopped_;
    return StartNewPage();
  }
  // A comment on a line of its own at X, on the next page when it would
  // pass the end of this one.
  CommentAreaRec DrawCommentOnPage(FormattedCommentRec& comment, int32_t x);

  FormatContext ctx_;
  const PageRequest& request_;
  FormattedPageRec& page_;
  FormatPen pen_;
  TypesetStateRec state_;
  int32_t y_ = 0;
  int32_t left_ = 10;
  int32_t pageTop_ = 0;
  bool stopped_ = false;  // the print was cancelled
  bool pending_ = false;
  int32_t commentIndent_ = 0;
  size_t comment_ = 0;  // the next comment due
  RectRec previous_{};  // the last equation drawn, page coordinates
  int32_t previousEnd_ = -1;
  bool anyDrawn_ = false;
  std::vector<int32_t> lineEnds_;  // positions of the text's line feeds
};

// The layout of these carries over to the next equation: the outputs of a
// PROCEDURE, module or external procedure call are collected over the
// call's equations.
bool CarriesLayoutState(const EquationNode& node) {
  if (!node.RoutineCalls.empty()) return true;
  for (size_t i = 0; i < node.Code.size(); ++i) {
    const int32_t t = node.Code[i];
    if (t == kTokenUserFunction || t == kTokenModuleFunction || t == kTokenExternalOutput) return true;
    if (TokenHasOperand(t)) ++i;
  }
  return false;
}

bool PageWriter::Culled(const EquationNode& node, int32_t routine) const {
  // Statements of routines carry IF and REPEAT blocks from one to the next.
  if (!request_.Cull || routine > 0 || node.FormatRect.Bottom <= 0 || CarriesLayoutState(node)) return false;
  const RectRec& r = node.FormatRect;
  const int32_t top = std::min<int32_t>(r.Top, r.Top + node.FormatColumn);
  const int32_t bottom = std::max<int32_t>(r.Bottom, r.Bottom + node.FormatColumn);
  return bottom < request_.Visible.Top || top > request_.Visible.Bottom + 64;
}

int32_t PageWriter::LineOf(int32_t position) const {
  return static_cast<int32_t>(std::lower_bound(lineEnds_.begin(), lineEnds_.end(), position) - lineEnds_.begin());
}

void PageWriter::DrawHeader(const std::string& keyword, const std::string& name, const std::string& params,
                            int32_t routine, int32_t problem) {
  SelectionRec record;
  record.Routine = routine;
  record.Problem = problem;
  if (request_.CopyMode && !ItemSelected(record)) return;
  y_ += LineStep();
  const RectRec offset = ItemRect(record);
  const int32_t x = left_ + offset.Left;
  // On paper a list that would pass the margin goes on below, under the
  // routine's name. Its lines are known before anything is drawn, so that a
  // header that would pass the page's end begins the next page whole.
  struct Piece {
    std::string text;
    bool below;  // begins a line of its own
  };
  std::vector<Piece> pieces;
  const std::string list = params.empty() ? std::string() : " (" + params + ")";
  const int32_t limit = request_.EquationRight - left_;
  const int32_t indent = x + ctx_.Measurer->TextWidth("Procedure   ", ctx_.BaseFontSize, 0);
  int32_t penX = x;
  penX += ctx_.Measurer->TextWidth(keyword, ctx_.BaseFontSize, 0);
  penX += 10 * ctx_.DeviceScaleX;
  penX += ctx_.Measurer->TextWidth(name, ctx_.BaseFontSize, 1);
  int32_t lines = 1;
  for (size_t from = 0; from < list.size();) {
    size_t to = list.find(' ', from + 1);
    to = to == std::string::npos ? list.size() : to + 1;
    Piece piece{list.substr(from, to - from), false};
    const int32_t width = ctx_.Measurer->TextWidth(piece.text, ctx_.BaseFontSize, 0);
    piece.below = request_.EquationRight > 0 && from > 0 && penX > indent && penX + width > limit;
    if (piece.below) {
      penX = indent;
      ++lines;
    }
    penX += width;
    pieces.push_back(std::move(piece));
    from = to;
  }
  // The first item of a page, and a header taller than a page, are begun
  // where they stand and broken where they must be.
  const int32_t height = ctx_.BaseLineHeight + (lines - 1) * LineStep();
  const bool whole = !page_.Ops.empty() && height <= request_.PageBottom - pageTop_;
  if (!FitOnPage(whole ? height : ctx_.BaseLineHeight)) return;
  pen_.PenX = x;
  pen_.PenY = y_ + offset.Top;
  pen_.DrawString(keyword, ctx_.BaseFontSize, 0);
  pen_.PenX += 10 * ctx_.DeviceScaleX;
  pen_.DrawString(name, ctx_.BaseFontSize, 1);
  const int32_t headerTop = y_;
  for (const Piece& piece : pieces) {
    if (stopped_) break;
    if (piece.below) {
      y_ += LineStep();
      if (!FitOnPage(ctx_.BaseLineHeight)) break;
      pen_.PenX = indent;
      pen_.PenY = y_ + offset.Top;
    }
    DrawListPiece(piece.text);
  }
  record.Bounds = {left_ - 3, std::min(headerTop, y_) - 4, pen_.PenX - offset.Left + 3, y_ + ctx_.BaseLineHeight + 4};
  if (ItemSelected(record) && !request_.CopyMode && !request_.Printing)
    page_.Ops.push_back(ShapeOp(FormatOpKind::Invert, record.Bounds.Left + offset.Left, record.Bounds.Top + offset.Top,
                         record.Bounds.Right + offset.Left, record.Bounds.Bottom + offset.Top));
  if (request_.MetafilePass) SetItemSelected(record, false);
  page_.Selections.push_back(record);
}

// A piece of a parameter list: its name typeset as the equations show
// names, the brackets, separators and blanks around it as they stand.
void PageWriter::DrawListPiece(const std::string& piece) {
  const std::string around = std::string(" (:),") + Numbers.ArgSeparator;
  const size_t begin = piece.find_first_not_of(around);
  const size_t end = piece.find_last_not_of(around);
  std::string name = begin == std::string::npos || end < begin ? "" : piece.substr(begin, end + 1 - begin);
  const std::string written = name;
  bool greek = false;
  if (ctx_.ShowSubscripts) {
    SubscriptIndex(name);
    DisplayVariableName(name, 30, greek, true);
  }
  // A name shown as written stays one text with what stands around it.
  if (name == written && name.find_first_of("_|\\") == std::string::npos) {
    pen_.DrawString(piece, ctx_.BaseFontSize, 0);
    return;
  }
  pen_.DrawString(piece.substr(0, begin), ctx_.BaseFontSize, 0);
  DrawUnderScoreString(pen_, name, ctx_.BaseFontSize, greek ? kBoxStyleSymbol : 0, kBoxText, false, false, false);
  pen_.DrawString(piece.substr(end + 1), ctx_.BaseFontSize, 0);
}

CommentLookRec PageWriter::LookOf(const FormattedCommentRec& comment) const {
  return CommentLook(comment.Bang != 0, request_.UseColours);
}

std::string PageWriter::CommentText(const FormattedCommentRec& comment) const {
  std::string text = request_.Text->substr(static_cast<size_t>(comment.Start),
                                           static_cast<size_t>(std::max(comment.End - comment.Start, 0)));
  if (comment.Bang && !text.empty() && text.front() == '!') text.erase(0, 1);
  return text;
}

CommentAreaRec PageWriter::DrawCommentAt(FormattedCommentRec& comment, int32_t x, int32_t y) {
  x += comment.OffsetX;
  y += comment.OffsetY;
  const CommentAreaRec area = DrawCommentText(pen_, CommentText(comment), x, y, LookOf(comment), request_.RightLimit,
                                              CommentMargin());
  comment.AreaLeft = x - comment.OffsetX;
  comment.AreaTop = y - comment.OffsetY;
  comment.AreaRight = area.Right - comment.OffsetX;
  comment.AreaBottom = area.LastLineTop + ctx_.BaseLineHeight - comment.OffsetY;
  if (comment.Shown && !request_.CopyMode && !request_.Printing)
    page_.Ops.push_back(ShapeOp(FormatOpKind::Invert, x, y, area.Right, area.LastLineTop + ctx_.BaseLineHeight));
  if (request_.MetafilePass) comment.Shown = 0;
  page_.MaxX = std::max(page_.MaxX, area.Right);
  return area;
}

CommentAreaRec PageWriter::DrawCommentOnPage(FormattedCommentRec& comment, int32_t x) {
  const size_t first = page_.Ops.size();
  CommentAreaRec area = DrawCommentAt(comment, x, y_);
  if (!Paged() || y_ <= pageTop_ || area.LastLineTop + ctx_.BaseLineHeight <= request_.PageBottom) return area;
  // Drawn once more at the top of the next page.
  page_.Ops.resize(first);
  if (!StartNewPage()) return area;
  return DrawCommentAt(comment, x, y_);
}

void PageWriter::DrawComments(int32_t after, int32_t before) {
  if (request_.Text == nullptr) return;
  const std::vector<FormattedCommentRec>& comments = CommentOffsets.FormattedOffsets;
  while (!stopped_ && comment_ < comments.size() && comments[comment_].Start < before + 1) {
    FormattedCommentRec& comment = CommentOffsets.FormattedOffsets[comment_++];
    if (!comment.Quoted || (request_.CopyMode && !comment.Shown)) continue;
    const int32_t line = LineOf(comment.Start);
    const int32_t width = ctx_.Measurer->CommentTextWidth(CommentText(comment), ctx_.BaseFontSize, LookOf(comment).Style);
    const int32_t rightX = previous_.Right + 15 * ctx_.DeviceScaleX;
    // A comment after an equation stands to its right when it fits there.
    const bool fits = request_.RightLimit <= 0 || rightX + width <= request_.RightLimit - CommentMargin();
    const bool afterEquation = after >= 0 && line == LineOf(after) && anyDrawn_;
    if (afterEquation && fits) {
      const int32_t y = std::min((previous_.Top + previous_.Bottom) / 2 - ctx_.BaseLineHeight / 4 -
                                     ctx_.DeviceScaleY - 3, y_);
      DrawCommentAt(comment, rightX, y);
      commentIndent_ = width + 30 * ctx_.DeviceScaleX;
    } else if (before < INT32_MAX && line == LineOf(before) && !afterEquation) {
      FinishLine();
      DrawCommentOnPage(comment, left_);
      commentIndent_ = width + 15 * ctx_.DeviceScaleX;
    } else {
      FinishLine();
      const CommentAreaRec area = DrawCommentOnPage(comment, left_);
      y_ = area.LastLineTop - comment.OffsetY + (area.EndsWithBreak ? 0 : 2 * LineStep());
    }
  }
}

bool PageWriter::DrawEquationList(EquationNode* first, int32_t routine, int32_t problem) {
  int32_t previousLine = -1;
  // The top and bottom of the source line being drawn.
  int32_t lineTop = y_;
  int32_t lineBottom = y_;
  std::unordered_map<std::string, int32_t> occurrences;  // of each equation text so far
  for (EquationNode* node = first; node != nullptr; node = node->Next.get()) {
    if (request_.CopyMode && !node->Selected) continue;
    // Not shown: the imaginary copies, the equations generated for a module
    // CALL (its statement shows the call) and those of included files (their
    // $Include lines stand for them).
    if (node->Part == 1 || node->FromInclude != 0) continue;
    const int32_t occurrence = occurrences[node->Text]++;
    if (node->FormatLine == 0 && node->FormatColumn == 0 && !KeptOffsets().empty()) {
      const auto kept = KeptOffsets().find(OffsetKey(*node, problem, routine, occurrence));
      if (kept != KeptOffsets().end()) std::tie(node->FormatLine, node->FormatColumn) = kept->second;
    }
    DrawComments(previousEnd_, node->TextStart);
    if (stopped_) return false;
    const int32_t line = LineOf(node->TextStart);
    bool sameLine = line == previousLine && anyDrawn_;
    if (!sameLine) {
      if (pending_) {
        y_ += LineStep();
        commentIndent_ = 0;
      }
      pending_ = false;
      lineTop = lineBottom = y_;
    } else {
      y_ = lineTop;
    }
    if (Culled(*node, routine)) {
      // Its place from the last drawing: the same text gives the same layout.
      const RectRec& r = node->FormatRect;
      y_ += r.Bottom - r.Top;
      lineBottom = y_ = std::max(lineBottom, y_);
      pen_.MaxX = std::max(pen_.MaxX, r.Right + node->FormatLine);
      previousLine = line;
      Placed(node, r, routine, problem, occurrence);
      continue;
    }
    BoxList list = doFormatEqn(ctx_, state_, *node, y_, routine);
    if (ErrCode != 0) {
      ShowEquationError(ErrCode, node->TextStart, node->TextEnd, node->LineNo);
      return false;
    }
    if (list.empty()) continue;
    RectRec r = VisibleUnion(list);
    if (list.front().Size < 0) r = list.front().Bounds;
    ShiftV(list, y_ - r.Top);
    int32_t x = left_ + commentIndent_;
    if (routine > 0 || problem > 0) x += 15 * ctx_.DeviceScaleX + list.front().Indent;
    if (sameLine) {
      const int32_t besideX = previous_.Right + 10 * ctx_.DeviceScaleX + commentIndent_;
      // On paper an equation that would pass the margin beside its
      // neighbour goes below the line, at the line's left edge.
      if (request_.EquationRight > 0 && besideX + VisibleUnion(list).Right > request_.EquationRight) {
        sameLine = false;
        lineTop = lineBottom + LineStep();
        ShiftV(list, lineTop - y_);
        y_ = lineTop;
      } else {
        x = besideX;
      }
    }
    if (request_.EquationRight > 0 && x + VisibleUnion(list).Right > request_.EquationRight)
      WrapEquation(ctx_, list, x, request_.EquationRight, left_ * 4 / 3);
    r = VisibleUnion(list);
    // An equation is never split between pages: the whole list goes to the
    // next one, and a neighbour that no longer fits beside it starts a line.
    if (Paged() && y_ > pageTop_ && r.Bottom > request_.PageBottom) {
      if (!StartNewPage()) return false;
      ShiftV(list, y_ - r.Top);
      lineTop = lineBottom = y_;
      if (sameLine) {
        sameLine = false;
        x = left_ + commentIndent_;
        if (routine > 0 || problem > 0) x += 15 * ctx_.DeviceScaleX + list.front().Indent;
      }
      r = VisibleUnion(list);
    }
    if (sameLine && r.Bottom < previous_.Bottom) ShiftV(list, previous_.Bottom - r.Bottom);
    r = VisibleUnion(list);
    lineBottom = y_ = std::max(lineBottom, r.Bottom);
    int32_t level = 0;
    DrawFormattedEqn(pen_, list, x + node->FormatLine, node->FormatColumn, level);
    const RectRec placed{r.Left + x, r.Top, r.Right + x, r.Bottom};
    // Only the window's own layout is a place to keep: the next paint skips
    // the equations out of sight by it. A printed equation is left to be laid
    // out again; a copy starts from the top of its picture.
    if (request_.Printing) node->FormatRect = {0, r.Bottom - r.Top, 0, 0};
    else if (!request_.CopyMode) node->FormatRect = placed;
    previousLine = line;
    const SelectionRec& record = Placed(node, placed, routine, problem, occurrence);
    if (node->Selected && !request_.CopyMode && !request_.Printing)
      page_.Ops.push_back(ShapeOp(FormatOpKind::Invert, record.Bounds.Left + node->FormatLine,
                           record.Bounds.Top + node->FormatColumn, record.Bounds.Right + node->FormatLine,
                           record.Bounds.Bottom + node->FormatColumn));
    if (request_.MetafilePass) node->Selected = 0;
  }
  if (pending_ && !request_.CopyMode) {
    y_ += LineStep();
    pending_ = false;
  }
  return true;
}

std::string ParamList(const std::vector<LocalVarRec>& locals, int32_t inputs, int32_t outputs) {
  std::string text;
  for (int32_t i = 1; i <= inputs + outputs && i < static_cast<int32_t>(locals.size()); ++i) {
    if (i > 1) text += i == inputs + 1 ? " : " : std::string(1, Numbers.ArgSeparator) + " ";
    text += locals[i].Name;
  }
  return text;
}

// A module's inputs, then its outputs after " : " (or the separator when
// its header had no colon). A range parameter shows as its header wrote it,
// once for all its elements.
std::string ModuleParamList(ProblemRec& module) {
  const std::string separator = std::string(1, Numbers.ArgSeparator) + " ";
  const std::vector<int32_t> none;
  const std::vector<int32_t>& marks = module.ModuleArgs ? module.ModuleArgs->Items : none;
  const int32_t count = std::min<int32_t>(module.InputCount + module.OutputCount, kMaxModuleParams);
  std::string text;
  bool groupBegun = false;
  for (int32_t i = 1; i <= count; ++i) {
    if (i == module.InputCount + 1 && i > 1) {
      text += module.ColonFlag ? " : " : separator;
      groupBegun = false;
    }
    const int32_t mark = static_cast<size_t>(i) <= marks.size() ? marks[static_cast<size_t>(i - 1)] : 0;
    if (mark < 0) continue;
    std::string name;
    if (mark > 0) {
      name = GetStringConst(mark);
      std::replace(name.begin(), name.end(), kLowerEnd, ']');
      if (const size_t open = name.find('_'); open != std::string::npos) name[open] = '[';
    } else if (const VariableRec* var = VariableOf(module, module.Params[static_cast<size_t>(i)])) {
      name = var->Name;
    }
    if (groupBegun) text += separator;
    text += name;
    groupBegun = true;
  }
  return text;
}

void PageWriter::Run() {
  if (request_.Text != nullptr)
    for (size_t i = 0; i < request_.Text->size(); ++i)
      if ((*request_.Text)[i] == '\n') lineEnds_.push_back(static_cast<int32_t>(i));
  left_ = request_.LeftMargin;
  pageTop_ = request_.StartY;
  y_ = request_.StartY + LineStep();
  ErrCode = 0;
  page_.Selections.clear();
  // The included files, in green.
  for (const auto& include : CompileState.IncludeList) {
    if (!FitOnPage(ctx_.BaseLineHeight)) return;
    pen_.PenX = left_;
    pen_.PenY = y_;
    const size_t first = page_.Ops.size();
    pen_.DrawString(include.first, ctx_.BaseFontSize, 0);
    for (size_t i = first; i < page_.Ops.size(); ++i) page_.Ops[i].Color = kIncludeColor;
    y_ += LineStep();
  }
  for (int32_t k = 1; k <= kMaxRoutines; ++k) {
    RoutineRec* routine = RoutineTable[k].get();
    if (routine == nullptr || routine->FromLibrary || !routine->DefinedInText) continue;
    DrawComments(previousEnd_, routine->HeaderStart);
    // The compiler counts a procedure's outputs apart from its parameters.
    DrawHeader(routine->OutputCount > 0 ? "Procedure" : "Function", routine->Name,
               ParamList(routine->Locals, routine->ParamCount, std::max(routine->OutputCount, 0)), k, 0);
    y_ += LineStep();
    if (!DrawEquationList(routine->FirstStatement.get(), k, 0)) return;
    DrawHeader("End", routine->Name, "", -k, 0);
    if (stopped_) return;
    y_ += 2 * LineStep();
  }
  ProblemRec* main = MainProblem;
  std::vector<ProblemRec*> modules;
  for (size_t i = 1; i < ProblemList.size(); ++i)
    if (ProblemList[i] && ProblemList[i]->DefinedInText && !ProblemList[i]->FromLibrary)
      modules.push_back(ProblemList[i].get());
  std::stable_sort(modules.begin(), modules.end(),
                   [](const ProblemRec* a, const ProblemRec* b) { return a->TextStart < b->TextStart; });
  ProblemRec* saved = CurrentProblem;
  for (ProblemRec* module : modules) {
    CurrentProblem = module;
    DrawHeader("MODULE", module->Name, ModuleParamList(*module), 0, module->Index);
    y_ += LineStep();
    const bool ok = !stopped_ && DrawEquationList(module->FirstEquation.get(), 0, module->Index);
    if (!ok) {
      CurrentProblem = saved;
      return;
    }
    DrawHeader("END", module->Name, "", 0, -module->Index);
    y_ += 2 * LineStep();
  }
  CurrentProblem = main;
  const bool ok = !stopped_ && (main == nullptr || DrawEquationList(main->FirstEquation.get(), 0, 0));
  CurrentProblem = saved;
  if (!ok) return;
  if (anyDrawn_) DrawComments(previousEnd_, INT32_MAX - 1);
  if (!request_.CopyMode) y_ += LineStep();
  page_.PrintLine = y_;
  page_.MaxX = std::max(page_.MaxX, pen_.MaxX);
}

// Where the line that begins List's boxes Rest should end: the spaced
// operator sign furthest right after which the line still ends before
// Right, or, when even the first is too far, the first. -1 when Rest has
// no sign to break before.
int32_t LineBreakBefore(const BoxList& list, const std::vector<size_t>& rest, int32_t x, int32_t right) {
  int32_t start = INT32_MAX;
  for (const size_t i : rest) start = std::min(start, list[i].Bounds.Left);
  int32_t chosen = -1, first = -1;
  for (const size_t c : rest) {
    const TFormatBox& sign = list[c];
    if (sign.Kind != kBoxSpacedOperator || sign.Bounds.Left <= start) continue;
    if (first < 0 || sign.Bounds.Left < list[static_cast<size_t>(first)].Bounds.Left) first = static_cast<int32_t>(c);
    int32_t lineRight = start;
    for (const size_t i : rest)
      if (list[i].Bounds.Left < sign.Bounds.Left) lineRight = std::max(lineRight, list[i].Bounds.Right);
    if (x + lineRight <= right && (chosen < 0 || sign.Bounds.Left > list[static_cast<size_t>(chosen)].Bounds.Left))
      chosen = static_cast<int32_t>(c);
  }
  return chosen >= 0 ? chosen : first;
}

}  // namespace

void WrapEquation(const FormatContext& ctx, BoxList& list, int32_t x, int32_t right, int32_t wrapX) {
  // The boxes not yet placed on a line of their own; positions tell lines
  // apart, since a list is ordered by nesting rather than from left to right.
  std::vector<size_t> rest;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].Visible()) rest.push_back(i);
  const auto rightOf = [&list](const std::vector<size_t>& boxes) {
    int32_t r = INT32_MIN;
    for (const size_t i : boxes) r = std::max(r, list[i].Bounds.Right);
    return r;
  };
  int32_t cut = LineBreakBefore(list, rest, x, right);
  while (!rest.empty() && x + rightOf(rest) > right && cut >= 0) {
    const int32_t at = list[static_cast<size_t>(cut)].Bounds.Left;
    std::vector<size_t> line, next;
    for (const size_t i : rest) (list[i].Bounds.Left < at ? line : next).push_back(i);
    int32_t lineBottom = INT32_MIN;
    for (const size_t i : line) lineBottom = std::max(lineBottom, list[i].Bounds.Bottom);
    const int32_t dx = wrapX - x - at;
    for (const size_t i : next) {
      list[i].Bounds.Left += dx;
      list[i].Bounds.Right += dx;
    }
    rest = std::move(next);
    cut = LineBreakBefore(list, rest, x, right);
    // The next line goes below this one by its own height, not by that of
    // what follows it on later lines.
    const int32_t nextAt = cut >= 0 ? list[static_cast<size_t>(cut)].Bounds.Left : INT32_MAX;
    int32_t nextTop = INT32_MAX;
    for (const size_t i : rest)
      if (list[i].Bounds.Left < nextAt) nextTop = std::min(nextTop, list[i].Bounds.Top);
    const int32_t dy = lineBottom + 2 * ctx.DeviceScaleY - nextTop;
    for (const size_t i : rest) {
      list[i].Bounds.Top += dy;
      list[i].Bounds.Bottom += dy;
    }
  }
  if (!list.empty() && !list.front().Visible()) list.front().Bounds = VisibleUnion(list);
}

void DrawFormatEqns(const FormatContext& ctx, const PageRequest& request, FormattedPageRec& page) {
  page.Ops.clear();
  page.MaxX = 0;
  PageWriter(ctx, request, page).Run();
}

RectRec ItemRect(const SelectionRec& record) {
  if (record.Equation != nullptr) return {record.Equation->FormatLine, record.Equation->FormatColumn, 0, 0};
  const int32_t k = std::abs(record.Routine);
  if (k > 0 && k <= kMaxRoutines && RoutineTable[k]) {
    const auto& layout = RoutineTable[k]->DisplayLayout;
    return record.Routine > 0 ? RectRec{layout[0], layout[1], 0, 0} : RectRec{layout[2], layout[3], 0, 0};
  }
  const int32_t p = std::abs(record.Problem);
  if (p > 0 && p < static_cast<int32_t>(ProblemList.size()) && ProblemList[p]) {
    const auto& rows = ProblemList[p]->FormatRows;
    return record.Problem > 0 ? RectRec{rows[0], rows[1], 0, 0} : RectRec{rows[2], rows[3], 0, 0};
  }
  return {};
}

namespace {

uint8_t* SelectionFlag(const SelectionRec& record) {
  if (record.Equation != nullptr) return &record.Equation->Selected;
  const int32_t k = std::abs(record.Routine);
  if (k > 0 && k <= kMaxRoutines && RoutineTable[k]) return &RoutineTable[k]->DisplayFlags[record.Routine > 0 ? 0 : 1];
  const int32_t p = std::abs(record.Problem);
  if (p > 0 && p < static_cast<int32_t>(ProblemList.size()) && ProblemList[p])
    return &ProblemList[p]->FormatFlags[record.Problem > 0 ? 0 : 1];
  return nullptr;
}

}  // namespace

bool ItemSelected(const SelectionRec& record) {
  const uint8_t* flag = SelectionFlag(record);
  return flag != nullptr && *flag != 0;
}

void SetItemSelected(const SelectionRec& record, bool selected) {
  if (uint8_t* flag = SelectionFlag(record)) *flag = selected ? 1 : 0;
}

void MoveItem(const SelectionRec& record, int32_t dx, int32_t dy) {
  if (EquationNode* node = record.Equation) {
    node->FormatLine = static_cast<int16_t>(node->FormatLine + dx);
    node->FormatColumn = static_cast<int16_t>(node->FormatColumn + dy);
    KeptOffsets()[OffsetKey(*node, record.Problem, record.Routine, record.Occurrence)] = {node->FormatLine, node->FormatColumn};
    return;
  }
  const int32_t k = std::abs(record.Routine);
  if (k > 0 && k <= kMaxRoutines && RoutineTable[k]) {
    auto& layout = RoutineTable[k]->DisplayLayout;
    const size_t at = record.Routine > 0 ? 0 : 2;
    layout[at] += dx;
    layout[at + 1] += dy;
    return;
  }
  const int32_t p = std::abs(record.Problem);
  if (p > 0 && p < static_cast<int32_t>(ProblemList.size()) && ProblemList[p]) {
    auto& rows = ProblemList[p]->FormatRows;
    const size_t at = record.Problem > 0 ? 0 : 2;
    rows[at] = static_cast<int16_t>(rows[at] + dx);
    rows[at + 1] = static_cast<int16_t>(rows[at + 1] + dy);
  }
}

int32_t HitSelection(const FormattedPageRec& page, int32_t x, int32_t y) {
  for (size_t i = 0; i < page.Selections.size(); ++i) {
    const SelectionRec& record = page.Selections[i];
    const RectRec offset = ItemRect(record);
    const RectRec& b = record.Bounds;
    if (x >= b.Left + offset.Left && x < b.Right + offset.Left && y >= b.Top + offset.Top &&
        y < b.Bottom + offset.Top)
      return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t HitComment(int32_t x, int32_t y) {
  for (size_t i = 0; i < CommentOffsets.FormattedOffsets.size(); ++i) {
    const FormattedCommentRec& c = CommentOffsets.FormattedOffsets[i];
    if (!c.Quoted || c.AreaRight <= c.AreaLeft) continue;
    if (x >= c.AreaLeft + c.OffsetX && x < c.AreaRight + c.OffsetX && y >= c.AreaTop + c.OffsetY &&
        y < c.AreaBottom + c.OffsetY)
      return static_cast<int32_t>(i);
  }
  return -1;
}

void UnselectAllItems(const FormattedPageRec& page) {
  for (const SelectionRec& record : page.Selections) SetItemSelected(record, false);
  for (ProblemRec* problem : {CurrentProblem, MainProblem})
    if (problem != nullptr)
      for (EquationNode* n = problem->FirstEquation.get(); n != nullptr; n = n->Next.get()) n->Selected = 0;
  for (auto& routine : RoutineTable)
    if (routine)
      for (EquationNode* n = routine->FirstStatement.get(); n != nullptr; n = n->Next.get()) n->Selected = 0;
  for (FormattedCommentRec& comment : CommentOffsets.FormattedOffsets) comment.Shown = 0;
}

void SelectItemsWithin(const FormattedPageRec& page, int32_t top, int32_t bottom) {
  UnselectAllItems(page);
  for (const SelectionRec& record : page.Selections)
    if (record.Bounds.Top >= top - 5 && record.Bounds.Bottom <= bottom + 5) SetItemSelected(record, true);
  for (FormattedCommentRec& comment : CommentOffsets.FormattedOffsets)
    if (comment.Quoted && comment.AreaRight > comment.AreaLeft && comment.AreaTop >= top - 5 &&
        comment.AreaBottom <= bottom + 5)
      comment.Shown = 1;
}

bool AnyItemSelected(const FormattedPageRec& page) {
  for (const SelectionRec& record : page.Selections)
    if (ItemSelected(record)) return true;
  for (const FormattedCommentRec& comment : CommentOffsets.FormattedOffsets)
    if (comment.Shown) return true;
  return false;
}

void ForgetEquationOffsets() { KeptOffsets().clear(); }
