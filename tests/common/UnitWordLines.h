// Lines of unit words as users write them, for every way the words reach ZOL
// (the $UNITS directive, the UNITS macro line): any letter case, words apart
// by blanks, commas, TABs, no-break spaces or '=', the spellings of each word, and
// now and then a word no table holds (a unit of another kind, a long form, a
// slip), which must refuse the whole line, and now and then two words that
// set one choice two ways (ENG and K, MASS and MOLAR), which refuse it too,
// naming both, for neither may be dropped. What each word means is written
// here once more, from what the words say, not from the program's table.
#pragma once

#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "foundation/UnitSettings.h"

struct UnitWordsLine {
  std::string words;    // what follows the command word
  std::string unknown;  // the first word no table holds; empty when every word is known
  // With every word known: the two words, as written, that set one choice two
  // ways first; empty when none do.
  std::string earlier, later;
  UnitSettingsRec expected;
};

inline UnitWordsLine GeneratedUnitWords(std::mt19937& random, const UnitSettingsRec& start) {
  struct Meaning {
    const char* spelling;
    int system, absolute, second, molar, radians;  // -1: left as it is
  };
  static const Meaning kMeanings[] = {
      {"SI", 0, -1, -1, -1, -1},      {"ENG", 1, -1, -1, -1, -1},     {"C", 0, 0, -1, -1, -1},
      {"K", 0, 1, -1, -1, -1},        {"F", 1, 0, -1, -1, -1},        {"R", 1, 1, -1, -1, -1},
      {"kPa", 0, -1, 0, -1, -1},      {"bar", 0, -1, 1, -1, -1},      {"psia", 1, -1, 0, -1, -1},
      {"atm", 1, -1, 1, -1, -1},      {"MASS", -1, -1, -1, 0, -1},    {"Molar", -1, -1, -1, 1, -1},
      {"mol", -1, -1, -1, 1, -1},     {"Mole", -1, -1, -1, 1, -1},    {"moles", -1, -1, -1, 1, -1},
      {"DEG", -1, -1, -1, -1, 0},     {"Degree", -1, -1, -1, -1, 0},  {"degrees", -1, -1, -1, -1, 0},
      {"RAD", -1, -1, -1, -1, 1},     {"radian", -1, -1, -1, -1, 1},  {"Radians", -1, -1, -1, -1, 1},
  };
  static const char* const kUnknown[] = {"MPa",  "Kelvin", "DEGC", "KPS", "psi",  "bars",
                                          "SI2",  "English", "celsius", "%%1", "MOLA", "Pa"};
  // No semicolon: in an equations text it ends the statement.
  static const char* const kSeparators[] = {" ", "  ", ",", ", ", " ,", "\t", "=", "\xA0", " \xA0"};
  const auto pick = [&random](size_t n) { return static_cast<size_t>(random() % n); };
  UnitWordsLine line;
  line.expected = start;
  int chosen[5] = {-1, -1, -1, -1, -1};
  std::string chosenBy[5];
  const size_t count = 1 + pick(6);
  const size_t unknownAt = pick(3) == 0 ? pick(count) : count;
  for (size_t k = 0; k < count; ++k) {
    line.words += k == 0 ? std::string(pick(2) ? " " : "") : kSeparators[pick(std::size(kSeparators))];
    if (k == unknownAt) {
      line.unknown = kUnknown[pick(std::size(kUnknown))];
      line.words += line.unknown;
      continue;
    }
    const Meaning& m = kMeanings[pick(std::size(kMeanings))];
    std::string written = m.spelling;
    for (char& c : written) c = static_cast<char>(pick(2) ? std::toupper(c) : std::tolower(c));
    line.words += written;
    const int choice[5] = {m.system, m.absolute, m.second, m.molar, m.radians};
    for (int field = 0; field < 5; ++field) {
      if (choice[field] < 0) continue;
      if (line.earlier.empty() && chosen[field] >= 0 && chosen[field] != choice[field]) {
        line.earlier = chosenBy[field];
        line.later = written;
      }
      chosen[field] = choice[field];
      chosenBy[field] = written;
    }
    if (!line.unknown.empty()) continue;
    UnitSettingsRec& e = line.expected;
    if (m.system >= 0) e.UnitSystem = static_cast<uint8_t>(m.system);
    if (m.absolute >= 0) e.AbsoluteTemperature = static_cast<uint8_t>(m.absolute);
    if (m.second >= 0) e.SecondPressureUnit = static_cast<uint8_t>(m.second);
    if (m.molar >= 0) e.MolarBasis = static_cast<uint8_t>(m.molar);
    if (m.radians >= 0) {
      e.AngleMode = static_cast<uint8_t>(m.radians);
      e.AngleFactor = m.radians ? kRadiansAngleFactor : kDegreesAngleFactor;
    }
  }
  if (pick(3) == 0) line.words += pick(2) ? " " : ", ";
  if (!line.unknown.empty()) line.earlier = line.later = "";
  if (!line.unknown.empty() || !line.earlier.empty()) line.expected = start;
  return line;
}

// A start from any settings, so that a word that leaves a field alone shows it.
inline UnitSettingsRec GeneratedUnitSettings(std::mt19937& random) {
  UnitSettingsRec settings;
  settings.UnitSystem = static_cast<uint8_t>(random() % 2);
  settings.AbsoluteTemperature = static_cast<uint8_t>(random() % 2);
  settings.SecondPressureUnit = static_cast<uint8_t>(random() % 2);
  settings.MolarBasis = static_cast<uint8_t>(random() % 2);
  settings.AngleMode = static_cast<uint8_t>(random() % 2);
  settings.AngleFactor = settings.AngleMode ? kRadiansAngleFactor : kDegreesAngleFactor;
  return settings;
}
