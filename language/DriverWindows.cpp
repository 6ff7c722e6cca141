#include "language/DriverWindows.h"

namespace {

DriverWindows* installedWindows = nullptr;

}  // namespace

DriverWindows& TheDriverWindows() {
  static DriverWindows standIn;
  return installedWindows ? *installedWindows : standIn;
}

void InstallDriverWindows(DriverWindows* windows) { installedWindows = windows; }
