// The fitted transport blocks of R22, Ammonia and Propane against the
// Helmholtz fluids of the same substance, from whose transport they were
// fitted, as docs/property-accuracy.md's Martin-Hou section states them.
#include <cmath>
#include <string>

#include "tests/real_fluids/FluidFixture.h"

namespace martin_hou_transport_fit {

class MartinHouTransportFitTest : public FluidTest {};

constexpr int32_t kR22MH = 21, kAmmoniaMH = 3, kPropaneMH = 32;

// What the Martin-Hou section of docs/property-accuracy.md states of the fitted blocks with the
// dense-gas correction and the Martin-Hou state, state by state: the
// Helmholtz fluid's value (R22_ha, Ammonia_ha and Propane_ha, whose
// transport follows the published correlations) and the band, in per cent,
// that the Martin-Hou fluid's value must lie in. The worst states of each
// claim are among them: the vapour near its dew line at 1 MPa, the saturated
// vapour at 0.9 TCrit, the compressed liquid at 10 MPa.
TEST_F(MartinHouTransportFitTest, WithinWhatReadmeStates) {
  const Slot mu = &TSubstanceObj::Viscosity, k = &TSubstanceObj::Conductivity;
  const struct {
    const char* name;
    int32_t code;
    Slot slot;
    Extended T;
    PropertyIndicator kind2;
    Extended second, reference, lowest, highest;
  } cases[] = {
      // The vapour up to 1 MPa: 1.5 %, Propane 2 % and 3 % low.
      {"R22 vapour viscosity", kR22MH, mu, 300, P, 100, 1.30197431659273e-05L, -1.5L, 1.5L},
      {"R22 vapour conductivity", kR22MH, k, 300, P, 100, 0.0110802511746628L, -1.5L, 1.5L},
      {"R22 warm vapour viscosity", kR22MH, mu, 400, P, 1000, 1.73800405189482e-05L, -1.5L, 1.5L},
      {"R22 warm vapour conductivity", kR22MH, k, 400, P, 1000, 0.0176353917611471L, -1.5L, 1.5L},
      {"Ammonia vapour viscosity", kAmmoniaMH, mu, 300, P, 1000, 1.04377275871727e-05L, -1.5L, 1.5L},
      {"Ammonia vapour conductivity", kAmmoniaMH, k, 300, P, 1000, 0.0267557507850523L, -1.5L, 1.5L},
      {"Propane vapour viscosity", kPropaneMH, mu, 310, P, 1000, 9.05562737849893e-06L, -2, 0},
      {"Propane vapour conductivity", kPropaneMH, k, 310, P, 1000, 0.0203684471891685L, -3, 0},
      // The saturated liquid: 1.5 %.
      {"R22 liquid viscosity", kR22MH, mu, 280, X, 0, 0.000196475240766846L, -1.5L, 1.5L},
      {"R22 liquid conductivity", kR22MH, k, 280, X, 0, 0.0933240357732514L, -1.5L, 1.5L},
      {"Ammonia liquid viscosity", kAmmoniaMH, mu, 280, X, 0, 0.00017576736L, -1.5L, 1.5L},
      {"Ammonia liquid conductivity", kAmmoniaMH, k, 280, X, 0, 0.5231L, -1.5L, 1.5L},
      {"Propane liquid viscosity", kPropaneMH, mu, 280, X, 0, 0.000117580188647336L, -1.5L, 1.5L},
      {"Propane liquid conductivity", kPropaneMH, k, 280, X, 0, 0.101949289577714L, -1.5L, 1.5L},
      {"Propane cold liquid viscosity", kPropaneMH, mu, 200, X, 0, 0.000286776412849518L, -1.5L, 1.5L},
      // The saturated vapour at 0.9 TCrit: R22 1 %, Propane 4 % and 6 %
      // low, Ammonia's conductivity 5.5 % high.
      {"R22 saturated vapour viscosity", kR22MH, mu, 332, X, 1, 1.57443490338258e-05L, -1, 1},
      {"R22 saturated vapour conductivity", kR22MH, k, 332, X, 1, 0.0155309273884403L, -1, 1},
      {"Propane saturated vapour viscosity", kPropaneMH, mu, 333, X, 1, 1.05690852616656e-05L, -4, 0},
      {"Propane saturated vapour conductivity", kPropaneMH, k, 333, X, 1, 0.025130210061155L, -6, 0},
      {"Ammonia saturated vapour viscosity", kAmmoniaMH, mu, 365, X, 1, 1.36709804001928e-05L, -1, 1},
      {"Ammonia saturated vapour conductivity", kAmmoniaMH, k, 365, X, 1, 0.0453215451063599L, 0, 5.5L},
      // The compressed liquid at 10 MPa: up to 17 % low to 310 K, 35 % closer
      // to TCrit.
      {"Propane compressed liquid viscosity", kPropaneMH, mu, 300, P, 10000, 0.000112479055051783L, -17, 0},
      {"Propane compressed liquid conductivity", kPropaneMH, k, 300, P, 10000, 0.101128771901423L, -17, 0},
      {"R22 compressed liquid near TCrit", kR22MH, mu, 360, P, 10000, 0.000105546422944342L, -35, 0},
  };
  for (const auto& c : cases) {
    const Extended value = Value(c.code, c.slot, {T, c.kind2}, {c.T, c.second});
    EXPECT_LE(ErrCode, 0) << c.name;
    const Extended percent = 100 * (value / c.reference - 1);
    EXPECT_TRUE(percent >= c.lowest && percent <= c.highest)
        << c.name << ": " << static_cast<double>(percent) << " % from the Helmholtz fluid";
  }
}

TEST_F(MartinHouTransportFitTest, ViscosityAndConductivityFollowTheHelmholtzFluid) {
  constexpr int32_t kR22MH = 21, kAmmoniaMH = 3, kPropaneMH = 32;
  const struct {
    const char* name;
    int32_t martinHou, helmholtz;
  } fluids[] = {{"R22", kR22MH, kR22}, {"Ammonia", kAmmoniaMH, kAmmonia}, {"Propane", kPropaneMH, kPropane}};
  // A vapour at one atmosphere, a warm vapour at 1 MPa and the saturated
  // liquid at 280 K.
  const struct {
    PropertyIndicator kind2;
    Extended T, second;
  } states[] = {{P, 300, 100}, {P, 400, 1000}, {X, 280, 0}};
  for (const auto& fluid : fluids) {
    for (const auto& st : states) {
      for (const Slot slot : {&TSubstanceObj::Viscosity, &TSubstanceObj::Conductivity}) {
        const std::string what = std::string(fluid.name) + " at " + std::to_string(static_cast<double>(st.T)) +
                                 (slot == &TSubstanceObj::Viscosity ? " viscosity" : " conductivity");
        const Extended reference = Value(fluid.helmholtz, slot, {T, st.kind2}, {st.T, st.second});
        ASSERT_LE(ErrCode, 0) << what;
        const Extended value = Value(fluid.martinHou, slot, {T, st.kind2}, {st.T, st.second});
        EXPECT_LE(ErrCode, 0) << what;
        EXPECT_NEAR(value, reference, 0.015L * reference) << what;
      }
    }
  }
}

// Outside the fitted ranges the message names the range.
TEST_F(MartinHouTransportFitTest, OutsideTheFittedRangesTheRangeIsNamed) {
  Value(21, &TSubstanceObj::Viscosity, {T, P}, {500, 100});
  EXPECT_EQ(ErrCode, 137);
  EXPECT_EQ(ErrParam[1], "220 < T [K] < 440");
  Value(32, &TSubstanceObj::Viscosity, {T, P}, {180, 1000});
  EXPECT_EQ(ErrCode, 137);
  EXPECT_EQ(ErrParam[1], "200 < T [K] < 350");
}

}  // namespace martin_hou_transport_fit
