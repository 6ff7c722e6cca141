#include <gtest/gtest.h>

#include "language/BuiltinFunctions.h"
#include "language/CompiledCode.h"

namespace {

TEST(BuiltinFunctions, FoundOnlyAmongTheirLetter) {
  const BuiltinFunctionRec* duplicate = FindBuiltinFunction("DUPLICATE");
  ASSERT_NE(duplicate, nullptr);
  EXPECT_EQ(duplicate->Token, 0);
  for (const char* none : {"X", "YZ", "ZETA", "FOO", "", "1SIN"})
    EXPECT_EQ(FindBuiltinFunction(none), nullptr) << none;
  const BuiltinFunctionRec* interpolate = FindBuiltinFunction("INTERPOLATE");
  const BuiltinFunctionRec* interpolate3 = FindBuiltinFunction("INTERPOLATE3");
  ASSERT_TRUE(interpolate && interpolate3);
  EXPECT_EQ(interpolate->Token, interpolate3->Token);
  EXPECT_EQ(interpolate->SubCode, interpolate3->SubCode);
}

TEST(BuiltinFunctions, EveryEntryIsFoundUnderItsOwnName) {
  for (const BuiltinFunctionRec& entry : BuiltinFunctions) {
    std::string upper(entry.Name);
    for (char& c : upper)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    EXPECT_EQ(FindBuiltinFunction(upper), &entry) << upper;
  }
}

TEST(CompiledCodeText, QuotesStringNamesAndDelimiters) {
  EXPECT_EQ(StripQuotes("'"), "");
  EXPECT_EQ(StripQuotes("'abc'"), "abc");
  EXPECT_EQ(StripQuotes("'abc"), "'abc");
  EXPECT_TRUE(IsStringName("A$"));
  EXPECT_TRUE(IsStringName("A$[2]"));
  EXPECT_FALSE(IsStringName("A$B"));
}

}  // namespace
