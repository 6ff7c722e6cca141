// Message numbers of moist air.
#pragma once

#include <cstdint>

// Each state operation's argument rules.
constexpr int32_t kMsgHumRatArguments = 123;
constexpr int32_t kMsgRelHumArguments = 124;
constexpr int32_t kMsgDewPointArguments = 125;
constexpr int32_t kMsgWetBulbArguments = 126;
constexpr int32_t kMsgPsychEnthalpyArguments = 127;
constexpr int32_t kMsgRelHumRange = 128;
constexpr int32_t kMsgPsychTemperatureArguments = 129;
constexpr int32_t kMsgPsychIntEnergyArguments = 131;
// The water vapour pressure reaches the total pressure.
constexpr int32_t kMsgVaporAboveTotal = 132;
// %%1 the mixture property asked for.
constexpr int32_t kMsgMixtureArguments = 133;
// %%1 the function that moist air does not have.
constexpr int32_t kMsgNotForPsychrometrics = 134;
constexpr int32_t kMsgNegativeHumRat = 135;
constexpr int32_t kMsgWetBulbNotConverged = 145;
constexpr int32_t kMsgFunctionCallNotConverged = 210;
constexpr int32_t kMsgMoistAirMolarMass = 337;
constexpr int32_t kMsgPsychTemperatureNotConverged = 383;
// More vapour than the air holds saturated at its temperature and pressure.
constexpr int32_t kMsgSupersaturated = 1155;
// A wet-bulb temperature above the dry bulb.
constexpr int32_t kMsgWetBulbAboveDryBulb = 1156;
