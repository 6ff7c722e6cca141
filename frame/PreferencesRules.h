// What the Preferences dialog decides apart from its widgets: the plot size
// between pixels and inches or centimetres, the plot font size, and the unit
// and problem settings that follow the complex-algebra preference.
#pragma once

#include <cstdint>
#include <string>

// A plot keeps its size in pixels at 7/8 of the screen's resolution, so that
// it prints at the size the user typed.
constexpr int32_t kPlotPixelsMin = 50;
constexpr int32_t kPlotPixelsMax = 32000;
constexpr int32_t kPlotFontSizeMin = 4;
constexpr int32_t kPlotFontSizeMax = 128;

// The pixels of a plot side typed as Text in inches, or centimetres when SI;
// false for a text that is not a number or a size outside 50 to 32,000 pixels.
bool PlotPixelsFromText(const std::string& text, bool si, int32_t pixelsPerInch, int32_t& pixels);
// Pixels shown in inches or centimetres with two decimals.
std::string PlotSizeText(int32_t pixels, bool si, int32_t pixelsPerInch);
// A plot font size: a whole number of points from 4 to 128.
bool PlotFontSizeFromText(const std::string& text, int32_t& size);

// Makes the complex-algebra preference take effect: while angles are in
// degrees the user is asked whether to switch to radians; the main program's
// complex mode and the imaginary unit follow the preferences.
void ApplyComplexPreferences();
