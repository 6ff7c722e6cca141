#include "results/FormatDrawing.h"

#include <algorithm>

#include "foundation/DisplayNames.h"
#include "foundation/Globals.h"

namespace {

constexpr char kInfinity = static_cast<char>(165);

bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

void FormatPen::DrawString(std::string_view text, int32_t size, int32_t style) {
  if (text.empty()) return;
  FormatDrawOp op;
  op.X = PenX;
  op.Y = PenY;
  op.Text = std::string(text);
  op.Size = size;
  op.Style = style;
  Ops.push_back(op);
  PenX += Ctx.Measurer->TextWidth(text, size, style);
  MaxX = std::max(MaxX, PenX);
}

void FormatPen::LineTo(int32_t dx, int32_t dy) {
  const int32_t base = Ctx.BaseLineHeight * 3 / 4;
  FormatDrawOp op;
  op.Kind = FormatOpKind::Line;
  op.X = PenX;
  op.Y = PenY + base;
  op.X2 = PenX + dx;
  op.Y2 = PenY + base + dy;
  Ops.push_back(op);
  PenX += dx;
  PenY += dy;
  MaxX = std::max(MaxX, PenX);
}

void DrawUnderScoreString(FormatPen& pen, std::string_view shown, int32_t size, int32_t style, int32_t kind,
                          bool subscriptSymbol, bool secondSubscriptSymbol, bool operatorEndsSubscript) {
  const FormatContext& ctx = pen.Ctx;
  if (!ctx.ShowSubscripts) {
    pen.DrawString(shown, size, style);
    return;
  }
  const int32_t s = size, h = ctx.BaseLineHeight, sx = ctx.DeviceScaleX, sy = ctx.DeviceScaleY;
  const int32_t x0 = pen.PenX;
  const int32_t top0 = pen.PenY;
  // The rest of a name after "_@" is replaced by its own display form.
  std::string text(shown);
  int32_t curSize = s, curStyle = style;
  bool subscript = false;
  std::string run;
  const auto flush = [&]() {
    pen.DrawString(run, curSize, curStyle);
    run.clear();
  };
  const auto accent = [&](char mark) {
    flush();
    FormatDrawOp op;
    const int32_t lower = !text.empty() && IsCapital(text[0]) ? 0 : 1;
    if (mark == '.') {
      op.Kind = FormatOpKind::Dot;
      op.X = (x0 + pen.PenX) / 2;
      op.Y = top0 + 2;
      op.X2 = 1;
      pen.Ops.push_back(op);
      return;
    }
    op.Kind = FormatOpKind::Line;
    const int32_t y = top0 + 2 + lower - (mark == '^' ? 1 : 0);
    if (mark == '_') {
      op.X = x0;
      op.Y = op.Y2 = y;
      op.X2 = pen.PenX;
      pen.Ops.push_back(op);
    } else {
      const int32_t middle = (x0 + pen.PenX) / 2;
      pen.Ops.push_back(ShapeOp(FormatOpKind::Line, x0, y + 2, middle, y - 1));
      pen.Ops.push_back(ShapeOp(FormatOpKind::Line, middle, y - 1, pen.PenX, y + 2));
    }
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == kRaiseStart) {
      flush();
      curSize = s - 2;
      pen.PenY -= (s / 2 - 4) * sy;
    } else if (c == kRaiseEnd) {
      flush();
      pen.PenY += (s / 2 - 4) * sy;
      curSize = s;
      subscript = false;
    } else if (c == kLowerStart) {
      flush();
      curSize = s - 2;
      pen.PenY += (s / 2 - 2) * sy;
    } else if (c == kLowerEnd) {
      flush();
      pen.PenY -= (s / 2 - 2) * sy;
      curSize = s;
      subscript = false;
    } else if ((c == '*' || c == '+' || c == '-' || c == '/') && operatorEndsSubscript && subscript) {
      flush();
      pen.PenY -= (s / 2 - 1) * sy;
      subscript = false;
      curSize = s;
      run += c;
    } else if ((c == 'E' || c == 'e') && kind == kBoxPowerOfTen) {
      flush();
      curSize = s - 2;
      pen.PenX += 3 * sx;
      pen.PenY += sy;
      pen.DrawString("x", curSize, 0);
      pen.PenX += 3 * sx;
      pen.PenY -= sy;
      pen.DrawString("10", s, 0);
      curSize = s - 3;
      pen.PenX += 2 * sx;
      pen.PenY -= (s / 2 - 3) * sy;
      std::string exponent = text.substr(i + 1);
      std::replace(exponent.begin(), exponent.end(), kSpacedMinus, '-');
      pen.DrawString(exponent, curSize, 0);
      pen.PenY += (s / 2 - 3) * sy;
      return;
    } else if (c == '[' && subscript) {
      flush();
      curSize = s - 2;
      curStyle = 0;
      pen.PenX += sx;
      pen.PenY -= h / 3;
      run += c;
    } else if (c == '\\' && i + 1 < text.size() &&
               (text[i + 1] == '_' || text[i + 1] == '^' || text[i + 1] == '.')) {
      accent(text[++i]);
      subscript = false;
    } else if (c == '_' && !subscript && i + 1 < text.size() && text[i + 1] == '@') {
      // A name that only begins with a Greek letter (DELTAP): the rest
      // stays on the base line at full size, a Greek rest in the Symbol font.
      flush();
      bool greek = false;
      std::string rest = text.substr(i + 2);
      DisplayVariableName(rest, 30, greek, true);
      text = text.substr(0, i) + rest;
      curSize = s;
      curStyle = greek ? kBoxStyleSymbol : 0;
      --i;
      if (greek) {
        run += text[++i];
        flush();
        curStyle = 0;
      }
    } else if (c == '_') {
      flush();
      if (subscript && i + 1 < text.size()) {
        pen.DrawString(std::string(1, Numbers.ArgSeparator), curSize, curStyle);
        curSize = secondSubscriptSymbol ? s - 2 : curSize;
        curStyle = secondSubscriptSymbol ? kBoxStyleSymbol : 0;
      } else {
        subscript = true;
        curStyle = subscriptSymbol ? kBoxStyleSymbol : 0;
        curSize = s - 2;
        pen.PenX += sx;
        pen.PenY += h / 3;
      }
    } else if (c == kSpacedMinus) {
      flush();
      pen.PenX += sx;
      pen.DrawString(std::string(1, c), curSize, curStyle);
      pen.PenX += sx;
    } else if (c == kBracketSubscriptEnd) {
      flush();
      curSize = s;
      pen.PenY -= h / 3;
      subscript = false;
    } else if (c == kInfinity) {
      flush();
      curSize = s;
      curStyle = kBoxStyleSymbol;
      run += c;
    } else {
      run += c;
    }
  }
  flush();
  if (subscript) pen.PenY -= h / 3;
  pen.PenY = top0;
}

void DrawFormattedEqn(FormatPen& pen, const BoxList& list, int32_t x, int32_t y, int32_t& level) {
  const FormatContext& ctx = pen.Ctx;
  const int32_t h = ctx.BaseLineHeight, sx = ctx.DeviceScaleX, sy = ctx.DeviceScaleY;
  for (const TFormatBox& box : list) {
    const RectRec& b = box.Bounds;
    pen.PenX = x + b.Left;
    pen.PenY = y + b.Top;
    switch (box.Kind) {
      case kBoxText:
      case kBoxSpacedOperator:
      case kBoxPowerOfTen:
        if (box.Size <= 0 || box.Text.empty()) break;
        if (box.Kind == kBoxPowerOfTen) pen.PenY += 2 * sy;
        DrawUnderScoreString(pen, box.Text, box.Size, box.Style, box.Kind, box.SubscriptSymbol,
                             box.SecondSubscriptSymbol, box.OperatorEndsSubscript);
        break;
      case kBoxFractionBar:
      case -kBoxFractionBar:
        pen.PenY -= 3 * sy;
        pen.LineTo(box.Width, 0);
        break;
      case kBoxRadical: {
        const int32_t height = b.Bottom - b.Top;
        pen.PenY += 4 * sy - h;
        pen.PenX += b.Right - b.Left;
        pen.LineTo(b.Left + height / 2 - b.Right, 0);
        pen.LineTo(-height / 4, height);
        pen.LineTo(-height / 6, -height / 2);
        pen.LineTo(-height / 8, height / 8);
        break;
      }
      case kBoxLeftParen:
      case 5:
        ++level;
        if (level % 2 == 1) {
          pen.PenX += 4 * sx;
          pen.PenY += 5 * sy - h;
          pen.LineTo(-3 * sx, 0);
          pen.LineTo(0, box.Height);
          pen.LineTo(3 * sx, 0);
        } else {
          pen.Ops.push_back({FormatOpKind::Arc, x + b.Left + 2 * sx, y + b.Top, x + b.Right + 2 * sx + box.Width,
                             y + b.Bottom, {}, 0, 0, 90, 180});
        }
        break;
      case kBoxRightParen:
      case 6:
        if (level % 2 == 1) {
          pen.PenX += sx;
          pen.PenY += 5 * sy - h;
          pen.LineTo(3 * sx, 0);
          pen.LineTo(0, box.Height);
          pen.LineTo(-3 * sx, 0);
        } else {
          pen.Ops.push_back({FormatOpKind::Arc, x + b.Left - sx - box.Width, y + b.Top, x + b.Right - sx, y + b.Bottom,
                             {}, 0, 0, 270, 180});
        }
        --level;
        break;
      case kBoxAbsBar:
        pen.PenX += 3 * sx;
        pen.PenY += 2 * sy - h;
        pen.LineTo(0, box.Height);
        break;
      case kBoxIntegral:
        pen.PenY -= 2 * sy;
        pen.DrawString(std::string(1, kSymbolIntegral), box.Size, kBoxStyleSymbol);
        break;
      case kBoxSum:
      case kBoxProduct:
        pen.DrawString(box.Kind == kBoxSum ? "S" : "P", box.Size, kBoxStyleSymbol);
        break;
      case kBoxPi:
        pen.PenY -= sy;
        pen.DrawString(std::string(1, kSymbolPi), box.Size, kBoxStyleSymbol);
        break;
      default: break;
    }
  }
}
