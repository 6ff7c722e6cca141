#include "language/DriverWindows.h"

namespace {

DriverWindows* installed = nullptr;

}  // namespace

DriverWindows& TheDriverWindows() {
  static DriverWindows standIn;
  return installed ? *installed : standIn;
}

void InstallDriverWindows(DriverWindows* windows) { installed = windows; }
