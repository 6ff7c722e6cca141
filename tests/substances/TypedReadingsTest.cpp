// The readings of typed digits decide from a formulation's quick estimate of
// its vapour pressure whether a state lies far enough from the saturation
// line to skip charting its saturated ends. A toy formulation whose estimate
// strays from its own saturation line by a known factor shows that a state
// on the line is charted however far the estimate strays, and that a vapour
// far from it costs no saturation search.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "foundation/Messages.h"
#include "foundation/UnitConversion.h"
#include "substances/TypedReadings.h"

namespace {

// A fluid of a Clausius-Clapeyron vapour pressure, an ideal-gas vapour and an
// incompressible liquid, in K, kPa, kJ/kg and m3/kg.
class ToyFluid : public ReadingFormulation {
 public:
  ToyFluid(std::string name, Extended estimateFactor) : name_(std::move(name)), factor_(estimateFactor) {}
  int mixtures = 0;

  std::string Name() override { return name_; }
  Extended CriticalT() override { return kTc; }
  Extended LowestT() override { return 100; }
  Extended LowestPressure() override { return 1e-6L; }
  Extended HighestPressure() override { return 1e5L; }
  bool SinglePhase(Extended T, Extended P, ReadingStateRec& st) override {
    if (!(P > 0)) return false;
    const Extended sat = Psat(T);
    if (T < kTc && P >= sat) {
      st = Liquid(T);
      st.P = P;
      st.h = st.u + P * kVl;
      st.x = kReadingLiquid;
      return true;
    }
    st.T = T;
    st.P = P;
    st.v = kR * T / P;
    st.u = kCv * T;
    st.h = st.u + kR * T;
    st.s = kCv * std::log(T) + kR * std::log(st.v);
    st.x = kReadingFluid;
    return true;
  }
  bool Mixture(Extended T, Extended x, ReadingStateRec& st) override {
    ++mixtures;
    if (!(T < kTc) || x < 0 || x > 1) return false;
    ReadingStateRec vapour;
    SinglePhase(T, Psat(T) * (1 - 1e-15L), vapour);
    const ReadingStateRec liquid = Liquid(T);
    const auto mix = [x](Extended a, Extended b) { return a + x * (b - a); };
    st = {T, Psat(T), mix(liquid.h, vapour.h), mix(liquid.u, vapour.u), mix(liquid.s, vapour.s),
          mix(liquid.v, vapour.v), x};
    return true;
  }
  bool MixtureAtP(Extended P, Extended x, ReadingStateRec& st) override {
    const Extended T = kB * kTc / (kB - std::log(P / kPc) * kTc);
    return Mixture(T, x, st);
  }
  Extended SaturationEstimate(Extended T) override { return T < kTc ? Psat(T) * factor_ : NAN; }
  Extended KelvinOf(Extended T) override { return T; }
  Extended KPaOf(Extended P) override { return P; }
  Extended FromKelvin(Extended K) override { return K; }
  Extended FromKPa(Extended KPa) override { return KPa; }

  static constexpr Extended kTc = 400, kPc = 5000, kB = 2000, kR = 0.3L, kCv = 1.2L, kVl = 0.001L, kL = 400;
  static Extended Psat(Extended T) { return kPc * std::exp(kB * (1 / kTc - 1 / T)); }

 private:
  // The saturated liquid, its latent heat and entropy below the vapour's.
  ReadingStateRec Liquid(Extended T) {
    ReadingStateRec vapour;
    SinglePhase(T, Psat(T) * (1 - 1e-15L), vapour);
    const Extended latent = kL * (1 - T / kTc);
    ReadingStateRec st{T, Psat(T), vapour.h - latent, 0, vapour.s - latent / T, kVl, 0};
    st.u = st.h - st.P * kVl;
    return st;
  }

  std::string name_;
  Extended factor_;
};

// The answer a formulation gave for T and v typed to eight digits.
TypedPairRec TypedTV(const ReadingStateRec& st) {
  return {kPropTemperature, kPropVolume, st.T, st.v, 5e-8L * st.T, 5e-8L * st.v};
}

TEST(TypedReadingsTest, AStateOnTheLineIsChartedHoweverFarTheEstimateStrays) {
  // Factors from an estimate a part in a million off to one at the loose
  // bound's edge; each a formulation of its own name, so its spread is
  // measured afresh.
  const Extended factors[] = {1.000001L, 1 / 1.3L, 1.3L, 1.72L, 1 / 2.2L, 2.9L};
  for (const Extended T : {150.0L, 260.0L, 399.0L}) {
    for (const Extended factor : factors) {
      SCOPED_TRACE("T " + std::to_string(static_cast<double>(T)) + ", estimate off by " +
                   std::to_string(static_cast<double>(factor)));
      ToyFluid fluid("Toy " + std::to_string(static_cast<double>(factor)), factor);
      ErrCode = 0;
      // A far vapour first: it has the spread measured.
      ReadingStateRec far;
      ASSERT_TRUE(fluid.SinglePhase(T, ToyFluid::Psat(T) / 5, far));
      ReadingStateRec answer = far;
      EXPECT_TRUE(AnswerIsTheOnlyReading(fluid, TypedTV(far), answer));
      // The vapour a hair below its vapour pressure: its saturated end lies
      // within the digits, so the end is charted.
      ReadingStateRec onLine;
      ASSERT_TRUE(fluid.SinglePhase(T, ToyFluid::Psat(T) * (1 - 1e-10L), onLine));
      fluid.mixtures = 0;
      answer = onLine;
      AnswerIsTheOnlyReading(fluid, TypedTV(onLine), answer);
      EXPECT_GT(fluid.mixtures, 0);
      ErrCode = 0;
      // A vapour at a little over half its vapour pressure, whose v lies far
      // from the end's, costs no saturated state once the spread is
      // measured, where the estimate is good or errs high (the loose factor
      // three does not hold it far).
      ReadingStateRec half;
      ASSERT_TRUE(fluid.SinglePhase(T, ToyFluid::Psat(T) / 1.9L, half));
      fluid.mixtures = 0;
      answer = half;
      EXPECT_TRUE(AnswerIsTheOnlyReading(fluid, TypedTV(half), answer));
      if (factor == factors[0] || factor == factors[2]) EXPECT_EQ(fluid.mixtures, 0);
      EXPECT_EQ(answer.x, kReadingFluid);
    }
  }
}

}  // namespace
