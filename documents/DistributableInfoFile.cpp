#include "documents/DistributableInfoFile.h"

#include "foundation/AtomicFile.h"
#include "foundation/BinaryIO.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/TextFiles.h"

namespace {

constexpr size_t kExeNameLength = 255;
constexpr size_t kExeNameBytes = kExeNameLength + 1;

}  // namespace

std::string EncodeDistributableInfo(const DistributableSetupRec& setup) {
  uint8_t name[kExeNameBytes];
  PutShortString(name, setup.ExeName, kExeNameLength);
  DistributableTrailerRec t;
  t.ShowMessage = setup.ShowMessage;
  t.Message = setup.Message;
  t.DocumentCount = kMaxEmbeddedDocuments;
  t.Splash = setup.Splash;
  for (int32_t k = 0; k < kMaxEmbeddedDocuments; ++k) {
    const DistributablePageRec& page = setup.Pages[k];
    t.FileNames[k] = page.FileName;
    t.HelpFiles[k] = page.HelpFile;
    t.MenuTexts[k] = page.MenuText;
    t.Options[k] = page.Options;
  }
  const std::vector<uint8_t> image = EncodeTrailer(t);
  std::string bytes(reinterpret_cast<const char*>(name), kExeNameBytes);
  bytes.append(reinterpret_cast<const char*>(image.data()), image.size());
  return bytes;
}

bool DecodeDistributableInfo(const std::string& bytes, DistributableSetupRec& setup) {
  if (bytes.size() < kExeNameBytes + kTrailerSize) return false;
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  setup.ExeName = GetShortString(p, kExeNameLength);
  const DistributableTrailerRec t = DecodeTrailer(p + kExeNameBytes);
  setup.ShowMessage = t.ShowMessage;
  setup.Message = t.Message;
  setup.Splash = t.Splash;
  for (int32_t k = 0; k < kMaxEmbeddedDocuments; ++k) {
    DistributablePageRec& page = setup.Pages[k];
    page.FileName = t.FileNames[k];
    page.HelpFile = t.HelpFiles[k];
    page.MenuText = t.MenuTexts[k];
    page.Options = t.Options[k];
    if (t.Version <= 1) page.Options[kFitDiagramWindows] = 0;
  }
  return true;
}

bool SaveDistributableInfo(const std::filesystem::path& file, const DistributableSetupRec& setup) {
  int32_t ioCode = 0;
  if (WriteFileAtomically(file, EncodeDistributableInfo(setup), ioCode)) return true;
  RaiseIOError(ioCode);
  return false;
}

bool LoadDistributableInfo(const std::filesystem::path& file, DistributableSetupRec& setup) {
  std::string bytes;
  int32_t ioCode = 0;
  if (!ReadFileBytes(file, bytes, ioCode, kExeNameBytes + kTrailerSize)) {
    RaiseFileReadError(file, ioCode);
    return false;
  }
  if (DecodeDistributableInfo(bytes, setup)) return true;
  ErrParam[1] = ReadErrorCause(kIOReadPastEnd);
  ErrParam[2] = ZolTextFromPath(file);
  ErrCode = kMsgFileReadError;
  return false;
}
