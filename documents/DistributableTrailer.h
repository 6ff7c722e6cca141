// The trailer at the end of a distributable program file: the program, its
// units table, documents and defaults are followed by this block and a marker.
#pragma once

#include <cstdint>
#include <vector>

constexpr size_t kTrailerSize = 3342;
// The last four bytes of a distributable program file.
constexpr int32_t kTrailerMarker = 123456789;

// Offsets of the fields read at start-up.
constexpr size_t kTrailerUnitTableOffset = 1031;  // int32: file position of the units table
constexpr size_t kTrailerDefaultsOffset = 1035;   // int32: file position of the defaults block

// The program's copy of its trailer; empty unless DistributableMode.
inline std::vector<uint8_t> StdAloneInfo;
