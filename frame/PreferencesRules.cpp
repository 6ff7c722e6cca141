#include "frame/PreferencesRules.h"

#include <cmath>

#include "foundation/Messages.h"
#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"
#include "foundation/Preferences.h"
#include "platform/Platform.h"
#include "language/ProblemData.h"
#include "foundation/UnitSettings.h"

namespace {

constexpr long double kPrintScale = 0.875L;
constexpr long double kInchesPerCentimetre = 0.393700787401575L;
constexpr int32_t kMsgComplexWantsRadians = 263;

}  // namespace

bool PlotPixelsFromText(const std::string& text, bool si, int32_t pixelsPerInch, int32_t& pixels) {
  bool ok = false;
  Extended value = ParseNumber(text, ok);
  if (!ok || !std::isfinite(static_cast<double>(value))) return false;
  if (si) value *= kInchesPerCentimetre;
  const long double exact = pixelsPerInch * value * kPrintScale;
  if (!(exact > kPlotPixelsMin - 1 && exact < kPlotPixelsMax + 1)) return false;
  const auto rounded = static_cast<int32_t>(std::lround(exact));
  if (rounded < kPlotPixelsMin || rounded > kPlotPixelsMax) return false;
  pixels = rounded;
  return true;
}

std::string PlotSizeText(int32_t pixels, bool si, int32_t pixelsPerInch) {
  Extended size = static_cast<Extended>(pixels) / pixelsPerInch / kPrintScale;
  if (si) size *= 2.54L;
  return FormatNumber(PackDisplayFormat(kStyleFixed, 2), size);
}

bool PlotFontSizeFromText(const std::string& text, int32_t& size) {
  int32_t value = 0;
  if (!TryStrToInt(text, value) || value < kPlotFontSizeMin || value > kPlotFontSizeMax) return false;
  size = value;
  return true;
}

void ApplyComplexPreferences() {
  if (Preferences.ComplexMode != 0 && UnitSettings.AngleMode == 0) {
    if (ShowMessageKind(GetMessageText(kMsgComplexWantsRadians), kKindWarningYesNo, true) == kButtonYes)
      SetAngleMode(UnitSettings, 1);
  }
  if (MainProblem != nullptr) MainProblem->ComplexMode = Preferences.ComplexMode;
  Numbers.ImaginaryUnit = Preferences.ImaginaryJ != 0 ? 'j' : 'i';
}
