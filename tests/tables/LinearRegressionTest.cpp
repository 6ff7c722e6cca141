// Linear regression against numpy.linalg.lstsq on the same terms.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/Numbers.h"
#include "tables/LinearRegression.h"
#include "tests/tables/TablesFixture.h"

namespace {

// Y over X = 1..3 and Z = 0..2, with noise.
std::vector<RegressionRowRec> NineRows() {
  const Extended y[] = {2.22L, 3.74L, 5.53L, 1.78L, 3.60L, 5.61L, 0.77L, 2.87L, 5.09L};
  std::vector<RegressionRowRec> rows;
  for (int r = 0; r < 9; ++r) {
    RegressionRowRec row;
    row.y = y[r];
    row.x[1] = 1 + r / 3;
    row.x[2] = r % 3;
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

class LinearRegressionTest : public TablesTest {
 protected:
  LinearRegressionRec reg;
  void Terms(int32_t count, int32_t order, bool cross) {
    reg.IndependentCount = count;
    reg.RegressionOrder = order;
    reg.CrossTerms = cross;
    reg.BuildTerms();
  }
};

TEST_F(LinearRegressionTest, TermsAndTheirNames) {
  Terms(3, 2, true);
  EXPECT_EQ(reg.MakeEqn("Y", {"X", "Z", "W"}, false), "Y=a0+a1*X+a2*X^2+a3*Z+a4*Z^2+a5*W+a6*W^2+a7*X*Z+a8*X*W+a9*Z*W");
  Terms(2, 3, true);
  EXPECT_EQ(reg.MakeEqn("Y", {"X", "Z"}, false),
            "Y=a0+a1*X+a2*X^2+a3*X^3+a4*Z+a5*Z^2+a6*Z^3+a7*X*Z+a8*X*Z^2+a9*X^2*Z+a10*X^2*Z^2");
  Terms(1, 0, true);
  EXPECT_EQ(reg.LastTerm, 0);
  // Four variables at order 4 with cross terms need 71 coefficients.
  Terms(4, 4, true);
  EXPECT_EQ(reg.LastTerm, kRefusedLastTerm);
  EXPECT_FALSE(reg.DoFit(NineRows()));
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, "This equation form has exceeded the limit of 40 coefficients.");
}

TEST_F(LinearRegressionTest, FitMatchesLeastSquares) {
  Terms(2, 2, true);
  ASSERT_TRUE(reg.DoFit(NineRows()));
  const double expected[] = {2.037222222222, 0.460833333333, -0.293333333333, 1.211666666667, 0.096666666667, 0.2525};
  for (int t = 0; t < 6; ++t) ExpectRelative(reg.RegCoefficients[t], expected[t], 1e-9, "a" + std::to_string(t));
  ExpectRelative(reg.RegRms, 0.0167023427689, 1e-9, "rms");
  ExpectRelative(reg.RegRSquared, 99.99172760546, 1e-9, "R2");
  ExpectRelative(reg.RegStdErrors[5], 0.00835117, 1e-6, "se a5");
  EXPECT_EQ(reg.MakeEqn("Y", {"X", "Z"}, true), "Y=2.0372+0.46083*X-0.29333*X^2+1.2117*Z+0.096667*Z^2+0.2525*X*Z");

  // Excluding a4 refits without it; its name and slot stay.
  reg.ExcludedTerms[4] = true;
  ASSERT_TRUE(reg.DoFit(NineRows()));
  ExpectRelative(reg.RegCoefficients[3], 1.405, 1e-9, "a3");
  ExpectRelative(reg.RegCoefficients[5], 0.2525, 1e-9, "a5");
  EXPECT_EQ(reg.RegCoefficients[4], 0);
  EXPECT_EQ(reg.RegStdErrors[4], BlankValue);
  EXPECT_EQ(reg.MakeEqn("Y", {"X", "Z"}, true).find("Z^2"), std::string::npos);
}

// Without the constant term the fitted values' spread about the mean no
// longer measures the fit: it came to 147.65 % here. R^2 is then 1 minus
// the residual sum of squares over the data's about their mean (numpy's
// lstsq on X and Z alone).
TEST_F(LinearRegressionTest, WithoutTheConstantRSquaredIsTheShareExplained) {
  Terms(2, 1, false);  // a0 + a1*X + a2*Z
  reg.ExcludedTerms[0] = true;
  ASSERT_TRUE(reg.DoFit(NineRows()));
  EXPECT_EQ(reg.RegCoefficients[0], 0);
  ExpectRelative(reg.RegCoefficients[1], 0.4145098039216, 1e-9, "a1");
  ExpectRelative(reg.RegCoefficients[2], 2.347254901961, 1e-9, "a2");
  ExpectRelative(reg.RegRSquared, 70.56557013750, 1e-9, "R2");
  // With the constant the two forms agree, and stay the explained share.
  reg.ExcludedTerms[0] = false;
  ASSERT_TRUE(reg.DoFit(NineRows()));
  EXPECT_LE(static_cast<double>(reg.RegRSquared), 100);
}

TEST_F(LinearRegressionTest, TooFewRowsOrSingularAreRefused) {
  Terms(2, 2, true);
  std::vector<RegressionRowRec> rows = NineRows();
  rows.resize(4);
  EXPECT_FALSE(reg.DoFit(rows));
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, "You can not fit 6 coefficients to 4 data points.");

  // Two identical independents.
  Terms(2, 1, false);
  rows = NineRows();
  for (RegressionRowRec& row : rows) row.x[2] = row.x[1];
  EXPECT_FALSE(reg.DoFit(rows));
  EXPECT_EQ(ErrCode, 384);
  EXPECT_EQ(platform.boxes.back().text, "Singularity encountered.");

  // Order 0 is the mean; a constant column has no R2 and two rows no rms.
  Terms(1, 0, false);
  rows = NineRows();
  rows.resize(2);
  ASSERT_TRUE(reg.DoFit(rows));
  EXPECT_NEAR(static_cast<double>(reg.RegCoefficients[0]), 2.98, 1e-15);
  EXPECT_EQ(reg.RegRms, BlankValue);
  EXPECT_EQ(reg.RegStdErrors[0], BlankValue);
  for (RegressionRowRec& row : rows) row.y = 4;
  ASSERT_TRUE(reg.DoFit(rows));
  EXPECT_EQ(reg.RegRSquared, BlankValue);
}

TEST_F(LinearRegressionTest, RowsWithoutANumberAreLeftOut) {
  TableStore& store = MakeTable(kLookupTable, 4, 2, "Data");
  for (int r = 1; r <= 4; ++r) {
    (*FindColumn(*store.Columns, 1)).Values[r] = r;
    (*FindColumn(*store.Columns, 2)).Values[r] = 10 * r;
  }
  (*FindColumn(*store.Columns, 2)).Values[3] = BlankValue;
  const std::vector<RegressionRowRec> rows = GatherRegressionRows(*store.Columns, 2, {1, 7}, 1, 4, 0);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2].y, 40);
  EXPECT_EQ(rows[2].x[1], 4);
  EXPECT_EQ(rows[2].x[2], 0);  // no column 7
  (*FindColumn(*store.Columns, 1)).IsString = 1;
  EXPECT_TRUE(GatherRegressionRows(*store.Columns, 2, {1}, 1, 4, 0).empty());
}
