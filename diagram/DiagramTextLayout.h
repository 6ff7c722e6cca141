// The formatted path of a diagram text: the codes for subscripts,
// superscripts, the Symbol face, accents and the grey marks turned into runs
// of text at places, measured through an interface so that the layout does
// not depend on the drawing library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class DiagramTextMeasure {
 public:
  virtual ~DiagramTextMeasure() = default;
  // Pixels of Text in the item's face (or the Symbol face) at Size points.
  virtual int32_t Width(const std::string& text, int32_t size, bool symbol) = 0;
  virtual int32_t Height(const std::string& text, int32_t size, bool symbol) = 0;
};

// A stretch of characters drawn alike; Y is the top of its characters.
struct DiagramRunRec {
  std::string Text;
  int32_t X = 0, Y = 0;
  int32_t Size = 0;
  bool Symbol = false;
  bool Grey = false;
  bool operator==(const DiagramRunRec&) const = default;
};

enum class DiagramAccent : uint8_t { Bar, Hat, Dot };

// An overbar or hat from X1 to X2 at Y, or a dot of Radius centred at X1, Y.
struct DiagramAccentRec {
  DiagramAccent Kind = DiagramAccent::Bar;
  int32_t X1 = 0, X2 = 0, Y = 0;
  int32_t Radius = 0;
  bool Grey = false;
  bool operator==(const DiagramAccentRec&) const = default;
};

struct DiagramLayoutRec {
  std::vector<DiagramRunRec> Runs;
  std::vector<DiagramAccentRec> Accents;
  int32_t EndX = 0;           // the pen after the last character
  int32_t LabelWidth = -1;    // set by an "=": the width up to the value
};

// Lays out Text of a horizontal item at (Left, Top) with the item's Size.
// StartsUpper: the item's stored text begins with a capital A to Z (dots sit
// one pixel higher then). GreekPrefix: a name part (up to the first "=" or
// "_") that names a Greek letter is drawn as that letter.
DiagramLayoutRec LayoutFormattedText(const std::string& text, int32_t left, int32_t top, int32_t size,
                                     bool startsUpper, bool greekPrefix, DiagramTextMeasure& measure);

// Lays out a drop-down's allowed string: the part before "//", with the Greek
// name part, single quotes around text drawn verbatim, and Greek letter names
// after a subscript mark drawn as the letters.
DiagramLayoutRec LayoutAllowedString(const std::string& allowed, int32_t left, int32_t top, int32_t size,
                                     DiagramTextMeasure& measure);
