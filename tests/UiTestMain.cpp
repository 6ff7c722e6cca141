// The main() of the window tests: the Qt application exists before any test.
#include <gtest/gtest.h>

#include "platform/qt/ZolApplication.h"
#include "tests/common/FreshStateListener.h"

int main(int argc, char* argv[]) {
  // The program's own application, whose notify the window tests go through.
  ZolApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  ListenForFreshState();
  return RUN_ALL_TESTS();
}
