#include <gtest/gtest.h>

#include "foundation/EditNumber.h"
#include "foundation/Globals.h"
#include "platform/script/ScriptPlatform.h"
#include "tests/common/ProgramStateTest.h"

namespace {

struct EditCase {
  const char* name;
  const char* text;
  int32_t limitKind;
  bool ok;
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class CheckEditNumberTest : public ProgramStateTest, public ::testing::WithParamInterface<EditCase> {
 protected:
  void SetUp() override { ResetFoundationState(); }
  void TearDown() override { ResetFoundationState(); }
  ScriptPlatform platform;
};

// Low is 1 and High is 5 throughout.
TEST_P(CheckEditNumberTest, ChecksValueAgainstLimits) {
  const EditCase& c = GetParam();
  Extended value = -1;
  EXPECT_EQ(CheckEditNumber(c.text, c.limitKind, 1, 5, value), c.ok);
  if (c.ok) {
    EXPECT_TRUE(platform.beeps.empty());
  } else {
    EXPECT_EQ(value, 0);
    EXPECT_EQ(platform.beeps.size(), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CheckEditNumberTest,
    ::testing::Values(
        EditCase{"NoLimit", "-100", 0, true}, EditCase{"AboveLowFailsAtLow", "1", 1, false},
        EditCase{"AboveLow", "1.5", 1, true}, EditCase{"AtLeastLow", "1", 2, true},
        EditCase{"AtLeastLowFailsBelow", "0.9", 2, false},
        EditCase{"BetweenIncludesHigh", "5", 3, true},
        EditCase{"BetweenFailsAbove", "5.1", 3, false}, EditCase{"AtMostHigh", "-7", 4, true},
        EditCase{"AtMostHighFailsAbove", "6", 4, false},
        EditCase{"StrictlyBetweenFailsAtHigh", "5", 5, false},
        EditCase{"StrictlyBetween", "4.9", 5, true}, EditCase{"BetweenToo", "1", 6, true},
        EditCase{"LowUpToHighFailsAtHigh", "5", 65, false}, EditCase{"LowUpToHigh", "1", 65, true},
        EditCase{"UnknownKindPasses", "99", 7, true}, EditCase{"NegativeKindFails", "3", -1, false},
        EditCase{"EmptyText", "", 0, false}, EditCase{"NotANumber", "3 m", 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CheckEditNumber, ReadsTheUsersDecimalSeparator) {
  ResetFoundationState();
  ScriptPlatform platform;
  Numbers.DecimalSeparator = ',';
  Extended value = 0;
  EXPECT_TRUE(CheckEditNumber("2,5", 3, 1, 5, value));
  EXPECT_EQ(value, 2.5L);
  ResetFoundationState();
}

}  // namespace
