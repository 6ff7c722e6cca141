#include "foundation/MessageIds.h"
#include "solver/BesselFunctions.h"
#include "tests/solver/FunctionTestSupport.h"

namespace {

enum BesselSubCode { kI0 = 1, kI1, kJ0, kJ1, kK0, kK1, kY0, kY1 };

struct BesselCase {
  const char* name;
  int32_t subCode;
  Extended x;
  Extended expected;
};

void PrintTo(const BesselCase& c, std::ostream* os) { *os << c.name; }

// Abramowitz and Stegun, Tables 9.1 (J0, J1, Y0, Y1) and 9.8 (I0, I1, K0,
// K1), confirmed to 20 digits by summing the power series in high precision.
// The points straddle the changes of form at 2, 3 and 3.75.
const BesselCase kBesselCases[] = {
    {"J0At0_5", kJ0, 0.5L, 0.938469807240812904228L},
    {"J0At1", kJ0, 1, 0.765197686557966551450L},
    {"J0At3", kJ0, 3, -0.260051954901933437624L},
    {"J0AtMinus3", kJ0, -3, -0.260051954901933437624L},
    {"J0At5", kJ0, 5, -0.177596771314338304347L},
    {"J0At10", kJ0, 10, -0.245935764451348335198L},
    {"J1At1", kJ1, 1, 0.440050585744933515960L},
    {"J1AtMinus2", kJ1, -2, -0.576724807756873387202L},
    {"J1At5", kJ1, 5, -0.327579137591465222038L},
    {"Y0At0_5", kY0, 0.5L, -0.444518733506706557148L},
    {"Y0At1", kY0, 1, 0.0882569642156769579829L},
    {"Y0At3", kY0, 3, 0.376850010012790381967L},
    {"Y0At10", kY0, 10, 0.0556711672835993914245L},
    {"Y1At1", kY1, 1, -0.781212821300288716547L},
    {"Y1At2", kY1, 2, -0.107032431540937546888L},
    {"Y1At5", kY1, 5, 0.147863143391226844801L},
    {"I0At1", kI0, 1, 1.26606587775200833560L},
    {"I0AtMinus3", kI0, -3, 4.88079258586502408561L},
    {"I0At5", kI0, 5, 27.2398718236044468945L},
    {"I0At10", kI0, 10, 2815.71662846625447147L},
    {"I1At0_5", kI1, 0.5L, 0.257894305390896316362L},
    {"I1At3", kI1, 3, 3.95337021740260939648L},
    {"I1At10", kI1, 10, 2670.98830370125465434L},
    {"K0At0_5", kK0, 0.5L, 0.924419071227665861782L},
    {"K0At2", kK0, 2, 0.113893872749533435653L},
    {"K0At5", kK0, 5, 0.00369109833404259427474L},
    {"K1At1", kK1, 1, 0.601907230197234574738L},
    {"K1At2", kK1, 2, 0.139865881816522427285L},
    {"K1At10", kK1, 10, 1.86487734538255845968e-5L},
};

class BesselValues : public FunctionTest, public ::testing::WithParamInterface<BesselCase> {};

// The approximations are good to 1e-7 absolute for J and Y and to 2.2e-7
// in the scaled forms sqrt(x) e^-x I(x) and sqrt(x) e^x K(x), about 6e-7
// relative; a wrong coefficient shows far above that.
TEST_P(BesselValues, AgreeWithinTheApproximationsError) {
  const BesselCase& c = GetParam();
  Extended value = EvalBessel(c.subCode, c.x);
  if (c.subCode == kJ0 || c.subCode == kJ1 || c.subCode == kY0 || c.subCode == kY1)
    EXPECT_TRUE(NearAbsolute(value, c.expected, 1.2e-7L));
  else
    EXPECT_TRUE(NearRelative(value, c.expected, 6e-7L));
  EXPECT_EQ(ErrCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Functions, BesselValues, ::testing::ValuesIn(kBesselCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct RejectCase {
  int32_t subCode;
  Extended x;
  const char* name;
  int32_t helpContext;
};

TEST_F(FunctionTest, BesselArgumentsOutOfRange) {
  const RejectCase cases[] = {
      {kJ0, -3.1L, "Bessel_J0", 94}, {kJ1, -3.0001L, "Bessel_J1", 95},
      {kY0, 0, "Bessel_Y0", 98},     {kY0, -1, "Bessel_Y0", 98},
      {kY1, 0, "Bessel_Y1", 99},     {kI0, -3.76L, "Bessel_I0", 92},
      {kI1, -4, "Bessel_I1", 93},    {kK0, 0, "Bessel_K0", 96},
      {kK1, -1, "Bessel_K1", 97},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetFoundationState();
    EvalBessel(c.subCode, c.x);
    EXPECT_EQ(ErrCode, kMsgFunctionArgumentRange);
    EXPECT_EQ(ErrParam[1], c.name);
    EXPECT_EQ(HelpContextId, c.helpContext);
  }
  ResetFoundationState();
  EvalBessel(9, 1);
  EXPECT_EQ(ErrCode, kMsgEvalSyntaxError);
}

// K of a huge argument is a tiny number, not an overflow; I of one is too
// large for ZOL.
TEST_F(FunctionTest, BesselOfHugeArguments) {
  EXPECT_EQ(EvalBessel(kK0, 20000), 0);
  EXPECT_EQ(EvalBessel(kK1, 1e4000L), 0);
  EXPECT_EQ(ErrCode, 0);
  EXPECT_FALSE(std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO));
  EvalBessel(kI0, 20000);
  EXPECT_EQ(ErrCode, kMsgNumberTooLarge);
}

}  // namespace
