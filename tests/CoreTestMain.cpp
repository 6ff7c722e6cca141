// The main() of the core tests.
#include <gtest/gtest.h>

#include "tests/common/FreshStateListener.h"

int main(int argc, char* argv[]) {
  ::testing::InitGoogleTest(&argc, argv);
  ListenForFreshState();
  return RUN_ALL_TESTS();
}
