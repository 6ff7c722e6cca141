#include "diagram/DiagramTextLayout.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "foundation/DisplayNames.h"
#include "foundation/ShortStrings.h"

namespace {

enum class Level : uint8_t { Base, Sub, CodeSub, Sup, CodeSup };

constexpr char kGrey = '\x01';
constexpr unsigned char kInfinity = 165;

struct Pen {
  Pen(int32_t left, int32_t top, int32_t size, int32_t reduced, int32_t shift, DiagramTextMeasure& measure)
      : left(left), top(top), size(size), reduced(reduced), shift(shift), measure(measure) {}

  const int32_t left, top, size, reduced, shift;
  DiagramTextMeasure& measure;
  DiagramLayoutRec out;
  Level level = Level::Base;
  bool symbol = false;
  bool backslashPart = false;  // a "\s", "\u" or "\d" part waits for its closing "\"
  bool grey = false;
  int32_t x = 0;
  int32_t accentStart = 0;
  int32_t supStart = 0;
  int32_t lastRunEnd = -1;
  int32_t raise = -1;  // a superscript's rise when it differs from a subscript's drop  // where the last run ends; a new character there may join it

  bool Raised() const { return level == Level::Sup || level == Level::CodeSup; }
  int32_t CurrentSize() const { return level == Level::Base ? size : reduced; }
  int32_t CurrentY() const {
    if (level == Level::Base) return top;
    return Raised() ? top - (raise >= 0 ? raise : shift) : top + shift;
  }
  void Draw(const std::string& text, bool inSymbol) {
    const int32_t s = CurrentSize();
    const int32_t y = CurrentY();
    if (!out.Runs.empty() && x == lastRunEnd) {
      DiagramRunRec& last = out.Runs.back();
      if (last.Size == s && last.Y == y && last.Symbol == inSymbol && last.Grey == grey) {
        last.Text += text;
        // The whole run is measured again: kerning joins its characters.
        x = lastRunEnd = last.X + measure.Width(last.Text, s, inSymbol);
        return;
      }
    }
    out.Runs.push_back({text, x, y, s, inSymbol, grey});
    x = lastRunEnd = x + measure.Width(text, s, inSymbol);
  }
  void EndLevel() {
    if (level == Level::CodeSub || level == Level::CodeSup) backslashPart = false;
    level = Level::Base;
  }
};

}  // namespace

namespace {

// Allowed: the rules of drop-down strings (verbatim quotes, Greek letter
// names after a subscript mark, superscripts raised by a quarter of the
// reduced size).
DiagramLayoutRec Layout(const std::string& text, int32_t left, int32_t top, int32_t size, bool startsUpper,
                        bool greekPrefix, bool allowed, DiagramTextMeasure& measure) {
  const int32_t reduced = size < 16 ? size - 2 : 3 * size / 4;
  const int32_t fullHeight = measure.Height(text, size, false);
  Pen pen(left, top, size, reduced, 3 * fullHeight / 8, measure);
  if (allowed) pen.raise = reduced / 4;
  pen.x = left;
  pen.accentStart = left;
  const size_t n = text.size();
  size_t first = 0;
  if (greekPrefix) {
    const size_t end = std::min(text.find_first_of("=_"), n);
    std::string name = text.substr(0, end);
    bool greek = false;
    DisplayVariableName(name, 30, greek, true);
    if (greek && !name.empty()) {
      pen.Draw(name, true);
      pen.accentStart = pen.x;
      first = end;
    }
  }
  bool verbatim = false;
  for (size_t i = first; i < n; ++i) {
    const char c = text[i];
    const bool hasNext = i + 1 < n;
    if (allowed && c == '\'') {
      verbatim = !verbatim;
      continue;
    }
    if (verbatim) {
      pen.Draw(std::string(1, c), pen.symbol);
      continue;
    }
    switch (c) {
      case kGrey:
        pen.grey = !pen.grey;
        continue;
      case ' ':
      case '/':
      case ']':
        pen.EndLevel();
        pen.accentStart = pen.x + measure.Width(" ", size, false);
        pen.Draw(std::string(1, c), pen.symbol);
        continue;
      case '-':
        if (pen.level != Level::Sub) pen.EndLevel();
        pen.Draw("-", pen.symbol);
        continue;
      case '=':
        if (pen.Raised()) pen.x = pen.supStart;
        pen.EndLevel();
        pen.out.LabelWidth = pen.x + measure.Width("=", size, false) + measure.Width(" ", size, false) - left;
        pen.Draw("=", false);
        continue;
      case '_':
        if (hasNext && text[i + 1] == '@') {
          ++i;
          continue;
        }
        if (UpperCaseText(text.substr(i, 9)) == "_INFINITY") {
          pen.level = Level::Sub;
          pen.Draw(std::string(1, static_cast<char>(kInfinity)), true);
          i += 8;
          continue;
        }
        if (pen.level == Level::Sub) {
          pen.Draw(",", pen.symbol);
          continue;
        }
        if (pen.Raised()) pen.x = pen.supStart;
        pen.level = Level::Sub;
        if (allowed) {
          // A Greek letter's name as the subscript is drawn as the letter.
          size_t end = i + 1;
          while (end < n && std::isalpha(static_cast<unsigned char>(text[end]))) ++end;
          std::string name = text.substr(i + 1, end - i - 1);
          bool greek = false;
          DisplayVariableName(name, 30, greek, true);
          if (greek && !name.empty()) {
            pen.Draw(name, true);
            i = end - 1;
          }
        }
        continue;
      case '^':
      case '|':
        pen.supStart = pen.x;
        pen.level = Level::Sup;
        continue;
      case '\\':
        if (pen.backslashPart) {
          pen.EndLevel();
          pen.backslashPart = false;
          // "\n" after a Symbol part is the way back to the item's face.
          if (pen.symbol && hasNext && text[i + 1] == 'n') ++i;
          pen.symbol = false;
          continue;
        }
        if (hasNext) {
          const char code = text[i + 1];
          if (code == 's' || code == 'u' || code == 'd') {
            if (code == 's') pen.symbol = true;
            if (code == 'u') {
              pen.supStart = pen.x;
              pen.level = Level::CodeSup;
            }
            if (code == 'd') pen.level = Level::CodeSub;
            pen.backslashPart = true;
            ++i;
            continue;
          }
          if (code == '_' || code == '^' || code == '.') {
            const int32_t y = pen.CurrentY();
            if (code == '.') {
              const int32_t radius = std::max<int32_t>(1, static_cast<int32_t>(std::nearbyint(size / 10.0)));
              pen.out.Accents.push_back({DiagramAccent::Dot, (pen.accentStart + pen.x) / 2, 0,
                                         y + (startsUpper ? 0 : 1), radius, pen.grey});
            } else {
              pen.out.Accents.push_back(
                  {code == '_' ? DiagramAccent::Bar : DiagramAccent::Hat, pen.accentStart, pen.x, y, 0, pen.grey});
            }
            ++i;
            continue;
          }
        }
        pen.Draw("\\", pen.symbol);
        continue;
      default:
        if (static_cast<unsigned char>(c) == kInfinity) {
          pen.symbol = true;
          pen.Draw(std::string(1, c), true);
          continue;
        }
        pen.Draw(std::string(1, c), pen.symbol);
    }
  }
  pen.out.EndX = pen.x;
  return pen.out;
}

}  // namespace

DiagramLayoutRec LayoutFormattedText(const std::string& given, int32_t left, int32_t top, int32_t size,
                                     bool startsUpper, bool greekPrefix, DiagramTextMeasure& measure) {
  // Accent suffixes of names become their codes.
  std::string text = given;
  for (const auto& [suffix, code] : {std::pair{"_DOT", "\\."}, std::pair{"_BAR", "\\_"}, std::pair{"_HAT", "\\^"},
                                     std::pair{"_STAR", "*"}}) {
    const size_t at = UpperCaseText(text).find(suffix);
    if (at != std::string::npos) text.replace(at, std::string_view(suffix).size(), code);
  }
  return Layout(text, left, top, size, startsUpper, greekPrefix, false, measure);
}

DiagramLayoutRec LayoutAllowedString(const std::string& allowed, int32_t left, int32_t top, int32_t size,
                                     DiagramTextMeasure& measure) {
  return Layout(allowed.substr(0, allowed.find("//")), left, top, size, true, true, true, measure);
}
