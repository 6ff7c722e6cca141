// Formatted equations on a Qt device: text metrics through QFontMetrics and
// the replay of the drawing operations, with one font per size (6 to 28)
// and style (0 to 5, 5 the Symbol face shown through its Unicode letters).
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <array>
#include <optional>
#include <string>
#include <unordered_map>

#include "results/FormatDrawing.h"

class FormatFonts {
 public:
  // Scale: device pixels per pixel at 96 dots per inch (the printer's
  // resolution over the screen's while printing).
  explicit FormatFonts(double scale = 1.0) : scale_(scale) {}
  const QFont& Of(int32_t size, int32_t style);
  // The metrics of the font on the screen (Device nullptr) or on Device.
  const QFontMetrics& Metrics(int32_t size, int32_t style, QPaintDevice* device);
  // The face the preferences choose for comments, at Size in Style.
  const QFont& CommentFont(int32_t size, int32_t style);

 private:
  int PixelSize(int32_t size) const;

  double scale_;
  std::array<std::array<std::optional<QFont>, 6>, 29> cache_;
  std::array<std::array<std::optional<QFontMetrics>, 6>, 29> metrics_;
  QPaintDevice* metricsDevice_ = nullptr;
  std::string commentFace_;
  std::unordered_map<int32_t, QFont> commentFonts_;
};

class QtFormatMeasurer : public FormatMeasurer {
 public:
  explicit QtFormatMeasurer(FormatFonts& fonts, QPaintDevice* device = nullptr) : fonts_(fonts), device_(device) {}
  int32_t TextWidth(std::string_view text, int32_t size, int32_t style) override;
  int32_t TextHeight(std::string_view text, int32_t size, int32_t style) override;
  int32_t CommentTextWidth(std::string_view text, int32_t size, int32_t style) override;

 private:
  FormatFonts& fonts_;
  QPaintDevice* device_;
  // Operators, digits and names recur: each text is measured once per size and style.
  std::unordered_map<std::string, int32_t> widths_;
};

// Text of a box in Unicode: Windows-1252, or Symbol-face letters for style 5.
QString FormatOpText(std::string_view text, int32_t style);
// Operations wholly above or below Visible (when given) are skipped; lines
// are PenWidth device pixels wide.
void ReplayFormatOps(QPainter& painter, const std::vector<FormatDrawOp>& ops, FormatFonts& fonts,
                     const QRect& visible = QRect(), int penWidth = 1);
