#include "language/UnitConversionInfo.h"

#include <algorithm>
#include <cctype>

#include "language/UnitStrings.h"
#include "language/UnitsTable.h"

std::vector<std::string> DimensionNames() {
  std::vector<std::string> names;
  for (const UnitConvRec& unit : UnitsTable.UnitConvList) {
    if (names.empty() || names.back() != unit.DimensionName) names.push_back(unit.DimensionName);
  }
  return names;
}

std::vector<std::string> UnitsOfDimension(const std::string& dimension) {
  std::vector<std::string> items;
  for (const UnitConvRec& unit : UnitsTable.UnitConvList) {
    if (unit.DimensionName != dimension) continue;
    if (items.empty()) items.push_back(DimensionText(unit.Dims));
    items.push_back(unit.UnitName);
  }
  std::sort(items.begin(), items.end(), [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
  });
  // "%" and "$" sort before the dimension text's parenthesis, which must stay first.
  if (items.size() > 1 && (items[0] == "%" || items[0] == "$")) std::swap(items[0], items[1]);
  return items;
}

std::string ConversionLine(const std::string& unit, const std::string& dimensionText) {
  static constexpr const char* kBaseUnits[] = {"m", "kg", "sec", "K", "radian", "coulomb", "kgmole", "$"};
  const std::string dims =
      dimensionText.size() >= 2 ? dimensionText.substr(1, dimensionText.size() - 2) : std::string();
  std::string base;
  for (char c : dims) {
    const char* letter = std::char_traits<char>::find(kDimensionLetters, 8, c);
    if (letter != nullptr) base += kBaseUnits[letter - kDimensionLetters];
    else base += c;
  }
  std::string factor = "1";
  ConvertFactor(unit, base, factor);
  return "1 " + unit + " = " + factor + " " + base;
}
