// Replaying the drawing operations of the result windows on any paint device
// (the window, an image, a picture for the clipboard, paper), and measuring
// text with the fonts they use.
#pragma once

#include <QFont>
#include <QString>
#include <vector>

#include "results/ResultCanvas.h"

class QPaintDevice;
class QPainter;

// The display fonts of the result windows: normal, bold, small (2 pixels
// smaller), and the Symbol kinds, whose characters are shown as the Unicode
// letters they stand for.
struct ResultFontSet {
  QFont normal, bold, small, symbol, smallSymbol;
  const QFont& Of(ResultFont font) const;
};

// The display fonts by the screen-font preferences. For pictures the first
// face (a bitmap face on the original desktop) is replaced by the second.
ResultFontSet DisplayFonts(bool forPicture = false);

// Character width and line height of a font set's normal font.
int32_t AverageCharWidth(const ResultFontSet& fonts);
int32_t DisplayLineHeightOf(const ResultFontSet& fonts);

class QtTextMeasurer : public TextMeasurer {
 public:
  explicit QtTextMeasurer(const ResultFontSet& fonts, QPaintDevice* device = nullptr)
      : fonts_(fonts), device_(device) {}
  int32_t TextWidth(std::string_view text, ResultFont font) override;
  int32_t TextHeight(ResultFont font) override;

 private:
  const ResultFontSet& fonts_;
  QPaintDevice* device_;
};

// The text of an operation as Unicode.
QString OpText(std::string_view text, ResultFont font);

// Draws the operations with Painter, whose transformation maps drawing
// coordinates to the device.
void ReplayOps(QPainter& painter, const std::vector<DrawOpRec>& ops, const ResultFontSet& fonts);
