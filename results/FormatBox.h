// The typeset form of one equation: a flat list of positioned text boxes.
// Nesting shows only in order, in the rectangles, and in invisible group
// headers (Size -1) that carry the bounding rectangle of the boxes after
// them. Every builder of the typesetting walk works on these lists by
// offsetting rectangles: text is measured once, when its box is made.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/DrawingShapes.h"

// Drawing roles of boxes.
enum FormatBoxKind : int32_t {
  kBoxText = 0,
  kBoxFractionBar = 1,  // -1 once chosen as the main bar of its list
  kBoxRadical = 2,
  kBoxLeftParen = 3,
  kBoxRightParen = 4,
  kBoxAbsBar = 7,
  kBoxIntegral = 8,
  kBoxSum = 9,
  kBoxProduct = 10,
  kBoxPi = 13,
  kBoxFractionHeader = 14,
  kBoxPowerOfTen = 19,
  kBoxSpacedOperator = 20,
};

// Style 5 is the Symbol face; 1, 2 and 4 are bold, italic and underlined.
constexpr int32_t kBoxStyleSymbol = 5;

// Characters of the Windows-1252 and Symbol sets that the layouts use.
constexpr char kSpacedMinus = static_cast<char>(150);
constexpr char kMiddleDot = static_cast<char>(183);
constexpr char kRaiseStart = 5, kRaiseEnd = 6, kLowerStart = 10, kLowerEnd = 11;
constexpr char kBracketSubscriptEnd = static_cast<char>(160);
constexpr char kSymbolIntegral = static_cast<char>(242);
constexpr char kSymbolPi = 'p';
constexpr char kSymbolAngle = static_cast<char>(208);

struct TFormatBox {
  std::string Text;  // at most 30 characters, markup codes included
  int32_t Size = 0;  // points at 96 dots per inch; -1 a group header
  int32_t Style = 0;
  int32_t Spare = 0;
  uint8_t SubscriptSymbol = 0;
  uint8_t SecondSubscriptSymbol = 0;
  int32_t Kind = kBoxText;
  // 4..8 the infix operator of that token, 1 a fraction bar, 11 an inline
  // " / ", 12 and -12 the first and last box of an exponent.
  int32_t Mark = 0;
  RectRec Bounds;
  int32_t Width = 0;
  int32_t Height = 0;
  uint8_t IsFunctionName = 0;
  uint8_t IsStatementLine = 0;
  int32_t Indent = 0;
  uint8_t OperatorEndsSubscript = 0;

  bool Visible() const { return Size > 0; }
};

// A list of boxes in drawing order; its first box leads (a header or not).
using BoxList = std::vector<TFormatBox>;

// The text metrics of the output device: sizes in points at 96 dots per
// inch, styles as in TFormatBox (5 the Symbol face).
class FormatMeasurer {
 public:
  virtual ~FormatMeasurer() = default;
  virtual int32_t TextWidth(std::string_view text, int32_t size, int32_t style) = 0;
  virtual int32_t TextHeight(std::string_view text, int32_t size, int32_t style) = 0;
  // A comment's text, in the face the preferences choose for comments.
  virtual int32_t CommentTextWidth(std::string_view text, int32_t size, int32_t style) {
    return TextWidth(text, size, style);
  }
};

// What the layout reads of the window: metrics, sizes and device scales.
struct FormatContext {
  FormatMeasurer* Measurer = nullptr;
  int32_t BaseFontSize = 13;
  int32_t BaseLineHeight = 16;
  int32_t IndentStep = 24;
  int32_t DeviceScaleX = 1, DeviceScaleY = 1;
  int32_t Top = 0;  // the y of every new box
  bool ShowSubscripts = true;
};

TFormatBox MakeBox(const FormatContext& ctx, std::string_view text, int32_t size, int32_t style);
int32_t BoxTextWidth(const FormatContext& ctx, const TFormatBox& box);

// The union of the visible boxes' rectangles, from the first box's.
RectRec VisibleUnion(const BoxList& list);
void GroupBoxes(const FormatContext& ctx, BoxList& list);
void ClearOperatorKinds(BoxList& list);
int32_t BoxAxis(const BoxList& list, int32_t fallback = 0);
void AlignOnAxis(const BoxList& reference, BoxList& list);
void ShiftBoxes(BoxList& list, int32_t dx);
void ShiftV(BoxList& list, int32_t dy);
void AppendBoxes(BoxList& list, BoxList&& tail);
int32_t GetWidth(const FormatContext& ctx, const BoxList& list);
int32_t GetHeight(const BoxList& list);
void Parenthesize(const FormatContext& ctx, BoxList& list);
void AddLeftBar(const FormatContext& ctx, BoxList& list);
void AddRightBar(const FormatContext& ctx, BoxList& list);
void ShrinkBoxes(BoxList& list);
bool HasMarkedBox(const BoxList& list);
// The position of the function-name box when List is a bare call f(...), -1 otherwise.
int32_t BareFunctionNameBox(const BoxList& list);
bool NeedsParentheses(const BoxList& list);
// Left, Middle Gap pixels right of Left, and Right after Middle, each aligned
// on the axis of what precedes it, as one list in Left.
void JoinAround(BoxList& left, TFormatBox middle, BoxList&& right, int32_t gap);
void MoveBoxesTo(BoxList& list, int32_t x);
// Head at the left edge of List, aligned on its axis, and List after it: one
// grouped list.
BoxList LeadWith(const FormatContext& ctx, TFormatBox head, BoxList&& list);
// A single visible box (headers aside): its position, -1 otherwise.
int32_t SingleBox(const BoxList& list);
