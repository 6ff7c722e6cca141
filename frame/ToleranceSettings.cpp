#include "frame/ToleranceSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"
#include "foundation/NumericScope.h"
#include "foundation/Preferences.h"
#include "frame/Defaults.h"

namespace {

std::string Exponential(Extended x) { return FormatNumber(PackDisplayFormat(kStyleExponential, 4), x); }

int32_t RoundedCount(Extended inverse) {
  if (inverse == 0 || !std::isfinite(static_cast<double>(inverse))) return 0;
  const long double count = std::round(1.0L / std::fabs(inverse));
  return count > 1e9L ? 1000000000 : static_cast<int32_t>(count);
}

bool ReadWhole(const std::string& text, int32_t& value) { return TryStrToInt(text, value); }

bool ReadReal(const std::string& text, Extended& value) {
  bool ok = false;
  const Extended read = ParseNumber(text, ok);
  if (ok) value = read;
  return ok;
}

}  // namespace

ToleranceFieldsRec ToleranceFieldsFor(const StopCriteriaRec& criteria, const IntegrationSettingsRec& integration) {
  ToleranceFieldsRec f;
  f.stop[kItersField] = std::to_string(criteria.Iters);
  f.stop[kRelResidField] = Exponential(criteria.RelResid);
  f.stop[kChgVarsField] = Exponential(criteria.ChgVars);
  f.stop[kElapsedField] = std::to_string(criteria.Elapsed);
  f.fixedCount = std::max(RoundedCount(integration.InverseFixedSteps), 2);
  f.minCount = std::max(RoundedCount(integration.InverseMinSteps), 5);
  f.maxCount = RoundedCount(integration.InverseMaxSteps);
  if (f.maxCount < f.minCount) f.maxCount = 2 * f.minCount;
  f.reduceThreshold = Exponential(integration.ReduceStepThreshold);
  f.increaseThreshold = Exponential(integration.IncreaseStepThreshold);
  f.interval = integration.OutputInterval;
  f.fixedSteps = integration.InverseFixedSteps > 0;
  return f;
}

int32_t ReadToleranceFields(const ToleranceFieldsRec& f, StopCriteriaRec& criteria,
                            IntegrationSettingsRec& integration) {
  // A value no solve can use is refused as one that does not read: stored,
  // it would be a defaults file that ZOL refuses at its next start.
  auto limit = [&f](int32_t field, int32_t& value) {
    int32_t read = 0;
    if (!ReadWhole(f.stop[field], read) || !StopLimitUsable(read)) return false;
    value = read;
    return true;
  };
  auto tolerance = [&f](int32_t field, Extended& value) {
    Extended read = 0;
    if (!ReadReal(f.stop[field], read) || !StopToleranceUsable(read)) return false;
    value = read;
    return true;
  };
  if (!limit(kItersField, criteria.Iters)) return kItersField;
  if (!tolerance(kRelResidField, criteria.RelResid)) return kRelResidField;
  if (!tolerance(kChgVarsField, criteria.ChgVars)) return kChgVarsField;
  if (!limit(kElapsedField, criteria.Elapsed)) return kElapsedField;
  // The fixed count is kept (negated) under automatic steps, so that the
  // dialog shows it again when fixed steps are chosen.
  integration.InverseFixedSteps = 1.0L / std::max(f.fixedCount, 1);
  if (f.fixedSteps) return -1;
  integration.InverseFixedSteps = -integration.InverseFixedSteps;
  integration.InverseMinSteps = 1.0L / std::max(f.minCount, 1);
  integration.InverseMaxSteps = 1.0L / std::max(f.maxCount, 1);
  Extended threshold = 0;
  if (ReadReal(f.reduceThreshold, threshold) && threshold > 0) integration.ReduceStepThreshold = threshold;
  if (ReadReal(f.increaseThreshold, threshold) && threshold > 0) integration.IncreaseStepThreshold = threshold;
  integration.OutputInterval = f.interval;
  return -1;
}

bool StoreToleranceDefaults() {
  DefaultStopCriteria = StopCriteria;
  DefaultPreferences.IntegrationOutputInterval = static_cast<int16_t>(IntegrationSettings.OutputInterval);
  DefaultPreferences.IntegrationInverseMaxSteps = IntegrationSettings.InverseMaxSteps;
  DefaultPreferences.IntegrationInverseMinSteps = IntegrationSettings.InverseMinSteps;
  DefaultPreferences.IntegrationReduceStepThreshold = IntegrationSettings.ReduceStepThreshold;
  DefaultPreferences.IntegrationIncreaseStepThreshold = IntegrationSettings.IncreaseStepThreshold;
  DefaultPreferences.IntegrationInverseFixedSteps = IntegrationSettings.InverseFixedSteps;
  return SaveDefaults();
}

std::string StopCritMacroLine(const StopCriteriaRec& criteria) {
  return "StopCrit  It=" + std::to_string(criteria.Iters) + "  Time=" + std::to_string(criteria.Elapsed) +
         "  Res=" + MacroNumberText(criteria.RelResid) + "  Var=" + MacroNumberText(criteria.ChgVars);
}
