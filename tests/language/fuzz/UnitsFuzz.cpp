// Fuzz target: units texts. The first byte chooses what the rest is: the
// text of a units file, of a constants file, or two units strings (one per
// line) read and converted against a small table.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/Globals.h"
#include "language/NamedConstants.h"
#include "language/UnitStrings.h"
#include "language/UnitsTable.h"
#include "platform/script/ScriptPlatform.h"

namespace {

constexpr char kTable[] =
    "$Length (L)\nm 1\nft 0.3048\nin 0.0254\n$Mass (M)\nkg 1\nlbm 0.45359237\nton 907.18474\n"
    "$Time (T)\ns 1\nhr 3600\n$Temp. Difference (D)\nK 1\nR 0.55555556\n$Energy (L^2-M/T^2)\nJ 1\n"
    "kJ 1000\nBtu 1055.05585262\n$Power (L^2-M/T^3)\nW 1\nton 3516.85284206666667\n$Angles (A)\nrad 1\n"
    "deg 0.0174532925199432958\n$Pressure (M/L-T^2)\nPa 1\nmmH2O 9.80665\n$Cost ($)\n#$ 1\n$Non Dimensional ()\n% 0.01\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ScriptPlatform platform;
  if (size == 0) return 0;
  ResetFoundationState();
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0:
      ReadUnitsText(text);
      break;
    case 1:
      ReadUnitsText(kTable);
      ReadConstantsText(text);
      break;
    default: {
      ReadUnitsText(kTable);
      const size_t newline = text.find('\n');
      const std::string from = text.substr(0, newline);
      const std::string to = newline == std::string::npos ? std::string() : text.substr(newline + 1);
      DimVector dims;
      ParseUnits(from, dims);
      ErrCode = 0;
      std::string factor;
      ConvertFactor(from, to, factor);
      DimensionText(dims);
      break;
    }
  }
  ErrCode = 0;
  FreeUnitConversions();
  ConstantList.clear();
  return 0;
}
