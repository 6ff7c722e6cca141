// A driver fixture whose program knows the shipped units and named
// constants, in the SI unit system.
#pragma once

#include <filesystem>

#include "language/NamedConstants.h"
#include "foundation/UnitSettings.h"
#include "language/UnitsTable.h"
#include "tests/language/DriverFixture.h"

class ShippedUnitsDriverTest : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    const std::filesystem::path resources = ZOL_RESOURCES_DIR;
    ReadUnitsFile(resources / "UNITS.TXT");
    ReadConstantsFile(resources / "Constants.txt");
    UnitSettings = UnitSettingsRec{};
  }
  void TearDown() override {
    FreeUnitConversions();
    ConstantList.clear();
    UnitSettings = UnitSettingsRec{};
    DriverTest::TearDown();
  }
};
