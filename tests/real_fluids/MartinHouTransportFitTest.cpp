// The fitted transport blocks of R22, Ammonia and Propane against the
// Helmholtz fluids of the same substance, from whose transport they were
// fitted: within 1.5 % for the vapour up to 1 MPa and the saturated liquid,
// as README's Martin-Hou section states.
#include <cmath>
#include <string>

#include "tests/real_fluids/FluidFixture.h"

namespace martin_hou_transport_fit {

TEST(MartinHouTransportFit, BlocksFollowTheHelmholtzFluids) {}

class MartinHouTransportFitTest : public FluidTest {};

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
