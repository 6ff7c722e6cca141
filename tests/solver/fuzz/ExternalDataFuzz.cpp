// The data files that ZOL reads for its own external procedures: a JANAF.DLP
// (trailer and records) and a predefined mixture file of ZOLREFP6. The first
// byte chooses the reader.
#include <array>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "solver/ExtPropMixtures.h"
#include "solver/JanafProcedure.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::istringstream file(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  if (data[0] % 2 == 0) {
    JanafRecordRec record;
    std::string message;
    if (ReadJanafRecord(file, "testgas", record, message)) {
      std::array<long double, 3> values{};
      EvalJanafPolynomials(record, 1000, values, message);
      EvalJanafPolynomials(record, 500, values, message);
    } else if (message.empty()) {
      __builtin_trap();
    }
  } else {
    MixtureFileRec mixture;
    if (ReadMixtureFile(file, mixture) && mixture.Fractions.size() + 1 != mixture.Components.size()) __builtin_trap();
  }
  return 0;
}
