// The seeded round-trip grid over every substance: states drawn from a fixed
// seed across each formulation's range (compressed liquid, vapour, wet and
// saturated states, a millionth to a percent off the saturation line, near the
// critical point, at the ends of the temperature and pressure ranges, and for
// the ideal gases across and at the ends of each fit), each state's
// properties computed forward, then every pair the substance takes fed back
// with every cache emptied. Each trip must give the state back, or be refused
// with a message that says why (two states fit, a band of pressures fits, the
// liquid does not depend on its pressure), or for T with h or u (Steam below
// 277 K: s) of a liquid give the wet state of little quality that has them
// too, with a warning that names the liquid.
// Never another state in silence, and never a refusal for a wrong reason:
// a refusal that names states or a band of pressures must name one that
// holds the state given, and inside a band the values must hold.
//
// The typed grid feeds the same states back with their values written as a
// user types them, to 6, 8, 9, 10 and 12 significant digits, and passes the
// digits with them as the equations do. From eight digits on a value is cut
// at its last one: each trip gives the state back, or is refused naming a
// band or states that hold it. Six digits are meant as written: an answer
// must be a state of the values as typed.
//
// A sample runs by default; ZOL_GRID_STATES sets the states per substance
// (the whole grid, such as 60) and ZOL_GRID_SEED another seed;
// ZOL_TYPED_GRID_STATES the states per substance of the typed grid.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "foundation/Messages.h"
#include "foundation/Numbers.h"
#include "foundation/UnitConversion.h"
#include "foundation/Warnings.h"
#include "real_fluids/MartinHouSolver.h"
#include "substances/Water.h"
#include "tests/real_fluids/FluidFixture.h"

namespace seeded_grid {

constexpr PropertyIndicator T = kPropTemperature, P = kPropPressure, H = kPropEnthalpy, U = kPropIntEnergy,
                            S = kPropEntropy, V = kPropVolume, X = kPropQuality;

char Letter(int32_t kind) { return "?TPHUSVX"[kind]; }

enum class Family { kIdealGas, kHelmholtz, kMartinHou, kBlend, kSteam, kWater };

// A formulation and its range (K, kPa) as its own range messages state it;
// DomeLow is where its saturation line starts inside the pressure range
// (Propane_ha's vapour pressure at its triple point is below 1e-6 kPa). Names that only point at
// another entry's object (R290, R717, R718, Steam_NBS, R600, R744) are left
// out: they would repeat its trips.
struct SubstanceRec {
  const char* name;
  int32_t code;
  Family family;
  Extended Tlow, Thigh, Pmin, Pmax, domeLow;
};

constexpr Family G = Family::kIdealGas, HA = Family::kHelmholtz, MH = Family::kMartinHou, BL = Family::kBlend;

// Ideal gases: the span of each fit; pressures have no range of their own.
const SubstanceRec kSubstances[] = {
    {"Air", 1, G, 100, 3500, 0.1L, 1e5L, 0},
    {"CH4", 4, G, 250, 3500, 0.1L, 1e5L, 0},
    {"C2H6", 5, G, 250, 1500, 0.1L, 1e5L, 0},
    {"C3H8", 6, G, 250, 1500, 0.1L, 1e5L, 0},
    {"C4H10", 7, G, 250, 1500, 0.1L, 1e5L, 0},
    {"CO", 8, G, 250, 3500, 0.1L, 1e5L, 0},
    {"CO2", 9, G, 250, 3500, 0.1L, 1e5L, 0},
    {"H2", 10, G, 250, 3500, 0.1L, 1e5L, 0},
    {"H2O", 11, G, 250, 3500, 0.1L, 1e5L, 0},
    {"N2", 12, G, 250, 3500, 0.1L, 1e5L, 0},
    {"NO2", 13, G, 250, 3500, 0.1L, 1e5L, 0},
    {"O2", 14, G, 250, 3500, 0.1L, 1e5L, 0},
    {"SO2", 25, G, 250, 1500, 0.1L, 1e5L, 0},
    {"NO", 27, G, 250, 3500, 0.1L, 1e5L, 0},
    // Martin-Hou fluids: 0.4 to 1.6 TCrit, up to ten times PCrit.
    {"Ammonia", 3, MH, 162.1711111L, 648.6844444L, 1e-3L, 113074, 162.1711111L},
    {"R11", 15, MH, 188.46L, 753.84L, 1e-3L, 44091, 188.46L},
    {"R12", 16, MH, 154.0666667L, 616.2666667L, 1e-3L, 41154, 154.0666667L},
    {"R123", 17, MH, 182.7311111L, 730.9244444L, 1e-3L, 36618, 182.7311111L},
    {"R13", 18, MH, 120.8L, 483.2L, 1e-3L, 38700, 120.8L},
    {"R134a", 19, MH, 149.7L, 598.8L, 1e-3L, 40665, 149.7L},
    {"R14", 20, MH, 91, 364, 1e-3L, 37449, 91},
    {"R22", 21, MH, 147.6666667L, 590.6666667L, 1e-3L, 49773, 147.6666667L},
    {"R114", 22, MH, 167.5444444L, 670.1777778L, 1e-3L, 32901, 167.5444444L},
    {"R500", 23, MH, 151.4644444L, 605.8577778L, 1e-3L, 44560, 151.4644444L},
    {"R502", 24, MH, 142.1244444L, 568.4977778L, 1e-3L, 40748, 142.1244444L},
    {"Propane", 32, MH, 147.9266667L, 591.7066667L, 1e-3L, 42362, 147.9266667L},
    {"R141b", 38, MH, 190.94L, 763.76L, 1e-3L, 42500, 190.94L},
    {"R407C", 44, BL, 143.9777778L, 575.9111111L, 1e-3L, 45988, 143.9777778L},
    {"R410A", 45, BL, 138.1111111L, 552.4444444L, 1e-3L, 49263, 138.1111111L},
    {"R404A", 46, BL, 138.12L, 552.48L, 1e-3L, 37361, 138.12L},
    {"R507A", 63, BL, 137.5555556L, 550.2222222L, 1e-3L, 37148, 137.5555556L},
    // Water and Steam.
    {"Steam", 26, Family::kSteam, 273.16L, 2500, 1e-3L, 3e6L, 273.16L},
    {"Water", 30, Family::kWater, 273.16L, 5810, 1e-3L, 35000, 273.16L},
    // Helmholtz fluids.
    {"Nitrogen", 28, HA, 63.151L, 2000, 1e-6L, 1e6L, 63.151L},
    {"CarbonDioxide", 29, HA, 216.592L, 1100, 1e-6L, 8e5L, 216.592L},
    {"Oxygen", 31, HA, 54.361L, 300, 1e-6L, 82000, 54.361L},
    {"Helium", 33, HA, 2.1768L, 1500, 1e-6L, 1e5L, 2.1768L},
    {"Ethylene", 34, HA, 104, 450, 1e-6L, 260000, 104},
    {"n-pentane", 35, HA, 177, 590, 1e-6L, 55000, 177},
    {"R32", 37, HA, 136.34L, 435, 1e-6L, 70000, 136.34L},
    {"R134a_ha", 47, HA, 169.85L, 455, 1e-6L, 70000, 169.85L},
    {"Ethane", 48, HA, 90.348L, 623, 1e-6L, 69000, 90.348L},
    {"R23", 49, HA, 118.02L, 475, 1e-6L, 120000, 118.02L},
    {"Ammonia_ha", 50, HA, 195.495L, 700, 1e-6L, 100000, 195.495L},
    {"Methane", 51, HA, 90.7L, 625, 1e-6L, 100000, 90.7L},
    {"Propane_ha", 52, HA, 85.47L, 600, 1e-6L, 100000, 95},
    {"Isobutane", 53, HA, 113.55L, 600, 1e-6L, 35000, 113.55L},
    {"n-Butane", 54, HA, 134.86L, 500, 1e-6L, 70000, 134.86L},
    {"Neon", 55, HA, 24.56L, 700, 1e-6L, 70000, 24.56L},
    {"Steam_IAPWS", 56, HA, 273.16L, 5000, 1e-6L, 1e6L, 273.16L},
    {"R22_ha", 57, HA, 116, 550, 1e-6L, 200000, 116},
    {"R152a", 58, HA, 213, 433, 1e-6L, 20000, 213},
    {"Argon", 59, HA, 83.806L, 700, 1e-6L, 1e6L, 83.806L},
    {"Isopentane", 60, HA, 200, 600, 1e-6L, 10000, 200},
    {"Propylene", 61, HA, 100, 600, 1e-6L, 200000, 100},
    {"RC318", 62, HA, 233.5L, 623, 1e-6L, 60000, 233.5L},
    {"Methanol", 64, HA, 175.61L, 570, 1e-6L, 800000, 175.61L},
};

// A trip the code gets wrong today, kept out of the grid by name until it is
// mended: the substance, the state's number in the default draw and the pair.
struct KnownRec {
  const char* substance;
  int32_t state;
  const char* pair;
  const char* fault;
};

// None at present; an entry reads {"Propane", 2, "TH", "P 0.30133836 for 0.30133758 kPa at 489.6 K"}.
const std::vector<KnownRec> kKnownFaults = {};

// The same for the typed grid, whose pair names the digits as well. None at
// present.
const std::vector<KnownRec> kKnownTypedFaults = {};

// Reports each fault not listed in Known (listed ones only for the default
// draw), and each listed one no longer met.
size_t ReportFaults(const std::vector<std::string>& faults, const std::vector<KnownRec>& known, bool defaultDraw) {
  std::vector<bool> met(known.size(), false);
  size_t unexpected = 0;
  for (const std::string& f : faults) {
    bool isKnown = false;
    for (size_t k = 0; k < known.size() && defaultDraw; ++k) {
      const KnownRec& r = known[k];
      const std::string key = std::string(r.substance) + " #" + std::to_string(r.state) + " " + r.pair + ":";
      if (f.compare(0, key.size(), key) == 0) met[k] = isKnown = true;
    }
    if (!isKnown) {
      ADD_FAILURE() << f;
      ++unexpected;
    }
  }
  // A listed fault mended elsewhere leaves its entry behind: say so, so that
  // the entry is taken out and the trip checked again.
  for (size_t k = 0; k < known.size() && defaultDraw; ++k) {
    if (!met[k]) {
      std::printf("listed fault no longer met: %s #%d %s (%s)\n", known[k].substance, known[k].state, known[k].pair,
                  known[k].fault);
    }
  }
  return unexpected;
}

// The texts of refusals that say why the pair does not fix the state.
const char* const kReasons[] = {
    " at two ",                            // two states have the values, both named
    " at any pressure from ",              // a band of pressures has them
    "fit more than one state",             // Martin-Hou: several states, all named
    "fit no single state",                 // an incompressible liquid's u, s, v
    "do not fix the state",                // the general wording of the two above
    "has no vapour at this temperature",   // Martin-Hou above its vapour branch near TCrit
    "does not hold at this density",       // a blend beyond its isotherms' loop
    "takes its liquid as incompressible",  // Water's liquid from T, u, s or v
    "fit both ",                           // Water: a liquid or vapour and a mixture, named
    "hardly fix the pressure",             // Steam: a liquid's values alike over a band
};

struct StateRec {
  std::string name;
  PropertyIndicator kind2;  // P or X
  Extended T, second;
};

// Uniform in [0, 1) from the generator's bits, the same on every library.
class Draw {
 public:
  explicit Draw(uint64_t seed) : engine_(seed) {}
  Extended Unit() { return static_cast<Extended>(engine_() >> 11) / 9007199254740992.0L; }
  Extended Between(Extended a, Extended b) { return a + (b - a) * Unit(); }
  Extended LogBetween(Extended a, Extended b) { return a * std::pow(b / a, Unit()); }
  int32_t Index(int32_t n) { return static_cast<int32_t>(engine_() % static_cast<uint64_t>(n)); }

 private:
  std::mt19937_64 engine_;
};

int32_t EnvInt(const char* name, int32_t fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != 0 ? static_cast<int32_t>(std::strtol(text, nullptr, 10)) : fallback;
}

class SeededGridRoundTripTest : public FluidTest {
 protected:
  static void ClearCaches() {
    PropResults.fill(0);
    SteamStateCache.fill(0);
    MHStateCache.fill(0);
    MHLastFluid = kMHNoCachedFluid;
  }

  // One call on a new object, disposed of at once (the grid makes many).
  static Extended Call(int32_t code, int32_t wanted, std::vector<std::pair<int32_t, Extended>> args) {
    static constexpr Slot kSlots[] = {nullptr,
                                      &TSubstanceObj::Temperature,
                                      &TSubstanceObj::Pressure,
                                      &TSubstanceObj::Enthalpy,
                                      &TSubstanceObj::IntEnergy,
                                      &TSubstanceObj::Entropy,
                                      &TSubstanceObj::Volume,
                                      &TSubstanceObj::Quality};
    ErrCode = 0;
    ErrParam = {};
    MessageText.clear();
    TSubstanceObj* obj = nullptr;
    AllocateSubstance(code, obj);
    if (obj == nullptr) return 0;
    obj->CheckOnly = false;
    obj->ArgCount = static_cast<int32_t>(args.size());
    obj->ArgKind = {};
    TPropArgs values{};
    for (size_t i = 0; i < args.size(); ++i) {
      obj->ArgKind[i] = static_cast<PropertyIndicator>(args[i].first);
      values[i] = args[i].second;
    }
    ConvertUnitsOn = true;
    const Extended value = (obj->*kSlots[wanted])(values);
    DisposeSubstance(obj);
    return value;
  }

  static std::string Pending() { return ErrCode == 100 ? MessageText : GetMessageText(ErrCode); }

  static std::string Number(Extended value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.10Lg", value);
    return text;
  }

  // The states of one substance: a cycle of kinds, each drawn afresh.
  static std::vector<StateRec> States(const SubstanceRec& sub, Draw& draw, int32_t count) {
    std::vector<StateRec> states;
    const auto add = [&](const char* kind, PropertyIndicator kind2, Extended t, Extended second) {
      states.push_back({std::to_string(states.size()) + " " + kind + " T=" + Number(t) +
                            (kind2 == P ? " P=" : " x=") + Number(second),
                        kind2, t, second});
    };
    if (sub.family == Family::kIdealGas) {
      for (int32_t n = 0; n < count; ++n) {
        const Extended p = draw.LogBetween(sub.Pmin, sub.Pmax);
        switch ((n + sub.code) % 4) {
          case 0: add("at the fit's low end", P, sub.Tlow * (1 + 1e-4L * draw.Unit()), p); break;
          case 1: add("at the fit's high end", P, sub.Thigh * (1 - 1e-4L * draw.Unit()), p); break;
          default: add("gas", P, draw.LogBetween(sub.Tlow, sub.Thigh), p); break;
        }
      }
      return states;
    }
    ClearCaches();
    const Extended tc = Constant(sub.code, &TSubstanceObj::T_crit), pc = Constant(sub.code, &TSubstanceObj::P_crit);
    const auto bubble = [&](Extended t) { ClearCaches(); return Call(sub.code, P, {{T, t}, {X, 0}}); };
    const auto dew = [&](Extended t) { ClearCaches(); return Call(sub.code, P, {{T, t}, {X, 1}}); };
    const Extended domeTop = sub.domeLow + (tc - sub.domeLow) * 0.995L;
    // Each substance starts the cycle elsewhere, so that a short sample
    // still meets every kind of state across the substances.
    const int32_t offset = sub.code * 7;
    for (int32_t n = 0; n < count; ++n) {
      const Extended t = draw.Between(sub.domeLow, domeTop);
      switch ((n + offset) % 10) {
        case 0: add("wet", X, t, draw.Unit()); break;
        case 1: {
          const int32_t x = draw.Index(2);
          add(x == 0 ? "saturated liquid" : "saturated vapour", X, t, x);
          break;
        }
        case 2: {
          const Extended pb = bubble(t);
          add("liquid", P, t, draw.LogBetween(pb * 1.01L, sub.Pmax * 0.999L));
          break;
        }
        case 3: {
          const Extended pd = dew(t);
          add("vapour", P, t, draw.LogBetween(std::max(sub.Pmin * 10, pd * 1e-4L), pd * 0.99L));
          break;
        }
        case 4: add("liquid off the dome", P, t, bubble(t) * (1 + draw.LogBetween(1e-6L, 1e-2L))); break;
        case 5: add("vapour off the dome", P, t, dew(t) * (1 - draw.LogBetween(1e-6L, 1e-2L))); break;
        case 6:
          add("above TCrit", P, draw.Between(tc * 1.001L, sub.Thigh),
              draw.LogBetween(sub.Pmin * 10, sub.Pmax * 0.999L));
          break;
        case 7:
          add("near the critical point", P, tc * (1 + draw.Between(-0.01L, 0.01L)),
              pc * (1 + draw.Between(-0.05L, 0.05L)));
          break;
        case 8: {
          // The ends of the range: its lowest and highest temperatures and
          // its highest pressure.
          const int32_t edge = draw.Index(3);
          if (edge == 0) {
            const Extended tl = sub.domeLow * (1 + 1e-4L);
            add("at the lowest temperature", P, tl, bubble(tl) * draw.LogBetween(1.01L, sub.Pmax / bubble(tl) * 0.99L));
          } else if (edge == 1) {
            add("at the highest temperature", P, sub.Thigh * (1 - 1e-4L), draw.LogBetween(sub.Pmin * 10, sub.Pmax * 0.99L));
          } else {
            const Extended th = draw.Between(sub.domeLow, sub.Thigh);
            add("at the highest pressure", P, th, sub.Pmax * (1 - 1e-4L));
          }
          break;
        }
        default:
          if (draw.Index(2) == 0) {
            add("wet near TCrit", X, tc - (tc - sub.domeLow) * draw.LogBetween(1e-4L, 1e-2L), draw.Unit());
          } else {
            add("wet near the lowest temperature", X, sub.domeLow + (tc - sub.domeLow) * draw.LogBetween(1e-5L, 1e-2L),
                draw.Unit());
          }
          break;
      }
    }
    return states;
  }

  static Extended Constant(int32_t code, Extended (TSubstanceObj::*constant)()) {
    TSubstanceObj* obj = nullptr;
    AllocateSubstance(code, obj);
    const Extended value = (obj->*constant)();
    DisposeSubstance(obj);
    return value;
  }

  // Whether Got is Want within Tolerance (relative); a quality to ten times
  // Tolerance, with a saturated state taken as the end of the single phase
  // beside it.
  static bool Agree(int32_t kind, Extended got, Extended want, Extended tolerance) {
    if (!std::isfinite(static_cast<double>(got))) return false;
    if (kind == X) {
      if ((want == 0 && got == -100) || (want == 1 && got == 100) || (want == -100 && got == 0) ||
          (want == 100 && got == 1)) {
        return true;
      }
      if (std::fabs(want) >= 100 || std::fabs(got) >= 100) return got == want;
      return std::fabs(got - want) <= tolerance * 10;
    }
    return std::fabs(got - want) <= tolerance * std::fabs(want);
  }

  // How closely a pair gives its state back, as docs/property-accuracy.md states for the
  // formulation: Steam's P with x takes its vapour-pressure equation's
  // temperature (up to 0.03 K off its own saturation line, which moves a
  // saturated vapour's volume by up to 0.2 %); a blend's pairs
  // with P follow (P, x), which parts from (T, x) across the glide by up to
  // 0.16 % for R410A and R404A more than 2 K below TCrit and 1.8 % within
  // 2 K, and for R407C by up to 3 % more than 10 K below TCrit, 6.2 % from
  // 10 K to 2 K and 12 % within 2 K (R404A's 0.16 % is 0.1602 % at its
  // lowest temperature, which rounds to it).
  static Extended Tolerance(const SubstanceRec& sub, const Extended (&ref)[8], Extended tc, int32_t a, int32_t b) {
    const bool wet = ref[X] >= 0 && ref[X] <= 1;
    if (sub.family == Family::kSteam && wet && a == P && b == X) return 2e-3L;
    if (sub.family == Family::kBlend && wet && (a == P || b == P)) {
      const Extended below = tc - ref[T];
      if (std::string(sub.name) == "R407C") return below < 2 ? 0.12L : below < 10 ? 6.2e-2L : 3e-2L;
      return below < 2 ? 1.8e-2L : 1.65e-3L;
    }
    return 1e-6L;
  }

  struct TripRec {
    std::vector<int32_t> given;
    std::vector<int32_t> wanted;
  };

  // The trips of a state: an ideal gas's T from h or u alone and T and P
  // from the pairs it takes; a fluid's every pair of T, P, h, u, s, v and x
  // but (h, u), with x only for a saturated state and (T, P) only without.
  // What comes back is the state: T and P, or T and x, fix it, and v (with x
  // standing for the phase of a single-phase state) tells a liquid from a
  // vapour of the same T and P. Energies are not compared themselves: the
  // forward call's own density search stops within a millionth of the
  // pressure, which moves a cold liquid's u near its zero by more than a
  // millionth of a kJ/kg while T stays within 1e-7.
  static std::vector<TripRec> Trips(Family family, bool wet) {
    std::vector<TripRec> trips;
    if (family == Family::kIdealGas) {
      trips.push_back({{H}, {T}});
      trips.push_back({{U}, {T}});
      for (const auto& [a, b] : std::vector<std::pair<int32_t, int32_t>>{
               {T, S}, {T, V}, {P, H}, {P, U}, {P, S}, {P, V}, {H, S}, {H, V}, {U, S}, {U, V}, {S, V}}) {
        // T comes from h or u alone: a pair with either gives P and v.
        const bool energy = a == H || a == U || b == H || b == U;
        std::vector<int32_t> wanted;
        for (int32_t k : {T, P, V}) {
          if (k != a && k != b && !(energy && k == T)) wanted.push_back(k);
        }
        trips.push_back({{a, b}, wanted});
      }
      return trips;
    }
    for (int32_t a = T; a <= X; ++a) {
      for (int32_t b = a + 1; b <= X; ++b) {
        if (a == H && b == U) continue;
        if (wet ? (a == T && b == P) : b == X) continue;
        std::vector<int32_t> wanted;
        for (int32_t k : {T, P, V, X}) {
          if (k != a && k != b) wanted.push_back(k);
        }
        trips.push_back({{a, b}, wanted});
      }
    }
    return trips;
  }

  // A number as a refusal shows it, and half a unit of its last digit: the
  // rounding the text itself claims.
  struct ShownRec {
    Extended value, half;
  };

  static ShownRec Shown(const std::string& text) {
    const size_t e = text.find_first_of("eE");
    const std::string mantissa = text.substr(0, e);
    const size_t dot = mantissa.find('.');
    const int32_t decimals = dot == std::string::npos ? 0 : static_cast<int32_t>(mantissa.size() - dot - 1);
    const int32_t exponent = e == std::string::npos ? 0 : static_cast<int32_t>(std::strtol(text.c_str() + e + 1, nullptr, 10));
    return {std::strtold(text.c_str(), nullptr), 0.5L * std::pow(10.0L, static_cast<Extended>(exponent - decimals))};
  }

  static bool Within(Extended value, const ShownRec& shown) {
    return std::fabs(value - shown.value) <= shown.half + 1e-9L * std::fabs(value);
  }

  // The states a refusal names, each with its temperature, its pressure or
  // both (a Martin-Hou fluid's "T = ..., P = ..."), in the order shown.
  struct NamedRec {
    bool hasT = false, hasP = false;
    ShownRec T{}, P{};
  };

  static std::vector<NamedRec> NamedStates(const std::string& text) {
    static const std::regex number(R"((?:^|[ (=])([-+]?[0-9]+(?:\.[0-9]*)?(?:[eE][-+]?[0-9]+)?) (K|kPa)\b)");
    std::vector<NamedRec> named;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it) {
      const bool isT = (*it)[2] == "K";
      if (named.empty() || (isT ? named.back().hasT : named.back().hasP)) named.emplace_back();
      (isT ? named.back().hasT : named.back().hasP) = true;
      (isT ? named.back().T : named.back().P) = Shown((*it)[1]);
    }
    return named;
  }

  // What is untrue in a refusal that says why: bands of pressures and states
  // named of which none holds the state given, or a band whose ends give
  // values the given ones are not. Empty if nothing.
  static std::string UntrueReason(const SubstanceRec& sub, const Extended (&ref)[8], const TripRec& trip,
                                  const std::string& text, bool checkInside = true) {
    static const std::regex band(R"(from ([-+0-9.eE]+) to ([-+0-9.eE]+) kPa)");
    // States named by a span of temperatures (where P is given).
    static const std::regex temperatureBand(R"(from ([-+0-9.eE]+) to ([-+0-9.eE]+) K\b)");
    std::vector<std::pair<ShownRec, ShownRec>> bands, temperatureBands;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), band); it != std::sregex_iterator(); ++it) {
      bands.emplace_back(Shown((*it)[1]), Shown((*it)[2]));
    }
    for (auto it = std::sregex_iterator(text.begin(), text.end(), temperatureBand); it != std::sregex_iterator(); ++it) {
      temperatureBands.emplace_back(Shown((*it)[1]), Shown((*it)[2]));
    }
    const std::vector<NamedRec> named =
        NamedStates(std::regex_replace(std::regex_replace(text, band, ""), temperatureBand, ""));
    const bool listCut = text.find(" more.") != std::string::npos;
    if (listCut || (bands.empty() && temperatureBands.empty() && named.size() < 2)) return {};
    const auto holdsOf = [&](int32_t kind) {
      return [&ref, kind](const std::pair<ShownRec, ShownRec>& b) {
        return ref[kind] >= b.first.value - b.first.half - 1e-9L * ref[kind] &&
               ref[kind] <= b.second.value + b.second.half + 1e-9L * ref[kind];
      };
    };
    const auto inBand = std::find_if(bands.begin(), bands.end(), holdsOf(P));
    const bool among =
        std::any_of(named.begin(), named.end(),
                    [&](const NamedRec& one) {
                      return (!one.hasT || Within(ref[T], one.T)) && (!one.hasP || Within(ref[P], one.P));
                    }) ||
        std::any_of(temperatureBands.begin(), temperatureBands.end(), holdsOf(T));
    if (inBand == bands.end()) {
      return among ? std::string()
                   : "the state given, T = " + Number(ref[T]) + " P = " + Number(ref[P]) + ", is in none named";
    }
    // Typed values are met inside their band only to their digits.
    if (!checkInside) return {};
    // Inside the band the values given are met as closely as a trip must
    // give its state back: far worse names pressures whose states are
    // others. Its ends, rounded as shown, may lie a hair past a saturated
    // state, so the points tried lie a tenth of the band inside them.
    // Without T, either value is taken with P there, lest a second state of
    // P and that value alone mislead.
    const int32_t a = trip.given.front(), b = trip.given.back();
    const Extended width = inBand->second.value - inBand->first.value;
    const Extended inset = std::max({inBand->first.half, inBand->second.half, width / 10});
    Extended low = inBand->first.value + inset, high = inBand->second.value - inset;
    if (!(low < high)) low = high = inBand->first.value + width / 2;
    for (const Extended end : {low, high}) {
      if (!(end > sub.Pmin) || !(end < sub.Pmax)) continue;
      if (std::fabs(end - ref[P]) <= 1e-6L * ref[P]) continue;
      std::string seen;
      const auto misses = [&](int32_t from, int32_t to) {
        ClearCaches();
        const Extended got = from == T ? Call(sub.code, to, {{T, ref[T]}, {P, end}}) : Call(sub.code, to, {{P, end}, {from, ref[from]}});
        const Extended scale = to == V ? std::fabs(ref[to]) : 1 + std::fabs(ref[to]);
        seen += std::string(seen.empty() ? "" : ", ") + Letter(to) + " = " +
                (ErrCode > 0 ? "refused" : Number(got)) + " for " + Number(ref[to]);
        return ErrCode > 0 || !(std::fabs(got - ref[to]) <= 1e-6L * scale);
      };
      if (misses(a, b) && (a == T || misses(b, a))) return "inside the band, at P = " + Number(end) + " " + seen;
    }
    return {};
  }

  static bool NamesWhy(const std::string& text) {
    return std::any_of(std::begin(kReasons), std::end(kReasons),
                       [&](const char* reason) { return text.find(reason) != std::string::npos; });
  }

  // Runs the grid of one substance; each fault found is added to Faults as
  // "substance #state pair: what".
  // Value written with Digits significant digits, as a user types it.
  static std::string Written(Extended value, int32_t digits) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*Le", digits - 1, value);
    return text;
  }

  // Whether the state of the answers Got (by kind) has the typed values of
  // the trip to the solvers' own closeness: a reading of values meant as
  // written.
  static bool HoldsTheTyped(const SubstanceRec& sub, const TripRec& trip, const Extended (&typed)[8],
                            const Extended (&got)[8]) {
    const auto given = [&](int32_t k) { return std::find(trip.given.begin(), trip.given.end(), k) != trip.given.end(); };
    const auto wanted = [&](int32_t k) { return std::find(trip.wanted.begin(), trip.wanted.end(), k) != trip.wanted.end(); };
    const bool gas = sub.family == Family::kIdealGas;
    Extended t = given(T) ? typed[T] : got[T];
    // An ideal gas's T comes from its h or u alone.
    if (gas && !given(T) && !wanted(T)) {
      const int32_t energy = given(H) ? H : U;
      ClearCaches();
      t = Call(sub.code, T, {{energy, typed[energy]}});
      if (ErrCode > 0) return false;
    }
    PropertyIndicator kind2 = P;
    Extended second = given(P) ? typed[P] : got[P];
    if (!gas && (given(X) || (got[X] >= 0 && got[X] <= 1))) {
      kind2 = X;
      second = given(X) ? typed[X] : got[X];
    }
    for (int32_t k : trip.given) {
      if (k == T || k == kind2) continue;
      ClearCaches();
      const bool alone = gas && (k == H || k == U);
      const Extended back = alone ? Call(sub.code, k, {{T, t}}) : Call(sub.code, k, {{T, t}, {kind2, second}});
      if (ErrCode > 0 || !(std::fabs(back - typed[k]) <= 1e-6L * (1 + std::fabs(typed[k])))) return false;
    }
    return true;
  }

  // TypedDigits 0 feeds the values back as worked out; else written with
  // that many digits, which the call is given.
  void RunSubstance(const SubstanceRec& sub, uint64_t seed, int32_t count, std::vector<std::string>& faults,
                    long& trips, int32_t typedDigits = 0) {
    Draw draw(seed * 1000003ULL + static_cast<uint64_t>(sub.code));
    const std::vector<StateRec> states = States(sub, draw, count);
    const Extended tc = sub.family == Family::kIdealGas ? 0 : Constant(sub.code, &TSubstanceObj::T_crit);
    for (size_t n = 0; n < states.size(); ++n) {
      const StateRec& state = states[n];
      const auto fault = [&](const std::string& pair, const std::string& what) {
        faults.push_back(std::string(sub.name) + " #" + std::to_string(n) + " " + pair +
                         (typedDigits > 0 ? " typed to " + std::to_string(typedDigits) : std::string()) + ": " + what +
                         "  [" + state.name + "]");
      };
      // The dome call that drew the state's pressure was refused (R407C's
      // bubble pressure lies above the vapour branch from 8.5 K to 2.9 K
      // below TCrit): no state was drawn, and the refusal must say why.
      if (state.kind2 == P && !(state.second > 0)) {
        bool why = false;
        for (const Extended x : {0, 1}) {
          ClearCaches();
          Call(sub.code, P, {{T, state.T}, {X, x}});
          why = why || (ErrCode > 0 && NamesWhy(Pending()));
        }
        if (!why) fault("dome", "no pressure drawn, and the saturation lines are not refused saying why");
        continue;
      }
      Extended ref[8] = {};
      ref[T] = state.T;
      ref[state.kind2] = state.second;
      ref[X] = state.kind2 == X ? state.second : -100;
      bool forwardRefused = false;
      for (int32_t kind = P; kind <= X && !forwardRefused; ++kind) {
        if (kind == state.kind2 || (sub.family == Family::kIdealGas && kind == X)) continue;
        ClearCaches();
        std::vector<std::pair<int32_t, Extended>> args = {{T, state.T}, {state.kind2, state.second}};
        if (sub.family == Family::kIdealGas && (kind == H || kind == U)) args = {{T, state.T}};
        ref[kind] = Call(sub.code, kind, args);
        if (ErrCode > 0) {
          // A state the formulation says it has not (a Martin-Hou fluid
          // close to TCrit, a blend beyond its loop) is no trip.
          if (!NamesWhy(Pending())) fault("forward", std::string("refused ") + Letter(kind) + ": " + Pending());
          forwardRefused = true;
        }
      }
      if (forwardRefused) continue;
      const bool wet = state.kind2 == X;
      for (const TripRec& trip : Trips(sub.family, wet)) {
        std::string pair;
        std::vector<std::pair<int32_t, Extended>> args;
        std::vector<TypedArgumentRec> written;
        Extended typed[8] = {};
        for (int32_t k : trip.given) {
          pair += Letter(k);
          typed[k] = ref[k];
          if (typedDigits > 0) {
            const std::string text = Written(ref[k], typedDigits);
            typed[k] = std::strtold(text.c_str(), nullptr);
            written.push_back({typed[k], WrittenDigits(text)});
          }
          args.emplace_back(k, typed[k]);
        }
        const Extended tolerance = Tolerance(sub, ref, tc, trip.given.front(), trip.given.back());
        ++trips;
        SetupForWarnings();
        ClearCaches();
        bool first = true;
        Extended got[8] = {};
        got[X] = -100;
        std::string missed;
        for (int32_t wanted : trip.wanted) {
          std::optional<TypedArgumentsScope> scope;
          if (typedDigits > 0) scope.emplace(written.data(), static_cast<int32_t>(written.size()));
          got[wanted] = Call(sub.code, wanted, args);
          scope.reset();
          if (ErrCode > 0) {
            const std::string text = Pending();
            // Values meant as written may be those of no state.
            if (typedDigits > 0 && typedDigits < kShortestCut) break;
            if (!(first && NamesWhy(text))) {
              fault(pair, "refused: " + text);
            } else if (const std::string untrue = UntrueReason(sub, ref, trip, text, typedDigits == 0);
                       !untrue.empty()) {
              fault(pair, untrue + ": " + text);
            }
            break;
          }
          // T and h (or u, or for Steam below the liquid's greatest density
          // s) of a liquid are those of a wet state too, given with a
          // warning that names the liquid.
          const bool wetForLiquid =
              ref[X] == -100 && trip.given.size() == 2 && trip.given[0] == T &&
              (trip.given[1] == H || trip.given[1] == U || (sub.family == Family::kSteam && trip.given[1] == S)) &&
              std::any_of(WarningsState.WarningLines.begin(), WarningsState.WarningLines.end(), [](const std::string& line) {
                return line.find("also fit the compressed liquid") != std::string::npos;
              });
          if (wetForLiquid) break;
          const bool steamPX = sub.family == Family::kSteam && pair == "PX";
          // A volume beside the critical point follows T and P's last
          // digits a thousandfold.
          const Extended within =
              typedDigits > 0 && wanted == V ? std::max(tolerance, 5e3L * std::pow(10.0L, 1 - typedDigits)) : tolerance;
          if (steamPX && wanted == T ? std::fabs(got[wanted] - ref[T]) > 0.03L
                                     : !Agree(wanted, got[wanted], ref[wanted], within)) {
            missed = std::string(1, Letter(wanted)) + " = " + Number(got[wanted]) + " for " + Number(ref[wanted]);
            if (typedDigits == 0) {
              fault(pair, missed);
              break;
            }
          }
          first = false;
        }
        // Typed values may leave the state open by more than a millionth
        // where no twin or band is at stake: a state of the same phase a
        // hair away that has the values typed is the state to their digits
        // (an ideal gas's always, which has one state of each pair). Six
        // digits are the values meant: any state of exactly them answers.
        if (!missed.empty() && typedDigits > 0 && ErrCode <= 0) {
          const auto near = [&](int32_t k, Extended part) {
            return std::find(trip.wanted.begin(), trip.wanted.end(), k) == trip.wanted.end() ||
                   std::fabs(got[k] - ref[k]) <= part * std::fabs(ref[k]);
          };
          const bool samePhase = sub.family == Family::kIdealGas ||
                                 std::find(trip.wanted.begin(), trip.wanted.end(), X) == trip.wanted.end() ||
                                 Agree(X, got[X], ref[X], 1e-4L);
          const bool sameState = typedDigits < kShortestCut || sub.family == Family::kIdealGas ||
                                 (samePhase && near(T, 1e-4L) && near(P, 1e-3L));
          if (!sameState || !HoldsTheTyped(sub, trip, typed, got))
            fault(pair, missed + (sameState ? ", and its values are not those typed" : ""));
        }
      }
    }
  }
};

TEST_F(SeededGridRoundTripTest, EverySubstanceGivesBackItsStatesOrSaysWhyNot) {
  const uint64_t seed = static_cast<uint64_t>(EnvInt("ZOL_GRID_SEED", 95));
  const int32_t count = EnvInt("ZOL_GRID_STATES", 3);
  const bool defaultDraw = std::getenv("ZOL_GRID_SEED") == nullptr;
  std::vector<std::string> faults;
  long trips = 0;
  for (const SubstanceRec& sub : kSubstances) RunSubstance(sub, seed, count, faults, trips);
  const size_t unexpected = ReportFaults(faults, kKnownFaults, defaultDraw);
  std::printf("seeded grid: seed %llu, %d states per substance, %ld trips, %zu faults (%zu not listed)\n",
              static_cast<unsigned long long>(seed), count, trips, faults.size(), unexpected);
}

TEST_F(SeededGridRoundTripTest, EverySubstanceGivesBackItsStatesFromTypedValuesOrSaysWhyNot) {
  const uint64_t seed = static_cast<uint64_t>(EnvInt("ZOL_GRID_SEED", 95));
  const int32_t count = EnvInt("ZOL_TYPED_GRID_STATES", 1);
  const bool defaultDraw = std::getenv("ZOL_GRID_SEED") == nullptr;
  std::vector<std::string> faults;
  long trips = 0;
  for (const int32_t digits : {6, 8, 9, 10, 12}) {
    for (const SubstanceRec& sub : kSubstances)
      RunSubstance(sub, seed + static_cast<uint64_t>(digits), count, faults, trips, digits);
  }
  const size_t unexpected = ReportFaults(faults, kKnownTypedFaults, defaultDraw);
  std::printf("typed grid: seed %llu, %d states per substance and digits, %ld trips, %zu faults (%zu not listed)\n",
              static_cast<unsigned long long>(seed), count, trips, faults.size(), unexpected);
}

}  // namespace seeded_grid
