// The stored images of the plot records, byte for byte as documents keep
// them: 1003 bytes for a plot, 524 for a curve, 152 for a text item (the
// 115-byte drawing object is in DrawObject.h). References are written as 0,
// unused and reserved bytes as 0, strings zero-padded. A decoder given fewer
// bytes than its image sets ErrCode and leaves the record unchanged.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "plots/PlotRecords.h"

constexpr size_t kMPRImageSize = 1003;
constexpr size_t kPlotLineImageSize = 524;
constexpr size_t kPlotTextImageSize = 152;
constexpr size_t kPlotSettingsImageSize = 421;
constexpr size_t kReal48Size = 6;
// Files that store 6-byte reals follow each point's values by 4 more bytes.
constexpr size_t kReal48Tail = 4;

using MPRImage = std::array<uint8_t, kMPRImageSize>;
using PlotLineImage = std::array<uint8_t, kPlotLineImageSize>;
using PlotTextImage = std::array<uint8_t, kPlotTextImageSize>;

// The 6-byte real: an exponent byte biased by 129 (0 for zero), then 39
// mantissa bits with the sign in the top bit of the last byte. Values beyond
// its range are stored as its largest magnitude; values too small as 0.
void PutReal48(uint8_t* p, Extended value);
Extended GetReal48(const uint8_t* p);

MPRImage EncodeMPR(const MPR& plot);
PlotLineImage EncodePlotLine(const PlotLine& line);
PlotTextImage EncodePlotText(const PlotText& text);

// The record of an image; its lists, arrays and references stay as the
// record had them. False, with ErrCode set, when Size is short of the image.
bool DecodeMPR(const uint8_t* data, size_t size, MPR& plot);
bool DecodePlotLine(const uint8_t* data, size_t size, PlotLine& line);
bool DecodePlotText(const uint8_t* data, size_t size, PlotText& text);
bool DecodeDrawObjectImage(const uint8_t* data, size_t size, DrawObject& object);
