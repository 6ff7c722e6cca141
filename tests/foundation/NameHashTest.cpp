#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/Globals.h"
#include "foundation/NameHash.h"
#include "foundation/StringValues.h"
#include "tests/common/ProgramStateTest.h"

namespace {

// A problem as the name routines see it: variables by number, with the table
// filled the way the compiler fills it (slot of HashVariableName := number).
class ProblemNames : public ProgramStateTest {
 protected:
  void SetUp() override {
    ResetFoundationState();
    table.fill(0);
  }
  void TearDown() override { ResetFoundationState(); }

  ProblemNamesRec Names() {
    return {table,
            [this](int32_t n) -> std::string_view { return upperNames.at(n - 1); },
            [this](int32_t n) { return values.at(n - 1); },
            index,
            moduleName};
  }

  int32_t Add(const std::string& name, Extended value = 0) {
    upperNames.push_back(UpperCaseName(name));
    values.push_back(value);
    const auto number = static_cast<int16_t>(upperNames.size());
    const int32_t slot = HashVariableName(upperNames.back(), Names());
    EXPECT_EQ(table[slot], 0) << name;
    table[slot] = number;
    return slot;
  }

  NameHashTable table{};
  std::vector<std::string> upperNames;
  std::vector<Extended> values;
  int32_t index = 0;
  std::string moduleName;
};

// Names that share the home slot of the first one that has company:
// Count of them, in upper case, found by trying names of one shape in turn.
std::vector<std::string> NamesSharingAHomeSlot(size_t count) {
  std::map<int32_t, std::vector<std::string>> byHome;
  for (int32_t k = 1;; ++k) {
    std::string name = "A[" + std::to_string(k) + "]";
    std::vector<std::string>& names = byHome[ProblemHomeSlot(name)];
    names.push_back(std::move(name));
    if (names.size() == count) return names;
  }
}

TEST(NameSlots, SubscriptedNamesSpreadOverTheTable) {
  // Names that differ only in their digits must not share a few home slots:
  // each new one would probe past all that came before it.
  struct Case {
    const char* shape;
    std::string (*name)(int32_t k);
  } cases[] = {
      {"X[k]", [](int32_t k) { return "X[" + std::to_string(k) + "]"; }},
      {"Xk", [](int32_t k) { return "X" + std::to_string(k); }},
      {"T[k,7]", [](int32_t k) { return "T[" + std::to_string(k) + ",7]"; }},
      {"P_k", [](int32_t k) { return "P_" + std::to_string(k); }},
  };
  for (const Case& c : cases) {
    std::set<int32_t> homes;
    for (int32_t k = 1; k <= 10000; ++k) {
      const int32_t home = ProblemHomeSlot(c.name(k));
      ASSERT_GE(home, 1);
      ASSERT_LE(home, kNameHashSize);
      homes.insert(home);
    }
    // 10,000 names thrown at random into 14,000 slots land on about 7,150.
    EXPECT_GT(homes.size(), 6500u) << c.shape;
  }
  NameHashTable empty{};
  const ProblemNamesRec names{empty, [](int32_t) { return std::string_view(); }, {}, 0, {}};
  EXPECT_EQ(HashVariableName("X[17]", names), ProblemHomeSlot("X[17]"));
}

TEST_F(ProblemNames, NamesAreFoundThroughTheirUpperCaseCopiesCutTo30) {
  Add("x");
  Add("Temp");
  const std::string long31(30, 'L');
  Add(long31 + "A");
  EXPECT_EQ(FindVariableIndex("X", Names()), 1);
  EXPECT_EQ(FindVariableIndex("x", Names()), 1);
  EXPECT_EQ(FindVariableIndex("TEMP", Names()), 2);
  EXPECT_EQ(FindVariableIndex(long31 + "BC", Names()), 3);
  EXPECT_EQ(FindVariableIndex(long31, Names()), 3);
  EXPECT_EQ(FindVariableIndex("TEM", Names()), 0);
  EXPECT_EQ(ErrCode, 0);
}

TEST_F(ProblemNames, CollidingNamesAreToldApartByProbing) {
  const std::vector<std::string> same = NamesSharingAHomeSlot(3);
  const int32_t first = Add(same[0]);
  const int32_t second = Add(same[1]);
  EXPECT_EQ(second, first == kNameHashSize ? 1 : first + 1);
  EXPECT_EQ(FindVariableIndex(same[0], Names()), 1);
  EXPECT_EQ(FindVariableIndex(same[1], Names()), 2);
  EXPECT_EQ(FindVariableIndex(same[2], Names()), 0);
  // The probe wraps from the last slot to the first.
  table.fill(0);
  upperNames.clear();
  values.clear();
  const int32_t home = HashVariableName("X", Names());
  for (int32_t slot = home; slot <= kNameHashSize; ++slot) table[slot] = kFreedNameSlot;
  EXPECT_EQ(Add("X"), 1);
  EXPECT_EQ(FindVariableIndex("X", Names()), 1);
}

TEST_F(ProblemNames, FreedSlotsAreSkippedAndNotTakenWhileNeverUsedSlotsRemain) {
  const std::vector<std::string> same = NamesSharingAHomeSlot(3);
  const int32_t first = Add(same[0]);
  const int32_t second = Add(same[1]);
  table[first] = kFreedNameSlot;  // the first was renamed
  EXPECT_EQ(FindVariableIndex(same[1], Names()), 2);
  EXPECT_EQ(FindVariableIndex(same[0], Names()), 0);
  EXPECT_EQ(HashVariableName(same[2], Names()), second == kNameHashSize ? 1 : second + 1);
}

TEST_F(ProblemNames, ATableWithoutNeverUsedSlotsEndsAfterOneRound) {
  const int32_t home = HashVariableName("X", Names());
  table.fill(kFreedNameSlot);
  const int32_t elsewhere = home > 5 ? home - 5 : home + 5;
  upperNames = {"Y"};
  values = {0};
  table[elsewhere] = 1;
  // Found past a long run of freed slots.
  EXPECT_EQ(FindVariableIndex("Y", Names()), 1);
  // Missing: the first freed slot of the probe, where it can be entered.
  EXPECT_EQ(HashVariableName("X", Names()), home);
  EXPECT_EQ(FindVariableIndex("X", Names()), 0);
  // Every slot live: no slot to give, and the look-up still ends.
  for (int32_t slot = 1; slot <= kNameHashSize; ++slot) table[slot] = 1;
  EXPECT_EQ(HashVariableName("X", Names()), 0);
  EXPECT_EQ(FindVariableIndex("X", Names()), 0);
}

TEST_F(ProblemNames, AModuleNameUsedAsAVariableRaises253) {
  Add("Pump");
  EXPECT_EQ(FindVariableIndex("pump", Names()), 1);
  EXPECT_EQ(ErrCode, 0);  // the main program has no name of its own to clash with
  index = 2;
  moduleName = "PUMP";
  EXPECT_EQ(FindVariableIndex("pump", Names()), 1);
  EXPECT_EQ(ErrCode, 253);
  ErrCode = 0;
  EXPECT_EQ(FindVariableIndex("PUMPS", Names()), 0);
  EXPECT_EQ(ErrCode, 0);
}

TEST_F(ProblemNames, StringVariableValueGivesTheTextOfAStringValue) {
  const int32_t water = AddStringConst("Water");
  Add("fluid$", water);
  Add("unset$", 1);
  Add("zero$", 0);
  Add("far$", 99);
  Add("rounded$", water + 0.4L);
  Add("number", water);
  struct Case {
    const char* name;
    const char* text;
  } cases[] = {
      {"fluid$", "Water"}, {"FLUID$", "Water"}, {"rounded$", "Water"},
      {"unset$", "unset$"}, {"zero$", "zero$"}, {"far$", "far$"},
      {"number", "number"}, {"missing$", "missing$"}, {"$", "$"},
  };
  for (const Case& c : cases) EXPECT_EQ(StringVariableValue(c.name, Names()), c.text) << c.name;
  EXPECT_EQ(ErrCode, 0);
}

// A routine's locals: slots 0 to 4 x count + 1, filled like the compiler does.
class RoutineNames : public ProgramStateTest {
 protected:
  LocalNamesRec Names() {
    return {slots, [this](int32_t n) -> std::string_view { return upperNames.at(n - 1); }};
  }
  void Build(const std::vector<std::string>& names) {
    upperNames = names;
    slots.assign(4 * names.size() + 2, 0);
    for (size_t n = 1; n <= names.size(); ++n) {
      const int32_t slot = HashLocalName(names[n - 1], Names());
      ASSERT_GT(slot, 0) << names[n - 1];
      slots[slot] = static_cast<int32_t>(n);
    }
  }
  std::vector<int32_t> slots;
  std::vector<std::string> upperNames;
};

TEST_F(RoutineNames, LocalsAreFoundAndArrayElementsPartAtHome) {
  Build({"A[1]", "A[2]", "X", "TOTAL"});
  for (int32_t n = 1; n <= 4; ++n) {
    const int32_t slot = HashLocalName(upperNames[n - 1], Names());
    EXPECT_EQ(slots[slot], n) << upperNames[n - 1];
  }
  EXPECT_EQ(slots[HashLocalName("Y", Names())], 0);
  // Their index sums differ, so they have different home slots.
  slots.assign(slots.size(), 0);
  EXPECT_NE(HashLocalName("A[1]", Names()), HashLocalName("A[2]", Names()));
}

TEST_F(RoutineNames, SmallTablesAndProbesPastTheEndGiveZero) {
  EXPECT_EQ(HashLocalName("X", Names()), 0);  // no table
  slots.assign(5, 0);  // four slots: too small to hash into
  EXPECT_EQ(HashLocalName("X", Names()), 0);
  // Every slot from home to the end holds another local: no wrap-around.
  upperNames = {"OTHER"};
  slots.assign(10, 0);
  const int32_t home = HashLocalName("X", Names());
  for (int32_t slot = home; slot <= 9; ++slot) slots[slot] = 1;
  EXPECT_EQ(HashLocalName("X", Names()), 0);
}

}  // namespace
