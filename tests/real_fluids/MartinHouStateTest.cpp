// States of the Martin-Hou refrigerants: values of the equation of state
// evaluated independently (mpmath, 30 digits, from the published equation)
// and the inversions of every pair.
#include <algorithm>
#include <cmath>

#include "tests/real_fluids/MartinHouFixture.h"

TEST_F(MartinHouTest, R134aStatesOfTheEquation) {
  ExpectR134a({
      {"P at 500 R, x 0.5", &TSubstanceObj::Pressure, {T, X}, {500, 0.5L}, 50.0971876},
      {"v at 500 R, x 0.5", &TSubstanceObj::Volume, {T, X}, {500, 0.5L}, 0.476411859},
      {"h at 500 R, x 0.5", &TSubstanceObj::Enthalpy, {T, X}, {500, 0.5L}, 65.4502972},
      {"s at 500 R, x 0.5", &TSubstanceObj::Entropy, {T, X}, {500, 0.5L}, 0.134861933},
      {"u at 500 R, x 0.5", &TSubstanceObj::IntEnergy, {T, X}, {500, 0.5L}, 61.0327738},
      {"v at 560 R, 20 psia", &TSubstanceObj::Volume, {T, P}, {560, 20}, 2.87240644},
      {"h at 560 R, 20 psia", &TSubstanceObj::Enthalpy, {T, P}, {560, 20}, 122.037454},
      {"s at 560 R, 20 psia", &TSubstanceObj::Entropy, {T, P}, {560, 20}, 0.263344032},
      {"u at 560 R, 20 psia", &TSubstanceObj::IntEnergy, {P, T}, {20, 560}, 111.404380},
  });
}

TEST_F(MartinHouTest, FileRecordsGiveTheirVapourPressures) {
  const struct {
    int32_t code;
    Extended T;
    double P;
  } cases[] = {
      {kR22, 459.67L, 38.6403289}, {kR22, 500, 83.6578880}, {kR12, 459.67L, 23.8341722}, {kR12, 500, 51.9409026},
  };
  for (const auto& c : cases) {
    const Extended P = Value(c.code, &TSubstanceObj::Pressure, {X, T}, {0, c.T});
    EXPECT_EQ(ErrCode, 0);
    ExpectRelative(P, c.P, 2e-6, SubstanceTable[c.code].Name);
  }
}

// R13 and R114 from their 1974 blocks: the normal boiling points (-81.45 °C
// and 3.78 °C), a vapour 60 R above them at one atmosphere and a vapour
// pressure, from the published equations (mpmath, 30 digits).
TEST_F(MartinHouTest, R13AndR114FromTheirBlocks) {
  const struct {
    int32_t code;
    double boiling, vapourVolume, psatAt500;
  } cases[] = {{kR13, 345.0667949, 2.761357592, 320.9321259}, {kR114, 498.4766596, 2.318962719, 15.17729653}};
  for (const auto& c : cases) {
    const std::string name = SubstanceTable[c.code].Name;
    ExpectRelative(Value(c.code, &TSubstanceObj::Temperature, {P, X}, {14.696L, 0}), c.boiling, 1e-7, name);
    EXPECT_EQ(ErrCode, 0) << name;
    ExpectRelative(Value(c.code, &TSubstanceObj::Volume, {T, P}, {c.boiling + 60, 14.696L}), c.vapourVolume, 2e-6,
                   name);
    ExpectRelative(Value(c.code, &TSubstanceObj::Pressure, {T, X}, {500, 0}), c.psatAt500, 2e-6, name);
    EXPECT_EQ(ErrCode, 0) << name;
  }
  UseUnits(kSICelsius);
  ExpectRelative(Make(kR13)->T_crit(), (543.6 - 491.67) / 1.8, 1e-9, "R13 TCrit");
  ExpectRelative(Make(kR114)->T_crit(), (753.95 - 491.67) / 1.8, 1e-9, "R114 TCrit");
}

TEST_F(MartinHouTest, EveryPairReturnsItsTemperature) {
  // The vapour at 560 R and 20 psia and the two-phase state at 500 R, x 0.3.
  const Extended h = Value(kR134a, &TSubstanceObj::Enthalpy, {T, P}, {560, 20});
  const Extended s = Value(kR134a, &TSubstanceObj::Entropy, {T, P}, {560, 20});
  const Extended v = Value(kR134a, &TSubstanceObj::Volume, {T, P}, {560, 20});
  const Extended u = Value(kR134a, &TSubstanceObj::IntEnergy, {T, P}, {560, 20});
  struct Case {
    const char* name;
    std::initializer_list<PropertyIndicator> kinds;
    std::initializer_list<Extended> values;
  };
  const Case vapour[] = {
      {"P h", {P, H}, {20, h}}, {"P s", {P, S}, {20, s}}, {"P v", {P, V}, {20, v}}, {"P u", {P, U}, {20, u}},
      {"h s", {H, S}, {h, s}},  {"u s", {U, S}, {u, s}},  {"h v", {H, V}, {h, v}},  {"u v", {U, V}, {u, v}},
      {"s v", {S, V}, {s, v}},
  };
  for (const Case& c : vapour) {
    MHLastFluid = kMHNoCachedFluid;
    const Extended T0 = Value(kR134a, &TSubstanceObj::Temperature, c.kinds, c.values);
    EXPECT_EQ(ErrCode, 0) << c.name;
    ExpectRelative(T0, 560, 1e-4, c.name);
    EXPECT_EQ(MHStateCache[6], kMHVapour) << c.name;
  }
  // Temperature-given pairs give the pressure back.
  const Case byT[] = {{"T h", {T, H}, {560, h}}, {"T s", {T, S}, {560, s}}, {"T v", {T, V}, {560, v}},
                      {"T u", {T, U}, {560, u}}};
  for (const Case& c : byT) {
    const Extended P0 = Value(kR134a, &TSubstanceObj::Pressure, c.kinds, c.values);
    EXPECT_EQ(ErrCode, 0) << c.name;
    ExpectRelative(P0, 20, 1e-4, c.name);
  }
}

TEST_F(MartinHouTest, TwoPhasePairsAgree) {
  const Extended x = 0.3L;
  const Extended h = Value(kR134a, &TSubstanceObj::Enthalpy, {T, X}, {500, x});
  const Extended s = Value(kR134a, &TSubstanceObj::Entropy, {T, X}, {500, x});
  const Extended v = Value(kR134a, &TSubstanceObj::Volume, {T, X}, {500, x});
  const Extended u = Value(kR134a, &TSubstanceObj::IntEnergy, {T, X}, {500, x});
  const Extended Ps = Value(kR134a, &TSubstanceObj::Pressure, {T, X}, {500, x});
  struct Case {
    const char* name;
    std::initializer_list<PropertyIndicator> kinds;
    std::initializer_list<Extended> values;
  };
  const Case cases[] = {
      {"P x", {P, X}, {Ps, x}}, {"P h", {P, H}, {Ps, h}}, {"P s", {P, S}, {Ps, s}}, {"P v", {P, V}, {Ps, v}},
      {"h x", {H, X}, {h, x}},  {"u x", {U, X}, {u, x}},  {"s x", {S, X}, {s, x}},  {"v x", {V, X}, {v, x}},
      {"h s", {H, S}, {h, s}},  {"h v", {H, V}, {h, v}},  {"s v", {S, V}, {s, v}},  {"u v", {U, V}, {u, v}},
      {"u s", {U, S}, {u, s}},  {"T h", {T, H}, {500, h}}, {"T s", {T, S}, {500, s}}, {"T v", {T, V}, {500, v}},
      {"T u", {T, U}, {500, u}},
  };
  for (const Case& c : cases) {
    MHLastFluid = kMHNoCachedFluid;
    // A property that is not among the given ones.
    const auto given = [&](PropertyIndicator kind) { return std::count(c.kinds.begin(), c.kinds.end(), kind) > 0; };
    const Slot slot = !given(H) ? &TSubstanceObj::Enthalpy : !given(S) ? &TSubstanceObj::Entropy : &TSubstanceObj::Volume;
    Value(kR134a, slot, c.kinds, c.values);
    EXPECT_EQ(ErrCode, 0) << c.name;
    ExpectRelative(MHStateCache[0], 500, 1e-4, c.name);
    EXPECT_NEAR(static_cast<double>(MHStateCache[6]), 0.3, 2e-3) << c.name;
  }
}

TEST_F(MartinHouTest, EveryBuiltInFluid) {
  // Saturation pressures at 0 °C of the records' own vapour-pressure lines
  // (kPa; mpmath), the dew line of the blends at x = 1.
  UseUnits(kSIKelvin);
  const struct {
    int32_t code;
    Extended x;
    double P;
  } lines[] = {
      {3, 0, 429.51338},    {41, 0, 429.51338},  {kR123, 0, 32.680108},  {32, 0, 474.20508},
      {39, 0, 474.20508},   {38, 0, 28.121908},  {45, 0, 799.35209},     {45, 1, 796.902127},
      {44, 0, 567.91065},   {44, 1, 460.881358}, {46, 0, 610.19646},     {46, 1, 600.290344},
      {63, 0, 624.39587},   {63, 1, 624.39587},
  };
  for (const auto& c : lines) {
    const Extended P0 = Value(c.code, &TSubstanceObj::Pressure, {T, X}, {273.15L, c.x});
    EXPECT_EQ(ErrCode, 0) << SubstanceTable[c.code].Name;
    ExpectRelative(P0, c.P, 2e-6, SubstanceTable[c.code].Name);
  }
  // Every record puts h = 0 and s = 0 at its saturated (bubble) liquid of
  // −40 °F.
  UseUnits(kEnglishRankine);
  // (R14 is supercritical there.)
  for (int32_t code : {kR11, kR12, kR13, kR22, kR114, kR500, kR502, 19, 3, kR123, 32, 38, 44, kR410A, 46, 63}) {
    const Extended h = Value(code, &TSubstanceObj::Enthalpy, {T, X}, {419.67L, 0});
    const Extended s = Value(code, &TSubstanceObj::Entropy, {T, X}, {419.67L, 0});
    EXPECT_EQ(ErrCode, 0) << SubstanceTable[code].Name;
    // R502's published constants leave it 0.15 Btu/lbm off.
    EXPECT_NEAR(static_cast<double>(h), 0, code == kR502 ? 0.16 : 0.01) << SubstanceTable[code].Name;
    EXPECT_NEAR(static_cast<double>(s), 0, 2e-4) << SubstanceTable[code].Name;
  }
  // Ammonia and R717 are one fluid: the generalized block's saturated vapour
  // of 540 R (mpmath).
  for (int32_t code : {3, 41}) {
    ExpectRelative(Value(code, &TSubstanceObj::Enthalpy, {T, X}, {540, 1}), 630.595386, 2e-6, "Ammonia h");
    ExpectRelative(Value(code, &TSubstanceObj::Volume, {T, X}, {540, 1}), 1.94411952, 2e-6, "Ammonia v");
  }
  // R410A's published block: the vapour of 320 K and 1 MPa.
  UseUnits(kSIKelvin);
  ExpectRelative(Value(kR410A, &TSubstanceObj::Volume, {T, P}, {320, 1000}), 0.0327290348, 2e-6, "R410A v");
}

TEST_F(MartinHouTest, BlendsAndTheirTransport) {
  UseUnits(kSIKelvin);
  // A pressure between the lines: R410A's temperatures of x = 0 and 1 differ,
  // R507A's (one line) do not.
  const Extended Tb = Value(kR410A, &TSubstanceObj::Temperature, {P, X}, {800, 0});
  const Extended Td = Value(kR410A, &TSubstanceObj::Temperature, {P, X}, {800, 1});
  EXPECT_GT(Td - Tb, 0.05L);
  EXPECT_EQ(Value(63, &TSubstanceObj::Temperature, {P, X}, {800, 0}),
            Value(63, &TSubstanceObj::Temperature, {P, X}, {800, 1}));
  // R407C's polynomial at 300 K and a low density: the dilute part alone
  // within the density terms' share.
  const Extended mu = Value(44, &TSubstanceObj::Viscosity, {T, P}, {300, 1});
  EXPECT_EQ(ErrCode, 0);
  EXPECT_NEAR(static_cast<double>(mu), 12.33755e-6, 2e-9);
  const Extended k = Value(44, &TSubstanceObj::Conductivity, {T, P}, {300, 1});
  EXPECT_NEAR(static_cast<double>(k), (-9.628 + 0.07638 * 300) / 1000, 1e-5);
  Value(44, &TSubstanceObj::Conductivity, {T, X}, {280, 0.5L});
  EXPECT_EQ(ErrCode, 214);
  EXPECT_EQ(ErrParam[1], "Conductivity");
}

TEST_F(MartinHouTest, CompressedLiquidByEveryPressurePair) {
  // The liquid of 500 R at 100 psia, given by P and one more property: each
  // pair finds a liquid at about 500 R with the given pressure.
  const Extended h = Value(kR134a, &TSubstanceObj::Enthalpy, {T, P}, {500, 100});
  const Extended s = Value(kR134a, &TSubstanceObj::Entropy, {T, P}, {500, 100});
  const Extended u = Value(kR134a, &TSubstanceObj::IntEnergy, {T, P}, {500, 100});
  const Extended v = Value(kR134a, &TSubstanceObj::Volume, {T, P}, {500, 100});
  const struct {
    const char* name;
    PropertyIndicator kind;
    Extended value;
  } cases[] = {{"P h", H, h}, {"P s", S, s}, {"P u", U, u}, {"P v", V, v}};
  for (const auto& c : cases) {
    Value(kR134a, &TSubstanceObj::Temperature, {P, c.kind}, {100, c.value});
    EXPECT_EQ(ErrCode, 0) << c.name;
    EXPECT_EQ(MHStateCache[6], kMHLiquid) << c.name;
    EXPECT_NEAR(static_cast<double>(MHStateCache[0]), 500, 1.0) << c.name;
    EXPECT_EQ(MHStateCache[1], 100) << c.name;
  }
}

TEST_F(MartinHouTest, MolarBasisAndPrandtl) {
  const Extended mass = Value(kR134a, &TSubstanceObj::Enthalpy, {T, P}, {560, 20});
  UnitSettings.MolarBasis = 1;
  const Extended molar = Value(kR134a, &TSubstanceObj::Enthalpy, {T, P}, {560, 20});
  ExpectRelative(molar, static_cast<double>(mass * 102.03L), 1e-12, "molar h");
  // The Prandtl number has no units: SI divides k by 1000, English does not.
  UnitSettings.MolarBasis = 0;
  const Extended english = Value(kR134a, &TSubstanceObj::Prandtl, {T, P}, {560, 20});
  UseUnits(kSIKelvin);
  const Extended si = Value(kR134a, &TSubstanceObj::Prandtl, {T, P}, {560 / 1.8L, 20 * 6.894757293168L});
  EXPECT_EQ(ErrCode, 0);
  EXPECT_GT(si, 0.5L);
  ExpectRelative(english, static_cast<double>(si), 2e-3, "Prandtl");
}

// A call is answered from the state before it only when it repeats that
// call's pair and values exactly: values a hair apart are another state,
// whose answer must be the one it gets alone.
TEST_F(MartinHouTest, AHairAwayIsNotTheStateBefore) {
  const Extended v = Value(kR134a, &TSubstanceObj::Volume, {T, P}, {560, 20});
  ASSERT_EQ(ErrCode, 0);
  const struct {
    const char* name;
    Slot slot;
  } cases[] = {{"P", &TSubstanceObj::Pressure}, {"h", &TSubstanceObj::Enthalpy}};
  // 4e-10 ft3/lbm moves P in its tenth digit.
  const Extended nearby = v + 4e-10L;
  for (const auto& c : cases) {
    MHLastFluid = kMHNoCachedFluid;
    const Extended alone = Value(kR134a, c.slot, {T, V}, {560, nearby});
    ASSERT_EQ(ErrCode, 0) << c.name;
    MHLastFluid = kMHNoCachedFluid;
    const Extended there = Value(kR134a, c.slot, {T, V}, {560, v});
    ASSERT_NE(there, alone) << c.name;
    EXPECT_EQ(Value(kR134a, c.slot, {T, V}, {560, nearby}), alone) << c.name << " after the state beside it";
    EXPECT_EQ(Value(kR134a, c.slot, {T, V}, {560, v}), there) << c.name << " after the state beside it";
  }
}

// Beside TCrit the saturated vapour's volume moves a ten-millionth over the
// rounding of its pressure to ten digits: P and v of the saturated vapour,
// both typed to ten digits, are that vapour (they were refused as no state).
TEST_F(MartinHouTest, SaturatedVapourBesideTCritTypedToTenDigitsIsThatVapour) {
  UseUnits(kSIKelvin);
  const struct {
    int32_t code;
    Extended P, v, T;  // kPa, m3/kg, K: the saturated vapour of T
  } rows[] = {
      {kR410A, 4881.150554L, 0.002842591192L, 344.9859646L},
      {kR500, 4408.551058L, 0.00225172371L, 378.4395127L},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(SubstanceTable[r.code].Name);
    MHLastFluid = kMHNoCachedFluid;
    EXPECT_NEAR(Value(r.code, &TSubstanceObj::Temperature, {P, V}, {r.P, r.v}), r.T, 1e-9L * r.T);
    ASSERT_EQ(ErrCode, 0) << MessageText;
    MHLastFluid = kMHNoCachedFluid;
    EXPECT_EQ(Value(r.code, &TSubstanceObj::Quality, {P, V}, {r.P, r.v}), 1);
  }
}

// Close to TCrit a fluid's saturated states are its equation's vapour at the
// vapour pressure and its liquid-density fit: at every temperature up to
// TCrit (a dense scan of the last 0.1 K and the last mK) each saturated
// state is refused with a message, or its liquid is denser than its vapour
// and its latent heat positive; where refused, both ends are. A vapour of
// such a temperature below the vapour pressure is the vapour, not a refusal
// that names the incompressible liquid.
TEST_F(MartinHouTest, SaturatedStatesCloseToTCritAreTwoPhasesOrRefused) {
  UseUnits(kSIKelvin);
  int32_t refused = 0, answered = 0;
  for (int32_t code : {3, kR11, kR12, kR123, kR13, 19, kR14, kR22, kR114, kR500, kR502, 32, 38, 44, kR410A, 46, 63}) {
    const std::string name = SubstanceTable[code].Name;
    const Extended Tc = Make(code)->T_crit();
    for (int32_t i = 0; i < 200; ++i) {
      const Extended below = i < 100 ? 0.1L * (i + 1) / 100 : 1e-3L * (i - 99) / 100;
      const Extended t = Tc - below;
      Extended v[2], h[2];
      int32_t error[2];
      for (int32_t end : {0, 1}) {
        v[end] = Value(code, &TSubstanceObj::Volume, {T, X}, {t, Extended(end)});
        h[end] = Value(code, &TSubstanceObj::Enthalpy, {T, X}, {t, Extended(end)});
        error[end] = ErrCode;
      }
      const std::string at = name + " " + std::to_string(static_cast<double>(below)) + " K below TCrit";
      // A blend's ends lie at its bubble and dew pressures, apart.
      const bool blend = code == 44 || code == kR410A || code == 46 || code == 63;
      if (!blend) {
        EXPECT_EQ(error[0], error[1]) << at;
      }
      if (error[0] != 0 || error[1] != 0) {
        for (const int32_t e : error) EXPECT_TRUE(e == 0 || e == 1157 || e == 1247) << at << ": " << e;
        ++refused;
        continue;
      }
      ++answered;
      EXPECT_LT(v[0], v[1]) << at;
      EXPECT_GT(h[1] - h[0], 0) << at;
    }
  }
  EXPECT_GT(refused, 0);
  EXPECT_GT(answered, 0);
  // R500 5 mK below TCrit: T and v of a vapour below the vapour pressure,
  // given back by T and P.
  const Extended P0 = Value(kR500, &TSubstanceObj::Pressure, {T, V}, {378.6561111L, 0.0025L});
  EXPECT_EQ(ErrCode, 0);
  EXPECT_EQ(Value(kR500, &TSubstanceObj::Quality, {T, V}, {378.6561111L, 0.0025L}), 100);
  EXPECT_NEAR(static_cast<double>(Value(kR500, &TSubstanceObj::Volume, {T, P}, {378.6561111L, P0})), 0.0025, 1e-12);
}
