// What the result windows draw, as a list of drawing operations in pixels.
// The Solution and Residuals windows compute their whole picture here, from
// the problem data and the text widths of the output device; the windows
// replay the list on the screen, on an image, into a picture for the
// clipboard or on paper. Positions are counted in character columns and text
// lines and turned into pixels by the device's character width and line
// height.
#pragma once

#include <climits>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Globals.h"
#include "foundation/NameAccents.h"
#include "results/DisplayCode.h"

struct RectRec;

enum class ResultFont : uint8_t { Normal, Bold, Small, Symbol, SmallSymbol };

inline bool IsSymbolFont(ResultFont font) { return font == ResultFont::Symbol || font == ResultFont::SmallSymbol; }

// The output device's text metrics.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Width in pixels of Text (Windows-1252, or Symbol-font characters).
  virtual int32_t TextWidth(std::string_view text, ResultFont font) = 0;
  // Height in pixels of a line of the font.
  virtual int32_t TextHeight(ResultFont font) = 0;
};

enum class DrawOpKind : uint8_t {
  Text,    // Text at (X, Y), its top-left corner
  Line,    // from (X, Y) to (X2, Y2)
  Frame,   // the rectangle's outline
  Fill,    // the rectangle filled
  Invert,  // the rectangle's pixels inverted (the selection mark)
  Dot,     // a filled circle around (X, Y) of radius X2
  Stroke,  // a polyline through Points of width PenWidth
};

struct DrawOpRec {
  DrawOpKind Kind = DrawOpKind::Text;
  int32_t X = 0, Y = 0, X2 = 0, Y2 = 0;  // rectangles: left, top, right, bottom
  std::string Text;
  int32_t Width = 0;  // Text only: its measured width
  ResultFont Font = ResultFont::Normal;
  RgbRec Color;
  // Text only: the text's box is filled with Background first.
  bool Opaque = false;
  RgbRec Background{255, 255, 255};
  int32_t PenWidth = 1;
  std::vector<AccentPointRec> Points;
};

// Colours of the WriteStr kinds.
constexpr RgbRec kBlack{0, 0, 0};
constexpr RgbRec kRed{255, 0, 0};
constexpr RgbRec kBlue{0, 0, 255};
constexpr RgbRec kGreen{0, 128, 0};

// The WriteStr kinds: 1 normal, 2 red, 3 blue, 4 green, 5 and 7 Symbol font, 6 bold.
enum WriteKind : int32_t {
  kWriteNormal = 1,
  kWriteRed = 2,
  kWriteBlue = 3,
  kWriteGreen = 4,
  kWriteSymbol = 5,
  kWriteBold = 6,
  kWriteSymbol2 = 7,
};

class ResultCanvas {
 public:
  ResultCanvas(TextMeasurer& measurer, int32_t charWidth, int32_t lineHeight);

  std::vector<DrawOpRec> Ops;

  TextMeasurer& Measurer;
  int32_t CharWidth;
  // The pixel height of one text line.
  int32_t LineHeight;
  // Pixels above line 0, and left of column 0.
  int32_t TopOffset = 5;
  int32_t XOffset = 0;
  bool Printing = false;
  // Drawing into a picture for the clipboard.
  bool Metafile = false;
  bool UseColours = true;
  Extended DrawScale = 1;
  // Paper: text that would pass this x goes on below (0: no limit), and
  // the lines of one item stay on one page: KeptLines maps an item's first
  // line to its last.
  int32_t RightEdge = 0;
  std::map<int32_t, int32_t> KeptLines;
  // The visible part of the drawing on screen; lines outside it are counted
  // but not drawn.
  int32_t ViewTop = 0;
  int32_t ViewHeight = INT_MAX / 4;

  // The line written next; starts before line 0.
  int32_t PrintLine = -1;
  // y of the line written last and width of the text written last.
  int32_t CurrentY = 0;
  int32_t LastTextWidth = 0;

  void AdvanceLine(int32_t count = 1) { PrintLine += count; }
  int32_t LineY(int32_t line) const { return line * LineHeight + TopOffset; }
  int32_t ColumnX(int32_t column) const { return column * CharWidth + XOffset; }
  // Whether the current line is to be drawn: always on paper or into a
  // picture, on screen when it lies within one line of the visible part.
  bool OktoPrint() const;
  // DrawScale to the nearest integer.
  int32_t ScaleRounded() const;

  int32_t Width(std::string_view text, ResultFont font) { return Measurer.TextWidth(text, font); }

  // The text colour and font of a kind with the foreground number Foreground.
  RgbRec KindColor(int32_t kind, int32_t foreground) const;
  static ResultFont KindFont(int32_t kind);

  // Writes Text at a column of a line in a kind; Bold overrides the kind's
  // font for kinds 1 to 4. Returns the text's width.
  int32_t WriteStr(int32_t column, int32_t line, int32_t background, int32_t foreground, int32_t kind,
                   std::string_view text, bool bold = false);
  // Writes Text at pixel (X, Y); returns its width.
  int32_t WriteAt(int32_t x, int32_t y, std::string_view text, ResultFont font, RgbRec color);

  void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, RgbRec color);
  void DrawFrame(const RectRec& rect, RgbRec color);
  void FillRect(const RectRec& rect, RgbRec color);
  void InvertRect(const RectRec& rect);
  void DrawDot(int32_t x, int32_t y, int32_t radius, RgbRec color);
  void DrawStroke(const AccentStrokeRec& stroke, RgbRec color);
};

// The right edge of the widest text among Ops: how wide a window must be to
// show all of it.
int32_t TextRightEdge(const std::vector<DrawOpRec>& ops);
