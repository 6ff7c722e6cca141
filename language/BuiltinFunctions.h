// The built-in functions of the equation language: one table in alphabetical
// order (with "Duplicate" after "DIFFERENTIATE"); the first-letter index and
// the look-up are derived from it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "foundation/Globals.h"

struct BuiltinFunctionRec {
  std::string_view Name;  // as listed; upper case except "Duplicate"
  // 0 used without parentheses; -2 the index form of SUM and PRODUCT; else
  // the number of arguments a call must have.
  int32_t ArgCount;
  uint8_t Token;    // the code token of a call; 0 for entries that are not calls
  int32_t SubCode;  // selects the function within a shared token; 0 none
  int32_t HelpContext;
  std::string_view Example;
  Extended Value;  // PI only
};

// PI is the eleven-decimal value, not the exactly rounded pi.
constexpr Extended kBuiltinPi = 3.14159265359L;

inline constexpr std::array<BuiltinFunctionRec, 79> BuiltinFunctions{{
    {"ABS", 1, 232, 0, 85, "abs(Value)", 0},
    {"ANGLE", 1, 202, 4, 207, "angle(X)", 0},
    {"ANGLEDEG", 1, 202, 5, 207, "angleDeg(X)", 0},
    {"ANGLERAD", 1, 202, 6, 207, "angleRad(X)", 0},
    {"ARCCOS", 1, 236, 0, 86, "arccos(Value)", 0},
    {"ARCCOSH", 1, 247, 3, 87, "arccosh(Value)", 0},
    {"ARCSIN", 1, 235, 0, 88, "arcsin(Value)", 0},
    {"ARCSINH", 1, 247, 4, 89, "arcsinh(Value)", 0},
    {"ARCTAN", 1, 237, 0, 90, "arctan(Value)", 0},
    {"ARCTANH", 1, 247, 5, 91, "arctanh(Value)", 0},
    {"ARRAYELMT", 2, 234, 1, 0, "", 0},
    {"AVERAGE", 2, 233, 3, 230, "Average(Value1,Value2,Value3,...)", 0},
    {"BESSEL_I0", 1, 200, 1, 92, "Bessel_I0(Value)", 0},
    {"BESSEL_I1", 1, 200, 2, 93, "Bessel_I1(Value)", 0},
    {"BESSEL_J0", 1, 200, 3, 94, "Bessel_J0(Value)", 0},
    {"BESSEL_J1", 1, 200, 4, 94, "Bessel_J1(Value)", 0},
    {"BESSEL_K0", 1, 200, 5, 96, "Bessel_K0(Value)", 0},
    {"BESSEL_K1", 1, 200, 6, 97, "Bessel_K1(Value)", 0},
    {"BESSEL_Y0", 1, 200, 7, 98, "Bessel_Y0(Value)", 0},
    {"BESSEL_Y1", 1, 200, 8, 99, "Bessel_Y1(Value)", 0},
    {"CIS", 1, 202, 8, 218, "cis(Angle) {cos(angle)+i*sin(angle}", 0},
    {"CONCAT$", 2, 249, 1, 252, "CONCAT$(A$,B$)", 0},
    {"CONJ", 1, 202, 7, 217, "Conj(X)", 0},
    {"CONVERT", 2, 201, 0, 181, "Convert(Btu/hr-ft^2-R,W/m^2-K)", 0},
    {"CONVERTTEMP", 3, 250, 2, 323, "ConvertTEMP(C,F,Temp)", 0},
    {"COPY$", 3, 250, 1, 256, "COPY$(R$,1,2)", 0},
    {"COS", 1, 229, 0, 100, "cos(Value)", 0},
    {"COSH", 1, 239, 0, 101, "cosh(Value)", 0},
    {"DIFFERENTIATE", 3, 241, 6, 186, "Differentiate('myFile.lkt','y','x',x=2.34)", 0},
    {"Duplicate", 0, 0, 0, 102, "Duplicate j=1,5", 0},
    {"ERF", 1, 247, 8, 103, "erf(Value)", 0},
    {"ERFC", 1, 247, 9, 219, "erfc(Value)", 0},
    {"ERROR", 1, 198, 1, 168, "ERROR(X)", 0},
    {"EXP", 1, 225, 0, 104, "exp(Value)", 0},
    {"IF", 5, 204, 0, 106, "if(A,B,X,Y,Z)", 0},
    {"IMAG", 1, 202, 2, 209, "imag(X)", 0},
    {"INTEGRAL", 2, 251, 1, 107, "integral(Integrand,VarName)", 0},
    {"INTEGRALVALUE", 2, 249, 3, 322, "IntegralValue(Value,VarName)", 0},
    {"INTERPOLATE", 2, 241, 3, 183, "Interpolate('myFile.lkt','y','x',x=2.34)", 0},
    {"INTERPOLATE1", 2, 241, 1, 184, "Interpolate1('myFile.lkt','y','x',x=2.34)", 0},
    {"INTERPOLATE2", 2, 241, 2, 185, "Interpolate2('myFile.lkt','y','x',x=2.34)", 0},
    {"INTERPOLATE3", 2, 241, 3, 183, "Interpolate3('myFile.lkt','y','x',x=2.34)", 0},
    {"LN", 1, 227, 0, 108, "ln(Value)", 0},
    {"LOG10", 1, 226, 0, 109, "log10(Value)", 0},
    {"LOOKUP", 2, 244, 1, 110, "lookup('Lookup 1',Row,Column)", 0},
    {"LOOKUP$", 2, 244, 2, 234, "Lookup$('Lookup 1',Row,Column)", 0},
    {"LOOKUPCOL", 2, 245, 1, 111, "LookupCol('Lookup 1',Row,Value)", 0},
    {"LOOKUPROW", 2, 246, 1, 112, "LookupRow('Lookup 1',Column,Value)", 0},
    {"LOOKUP$ROW", 2, 246, 2, 112, "Lookup$Row('Lookup 1',Column,Value)", 0},
    {"LOWERCASE$", 1, 247, 11, 253, "Lowercase$(R$)", 0},
    {"MAGNITUDE", 1, 202, 3, 206, "magnitude(X)", 0},
    {"MAX", 2, 233, 2, 113, "max(Value1,Value2)", 0},
    {"MIN", 2, 233, 1, 114, "min(Value1,Value2)", 0},
    {"MOD", 2, 249, 5, 355, "Mod(Value1,Value2)", 0},
    {"NLOOKUPROWS", 1, 247, 14, 310, "NLookupRows('Lookup 1')", 0},
    {"PI", 0, 0, 0, 115, "pi", kBuiltinPi},
    {"POLARTORECT", 2, 203, 1, 0, "POLARTORECT(X,Ang)", 0},
    {"PRODUCT", -2, 196, 0, 116, "product(X[I],I=1,5)", 0},
    {"RANDOM", 2, 249, 4, 329, "Random(0,5)", 0},
    {"REAL", 1, 202, 1, 208, "real(X)", 0},
    {"ROUND", 1, 247, 1, 117, "round(Value)", 0},
    {"SIN", 1, 228, 0, 118, "sin(Value)", 0},
    {"SINH", 1, 238, 0, 119, "Sinh(Value)", 0},
    {"SQRT", 1, 231, 0, 120, "sqrt(Value)", 0},
    {"STEP", 1, 247, 10, 121, "step(Value)", 0},
    {"STRINGLEN", 1, 247, 13, 357, "STRINGLEN('ABC')", 0},
    {"STRINGPOS", 2, 249, 2, 255, "STRINGPOS('B',ALPHA$)", 0},
    {"STRINGVAL", 1, 247, 6, 257, "stringVal(R$)", 0},
    {"STRING$", 1, 247, 7, 254, "String$(31)", 0},
    {"SUM", -2, 195, 0, 122, "sum(X[I],I=1,5) or SUM(X[1..5])", 0},
    {"TABLENAME$", 0, 32, 0, 350, "TableName$", 0},
    {"TABLERUN#", 0, 32, 0, 123, "TableRUN#", 0},
    {"TABLEVALUE", 3, 252, 0, 124, "TableValue('TableName',Row,Column)", 0},
    {"TAN", 1, 230, 0, 125, "tan(Value)", 0},
    {"TANH", 1, 240, 0, 126, "tanh(Value)", 0},
    {"TRUNC", 1, 247, 2, 127, "Trunc(Value)", 0},
    {"UNITSYSTEM", 1, 248, 0, 128, "UnitSystem('SI')", 0},
    {"UPPERCASE$", 1, 247, 12, 258, "Uppercase$(R$)", 0},
    {"WARNING", 1, 198, 2, 168, "WARNING(X)", 0},
}};

// For each initial letter A..Z, the 1-based position of the first function
// whose name starts with that letter or a later one; the functions of letter
// L are FirstByLetter[L] up to FirstByLetter[L+1] - 1. The entry after Z is 0.
constexpr std::array<uint8_t, 27> MakeFirstByLetter() {
  std::array<uint8_t, 27> first{};
  for (int letter = 0; letter < 26; ++letter) {
    size_t position = BuiltinFunctions.size() + 1;
    for (size_t i = 0; i < BuiltinFunctions.size(); ++i) {
      char c = BuiltinFunctions[i].Name[0];
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      if (c >= 'A' + letter) {
        position = i + 1;
        break;
      }
    }
    first[letter] = static_cast<uint8_t>(position);
  }
  first[26] = 0;
  return first;
}
inline constexpr std::array<uint8_t, 27> FirstByLetter = MakeFirstByLetter();

// The words of the UNITSYSTEM function, numbered 1 to 14.
inline constexpr std::array<std::string_view, 14> UnitSystemWords{
    "SI", "EN", "MA", "MO", "DE", "RA", "KP", "BA", "PS", "AT", "C", "K", "F", "R"};

// The entry called UpperName, searched among the entries of its first
// letter; nullptr when there is none.
const BuiltinFunctionRec* FindBuiltinFunction(std::string_view upperName);

// Start-up set-up of the function tables. The table and its index are
// constant, so nothing remains to be built at run time.
void BuildFunctionList();
