// Names of the message numbers that the code raises; the texts are in the
// message table.
#pragma once

#include <cstdint>

// Not enough memory for a block the program needs.
constexpr int32_t kMsgOutOfMemory = 75;
// A property routine got a negative absolute temperature.
constexpr int32_t kMsgNegativeAbsoluteTemperature = 143;
// A property routine got a negative absolute pressure.
constexpr int32_t kMsgNegativeAbsolutePressure = 144;
// A file could not be read: %%1 the error number, %%2 the file.
constexpr int32_t kMsgFileReadError = 355;
// The substance table is full: %%1 its size.
constexpr int32_t kMsgSubstanceTableFull = 375;
// The locale's decimal separator is neither point nor comma.
constexpr int32_t kMsgDecimalSeparatorReplaced = 396;
// The defaults file is missing or unreadable.
constexpr int32_t kMsgDefaultsFileMissing = 560;
// A substance file repeats a known substance name: %%1 the name.
constexpr int32_t kMsgSubstanceDuplicated = 651;
