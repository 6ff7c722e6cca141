// The property functions that equations call on a substance: their names,
// code tokens, sub-codes and the unit kind of their results.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Longest stored name of a property function.
constexpr size_t kPropertyNameLength = 15;
constexpr int32_t kPropertyFunctionCount = 24;

// Token groups that share one token and select the property by sub-code.
constexpr int32_t kTokenTransportGroup = 216;  // sub-codes 1..7
constexpr int32_t kTokenConstantGroup = 217;   // sub-codes 1..5
constexpr int32_t kTokenDensity = 223;

struct PropertyFunctionRec {
  std::string Name;  // upper case, at most 15 characters; look-ups compare against it
  int32_t HelpContext = 0;
  uint8_t Token = 0;    // 209..223
  int32_t SubCode = 0;  // the property within a shared token; 0 none
  // The unit kind of the result for the user/SI conversion; -1: the result is
  // not converted and the substance is the call's only argument.
  int32_t UnitKind = 0;
};

// Positions 1..24 in the documented order; element 0 stays empty.
inline std::array<PropertyFunctionRec, kPropertyFunctionCount + 1> PropertyFunctions;

// Fills PropertyFunctions; part of the start-up build of the substance list.
void BuildPropertyFunctions();
// The name of function Position as the user is shown it ("Enthalpy"); empty
// outside 1 to 24.
std::string_view PropertyFunctionDisplayName(int32_t position);
// The 1-based position of the property function called UpperName; 0 none.
int32_t FindPropertyFunction(std::string_view upperName);

// The units of a property call's result in the current unit settings, by its
// token and the sub-code that selects the property within a shared token;
// empty for a result without units. A variable solved from the call takes
// them, and the help book states them.
std::string PropertyResultUnits(int32_t token, int32_t subCode);
