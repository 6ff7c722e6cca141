// The texts of a Solution window entry besides the name: units in brackets,
// complex values, the uncertainty suffix, and the header lines of unit
// settings and of a minimisation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/DisplayNames.h"
#include "foundation/Globals.h"

struct ProblemRec;
struct VariableRec;

// "[" + Units + "]" cut to 30 characters (so units of more than 28 lose the
// closing bracket); empty units give an empty text.
std::string UnitsInBrackets(std::string_view units);

// Whether the complex partner Partner of a variable of Problem is an unknown
// or known quantity of the last compile; when it is not, Partner := 0.
bool PartnerInUse(ProblemRec& problem, int32_t& partner);

// The value of a complex quantity from its real part R and imaginary part I
// of Problem in the notation ComplexStyle. When R is an imaginary part the
// two are exchanged and both parts are always shown.
std::string ComplexValueText(ProblemRec& problem, int32_t r, int32_t i, int32_t complexStyle);

// "±" and the uncertainty of Variable while an uncertainty propagation is
// shown; empty otherwise.
std::string UncertaintyText(const VariableRec& variable, bool uncertaintyMode);

// The header line of the unit settings, or of the angle unit in complex mode.
std::string UnitSettingsLine(bool complexMode);

// "Minimization of F(X,Y)" or "Maximization of ...".
std::string MinMaxLine(bool maximize, std::string_view objective, const std::vector<std::string>& independents);

// One run of a units text as it is drawn: superscripts after "^" (or "**"),
// subscripts after "_" (a further "_" shows as ","), until a blank, "]", "*",
// "/", "\" or "-" returns to the line.
struct UnitsPieceRec {
  std::string text;
  NameLevel level = NameLevel::Base;
  bool operator==(const UnitsPieceRec&) const = default;
};
std::vector<UnitsPieceRec> UnitsPieces(std::string_view units);

// A name as the Solution window typesets it: an array element X[3] is shown
// like X_3.
std::string ElementAsSubscript(std::string_view name);
