// Plot text items with their small markup: "_" opens a subscript that a
// blank or "=" ends, "\d" and "\u" a lowered or raised part, "\s" the Symbol
// font, "\n" the item's font, "\_" "\^" "\." a bar, hat or dot over what
// precedes them, and "\" alone closes what is open. Also the item's legend
// sample, its frame and the value of a linked variable.
#pragma once

#include <array>
#include <cstdint>
#include <numbers>
#include <string>
#include <utility>

#include "plots/PlotCanvas.h"
#include "plots/PlotRecords.h"

// Texts and labels keep their turn in degrees; every drawing converts it
// with the one pi.
constexpr double DegreesToRadians(double degrees) { return degrees * std::numbers::pi / 180; }
constexpr Extended RadiansToDegrees(Extended radians) { return radians * 180 / std::numbers::pi_v<Extended>; }

// Alignment of OutTextxy: horizontal 1 left, 2 centred, 3 right; vertical 1
// top, 2 centred, 3 bottom.
struct TextAlignRec {
  int32_t Horizontal = 1;
  int32_t Vertical = 1;
};

// Writes Text at (X, Y) moved by the alignment.
void OutTextxy(PlotCanvas& canvas, int32_t x, int32_t y, bool opaque, const std::string& text,
               const TextAlignRec& align);

// The font of a text item (or a tick label) at the plot scale: font pixels
// are points x 96/72 x PlotScale on every device.
TextFontRec PlotTextFont(int32_t fontNumber, int32_t size, int32_t style, uint8_t orientation, int32_t angle);

// Measures the item (Right, and Bottom when unmeasured) and, with Draw,
// draws it.
void DrawFormattedText(PlotCanvas& canvas, PlotText& item, bool draw, const PlotOutputRec& output);

// The text of an item linked to a variable: name and "=" when shown, the
// value in the variable's format, the units in brackets when shown; at most
// 80 characters. Empty when the variable does not exist.
std::string LinkedPlotText(const PlotText& item);

// Draws one item with its background, legend sample (the curve of Plot
// whose number it names) and frame. Returns the rectangle drawn.
RectRec DrawPlotText(PlotCanvas& canvas, PlotText& item, const MPR* plot, const PlotOutputRec& output);

// Four corners of an area, in turn around it, in device units.
using PlotTextCorners = std::array<std::pair<double, double>, 4>;

// What the item covers once drawn, measured in the fonts of Measure and
// drawing nothing: an opaque item's white box with its margin, a clear one's
// text; the box turns with an inclined text. The item is measured.
PlotTextCorners PlotTextArea(PlotCanvas& measure, PlotText& item, const PlotOutputRec& output);
