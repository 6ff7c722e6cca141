#include <gtest/gtest.h>

#include "documents/MacroInterpreter.h"
#include "foundation/Preferences.h"
#include "frame/PreferencesRules.h"
#include "frame/ToleranceSettings.h"
#include "language/ProblemData.h"
#include "foundation/UnitSettings.h"
#include "tests/common/CoreTest.h"

namespace {

class ToleranceSettingsTest : public CoreTest {
 protected:
  void SetUp() override {
    StopCriteria = {1E-6L, 1E-9L, 250, 3600};
    IntegrationSettings = {5, 0.0005L, 0.02L, 0.001L, 0.00001L, -0.004L};
  }
  void TearDown() override {
    StopCriteria = {};
    IntegrationSettings = {};
  }
};

TEST_F(ToleranceSettingsTest, StopCritLineReadsBackToTheSameRecord) {
  const StopCriteriaRec criteria{1E-8L, 1E-10L, 100, 60};
  const std::string line = StopCritMacroLine(criteria);
  EXPECT_EQ(line, "StopCrit  It=100  Time=60  Res=1e-08  Var=1e-10");
  bool handled = false;
  DoMacroCommand(line, handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(StopCriteria, criteria);
  // Recorded under the decimal comma, the line is the same and reads back
  // there too, every digit of a value kept.
  Numbers.DecimalSeparator = ',';
  Numbers.ArgSeparator = ';';
  const StopCriteriaRec typed{1.23456789012E-7L, 9.87654321098E-9L, 250, 3600};
  EXPECT_EQ(StopCritMacroLine(typed), "StopCrit  It=250  Time=3600  Res=1.23456789012e-07  Var=9.87654321098e-09");
  StopCriteria = {};
  DoMacroCommand(StopCritMacroLine(typed), handled);
  EXPECT_EQ(StopCriteria, typed);
}

TEST_F(ToleranceSettingsTest, ReadingStopsAtTheFirstUnreadableFieldKeepingThoseBefore) {
  ToleranceFieldsRec fields = ToleranceFieldsFor(StopCriteria, IntegrationSettings);
  fields.stop = {"100", "1E-8", "abc", "60"};
  fields.minCount = 10;
  StopCriteriaRec criteria = StopCriteria;
  IntegrationSettingsRec integration = IntegrationSettings;
  EXPECT_EQ(ReadToleranceFields(fields, criteria, integration), kChgVarsField);
  EXPECT_EQ(criteria.Iters, 100);
  EXPECT_EQ(criteria.RelResid, 1E-8L);
  EXPECT_EQ(criteria.ChgVars, 1E-9L);
  EXPECT_EQ(criteria.Elapsed, 3600);
  // The integration settings wait for a complete read.
  EXPECT_EQ(integration, IntegrationSettings);
  fields.stop[kChgVarsField] = "1E-10";
  fields.stop[kElapsedField] = "x";
  EXPECT_EQ(ReadToleranceFields(fields, criteria, integration), kElapsedField);
}

TEST_F(ToleranceSettingsTest, FixedStepsKeepTheirCountUnderAutomaticSteps) {
  ToleranceFieldsRec fields = ToleranceFieldsFor(StopCriteria, IntegrationSettings);
  EXPECT_FALSE(fields.fixedSteps);
  EXPECT_EQ(fields.fixedCount, 250);
  EXPECT_EQ(fields.minCount, 50);
  EXPECT_EQ(fields.maxCount, 2000);
  IntegrationSettingsRec integration = IntegrationSettings;
  fields.fixedSteps = true;
  fields.fixedCount = 100;
  ASSERT_EQ(ReadToleranceFields(fields, StopCriteria, integration), -1);
  EXPECT_EQ(integration.InverseFixedSteps, 0.01L);
  fields.fixedSteps = false;
  fields.reduceThreshold = "0";  // not above 0: the old threshold stays
  fields.increaseThreshold = "2E-5";
  ASSERT_EQ(ReadToleranceFields(fields, StopCriteria, integration), -1);
  EXPECT_EQ(integration.InverseFixedSteps, -0.01L);
  EXPECT_EQ(integration.ReduceStepThreshold, 0.001L);
  EXPECT_EQ(integration.IncreaseStepThreshold, 2E-5L);
  EXPECT_EQ(ToleranceFieldsFor(StopCriteria, integration).fixedCount, 100);
  // A maximum below the minimum shows as twice the minimum.
  integration.InverseMaxSteps = 1.0L / 20;
  EXPECT_EQ(ToleranceFieldsFor(StopCriteria, integration).maxCount, 100);
}

TEST(PreferencesRulesTest, PlotSizeTextsBecomePixelsAtSevenEighthsOfTheScreen) {
  struct Case {
    const char* text;
    bool si;
    bool ok;
    int32_t pixels;
  } cases[] = {
      {"5", true, true, 165},  {"1", true, false, 0},     {"1", false, true, 84},
      {"0.5", false, false, 0}, {"abc", false, false, 0}, {"400", false, false, 0},
  };
  for (const Case& c : cases) {
    int32_t pixels = 0;
    EXPECT_EQ(PlotPixelsFromText(c.text, c.si, 96, pixels), c.ok) << c.text;
    if (c.ok) { EXPECT_EQ(pixels, c.pixels) << c.text; }
  }
  EXPECT_EQ(PlotSizeText(84, false, 96), "1.00");
  EXPECT_EQ(PlotSizeText(165, true, 96), "4.99");
  int32_t size = 0;
  EXPECT_FALSE(PlotFontSizeFromText("200", size));
  EXPECT_TRUE(PlotFontSizeFromText("20", size));
  EXPECT_EQ(size, 20);
}

class ComplexPreferencesTest : public CoreTest {
 protected:
  void SetUp() override {
    CreateMainProblem();
    UnitSettings = UnitSettingsRec{};
    Preferences.ComplexMode = 1;
  }
  void TearDown() override {
    Preferences = PreferencesRec{};
    UnitSettings = UnitSettingsRec{};
    Numbers.ImaginaryUnit = 'i';
  }
};

TEST_F(ComplexPreferencesTest, DegreesAskToSwitchToRadians) {
  platform.QueueAnswer(kButtonNo);
  ApplyComplexPreferences();
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_NE(platform.boxes[0].text.find("Change to radians?"), std::string::npos);
  EXPECT_EQ(UnitSettings.AngleMode, 0);
  EXPECT_EQ(MainProblem->ComplexMode, 1);
  platform.QueueAnswer(kButtonYes);
  Preferences.ImaginaryJ = 1;
  ApplyComplexPreferences();
  EXPECT_EQ(UnitSettings.AngleMode, 1);
  EXPECT_EQ(UnitSettings.AngleFactor, 1.0L);
  EXPECT_EQ(Numbers.ImaginaryUnit, 'j');
  // In radians nothing more is asked.
  ApplyComplexPreferences();
  EXPECT_EQ(platform.boxes.size(), 2u);
}

}  // namespace
