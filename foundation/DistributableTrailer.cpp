#include "foundation/DistributableTrailer.h"

#include <algorithm>
#include <cstring>

#include "foundation/BinaryIO.h"
#include "foundation/Globals.h"

namespace {

constexpr size_t kVersionAt = 0;
constexpr size_t kShowMessageAt = 2;
constexpr size_t kMessageAt = 3;
constexpr size_t kProgramSizeAt = 1027;
constexpr size_t kDocumentCountAt = kTrailerDocumentCountOffset;
constexpr size_t kFileNamesAt = 1041;
constexpr size_t kMenuTextsAt = 1527;
constexpr size_t kPositionsAt = kTrailerPositionsOffset;
constexpr size_t kHelpFilesAt = 2325;
constexpr size_t kOptionsAt = 2810;
constexpr size_t kSplashAt = 2943;
constexpr size_t kConstantsPositionAt = kTrailerConstantsOffset;
constexpr size_t kConstantsLengthAt = kTrailerConstantsOffset + 4;

size_t OptionAt(int32_t option, int32_t document) { return kOptionsAt + 6 * option + document; }

}  // namespace

std::vector<uint8_t> EncodeTrailer(const DistributableTrailerRec& t) {
  std::vector<uint8_t> image(kTrailerSize, 0);
  uint8_t* p = image.data();
  PutInt16(p + kVersionAt, t.Version);
  p[kShowMessageAt] = t.ShowMessage ? 1 : 0;
  const size_t length = std::min(t.Message.size(), kStartupMessageLimit);
  std::memcpy(p + kMessageAt, t.Message.data(), length);
  PutInt32(p + kProgramSizeAt, t.ProgramSize);
  PutInt32(p + kTrailerUnitTableOffset, t.UnitsPosition);
  PutInt32(p + kTrailerDefaultsOffset, t.DefaultsPosition);
  PutInt16(p + kDocumentCountAt, t.DocumentCount);
  for (int32_t slot = 0; slot < kTrailerSlots; ++slot) {
    PutShortString(p + kFileNamesAt + (kTrailerNameLength + 1) * slot, t.FileNames[slot], kTrailerNameLength);
    PutShortString(p + kMenuTextsAt + (kMenuTextLength + 1) * slot, t.MenuTexts[slot], kMenuTextLength);
    PutInt32(p + kPositionsAt + 4 * slot, t.Positions[slot]);
    PutShortString(p + kHelpFilesAt + (kTrailerNameLength + 1) * slot, t.HelpFiles[slot], kTrailerNameLength);
  }
  for (int32_t k = 1; k <= kMaxEmbeddedDocuments; ++k) {
    for (int32_t j = 0; j < kDocumentOptionCount; ++j) p[OptionAt(j, k)] = t.Options[k - 1][j] != 0 ? 1 : 0;
  }
  for (size_t line = 0; line < t.Splash.size(); ++line) {
    PutShortString(p + kSplashAt + (kTrailerNameLength + 1) * line, t.Splash[line], kTrailerNameLength);
  }
  PutInt32(p + kConstantsPositionAt, t.ConstantsPosition);
  PutInt32(p + kConstantsLengthAt, t.ConstantsLength);
  return image;
}

DistributableTrailerRec DecodeTrailer(const uint8_t* p) {
  DistributableTrailerRec t;
  t.Version = GetInt16(p + kVersionAt);
  t.ShowMessage = p[kShowMessageAt] != 0;
  const auto* message = reinterpret_cast<const char*>(p + kMessageAt);
  t.Message.assign(message, strnlen(message, kStartupMessageLimit));
  t.ProgramSize = GetInt32(p + kProgramSizeAt);
  t.UnitsPosition = GetInt32(p + kTrailerUnitTableOffset);
  t.DefaultsPosition = GetInt32(p + kTrailerDefaultsOffset);
  t.DocumentCount = GetInt16(p + kDocumentCountAt);
  if (t.DocumentCount < 0 || t.DocumentCount > kMaxEmbeddedDocuments) t.DocumentCount = 0;
  for (int32_t slot = 0; slot < kTrailerSlots; ++slot) {
    t.FileNames[slot] = GetShortString(p + kFileNamesAt + (kTrailerNameLength + 1) * slot, kTrailerNameLength);
    t.MenuTexts[slot] = GetShortString(p + kMenuTextsAt + (kMenuTextLength + 1) * slot, kMenuTextLength);
    t.Positions[slot] = GetInt32(p + kPositionsAt + 4 * slot);
    t.HelpFiles[slot] = GetShortString(p + kHelpFilesAt + (kTrailerNameLength + 1) * slot, kTrailerNameLength);
  }
  for (int32_t k = 1; k <= kMaxEmbeddedDocuments; ++k) {
    for (int32_t j = 0; j < kDocumentOptionCount; ++j) t.Options[k - 1][j] = p[OptionAt(j, k)] != 0 ? 1 : 0;
  }
  for (size_t line = 0; line < t.Splash.size(); ++line) {
    t.Splash[line] = GetShortString(p + kSplashAt + (kTrailerNameLength + 1) * line, kTrailerNameLength);
  }
  t.ConstantsPosition = GetInt32(p + kConstantsPositionAt);
  t.ConstantsLength = GetInt32(p + kConstantsLengthAt);
  return t;
}

DistributableTrailerRec CurrentTrailer() {
  if (!RunState.DistributableMode || Program.StdAloneInfo.size() < kTrailerSize) return {};
  return DecodeTrailer(Program.StdAloneInfo.data());
}

bool DocumentAllows(int32_t option) {
  if (!RunState.DistributableMode || Program.StdAloneInfo.size() < kTrailerSize) return true;
  if (RunState.DocumentIndex < 1 || RunState.DocumentIndex > kMaxEmbeddedDocuments) return false;
  return Program.StdAloneInfo[OptionAt(option, RunState.DocumentIndex)] != 0;
}
