// CALL JANAF('Substance', T : Cp, H, S): molar specific heat, enthalpy and
// entropy from the seven-coefficient polynomials of the data records that a
// file JANAF.DLP carries at its end. ZOL ships no such file.
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <string>

#include "resources/zol_external.h"

// One record of the file: 181 bytes.
struct JanafRecordRec {
  std::string Name;  // upper case
  long double Tmin = 0, Tmax = 0;
  std::array<long double, 7> High{};  // T >= 1000 K
  std::array<long double, 7> Low{};   // T < 1000 K
};
constexpr size_t kJanafRecordSize = 181;

// The record of Name (any case) in the data file File: the last four bytes
// give the offset of the first record. Message receives what went wrong.
bool ReadJanafRecord(std::istream& file, const std::string& name, JanafRecordRec& record, std::string& message);

// Cp, H and S at temperature T (K) in kJ/kmol-K, kJ/kmol, kJ/kmol-K; false
// with the range message when T lies outside the record's range.
bool EvalJanafPolynomials(const JanafRecordRec& record, long double t, std::array<long double, 3>& values,
                          std::string& message);

// The node-list procedure: the substance in S, T in the one input node, Cp,
// H and S into the three output nodes; a message comes back in S. The data
// file is JANAF.DLP in the current folder, its name in any case.
void JanafProcedure(unsigned char* s, int32_t capacity, int32_t mode, ZolNode* in, ZolNode* out);
