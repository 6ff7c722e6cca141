// Texts of the limits of a range and of a value refused as outside it, for
// the range messages of the property functions: a limit is written in full
// and a refused value reads on its side of it.
#pragma once

#include <cmath>
#include <string>

#include "foundation/Globals.h"
#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"

namespace rangetext {
// Value with Decimals places, its trailing zeros dropped.
inline std::string Fixed(Extended Value, int32_t Decimals) {
  std::string text = FormatNumber(PackDisplayFormat(kStyleFixed, static_cast<int16_t>(Decimals)), Value);
  if (text.find_first_of(".,") == std::string::npos) return text;
  text.erase(text.find_last_not_of('0') + 1);
  if (!text.empty() && (text.back() == '.' || text.back() == ',')) text.pop_back();
  return text;
}

// The usual text of Value, or else the first with more places that Accept
// takes.
template <typename AcceptFn>
std::string FirstAccepted(Extended Value, int32_t FromDecimals, AcceptFn Accept) {
  bool ok = false;
  for (int32_t decimals = FromDecimals; decimals <= 12; ++decimals) {
    const std::string text = Fixed(Value, decimals);
    if (Accept(ParseNumber(text, ok)) && ok) return text;
  }
  return FormatValue(PackDisplayFormat(kStyleAutomatic, 4), Value);
}

inline int32_t Decimals(const std::string& text) {
  const size_t point = text.find_first_of(".,");
  if (point == std::string::npos || text.find('E') != std::string::npos) return 0;
  return static_cast<int32_t>(text.size() - point - 1);
}
}  // namespace rangetext

// A limit of a range written in full (273.15, not 273.1), so that a value
// beside it is not shown on the wrong side of it.
inline std::string RangeLimitText(Extended Limit) {
  const std::string text = FormatValue(PackDisplayFormat(kStyleAutomatic, 4), Limit);
  bool ok = false;
  const auto exact = [&](Extended shown) { return std::fabs(shown - Limit) <= 1e-12L * std::fabs(Limit); };
  if (exact(ParseNumber(text, ok)) && ok) return text;
  return rangetext::FirstAccepted(Limit, 0, exact);
}

// A limit of a range that may be computed (0.4 of a critical temperature):
// in full where a short text is exact, else to three places rounded into
// the range, so that every value its text admits is inside it.
inline std::string RangeBoundText(Extended Limit, bool Lower) {
  bool ok = false;
  for (int32_t decimals = 0; decimals <= 4; ++decimals) {
    const std::string text = rangetext::Fixed(Limit, decimals);
    if (std::fabs(ParseNumber(text, ok) - Limit) <= 1e-12L * std::fabs(Limit) && ok) return text;
  }
  return rangetext::Fixed(Lower ? std::ceil(Limit * 1000) / 1000 : std::floor(Limit * 1000) / 1000, 3);
}

// A value refused as outside a range, with at least the places of the
// limit's text and as many more as it takes to read on the side of the limit
// where it lies (273.1499, not 273.1, below 273.15).
inline std::string RefusedValueText(Extended Value, Extended Limit, const std::string& LimitText) {
  return rangetext::FirstAccepted(Value, rangetext::Decimals(LimitText),
                                  [&](Extended shown) { return Value < Limit ? shown < Limit : shown > Limit; });
}
inline std::string RefusedValueText(Extended Value, Extended Limit) {
  return RefusedValueText(Value, Limit, RangeLimitText(Limit));
}

// The range text "Low<Between>High<After>" of a refusal, each limit by
// RangeBoundText, and the refused value's text against the nearer limit.
struct RangeTextRec {
  std::string Range, Value;
};
inline RangeTextRec RangeTexts(Extended Low, const std::string& Between, Extended High, const std::string& After,
                               Extended Value) {
  const std::string low = RangeBoundText(Low, true), high = RangeBoundText(High, false);
  const bool below = !(Value > Low);
  return {low + Between + high + After, RefusedValueText(Value, below ? Low : High, below ? low : high)};
}
