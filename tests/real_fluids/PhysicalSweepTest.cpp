// The whole-range sweep: every property function of every substance of the
// substance table, at states from the ends of each formulation's range
// through its critical region to its highest pressure (a log grid in P), and
// along its saturation line up to within 1e-7 TCrit of the critical point.
// Each answer must be refused with a message, come with a warning, or be
// physical: finite; T, P, v, cp, the viscosity, conductivity, Prandtl number,
// isentropic index and dew-point and wet-bulb temperatures positive, the
// surface tension and humidity ratio not negative, a relative humidity within
// 0..1, a quality within 0..1 or ±100; and on the saturation line the liquid
// denser than its vapour and the latent heat positive. A warning that only
// says how a value was found (a compressed liquid taken as incompressible, a
// second state of the values) does not stand for one that the value is no
// property of the fluid.
//
// A sample runs by default; ZOL_SWEEP_STATES sets the states per substance
// (all of the grid with a number at least its size, such as 100000) and
// ZOL_SWEEP_SEED another draw.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Warnings.h"
#include "real_fluids/MartinHouFluid.h"
#include "real_fluids/MartinHouSolver.h"
#include "substances/AirH2O.h"
#include "substances/IdealGas.h"
#include "substances/Steam.h"
#include "substances/SubstanceMessages.h"
#include "substances/Water.h"
#include "tests/real_fluids/FluidFixture.h"

namespace physical_sweep {

using Slot = SubstanceTest::Slot;

enum class Rule { kFinite, kPositive, kNotNegative, kFraction, kQuality };

struct FunctionRec {
  const char* name;
  Slot slot;
  Rule rule;
};

// The functions of a state given by two properties (three for moist air).
const FunctionRec kStateFunctions[] = {
    {"Enthalpy", &TSubstanceObj::Enthalpy, Rule::kFinite},
    {"IntEnergy", &TSubstanceObj::IntEnergy, Rule::kFinite},
    {"Entropy", &TSubstanceObj::Entropy, Rule::kFinite},
    {"Volume", &TSubstanceObj::Volume, Rule::kPositive},
    {"Quality", &TSubstanceObj::Quality, Rule::kQuality},
    {"SpecHeat", &TSubstanceObj::SpecHeat, Rule::kPositive},
    {"Viscosity", &TSubstanceObj::Viscosity, Rule::kPositive},
    {"Conductivity", &TSubstanceObj::Conductivity, Rule::kPositive},
    {"Prandtl", &TSubstanceObj::Prandtl, Rule::kPositive},
    {"IsentropicIndex", &TSubstanceObj::IsentropicIndex, Rule::kPositive},
    {"VolExpCoef", &TSubstanceObj::VolExpCoef, Rule::kFinite},
    {"WetBulb", &TSubstanceObj::WetBulb, Rule::kPositive},
    {"DewPoint", &TSubstanceObj::DewPoint, Rule::kPositive},
    {"HumRat", &TSubstanceObj::HumRat, Rule::kNotNegative},
};

enum class Family { kIdealGas, kMoistAir, kMartinHou, kHelmholtz, kSteam, kWater };

// A substance's range as its own range messages state it (K, kPa), and its
// critical point where it has one.
struct RangeRec {
  Family family;
  Extended Tlow, Thigh, Pmin, Pmax, Tc = 0, Pc = 0;
};

// One state of the grid: (T, P), or on the saturation line at T.
struct StateRec {
  Extended T, P;
  bool saturated;
};

// A fault the code has today, left to the work that mends it: the family,
// the function, how close to TCrit (a share of it) and what it gives.
struct KnownRec {
  Family family;
  const char* function;
  Extended nearCritical;
  const char* fault;
};
// None at present; an entry reads {Family::kMartinHou, "SpecHeat", 0.03L, "cp below nought"}.
const std::vector<KnownRec> kKnownFaults = {};

// A value answered in silence that is not physical.
struct FaultRec {
  Family family;
  std::string function;
  Extended reducedT;  // T/TCrit, 0 where there is no critical point
  std::string text;
};

class PhysicalSweepTest : public FluidTest {
 protected:
  RangeRec RangeOf(int32_t code, TSubstanceObj* obj) {
    if (SubstanceTable[code].Kind == kSubstanceMoistAir) return {Family::kMoistAir, 200, 400, 10, 1000};
    if (SubstanceTable[code].Kind == kSubstanceIdealGas) return {Family::kIdealGas, 100, 3500, 0.1L, 1e5L};
    if (auto* F = dynamic_cast<THelmholtzFluid*>(obj)) {
      return {Family::kHelmholtz, F->TMin, F->TMax, kFluidLowestPressure, F->PMax, F->TCrit, F->PCrit};
    }
    if (dynamic_cast<TMartinHouFluid*>(obj) != nullptr) {
      const Extended Tc = obj->T_crit(), Pc = obj->P_crit();
      return {Family::kMartinHou, kMHLowestReduced * Tc, kMHHighestReduced * Tc, 1e-3L, kMHHighestReducedPressure * Pc,
              Tc, Pc};
    }
    const Extended Tc = obj->T_crit(), Pc = obj->P_crit();
    if (dynamic_cast<TSteamNBSObj*>(obj) != nullptr) return {Family::kSteam, 273.16L, 2500, 1e-3L, 3e6L, Tc, Pc};
    return {Family::kWater, 273.16L, 5810, 1e-3L, 35000, Tc, Pc};
  }

  // The grid of a range: temperatures evenly across it and closing in on
  // TCrit from both sides, pressures on a log grid and closing in on PCrit,
  // every pair of them; and the saturation line, evenly and closing in on
  // TCrit from below.
  static std::vector<StateRec> Grid(const RangeRec& r) {
    std::vector<Extended> temperatures, pressures;
    constexpr int32_t kEven = 24, kLog = 20;
    for (int32_t i = 0; i <= kEven; ++i) temperatures.push_back(r.Tlow + (r.Thigh - r.Tlow) * i / kEven);
    for (int32_t i = 0; i <= kLog; ++i) pressures.push_back(r.Pmin * std::pow(r.Pmax / r.Pmin, Extended(i) / kLog));
    const Extended closing[] = {1e-1L, 3e-2L, 1e-2L, 3e-3L, 1e-3L, 3e-4L, 1e-4L, 3e-5L,
                                1e-5L, 3e-6L, 1e-6L, 3e-7L, 1e-7L};
    std::vector<Extended> saturation;
    if (r.Tc > 0) {
      for (const Extended share : closing) {
        temperatures.push_back(r.Tc * (1 - share));
        temperatures.push_back(r.Tc * (1 + share));
        if (share >= 1e-4L) {
          pressures.push_back(r.Pc * (1 - share));
          pressures.push_back(r.Pc * (1 + share));
        }
        saturation.push_back(r.Tc * (1 - share));
      }
      temperatures.push_back(r.Tc);
      pressures.push_back(r.Pc);
      for (int32_t i = 0; i < kEven; ++i) saturation.push_back(r.Tlow + (r.Tc - r.Tlow) * i / kEven);
    }
    std::vector<StateRec> grid;
    for (const Extended T : temperatures) {
      if (!(T >= r.Tlow && T <= r.Thigh)) continue;
      for (const Extended P : pressures) {
        if (P >= r.Pmin && P <= r.Pmax) grid.push_back({T, P, false});
      }
    }
    for (const Extended T : saturation) {
      if (T >= r.Tlow && T < r.Tc) grid.push_back({T, 0, true});
    }
    return grid;
  }

  // What a call left: a refusal or warning with its message (counted), or
  // its value, which must be physical by Rule.
  struct OutcomeRec {
    bool answered = false;  // no refusal and no warning
    Extended value = 0;
  };

  // One call of the substance being swept: Name and Args say what it was.
  OutcomeRec Call(const char* name, const std::string& args, Slot slot, Rule rule,
                  std::initializer_list<PropertyIndicator> kinds, std::initializer_list<Extended> values) {
    ++calls;
    SetupForWarnings();
    ErrCode = 0;
    MessageText.clear();
    ErrParam = {};
    const Extended value = Evaluate(obj_, slot, kinds, values);
    const std::string what = substance_ + " " + name + "(" + args + ")";
    if (ErrCode > 0) {
      const std::string text = ErrCode == kMsgComposedText ? MessageText : GetMessageText(ErrCode);
      if (text.empty()) Fault(name, what + ": refused (" + std::to_string(ErrCode) + ") without a message");
      ++refusals;
      return {};
    }
    for (const std::string& line : WarningsState.WarningLines) {
      if (!Informative(line)) {
        ++warnings;
        return {};
      }
    }
    if (!Physical(rule, value)) Fault(name, what + " = " + Text(value));
    return {true, value};
  }

  void Fault(const std::string& function, const std::string& text) {
    faults.push_back({range_.family, function, range_.Tc > 0 ? sweptT_ / range_.Tc : 0, text});
  }

  // A warning that tells how a value was found, not that it is no property
  // of the fluid.
  static bool Informative(const std::string& line) {
    return line.find("assuming the fluid to be incompressible") != std::string::npos ||
           line.find("also fit the compressed liquid") != std::string::npos;
  }

  static bool Physical(Rule rule, Extended value) {
    if (!std::isfinite(value)) return false;
    switch (rule) {
      case Rule::kFinite: return true;
      case Rule::kPositive: return value > 0;
      case Rule::kNotNegative: return value >= 0;
      // A relative humidity may pass 1 by the rounding of its ratio.
      case Rule::kFraction: return value >= 0 && value <= 1 + 1e-12L;
      case Rule::kQuality: return (value >= 0 && value <= 1) || value == 100 || value == -100;
    }
    return false;
  }

  static std::string Text(Extended value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.10Lg", value);
    return text;
  }

  // Every function at (T, P).
  void SweepState(Extended T, Extended P) {
    const std::string args = "T=" + Text(T) + ", P=" + Text(P);
    if (range_.family == Family::kMoistAir) {
      for (const Extended R : {0.0L, 0.5L, 1.0L}) {
        Extended w = -1;
        for (const FunctionRec& f : kStateFunctions) {
          const OutcomeRec got = Call(f.name, args + ", R=" + Text(R), f.slot, f.rule, {kT, kP, kR}, {T, P, R});
          if (got.answered && f.slot == &TSubstanceObj::HumRat) w = got.value;
        }
        if (w >= 0) Call("RelHum", args + ", w=" + Text(w), &TSubstanceObj::RelHum, Rule::kFraction, {kT, kP, kW}, {T, P, w});
      }
      return;
    }
    Extended h = NAN, v = NAN;
    for (const FunctionRec& f : kStateFunctions) {
      OutcomeRec got = Call(f.name, args, f.slot, f.rule, {kT, kP}, {T, P});
      // An ideal gas's h, u, cp and transport take T alone.
      if (ErrCode == kMsgTooManyPropertyVariables) {
        --refusals;
        got = Call(f.name, "T=" + Text(T), f.slot, f.rule, {kT}, {T});
      }
      if (got.answered && f.slot == &TSubstanceObj::Enthalpy) h = got.value;
      if (got.answered && f.slot == &TSubstanceObj::Volume) v = got.value;
    }
    Call("SurfaceTension", "T=" + Text(T), &TSubstanceObj::SurfaceTension, Rule::kNotNegative, {kT}, {T});
    // The inverse functions of the state's own values.
    if (std::isfinite(h) && range_.family != Family::kIdealGas) {
      Call("Temperature", "P=" + Text(P) + ", h=" + Text(h), &TSubstanceObj::Temperature, Rule::kPositive, {kP, kH},
           {P, h});
    }
    if (std::isfinite(v)) Call("Pressure", "T=" + Text(T) + ", v=" + Text(v), &TSubstanceObj::Pressure, Rule::kPositive, {kT, kV}, {T, v});
  }

  // The saturated liquid and vapour at T: every function at each end, the
  // liquid denser than the vapour and the latent heat positive.
  void SweepSaturation(Extended T) {
    Extended volume[2] = {NAN, NAN}, enthalpy[2] = {NAN, NAN};
    for (const int32_t end : {0, 1}) {
      const std::string args = "T=" + Text(T) + ", x=" + std::to_string(end);
      Call("Pressure", args, &TSubstanceObj::Pressure, Rule::kPositive, {kT, kX}, {T, Extended(end)});
      for (const FunctionRec& f : kStateFunctions) {
        if (f.slot == &TSubstanceObj::Quality) continue;
        const OutcomeRec got = Call(f.name, args, f.slot, f.rule, {kT, kX}, {T, Extended(end)});
        if (got.answered && f.slot == &TSubstanceObj::Volume) volume[end] = got.value;
        if (got.answered && f.slot == &TSubstanceObj::Enthalpy) enthalpy[end] = got.value;
      }
    }
    const std::string at = substance_ + " at T=" + Text(T);
    if (std::isfinite(volume[0]) && std::isfinite(volume[1]) && !(volume[0] < volume[1])) {
      Fault("Volume", at + ": saturated liquid volume " + Text(volume[0]) + " not below the vapour's " + Text(volume[1]));
    }
    if (std::isfinite(enthalpy[0]) && std::isfinite(enthalpy[1]) && !(enthalpy[1] > enthalpy[0])) {
      Fault("Enthalpy", at + ": latent heat " + Text(enthalpy[1] - enthalpy[0]));
    }
  }

  // Sweeps the states of Grid of substance Code (an object of it in Obj).
  void Sweep(int32_t code, TSubstanceObj* obj, const RangeRec& range, const std::vector<StateRec>& grid) {
    obj_ = obj;
    substance_ = SubstanceTable[code].Name;
    range_ = range;
    for (const StateRec& state : grid) {
      sweptT_ = state.T;
      if (state.saturated) {
        SweepSaturation(state.T);
      } else {
        SweepState(state.T, state.P);
      }
    }
  }

  static long FromEnvironment(const char* name, long otherwise) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::atol(text) : otherwise;
  }

  long calls = 0, refusals = 0, warnings = 0;
  std::vector<FaultRec> faults;

 private:
  TSubstanceObj* obj_ = nullptr;
  std::string substance_;
  RangeRec range_{};
  Extended sweptT_ = 0;
};

TEST_F(PhysicalSweepTest, EveryPropertyOfEverySubstanceIsPhysicalOrRefusedWithAMessage) {
  const long perSubstance = FromEnvironment("ZOL_SWEEP_STATES", 32);
  const auto seed = static_cast<uint32_t>(FromEnvironment("ZOL_SWEEP_SEED", 20261217));
  std::mt19937 draw(seed);
  long states = 0;
  for (int32_t code = 1; code <= kLastBuiltinSubstance; ++code) {
    TSubstanceObj* obj = Make(code);
    ASSERT_NE(obj, nullptr) << code;
    const RangeRec range = RangeOf(code, obj);
    std::vector<StateRec> grid = Grid(range);
    if (perSubstance < static_cast<long>(grid.size())) {
      std::shuffle(grid.begin(), grid.end(), draw);
      grid.resize(static_cast<size_t>(perSubstance));
    }
    states += static_cast<long>(grid.size());
    Sweep(code, obj, range, grid);
  }
  size_t unexpected = 0;
  for (const FaultRec& fault : faults) {
    const bool known = std::any_of(kKnownFaults.begin(), kKnownFaults.end(), [&](const KnownRec& k) {
      return k.family == fault.family && fault.function == k.function && fault.reducedT > 0 &&
             std::fabs(fault.reducedT - 1) <= k.nearCritical;
    });
    if (known) continue;
    ++unexpected;
    ADD_FAILURE() << fault.text;
  }
  std::printf("physical sweep (seed %u): %ld states, %ld calls, %ld refused, %ld warned, %zu faults (%zu listed)\n",
              seed, states, calls, refusals, warnings, unexpected, faults.size() - unexpected);
}

}  // namespace physical_sweep
