// Substance tests run in a fresh program folder with the substance table built
// and the foundation's state reset, on the SI units with kPa and K.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/Globals.h"
#include "foundation/UnitConversion.h"
#include "language/SubstanceTable.h"
#include "platform/script/ScriptPlatform.h"
#include "substances/Allocate.h"

class SubstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFoundationState();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name) {
      if (c == '/') c = '-';
    }
    folder = std::filesystem::temp_directory_path() / ("zol-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "USERLIB");
    ProgramDir = folder;
    UserDir = folder;
    ConvertUnitsOn = true;
  }

  void TearDown() override {
    for (TSubstanceObj* obj : made) DisposeSubstance(obj);
    std::filesystem::remove_all(folder);
    ResetFoundationState();
  }

  void BuildTable() { BuildSubstanceList(); }

  void WriteText(const std::filesystem::path& path, const std::string& text) const {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  // A new object of Code, disposed of by the fixture.
  TSubstanceObj* Make(int32_t code) {
    TSubstanceObj* obj = nullptr;
    AllocateSubstance(code, obj);
    if (obj != nullptr) made.push_back(obj);
    return obj;
  }

  // A new object of Code prepared as the compiler leaves it for a call.
  TSubstanceObj* Call(int32_t code, std::initializer_list<PropertyIndicator> kinds) {
    TSubstanceObj* obj = Make(code);
    obj->CheckOnly = false;
    obj->ArgCount = static_cast<int32_t>(kinds.size());
    obj->ArgKind = {};
    size_t i = 0;
    for (PropertyIndicator kind : kinds) obj->ArgKind[i++] = kind;
    return obj;
  }

  ScriptPlatform platform;
  std::filesystem::path folder;
  std::vector<TSubstanceObj*> made;
};
