// The base of every test fixture: a test starts and ends with the whole
// program's state as a program just started holds it, so that it passes
// alone, in any order and after any other test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include "frame/ProgramState.h"

// The program's state, and the current folder back in the folder the test
// program started in: opening or saving a document moves it to the
// document's folder, which its test removes.
inline void ResetForNextTest() {
  static const std::filesystem::path start = std::filesystem::current_path();
  std::error_code ignored;
  std::filesystem::current_path(start, ignored);
  ResetProgramState();
}

class ProgramStateTest : public ::testing::Test {
 protected:
  ProgramStateTest() { ResetForNextTest(); }
  ~ProgramStateTest() override { ResetForNextTest(); }
};
