// A fresh program folder for each test, with the scripted platform installed
// and the start-up state reset.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/Globals.h"
#include "platform/script/ScriptPlatform.h"
#include "tests/common/ProgramStateTest.h"

class StartupTest : public ProgramStateTest {
 protected:
  void SetUp() override {
    ResetFoundationState();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name) {
      if (c == '/') c = '-';
    }
    folder = std::filesystem::temp_directory_path() /
             ("zol-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Program.ProgramDir = folder;
    Program.UserDir = folder;
  }

  void TearDown() override {
    std::filesystem::remove_all(folder);
    ResetFoundationState();
  }

  static void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  static void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  // How many boxes showed exactly Text.
  int BoxesShowing(const std::string& text) const {
    int count = 0;
    for (const auto& box : platform.boxes) count += box.text == text ? 1 : 0;
    return count;
  }

  ScriptPlatform platform;
  std::filesystem::path folder;
};

// Comparison of extended values to about 15 digits, relative to 1 for small
// values, whose conversions pass through offsets such as 273.15.
inline ::testing::AssertionResult Close(Extended actual, Extended expected) {
  const Extended scale = expected < 0 ? -expected : expected;
  const Extended difference = actual > expected ? actual - expected : expected - actual;
  if (difference <= 1E-15L * (scale > 1 ? scale : 1)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << static_cast<double>(actual) << " is not "
                                       << static_cast<double>(expected);
}
