#include "results/SolutionTexts.h"

#include "ResultsFixture.h"
#include "results/DisplayCode.h"

namespace {

class SolutionTextsTest : public ResultsTest {};

TEST_F(SolutionTextsTest, UnitsInBracketsAreCutToThirtyCharacters) {
  EXPECT_EQ(UnitsInBrackets(""), "");
  EXPECT_EQ(UnitsInBrackets("K"), "[K]");
  EXPECT_EQ(UnitsInBrackets(std::string(28, 'm')), "[" + std::string(28, 'm') + "]");
  // Longer units lose the closing bracket.
  EXPECT_EQ(UnitsInBrackets(std::string(29, 'm')), "[" + std::string(29, 'm'));
}

struct ComplexCase {
  const char* name;
  Extended re, im;
  int32_t style;
  bool startAtImaginary;
  std::string expected;
};

TEST_F(SolutionTextsTest, ComplexValuesInEachNotation) {
  const ComplexCase cases[] = {
      {"Rectangular", 3, 4, kComplexRectangular, false, "3 + 4 i"},
      {"NegativeImaginary", 3, -4, kComplexRectangular, false, "3 - 4 i"},
      {"PurelyImaginary", 0, 4, kComplexRectangular, false, " 4 i"},
      {"PurelyReal", 3, 0, kComplexRectangular, false, "3 "},
      {"PolarDegrees", 3, 4, kComplexPolarDegrees, false, "5<53.13\xB0"},
      {"PolarRadians", 3, 4, kComplexPolarRadians, false, "5<0.9273"},
      // Asked from the imaginary part: both parts, rectangular.
      {"FromImaginaryPart", 3, 0, kComplexPolarDegrees, true, "3 + 0 i"},
  };
  const int32_t r = AddVariable("z_r", 0);
  const int32_t i = AddVariable("z_i", 0);
  Var(i).ComplexPart = 1;
  for (const ComplexCase& c : cases) {
    Var(r).Value = c.re;
    Var(i).Value = c.im;
    const std::string text = c.startAtImaginary ? ComplexValueText(*MainProblem, i, r, c.style)
                                                : ComplexValueText(*MainProblem, r, i, c.style);
    EXPECT_EQ(text, c.expected) << c.name;
  }
}

TEST_F(SolutionTextsTest, PartnerNotInUseIsForgotten) {
  const int32_t r = AddVariable("z_r", 1);
  const int32_t i = NewVariable("z_i");  // never used by the equations
  int32_t partner = i;
  EXPECT_FALSE(PartnerInUse(*MainProblem, partner));
  EXPECT_EQ(partner, 0);
  partner = r;
  EXPECT_TRUE(PartnerInUse(*MainProblem, partner));
}

struct UnitLineCase {
  const char* name;
  UnitSettingsRec settings;
  bool complex;
  std::string expected;
};

TEST_F(SolutionTextsTest, UnitSettingsLine) {
  const UnitLineCase cases[] = {
      {"SIRelative", {0, 0, 0, 0, 0}, false, "Unit Settings: [C]/[kPa]/[kg]/[degrees]"},
      {"SIAbsoluteBarMolar", {0, 1, 1, 1, 1}, false, "Unit Settings: [K]/[bar]/[kmol]/[radians]"},
      {"English", {1, 0, 0, 0, 0}, false, "Unit Settings: [F]/[psia]/[lbm]/[degrees]"},
      {"EnglishAbsoluteAtmMolar", {1, 1, 1, 1, 0}, false, "Unit Settings: [R]/[atm]/[lbmol]/[degrees]"},
      {"Complex", {0, 0, 0, 0, 1}, true, "Complex Number Mode: Angular values in [radians]"},
  };
  for (const UnitLineCase& c : cases) {
    UnitSettings = c.settings;
    EXPECT_EQ(UnitSettingsLine(c.complex), c.expected) << c.name;
  }
}

TEST_F(SolutionTextsTest, MinMaxLineAndUncertaintySuffix) {
  EXPECT_EQ(MinMaxLine(false, "F", {"X", "Y"}), "Minimization of F(X,Y)");
  EXPECT_EQ(MinMaxLine(true, "F", {"X"}), "Maximization of F(X)");

  const int32_t v = AddVariable("L", 2);
  Var(v).Uncertainty = 0.25L;
  EXPECT_EQ(UncertaintyText(Var(v), false), "");
  EXPECT_EQ(UncertaintyText(Var(v), true), "\xB1" "0.25");
  Var(v).RelativeUncertainty = 1;
  EXPECT_EQ(UncertaintyText(Var(v), true), "\xB1" "0.5");
}

TEST_F(SolutionTextsTest, UnitsPiecesRaiseAndLowerScripts) {
  using P = UnitsPieceRec;
  EXPECT_EQ(UnitsPieces("[m^2]"), (std::vector<P>{{"[m", NameLevel::Base}, {"2", NameLevel::Superscript},
                                                  {"]", NameLevel::Base}}));
  EXPECT_EQ(UnitsPieces("[m**3/kg]"), (std::vector<P>{{"[m", NameLevel::Base}, {"3", NameLevel::Superscript},
                                                      {"/kg]", NameLevel::Base}}));
  EXPECT_EQ(UnitsPieces("[kJ/kg-K]"), (std::vector<P>{{"[kJ/kg-K]", NameLevel::Base}}));
  EXPECT_EQ(UnitsPieces("[x_a_b]"), (std::vector<P>{{"[x", NameLevel::Base}, {"a,b", NameLevel::Subscript},
                                                    {"]", NameLevel::Base}}));
}

TEST_F(SolutionTextsTest, ArrayElementsAreShownAsSubscripts) {
  EXPECT_EQ(ElementAsSubscript("X[3]"), "X_3");
  EXPECT_EQ(ElementAsSubscript("T[1,2]"), "T_1,2");
  EXPECT_EQ(ElementAsSubscript("X_1"), "X_1");
}

}  // namespace
