#include "language/ConstantEditing.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "foundation/Messages.h"
#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"
#include "foundation/ShortStrings.h"
#include "language/NamedConstants.h"
#include "language/ProblemDisposal.h"
#include "language/UnitMessages.h"
#include "foundation/UnitSettings.h"
#include "language/UnitStrings.h"
#include "platform/Platform.h"

namespace {

constexpr int32_t kMsgUnreadable = 2;
constexpr int32_t kMsgConstantNameInUse = 493;
constexpr int32_t kMsgInconsistentValues = 494;
constexpr int32_t kMsgEnterUnits = 495;
constexpr int32_t kRefused = 100;

std::string SortKey(const std::string& text) { return UpperCaseText(text.substr(0, 30)); }

int32_t Compare(const ConstantRec& a, const ConstantRec& b, int32_t column) {
  auto order = [](const auto& x, const auto& y) { return x < y ? -1 : (y < x ? 1 : 0); };
  switch (column) {
    case kConstantNameColumn: return order(SortKey(a.Name), SortKey(b.Name));
    case kConstantDescriptionColumn: return order(SortKey(a.Description), SortKey(b.Description));
    case kConstantValueColumn: return EnglishUnits() ? order(a.EngValue, b.EngValue) : order(a.SIValue, b.SIValue);
    default:
      return EnglishUnits() ? order(UpperCaseText(a.EngUnits), UpperCaseText(b.EngUnits))
                       : order(UpperCaseText(a.SIUnits), UpperCaseText(b.SIUnits));
  }
}

std::string SixDigits(Extended x) { return FormatNumber(PackDisplayFormat(kStyleExponential, 6), x); }

// The factor that turns a value in From into To; false when the conversion
// failed (its message shown).
bool Factor(const std::string& from, const std::string& to, Extended& factor) {
  std::string text = "1";
  ConvertFactor(from, to, text);
  if (ErrCode != 0) {
    ShowMessageKind(GetMessageText(ErrCode), kKindWarning, true);
    return false;
  }
  bool ok = false;
  factor = ParseNumber(text, ok);
  return ok;
}

}  // namespace

void SortConstantsByHeader(std::vector<ConstantRec>& list, ConstantSortRec& sort, int32_t column) {
  sort.direction = column == sort.column ? -sort.direction : 1;
  sort.column = column;
  const int32_t direction = sort.direction;
  std::sort(list.begin(), list.end(), [&](const ConstantRec& a, const ConstantRec& b) {
    return Compare(a, b, column) * direction < 0;
  });
}

bool SameConstantOrder(const std::vector<ConstantRec>& a, const std::vector<ConstantRec>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const ConstantRec& x, const ConstantRec& y) { return x.Name == y.Name; });
}

bool ConvertAvailable(const NewConstantBoxes& boxes) {
  return TrimmedBlanks(boxes[kSIValueBox]).empty() != TrimmedBlanks(boxes[kEngValueBox]).empty();
}

int32_t ApplyConvert(NewConstantBoxes& boxes, ConstantRec& result, int32_t& focus) {
  ClearError();
  focus = -1;
  Extended values[2] = {BlankValue, BlankValue};
  const NewConstantBoxes::size_type valueBoxes[2] = {kSIValueBox, kEngValueBox};
  for (int i = 0; i < 2; ++i) {
    const std::string text = TrimmedBlanks(boxes[valueBoxes[i]]);
    if (text.empty()) continue;
    bool ok = false;
    values[i] = ParseNumber(text, ok);
    if (!ok) {
      ErrParam[1] = boxes[valueBoxes[i]];
      ShowMessageKind(GetMessageText(kMsgUnreadable), kKindWarning, true);
      focus = static_cast<int32_t>(valueBoxes[i]);
      return kRefused;
    }
  }
  const std::string siUnits = TrimmedBlanks(boxes[kSIUnitsBox]);
  const std::string engUnits = TrimmedBlanks(boxes[kEngUnitsBox]);
  if (siUnits.empty() != engUnits.empty()) {
    ErrParam[1] = siUnits.empty() ? "SI" : "English";
    ShowMessageKind(GetMessageText(kMsgEnterUnits), kKindWarning, true);
    return kMsgEnterUnits;
  }
  Extended& si = values[0];
  Extended& eng = values[1];
  Extended factor = 1;
  const bool siBlank = si == BlankValue, engBlank = eng == BlankValue;
  // A constant needs a value; with both boxes blank the SI box is asked for.
  if (siBlank && engBlank) {
    focus = kSIValueBox;
    return kRefused;
  }
  if (!siBlank && engBlank) {
    if (!Factor(siUnits, engUnits, factor)) return ErrCode;
    eng = si * factor;
    boxes[kEngValueBox] = SixDigits(eng);
  } else if (siBlank && !engBlank) {
    if (!Factor(engUnits, siUnits, factor)) return ErrCode;
    si = eng * factor;
    boxes[kSIValueBox] = SixDigits(si);
  } else {
    if (!Factor(engUnits, siUnits, factor)) return ErrCode;
    if (std::fabs(si - eng * factor) > std::fabs(si * 0.001L) &&
        ShowMessageKind(GetMessageText(kMsgInconsistentValues), kKindQuestion, true) != kButtonYes) {
      return kRefused;
    }
  }
  result.SIValue = si;
  result.EngValue = eng;
  result.SIValueText = ConstantFileNumber(TrimmedBlanks(boxes[kSIValueBox]));
  result.EngValueText = ConstantFileNumber(TrimmedBlanks(boxes[kEngValueBox]));
  result.SIUnits = siUnits;
  result.EngUnits = engUnits;
  return 0;
}

int32_t AcceptNewConstant(NewConstantBoxes& boxes, ConstantRec& result, int32_t& focus) {
  focus = kNameBox;
  std::string name = boxes[kNameBox];
  name.erase(0, name.find_first_not_of(' ') == std::string::npos ? name.size() : name.find_first_not_of(' '));
  if (name.empty()) return -1;
  const std::string upper = UpperCaseText(name);
  if (upper.back() != '#' || upper[0] < 'A' || upper[0] > 'Z') {
    ShowMessageKind(GetMessageText(kMsgConstantName), kKindWarning, true);
    return kMsgConstantName;
  }
  for (const ConstantRec& constant : ConstantList) {
    if (UpperCaseText(constant.Name) == upper) {
      ShowMessageKind(GetMessageText(kMsgConstantNameInUse), kKindWarning, true);
      return kMsgConstantNameInUse;
    }
  }
  const int32_t error = ApplyConvert(boxes, result, focus);
  if (error != 0) return error;
  result.Name = name;
  result.Description = boxes[kDescriptionBox];
  return 0;
}

void AcceptConstantOrder(const std::vector<ConstantRec>& before) {
  if (SameConstantOrder(before, ConstantList)) return;
  RunState.CompiledOK = false;
  DisposeCompiled();
}
