#include "documents/BinaryDocument.h"

#include <system_error>
#include <utility>

#include "documents/DiagramSections.h"
#include "documents/DocumentCodec.h"
#include "documents/DocumentPlacement.h"
#include "documents/DocumentState.h"
#include "documents/DocumentWindowServices.h"
#include "documents/MacroRecorder.h"
#include "foundation/AtomicFile.h"
#include "foundation/BinaryIO.h"
#include "foundation/ErrorStream.h"
#include "foundation/FileLookup.h"
#include "foundation/FileNameItems.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/TextFiles.h"
#include "foundation/UserAbort.h"
#include "platform/Platform.h"

namespace fs = std::filesystem;

namespace {

// A document holds at most the text, 10,000 variables per problem and its
// tables; this bound only keeps a device or a runaway file from being read.
constexpr size_t kMaxDocumentBytes = size_t{1} << 31;

fs::path BackupName(const fs::path& file) { return file.parent_path() / ("~" + file.filename().string()); }

fs::path DocumentFolder(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

std::string Named(const fs::path& file) { return ZolTextFromPath(file); }

void Refuse(int32_t message, const std::string& param, const fs::path& file) {
  if (message == kMsgDocumentReadError) {
    RaiseUnexpectedReadError(file, param.empty() ? ReadErrorCause(kIOReadPastEnd) : param);
    return;
  }
  ErrParam[1] = param;
  ErrParam[2] = Named(file);
  ErrCode = message;
  SetMessagePlace({file, 0});
}

}  // namespace

bool LooksLikeBinaryDocument(const fs::path& file) {
  std::string first;
  int32_t ioCode = 0;
  // What cannot be looked at is left to the reader, which says why.
  if (!ReadFileHead(file, 1, first, ioCode) || first.empty()) return true;
  // A header begins with its length byte, at most 15.
  return static_cast<uint8_t>(first[0]) <= 15;
}

bool WriteDocumentFile(const fs::path& file, const std::string& bytes) {
  int32_t ioCode = 0;
  if (WriteFileAtomically(file, bytes, ioCode)) return true;
  ReportWriteFailure(file, ioCode);
  return false;
}

void ReportWriteFailure(const fs::path& file, int32_t ioCode) {
  if (!RunState.SilentMode) {
    ReportIOError(ioCode, file);
  } else {
    RaiseIOError(ioCode);
    SetMessagePlace({file, 0});
  }
}

void RaiseDocumentFailure(const DocumentFailureRec& failure, const fs::path& file) {
  Refuse(failure.message, failure.param, file);
}

bool ReadDocumentBytes(const fs::path& file, std::string& bytes) {
  int32_t ioCode = 0;
  if (ReadFileBytes(file, bytes, ioCode, kMaxDocumentBytes)) return true;
  if (ioCode == kIOFileNotFound || ioCode == kIOPathNotFound) {
    ErrParam[1] = Named(file);
    ErrCode = kMsgFileNotFound;
  } else {
    Refuse(kMsgDocumentReadError, ReadErrorCause(ioCode), file);
  }
  return false;
}

bool SaveBinaryDocument(const fs::path& file, bool older, bool purge, bool autoSave) {
  if (!autoSave && RunState.MacroRecording) RecordMacroLine("SAVE " + QuotedFileName(ZolTextFromPath(file)));
  DocumentImageRec image = CaptureDocument(purge);
  // The older layout keeps each child window's picture in a file of the name
  // its entry gives, beside the document, where opening it looks. A picture
  // that cannot be written fails the save before the document is replaced.
  const std::vector<PictureFileRec> pictures =
      older ? ChildPictureFiles(image.carried.diagram) : std::vector<PictureFileRec>{};
  for (const PictureFileRec& picture : pictures) {
    const fs::path target = PictureFilePath(DocumentFolder(file), picture.name);
    if (!target.empty() && !WriteDocumentFile(target, picture.bytes)) return false;
  }
  int32_t ioCode = 0;
  if (!WriteDocumentImage(file, std::move(image), older ? DocumentLayout::Older : DocumentLayout::Current, ioCode)) {
    ReportWriteFailure(file, ioCode);
    return false;
  }
  if (autoSave) return true;
  RunState.DocumentSaved = true;
  std::error_code error;
  fs::remove(BackupName(file), error);
  return true;
}

bool AcceptDocumentVersion(const DocumentHeaderRec& header, const fs::path& file) {
  if (header.version <= VersionGateValue(Program.VersionString)) return true;
  ErrParam[1] = header.text;
  ErrParam[2] = Program.VersionString;
  // The question weighs a risk that nobody is there to take: a newer
  // version may have written what this one cannot read, and a save of what
  // was read would write it back without it. Unattended, the read fails and
  // the open document stays as it was.
  if (NobodyToAsk()) {
    ErrCode = kMsgNewerDocumentVersion;
    SetMessagePlace({file, 0});
    return false;
  }
  if (ShowMessageKind(GetMessageText(kMsgNewerDocumentVersion), kKindWarningOkCancel, true) != kButtonOk) {
    ErrCode = 0;
    return false;
  }
  return true;
}

bool OpenBinaryDocument(const fs::path& file, bool& untouched) {
  untouched = true;
  std::string bytes;
  if (!ReadDocumentBytes(file, bytes)) return false;
  return OpenBinaryDocumentBytes(bytes, file, untouched);
}

bool OpenBinaryDocumentBytes(const std::string& bytes, const fs::path& file, bool& untouched) {
  untouched = true;
  DocumentHeaderRec header;
  if (!DecodeDocumentHeader(bytes, header)) {
    Refuse(kMsgDocumentReadError, "", file);
    return false;
  }
  if (!RunState.LoadingLibrary && !AcceptDocumentVersion(header, file)) return false;
  DocumentImageRec image;
  DocumentFailureRec failure;
  if (!DecodeDocument(bytes, image, failure)) {
    Refuse(failure.message, failure.param, file);
    return false;
  }
  untouched = false;
  DocumentWindowServices& window = TheDocumentWindow();
  if (!RunState.LoadingLibrary) window.ClearAll();
  ApplyOptionsRec options;
  options.folder = DocumentFolder(file);
  options.skipExtras = CtrlKeyDown();
  options.tablesOnly = options.skipExtras && ShiftKeyDown();
  ErrCode = 0;
  ApplyDocument(image, options);
  if (image.endsAtPlots) ShowMessageKind(GetMessageText(kMsgOldPlotNotRead), kKindWarning, true);
  RunState.DocumentSaved = true;
  return true;
}
