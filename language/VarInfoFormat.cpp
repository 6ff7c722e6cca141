#include "language/VarInfoFormat.h"

#include "foundation/Numbers.h"

std::string StyleLetter(uint8_t style, char hidden) {
  switch (style) {
    case kStyleExponential: return "E";
    case kStyleFixed: return "F";
    case kStyleAutomatic: return "A";
    case kStyleString: return "S";
    default: return hidden == 0 ? std::string() : std::string(1, hidden);
  }
}

void ApplyStyleLetter(char letter, uint8_t& style) {
  switch (letter) {
    case 'A': style = kStyleAutomatic; break;
    case 'E': style = kStyleExponential; break;
    case 'F': style = kStyleFixed; break;
    case 'N': style = kStyleHidden; break;
    case 'S': style = kStyleString; break;
    default: break;
  }
}

std::string LimitText(Extended limit) {
  if (limit >= InfinityValue) return "infinity";
  if (limit <= -InfinityValue) return "-infinity";
  return FormatNumber(kLimitFormat, limit);
}
