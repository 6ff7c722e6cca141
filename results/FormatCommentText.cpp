#include "results/FormatCommentText.h"

#include <algorithm>
#include <string>

#include "foundation/DrawingFonts.h"
#include "foundation/Preferences.h"

CommentLookRec CommentLook(bool bang, bool useColours) {
  // The preferences' style words: 0 plain, 1 italic, 2 bold, 3 underline.
  static constexpr int32_t kStyleBits[4] = {0, 2, 1, 4};
  const size_t kind = bang ? 1 : 0;
  CommentLookRec look;
  const int16_t style = Preferences.CommentStyle[kind];
  look.Style = style >= 0 && style <= 3 ? kStyleBits[style] : 0;
  if (useColours) look.Color = ColorValueByNumber(Preferences.CommentColor[kind]);
  return look;
}

namespace {

void DrawCommentRun(FormatPen& pen, std::string_view text, int32_t size, const CommentLookRec& look) {
  FormatDrawOp op;
  op.X = pen.PenX;
  op.Y = pen.PenY;
  op.Text = std::string(text);
  op.Size = size;
  op.Style = look.Style;
  op.Color = look.Color;
  op.CommentFace = true;
  pen.Ops.push_back(op);
  pen.PenX += pen.Ctx.Measurer->CommentTextWidth(text, size, look.Style);
  pen.MaxX = std::max(pen.MaxX, pen.PenX);
}

class CommentWriter {
 public:
  CommentWriter(FormatPen& pen, const CommentLookRec& look, int32_t x, int32_t y)
      : pen_(pen), ctx_(pen.Ctx), look_(look), left_(x), lineTop_(y), wordX_(x) {
    pen_.PenX = x;
    pen_.PenY = y;
    area_.Right = x;
  }

  int32_t Width(std::string_view text, int32_t size) const {
    return ctx_.Measurer->CommentTextWidth(text, size, look_.Style);
  }
  int32_t Size() const { return part_ != 0 ? ctx_.BaseFontSize - 2 : ctx_.BaseFontSize; }
  // Where the text gathered so far ends.
  int32_t RunEnd() const { return pen_.PenX + runWidth_; }
  int32_t PartShift() const {
    const int32_t size = ctx_.BaseFontSize;
    return part_ == 1 ? (size / 2 - 2) * ctx_.DeviceScaleY : part_ == -1 ? -(size / 2 - 4) * ctx_.DeviceScaleY : 0;
  }

  void Add(char c) {
    run_ += c;
    runWidth_ += Width(std::string_view(&c, 1), Size());
    if (c == ' ') wordX_ = RunEnd();
  }
  void Flush() {
    if (!run_.empty()) DrawCommentRun(pen_, run_, Size(), look_);
    run_.clear();
    runWidth_ = 0;
    area_.Right = std::max(area_.Right, pen_.PenX);
  }
  // A raised or lowered part begins (Part 1 lowered, -1 raised) or ends (0).
  void SetPart(int32_t part) {
    Flush();
    part_ = part;
    pen_.PenY = lineTop_ + PartShift();
    wordX_ = pen_.PenX;
  }
  bool InPart() const { return part_ != 0; }
  void NewLine() {
    Flush();
    lineTop_ += ctx_.BaseLineHeight;
    pen_.PenX = left_;
    pen_.PenY = lineTop_ + PartShift();
    wordX_ = left_;
  }
  void Tab() {
    Flush();
    const int32_t step = 36 * ctx_.DeviceScaleX;  // 3/8 inch
    pen_.PenX = left_ + ((pen_.PenX - left_) / step + 1) * step;
    wordX_ = pen_.PenX;
  }
  // A dot, a bar or a hat over the word just written.
  void Accent(char mark) {
    Flush();
    const int32_t from = wordX_, to = pen_.PenX, y = pen_.PenY + 1;
    FormatDrawOp op = ShapeOp(FormatOpKind::Line, from, y, to, y);
    op.Color = look_.Color;
    if (mark == 'd') {
      op.Kind = FormatOpKind::Dot;
      op.X = (from + to) / 2;
      op.X2 = 1;
      pen_.Ops.push_back(op);
    } else if (mark == 'b') {
      pen_.Ops.push_back(op);
    } else {
      const int32_t middle = (from + to) / 2;
      op.X2 = middle;
      op.Y = y + 3;
      pen_.Ops.push_back(op);
      op.X = middle;
      op.Y = y;
      op.X2 = to;
      op.Y2 = y + 3;
      pen_.Ops.push_back(op);
    }
  }
  CommentAreaRec Finish() {
    Flush();
    area_.LastLineTop = lineTop_;
    return area_;
  }
  bool AtLineStart() const { return pen_.PenX == left_ && run_.empty(); }
  CommentAreaRec& Area() { return area_; }

 private:
  FormatPen& pen_;
  const FormatContext& ctx_;
  const CommentLookRec& look_;
  int32_t left_, lineTop_;
  int32_t wordX_;  // where the word an accent marks begins
  int32_t part_ = 0;
  std::string run_;
  int32_t runWidth_ = 0;
  CommentAreaRec area_;
};

}  // namespace

CommentAreaRec DrawCommentText(FormatPen& pen, std::string_view text, int32_t x, int32_t y, const CommentLookRec& look,
                               int32_t rightLimit, int32_t margin) {
  CommentWriter writer(pen, look, x, y);
  const int32_t soft = rightLimit - margin * 5 / 2, hard = rightLimit - margin;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const std::string_view rest = text.substr(i);
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      writer.NewLine();
      writer.Area().EndsWithBreak = i + 1 == text.size();
      continue;
    }
    writer.Area().EndsWithBreak = false;
    if (rest.starts_with("_dot") || rest.starts_with("_bar") || rest.starts_with("_hat")) {
      writer.Accent(rest[1]);
      i += 3;
      continue;
    }
    if (c == '\t') {
      writer.Tab();
      continue;
    }
    if ((c == '[' || c == '^') && writer.InPart()) {
      writer.Add(',');
      continue;
    }
    if ((c == '[' && i > 0 && text[i - 1] != ' ') || c == '^') {
      writer.SetPart(c == '[' ? 1 : -1);
      continue;
    }
    if (c == ']' && writer.InPart()) writer.SetPart(0);
    const char shown = rest.starts_with("_star") ? '*' : c;
    if (shown == '*' && c == '_') i += 4;
    if (rightLimit > 0 && !writer.AtLineStart() &&
        writer.RunEnd() + writer.Width(std::string_view(&shown, 1), writer.Size()) > hard)
      writer.NewLine();
    writer.Add(shown);
    if (rightLimit > 0 && (shown == ' ' || shown == '*' || shown == '+' || shown == '-') && writer.RunEnd() > soft &&
        writer.Width(text.substr(i + 1), writer.Size()) > margin)
      writer.NewLine();
  }
  return writer.Finish();
}
