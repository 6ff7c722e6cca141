// The substances that may stand as the first argument of a property function,
// by the code with which the property library constructs their objects.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Kinds of substance.
constexpr int32_t kSubstanceDefer = 0;  // named at run time by a string variable
constexpr int32_t kSubstanceIdealGas = 1;
constexpr int32_t kSubstanceRealFluid = 2;
constexpr int32_t kSubstanceMoistAir = 3;
constexpr int32_t kSubstanceHighAccuracy = -2;  // Helmholtz-energy formulations

// Codes 1 to 64 are built in; substance files take the codes after them.
constexpr int32_t kLastBuiltinSubstance = 64;
// Entries in all, DEFER included (codes 0 to 139).
constexpr int32_t kMaxSubstanceEntries = 140;

struct IdealGasFileRec;  // the data of a .IDG file (substance library)

struct SubstanceRec {
  std::string Name;       // as listed to the user, at most 30 characters
  std::string UpperName;  // what names are compared against
  int32_t Kind = kSubstanceDefer;
  int32_t AlphaOrder = 0;    // 1-based position in the alphabetical list
  std::string FileName;      // the substance file as ZOL text; empty for built-in entries
  // A .IDG file's data as first read; later objects of the code copy it.
  std::shared_ptr<const IdealGasFileRec> IdealGasData;
  // > 0 a help topic; < 0 minus the 1-based position of the description in
  // SubstanceHelpLines; 0 none.
  int32_t HelpContext = 0;
};

// Entries 0 to SubstanceCount are in use; the table is allocated once at
// start-up with room for the substance files found and a few more.
inline std::vector<SubstanceRec> SubstanceTable;
inline int32_t SubstanceCount = 0;
// The descriptions of file substances.
inline std::vector<std::string> SubstanceHelpLines;

// Builds the table: the built-in substances, then the substance files of the
// library folders, then the alphabetical order; then the table of property
// functions.
void BuildSubstanceList();

// The code of the substance called Upper (codes 1 on); -1 none.
int32_t FindSubstanceCode(const std::string& upper);
