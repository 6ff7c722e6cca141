#include "language/UnitWords.h"

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/ShortStrings.h"

namespace {

// What one word sets; -1 leaves a field as it is. Temperature and pressure
// words name the unit system as well: K stands for kelvin only in SI, so a
// K after ENG means SI, not Rankine.
struct UnitWordRec {
  std::string_view word;  // upper case
  bool listed;            // named in the message; the others are its spellings
  int8_t system;
  int8_t absolute;
  int8_t second;
  int8_t molar;
  int8_t radians;
};

constexpr std::array<UnitWordRec, 21> kUnitWords = {{
    {"SI", true, kUnitSystemSI, -1, -1, -1, -1},
    {"ENG", true, kUnitSystemEnglish, -1, -1, -1, -1},
    {"C", true, kUnitSystemSI, 0, -1, -1, -1},
    {"K", true, kUnitSystemSI, 1, -1, -1, -1},
    {"F", true, kUnitSystemEnglish, 0, -1, -1, -1},
    {"R", true, kUnitSystemEnglish, 1, -1, -1, -1},
    {"KPA", true, kUnitSystemSI, -1, 0, -1, -1},
    {"BAR", true, kUnitSystemSI, -1, 1, -1, -1},
    {"PSIA", true, kUnitSystemEnglish, -1, 0, -1, -1},
    {"ATM", true, kUnitSystemEnglish, -1, 1, -1, -1},
    {"MASS", true, -1, -1, -1, 0, -1},
    {"MOLAR", true, -1, -1, -1, 1, -1},
    {"MOL", false, -1, -1, -1, 1, -1},
    {"MOLE", false, -1, -1, -1, 1, -1},
    {"MOLES", false, -1, -1, -1, 1, -1},
    {"DEG", true, -1, -1, -1, -1, 0},
    {"DEGREE", false, -1, -1, -1, -1, 0},
    {"DEGREES", false, -1, -1, -1, -1, 0},
    {"RAD", true, -1, -1, -1, -1, 1},
    {"RADIAN", false, -1, -1, -1, -1, 1},
    {"RADIANS", false, -1, -1, -1, -1, 1},
}};

bool IsWordSeparator(char c) { return IsBlankChar(c) || c == ',' || c == ';' || c == '='; }

std::vector<std::string> SeparateWords(std::string_view text) {
  std::vector<std::string> words;
  size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && IsWordSeparator(text[at])) ++at;
    const size_t start = at;
    while (at < text.size() && !IsWordSeparator(text[at])) ++at;
    if (at > start) words.emplace_back(text.substr(start, at - start));
  }
  return words;
}

const UnitWordRec* FindUnitWord(const std::string& word) {
  const std::string upper = UpperCaseText(word);
  for (const UnitWordRec& rec : kUnitWords)
    if (upper == rec.word) return &rec;
  return nullptr;
}

// "SI, ENG, ... and RAD", from the table itself.
std::string KnownUnitWords() {
  std::vector<std::string_view> listed;
  for (const UnitWordRec& rec : kUnitWords)
    if (rec.listed) listed.push_back(rec.word);
  std::string known;
  for (size_t i = 0; i < listed.size(); ++i) {
    if (i > 0) known += i + 1 == listed.size() ? " and " : ", ";
    known += listed[i];
  }
  return known;
}

}  // namespace

void RefuseCommandWord(const std::string& command, const std::string& word, const std::string& known) {
  ErrParam[1] = command;
  if (word.empty()) {
    ErrParam[2] = known;
    ErrCode = kMsgCommandWordMissing;
    return;
  }
  ErrParam[2] = word;
  ErrParam[3] = known;
  ErrCode = kMsgCommandWordUnknown;
}

bool ReadUnitWords(std::string_view text, const std::string& command, UnitSettingsRec& settings) {
  const std::vector<std::string> words = SeparateWords(text);
  std::vector<const UnitWordRec*> found;
  for (const std::string& word : words) {
    found.push_back(FindUnitWord(word));
    if (found.back() == nullptr) {
      RefuseCommandWord(command, word, KnownUnitWords());
      return false;
    }
  }
  if (found.empty()) {
    RefuseCommandWord(command, {}, KnownUnitWords());
    return false;
  }
  // Two words that set one choice two ways (K after ENG, MOLAR after MASS)
  // would leave one of them unused, and K read as Rankine: the line is
  // refused naming both.
  std::array<int8_t, 5> chosen = {-1, -1, -1, -1, -1};
  std::array<size_t, 5> chosenAt{};
  for (size_t k = 0; k < found.size(); ++k) {
    const UnitWordRec& rec = *found[k];
    const std::array<int8_t, 5> choice = {rec.system, rec.absolute, rec.second, rec.molar, rec.radians};
    for (size_t field = 0; field < choice.size(); ++field) {
      if (choice[field] < 0) continue;
      if (chosen[field] >= 0 && chosen[field] != choice[field]) {
        ErrParam[1] = command;
        ErrParam[2] = words[chosenAt[field]];
        ErrParam[3] = words[k];
        ErrCode = kMsgCommandWordsContradict;
        return false;
      }
      chosen[field] = choice[field];
      chosenAt[field] = k;
    }
  }
  for (const UnitWordRec* rec : found) {
    if (rec->system >= 0) settings.UnitSystem = static_cast<uint8_t>(rec->system);
    if (rec->absolute >= 0) settings.AbsoluteTemperature = static_cast<uint8_t>(rec->absolute);
    if (rec->second >= 0) settings.SecondPressureUnit = static_cast<uint8_t>(rec->second);
    if (rec->molar >= 0) settings.MolarBasis = static_cast<uint8_t>(rec->molar);
    if (rec->radians >= 0) SetAngleMode(settings, static_cast<uint8_t>(rec->radians));
  }
  return true;
}
