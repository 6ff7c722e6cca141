#include "documents/EmbeddedDocuments.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "documents/BinaryDocument.h"
#include "foundation/DistributableTrailer.h"
#include "foundation/BinaryIO.h"
#include "foundation/FileLookup.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/ShortStrings.h"
#include "foundation/TextFiles.h"
#include "language/ProblemData.h"
#include "results/VarInfoFile.h"

namespace fs = std::filesystem;

namespace {

bool ReadAt(const fs::path& file, int64_t position, int64_t length, std::string& bytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in || position < 0 || length < 0 || !in.seekg(position)) return false;
  bytes.assign(static_cast<size_t>(length), '\0');
  return static_cast<bool>(in.read(bytes.data(), length));
}

// Where document K's bytes end: at the next document, the constants or the
// defaults, whichever follows it.
int64_t EmbeddedDocumentEnd(const DistributableTrailerRec& trailer, int32_t k) {
  if (k < trailer.DocumentCount && trailer.Positions[k] > 0) return trailer.Positions[k];
  return trailer.ConstantsPosition > 0 ? trailer.ConstantsPosition : trailer.DefaultsPosition;
}

// A .VAR file named after the document lets its author preset the variable
// information of the shipped problem.
void ApplyEmbeddedVarInfo(const std::string& title) {
  const size_t dot = UpperCaseText(title).find(".ZOL");
  if (dot == std::string::npos) return;
  fs::path found;
  if (!FindFileOnPath(title.substr(0, dot) + ".VAR", &found)) return;
  CurrentProblem = MainProblem;
  const int32_t kept = ErrCode;
  ReadVarInfoFile(found.string(), true, false);
  ErrCode = kept;
  AddSearchDir(found.parent_path().string());
}

}  // namespace

bool ReadDistributableTrailer(const fs::path& program) {
  std::error_code error;
  const auto size = static_cast<int64_t>(fs::file_size(program, error));
  const auto trailerEnd = static_cast<int64_t>(kTrailerSize + 4);
  std::string bytes;
  if (error || size < trailerEnd || !ReadAt(program, size - trailerEnd, trailerEnd, bytes)) return false;
  if (GetInt32(reinterpret_cast<const uint8_t*>(bytes.data()) + kTrailerSize) != kTrailerMarker) return false;
  StdAloneInfo.assign(bytes.begin(), bytes.begin() + kTrailerSize);
  DistributableMode = true;
  ProgramDir = program.parent_path();
  return true;
}

bool ReadProgramBytes(int64_t position, int64_t length, std::string& bytes) {
  return ReadAt(ProgramFileName, position, length, bytes);
}

int32_t EmbeddedDocumentCount() { return CurrentTrailer().DocumentCount; }

std::string EmbeddedDocumentTitle(int32_t k) {
  const DistributableTrailerRec trailer = CurrentTrailer();
  if (k < 1 || k > trailer.DocumentCount) return {};
  return trailer.FileNames[k - 1];
}

int32_t FindEmbeddedDocument(const std::string& name) {
  const DistributableTrailerRec trailer = CurrentTrailer();
  const std::string wanted = UpperCaseText(name);
  for (int32_t k = 1; k <= trailer.DocumentCount; ++k) {
    if (UpperCaseText(trailer.FileNames[k - 1]) == wanted) return k;
  }
  return 0;
}

bool OpenEmbeddedDocument(int32_t k) {
  ErrCode = 0;
  const DistributableTrailerRec trailer = CurrentTrailer();
  if (k < 1) k = 1;
  if (k > kMaxEmbeddedDocuments) k = kMaxEmbeddedDocuments;
  while (k >= 2 && trailer.Positions[k - 1] <= 0) --k;
  const int64_t start = trailer.Positions[k - 1];
  const int64_t end = EmbeddedDocumentEnd(trailer, k);
  std::string bytes;
  if (trailer.DocumentCount < 1 || start <= 0 || end <= start || !ReadProgramBytes(start, end - start, bytes)) {
    ErrParam[1] = ZolTextFromPath(ProgramFileName).substr(0, kMaxParamLength);
    ErrCode = kMsgFileNotFound;
    return false;
  }
  DocumentIndex = k;
  AddSearchDir(ProgramDir.string());
  bool untouched = false;
  if (!OpenBinaryDocumentBytes(bytes, ProgramFileName, untouched)) return false;
  ApplyEmbeddedVarInfo(trailer.FileNames[k - 1]);
  DocumentSaved = true;
  return true;
}

fs::path StdAloneHelpFile() {
  const DistributableTrailerRec trailer = CurrentTrailer();
  if (DocumentIndex < 1 || DocumentIndex > trailer.DocumentCount) return {};
  const std::string& stored = trailer.HelpFiles[DocumentIndex - 1];
  if (stored.empty()) return {};
  std::string name = stored;
  std::replace(name.begin(), name.end(), '\\', '/');
  if (name.starts_with("../")) return ProgramDir / PathFromZolText(name.substr(3));
  return PathFromZolText(name);
}
