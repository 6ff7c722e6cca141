// The round-trip grid: states made by forward calls across a substance's
// range, each fed back through every pair of its properties that the
// substance takes, with the result cache cleared in between, so that the
// inverse call solves. Every case must give back its state, or be refused
// with a message where the table of refusals says that the pair does not fix
// the state; a number that is not the state is a fault.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "foundation/Messages.h"
#include "foundation/Warnings.h"
#include "tests/real_fluids/FluidFixture.h"

namespace round_trip {

constexpr PropertyIndicator T = kPropTemperature, P = kPropPressure, H = kPropEnthalpy, U = kPropIntEnergy,
                            S = kPropEntropy, V = kPropVolume, X = kPropQuality;

inline char Letter(int32_t kind) { return "TPHUSVX"[kind - 1]; }

// A state by (T, P) in a single phase, or by (T, x) on the saturation line.
// Values, where given, are the state's P, h, u, s and v evaluated apart from
// ZOL (kPa, kJ/kg, kJ/kg-K, m^3/kg): the forward calls must meet them.
struct StateRec {
  const char* name;
  PropertyIndicator kind2;  // P or X
  Extended T, second;
  std::array<Extended, 5> values = {};
};

// A pair (named by its letters, such as "TH") that leaves the state open
// there: the call must end with Error. Why says what fits twice.
struct RefusalRec {
  const char* state;
  const char* pair;
  int32_t error;
  const char* why;
};

// A pair that gives the state back only to Tolerance (relative), for the
// reason Why (the formulation's own consistency allows no better).
struct LooseRec {
  const char* state;
  const char* pair;
  Extended tolerance;
  const char* why;
};

struct GridRec {
  const char* substance;
  int32_t code;
  std::vector<StateRec> states;
  std::vector<RefusalRec> refusals = {};
  std::vector<LooseRec> loose = {};
};

// Empties the result cache of the substance's family, so that the next call
// solves.
using ClearFn = std::function<void()>;

class RoundTripTest : public FluidTest {
 protected:
  Extended Of(int32_t code, int32_t kind, int32_t kind1, Extended value1, int32_t kind2, Extended value2) {
    static constexpr Slot kSlots[] = {&TSubstanceObj::Temperature, &TSubstanceObj::Pressure,
                                      &TSubstanceObj::Enthalpy,    &TSubstanceObj::IntEnergy,
                                      &TSubstanceObj::Entropy,     &TSubstanceObj::Volume,
                                      &TSubstanceObj::Quality};
    return Value(code, kSlots[kind - 1], {static_cast<PropertyIndicator>(kind1), static_cast<PropertyIndicator>(kind2)},
                 {value1, value2});
  }

  static std::string Pending() { return ErrCode == 100 ? MessageText : GetMessageText(ErrCode); }

  // Whether two values of Kind agree to Tolerance: relative, with energies
  // and entropies near their zero measured against 1.
  static bool Agree(int32_t kind, Extended got, Extended want, Extended tolerance) {
    if (kind == X) {
      // A saturated state is also the end of the single phase beside it:
      // its other properties, compared as well, tell whether it is the same.
      if ((want == 0 && got == -100) || (want == 1 && got == 100) || (want == -100 && got == 0) ||
          (want == 100 && got == 1)) {
        return true;
      }
      if (std::fabs(want) >= 100) return got == want;
      return std::fabs(got - want) <= tolerance * 10;
    }
    const Extended scale = kind == H || kind == U || kind == S ? std::max(std::fabs(want), Extended{1}) : std::fabs(want);
    return std::fabs(got - want) <= tolerance * scale;
  }

  // The forward values of a state against its values evaluated apart (P, h,
  // u, s, v), to 1e-9: a wrong term, root or saturation is far beyond that.
  static void ExpectValues(const std::string& what, const Extended (&ref)[8], const std::array<Extended, 5>& values) {
    for (int32_t kind = P; kind <= V; ++kind) {
      EXPECT_TRUE(Agree(kind, ref[kind], values[kind - P], 1e-9L))
          << what << ": " << Letter(kind) << " = " << static_cast<double>(ref[kind]) << " for "
          << static_cast<double>(values[kind - P]);
    }
  }

  // Runs the grid; the pairs of a single-phase state are those of T, P, h,
  // u, s and v, a saturated state's add x and leave out (T, P).
  void Run(const GridRec& grid, const ClearFn& clear) {
    std::vector<std::string> usedRefusals, usedLoose;
    for (const StateRec& state : grid.states) {
      Extended ref[8] = {};
      ref[T] = state.T;
      ref[state.kind2] = state.second;
      for (int32_t kind = T; kind <= X; ++kind) {
        if (kind == T || kind == state.kind2) continue;
        clear();
        ref[kind] = Of(grid.code, kind, T, state.T, state.kind2, state.second);
        ASSERT_LE(ErrCode, 0) << grid.substance << " " << state.name << ": forward " << Letter(kind) << ": "
                              << Pending();
      }
      if (state.values != std::array<Extended, 5>{}) {
        ExpectValues(std::string(grid.substance) + " " + state.name, ref, state.values);
      }
      const bool wet = state.kind2 == X;
      for (int32_t a = T; a <= X; ++a) {
        for (int32_t b = a + 1; b <= X; ++b) {
          if (a == H && b == U) continue;
          if (wet ? (a == T && b == P) : b == X) continue;
          const std::string pair = {Letter(a), Letter(b)};
          const std::string what = std::string(grid.substance) + " " + state.name + " (" + pair + ")";
          const auto refusal = std::find_if(grid.refusals.begin(), grid.refusals.end(), [&](const RefusalRec& r) {
            return state.name == std::string(r.state) && pair == r.pair;
          });
          const auto loose = std::find_if(grid.loose.begin(), grid.loose.end(), [&](const LooseRec& r) {
            return state.name == std::string(r.state) && pair == r.pair;
          });
          const Extended tolerance = loose != grid.loose.end() ? loose->tolerance : 1e-6L;
          // Where two states or more (or a band of pressures) have these
          // values the call must say so: its message names them all (1151
          // where there are more than two), or the band (the tests of the
          // refusals check the values).
          const auto twoStates = [] {
            static const std::regex several(R"( at (two|three|[0-9]+) (pressures|temperatures), )");
            return (ErrCode == 100 && (std::regex_search(MessageText, several) ||
                                       MessageText.find(" at any pressure from ") != std::string::npos)) ||
                   ErrCode == 1151;
          };
          // T and h (or u) of a compressed liquid are those of a wet state
          // too, which is given with a warning that names the liquid.
          const auto wetGivenForLiquid = [&] {
            return ErrCode <= 0 && ref[X] == -100 && a == T && (b == H || b == U) &&
                   std::any_of(WarningsState.WarningLines.begin(), WarningsState.WarningLines.end(), [](const std::string& line) {
                     return line.find("also fit the compressed liquid") != std::string::npos;
                   });
          };
          if (loose != grid.loose.end()) usedLoose.push_back(what);
          SetupForWarnings();
          clear();
          bool first = true;
          for (int32_t wanted = T; wanted <= X; ++wanted) {
            if (wanted == a || wanted == b) continue;
            ErrParam = {};
            MessageText.clear();
            const Extended got = Of(grid.code, wanted, a, ref[a], b, ref[b]);
            if (refusal != grid.refusals.end()) {
              if (first) usedRefusals.push_back(what);
              EXPECT_EQ(ErrCode, refusal->error)
                  << what << ": " << refusal->why << "; got " << Letter(wanted) << " = " << static_cast<double>(got)
                  << " " << Pending();
              EXPECT_FALSE(Pending().empty()) << what;
              break;
            }
            first = false;
            if (twoStates() || wetGivenForLiquid()) break;
            EXPECT_TRUE(ErrCode <= 0 && Agree(wanted, got, ref[wanted], tolerance))
                << what << ": " << Letter(wanted) << " = " << static_cast<double>(got) << " for "
                << static_cast<double>(ref[wanted]) << " (error " << ErrCode << ": " << Pending() << ")";
            if (ErrCode > 0) break;
          }
        }
      }
    }
    // A table entry that matches no case of the grid is a typing error.
    for (const RefusalRec& r : grid.refusals) {
      const std::string what = std::string(grid.substance) + " " + r.state + " (" + r.pair + ")";
      EXPECT_NE(std::find(usedRefusals.begin(), usedRefusals.end(), what), usedRefusals.end()) << what;
    }
    for (const LooseRec& r : grid.loose) {
      const std::string what = std::string(grid.substance) + " " + r.state + " (" + r.pair + ")";
      EXPECT_NE(std::find(usedLoose.begin(), usedLoose.end(), what), usedLoose.end()) << what;
    }
  }

  // A state outside the formulation given by values made without the range
  // test: every pair of them must end with a message, or give a state inside
  // the range that has those values too (the two values of a state outside
  // may be those of one inside), never a number of no such state.
  void RunOutside(const char* substance, int32_t code, const char* name, const Extended (&ref)[8], bool wet,
                  const ClearFn& clear) {
    for (int32_t a = T; a <= X; ++a) {
      for (int32_t b = a + 1; b <= X; ++b) {
        if (a == H && b == U) continue;
        if (wet ? (a == T && b == P) : b == X) continue;
        const std::string what = std::string(substance) + " " + name + " (" + Letter(a) + Letter(b) + ")";
        clear();
        Extended state[8] = {};
        for (int32_t kind : {T, P, X}) {
          state[kind] = kind == a ? ref[a] : kind == b ? ref[b] : Of(code, kind, a, ref[a], b, ref[b]);
          if (ErrCode > 0) break;
        }
        if (ErrCode > 0) {
          EXPECT_FALSE(Pending().empty()) << what;
          continue;
        }
        // Answered: the state must be one of the range with the given values.
        const bool saturated = state[X] >= 0 && state[X] <= 1;
        for (int32_t kind : {a, b}) {
          if (kind == T || kind == P || kind == X) continue;
          clear();
          const Extended back = Of(code, kind, T, state[T], saturated ? X : P, saturated ? state[X] : state[P]);
          EXPECT_TRUE(ErrCode <= 0 && Agree(kind, back, ref[kind], 1e-6L))
              << what << ": answered T = " << static_cast<double>(state[T]) << ", P = " << static_cast<double>(state[P])
              << ", whose " << Letter(kind) << " is " << static_cast<double>(back) << " for "
              << static_cast<double>(ref[kind]) << " " << Pending();
        }
      }
    }
  }
};

}  // namespace round_trip
