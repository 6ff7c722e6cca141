// Units strings: unit names of the units table joined by hyphens, a slash,
// digit exponents and parentheses (kJ/kg-K, m^2, (ft/s)/(ft3/lbm)), read into
// a factor to base units and a dimension vector.
#pragma once

#include <string>
#include <string_view>

#include "foundation/Globals.h"
#include "language/UnitsTable.h"

// The unit of that name (upper case; blanks around it ignored). An unknown
// name sets ErrCode 346 and gives factor 1.
Extended FindUnit(std::string_view name, DimVector& dims);
// One term of a units string; its dimensions are added into Dims.
Extended ParseUnitTerm(std::string term, DimVector& dims);
// Factor and dimensions of a whole units string. Sets ErrCode on failure and
// never clears it.
Extended ParseUnits(std::string_view text, DimVector& dims);
// The factor that turns a value in FromUnits into ToUnits, as text. Nothing is
// written while an error or a warning is pending; after a failure of its own
// the text is "1".
void ConvertFactor(std::string_view fromUnits, std::string_view toUnits, std::string& factorText);

// (L^2-M/T^2) for energy, (/T) for inverse time, () for none.
std::string DimensionText(const DimVector& dims);
// Fixed-point text when it reads back exactly, else exponential with 6 digits.
std::string FormatFactor(Extended x);

// Stars inside a units string become hyphens, except between ")" and "(".
void StarsToHyphens(std::string& text);
int32_t CountSlashes(std::string_view text);
