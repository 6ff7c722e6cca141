#include "solver/ExtPropMixtures.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "foundation/BinaryIO.h"
#include "foundation/ShortStrings.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kHeaderSize = 581;
constexpr size_t kComponentSize = 32;

}  // namespace

bool ReadMixtureFile(std::istream& file, MixtureFileRec& mixture) {
  uint8_t header[kHeaderSize];
  if (!file.read(reinterpret_cast<char*>(header), kHeaderSize)) return false;
  const int16_t count = GetInt16(header + 257);
  // More components than the procedure takes are read all the same, so that
  // the call can say how many it expects; the header has room for the
  // fractions of 28.
  if (count < 1 || 309 + kExtendedSize * (count - 1) > kHeaderSize) return false;
  mixture = MixtureFileRec{};
  mixture.Name = GetShortString(header + 1, 255);
  for (int16_t i = 0; i + 1 < count; ++i) mixture.Fractions.push_back(GetExtended(header + 309 + kExtendedSize * i));
  uint8_t record[kComponentSize];
  for (int16_t i = 0; i < count; ++i) {
    if (!file.read(reinterpret_cast<char*>(record), kComponentSize)) return false;
    mixture.Components.push_back(GetShortString(record, kComponentSize - 1));
  }
  return true;
}

bool FindMixture(const fs::path& folder, const std::string& upperName, MixtureFileRec& mixture) {
  std::error_code error;
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    if (UpperCaseText(entry.path().extension().string()) == ".MIX" && entry.is_regular_file(error))
      files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& path : files) {
    std::ifstream file(path, std::ios::binary);
    MixtureFileRec candidate;
    if (ReadMixtureFile(file, candidate) && UpperCaseText(candidate.Name) == upperName) {
      mixture = std::move(candidate);
      return true;
    }
  }
  return false;
}
