// Feeds any bytes to the readers of the defaults, as ZOL.DFT and as
// ZOL_DFLT.DVI. What a reader takes must be numbers where numbers belong;
// what it refuses leaves the settings as they were.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/Globals.h"
#include "foundation/Numbers.h"
#include "foundation/Preferences.h"
#include "foundation/SolverSettings.h"
#include "foundation/UnitSettings.h"
#include "frame/Defaults.h"
#include "frame/FactoryDefaults.h"
#include "language/LetterDefaults.h"
#include "platform/script/ScriptPlatform.h"

namespace {

bool IsNumber(Extended value) { return IsValidExtended(value); }

bool LettersAreNumbers(const LetterDefaultsArray& letters) {
  for (const LetterDefaultRec& letter : letters)
    if (!IsNumber(letter.Guess) || !IsNumber(letter.Lower) || !IsNumber(letter.Upper)) return false;
  return true;
}

void Write(const std::filesystem::path& file, const uint8_t* data, size_t size) {
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  static ScriptPlatform platform;
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("zol-defaults-fuzz-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  ResetFoundationState();
  Program.ProgramDir = folder;
  Program.UserDir = folder;
  LoadFactoryDefaults();
  const LetterDefaultsArray factory = Letters.DefaultLetterDefaults;

  Write(folder / kDefaultsFileName, data, size);
  if (ReadDefaults()) {
    if (!LettersAreNumbers(Letters.DefaultLetterDefaults) || !IsNumber(DefaultStopCriteria.RelResid) ||
        !IsNumber(DefaultStopCriteria.ChgVars) || !IsNumber(DefaultUnitSettings.AngleFactor) ||
        DefaultUnitSettings.UnitSystem > 1 || !IsNumber(IntegrationSettings.InverseFixedSteps) ||
        !IsNumber(IntegrationSettings.InverseMaxSteps))
      __builtin_trap();
  } else if (Letters.DefaultLetterDefaults != factory) {
    __builtin_trap();
  }

  LoadFactoryDefaults();
  Letters.LetterDefaults = factory;
  std::filesystem::remove(folder / kDefaultsFileName);
  Write(folder / kDefaultDviFileName, data, size);
  ReadDefaultVarInfo();
  if (!LettersAreNumbers(Letters.LetterDefaults)) __builtin_trap();
  std::filesystem::remove(folder / kDefaultDviFileName);
  return 0;
}
