#include <gtest/gtest.h>

#include "resources/MessageTable.h"

TEST(MessageTable, KnownAndUnknownIds) {
  EXPECT_EQ(FindMessage(58), "Calculations cancelled by user.");
  EXPECT_EQ(FindMessage(389), "Unexpected I/O error: number %%1");
  EXPECT_TRUE(FindMessage(0).empty());
  EXPECT_TRUE(FindMessage(99999).empty());
}
