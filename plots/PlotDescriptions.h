// The one-line names of curves that the Modify Plot dialog and the tables'
// curve fit list, and the units of property-plot isoline values.
#pragma once

#include <cstdint>
#include <string>

struct PlotLine;

// "2.  P vs v (X2)", "1.  Exp fit of y vs x", "3.  T=300 [K]" and the like;
// empty without a curve. Sets the digits of DefaultDisplayFormat for the
// isoline values it writes.
std::string DescribePlotLine(const PlotLine* curve);

// " [kPa]" and the like for property kind 1 (temperature), 2 (pressure),
// 3 (enthalpy) or 5 (entropy) in the current unit system; sets
// DefaultDisplayFormat to the fixed style with the digits of that quantity.
std::string PropertyUnitLabel(int32_t kind);
