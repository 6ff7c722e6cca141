// The contents of the Unit Conversion Information dialog, read from the units
// table: the dimensions in file order, the units of one dimension and the
// value of a unit in base units.
#pragma once

#include <string>
#include <vector>

#include "language/UnitsTable.h"

// Section names of the units table in file order.
std::vector<std::string> DimensionNames();

// Item 0 is the dimension text ("(L^2-M/T^2)"), then the dimension's unit
// names sorted; empty for an unknown dimension.
std::vector<std::string> UnitsOfDimension(const std::string& dimension);

// "1 kJ = 1000 m^2-kg/sec^2": Unit in the base units that DimensionText names.
// A failed conversion leaves its error pending and shows the factor 1.
std::string ConversionLine(const std::string& unit, const std::string& dimensionText);

