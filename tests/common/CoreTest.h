// The base of core tests: the program's state starts fresh and is left
// clean, and a scripted platform stands in for the desktop.
#pragma once

#include <gtest/gtest.h>

#include "foundation/Globals.h"
#include "platform/script/ScriptPlatform.h"
#include "tests/common/ProgramStateTest.h"

class CoreTest : public ProgramStateTest {
 protected:
  ScriptPlatform platform;
};
