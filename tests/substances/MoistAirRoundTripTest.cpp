// Moist air over a grid of states from -95 C to 195 C and from 50 kPa to
// 2 MPa: each state's humidity ratio, enthalpy, volume, dew point and wet
// bulb, and every way back to them that the functions offer, with another
// call in between; inputs of no state of moist air are refused.
#include <cmath>
#include <string>
#include <vector>

#include "substances/PsychMessages.h"
#include "substances/SubstanceMessages.h"
#include "tests/substances/SubstanceFixture.h"

namespace moist_air_round_trip {

struct MoistStateRec {
  Extended T, P, R;  // C, kPa
  Extended W, h, v, D, B;
};

constexpr int32_t kAirH2O = 2;

// Independent evaluations at 40 digits (mpmath) of the moist-air
// correlations: the IAPWS 1992 vapour pressure over water and Hyland and
// Wexler's over ice, the virial enthalpy of the vapour, the dry air's
// enthalpy; the dew point where the vapour pressure is saturated, the wet
// bulb by the balance of adiabatic saturation. kJ/kg and m^3/kg of dry air.
// No state sits at 0 C itself, where the vapour pressure switches from the
// ice equation to the water one and the two differ by 5e-5.
const MoistStateRec kStates[] = {
    {-95, 101.325, 0.5, 0.000000011627517948279601, -94.619682940713154, 0.504655467202652, -98.523460417559116, -95.000034201372937},
    {-60, 101.325, 0.9, 0.0000059756132700824558, -60.148270899283138, 0.60380771436225974, -60.776098606644744, -60.001894805834163},
    {-40, 50, 0.3, 0.000047938409207853206, -40.069415994537082, 1.3385193339399606, -50.177392485387638, -40.302251311147139},
    {-10, 101.325, 0.7, 0.0011187404501353973, -7.2830783345029047, 0.74678057289760949, -13.956801379673052, -10.976830102416358},
    {1, 101.325, 0.5, 0.0020231935513039447, 6.0695540545583731, 0.77912628354059285, -7.333369140781349, -2.1639547274392967},
    {5, 80, 1, 0.0068581906417242907, 22.245470524391122, 1.0089683558476159, 5.0, 5.0},
    {15, 101.325, 0.2, 0.0021010246877482506, 20.408500338943534, 0.81901602097029336, -6.9001777931443802, 5.954411352486802},
    {25, 101.325, 0.5, 0.0098830690042490892, 50.329980667621011, 0.85800699371806331, 13.864985415767383, 17.890524393755335},
    {25, 101.325, 1, 0.020085301964607975, 76.309883383762182, 0.87186123810142208, 25.0, 25.0},
    {30, 200, 0.6, 0.0080263939825587581, 50.708135051478537, 0.44067877131977133, 21.38856214911628, 25.09895877267463},
    {40, 101.325, 0.05, 0.0022748476590256233, 46.11832989053566, 0.89032207270227257, -5.9834986990778996, 16.654817336580576},
    {50, 101.325, 0.9, 0.076649449546622127, 248.95625547383248, 1.0282198370148704, 47.892613972469662, 48.101046513124062},
    {60, 500, 0.4, 0.010085991084135769, 86.716293632770046, 0.19434881500134121, 41.458301302695028, 48.867782888506064},
    {80, 101.325, 0.3, 0.10157365293410007, 349.02662905213482, 1.1637655468640281, 52.872866860685576, 54.923167770195497},
    {95, 101.325, 0.5, 0.44579983631726767, 1285.0330139696713, 1.7903899279207376, 77.20846913835608, 77.616244899820757},
    {110, 300, 0.5, 0.19528973013807099, 636.48651195957232, 0.48168943874475404, 90.560024237854532, 91.62462719040687},
    {130, 2000, 0.2, 0.017276763732382468, 178.06030930768458, 0.059465062926113193, 83.270981414653594, 98.699003206752952},
    {150, 1000, 0.3, 0.10365047989889123, 436.30565921217748, 0.14169746106449392, 109.88984395641319, 114.13267573600712},
    {170, 2000, 0.1, 0.025651019885364256, 242.80367825269406, 0.066221427004292301, 93.221306611027859, 112.58855883680133},
    {195, 2000, 0.05, 0.022538247334838772, 260.28645122835462, 0.069621005513677008, 89.909346034873254, 116.09429116674479},
    {20, 2000, 0.8, 0.00058249082217515858, 21.607555193326335, 0.042110675965850519, 16.447407376094755, 19.679815090066368},
    {-20, 2000, 0.5, 0.000016056145328315431, -20.074618004277244, 0.036331632093414082, -27.021761660651557, -20.044964101121956},
    {45, 101.325, 0.01, 0.00058953755565668035, 46.820580664969138, 0.90209555124863181, -20.76243347332591, 16.938667941760508},
    {70, 150, 0.99, 0.16129806699156414, 494.07270499519608, 0.82691749900528417, 69.767786075756675, 69.781447174694923},
};

class MoistAirRoundTripTest : public SubstanceTest {
 protected:
  void SetUp() override {
    SubstanceTest::SetUp();
    UseUnits(kSICelsius);
  }
  Extended Call(Slot slot, std::initializer_list<PropertyIndicator> kinds, std::initializer_list<Extended> values) {
    ErrCode = 0;
    Evaluate(kAirH2O, &TSubstanceObj::HumRat, {kT, kP, kR}, {20, 101.325L, 0.3L});
    ErrCode = 0;
    return Evaluate(kAirH2O, slot, kinds, values);
  }
};

TEST_F(MoistAirRoundTripTest, EveryFunctionGivesBackTheState) {
  // kinds: T, P, R, W, h, v, D, B in the state's order.
  enum Q { kTq, kPq, kRq, kWq, kHq, kVq, kDq, kBq };
  const PropertyIndicator kindOf[] = {kT, kP, kR, kW, kH, kV, kD, kB};
  struct CallRec {
    Slot slot;
    Q wanted;
    std::vector<Q> given;
  };
  const std::vector<CallRec> calls = {
      {&TSubstanceObj::HumRat, kWq, {kTq, kPq, kRq}},      {&TSubstanceObj::Enthalpy, kHq, {kTq, kPq, kRq}},
      {&TSubstanceObj::Volume, kVq, {kTq, kPq, kRq}},      {&TSubstanceObj::DewPoint, kDq, {kTq, kPq, kRq}},
      {&TSubstanceObj::WetBulb, kBq, {kTq, kPq, kRq}},     {&TSubstanceObj::RelHum, kRq, {kTq, kPq, kWq}},
      {&TSubstanceObj::RelHum, kRq, {kTq, kPq, kDq}},      {&TSubstanceObj::RelHum, kRq, {kTq, kPq, kBq}},
      {&TSubstanceObj::RelHum, kRq, {kHq, kPq, kWq}},      {&TSubstanceObj::HumRat, kWq, {kTq, kPq, kDq}},
      {&TSubstanceObj::HumRat, kWq, {kTq, kPq, kBq}},      {&TSubstanceObj::HumRat, kWq, {kHq, kPq, kRq}},
      {&TSubstanceObj::HumRat, kWq, {kTq, kPq, kHq}},      {&TSubstanceObj::Temperature, kTq, {kHq, kPq, kRq}},
      {&TSubstanceObj::Temperature, kTq, {kHq, kPq, kWq}}, {&TSubstanceObj::Temperature, kTq, {kRq, kPq, kWq}},
      {&TSubstanceObj::Temperature, kTq, {kBq, kPq, kWq}}, {&TSubstanceObj::DewPoint, kDq, {kTq, kPq, kWq}},
      {&TSubstanceObj::DewPoint, kDq, {kTq, kPq, kBq}},    {&TSubstanceObj::WetBulb, kBq, {kTq, kPq, kWq}},
      {&TSubstanceObj::WetBulb, kBq, {kTq, kPq, kDq}},     {&TSubstanceObj::WetBulb, kBq, {kHq, kPq, kWq}},
      {&TSubstanceObj::Enthalpy, kHq, {kTq, kPq, kWq}},    {&TSubstanceObj::Enthalpy, kHq, {kTq, kPq, kDq}},
      {&TSubstanceObj::Enthalpy, kHq, {kTq, kPq, kBq}},    {&TSubstanceObj::Volume, kVq, {kTq, kPq, kWq}},
      {&TSubstanceObj::Volume, kVq, {kTq, kPq, kDq}},      {&TSubstanceObj::Volume, kVq, {kRq, kPq, kWq}}};
  for (const MoistStateRec& st : kStates) {
    const Extended state[] = {st.T, st.P, st.R, st.W, st.h, st.v, st.D, st.B};
    for (const CallRec& c : calls) {
      std::string what = std::to_string(static_cast<double>(st.T)) + " C " + std::to_string(static_cast<double>(st.P)) +
                         " kPa R " + std::to_string(static_cast<double>(st.R)) + ": " + "TPRWhvDB"[c.wanted] + " from";
      for (Q q : c.given) what += std::string(" ") + "TPRWhvDB"[q];
      const Extended value = Call(c.slot, {kindOf[c.given[0]], kindOf[c.given[1]], kindOf[c.given[2]]},
                                  {state[c.given[0]], state[c.given[1]], state[c.given[2]]});
      const Extended expected = state[c.wanted];
      EXPECT_LE(ErrCode, 0) << what;
      // Temperatures within a millionth of their absolute value; the others
      // relative (h against 1 kJ/kg near its zero).
      const bool temperature = c.wanted == kTq || c.wanted == kDq || c.wanted == kBq;
      const Extended scale = temperature ? expected + 273.15L : std::max<Extended>(std::fabs(expected), 1e-12L);
      const Extended floor = c.wanted == kHq ? 1 : 0;
      EXPECT_NEAR(value, expected, 1e-6L * std::max(scale, floor)) << what;
    }
  }
}

// Inputs that describe no state of moist air end with a message, whichever
// function receives them.
TEST_F(MoistAirRoundTripTest, InputsOfNoStateAreRefused) {
  const struct {
    const char* name;
    Slot slot;
    std::initializer_list<PropertyIndicator> kinds;
    std::initializer_list<Extended> values;
    int32_t error;
  } cases[] = {
      // At 25 C and one atmosphere saturated air holds W = 0.0201.
      {"Enthalpy supersaturated", &TSubstanceObj::Enthalpy, {kT, kP, kW}, {25, 101.325L, 0.05L}, kMsgSupersaturated},
      {"DewPoint supersaturated", &TSubstanceObj::DewPoint, {kT, kP, kW}, {25, 101.325L, 0.05L}, kMsgSupersaturated},
      {"WetBulb supersaturated", &TSubstanceObj::WetBulb, {kT, kP, kW}, {25, 101.325L, 0.05L}, kMsgSupersaturated},
      {"Volume supersaturated", &TSubstanceObj::Volume, {kT, kP, kW}, {25, 101.325L, 0.05L}, kMsgSupersaturated},
      {"RelHum supersaturated", &TSubstanceObj::RelHum, {kT, kP, kW}, {25, 101.325L, 0.05L}, kMsgSupersaturated},
      {"Entropy supersaturated", &TSubstanceObj::Entropy, {kT, kP, kW}, {25, 101.325L, 0.05L}, kMsgSupersaturated},
      {"HumRat dew point above the dry bulb", &TSubstanceObj::HumRat, {kT, kP, kD}, {25, 101.325L, 30},
       kMsgSupersaturated},
      {"Temperature of more vapour than saturated", &TSubstanceObj::Temperature, {kH, kP, kW}, {60, 101.325L, 0.05L},
       kMsgSupersaturated},
      {"HumRat enthalpy above the saturated air's", &TSubstanceObj::HumRat, {kT, kP, kH}, {25, 101.325L, 200},
       kMsgSupersaturated},
      {"HumRat enthalpy below the dry air's", &TSubstanceObj::HumRat, {kT, kP, kH}, {25, 101.325L, 10},
       kMsgNegativeHumRat},
      {"HumRat wet bulb above the dry bulb", &TSubstanceObj::HumRat, {kT, kP, kB}, {25, 101.325L, 30},
       kMsgWetBulbAboveDryBulb},
      {"Enthalpy wet bulb above the dry bulb", &TSubstanceObj::Enthalpy, {kT, kP, kB}, {25, 101.325L, 30},
       kMsgWetBulbAboveDryBulb},
      {"HumRat at no pressure", &TSubstanceObj::HumRat, {kT, kP, kR}, {25, 0, 0.5L}, kMsgPressureNotPositive},
      {"Enthalpy at a negative pressure", &TSubstanceObj::Enthalpy, {kT, kP, kR}, {25, -10, 0.5L},
       kMsgPressureNotPositive},
      {"Volume at no pressure", &TSubstanceObj::Volume, {kT, kP, kW}, {25, 0, 0.01L}, kMsgPressureNotPositive},
  };
  for (const auto& c : cases) {
    Evaluate(kAirH2O, c.slot, c.kinds, c.values);
    EXPECT_EQ(ErrCode, c.error) << c.name;
    ErrCode = 0;
  }
}

}  // namespace moist_air_round_trip
