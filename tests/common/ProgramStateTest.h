// The base of every test fixture: a test starts and ends with the whole
// program's state as a program just started holds it, so that it passes
// alone, in any order and after any other test.
#pragma once

#include <gtest/gtest.h>

#include "frame/ProgramState.h"

class ProgramStateTest : public ::testing::Test {
 protected:
  ProgramStateTest() { ResetProgramState(); }
  ~ProgramStateTest() override { ResetProgramState(); }
};
