#include "substances/PropertyFunctions.h"

#include "foundation/ShortStrings.h"
#include "foundation/UnitConversion.h"
#include "foundation/UnitSettings.h"

namespace {

struct PropertyFunctionSpec {
  std::string_view name;  // as the user is shown it
  uint8_t token;
  int32_t subCode;
  int32_t help;
  int32_t unitKind;
};

constexpr std::array<PropertyFunctionSpec, kPropertyFunctionCount> kPropertyFunctionSpecs{{
    {"MolarMass", 217, 1, 180, -1},
    {"Temperature", 209, 0, 140, 1},
    {"Pressure", 210, 0, 136, 2},
    {"Density", 223, 0, 142, 15},
    {"Volume", 214, 0, 141, 6},
    {"Enthalpy", 211, 0, 132, 3},
    {"IntEnergy", 212, 0, 135, 4},
    {"Entropy", 213, 0, 133, 5},
    {"Quality", 215, 0, 137, 7},
    {"Conductivity", 216, 3, 130, 10},
    {"SpecHeat", 216, 1, 139, 8},
    {"Viscosity", 216, 2, 144, 9},
    {"WetBulb", 219, 0, 143, 11},
    {"DewPoint", 220, 0, 131, 12},
    {"HumRat", 221, 0, 134, 13},
    {"RelHum", 222, 0, 138, 14},
    {"T_crit", 217, 2, 198, -1},
    {"P_crit", 217, 3, 199, -1},
    {"v_crit", 217, 4, 200, -1},
    {"isIdealGas", 217, 5, 327, -1},
    {"Prandtl", 216, 4, 326, 8},
    {"IsentropicIndex", 216, 5, 328, 8},
    {"SurfaceTension", 216, 6, 333, 16},
    {"VolExpCoef", 216, 7, 347, 8},
}};

}  // namespace

void BuildPropertyFunctions() {
  for (int32_t k = 1; k <= kPropertyFunctionCount; ++k) {
    const PropertyFunctionSpec& spec = kPropertyFunctionSpecs[k - 1];
    PropertyFunctionRec& entry = PropertyFunctions[k];
    entry.Name = UpperCaseText(spec.name).substr(0, kPropertyNameLength);
    entry.HelpContext = spec.help;
    entry.Token = spec.token;
    entry.SubCode = spec.subCode;
    entry.UnitKind = spec.unitKind;
  }
}

std::string_view PropertyFunctionDisplayName(int32_t position) {
  return position >= 1 && position <= kPropertyFunctionCount ? kPropertyFunctionSpecs[position - 1].name
                                                             : std::string_view();
}

int32_t FindPropertyFunction(std::string_view upperName) {
  for (int32_t k = 1; k <= kPropertyFunctionCount; ++k)
    if (PropertyFunctions[k].Name == upperName) return k;
  return 0;
}

namespace {

// The unit kind of a property call's result; 0 for a result without units or
// with units of no kind. The transport and constant groups are told apart by
// the sub-code the call pushes first, not by words of the equation text, which
// may name another property in a variable's name.
int32_t PropertyUnitKind(int32_t token, int32_t subCode) {
  switch (token) {
    case 209: case 219: case 220: return kPropTemperature;
    case 210: return kPropPressure;
    case 211: case 212: return kPropEnthalpy;
    case 213: return kPropEntropy;
    case 214: return kPropVolume;
    case kTokenDensity: return kPropDensity;
    case kTokenTransportGroup:
      switch (subCode) {
        case 1: return kPropEntropy;  // the specific heat shares the entropy's units
        case 2: return kPropViscosity;
        case 3: return kPropConductivity;
        case 6: return kPropSurfaceTension;
        default: return 0;
      }
    case kTokenConstantGroup:
      switch (subCode) {
        case 1: return kPropMolarMass;
        case 2: return kPropTemperature;
        case 3: return kPropPressure;
        case 4: return kPropVolume;
        default: return 0;
      }
    default: return 0;
  }
}

}  // namespace

std::string PropertyResultUnits(int32_t token, int32_t subCode) {
  if (token == kTokenTransportGroup && subCode == 7)
    return UnitSettings.UnitSystem == kUnitSystemEnglish ? "1/R" : "1/K";
  return UnitTextForKind(PropertyUnitKind(token, subCode));
}
