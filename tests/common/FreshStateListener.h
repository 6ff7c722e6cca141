// Resets the program's state around every test, those without a fixture
// included: a plain TEST has no base to do it.
#pragma once

#include <gtest/gtest.h>

#include "tests/common/ProgramStateTest.h"

class FreshStateListener : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override { ResetForNextTest(); }
  void OnTestEnd(const ::testing::TestInfo&) override { ResetForNextTest(); }
};

inline void ListenForFreshState() {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStateListener);
}
