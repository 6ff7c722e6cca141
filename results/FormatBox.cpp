#include "results/FormatBox.h"

#include <algorithm>

#include "foundation/DisplayNames.h"

namespace {

constexpr int32_t kExponentStart = 12;
constexpr int32_t kExponentEnd = -12;

int32_t Measure(const FormatContext& ctx, std::string_view text, int32_t size, int32_t style) {
  return ctx.Measurer->TextWidth(text, size, style);
}

RectRec Union(const RectRec& a, const RectRec& b) {
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
          std::max(a.Bottom, b.Bottom)};
}

// Calls Visit for each visible box of positive width outside exponent groups.
template <typename Visit>
void ForEachBaseBox(const BoxList& list, Visit visit) {
  bool inExponent = false;
  for (const TFormatBox& box : list) {
    if (inExponent) {
      if (box.Mark == kExponentEnd) inExponent = false;
      continue;
    }
    if (box.Mark == kExponentStart) {
      inExponent = true;
      continue;
    }
    if (box.Mark == kExponentEnd) continue;
    if (box.Visible()) visit(box);
  }
}

// The rectangle that brackets and bars enclose: the header's when the list
// has one, else the union of its boxes.
RectRec Outline(const BoxList& list) {
  return list.front().Size < 0 ? list.front().Bounds : VisibleUnion(list);
}

TFormatBox TallBox(const FormatContext& ctx, int32_t kind, int32_t height) {
  TFormatBox box;
  box.Kind = kind;
  box.Size = kind == kBoxLeftParen ? height : ctx.BaseFontSize;
  box.Height = height;
  box.Width = std::max(height / 5, 7 * ctx.DeviceScaleX);
  return box;
}

bool IsOpening(const TFormatBox& box) { return box.Kind == kBoxLeftParen || box.Text == "("; }
bool IsClosing(const TFormatBox& box) { return box.Kind == kBoxRightParen || box.Text == ")"; }

}  // namespace

int32_t BoxTextWidth(const FormatContext& ctx, const TFormatBox& box) {
  std::string plain;
  int32_t minus = 0;
  for (char c : box.Text) {
    if (c == kRaiseStart || c == kRaiseEnd) continue;
    if (c == kSpacedMinus) ++minus;
    plain += c;
  }
  return Measure(ctx, plain, box.Size, box.Style) + 2 * ctx.DeviceScaleX * minus;
}

TFormatBox MakeBox(const FormatContext& ctx, std::string_view text, int32_t size, int32_t style) {
  TFormatBox box;
  box.Text = std::string(text.substr(0, 30));
  std::replace(box.Text.begin(), box.Text.end(), '-', kSpacedMinus);
  box.Size = size;
  box.Style = style;
  box.Height = ctx.Measurer->TextHeight("Hg", size, style);
  if (box.Height == 15) box.Height = 16;
  box.Width = BoxTextWidth(ctx, box);
  const std::string& t = box.Text;
  if (const size_t p = t.find('_'); p != std::string::npos && t.compare(p, 2, "_@") == 0) {
    // The rest is drawn on the base line as a name of its own.
    bool greek = false;
    std::string rest = t.substr(p + 2);
    DisplayVariableName(rest, 30, greek, true);
    box.Width = Measure(ctx, t.substr(0, p), size, style);
    if (greek) {
      box.Width += Measure(ctx, rest.substr(0, 1), size, kBoxStyleSymbol);
      rest.erase(0, 1);
    }
    if (!rest.empty()) box.Width += MakeBox(ctx, rest, size, 0).Width;
  } else if (p != std::string::npos) {
    box.Width = Measure(ctx, t.substr(0, p), size, style);
    if (t.find(kLowerEnd) != std::string::npos) box.Width -= Measure(ctx, std::string(1, kLowerEnd), size, style);
    box.Width += Measure(ctx, t.substr(p + 1), size - 2, style) + ctx.DeviceScaleX;
  }
  for (const char* accent : {"\\.", "\\*", "\\_", "\\^"}) {
    if (t.find(accent) == std::string::npos) continue;
    box.Width -= Measure(ctx, accent[1] == '.' ? "\\." : "\\", size, style);
  }
  box.Bounds = {0, ctx.Top, box.Width, ctx.Top + box.Height};
  return box;
}

RectRec VisibleUnion(const BoxList& list) {
  if (list.empty()) return {};
  RectRec r = list.front().Bounds;
  bool first = true;
  for (const TFormatBox& box : list) {
    if (!box.Visible()) continue;
    r = first && list.front().Size < 0 ? box.Bounds : Union(r, box.Bounds);
    first = false;
  }
  return r;
}

void GroupBoxes(const FormatContext& ctx, BoxList& list) {
  if (list.empty()) return;
  const RectRec r = VisibleUnion(list);
  if (list.front().Visible()) {
    TFormatBox header;
    header.Size = -1;
    header.Bounds.Top = ctx.Top;
    list.insert(list.begin(), header);
  }
  list.front().Bounds = r;
}

void ClearOperatorKinds(BoxList& list) {
  for (TFormatBox& box : list)
    if (box.Kind == kBoxSpacedOperator) box.Kind = kBoxText;
}

int32_t BoxAxis(const BoxList& list, int32_t fallback) {
  if (list.empty()) return fallback;
  if (list.size() == 1) return (list[0].Bounds.Top + list[0].Bounds.Bottom) / 2;
  const TFormatBox* widestBar = nullptr;
  bool any = false;
  RectRec r{};
  ForEachBaseBox(list, [&](const TFormatBox& box) {
    if (box.Width <= 0) return;
    if ((box.Kind == kBoxFractionBar || box.Kind == -kBoxFractionBar) &&
        (widestBar == nullptr || box.Width > widestBar->Width))
      widestBar = &box;
    r = any ? Union(r, box.Bounds) : box.Bounds;
    any = true;
  });
  if (widestBar != nullptr) return widestBar->Bounds.Top + 9;
  if (!any) r = list.front().Bounds;
  return (r.Top + r.Bottom) / 2;
}

void AlignOnAxis(const BoxList& reference, BoxList& list) {
  ShiftV(list, BoxAxis(reference) - BoxAxis(list));
}

void ShiftBoxes(BoxList& list, int32_t dx) {
  for (TFormatBox& box : list) {
    box.Bounds.Left += dx;
    box.Bounds.Right += dx;
  }
}

void ShiftV(BoxList& list, int32_t dy) {
  for (TFormatBox& box : list) {
    box.Bounds.Top += dy;
    box.Bounds.Bottom += dy;
  }
}

void AppendBoxes(BoxList& list, BoxList&& tail) {
  list.insert(list.end(), std::make_move_iterator(tail.begin()), std::make_move_iterator(tail.end()));
}

int32_t GetWidth(const FormatContext& ctx, const BoxList& list) {
  if (list.empty()) return 0;
  int32_t right = list.front().Bounds.Left;
  for (const TFormatBox& box : list) {
    if (!box.Visible()) continue;
    int32_t edge = box.Bounds.Left + box.Width;
    if (!box.Text.empty() && box.Text.back() == '_') edge -= Measure(ctx, "_", box.Size, box.Style) / 3;
    right = std::max(right, edge);
  }
  return right - list.front().Bounds.Left;
}

int32_t GetHeight(const BoxList& list) {
  if (list.empty()) return 0;
  bool any = false;
  RectRec r{};
  ForEachBaseBox(list, [&](const TFormatBox& box) {
    r = any ? Union(r, box.Bounds) : box.Bounds;
    any = true;
  });
  if (!any) r = list.front().Bounds;
  return r.Bottom - r.Top;
}

void Parenthesize(const FormatContext& ctx, BoxList& list) {
  if (list.empty()) return;
  const int32_t h = GetHeight(list);
  const bool oneLine = std::abs(h - ctx.BaseLineHeight) <= 1;
  const RectRec outline = Outline(list);
  TFormatBox left = oneLine ? MakeBox(ctx, "(", ctx.BaseFontSize, 0) : TallBox(ctx, kBoxLeftParen, h);
  if (oneLine) left.Width += ctx.DeviceScaleX;
  left.Bounds = {outline.Left, outline.Bottom - h, outline.Left + left.Width, outline.Bottom};
  TFormatBox right = oneLine ? MakeBox(ctx, ")", ctx.BaseFontSize, 0) : TallBox(ctx, kBoxRightParen, h);
  if (oneLine) right.Width += ctx.DeviceScaleX;
  const int32_t rightLeft = outline.Right + left.Width + ctx.DeviceScaleX;
  right.Bounds = {rightLeft, outline.Bottom - h, rightLeft + right.Width, outline.Bottom};
  ShiftBoxes(list, left.Width);
  list.insert(list.begin(), left);
  list.push_back(right);
  GroupBoxes(ctx, list);
}

namespace {

// An absolute-value bar as high as List, its bottom 2 below the list's.
TFormatBox AbsBar(const FormatContext& ctx, const BoxList& list, int32_t left, int32_t topRaise) {
  const int32_t h = GetHeight(list);
  TFormatBox bar;
  bar.Kind = kBoxAbsBar;
  bar.Size = bar.Height = h;
  bar.Width = 7 * ctx.DeviceScaleX;
  const int32_t bottom = Outline(list).Bottom + 2 * ctx.DeviceScaleY;
  bar.Bounds = {left, bottom + topRaise - h, left + bar.Width, bottom};
  return bar;
}

}  // namespace

void AddRightBar(const FormatContext& ctx, BoxList& list) {
  list.push_back(AbsBar(ctx, list, Outline(list).Right, 0));
}

void AddLeftBar(const FormatContext& ctx, BoxList& list) {
  const TFormatBox bar = AbsBar(ctx, list, Outline(list).Left, 2 * ctx.DeviceScaleY);
  ShiftBoxes(list, bar.Width);
  list.insert(list.begin(), bar);
}

void ShrinkBoxes(BoxList& list) {
  for (TFormatBox& box : list) {
    if (box.Size > 5) box.Size -= 3;
    box.Bounds = {7 * box.Bounds.Left / 8, 7 * box.Bounds.Top / 8, 7 * box.Bounds.Right / 8,
                  7 * box.Bounds.Bottom / 8};
    box.Width = box.Bounds.Right - box.Bounds.Left;
  }
}

bool HasMarkedBox(const BoxList& list) {
  return std::any_of(list.begin(), list.end(), [](const TFormatBox& b) { return b.Mark != 0; });
}

int32_t BareFunctionNameBox(const BoxList& list) {
  size_t i = 0;
  while (i < list.size() && list[i].Size < 0) ++i;
  if (i == list.size() || !list[i].IsFunctionName) return -1;
  int32_t depth = 0;
  for (size_t j = i + 1; j < list.size(); ++j) {
    if (IsOpening(list[j])) ++depth;
    if (IsClosing(list[j])) --depth;
    if (list[j].Mark != 0 && depth == 0) return -1;
  }
  return static_cast<int32_t>(i);
}

bool NeedsParentheses(const BoxList& list) {
  int32_t depth = 0;
  bool operatorSeen = false, openedFirst = false, answer = false, lastClosed = false;
  for (const TFormatBox& box : list) {
    lastClosed = false;
    if (box.Mark == 5 || box.Mark == 6) answer = operatorSeen = true;
    if (IsOpening(box)) {
      ++depth;
      if (!operatorSeen) openedFirst = true;
    } else if (IsClosing(box)) {
      --depth;
      if (depth == 0 && openedFirst) answer = false;
      if (depth == 0) {
        lastClosed = openedFirst;
        openedFirst = false;
      }
    }
  }
  if (lastClosed) answer = false;
  return answer;
}

int32_t SingleBox(const BoxList& list) {
  int32_t found = -1;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].Size < 0) continue;
    if (found >= 0) return -1;
    found = static_cast<int32_t>(i);
  }
  return found;
}

void JoinAround(BoxList& left, TFormatBox middle, BoxList&& right, int32_t gap) {
  BoxList between{std::move(middle)};
  AlignOnAxis(left, between);
  ShiftBoxes(between, VisibleUnion(left).Right + gap - between[0].Bounds.Left);
  ShiftBoxes(right, between[0].Bounds.Right - right.front().Bounds.Left);
  AlignOnAxis(between, right);
  AppendBoxes(left, std::move(between));
  AppendBoxes(left, std::move(right));
}

void MoveBoxesTo(BoxList& list, int32_t x) {
  if (!list.empty()) ShiftBoxes(list, x - list.front().Bounds.Left);
}

BoxList LeadWith(const FormatContext& ctx, TFormatBox head, BoxList&& list) {
  BoxList result{std::move(head)};
  AlignOnAxis(list, result);
  MoveBoxesTo(result, list.front().Bounds.Left);
  MoveBoxesTo(list, result[0].Bounds.Left + result[0].Width);
  AppendBoxes(result, std::move(list));
  GroupBoxes(ctx, result);
  return result;
}
