// Air and an ideal gas over a grid of states from 150 K to 3000 K and from
// 1 kPa to 5 MPa: each state's h, u, s and v, and every inverse call the gas
// offers, come back, with another gas called in between; values that
// describe no gas are refused. Over the whole span of each fit, every
// inverse gives back the state it was built from or refuses it.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "substances/SubstanceMessages.h"
#include "tests/substances/SubstanceFixture.h"

namespace ideal_gas_round_trip {

struct GasStateRec {
  Extended T, P;
  Extended hus[4];  // h, u, s, v
};

// Independent evaluations at 40 digits (mpmath): Air from its correlations
// and reference state, CO2 by integrating its cp from 298.15 K; kJ/kg,
// kJ/kg-K, m^3/kg.
const GasStateRec kAirStates[] = {
    {150, 1, {151.86378280033616, 108.80943456148423, 6.3394656301897458, 43.054348238851931}},
    {150, 100, {151.86378280033616, 108.80943456148423, 5.0176482909450138, 0.43054348238851931}},
    {150, 5000, {151.86378280033616, 108.80943456148423, 3.8947842856509902, 0.0086108696477703862}},
    {250, 1, {250.12552789991752, 178.3682808351643, 6.8399908075055156, 71.757247064753218}},
    {250, 100, {250.12552789991752, 178.3682808351643, 5.5181734682607836, 0.71757247064753218}},
    {250, 5000, {250.12552789991752, 178.3682808351643, 4.39530946296676, 0.014351449412950644}},
    {300, 1, {300.42999999999995, 214.32130352229608, 7.0234173378638453, 86.108696477703862}},
    {300, 100, {300.42999999999995, 214.32130352229608, 5.7015999986191133, 0.86108696477703862}},
    {300, 5000, {300.42999999999995, 214.32130352229608, 4.5787359933250897, 0.017221739295540772}},
    {500, 1, {503.15229360465149, 359.63779947514505, 7.5407496036226803, 143.51449412950644}},
    {500, 100, {503.15229360465149, 359.63779947514505, 6.2189322643779483, 1.4351449412950644}},
    {500, 5000, {503.15229360465149, 359.63779947514505, 5.0960682590839247, 0.028702898825901287}},
    {800, 1, {822.03774747776028, 592.41455687054999, 8.0390228519503149, 229.6231906072103}},
    {800, 100, {822.03774747776028, 592.41455687054999, 6.7172055127055829, 2.296231906072103}},
    {800, 5000, {822.03774747776028, 592.41455687054999, 5.5943415074115593, 0.04592463812144206}},
    {1200, 1, {1277.571379841961, 933.13659393114551, 8.4997556070545028, 344.43478591081545}},
    {1200, 100, {1277.571379841961, 933.13659393114551, 7.1779382678097707, 3.4443478591081545}},
    {1200, 5000, {1277.571379841961, 933.13659393114551, 6.0550742625157472, 0.06888695718216309}},
    {2000, 1, {2251.0830305316913, 1677.0250540136655, 9.1197358227201399, 574.05797651802575}},
    {2000, 100, {2251.0830305316913, 1677.0250540136655, 7.7979184834754079, 5.7405797651802575}},
    {2000, 5000, {2251.0830305316913, 1677.0250540136655, 6.6750544781813843, 0.11481159530360515}},
    {3000, 1, {3523.5877743358456, 2662.5008095588069, 9.6351215489028678, 861.08696477703862}},
    {3000, 100, {3523.5877743358456, 2662.5008095588069, 8.3133042096581358, 8.6108696477703862}},
    {3000, 5000, {3523.5877743358456, 2662.5008095588069, 7.1904402043641122, 0.17221739295540772}},
};

const GasStateRec kCO2States[] = {
    {260, 1, {-8972.8036959267669, -9021.9227234205183, 5.6134787767362585, 49.11902749375142}},
    {260, 100, {-8972.8036959267669, -9021.9227234205183, 4.7434730806633608, 0.4911902749375142}},
    {260, 5000, {-8972.8036959267669, -9021.9227234205183, 4.0044162900486948, 0.009823805498750284}},
    {300, 1, {-8940.0486560813508, -8996.7244570356793, 5.7305806042261353, 56.675800954328562}},
    {300, 100, {-8940.0486560813508, -8996.7244570356793, 4.8605749081532376, 0.56675800954328562}},
    {300, 5000, {-8940.0486560813508, -8996.7244570356793, 4.1215181175385715, 0.011335160190865712}},
    {400, 1, {-8850.8266221690744, -8926.3943567748458, 5.9865915306837897, 75.567734605771416}},
    {400, 100, {-8850.8266221690744, -8926.3943567748458, 5.116585834610892, 0.75567734605771416}},
    {400, 5000, {-8850.8266221690744, -8926.3943567748458, 4.377529043996226, 0.015113546921154283}},
    {600, 1, {-8648.551711702414, -8761.9033136110711, 6.3948039530990503, 113.35160190865712}},
    {600, 100, {-8648.551711702414, -8761.9033136110711, 5.5247982570261526, 1.1335160190865712}},
    {600, 5000, {-8648.551711702414, -8761.9033136110711, 4.7857414664114866, 0.022670320381731425}},
    {900, 1, {-8305.4379453531992, -8475.4653482161849, 6.8568038231464269, 170.02740286298569}},
    {900, 100, {-8305.4379453531992, -8475.4653482161849, 5.9867981270735292, 1.7002740286298569}},
    {900, 5000, {-8305.4379453531992, -8475.4653482161849, 5.2477413364588631, 0.034005480572597137}},
    {1300, 1, {-7803.7336273159021, -8049.3287647846592, 7.3169527055860113, 245.5951374687571}},
    {1300, 100, {-7803.7336273159021, -8049.3287647846592, 6.4469470095131136, 2.455951374687571}},
    {1300, 5000, {-7803.7336273159021, -8049.3287647846592, 5.7078902188984476, 0.04911902749375142}},
    {2000, 1, {-6864.9954695467262, -7242.8341425755833, 7.8934971414741612, 377.83867302885708}},
    {2000, 100, {-6864.9954695467262, -7242.8341425755833, 7.0234914454012635, 3.7783867302885708}},
    {2000, 5000, {-6864.9954695467262, -7242.8341425755833, 6.2844346547865975, 0.075567734605771416}},
    {3000, 1, {-5470.0090028059526, -6036.7670123492382, 8.4585861216327692, 566.75800954328562}},
    {3000, 100, {-5470.0090028059526, -6036.7670123492382, 7.5885804255598715, 5.6675800954328562}},
    {3000, 5000, {-5470.0090028059526, -6036.7670123492382, 6.8495236349452055, 0.11335160190865712}},
};

class IdealGasRoundTripTest : public SubstanceTest {
 protected:
  Extended Call(int32_t code, Slot slot, std::initializer_list<PropertyIndicator> kinds,
                std::initializer_list<Extended> values) {
    // Another gas's call first, so that nothing of the last call answers.
    ErrCode = 0;
    Evaluate(kN2, &TSubstanceObj::Enthalpy, {kT}, {555});
    ErrCode = 0;
    return Evaluate(code, slot, kinds, values);
  }
};

TEST_F(IdealGasRoundTripTest, EveryInverseGivesBackItsState) {
  const struct {
    const char* name;
    int32_t code;
    const GasStateRec* states;
    size_t count;
  } gases[] = {{"Air", kAir, kAirStates, std::size(kAirStates)}, {"CO2", kCO2, kCO2States, std::size(kCO2States)}};
  // What each function is asked with: the slot, the property it gives and
  // the kinds of its arguments.
  struct CallRec {
    Slot slot;
    PropertyIndicator wanted;
    std::vector<PropertyIndicator> kinds;
  };
  const std::vector<CallRec> calls = {
      {&TSubstanceObj::Enthalpy, kH, {kT}},         {&TSubstanceObj::IntEnergy, kU, {kT}},
      {&TSubstanceObj::Entropy, kS, {kT, kP}},      {&TSubstanceObj::Volume, kV, {kT, kP}},
      {&TSubstanceObj::Temperature, kT, {kH}},      {&TSubstanceObj::Temperature, kT, {kU}},
      {&TSubstanceObj::Temperature, kT, {kP, kS}},  {&TSubstanceObj::Temperature, kT, {kS, kV}},
      {&TSubstanceObj::Temperature, kT, {kP, kV}},  {&TSubstanceObj::Pressure, kP, {kT, kS}},
      {&TSubstanceObj::Pressure, kP, {kT, kV}},     {&TSubstanceObj::Pressure, kP, {kS, kV}},
      {&TSubstanceObj::Pressure, kP, {kH, kS}},     {&TSubstanceObj::Pressure, kP, {kU, kV}},
      {&TSubstanceObj::Volume, kV, {kT, kS}},       {&TSubstanceObj::Volume, kV, {kP, kS}},
      {&TSubstanceObj::Volume, kV, {kH, kP}},       {&TSubstanceObj::Volume, kV, {kU, kS}},
      {&TSubstanceObj::Entropy, kS, {kT, kV}},      {&TSubstanceObj::Entropy, kS, {kP, kV}},
      {&TSubstanceObj::Entropy, kS, {kH, kP}},      {&TSubstanceObj::Entropy, kS, {kU, kV}},
      {&TSubstanceObj::Enthalpy, kH, {kU}},         {&TSubstanceObj::Enthalpy, kH, {kP, kV}},
      {&TSubstanceObj::Enthalpy, kH, {kP, kS}},     {&TSubstanceObj::Enthalpy, kH, {kS, kV}},
      {&TSubstanceObj::IntEnergy, kU, {kH}},        {&TSubstanceObj::IntEnergy, kU, {kP, kV}},
      {&TSubstanceObj::IntEnergy, kU, {kS, kV}}};
  for (const auto& gas : gases) {
    for (size_t n = 0; n < gas.count; ++n) {
      const GasStateRec& st = gas.states[n];
      Extended state[7] = {0, st.T, st.P, st.hus[0], st.hus[1], st.hus[2], st.hus[3]};
      for (const CallRec& c : calls) {
        std::string what = std::string(gas.name) + " " + std::to_string(static_cast<double>(st.T)) + " K " +
                           std::to_string(static_cast<double>(st.P)) + " kPa, " + "?TPHUSV"[c.wanted] + " from";
        for (PropertyIndicator k : c.kinds) what += std::string(" ") + "?TPHUSV"[k];
        const Extended value = c.kinds.size() == 1 ? Call(gas.code, c.slot, {c.kinds[0]}, {state[c.kinds[0]]})
                                                   : Call(gas.code, c.slot, {c.kinds[0], c.kinds[1]},
                                                          {state[c.kinds[0]], state[c.kinds[1]]});
        const Extended expected = state[c.wanted];
        EXPECT_LE(ErrCode, 0) << what;
        EXPECT_NEAR(value, expected, 1e-8L * std::max<Extended>(std::fabs(expected), 1)) << what;
      }
    }
  }
}

// A volume or pressure not above zero, or a negative absolute temperature,
// describes no gas: each is refused where the formulas would answer with a
// negative or infinite value. (A pressure in the entropy's logarithm keeps
// that logarithm's message.)
TEST_F(IdealGasRoundTripTest, ValuesOfNoGasAreRefused) {
  const struct {
    const char* name;
    int32_t code;
    Slot slot;
    std::initializer_list<PropertyIndicator> kinds;
    std::initializer_list<Extended> values;
    int32_t error;
  } cases[] = {
      {"Pressure(Air,T=300,v=-1)", kAir, &TSubstanceObj::Pressure, {kT, kV}, {300, -1}, kMsgVolumeNotPositive},
      {"Pressure(Air,T=300,v=0)", kAir, &TSubstanceObj::Pressure, {kT, kV}, {300, 0}, kMsgVolumeNotPositive},
      {"Temperature(Air,P=100,v=-1)", kAir, &TSubstanceObj::Temperature, {kP, kV}, {100, -1}, kMsgVolumeNotPositive},
      {"Entropy(CO2,T=300,v=0)", kCO2, &TSubstanceObj::Entropy, {kT, kV}, {300, 0}, kMsgVolumeNotPositive},
      {"Temperature(Air,P=-100,v=1)", kAir, &TSubstanceObj::Temperature, {kP, kV}, {-100, 1}, kMsgPressureNotPositive},
      {"Volume(Air,T=300,P=0)", kAir, &TSubstanceObj::Volume, {kT, kP}, {300, 0}, kMsgPressureNotPositive},
      {"Volume(CO2,h=0,P=-5)", kCO2, &TSubstanceObj::Volume, {kH, kP}, {-8940, -5}, kMsgPressureNotPositive},
      {"Pressure(Air,T=-5,v=1)", kAir, &TSubstanceObj::Pressure, {kT, kV}, {-5, 1}, kMsgNegativeTemperature},
      {"Entropy(Air,T=300,P=0)", kAir, &TSubstanceObj::Entropy, {kT, kP}, {300, 0}, kMsgLogArgument},
  };
  for (const auto& c : cases) {
    Evaluate(c.code, c.slot, c.kinds, c.values);
    EXPECT_EQ(ErrCode, c.error) << c.name;
    ErrCode = 0;
  }
}

// States that inverses once answered with another temperature, or refused as
// negative: each comes back to the temperature it was computed at.
TEST_F(IdealGasRoundTripTest, StatesOnceLostComeBack) {
  const struct {
    const char* name;
    int32_t code;
    Extended T, P;
  } cases[] = {{"CH4 2327.02 K", kCH4, 2327.02L, 1244.72L}, {"CH4 3400 K", kCH4, 3400, 100},
               {"NO2 2171 K", kNO2, 2171, 100},            {"NO2 2500 K", kNO2, 2500, 1000},
               {"NO2 2778 K", kNO2, 2778, 100},            {"H2O 3251 K", kH2O, 3251, 100},
               {"H2O 3497 K", kH2O, 3497, 5000},
               // Far above the fits' ranges, where cp goes on rising, and far
               // below O2's, where it stays positive: a start from cp0 lies
               // decades from the answer.
               {"C3H8 7000 K", kC3H8, 7000, 1000},         {"C4H10 7000 K", 7, 7000, 100},
               {"SO2 7000 K", kSO2, 7000, 1244.72L},       {"C3H8 40000 K", kC3H8, 40000, 50000},
               {"O2 20 K", kO2, 20, 1},                    {"NO2 20 K", kNO2, 20, 1244.72L}};
  for (const auto& c : cases) {
    const Extended s = Call(c.code, &TSubstanceObj::Entropy, {kT, kP}, {c.T, c.P});
    const Extended v = Call(c.code, &TSubstanceObj::Volume, {kT, kP}, {c.T, c.P});
    EXPECT_NEAR(Call(c.code, &TSubstanceObj::Temperature, {kP, kS}, {c.P, s}), c.T, 1e-7L * c.T) << c.name;
    EXPECT_LE(ErrCode, 0) << c.name << " from P, s";
    EXPECT_NEAR(Call(c.code, &TSubstanceObj::Temperature, {kS, kV}, {s, v}), c.T, 1e-7L * c.T) << c.name;
    EXPECT_LE(ErrCode, 0) << c.name << " from s, v";
  }
}

// Above and below the span where a fit's specific heat is positive its h and
// s turn back (CH4's above 8546.3 K), so values beyond what the span reaches
// have no state, and temperatures outside it none either. The limits were
// found independently by bisection of the fits.
TEST_F(IdealGasRoundTripTest, ValuesBeyondTheFitsReachAreRefused) {
  const Extended sTop = Call(kCH4, &TSubstanceObj::Entropy, {kT, kP}, {8500, 1244.72L});
  const Extended vTop = Call(kCH4, &TSubstanceObj::Volume, {kT, kP}, {8500, 1244.72L});
  const Extended hTop = Call(kCH4, &TSubstanceObj::Enthalpy, {kT}, {8500});
  const Extended uHigh = Call(kCH4, &TSubstanceObj::IntEnergy, {kT}, {7900});
  const Extended uLow = Call(kN2, &TSubstanceObj::IntEnergy, {kT}, {170});
  const Extended sLow = Call(kN2, &TSubstanceObj::Entropy, {kT, kP}, {160, 100});
  const Extended vLow = Call(kN2, &TSubstanceObj::Volume, {kT, kP}, {160, 100});
  const Extended sMid = Call(kN2, &TSubstanceObj::Entropy, {kT, kP}, {170, 100});
  const Extended vMid = Call(kN2, &TSubstanceObj::Volume, {kT, kP}, {170, 100});
  // The least entropy N2's fit reaches at 100 kPa, at the crossing of its cp.
  const Extended sBottom = Call(kN2, &TSubstanceObj::Entropy, {kT, kP}, {155.4622L, 100});
  const struct {
    const char* name;
    int32_t code;
    Slot slot;
    std::initializer_list<PropertyIndicator> kinds;
    std::initializer_list<Extended> values;
    const char* range;
    const char* provided;
  } cases[] = {
      {"SpecHeat(CH4,T=10000)", kCH4, &TSubstanceObj::SpecHeat, {kT}, {10000}, "T < 8546.302 [K]", "10000.000 K"},
      {"Enthalpy(CH4,T=8546.31)", kCH4, &TSubstanceObj::Enthalpy, {kT}, {8546.31L}, "T < 8546.302 [K]",
       "8546.310 K"},
      {"SpecHeat(N2,T=155.456)", kN2, &TSubstanceObj::SpecHeat, {kT}, {155.456L}, "155.463 < T [K]", "155.456 K"},
      {"SpecHeat(H2O,T=12000)", kH2O, &TSubstanceObj::SpecHeat, {kT}, {12000}, "T < 11847.820 [K]", "12000.000 K"},
      // No state has these values: no temperature the search passed is
      // named, only the side of the span where the state would lie.
      {"Temperature(CH4,P,s above the top)", kCH4, &TSubstanceObj::Temperature, {kP, kS}, {1244.72L, sTop + 0.5L},
       "T < 8546.302 [K]", "above 8546.302 K (the state that these values give)"},
      {"Temperature(CH4,h above the top)", kCH4, &TSubstanceObj::Temperature, {kH}, {hTop + 5000},
       "T < 8546.302 [K]", "above 8546.302 K (the state that these values give)"},
      {"Temperature(N2,P,s below the bottom)", kN2, &TSubstanceObj::Temperature, {kP, kS}, {100, sBottom - 0.01L},
       "155.463 < T [K]", "below 155.463 K (the state that these values give)"},
      // Where cv = cp - R is not positive, from 8200.88 K up, u and s at a
      // volume turn back, and the values they pass through there are met
      // again lower down: from and to the CH4 state whose u, or s at its
      // volume, is that of 8546.3 K, where cp itself ends. Both states are
      // named (the second found independently by bisection, mpmath).
      {"Temperature(CH4,s,v at 8500 K)", kCH4, &TSubstanceObj::Temperature, {kS, kV}, {sTop, vTop},
       "T < 7862.666 [K]", "7907.181 K and 8500.000 K (two states have these values)"},
      {"Temperature(CH4,u at 7900 K)", kCH4, &TSubstanceObj::Temperature, {kU}, {uHigh}, "T < 7853.102 [K]",
       "7900.000 K and 8499.996 K (two states have these values)"},
      {"Temperature(N2,u at 170 K)", kN2, &TSubstanceObj::Temperature, {kU}, {uLow}, "175.220 < T [K]",
       "159.819 K and 170.000 K (two states have these values)"},
      {"Temperature(N2,s,v at 160 K)", kN2, &TSubstanceObj::Temperature, {kS, kV}, {sLow, vLow}, "175.684 < T [K]",
       "160.000 K and 169.901 K (two states have these values)"},
      {"Temperature(N2,s,v at 170 K)", kN2, &TSubstanceObj::Temperature, {kS, kV}, {sMid, vMid}, "175.684 < T [K]",
       "159.916 K and 170.000 K (two states have these values)"},
  };
  for (const auto& c : cases) {
    ErrParam = {};
    Call(c.code, c.slot, c.kinds, c.values);
    EXPECT_EQ(ErrCode, kMsgTemperatureOutOfRange) << c.name;
    EXPECT_EQ(ErrParam[1], c.range) << c.name;
    EXPECT_EQ(ErrParam[2], c.provided) << c.name;
  }
}

// Every ideal gas from well below to well above its fit's range, at low and
// high pressure: a state the forward calls accept comes back from each
// inverse, or is refused with the range message naming it and the second
// state that has its values (near the ends of a span, where u and s at a
// volume turn back); inside the fit's range every trip answers. Never
// another temperature.
TEST_F(IdealGasRoundTripTest, AcrossEachFitEveryTripComesBackOrIsRefused) {
  const struct {
    const char* name;
    int32_t code;
    Extended Tmin, Tmax;
  } gases[] = {{"Air", kAir, 100, 3500},  {"CH4", kCH4, 250, 3500}, {"C2H6", 5, 250, 1500},
               {"C3H8", kC3H8, 250, 1500}, {"C4H10", 7, 250, 1500}, {"N2", kN2, 250, 3500},
               {"O2", kO2, 250, 3500},     {"CO2", kCO2, 250, 3500}, {"CO", kCO, 250, 3500},
               {"H2", kH2, 250, 3500},     {"H2O", kH2O, 250, 3500}, {"NO2", kNO2, 250, 3500},
               {"SO2", kSO2, 250, 1500},   {"NO", kNO, 250, 3500}};
  const Extended temperatures[] = {20,   60,   140,  150,  160,  170,  250,  400,   800,   1500,
                                   2200, 2800, 3300, 3500, 5000, 8000, 8400, 11000, 20000, 40000};
  const Extended pressures[] = {1, 1244.72L, 50000};
  struct InverseRec {
    const char* name;
    Slot slot;
    std::vector<PropertyIndicator> kinds;
  };
  const InverseRec inverses[] = {{"T(h)", &TSubstanceObj::Temperature, {kH}},
                                 {"T(u)", &TSubstanceObj::Temperature, {kU}},
                                 {"T(P,s)", &TSubstanceObj::Temperature, {kP, kS}},
                                 {"T(s,v)", &TSubstanceObj::Temperature, {kS, kV}},
                                 {"T(P,v)", &TSubstanceObj::Temperature, {kP, kV}},
                                 {"v(h,P)/P", &TSubstanceObj::Volume, {kH, kP}},
                                 {"v(u,s)/P", &TSubstanceObj::Volume, {kU, kS}}};
  for (const auto& gas : gases) {
    for (const Extended T : temperatures) {
      for (const Extended P : pressures) {
        bool refused = false;
        auto forward = [&](Slot slot, std::initializer_list<PropertyIndicator> kinds,
                           std::initializer_list<Extended> values) {
          const Extended value = Call(gas.code, slot, kinds, values);
          refused = refused || ErrCode > 0;
          return value;
        };
        const Extended state[7] = {0,
                                   T,
                                   P,
                                   forward(&TSubstanceObj::Enthalpy, {kT}, {T}),
                                   forward(&TSubstanceObj::IntEnergy, {kT}, {T}),
                                   forward(&TSubstanceObj::Entropy, {kT, kP}, {T, P}),
                                   forward(&TSubstanceObj::Volume, {kT, kP}, {T, P})};
        if (refused) continue;  // no state of the fit
        const bool inRange = T >= gas.Tmin && T <= gas.Tmax;
        for (const InverseRec& inverse : inverses) {
          const std::string what = std::string(gas.name) + " " + std::to_string(static_cast<double>(T)) + " K " +
                                   std::to_string(static_cast<double>(P)) + " kPa " + inverse.name;
          ErrParam = {};
          const Extended value =
              inverse.kinds.size() == 1
                  ? Call(gas.code, inverse.slot, {inverse.kinds[0]}, {state[inverse.kinds[0]]})
                  : Call(gas.code, inverse.slot, {inverse.kinds[0], inverse.kinds[1]},
                         {state[inverse.kinds[0]], state[inverse.kinds[1]]});
          if (ErrCode > 0) {
            EXPECT_FALSE(inRange) << what << " refused: " << ErrParam[1] << " " << ErrParam[2];
            EXPECT_EQ(ErrCode, kMsgTemperatureOutOfRange) << what;
            // Only where a second state has the values, and then the
            // state's own temperature is one of the two named.
            const std::string& named = ErrParam[2];
            const size_t second = named.find(" K and ");
            ASSERT_NE(second, std::string::npos) << what << ": " << named;
            EXPECT_NE(named.find(" K (two states have these values)"), std::string::npos) << what << ": " << named;
            const Extended first = std::strtold(named.c_str(), nullptr);
            const Extended other = std::strtold(named.c_str() + second + 7, nullptr);
            EXPECT_LE(std::min(std::fabs(first - T), std::fabs(other - T)), 1e-3L) << what << ": " << named;
            continue;
          }
          // A volume found stands for the temperature R T / P it gives.
          const Extended answer = inverse.slot == &TSubstanceObj::Volume ? T * value / state[6] : value;
          EXPECT_NEAR(answer, T, 1e-6L * T) << what;
        }
      }
    }
  }
}

}  // namespace ideal_gas_round_trip
