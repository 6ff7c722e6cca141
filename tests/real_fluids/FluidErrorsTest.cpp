// Refusals of the state solver, its cache, and the unit conventions of the
// fluids' operations.
#include <cmath>
#include <string>
#include <vector>

#include "language/UnitSystemChange.h"
#include "foundation/Preferences.h"
#include "foundation/Warnings.h"
#include "real_fluids/Fluids.h"
#include "tests/real_fluids/FluidFixture.h"

TEST_F(FluidTest, RefusalsOfTheStateSolver) {
  const Extended Psat100 = Fluid(kNitrogen)->SatPressure(100);
  struct Case {
    const char* name;
    Slot slot;
    std::initializer_list<PropertyIndicator> kinds;
    std::initializer_list<Extended> values;
    int32_t error;
  };
  const Case cases[] = {
      {"no pressure", &TSubstanceObj::Volume, {T, P}, {300, 0}, 140},
      {"below the triple point", &TSubstanceObj::Volume, {T, P}, {50, 100}, 137},
      {"h and u", &TSubstanceObj::Temperature, {H, U}, {100, 50}, 212},
      {"T-x above the critical point", &TSubstanceObj::Pressure, {T, X}, {130, 0.5L}, 209},
      {"P-x above the critical point", &TSubstanceObj::Temperature, {P, X}, {3500, 0.5L}, 209},
      {"quality above 1", &TSubstanceObj::Pressure, {T, X}, {100, 1.0001L}, 211},
      {"saturation pressure", &TSubstanceObj::Volume, {T, P}, {100, Psat100 + 5e-8L}, 204},
      {"one argument", &TSubstanceObj::Volume, {T}, {100}, 201},
      {"the same kind twice", &TSubstanceObj::Volume, {T, T}, {100, 200}, 202},
      {"the wanted kind given", &TSubstanceObj::Volume, {T, V}, {100, 0.01L}, 203},
      {"two-phase cp", &TSubstanceObj::SpecHeat, {T, X}, {100, 0.5L}, 214},
  };
  for (const Case& c : cases) {
    Value(kNitrogen, c.slot, c.kinds, c.values);
    EXPECT_EQ(ErrCode, c.error) << c.name;
  }
  // The range names the lowest pressure taken, so that it is true of a
  // positive pressure below it too.
  for (const Extended p : {Extended{0}, 1e-9L}) {
    ErrParam = {};
    Value(kSteamIAPWS, &TSubstanceObj::Enthalpy, {T, P}, {400, p});
    EXPECT_EQ(ErrCode, 140) << static_cast<double>(p);
    EXPECT_EQ(ErrParam[1], "0.000001 < P [kPa] < 1000000") << static_cast<double>(p);
  }
  Value(kSteamIAPWS, &TSubstanceObj::Enthalpy, {T, P}, {400, 1e-6L});
  EXPECT_EQ(ErrCode, 0);
  // The range shows its limits in full, and a refused value reads on the
  // side of the limit where it lies: a value just below 273.15 K is not
  // shown as 273.1 K against a range from 273.1.
  const struct RangeCase {
    int32_t code;
    Extended t;
    const char* range;
    const char* provided;
    Slot slot = &TSubstanceObj::Volume;
  } ranges[] = {
      {kSteamIAPWS, 273.1499L, "273.15 < T [K] < 5000", "273.1499 K"},
      {kSteamIAPWS, 273.14L, "273.15 < T [K] < 5000", "273.14 K"},
      {kSteamIAPWS, 5000.001L, "273.15 < T [K] < 5000", "5000.001 K"},
      {kSteamIAPWS, 20000, "273.15 < T [K] < 5000", "20000 K"},
      {kNitrogen, 63.1479L, "63.148 < T [K] < 2000", "63.1479 K"},
      // The transport correlations' ranges.
      {kNitrogen, 602.0004L, "75 < T [K] < 602", "602.0004 K", &TSubstanceObj::Conductivity},
      {kCarbonDioxide, 1000.0004L, "200 K <= T <= 1000 K", "1000.0004 K", &TSubstanceObj::Conductivity},
  };
  for (const RangeCase& c : ranges) {
    ErrParam = {};
    Value(c.code, c.slot, {T, P}, {c.t, 100});
    EXPECT_EQ(ErrCode, 137) << c.provided;
    EXPECT_EQ(ErrParam[1], c.range) << c.provided;
    EXPECT_EQ(ErrParam[2], c.provided);
  }
  // A gas whose P and v lie beyond the hottest state: its isochore reaches P
  // only above the range, which the refusal says instead of a search that
  // did not converge.
  for (const int32_t code : {kNitrogen, kSteamIAPWS}) {
    for (const Extended v : {1e6L, 1e9L}) {
      ErrParam = {};
      Value(code, &TSubstanceObj::Temperature, {P, V}, {100, v});
      EXPECT_EQ(ErrCode, 137) << code << " " << static_cast<double>(v);
    }
  }
  Value(kNitrogen, &TSubstanceObj::SpecHeat, {T, X}, {100, 0.5L});
  EXPECT_EQ(ErrParam[1], "SpecHeat");
  EXPECT_EQ(ErrParam[2], "0.5");
  // P-x at the critical pressure is still a saturation state.
  Value(kNitrogen, &TSubstanceObj::Temperature, {P, X}, {3397.8L, 0.5L});
  EXPECT_EQ(ErrCode, 0);
}

TEST_F(FluidTest, AFailedSolvePoisonsTheCacheAndAnArgumentErrorDoesNot) {
  Value(kNitrogen, &TSubstanceObj::Volume, {T, P}, {300, 1000});
  const auto state = PropResults;
  // An argument error leaves the previous state.
  Value(kNitrogen, &TSubstanceObj::Volume, {T, T}, {300, 1000});
  EXPECT_EQ(PropResults, state);
  // No state at 300 K has this h below the highest pressure.
  EXPECT_EQ(Value(kNitrogen, &TSubstanceObj::Quality, {T, H}, {300, 1e7L}), 999);
  EXPECT_EQ(ErrCode, 140);
  for (Extended entry : PropResults) EXPECT_EQ(entry, 999);
}

// The compiler's trial call sees the argument errors and nothing else.
TEST_F(FluidTest, TheTrialCallChecksOnlyTheArguments) {
  TSubstanceObj* obj = Call(kNitrogen, {H, U});
  obj->CheckOnly = true;
  obj->Temperature({1, 1, 1});
  EXPECT_EQ(ErrCode, 0);
  obj->ArgKind = {H, H, 0};
  obj->Temperature({1, 1, 1});
  EXPECT_EQ(ErrCode, 202);
  ErrCode = 0;
  obj->ArgKind = {T, P, 0};
  EXPECT_EQ(obj->SpecHeat({1, 1, 1}), 1);
  EXPECT_EQ(ErrCode, 0);
  const int64_t solved = FluidStatesSolved();
  obj->Volume({1, 1, 1});
  obj->Viscosity({1, 1, 1});
  obj->VolExpCoef({1, 1, 1});
  EXPECT_EQ(FluidStatesSolved(), solved);
  EXPECT_EQ(ErrCode, 0);
}

TEST_F(FluidTest, TheCacheServesARepeatedPairButNeverTemperatureAndPressure) {
  const Extended s = Value(kNitrogen, &TSubstanceObj::Entropy, {T, P}, {300, 1000});
  int64_t solved = FluidStatesSolved();
  Value(kNitrogen, &TSubstanceObj::Volume, {T, P}, {300, 1000});
  EXPECT_EQ(FluidStatesSolved(), solved + 1);
  // The T-P state does not serve a T-s call of its values (another pair may
  // fit a second state: Nitrogen's h at 300 K and 1000 kPa is met again at a
  // higher pressure); the T-s state serves the T-s call again, in either
  // order, and the pending warning stays.
  solved = FluidStatesSolved();
  const Extended v = Value(kNitrogen, &TSubstanceObj::Volume, {T, S}, {300, s});
  EXPECT_EQ(FluidStatesSolved(), solved + 1);
  solved = FluidStatesSolved();
  ErrCode = -1;
  TSubstanceObj* obj = Call(kNitrogen, {S, T});
  EXPECT_EQ(obj->Volume({s, 300, 0}), v);
  EXPECT_EQ(ErrCode, -1);
  EXPECT_EQ(FluidStatesSolved(), solved);
  Value(kNitrogen, &TSubstanceObj::Volume, {T, S}, {300, s + 1});
  EXPECT_EQ(FluidStatesSolved(), solved + 1);
  // CarbonDioxide and R744 share their cached state; another fluid does not.
  const Extended sCO2 = Value(kCarbonDioxide, &TSubstanceObj::Entropy, {T, P}, {250, 10000});
  Value(kCarbonDioxide, &TSubstanceObj::Volume, {T, S}, {250, sCO2});
  solved = FluidStatesSolved();
  Value(kR744, &TSubstanceObj::Volume, {T, S}, {250, sCO2});
  EXPECT_EQ(FluidStatesSolved(), solved);
  Value(kMethane, &TSubstanceObj::Volume, {T, S}, {250, sCO2});
  EXPECT_EQ(FluidStatesSolved(), solved + 1);
  // A change of units empties the cache.
  ApplyUnitSystemChange(false);
  for (Extended entry : PropResults) EXPECT_EQ(entry, 0);
}

// Derived properties by differences of the engine against the analytic ones
// of the equation's derivatives.
TEST_F(FluidTest, DerivedPropertiesAgreeWithTheEquation) {
  const FluidDefRec& def = *FindFluidDef(kNitrogen);
  THelmholtzFluid* n2 = Fluid(kNitrogen);
  for (const auto& [t, p] : {std::pair<Extended, Extended>{300, 1000}, {100, 5000}}) {
    const Extended v = Value(kNitrogen, &TSubstanceObj::Volume, {T, P}, {t, p});
    const Extended tau = n2->TCrit / t, delta = n2->VCrit / v, R = n2->GasR();
    const HelmholtzDerivsRec o = EvaluateIdeal(*def.ideal, tau, delta, kWantTT);
    const HelmholtzDerivsRec r = EvaluateResidual(def.residual, tau, delta, kWantD | kWantDD | kWantTT | kWantDT);
    const Extended cv = -R * tau * tau * (o.tt + r.tt);
    const Extended num = 1 + delta * r.d - delta * tau * r.dt, den = 1 + 2 * delta * r.d + delta * delta * r.dd;
    const Extended cp = cv + R * num * num / den;
    const Extended beta = num / (t * den);
    const auto state = PropResults;
    EXPECT_NEAR(Value(kNitrogen, &TSubstanceObj::SpecHeat, {T, P}, {t, p}), cp, 2e-4L * cp) << t;
    // The derived properties leave the state asked about in the cache.
    EXPECT_EQ(PropResults, state);
    EXPECT_NEAR(Value(kNitrogen, &TSubstanceObj::VolExpCoef, {T, P}, {t, p}), beta, 2e-4L * beta) << t;
    EXPECT_NEAR(Value(kNitrogen, &TSubstanceObj::IsentropicIndex, {T, P}, {t, p}), cp / cv, 2e-3L * cp / cv) << t;
    EXPECT_EQ(PropResults, state);
  }
  const Extended pr = Value(kNitrogen, &TSubstanceObj::Prandtl, {T, P}, {300, 1000});
  const Extended mu = Value(kNitrogen, &TSubstanceObj::Viscosity, {T, P}, {300, 1000});
  const Extended k = Value(kNitrogen, &TSubstanceObj::Conductivity, {T, P}, {300, 1000});
  const Extended cp = Value(kNitrogen, &TSubstanceObj::SpecHeat, {T, P}, {300, 1000});
  EXPECT_NEAR(pr, mu * cp * 1000 / k, 1e-12L);
  Value(kNitrogen, &TSubstanceObj::Prandtl, {T, P, V}, {300, 1000, 1});
  EXPECT_EQ(ErrCode, 117);
}

// cp and cp/cv a little inside each phase next to the saturation line
// against the equation's derivatives at the state's density: cooling a
// liquid at its own volume soon leaves the liquid, and must not answer with
// the two-phase mixture's slope. A saturated end state (given by its
// quality) is its phase at the saturated density for both cp and cv.
TEST_F(FluidTest, HeatCapacitiesNextToTheSaturationLineAreTheirPhases) {
  const struct {
    int32_t code;
    Extended T;
    // P = Psat·(1 + offset): above it the liquid, below it the vapour.
    Extended offset;
    bool byQuality = false;
  } cases[] = {
      {kNitrogen, 70, 1e-2L},
      {kNitrogen, 70, -1e-2L},
      {kNitrogen, 110, 1e-4L},
      {kNitrogen, 110, -1e-4L},
      {kR32, 140, 1e-2L},
      {kR32, 300, 1e-3L},
      {kR32, 300, -1e-3L},
      {kR134a, 200, 1e-2L},
      {kR134a, 350, -1e-2L},
      {kPropane, 150, 1e-2L},
      {kPropane, 300, -1e-3L},
      {kMethane, 120, 1e-2L},
      {kMethane, 180, -1e-2L},
      {kAmmonia, 250, 1e-2L},
      {kAmmonia, 350, -1e-2L},
      {kArgon, 100, 1e-2L},
      {kArgon, 140, -1e-2L},
      {kCarbonDioxide, 250, 1e-3L},
      {kCarbonDioxide, 280, -1e-3L},
      {kEthane, 200, 1e-2L},
      {kNitrogen, 80, 1e-2L, true},
      {kNitrogen, 80, -1e-2L, true},
      {kR32, 200, 1e-2L, true},
      {kR32, 200, -1e-2L, true},
  };
  for (const auto& c : cases) {
    const FluidDefRec& def = *FindFluidDef(c.code);
    THelmholtzFluid* fluid = Fluid(c.code);
    const std::string name = "fluid " + std::to_string(c.code) + " at " + std::to_string(double(c.T)) + " K, offset " +
                             std::to_string(double(c.offset)) + (c.byQuality ? " by quality" : "");
    const Extended Psat = Value(c.code, &TSubstanceObj::Pressure, {T, X}, {c.T, 0});
    const Extended p = Psat * (1 + c.offset);
    // A saturated end state is its phase at the saturated density.
    const Extended end = c.offset > 0 ? 0 : 1;
    const Extended v = c.byQuality ? Value(c.code, &TSubstanceObj::Volume, {T, X}, {c.T, end})
                                   : Value(c.code, &TSubstanceObj::Volume, {T, P}, {c.T, p});
    ASSERT_EQ(ErrCode, 0) << name;
    const Extended tau = fluid->TCrit / c.T, delta = fluid->VCrit / v, R = fluid->GasR();
    const HelmholtzDerivsRec o = EvaluateIdeal(*def.ideal, tau, delta, kWantTT);
    const HelmholtzDerivsRec r = EvaluateResidual(def.residual, tau, delta, kWantD | kWantDD | kWantTT | kWantDT);
    const Extended cv = -R * tau * tau * (o.tt + r.tt);
    const Extended num = 1 + delta * r.d - delta * tau * r.dt, den = 1 + 2 * delta * r.d + delta * delta * r.dd;
    const Extended cp = cv + R * num * num / den;
    const PropertyIndicator kind = c.byQuality ? X : P;
    const Extended second = c.byQuality ? (c.offset > 0 ? 0 : 1) : p;
    EXPECT_NEAR(Value(c.code, &TSubstanceObj::SpecHeat, {T, kind}, {c.T, second}), cp, 2e-4L * cp) << name;
    const Extended k = Value(c.code, &TSubstanceObj::IsentropicIndex, {T, kind}, {c.T, second});
    EXPECT_EQ(ErrCode, 0) << name;
    EXPECT_NEAR(k, cp / cv, 2e-4L * cp / cv) << name;
  }
  // cp/cv is a pure number: the same in every unit system, the saturated
  // ends too (cp comes as energy over degrees, which the entropy unit's
  // factor misses by 2e-5).
  const Extended kSI = Value(kR32, &TSubstanceObj::IsentropicIndex, {T, P}, {140, 100});
  const Extended kSaturatedSI = Value(kR32, &TSubstanceObj::IsentropicIndex, {T, X}, {200, 0});
  for (const UnitsRec& units : {kEnglishF, kSIMolar, kSICelsius, kEnglishRankine}) {
    UseUnits(units);
    const Extended t140 = InUserUnits(kPropTemperature, 140), t200 = InUserUnits(kPropTemperature, 200);
    const Extended p100 = InUserUnits(kPropPressure, 100);
    EXPECT_NEAR(Value(kR32, &TSubstanceObj::IsentropicIndex, {T, P}, {t140, p100}), kSI, 1e-6L * kSI) << units.name;
    EXPECT_NEAR(Value(kR32, &TSubstanceObj::IsentropicIndex, {T, X}, {t200, 0}), kSaturatedSI, 1e-6L * kSaturatedSI)
        << units.name;
  }
  UseUnits(kSIKelvin);
  // A trace of the other phase leaves a saturated end state its phase's own
  // heat capacities, not those of the equation at the mixture's volume.
  for (const int32_t code : {kSteamIAPWS, kNitrogen, kR32}) {
    const Extended t = code == kSteamIAPWS ? 400 : code == kNitrogen ? 90 : 250;
    for (const auto& [end, traced] : {std::pair<Extended, Extended>{0, 0.0005L}, {1, 0.9995L}}) {
      for (const Slot slot : {&TSubstanceObj::SpecHeat, &TSubstanceObj::IsentropicIndex}) {
        const Extended atEnd = Value(code, slot, {T, X}, {t, end});
        EXPECT_NEAR(Value(code, slot, {T, X}, {t, traced}), atEnd, 1e-6L * atEnd) << code << " x = " << double(traced);
        EXPECT_EQ(ErrCode, 0);
      }
    }
  }
}

// cp, cp/cv and the volumetric expansion coefficient in each phase, at both
// saturated ends and close to TCrit, where cp is ten to forty times its
// value away from it and a difference of enthalpies along the isobar is far
// off. The references are the fluids' terms evaluated to 40 digits with
// mpmath (the density solved from T and P, or the coexisting densities
// from equal pressure and Gibbs energy; cp = cv + T (dP/dT)_rho^2 /
// (rho^2 (dP/drho)_T) with numerical derivatives), and for Steam_IAPWS the
// IAPWS-95 implementation of python-iapws 1.5.
TEST_F(FluidTest, HeatCapacitiesAreTheEquationsOwn) {
  const struct {
    int32_t code;
    Extended T;
    PropertyIndicator kind;
    Extended second;
    Extended cp, cv, beta;
    Extended tolerance = 1e-6L;
  } cases[] = {
      {kHelium, 5.3L, P, 227.46L, 23.9921144929L, 3.03084564218L, 1.64162494464L},
      {kHelium, 5.2L, P, 230, 68.9379489912L, 2.79032280511L, 4.68511790428L},
      {kHelium, 5, X, 0, 20.2399466839L, 2.709336825L, 1.21719640612L},
      {kHelium, 5, X, 1, 29.0940315213L, 3.05260854499L, 2.19234434717L},
      {kHelium, 4.5L, X, 1, 10.9640720517L, 3.17944735479L, 0.766610100698L},
      {kHelium, 10, P, 1000, 7.81871408722L, 3.01317994611L, 0.178095269228L},
      {kHelium, 3, P, 1000, 1.90022805485L, 1.68257777015L, 0.0303793267324L},
      {kNitrogen, 300, P, 1000, 1.05592444165L, 0.745375878135L, 0.00341487407305L},
      {kNitrogen, 100, P, 5000, 2.1468464367L, 0.991759743524L, 0.00743610861421L},
      {kNitrogen, 127, P, 3500, 41.9446949404L, 1.34115394761L, 0.609888181915L},
      {kNitrogen, 125, X, 0, 16.2298318136L, 1.2103705531L, 0.201271657803L},
      {kNitrogen, 125, X, 1, 21.6670830497L, 1.30631080956L, 0.318578607985L},
      {kNitrogen, 80, X, 0, 2.05805777367L, 1.05761756621L, 0.00601064973908L},
      {kNitrogen, 80, X, 1, 1.36844504713L, 0.946643435611L, 0.0158644429911L},
      {kR32, 300, X, 0, 1.95779557351L, 0.959824153718L, 0.00479626585204L},
      {kR32, 300, X, 1, 1.64198863644L, 0.963377360886L, 0.00967520060443L},
      {kR32, 350, X, 0, 23.2303753145L, 1.27517785544L, 0.206506010117L},
      {kR32, 350, X, 1, 36.5756064546L, 1.38393309939L, 0.333455857857L},
      {kR32, 360, P, 6000, 4.12713425957L, 1.14328932642L, 0.0300767782716L},
      {kR32, 250, P, 5000, 1.62413491538L, 0.934171449087L, 0.00256881017613L},
      {kCarbonDioxide, 305, P, 7500, 67.818247546L, 1.53235918224L, 0.582019263901L},
      {kCarbonDioxide, 300, X, 0, 8.69806592351L, 1.11992139387L, 0.0570162603086L},
      {kCarbonDioxide, 300, X, 1, 11.9213456903L, 1.24761572451L, 0.0994907128587L},
      {kCarbonDioxide, 250, P, 100, 0.804997091025L, 0.608173800204L, 0.0041196883804L},
      {kCarbonDioxide, 310, P, 20000, 2.22032436097L, 0.917778390097L, 0.00601519834145L},
      // Argon's pressure takes the residual's δ-derivative by a difference,
      // which moves its saturated liquid by parts in a million.
      {kArgon, 100, X, 0, 1.15374633408L, 0.49760321605L, 0.00522212189842L, 2e-5L},
      {kArgon, 100, X, 1, 0.626896805424L, 0.344515447222L, 0.0126700266406L},
      {kArgon, 151, P, 5000, 12.8351109084L, 0.626892674865L, 0.208387758105L},
      {kArgon, 300, P, 10000, 0.648147856723L, 0.32904710226L, 0.0042771871935L},
      {kMethane, 180, X, 0, 7.29210566569L, 1.96684257485L, 0.0210724428253L},
      {kMethane, 180, X, 1, 7.57381009055L, 2.14035209979L, 0.0388484710769L},
      {kMethane, 200, P, 5000, 7.27320325182L, 1.99643684319L, 0.0336575648653L},
      {kSteamIAPWS, 400, X, 0, 4.25551197591L, 3.63237370181L, 0.000894992015649L},
      {kSteamIAPWS, 400, X, 1, 2.21830057472L, 1.64348725936L, 0.00287350037942L},
      {kSteamIAPWS, 640, X, 0, 25.9422853355L, 3.58145823511L, 0.0397058202079L},
      {kSteamIAPWS, 640, X, 1, 52.5863454815L, 4.30613434446L, 0.0799495566522L},
      {kSteamIAPWS, 650, P, 22500, 65.27168592L, 4.24117091775L, 0.103105459622L},
      {kSteamIAPWS, 647.5L, P, 22100, 175.895688807L, 4.80342723964L, 0.28755372295L},
      {kSteamIAPWS, 300, P, 1000, 4.17810360559L, 4.12721730497L, 0.000275696573736L},
      {kSteamIAPWS, 700, P, 30000, 10.3511842607L, 2.97751115089L, 0.0126070145209L},
  };
  for (const auto& c : cases) {
    const std::string name = "fluid " + std::to_string(c.code) + " at " + std::to_string(double(c.T)) + " K, " +
                             (c.kind == X ? "x = " : "P = ") + std::to_string(double(c.second));
    const Extended cp = Value(c.code, &TSubstanceObj::SpecHeat, {T, c.kind}, {c.T, c.second});
    ASSERT_EQ(ErrCode, 0) << name;
    EXPECT_NEAR(cp, c.cp, c.tolerance * c.cp) << name;
    const Extended k = Value(c.code, &TSubstanceObj::IsentropicIndex, {T, c.kind}, {c.T, c.second});
    EXPECT_NEAR(k, c.cp / c.cv, c.tolerance * c.cp / c.cv) << name;
    const Extended beta = Value(c.code, &TSubstanceObj::VolExpCoef, {T, c.kind}, {c.T, c.second});
    EXPECT_NEAR(beta, c.beta, c.tolerance * c.beta) << name;
  }
  // The fluids whose ideal part is an integral of cp0, or whose slots take
  // their derivatives by differences: cp is the slope of their own h along
  // the isobar (a central difference, whose error is of the order of its
  // step squared).
  const struct {
    int32_t code;
    Extended T, P;
  } differenced[] = {{kNPentane, 300, 1000}, {kNPentane, 480, 3500}, {kIsopentane, 400, 100},
                     {kMethanol, 400, 10000}, {kPropylene, 370, 5000}, {kPropylene, 250, 100}};
  for (const auto& c : differenced) {
    const std::string name = "fluid " + std::to_string(c.code) + " at " + std::to_string(double(c.T)) + " K";
    const Extended cp = Value(c.code, &TSubstanceObj::SpecHeat, {T, P}, {c.T, c.P});
    ASSERT_EQ(ErrCode, 0) << name;
    constexpr Extended step = 0.01L;
    const Extended up = Value(c.code, &TSubstanceObj::Enthalpy, {T, P}, {c.T + step, c.P});
    const Extended down = Value(c.code, &TSubstanceObj::Enthalpy, {T, P}, {c.T - step, c.P});
    EXPECT_NEAR(cp, (up - down) / (2 * step), 1e-5L * cp) << name;
  }
}

TEST_F(FluidTest, FamilyATransportTakesTheSideOfThePhase) {
  // Dilute vapour: the correlation of T with a small density correction;
  // liquid: the saturated-liquid correlation.
  EXPECT_NEAR(Value(kNitrogen, &TSubstanceObj::Viscosity, {T, P}, {300, 1e-3L}), 1.798E-05L, 5e-9L);
  EXPECT_NEAR(Value(kNitrogen, &TSubstanceObj::Conductivity, {T, P}, {300, 1e-3L}), 0.02583L, 5e-6L);
  EXPECT_NEAR(Value(kNitrogen, &TSubstanceObj::Viscosity, {T, X}, {100, 0}), 8.684E-05L, 5e-9L);
  EXPECT_NEAR(Value(kNitrogen, &TSubstanceObj::Conductivity, {T, X}, {100, 0}), 0.1030L, 5e-5L);
  Value(kNitrogen, &TSubstanceObj::Conductivity, {T, X}, {100, 0.5L});
  EXPECT_EQ(ErrCode, 214);
  EXPECT_EQ(ErrParam[1], "Conductivity");
  Value(kNitrogen, &TSubstanceObj::Viscosity, {T, P}, {1500, 100});
  EXPECT_EQ(ErrCode, 137);
}

TEST_F(FluidTest, SurfaceTensionOfTheCorrelation) {
  const Extended expected = 0.029107L * std::pow(1 - 77.35L / 126.193L, 1.2572L);
  EXPECT_NEAR(Value(kNitrogen, &TSubstanceObj::SurfaceTension, {T}, {77.35L}), expected, 1e-15L);
  Value(kNitrogen, &TSubstanceObj::SurfaceTension, {T}, {126});
  EXPECT_EQ(ErrCode, 137);
  Value(kNitrogen, &TSubstanceObj::SurfaceTension, {T, P}, {100, 100});
  EXPECT_EQ(ErrCode, 136);
}

TEST_F(FluidTest, ConstantsAndTheMolarBasis) {
  TSubstanceObj* n2 = Make(kNitrogen);
  EXPECT_EQ(n2->MolarMass(), 28.0134L);
  EXPECT_EQ(n2->IsIdealGas(), 0);
  ConvertUnitsOn = false;
  EXPECT_NEAR(n2->T_crit(), 126.193L, 1e-12L);
  EXPECT_TRUE(ConvertUnitsOn);
  const Extended v = Value(kNitrogen, &TSubstanceObj::Volume, {T, P}, {300, 1000});
  const Extended h = Value(kNitrogen, &TSubstanceObj::Enthalpy, {T, P}, {300, 1000});
  UseUnits(kSIMolar);
  EXPECT_NEAR(n2->v_crit(), 28.0134L / 313.1057718L, 1e-12L);
  EXPECT_NEAR(Value(kNitrogen, &TSubstanceObj::Volume, {T, P}, {300, 1000}), v * 28.0134L, 1e-12L);
  const Extended hMolar = Value(kNitrogen, &TSubstanceObj::Enthalpy, {T, P}, {300, 1000});
  EXPECT_NEAR(hMolar, h * 28.0134L, 1e-9L);
  EXPECT_NEAR(Value(kNitrogen, &TSubstanceObj::Temperature, {P, H}, {1000, hMolar}), 300, 1e-6L);
  UseUnits(kSICelsius);
  EXPECT_NEAR(Value(kNitrogen, &TSubstanceObj::Volume, {T, P}, {26.85L, 1000}), v, 1e-12L);
  // 300 K and 1000 kPa in R and psia; ft^3/lb_m back.
  UseUnits(kEnglishRankine);
  const Extended vEnglish = Value(kNitrogen, &TSubstanceObj::Volume, {T, P}, {540, 145.0377377L});
  EXPECT_NEAR(vEnglish, v * 16.01846337L, 1e-6L * vEnglish);
  EXPECT_NEAR(Value(kNitrogen, &TSubstanceObj::Temperature, {P, V}, {145.0377377L, vEnglish}), 540, 1e-5L);
}

TEST_F(FluidTest, SaturationTemperatureFromTheVapourPressure) {
  THelmholtzFluid* n2 = Fluid(kNitrogen);
  EXPECT_NEAR(n2->SatTemperature(101.35L), 77.35L, 0.001L);
  EXPECT_EQ(ErrCode, 0);
  // Above the critical pressure the iterate stays at or below TCrit.
  const Extended T = n2->SatTemperature(4000);
  EXPECT_LE(T, n2->TCrit);
  EXPECT_NEAR(T, n2->TCrit, 0.01L);
}

TEST_F(FluidTest, EdgeStatesOfTheSolver) {
  // The critical isotherm, at and far above the critical pressure.
  for (const Extended p : {3397.8L, 20 * 3397.8L}) {
    EXPECT_EQ(Value(kNitrogen, &TSubstanceObj::Quality, {T, P}, {126.193L, p}), 100) << p;
    EXPECT_EQ(ErrCode, 0) << p;
    // From a fresh solve: a cached state would give its own pressure back.
    const Extended v = PropResults[5];
    PropResults.fill(0);
    EXPECT_NEAR(Value(kNitrogen, &TSubstanceObj::Pressure, {T, V}, {126.193L, v}), p, 1e-9L * p);
  }
  // The ends of the two-phase band count as single-phase.
  for (const Extended x : {0.001L, 0.999L}) {
    Value(kSteamIAPWS, &TSubstanceObj::SpecHeat, {T, X}, {400, x});
    EXPECT_EQ(ErrCode, 0) << x;
  }
  Value(kSteamIAPWS, &TSubstanceObj::SpecHeat, {T, X}, {400, 0.5L});
  EXPECT_EQ(ErrCode, 214);
  // A saturated end's cp is its own phase's at the saturation line, the
  // limit of the single phase's as the pressure reaches Psat (taken 1 %
  // inside the phase, the vapour's was 1.1 % low).
  const Extended Psat = Fluid(kNitrogen)->SatPressure(100);
  for (const auto& [x, side] : {std::pair<Extended, Extended>{0, 1}, {1, -1}}) {
    const Extended atEnd = Value(kNitrogen, &TSubstanceObj::SpecHeat, {T, X}, {100, x});
    EXPECT_NEAR(Value(kNitrogen, &TSubstanceObj::SpecHeat, {T, P}, {100, (1 + side * 1e-7L) * Psat}), atEnd,
                1e-6L * atEnd)
        << x;
  }
  // The range test takes its ends.
  Value(kNitrogen, &TSubstanceObj::Volume, {T, P}, {63.148L, 1e-6L});
  EXPECT_EQ(ErrCode, 0);
  Value(kNitrogen, &TSubstanceObj::Volume, {T, P}, {2000, 1000000});
  EXPECT_EQ(ErrCode, 0);
}

// The library's names reach their fluids, and every high-accuracy name is a
// Helmholtz fluid.
TEST_F(FluidTest, TheFactoryMakesTheFluidsByName) {
  struct Case {
    const char* name;
    int32_t key;
    Extended molarMass;
  };
  const Case cases[] = {{"Nitrogen", 28, 28.0134L},    {"Helium", 33, 4.0026L},         {"Oxygen", 31, 31.9988L},
                        {"Argon", 59, 39.948L},        {"Methane", 51, 16.043L},        {"Ammonia_ha", 50, 17.03L},
                        {"CarbonDioxide", 29, 44.01L}, {"R744", 29, 44.01L},            {"Steam_IAPWS", 56, 18.015268L},
                        {"Ethane", 48, 30.07L},        {"R134a_ha", 47, 102.032L},      {"R22_ha", 57, 86.4686L},
                        {"R32", 37, 52.024L},          {"R152a", 58, 66.051L},          {"Neon", 55, 20.179L},
                        {"Ethylene", 34, 28.054L},     {"Isopentane", 60, 72.151L},     {"Propylene", 61, 42.0804L},
                        {"RC318", 62, 200.04L},        {"Methanol", 64, 32.04216L},     {"n-pentane", 65, 72.147L},
                        {"R23", 49, 70.014L},          {"n-Butane", 54, 58.125L},       {"R600", 54, 58.125L},
                        {"Isobutane", 53, 58.125L},    {"Propane_ha", 52, 44.098L}};
  const auto codeOf = [](const std::string& name) {
    for (size_t i = 0; i < SubstanceTable.size(); ++i) {
      if (SubstanceTable[i].Name == name) return static_cast<int32_t>(i);
    }
    return -1;
  };
  for (const Case& c : cases) {
    auto* fluid = dynamic_cast<THelmholtzFluid*>(Make(codeOf(c.name)));
    ASSERT_NE(fluid, nullptr) << c.name;
    EXPECT_EQ(fluid->FluidKey, c.key) << c.name;
    EXPECT_EQ(fluid->MolarMass(), c.molarMass) << c.name;
  }
  for (size_t i = 0; i < SubstanceTable.size(); ++i) {
    if (SubstanceTable[i].Kind != kSubstanceHighAccuracy) continue;
    EXPECT_NE(dynamic_cast<THelmholtzFluid*>(Make(static_cast<int32_t>(i))), nullptr) << SubstanceTable[i].Name;
  }
}

namespace {

// The warning lines of the calls since the last SetupForWarnings that name
// an unstable state.
std::vector<std::string> UnstableWarnings() {
  std::vector<std::string> found;
  for (const std::string& line : WarningsState.WarningLines)
    if (line.find("no stable single phase") != std::string::npos) found.push_back(line);
  return found;
}

}  // namespace

// Methanol's published equation turns its cv negative in the compressed
// liquid at its lowest temperatures: cp at 180 K is 2.208 kJ/kg-K at 100 kPa
// but -0.09 at 500 MPa. The value is the equation's, and is given with a
// warning, on every call that answers that state.
TEST_F(FluidTest, AStateWhereTheEquationIsUnstableIsAnsweredWithAWarning) {
  Preferences.ShowWarnings = 1;
  SetupForWarnings();
  EXPECT_NEAR(static_cast<double>(Value(kMethanol, &TSubstanceObj::SpecHeat, {T, P}, {180, 100})), 2.208, 0.001);
  EXPECT_EQ(ErrCode, 0);
  EXPECT_TRUE(UnstableWarnings().empty());
  const Extended cp = Value(kMethanol, &TSubstanceObj::SpecHeat, {T, P}, {180, 500000});
  EXPECT_EQ(ErrCode, 0);
  EXPECT_NEAR(static_cast<double>(cp), -0.09, 0.01);
  EXPECT_EQ(UnstableWarnings(),
            std::vector<std::string>{"Methanol: at 180 K and 500000 kPa its equation of state gives cv <= 0, which no "
                                     "stable single phase has; the values there are the equation's, not the fluid's."});
  // Another property of that state, another pair that gives it, and that
  // pair's state served again from the cache in a later solve.
  SetupForWarnings();
  const Extended v = Value(kMethanol, &TSubstanceObj::Volume, {T, P}, {180, 720000});
  EXPECT_EQ(UnstableWarnings().size(), 1u);
  for (int32_t solve = 1; solve <= 2; ++solve) {
    SetupForWarnings();
    EXPECT_NEAR(static_cast<double>(Value(kMethanol, &TSubstanceObj::Pressure, {T, V}, {180, v})), 720000, 1e-3);
    EXPECT_EQ(ErrCode, 0);
    EXPECT_EQ(UnstableWarnings().size(), 1u) << solve;
  }
}

// A saturated end is its phase at the saturated density; within 6e-6 TCrit
// of Propylene's critical point its ancillaries' liquid density lies where
// the equation's isotherm falls, and cp, cv and β there are no liquid's.
// A little farther from TCrit the same calls answer without the warning.
TEST_F(FluidTest, ASaturatedEndWhereTheEquationIsUnstableIsAnsweredWithAWarning) {
  Preferences.ShowWarnings = 1;
  const std::string warning =
      "Propylene: at 365.56979 K and 4664.59 kPa its equation of state gives dP/drho <= 0 at constant T, which no "
      "stable single phase has; the values there are the equation's, not the fluid's.";
  for (const Slot slot : {&TSubstanceObj::SpecHeat, &TSubstanceObj::IsentropicIndex, &TSubstanceObj::VolExpCoef}) {
    SetupForWarnings();
    Value(kPropylene, slot, {T, X}, {365.5697903L, 0});
    EXPECT_EQ(ErrCode, 0);
    EXPECT_EQ(UnstableWarnings(), std::vector<std::string>{warning});
    SetupForWarnings();
    EXPECT_GT(Value(kPropylene, slot, {T, X}, {365.5L, 0}), 0);
    EXPECT_TRUE(UnstableWarnings().empty());
  }
}

// Over every Helmholtz fluid's range: a single-phase state warns exactly
// where the equation's own values say it is unstable, its cv from u along
// an isochore and its (dP/drho)_T from P along an isotherm, by differences.
TEST_F(FluidTest, EveryFluidWarnsWhereItsEquationIsUnstableAndNowhereElse) {
  Preferences.ShowWarnings = 1;
  int32_t unstable = 0, checked = 0;
  for (const int32_t code : {kCarbonDioxide, kNitrogen, kOxygen, kHelium, kAmmonia, kMethane, kSteamIAPWS, kArgon,
                             kEthane, kR134a, kR22, kR32, kR152a, kNeon, kEthylene, kIsopentane, kPropylene, kRC318,
                             kMethanol, kNPentane, kR23, kNButane, kIsobutane, kPropane}) {
    const THelmholtzFluid* fluid = Fluid(code);
    const Extended tMin = fluid->TMin, tMax = fluid->TMax, pMax = fluid->PMax;
    for (const Extended tShare : {0.0L, 0.002L, 0.1L, 0.4L, 1.0L}) {
      for (const Extended pShare : {1e-4L, 0.03L, 0.3L, 0.7L, 1.0L}) {
        const Extended t = tMin + tShare * (tMax - tMin), p = std::max<Extended>(pShare * pMax, 10);
        SCOPED_TRACE(std::to_string(code) + " at " + std::to_string(static_cast<double>(t)) + " K, " +
                     std::to_string(static_cast<double>(p)) + " kPa");
        SetupForWarnings();
        const Extended v = Value(code, &TSubstanceObj::Volume, {T, P}, {t, p});
        if (ErrCode != 0 || (PropResults[6] >= 0 && PropResults[6] <= 1)) continue;
        const bool warned = !UnstableWarnings().empty();
        // Cooled or warmed at its volume a state near the dome may enter it:
        // no difference is taken across it.
        bool crossed = false;
        const auto u = [&](Extended at) {
          const Extended value = Value(code, &TSubstanceObj::IntEnergy, {T, V}, {at, v});
          crossed = crossed || ErrCode != 0 || (PropResults[6] >= 0 && PropResults[6] <= 1) || !(PropResults[1] > 0);
          return value;
        };
        const auto pAt = [&](Extended vol) {
          const Extended value = Value(code, &TSubstanceObj::Pressure, {T, V}, {t, vol});
          crossed = crossed || ErrCode != 0 || (PropResults[6] >= 0 && PropResults[6] <= 1);
          return value;
        };
        // A liquid's pressure at its volume moves by MPa per kelvin: the
        // step keeps it above nought.
        const Extended dT = 1e-5L * t, dv = 1e-7L * v;
        const Extended cv = (u(t + dT) - u(t - dT)) / (2 * dT);
        const Extended slope = -(pAt(v + dv) - pAt(v - dv)) / (2 * dv) * v * v;  // dP/drho = -v^2 dP/dv
        if (ErrCode != 0 || crossed) continue;
        // Where a difference cannot tell the sign, nothing is claimed.
        if (std::fabs(cv) < 1e-3L || std::fabs(slope) < 1e-3L * p * v) continue;
        ++checked;
        const bool expected = cv < 0 || slope < 0;
        unstable += expected ? 1 : 0;
        EXPECT_EQ(warned, expected) << "cv " << static_cast<double>(cv) << " dP/drho " << static_cast<double>(slope);
      }
    }
  }
  EXPECT_GT(checked, 200);
  EXPECT_GE(unstable, 1);  // Methanol's corner at least
}

// The isentropic index is worked out from cp: a refusal of cp keeps its own
// words, with the function's name put in only where the refusal names a
// function, that of a two-phase state. ("The allowable range is
// IsentropicIndex" was written in place of the range.)
TEST_F(FluidTest, ARefusalOfTheIsentropicIndexKeepsItsOwnWords) {
  UseUnits(kSIKelvin);
  constexpr int32_t kR134aMH = 19, kWater = 30;
  const struct {
    const char* name;
    int32_t code;
    Slot slot;
    PropertyIndicator kind2;
    Extended T, second;
    const char* says;
  } cases[] = {
      {"Nitrogen too hot", kNitrogen, &TSubstanceObj::IsentropicIndex, P, 10000, 100, "range is 63.148 < T [K] < 2000."},
      {"Water too hot", kWater, &TSubstanceObj::IsentropicIndex, P, 10000, 100, "range is 100 K to 5810.9 K."},
      {"R134a too hot", kR134aMH, &TSubstanceObj::IsentropicIndex, P, 1000, 100, "range is 149.7 < T [K] < 598.8."},
      {"R134a wet", kR134aMH, &TSubstanceObj::IsentropicIndex, X, 300, 0.5L, "IsentropicIndex can not be determined"},
      {"R134a_ha wet", kR134a, &TSubstanceObj::IsentropicIndex, X, 300, 0.5L, "IsentropicIndex can not be determined"},
  };
  for (const auto& c : cases) {
    Value(c.code, c.slot, {T, c.kind2}, {c.T, c.second});
    ASSERT_GT(ErrCode, 0) << c.name;
    const std::string text = GetMessageText(ErrCode);
    EXPECT_NE(text.find(c.says), std::string::npos) << c.name << ": " << text;
  }
}
