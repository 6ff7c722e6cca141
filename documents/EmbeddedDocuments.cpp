#include "documents/EmbeddedDocuments.h"

#include <elf.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include "documents/BinaryDocument.h"
#include "documents/DocumentFiles.h"
#include "documents/DocumentWindowServices.h"
#include "documents/TextDocument.h"
#include "foundation/BinaryIO.h"
#include "foundation/DistributableTrailer.h"
#include "foundation/FileLookup.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/ShortStrings.h"
#include "foundation/TextFiles.h"
#include "language/ProblemData.h"
#include "language/VarInfoFile.h"

namespace fs = std::filesystem;

namespace {

bool ReadAt(const fs::path& file, int64_t position, int64_t length, std::string& bytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in || position < 0 || length < 0 || !in.seekg(position)) return false;
  bytes.assign(static_cast<size_t>(length), '\0');
  return static_cast<bool>(in.read(bytes.data(), length));
}

// Where the executable image of an ELF program file ends (its program
// headers' contents and its section header table); -1 when the file is not
// one. Bytes past that end are what a distributable program carries.
int64_t ExecutableImageEnd(const fs::path& file) {
  std::string header;
  if (!ReadAt(file, 0, sizeof(Elf64_Ehdr), header)) return -1;
  Elf64_Ehdr elf{};
  std::memcpy(&elf, header.data(), sizeof elf);
  if (std::memcmp(elf.e_ident, ELFMAG, SELFMAG) != 0 || elf.e_ident[EI_CLASS] != ELFCLASS64 ||
      elf.e_phentsize != sizeof(Elf64_Phdr)) {
    return -1;
  }
  auto end = static_cast<int64_t>(elf.e_shoff + static_cast<uint64_t>(elf.e_shnum) * elf.e_shentsize);
  std::string table;
  if (!ReadAt(file, static_cast<int64_t>(elf.e_phoff), static_cast<int64_t>(elf.e_phnum) * sizeof(Elf64_Phdr),
              table)) {
    return -1;
  }
  for (size_t i = 0; i < elf.e_phnum; ++i) {
    Elf64_Phdr segment{};
    std::memcpy(&segment, table.data() + i * sizeof segment, sizeof segment);
    end = std::max(end, static_cast<int64_t>(segment.p_offset + segment.p_filesz));
  }
  return end;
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
  if (!FindFileOnPath(PathFromZolText(title.substr(0, dot) + ".VAR"), &found)) return;
  CurrentProblem = MainProblem;
  const int32_t kept = ErrCode;
  ReadVarInfoFile(ZolTextFromPath(found), true, false);
  ErrCode = kept;
  AddSearchDir(found.parent_path());
}

// Where the trailer Image of a program file of Size bytes contradicts the
// file, as the cause for message 368; empty when it does not. The parts lie
// in this order before the trailer: the units table, the documents, the
// constants, the defaults block. A part that would end past the trailer's
// start means bytes are missing; a position or count that no file can hold,
// or parts out of their order, mean the byte that holds it is damaged.
std::string DistributableLayoutFault(const fs::path& program, int64_t size, const uint8_t* image) {
  const int64_t trailerAt = size - static_cast<int64_t>(kTrailerSize) - 4;
  const auto fieldAt = [trailerAt](size_t offset) { return trailerAt + static_cast<int64_t>(offset); };
  const std::string cut = ReadErrorCause(kIOReadPastEnd);

  const int16_t documents = GetInt16(image + kTrailerDocumentCountOffset);
  if (documents < 0 || documents > kMaxEmbeddedDocuments) return DamagedAtCause(fieldAt(kTrailerDocumentCountOffset));
  const int64_t units = GetInt32(image + kTrailerUnitTableOffset);
  const int64_t defaults = GetInt32(image + kTrailerDefaultsOffset);
  const int64_t constants = GetInt32(image + kTrailerConstantsOffset);
  const int64_t constantsLength = GetInt32(image + kTrailerConstantsOffset + 4);
  if (units < 0) return DamagedAtCause(fieldAt(kTrailerUnitTableOffset));
  if (defaults < 0) return DamagedAtCause(fieldAt(kTrailerDefaultsOffset));
  if (constants < 0) return DamagedAtCause(fieldAt(kTrailerConstantsOffset));
  if (constants > 0 && constantsLength < 0) return DamagedAtCause(fieldAt(kTrailerConstantsOffset + 4));

  // Each part's start (and the field that holds it), in the order written.
  struct PartRec {
    int64_t start;
    int64_t field;
  };
  std::vector<PartRec> parts{{units, fieldAt(kTrailerUnitTableOffset)}};
  for (int32_t k = 0; k < documents; ++k) {
    const size_t offset = kTrailerPositionsOffset + 4 * static_cast<size_t>(k);
    const int64_t position = GetInt32(image + offset);
    if (position <= 0) return DamagedAtCause(fieldAt(offset));
    parts.push_back({position, fieldAt(offset)});
  }
  if (constants > 0) parts.push_back({constants, fieldAt(kTrailerConstantsOffset)});
  parts.push_back({defaults, fieldAt(kTrailerDefaultsOffset)});

  if (units + 2 > trailerAt) return cut;
  for (const PartRec& part : parts) {
    if (part.start > trailerAt) return cut;
  }
  if (constants > 0 && constants + constantsLength > trailerAt) return cut;
  if (defaults + static_cast<int64_t>(kCarriedDefaultsSize) > trailerAt) return cut;
  for (size_t i = 1; i < parts.size(); ++i) {
    if (parts[i].start < parts[i - 1].start) return DamagedAtCause(parts[i].field);
  }
  if (constants > 0 && constants + constantsLength > defaults) {
    return DamagedAtCause(fieldAt(kTrailerConstantsOffset + 4));
  }

  // The units table: its count, and its records within the room before the
  // part that follows it.
  std::string count;
  if (!ReadAt(program, units, 2, count)) return cut;
  const int64_t records = GetInt16(reinterpret_cast<const uint8_t*>(count.data()));
  // The table fills exactly the room before the next part: a count that
  // leaves bytes over would drop units the documents use.
  if (records < 0 || units + 2 + records * static_cast<int64_t>(kCarriedUnitSize) != parts[1].start) {
    return DamagedAtCause(units);
  }
  return {};
}

}  // namespace

ProgramFileKind ReadDistributableTrailer(const fs::path& program) {
  std::error_code error;
  const auto size = static_cast<int64_t>(fs::file_size(program, error));
  std::string marker;
  if (error || size < 4 || !ReadAt(program, size - 4, 4, marker)) return ProgramFileKind::kOrdinary;
  if (GetInt32(reinterpret_cast<const uint8_t*>(marker.data())) != kTrailerMarker) {
    // Bytes after the program's own image with no trailer behind them are a
    // distributable program that lost its end: started as a plain ZOL it
    // would show none of the documents it was made for.
    const int64_t image = ExecutableImageEnd(program);
    if (image < 0 || size <= image) return ProgramFileKind::kOrdinary;
    ShowUnexpectedReadError(program, ReadErrorCause(kIOReadPastEnd));
    return ProgramFileKind::kDamaged;
  }
  // Every position and count is checked against the file before anything is
  // read by it: a damaged program would otherwise start in silence and fail
  // far from the cause, or take one part for another.
  std::string trailer;
  const auto trailerSize = static_cast<int64_t>(kTrailerSize);
  std::string cause;
  if (size < trailerSize + 4 || !ReadAt(program, size - trailerSize - 4, trailerSize, trailer)) {
    cause = ReadErrorCause(kIOReadPastEnd);
  } else {
    cause = DistributableLayoutFault(program, size, reinterpret_cast<const uint8_t*>(trailer.data()));
  }
  if (!cause.empty()) {
    ShowUnexpectedReadError(program, cause);
    return ProgramFileKind::kDamaged;
  }
  Program.StdAloneInfo.assign(trailer.begin(), trailer.end());
  RunState.DistributableMode = true;
  Program.ProgramDir = program.parent_path();
  return ProgramFileKind::kDistributable;
}

bool ReadProgramBytes(int64_t position, int64_t length, std::string& bytes) {
  return ReadAt(Program.ProgramFileName, position, length, bytes);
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
    ErrParam[1] = ZolTextFromPath(Program.ProgramFileName);
    ErrCode = kMsgFileNotFound;
    return false;
  }
  RunState.DocumentIndex = k;
  AddSearchDir(Program.ProgramDir);
  // A text document was carried as it was written: it opens as text, as
  // the file it came from did, not as a damaged binary document.
  if (!IsDocumentName(PathFromZolText(trailer.FileNames[k - 1]))) {
    std::string text;
    if (!LoadTextBytes(std::move(bytes), Program.ProgramFileName, text)) return false;
    ShowTextDocument(text);
  } else {
    bool untouched = false;
    if (!OpenBinaryDocumentBytes(bytes, Program.ProgramFileName, untouched)) return false;
  }
  ApplyEmbeddedVarInfo(trailer.FileNames[k - 1]);
  // As for a document opened from a file: the diagram's inputs, tool bars
  // and the child windows it was saved with open again.
  TheDocumentWindow().DocumentRead();
  RunState.DocumentSaved = true;
  return true;
}

fs::path StdAloneHelpFile() {
  const DistributableTrailerRec trailer = CurrentTrailer();
  if (RunState.DocumentIndex < 1 || RunState.DocumentIndex > trailer.DocumentCount) return {};
  const std::string& stored = trailer.HelpFiles[RunState.DocumentIndex - 1];
  if (stored.empty()) return {};
  std::string name = stored;
  std::replace(name.begin(), name.end(), '\\', '/');
  if (name.starts_with("../")) return Program.ProgramDir / PathFromZolText(name.substr(3));
  return PathFromZolText(name);
}
