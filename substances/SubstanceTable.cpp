#include "substances/SubstanceTable.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "substances/PropertyFunctions.h"
#include "substances/SubstanceFiles.h"

namespace {

struct BuiltinSubstance {
  std::string_view name;
  int32_t kind;
  int32_t help;
};

constexpr int32_t G = kSubstanceIdealGas;
constexpr int32_t R = kSubstanceRealFluid;
constexpr int32_t H = kSubstanceHighAccuracy;

// By code, 0 to 64.
constexpr std::array<BuiltinSubstance, kLastBuiltinSubstance + 1> kBuiltinSubstances{{
    {"DEFER", kSubstanceDefer, 0},  {"Air", G, 261},         {"AirH2O", kSubstanceMoistAir, 262},
    {"Ammonia", R, 263},           {"CH4", G, 264},          {"C2H6", G, 265},
    {"C3H8", G, 266},              {"C4H10", G, 267},        {"CO", G, 268},
    {"CO2", G, 269},               {"H2", G, 270},           {"H2O", G, 271},
    {"N2", G, 272},                {"NO2", G, 273},          {"O2", G, 274},
    {"R11", R, 275},               {"R12", R, 276},          {"R123", R, 279},
    {"R13", R, 277},               {"R134a", R, 280},        {"R14", R, 278},
    {"R22", R, 281},               {"R114", R, 282},         {"R500", R, 283},
    {"R502", R, 284},              {"SO2", G, 285},          {"Steam", R, 295},
    {"NO", G, 287},                {"Nitrogen", H, 288},     {"CarbonDioxide", H, 289},
    {"Water", R, 286},             {"Oxygen", H, 290},       {"Propane", R, 291},
    {"Helium", H, 292},            {"Ethylene", H, 346},     {"n-pentane", H, 294},
    {"Steam_NBS", R, 295},         {"R32", R, 296},          {"R141b", R, 297},
    {"R290", R, 291},              {"R600", R, 316},         {"R717", R, 263},
    {"R718", R, 295},              {"R744", R, 298},         {"R407C", R, 299},
    {"R410A", R, 300},             {"R404A", R, 301},        {"R134a_ha", H, 302},
    {"Ethane", H, 303},            {"R23", H, 345},          {"Ammonia_ha", H, 304},
    {"Methane", H, 305},           {"Propane_ha", H, 313},   {"Isobutane", H, 314},
    {"n-Butane", H, 316},          {"Neon", H, 317},         {"Steam_IAPWS", H, 331},
    {"R22_ha", H, 340},            {"R152a", H, 341},        {"Argon", H, 342},
    {"Isopentane", H, 348},        {"Propylene", H, 349},    {"RC318", H, 354},
    {"R507A", R, 352},             {"Methanol", H, 353},
}};

// Spare entries beyond the substance files found, for files the user loads
// later.
constexpr int32_t kSpareSubstanceEntries = 10;

}  // namespace

void BuildSubstanceList() {
  SubstanceHelpLines.clear();
  SubstanceCount = kLastBuiltinSubstance;

  int16_t files = 0;
  LoadSubstanceFiles(true, files);
  const int32_t builtinEntries = kLastBuiltinSubstance + 1;
  const int32_t spare = builtinEntries + files + kSpareSubstanceEntries < kMaxSubstanceEntries
                            ? files + kSpareSubstanceEntries
                            : kMaxSubstanceEntries - builtinEntries;
  SubstanceTable.assign(builtinEntries + spare, SubstanceRec{});

  for (int32_t code = 0; code <= kLastBuiltinSubstance; ++code) {
    SubstanceRec& entry = SubstanceTable[code];
    entry.Name = kBuiltinSubstances[code].name;
    entry.UpperName = UpperSubstanceName(entry.Name);
    entry.Kind = kBuiltinSubstances[code].kind;
    entry.HelpContext = kBuiltinSubstances[code].help;
  }

  LoadSubstanceFiles(false, files);

  std::vector<int16_t> index;
  for (int32_t code = 0; code <= SubstanceCount; ++code) {
    SubstanceTable[code].UpperName = UpperSubstanceName(SubstanceTable[code].Name);
    if (code > 0) index.push_back(static_cast<int16_t>(code));
  }
  if (!index.empty()) SortSubstanceIndex(index, 0, static_cast<int16_t>(index.size() - 1));
  for (size_t position = 0; position < index.size(); ++position) {
    SubstanceTable[index[position]].AlphaOrder = static_cast<int32_t>(position + 1);
  }
  BuildPropertyFunctions();
}

int32_t FindSubstanceCode(const std::string& upper) {
  const int32_t last = std::min<int32_t>(SubstanceCount, static_cast<int32_t>(SubstanceTable.size()) - 1);
  for (int32_t code = 1; code <= last; ++code)
    if (SubstanceTable[code].UpperName == upper) return code;
  return -1;
}
