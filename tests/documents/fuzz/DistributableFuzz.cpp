// Feeds bytes to the readers of a distributable's trailer and of .MDI files:
// whatever they hold, the trailer read back from its own image is the same.
// The bytes are also a program file that starts: a trailer taken as sound
// names only parts that lie in the file, and its units table reads whole.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "documents/DistributableInfoFile.h"
#include "documents/EmbeddedDocuments.h"
#include "foundation/DistributableTrailer.h"
#include "foundation/Globals.h"
#include "language/UnitsTable.h"

namespace {

// Where the program file of one input is written.
const std::filesystem::path& ProgramCopy() {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("zol-distributable-fuzz-" + std::to_string(::getpid()));
  return file;
}

void StartAsProgram(const std::string& bytes) {
  std::ofstream(ProgramCopy(), std::ios::binary | std::ios::trunc) << bytes;
  Program.ProgramFileName = ProgramCopy();
  if (ReadDistributableTrailer(ProgramCopy()) == ProgramFileKind::kDistributable) {
    const DistributableTrailerRec trailer = CurrentTrailer();
    for (int32_t k = 0; k < trailer.DocumentCount; ++k) {
      const int64_t start = trailer.Positions[k];
      const int64_t end = k + 1 < trailer.DocumentCount ? trailer.Positions[k + 1]
                          : trailer.ConstantsPosition > 0 ? trailer.ConstantsPosition
                                                          : trailer.DefaultsPosition;
      std::string document;
      if (end < start || !ReadProgramBytes(start, end - start, document)) __builtin_trap();
    }
    LoadUnitConversions();
  }
  UnitsTable.UnitConvList.clear();
  RunState.DistributableMode = false;
  Program.StdAloneInfo.clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  DistributableSetupRec setup;
  if (DecodeDistributableInfo(bytes, setup)) EncodeDistributableInfo(setup);
  if (size >= kTrailerSize) {
    const DistributableTrailerRec trailer = DecodeTrailer(data + size - kTrailerSize);
    if (!(DecodeTrailer(EncodeTrailer(trailer).data()) == trailer)) __builtin_trap();
  }
  StartAsProgram(bytes);
  return 0;
}
