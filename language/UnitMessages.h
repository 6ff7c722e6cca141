// Message numbers of the units table, units strings, named constants and the
// units check.
#pragma once

#include <cstdint>

#include "foundation/HelpTopics.h"

constexpr int32_t kMsgConvertArguments = 303;
constexpr int32_t kMsgUnitsFileFormat = 344;
constexpr int32_t kMsgUnitsFileNumber = 345;
// The units file ends inside a line: it was cut short.
constexpr int32_t kMsgUnitsFileCut = 1171;
// The units file lacks %%1, a unit of ZOL's own unit texts.
constexpr int32_t kMsgUnitsFileIncomplete = 1172;
// A unit of the units file has a factor of 0 or one that is not finite.
constexpr int32_t kMsgUnitsFileFactor = 1173;
// A unit or section name of the units file is longer than a record holds.
constexpr int32_t kMsgUnitsFileLongName = 1175;
constexpr int32_t kMsgUnknownUnit = 346;
constexpr int32_t kMsgTwoSlashes = 348;
constexpr int32_t kMsgBadUnitSpec = 349;
constexpr int32_t kMsgUnitParentheses = 351;
constexpr int32_t kMsgInconsistentUnits = 352;
constexpr int32_t kMsgUnitsConsistent = 461;
constexpr int32_t kMsgUnitsRightClick = 462;
constexpr int32_t kMsgFractionalPower = 463;
constexpr int32_t kMsgArgumentUnits = 464;
constexpr int32_t kMsgPropertyInputUnits = 465;
constexpr int32_t kMsgExponentUnits = 466;
constexpr int32_t kMsgModuleVariableUnits = 467;
constexpr int32_t kMsgDimensionsDiffer = 468;
constexpr int32_t kMsgUnitsFactor = 469;
constexpr int32_t kMsgArgumentFactor = 474;
constexpr int32_t kMsgConstantsFormat = 491;
constexpr int32_t kMsgConstantName = 492;
constexpr int32_t kMsgConvertTempArguments = 497;
constexpr int32_t kMsgUnitSystemWord = 181;
constexpr int32_t kMsgQuoteMissing = 182;
constexpr int32_t kMsgUnitsLeftClick = 556;

