#include "frame/FactoryDefaults.h"

#include "foundation/Numbers.h"
#include "foundation/Preferences.h"
#include "foundation/UnitSettings.h"
#include "language/LetterDefaults.h"

IntegrationSettingsRec FactoryIntegrationSettings() {
  IntegrationSettingsRec settings;
  settings.OutputInterval = 5;
  settings.InverseMaxSteps = 0.0005L;
  settings.InverseMinSteps = 0.02L;
  settings.ReduceStepThreshold = 0.001L;
  settings.IncreaseStepThreshold = 1E-5L;
  settings.InverseFixedSteps = -0.004L;
  return settings;
}

void LoadFactoryDefaults() {
  // SI with Celsius, kPa, a mass basis and angles in degrees.
  DefaultUnitSettings = UnitSettingsRec{};
  DefaultUnitSettings.UnitSystem = kUnitSystemSI;
  DefaultUnitSettings.MolarBasis = 0;
  DefaultUnitSettings.AbsoluteTemperature = 0;
  DefaultUnitSettings.SecondPressureUnit = 0;
  DefaultUnitSettings.AngleMode = 0;
  DefaultUnitSettings.AngleFactor = kDegreesAngleFactor;

  DefaultStopCriteria.RelResid = 1E-6L;
  DefaultStopCriteria.ChgVars = 1E-9L;
  DefaultStopCriteria.Iters = 250;
  DefaultStopCriteria.Elapsed = 3600;

  // Every letter starts unbounded from a guess of 1, shown automatically.
  for (LetterDefaultRec& letter : Letters.DefaultLetterDefaults) {
    letter.Guess = 1.0L;
    letter.Lower = -InfinityValue;
    letter.Upper = InfinityValue;
    letter.Style = kStyleAutomatic;
    letter.Digits = 3;
    letter.Units.clear();
  }

  PreferencesRec p;
  p.EquationColorScheme = 0;
  p.FunctionNameCase = 0;
  p.UniformCase = 1;
  p.AllowEqualInRoutines = 0;
  p.KeywordCase = 0;
  p.HideSolution = 1;
  p.PrinterFont = 0;
  p.PrinterFontSize = 0;
  p.PrintLineSpacing = 0;
  p.UseArrayWindow = 1;
  p.ShowLocalValues = 0;
  p.TableSumRow = 0;
  p.ShowSubscripts = 1;
  p.ShowWarnings = 1;
  p.WordWrap = 0;
  p.ShowLineBreak = 0;
  p.DisplayFont = 0;
  p.DisplayFontSize = 0;
  p.RecentFileCount = 8;
  p.PlotWidth = 300;
  p.PlotHeight = 200;
  p.PlotLayout = {90, 30};
  p.PlotTextValues = {0, 0, 0, 0};
  p.PlotTextStyles = {0, 0, 0, 0};
  p.PlotTextFonts = {1, 1, 1, 1};
  p.PlotTextSizes = {10, 10, 10, 10};
  p.PlotValue73 = 0;
  p.ThickPlotBorder = 0;
  p.PlotGrid = -1;
  p.PlotValue78 = 9;
  p.MajorTickSize = 5;
  p.MinorTickSize = 3;
  p.CommentColor = {1, 2};
  p.CommentStyle = {0, 0};
  p.PrintedCommentStyle = {0, 0};
  p.EnteredTableColor = 0;
  p.CalculatedTableColor = 0;
  p.EnteredTableStyle = 0;
  p.CalculatedTableStyle = 0;
  p.PrintInColor = 0;
  p.SpeedBarHidden = 0;
  p.ComplexMode = 0;
  p.ImaginaryJ = 0;
  p.CopyInColor = 1;
  p.CopyAsBitmap = 0;
  p.PromptBeforeCopy = 0;
  p.PrintedEnteredTableStyle = 0;
  p.PrintedCalculatedTableStyle = 2;
  p.CopyResolution = 0;
  p.AutoSaveMinutes = 10;

  const IntegrationSettingsRec integration = FactoryIntegrationSettings();
  p.IntegrationOutputInterval = static_cast<int16_t>(integration.OutputInterval);
  p.IntegrationInverseMaxSteps = integration.InverseMaxSteps;
  p.IntegrationInverseMinSteps = integration.InverseMinSteps;
  p.IntegrationReduceStepThreshold = integration.ReduceStepThreshold;
  p.IntegrationIncreaseStepThreshold = integration.IncreaseStepThreshold;
  p.IntegrationInverseFixedSteps = integration.InverseFixedSteps;
  DefaultPreferences = p;
}
