// The main() of the window tests: the Qt application exists before any test.
#include <gtest/gtest.h>

#include <QApplication>

#include "tests/common/FreshStateListener.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  ListenForFreshState();
  return RUN_ALL_TESTS();
}
