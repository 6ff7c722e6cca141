// What the language tests share: a fresh main problem for every test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CompileStatement.h"
#include "tests/common/CoreTest.h"

class LanguageTest : public CoreTest {
 protected:
  void SetUp() override { ResetLanguageForTest(); }
  void TearDown() override { DisposeAllProblemData(); }

  // The number of variable Name of the main problem (0 when absent).
  int32_t VariableNumber(const std::string& name) const;

};

inline int32_t LanguageTest::VariableNumber(const std::string& name) const {
  for (int32_t v = 1; v <= MainProblem->VariableCount; ++v)
    if (MainProblem->Variables[v]->Name == name) return v;
  return 0;
}
