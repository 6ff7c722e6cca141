// The base of core tests: the foundation's state starts fresh and is left
// clean, and a scripted platform stands in for the desktop.
#pragma once

#include <gtest/gtest.h>

#include "foundation/Globals.h"
#include "platform/script/ScriptPlatform.h"

class CoreTest : public ::testing::Test {
 protected:
  CoreTest() { ResetFoundationState(); }
  ~CoreTest() override { ResetFoundationState(); }

  ScriptPlatform platform;
};
