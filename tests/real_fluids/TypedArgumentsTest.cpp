// Values typed as a user copies them from a result file (nine significant
// digits, as exports write them), given to the property call with the digits
// they were typed with, as the equations give them: each comes back as the
// state it was copied from, or is refused naming a band of pressures or
// states that holds it. Never another reading of the same digits in silence,
// never "No state" for a state within them.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "foundation/Messages.h"
#include "foundation/Numbers.h"
#include "foundation/Warnings.h"
#include "foundation/Preferences.h"
#include "foundation/UnitConversion.h"
#include "real_fluids/MartinHouSolver.h"
#include "substances/Water.h"
#include "tests/real_fluids/FluidFixture.h"

namespace {

class TypedArgumentsTest : public FluidTest {
 protected:
  static void ClearCaches() {
    PropResults.fill(0);
    SteamStateCache.fill(0);
    MHStateCache.fill(0);
    MHLastFluid = kMHNoCachedFluid;
  }

  // Pressure from A and B as typed, with the digits of their texts.
  Extended TypedPressure(int32_t code, PropertyIndicator a, const std::string& textA, PropertyIndicator b,
                         const std::string& textB) {
    const Extended valueA = std::strtold(textA.c_str(), nullptr), valueB = std::strtold(textB.c_str(), nullptr);
    const TypedArgumentRec typed[2] = {{valueA, WrittenDigits(textA)}, {valueB, WrittenDigits(textB)}};
    const TypedArgumentsScope scope(typed, 2);
    ClearCaches();
    MessageText.clear();
    const Extended P = Value(code, &TSubstanceObj::Pressure, {a, b}, {valueA, valueB});
    if (ErrCode > 0 && ErrCode != 100) MessageText = GetMessageText(ErrCode);
    return P;
  }

  // A value of kind Wanted of the state (T, P), or of T's saturated liquid
  // when P is 0, to nine significant digits.
  std::string Typed(int32_t code, Slot wanted, Extended T, Extended P) {
    ClearCaches();
    const Extended value = P > 0 ? Value(code, wanted, {this->T, this->P}, {T, P})
                                 : Value(code, wanted, {this->T, X}, {T, 0});
    EXPECT_EQ(ErrCode, 0) << MessageText;
    char text[40];
    std::snprintf(text, sizeof text, "%.8Le", value);
    return text;
  }

  Extended BubblePressure(int32_t code, Extended T) {
    ClearCaches();
    return Value(code, &TSubstanceObj::Pressure, {this->T, X}, {T, 0});
  }
};

// Whether the answer (or the refusal in MessageText) is the state at P:
// an answer within a millionth and a part Known of it; a refusal naming a
// band that holds P, or a state at P, each to its digits shown and to Known.
::testing::AssertionResult GivesTheState(Extended answer, Extended P, Extended known) {
  const Extended slack = known * P;
  if (ErrCode <= 0) {
    if (std::fabs(answer - P) <= 1e-6L * P + slack) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "answered " << static_cast<double>(answer) << " kPa for "
                                         << static_cast<double>(P);
  }
  const std::string text = MessageText;
  // A liquid taken as incompressible has these values at every pressure of
  // its compressed liquid, which the refusal says.
  if (text.find("taken as incompressible") != std::string::npos ||
      text.find("takes its liquid as incompressible") != std::string::npos)
    return ::testing::AssertionSuccess();
  static const std::regex band(R"(from ([0-9.eE+-]+) to ([0-9.eE+-]+) kPa)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), band); it != std::sregex_iterator(); ++it) {
    if (std::stold((*it)[1]) - HalfOfLastDigit((*it)[1]) - slack <= P &&
        P <= std::stold((*it)[2]) + HalfOfLastDigit((*it)[2]) + slack)
      return ::testing::AssertionSuccess();
  }
  static const std::regex state(R"((?:^|[ (=])([0-9]+(?:\.[0-9]*)?(?:[eE][-+]?[0-9]+)?) kPa)");
  const std::string unbanded = std::regex_replace(text, band, "");
  for (auto it = std::sregex_iterator(unbanded.begin(), unbanded.end(), state); it != std::sregex_iterator(); ++it) {
    if (std::fabs(std::stold((*it)[1]) - P) <= HalfOfLastDigit((*it)[1]) + slack) return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "nothing named holds " << static_cast<double>(P) << " kPa: " << text;
}

struct CopiedRec {
  const char* name;
  int32_t code;
  PropertyIndicator a, b;
  const char *first, *second;  // as copied, nine digits
  Extended P;                  // the state's pressure, kPa, to six digits
};

// Liquids taken as incompressible, and states beside the dome, typed to nine
// digits: the saturated state or a mixture of all but no quality was answered
// for them (R12's 1691.47 kPa for the liquid at 2655.38), or a band that left
// the state out was named (Nitrogen's saturated liquid).
TEST_F(TypedArgumentsTest, NineDigitsCopiedFromResultsGiveTheirStateOrNameIt) {
  constexpr int32_t kR12 = 16, kR407C = 44, kWater = 30;
  const CopiedRec cases[] = {
      {"R12 (T,u) of a liquid", kR12, T, U, "337.961231", "99.6461912", 2655.38L},
      {"Water (T,u) of a liquid", kWater, T, U, "511.695064", "1026.43765", 4538.87L},
      {"Water (T,v) of a liquid", kWater, T, V, "511.695064", "0.00122541891", 4538.87L},
      {"R407C (T,u) of a liquid", kR407C, T, U, "198.217605", "-44.1126107", 13450},
      {"Methane (u,s) of a liquid", kMethane, U, S, "-982.634327", "-7.38521271", 13.28L},
      {"n-pentane (u,s) of a liquid", kNPentane, U, S, "-257.821631", "-1.09756518", 11.82L},
      {"Steam_IAPWS (u,s) of a liquid", kSteamIAPWS, U, S, "620.660556", "1.81572528", 445.79L},
      {"Water (T,u) near its critical point", kWater, T, U, "645.004128", "1810.78548", 21614.6L},
      {"Nitrogen (T,v) of the saturated liquid", kNitrogen, T, V, "68.8648516", "0.0011836654", 32.5572L},
  };
  for (const CopiedRec& c : cases) {
    const Extended P = TypedPressure(c.code, c.a, c.first, c.b, c.second);
    EXPECT_TRUE(GivesTheState(P, c.P, 5e-6L)) << c.name;
  }
}

struct StateRowRec {
  const char* name;
  int32_t code;
  PropertyIndicator a, b;
  Extended T, P;  // P 0: T's saturated liquid
};

// States whose values this test copies itself, to nine digits: saturated
// liquids whose T and h were "No state", and R11's liquid by (u, s).
TEST_F(TypedArgumentsTest, NineDigitsOfSaturatedLiquidsAndColdLiquidsFindTheirState) {
  constexpr int32_t kR11 = 15, kAmmoniaHA = 50;
  const StateRowRec cases[] = {
      {"Ethane", kEthane, T, H, 211.326824L, 0},
      {"Ammonia_ha", kAmmoniaHA, T, H, 240, 0},
      {"Neon", kNeon, T, H, 30, 0},
      {"Isobutane", kIsobutane, T, H, 250, 0},
      {"Isopentane", kIsopentane, T, H, 300, 0},
      {"R23", kR23, T, H, 200, 0},
      {"R134a_ha", kR134a, T, H, 260, 0},
      {"n-Butane", kNButane, T, H, 250, 0},
      {"R11 (u,s) of a liquid", kR11, U, S, 368.65L, 11414},
  };
  const auto slotOf = [](PropertyIndicator kind) -> Slot {
    switch (kind) {
      case H: return &TSubstanceObj::Enthalpy;
      case U: return &TSubstanceObj::IntEnergy;
      case S: return &TSubstanceObj::Entropy;
      case V: return &TSubstanceObj::Volume;
      default: return &TSubstanceObj::Temperature;
    }
  };
  for (const StateRowRec& c : cases) {
    const Extended P = c.P > 0 ? c.P : BubblePressure(c.code, c.T);
    char t[40];
    std::snprintf(t, sizeof t, "%.8Le", c.T);
    const std::string first = c.a == T ? std::string(t) : Typed(c.code, slotOf(c.a), c.T, c.P);
    const std::string second = Typed(c.code, slotOf(c.b), c.T, c.P);
    const Extended got = TypedPressure(c.code, c.a, first, c.b, second);
    EXPECT_TRUE(GivesTheState(got, P, 0)) << c.name << " given " << first << ", " << second;
  }
}

// A state cache serves a call only the state of the very values and digits
// it was solved from: the same values typed with fewer digits may fit other
// states, and a call's outcome never depends on the calls before it. Each
// typed call gives what it gives alone after a call of a far state of the
// same fluid and pair, and after the same values written to fifteen digits
// (which the cache held for the typed ones: Methane's were answered in
// silence where alone they are refused naming both states).
TEST_F(TypedArgumentsTest, ACallGivesWhatItGivesAloneWhateverCameBefore) {
  constexpr int32_t kR12 = 16, kSteam = 26, kWater = 30;
  const struct {
    const char* name;
    int32_t code;
    PropertyIndicator a, b;
    const char *first, *second;  // typed
    const char *farFirst, *farSecond;
  } cases[] = {
      {"Methane (u,s)", kMethane, U, S, "-982.634327", "-7.38521271", "-500", "-4"},
      {"Nitrogen (T,v) of the saturated liquid", kNitrogen, T, V, "68.8648516", "0.0011836654", "100", "0.1"},
      {"R12 (T,u) of a liquid", kR12, T, U, "337.961231", "99.6461912", "300", "180"},
      {"Steam (T,h) of a cold liquid", kSteam, T, H, "290.2106606", "71.53857170", "400", "2700"},
      {"Water (T,u) near its critical point", kWater, T, U, "645.004128", "1810.78548", "400", "2500"},
  };
  for (const auto& c : cases) {
    const auto outcome = [&](const std::string& a, const std::string& b) {
      const Extended valueA = std::strtold(a.c_str(), nullptr), valueB = std::strtold(b.c_str(), nullptr);
      const TypedArgumentRec typed[2] = {{valueA, WrittenDigits(a)}, {valueB, WrittenDigits(b)}};
      const TypedArgumentsScope scope(typed, 2);
      MessageText.clear();
      const Extended P = Value(c.code, &TSubstanceObj::Pressure, {c.a, c.b}, {valueA, valueB});
      return ErrCode > 0 ? (ErrCode == 100 ? MessageText : GetMessageText(ErrCode)) : std::to_string(double(P));
    };
    ClearCaches();
    const std::string alone = outcome(c.first, c.second);
    // The same values written to fifteen digits first.
    const auto fifteen = [](const char* text) {
      char written[48];
      std::snprintf(written, sizeof written, "%.14Le", std::strtold(text, nullptr));
      return std::string(written);
    };
    ClearCaches();
    outcome(fifteen(c.first), fifteen(c.second));
    EXPECT_EQ(outcome(c.first, c.second), alone) << c.name << " after its values to fifteen digits";
    // A far state of the same pair first.
    ClearCaches();
    outcome(c.farFirst, c.farSecond);
    EXPECT_EQ(outcome(c.first, c.second), alone) << c.name << " after a far state";
    // And the typed call twice: the second is the first's.
    EXPECT_EQ(outcome(c.first, c.second), alone) << c.name << " again";
  }
}

// Every reading of the digits typed is named, in each of the ways a search
// of one region missed one: a thin gas's u is a dense gas's too (Nitrogen's
// was answered at 542 MPa for a gas at 0.0006 kPa); a liquid's h and s those
// of a mixture 15 K colder (R407C's was answered as that mixture); a P that
// rounds to the vapour pressure of T is a liquid's and a vapour's (R12's
// vapour was answered); a saturated vapour's T and h a vapour's of Water's
// vapour equation too (answered as that vapour). Each refusal names every
// pressure of the list, or says that both phases fit.
TEST_F(TypedArgumentsTest, EveryReadingOfTheDigitsIsNamed) {
  constexpr int32_t kR12 = 16, kR407C = 44, kWater = 30;
  const struct {
    const char* name;
    int32_t code;
    PropertyIndicator a, b;
    const char *first, *second;
    std::vector<Extended> named;  // kPa
    const char* says;
  } cases[] = {
      {"Nitrogen's thin gas and its dense twin", kNitrogen, T, U, "1277", "717.552663", {0.00061L, 542333}, ""},
      {"R407C's liquid at 184.6 K and mixture at 169.8 K", kR407C, H, S, "-60.799136", "-0.30722193",
       {6.26437L, 1.66649L}, ""},
      {"R12 at its vapour pressure", kR12, T, P, "206.424174", "15.0889997", {}, "liquid and vapour"},
      {"Water's saturated vapour at 552.8 K", kWater, T, H, "552.80000", "2788.1491", {}, "fit both"},
  };
  for (const auto& c : cases) {
    const Extended valueA = std::strtold(c.first, nullptr), valueB = std::strtold(c.second, nullptr);
    const TypedArgumentRec typed[2] = {{valueA, WrittenDigits(c.first)}, {valueB, WrittenDigits(c.second)}};
    const TypedArgumentsScope scope(typed, 2);
    ClearCaches();
    MessageText.clear();
    Value(c.code, &TSubstanceObj::Volume, {c.a, c.b}, {valueA, valueB});
    if (ErrCode > 0 && ErrCode != 100) MessageText = GetMessageText(ErrCode);
    ASSERT_GT(ErrCode, 0) << c.name;
    for (const Extended P : c.named) EXPECT_TRUE(GivesTheState(999, P, 1e-5L)) << c.name;
    EXPECT_NE(MessageText.find(c.says), std::string::npos) << c.name << ": " << MessageText;
  }
}

// Liquids a little above their vapour pressure, given T with h or u typed to
// eight digits: the wet state of little quality is given with a warning that
// names the band of liquids the digits leave open, or the call is refused
// naming that band; either way the band holds the liquid (Methanol's warning
// named a liquid at 430 MPa alone).
TEST_F(TypedArgumentsTest, TAndUOrHOfALiquidBesideItsVapourPressureWarnOfItsBand) {
  constexpr int32_t kR134aMH = 19;
  const struct {
    const char* name;
    int32_t code;
    Extended T;
  } cases[] = {{"Methanol", kMethanol, 175.63365L}, {"Propane_ha", kPropane, 182.4234629L},
               {"n-pentane", kNPentane, 297.1842939L}, {"R134a", kR134aMH, 220}};
  for (const auto& c : cases) {
    for (const PropertyIndicator kind : {U, H}) {
      const Extended Psat = BubblePressure(c.code, c.T), P = 1.5L * Psat;
      const std::string value = Typed(c.code, kind == U ? &TSubstanceObj::IntEnergy : &TSubstanceObj::Enthalpy, c.T, P);
      char t[40];
      std::snprintf(t, sizeof t, "%.7Le", c.T);
      SetupForWarnings();
      Preferences.ShowWarnings = 1;
      const Extended got = TypedPressure(c.code, T, t, kind, value);
      const std::string name = std::string(c.name) + (kind == U ? " (T,u)" : " (T,h)");
      if (ErrCode > 0) {
        // (A Martin-Hou liquid, taken as incompressible, is refused as such
        // for T and u: every liquid of T shares them.)
        EXPECT_TRUE(GivesTheState(got, P, 0)) << name;
        continue;
      }
      EXPECT_NEAR(got, Psat, 1e-4L * Psat) << name;
      const bool named = std::any_of(WarningsState.WarningLines.begin(), WarningsState.WarningLines.end(),
                                     [&](const std::string& line) { return NamesABandHolding(P, line); });
      EXPECT_TRUE(named) << name << ": " << (WarningsState.WarningLines.empty() ? "" : WarningsState.WarningLines.back());
    }
  }
}

}  // namespace
