#include <cmath>

#include "foundation/DisplayNames.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"
#include "language/ProblemData.h"
#include "results/FormatWalk.h"

namespace {

// The compiler's pi.
constexpr long double kCompilerPi = 3.14159265359L;

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// Fixed notation of the automatic style keeps its trailing zeros; a number
// in an equation is shown as written.
std::string TrimZeros(std::string text) {
  const size_t e = text.find('E');
  std::string mantissa = text.substr(0, e), exponent = e == std::string::npos ? "" : text.substr(e);
  if (mantissa.find('.') != std::string::npos) {
    while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
    if (!mantissa.empty() && mantissa.back() == '.') mantissa.pop_back();
  }
  return mantissa + exponent;
}

// The shortest text of 2 to 8 significant digits that reads back as Value.
std::string NumberText(long double value) {
  std::string text;
  for (int32_t digits = 2; digits <= 8 && text.empty(); ++digits) {
    std::string candidate = TrimZeros(FormatNumber(AutoDisplayFormat(digits, value), value));
    bool ok = false;
    if (ParseNumber(candidate, ok) == value && ok) text = candidate;
  }
  if (text.empty()) text = TrimZeros(FormatNumber(AutoDisplayFormat(4, value), value));
  if (std::fabs(static_cast<double>(value)) > 1E6) {
    text = FormatNumber(PackDisplayFormat(kStyleExponential, 5), value);
    for (size_t at = text.find("0E"); at != std::string::npos; at = text.find("0E")) text.erase(at, 1);
  }
  ReplaceAll(text, "E-0", "E-");
  if (text.size() >= 3 && text.compare(text.size() - 3, 3, "E+0") == 0) text.resize(text.size() - 3);
  ReplaceAll(text, "E+0", "E+");
  ReplaceAll(text, ".E", "E");
  ReplaceAll(text, "E+", "E");
  if (text.size() >= 2 && text.compare(text.size() - 2, 2, "E0") == 0) text.resize(text.size() - 2);
  return text;
}

}  // namespace

BoxList FormatWalk::NumberBox(long double value) const {
  if (value == kCompilerPi) {
    // Measured with the glyph that is drawn.
    TFormatBox pi = Box(std::string(1, kSymbolPi), kBoxStyleSymbol);
    pi.Kind = kBoxPi;
    return {pi};
  }
  TFormatBox box = Box(NumberText(value));
  if (box.Text.find('E') != std::string::npos) {
    box.Kind = kBoxPowerOfTen;
    box.Width = box.Width + ctx_.Measurer->TextWidth("x10 ", box.Size, 0) + ctx_.DeviceScaleX -
                ctx_.Measurer->TextWidth("E", box.Size, 0);
    box.Bounds.Right = box.Bounds.Left + box.Width;
    box.Bounds.Top -= 2 * ctx_.DeviceScaleY;
    box.Bounds.Bottom += 2 * ctx_.DeviceScaleY;
  }
  return {box};
}

void SubscriptIndex(std::string& name) {
  if (name.size() < 2 || name.back() != ']') return;
  if (const size_t open = name.find('['); open != std::string::npos) {
    name[open] = '_';
    name.pop_back();
  }
}

BoxList FormatWalk::VariableBox(std::string name, bool localName) const {
  const bool complexPart = CurrentProblem && CurrentProblem->ComplexMode && !localName &&
                           eq_.HasRealRef == 0 && eq_.HasImagRef == 0;
  if (complexPart && name.size() > 2) name.resize(name.size() - 2);
  if (ctx_.ShowSubscripts) SubscriptIndex(name);
  bool greek = false, g1 = false, g2 = false;
  DisplayVariableName(name, 30, greek, ctx_.ShowSubscripts);
  const size_t underscore = name.find('_');
  if (ctx_.ShowSubscripts && underscore != std::string::npos && underscore + 1 < name.size()) {
    std::string part = name.substr(underscore + 1);
    if (const size_t second = part.find('_'); second != std::string::npos) {
      std::string rest = part.substr(second + 1);
      DisplayVariableName(rest, 30, g2, true);
      part = part.substr(0, second + 1) + rest;
    }
    DisplayVariableName(part, 30, g1, true);
    name = name.substr(0, underscore + 1) + part;
  }
  TFormatBox box = Box(name, greek ? kBoxStyleSymbol : 0);
  box.SubscriptSymbol = g1;
  box.SecondSubscriptSymbol = g2;
  return {box};
}

void FormatWalk::ArrayElement() {
  const int32_t n = TakeNumber(0);
  if (n < 2 || stack_.size() < static_cast<size_t>(n) + 1) {
    ErrCode = kMsgSyntaxError;
    stopped_ = true;
    return;
  }
  BoxList indices;
  for (int32_t i = n - 1; i >= 1; --i) {
    BoxList index = std::move(Entry(static_cast<size_t>(i - 1)));
    if (!indices.empty()) {
      TFormatBox separator = Box(std::string(1, Numbers.ArgSeparator));
      const int32_t x = VisibleUnion(indices).Right;
      separator.Bounds.Left += x;
      separator.Bounds.Right += x;
      indices.push_back(separator);
      ShiftBoxes(index, separator.Bounds.Right - VisibleUnion(index).Left);
    }
    AppendBoxes(indices, std::move(index));
  }
  stack_.resize(stack_.size() - static_cast<size_t>(n - 1));
  TakeNumber(0);  // the mode: every mode is shown as a subscripted element
  BoxList& nameList = Entry(0);
  TFormatBox& name = nameList.front();
  if (!name.Text.empty() && name.Text.front() == '\'') name.Text.erase(0, 1);
  if (!name.Text.empty() && name.Text.back() == '\'') name.Text.pop_back();
  name.Bounds.Right = name.Bounds.Left + name.Width;
  for (TFormatBox& box : indices)
    if (box.Size > 2) box.Size -= 2;
  const int32_t down = name.Bounds.Bottom - VisibleUnion(indices).Bottom + (name.Size / 2) * ctx_.DeviceScaleY / 4;
  ShiftV(indices, down);
  ShiftBoxes(indices, name.Bounds.Right - 2 * ctx_.DeviceScaleX - VisibleUnion(indices).Left);
  AppendBoxes(nameList, std::move(indices));
  GroupBoxes(ctx_, nameList);
}
