// Finding variables by name. Each problem keeps a fixed table of 14,000 name
// slots; each user routine keeps a small table of its locals. The problem data
// lives in the language subsystem, so these routines see a problem only
// through ProblemNamesRec and a routine only through LocalNamesRec.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "foundation/Globals.h"

constexpr int32_t kNameHashSize = 14000;

// A problem's name table, slots 1 to 14,000 (slot 0 is never a probe's
// result): 0 never used, n > 0 variable n, -1 freed by a change of name.
using NameHashTable = std::array<int16_t, kNameHashSize + 1>;
constexpr int16_t kFreedNameSlot = -1;

// The upper-case name (the key) of entry n of a problem or a routine.
using UpperNameFn = std::function<std::string_view(int32_t n)>;

// What the name routines need of one problem.
struct ProblemNamesRec {
  std::span<const int16_t> nameHash;  // the problem's NameHash, slots 0 to 14,000
  UpperNameFn variableUpperName;      // UpperName of variable n
  std::function<Extended(int32_t n)> variableValue;  // Value of variable n
  int32_t index = 0;                  // 0 the main program, above 0 a module
  std::string_view upperName;         // the module's UpperName
};

// What the local look-up needs of one routine: slots 0 to s, each 0 (empty)
// or the number of a local; s is 4 x the number of locals + 1. An empty span
// stands for a routine without a table.
struct LocalNamesRec {
  std::span<const int32_t> localHash;
  UpperNameFn localUpperName;  // UpperName of local n
};

// The key under which a name is stored and compared: the name cut to 30
// characters, in upper case (ASCII letters only, so the compiler's marker
// bytes above 0xBF are never produced).
std::string UpperCaseName(std::string_view name);

// The home slot of UpperName in a problem's table. Every character counts, so
// that X[1] to X[10000] or T1 to T9999 spread over the table instead of piling
// up behind a few home slots, which made each new name probe past thousands.
int32_t ProblemHomeSlot(std::string_view upperName);

// The slot of a problem's table that holds UpperName, else the first
// never-used slot of its probe sequence. When the table has no never-used slot
// left on the way, the probe stops after one round and gives the first freed
// slot it passed. UpperNameOf(n) gives the key of variable n; the compiler
// passes a plain lambda so that a probe costs one comparison of names.
template <typename UpperNameOf>
int32_t ProbeProblemNames(std::span<const int16_t> table, std::string_view upperName, const UpperNameOf& upperNameOf) {
  upperName = upperName.substr(0, kMaxNameLength);
  int32_t slot = ProblemHomeSlot(upperName);
  int32_t firstFreed = 0;
  // Freed slots are passed over, never ended on, so a table whose slots are
  // all used or freed has no end to its probe: one round is the limit.
  for (int32_t probe = 0; probe < kNameHashSize; ++probe) {
    const int16_t entry = table[static_cast<size_t>(slot)];
    if (entry == 0) return slot;
    if (entry < 0) {
      if (firstFreed == 0) firstFreed = slot;
    } else if (upperNameOf(entry) == upperName) {
      return slot;
    }
    slot = slot == kNameHashSize ? 1 : slot + 1;
  }
  return firstFreed;
}

int32_t HashVariableName(std::string_view upperName, const ProblemNamesRec& problem);

// The slot of the routine's table that holds UpperName, else the first empty
// slot of its probe sequence, else 0 (no table, a table of fewer than five
// slots, or a probe that ran past the last slot).
int32_t HashLocalName(std::string_view upperName, const LocalNamesRec& routine);

// The number of variable Name of the problem, 0 when it has none. A module's
// own name as a variable raises error 253; the entry is returned all the same.
int32_t FindVariableIndex(std::string_view name, const ProblemNamesRec& problem);

// The text of a string variable Name (ending in "$") whose value is a string
// value above 1; otherwise Name itself. At most 30 characters either way.
std::string StringVariableValue(std::string_view name, const ProblemNamesRec& problem);
