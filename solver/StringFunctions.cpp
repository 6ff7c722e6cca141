#include "solver/StringFunctions.h"

#include <algorithm>
#include <cmath>

#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"
#include "foundation/ShortStrings.h"
#include "foundation/StringValues.h"
#include "solver/ElementaryFunctions.h"
#include "solver/FunctionErrors.h"

namespace {

std::string TextOf(Extended v) {
  bool found = false;
  return StringValueText(v, found);
}

// Results get an entry of their own spelling: UPPERCASE$(a$) must not
// respell the text of a$.
Extended StringValue(std::string_view text) {
  return static_cast<Extended>(AddStringConstExact(text));
}

// A rounded position or count, kept within [Low, High] before any conversion
// to an integer.
size_t ClampedCount(Extended v, size_t low, size_t high) {
  Extended r = RoundExtended(v);
  if (!(r >= static_cast<Extended>(low))) return low;
  if (r >= static_cast<Extended>(high)) return high;
  return static_cast<size_t>(r);
}

}  // namespace

std::string StringValueText(Extended v, bool& found) {
  Extended index = RoundExtended(v);
  found = index >= 1 && index <= static_cast<Extended>(StringConstList.size());
  if (!found) return "??";
  return StringConstList[static_cast<size_t>(index) - 1];
}

Extended EvalStringVal(Extended s) {
  if (s > kStringValLiteralOffset) s -= kStringValLiteralOffset;
  bool found = false;
  std::string text = StringValueText(s, found);
  if (!found) {
    RaiseFunctionError(kMsgStringValSyntax);
    return kFailedResult;
  }
  TrimShortStr(text);
  Extended value = 0;
  if (StrToExtended(text, value) != 0) {
    RaiseFunctionError(kMsgStringValConvert, text);
    return kFailedResult;
  }
  return value;
}

Extended EvalStringOf(Extended x) {
  Numbers.DefaultDisplayFormat = PackDisplayFormat(kStyleAutomatic, 4);
  return StringValue(FormatValue(Numbers.DefaultDisplayFormat, x));
}

Extended EvalLowerCase(Extended s) {
  std::string text = TextOf(s);
  for (char& c : text) c = static_cast<char>(LowerLetter1252(static_cast<unsigned char>(c)));
  return StringValue(text);
}

Extended EvalUpperCase(Extended s) {
  std::string text = TextOf(s);
  for (char& c : text) c = static_cast<char>(UpperLetter1252(static_cast<unsigned char>(c)));
  return StringValue(text);
}

Extended EvalStringLen(Extended s) {
  bool found = false;
  std::string text = StringValueText(s, found);
  return found ? static_cast<Extended>(text.size()) : 0.0L;
}

Extended EvalConcat(Extended a, Extended b) { return StringValue(TextOf(a) + TextOf(b)); }

Extended EvalStringPos(Extended sub, Extended s) {
  std::string part = TextOf(sub);
  std::string whole = TextOf(s);
  if (part.empty()) return 0;
  size_t at = whole.find(part);
  return at == std::string::npos ? 0.0L : static_cast<Extended>(at + 1);
}

Extended EvalCopy(Extended s, Extended start, Extended count) {
  std::string text = TextOf(s);
  size_t from = ClampedCount(start, 1, text.size() + 1) - 1;
  size_t length = ClampedCount(count, 0, text.size());
  return StringValue(text.substr(from, length));
}
