#include "foundation/Messages.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

#include "foundation/BinaryIO.h"
#include "foundation/ErrorStream.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/ShortStrings.h"
#include "foundation/TextFiles.h"
#include "platform/Platform.h"
#include "resources/MessageTable.h"

namespace {

constexpr uint32_t kErrorBeepSound = 25;
constexpr int64_t kBeepIntervalMs = 1000;

std::string CutToShortString(std::string text) {
  if (text.size() > kMaxShortString) text.resize(kMaxShortString);
  return text;
}

StreamSeverity SeverityOfKind(int32_t kind) {
  switch (kind) {
    case kKindError: case kKindErrorYesNo: return StreamSeverity::Error;
    case kKindWarningOkCancel: case kKindWarning: case kKindWarningYesNo: return StreamSeverity::Warning;
    default: return StreamSeverity::Note;
  }
}

}  // namespace

std::string GetMessageText(int32_t id) {
  std::string text = CutToShortString(std::string(FindMessage(id)));
  // One pass from left to right: the scan resumes after each inserted argument,
  // so an argument that itself holds "%%1" is shown as it is instead of being
  // expanded again (which would never end).
  size_t from = 0;
  for (size_t at = text.find("%%", from); at != std::string::npos; at = text.find("%%", from)) {
    if (at + 2 >= text.size()) break;
    const char digit = text[at + 2];
    if (digit < '1' || digit > '4') {
      from = at + 1;
      continue;
    }
    // The composed text is not cut to the table's 255 bytes: an argument
    // names a file in full, however deep its folder, and what follows it in
    // the text must stay too. Only an argument beyond any path is cut.
    const std::string argument = ErrParam[digit - '0'].substr(0, kMaxParamLength);
    text = text.substr(0, at) + argument + text.substr(at + 3);
    from = at + argument.size();
  }
  return text;
}

int32_t LeastChangeAnswer(int32_t kind) {
  switch (kind) {
    case kKindWarningOkCancel: return kButtonCancel;
    case kKindErrorYesNo: case kKindQuestion: case kKindWarningYesNo: case kKindQuestionYesNoAll: return kButtonNo;
    default: return kButtonOk;
  }
}

bool NobodyToAsk() { return RunState.SilentMode || RunState.UnattendedRun || RunState.DDEMode; }

namespace {

int32_t ShowBox(const std::string& text, int32_t kind, bool beep, const MessagePlaceRec* place) {
  if (SeverityOfKind(kind) == StreamSeverity::Error) NoteFailureTold(text);
  // A run without a person answers the box without showing it; its text must
  // not be lost.
  if (NobodyToAsk()) {
    if (place != nullptr) WriteToErrorStream(text, SeverityOfKind(kind), *place);
    else WriteToErrorStream(text, SeverityOfKind(kind));
  }
  // A box raised by another program's command would stop the server inside
  // its read loop until somebody at the screen closed it: the text goes to
  // that program's answer instead.
  if (RunState.DDEMode) {
    HelpContextId = 0;
    return LeastChangeAnswer(kind);
  }
  if (beep) ErrorBeep();
  Platform& platform = ThePlatform();
  platform.ProcessPendingEvents();
  if (FoundationHooks.MessageBoxHook != nullptr) FoundationHooks.MessageBoxHook(true);
  const int32_t button = platform.ShowMessageBox(text, kind, HelpContextId);
  if (FoundationHooks.MessageBoxHook != nullptr) FoundationHooks.MessageBoxHook(false);
  HelpContextId = 0;
  return button;
}

std::string IOErrorText(int32_t code) {
  ErrParam[1] = IOErrorNumberText(code);
  std::string text;
  if (code == 5) {
    text = GetMessageText(kMsgFileAccessDenied);
  } else if (code == 0 || code == 101) {
    // The full-disk box names the code the way message 390 does, but with the
    // two blanks before the reason that this box has always shown.
    text = ErrParam[1] + ":  Disk full";
  } else {
    text = GetMessageText(kMsgUnexpectedIOError);
  }
  return text;
}

}  // namespace

int32_t ShowMessageKind(const std::string& text, int32_t kind, bool beep) {
  return ShowBox(text, kind, beep, nullptr);
}

int32_t ShowMessageAbout(const std::filesystem::path& file, int32_t line, const std::string& text, int32_t kind,
                         bool beep) {
  const MessagePlaceRec place{file, line};
  return ShowBox(text, kind, beep, &place);
}

void ReportIOError(int32_t code) { ShowMessageKind(IOErrorText(code), kKindError, true); }

void ShowUnexpectedReadError(const std::filesystem::path& file, int32_t code) {
  ShowUnexpectedReadError(file, ReadErrorCause(code));
}

void ShowUnexpectedReadError(const std::filesystem::path& file, const std::string& cause) {
  RaiseUnexpectedReadError(file, cause);
  ErrCode = 0;
  ShowMessageKind(GetMessageText(kMsgDocumentReadError), kKindError, true);
}

std::string DamagedAtCause(int64_t position) { return "(damaged at byte " + std::to_string(position) + ")"; }

namespace {

// The readers' own faults: no number a person could look up stands for them,
// so the message says what is wrong with the file instead.
bool ReaderFault(int32_t code) { return code == kIONotAFile || code == kIOReadPastEnd || code == kIOFileTooLarge; }

}  // namespace

void ReportIOError(int32_t code, const std::filesystem::path& file) {
  if (ReaderFault(code)) return ShowUnexpectedReadError(file, code);
  const std::string text = IOErrorText(code);
  // The error stream puts the file in front of the text; a box has no place
  // for it, and an error number alone does not tell which file failed.
  if (NobodyToAsk()) ShowMessageAbout(file, 0, text, kKindError, true);
  else ShowMessageKind(ZolTextFromPath(file) + ": " + text, kKindError, true);
}

std::string IOErrorNumberText(int32_t code) {
  // The readers' own refusals have no number a person could look up.
  if (code == kIONotAFile || code == kIOFileTooLarge || code == kIOUntrustedLink) return ReadErrorCause(code);
  std::string text = std::to_string(code);
  // A short file, a full disk and a bad number are the readers' own numbers,
  // which say what they mean; the numbers below are the system's, with 2 to
  // 5 standing for the errors they were made from.
  // A missing folder (or a file where a folder should be) is named as such:
  // the system's own text for it speaks of a directory that is not one.
  if (code == kIOPathNotFound) return text + " (No such folder)";
  int systemError = code;
  if (code == kIOFileNotFound) systemError = ENOENT;
  else if (code == 4) systemError = EMFILE;
  else if (code == kIOAccessDenied || code == kIOReadPastEnd || code == kIODiskFull || code == kIOBadNumber ||
           code <= 0) {
    systemError = 0;
  }
  if (systemError != 0) text += " (" + std::string(std::strerror(systemError)) + ")";
  return text;
}

void RaiseIOError(int32_t code) {
  ErrParam[1] = IOErrorNumberText(code);
  ErrCode = code == kIOAccessDenied ? kMsgFileAccessDenied
            : code == kIODiskFull   ? kMsgDiskFull
                                    : kMsgUnexpectedIOError;
}

std::string ReadErrorCause(int32_t code) {
  switch (code) {
    case kIONotAFile: return "(not a regular file)";
    case kIOReadPastEnd: return "(file cut short)";
    case kIOFileTooLarge: return "(file too large)";
    case kIOUntrustedLink: return "(a link in a shared folder that another user made)";
    case kIOBadNumber: return "(a number is unreadable)";
    case kIOAccessDenied: return "(access denied)";
    default: break;
  }
  const std::string text = IOErrorNumberText(code);
  return text.find('(') != std::string::npos ? text : "(error " + text + ")";
}

void RaiseUnexpectedReadError(const std::filesystem::path& file, const std::string& cause) {
  ErrParam[1] = cause;
  ErrParam[2] = ZolTextFromPath(file);
  ErrCode = kMsgDocumentReadError;
}

void RaiseFileReadError(const std::filesystem::path& file, int32_t code) {
  if (code == kIOFileNotFound || code == kIOPathNotFound) {
    ErrParam[1] = ZolTextFromPath(file);
    ErrCode = kMsgFileNotFound;
    return;
  }
  if (ReaderFault(code)) {
    RaiseUnexpectedReadError(file, ReadErrorCause(code));
    return;
  }
  RaiseIOError(code);
  SetMessagePlace({file, 0});
}

void RaiseUnkeptCharacters(const std::filesystem::path& file, int32_t line) {
  ErrParam[1] = ZolTextFromPath(file);
  ErrParam[2] = std::to_string(line);
  ErrCode = kMsgUnkeptCharacters;
  SetMessagePlace({file, line});
}

bool TakeTextSeparator(std::string& text, const std::filesystem::path& file, char& separator) {
  separator = '.';
  if (!text.starts_with("{$DS")) return true;
  if (const char mark = TakeSeparatorMark(text); mark != 0) {
    separator = mark;
    return true;
  }
  std::string head = text.substr(0, std::min(text.find_first_of("}\r\n"), text.size()));
  if (head.size() < text.size() && text[head.size()] == '}') head += '}';
  ErrParam[1] = head.substr(0, kMaxParamLength);
  ErrCode = kMsgUnknownSeparatorMark;
  SetMessagePlace({file, 1});
  return false;
}

bool TakeKeptText(std::string bytes, const std::filesystem::path& file, std::string& text) {
  while (!bytes.empty() && bytes.back() == '\0') bytes.pop_back();
  if (const int32_t line = FirstUnkeptLine(bytes); line > 0) {
    RaiseUnkeptCharacters(file, line);
    return false;
  }
  text = DecodeTextFileBytes(bytes);
  return true;
}

bool ReadKeptTextFile(const std::filesystem::path& file, std::string& text, int32_t& ioCode) {
  std::string bytes;
  ioCode = 0;
  if (!ReadFileBytes(file, bytes, ioCode)) return false;
  return TakeKeptText(std::move(bytes), file, text);
}

void RaiseFileWriteError(const std::filesystem::path& file, int32_t code) {
  RaiseIOError(code);
  SetMessagePlace({file, 0});
}

void ShowPendingError() {
  if (ErrCode <= 0) return;
  const std::string text = ErrCode == kMsgComposedText ? MessageText : GetMessageText(ErrCode);
  const MessagePlaceRec place = TakeMessagePlace();
  ShowMessageAbout(place.file, place.line, text, kKindError, true);
}

void ErrorBeep() {
  Platform& platform = ThePlatform();
  // The difference is taken modulo 2^32, so the beep keeps working when the
  // 32-bit tick counter wraps after 49.7 days instead of falling silent until
  // the counter climbs back past the last beep.
  const uint32_t elapsed = platform.TickCount() - RunState.LastBeepTime;
  if (elapsed <= static_cast<uint32_t>(kBeepIntervalMs)) return;
  platform.MessageBeep(kErrorBeepSound);
  RunState.LastBeepTime = platform.TickCount();
}

std::string NotFoundNote(std::string_view text) { return "Cannot find \"" + std::string(text) + "\"."; }

void CheckCancel() {
  if (!CancelFlag) return;
  ErrCode = kMsgCancelled;
  if (FoundationHooks.CancelCompileHook != nullptr) FoundationHooks.CancelCompileHook();
}

void ClearError() {
  ErrCode = 0;
  MessageText.clear();
}

void ReportOutOfMemory() noexcept {
  ErrCode = kMsgOutOfMemory;
  // Message 75 holds no placeholder: its text is the table's own. A box
  // raised while this one is up (by an event it lets through) is not shown
  // again on top of it.
  const std::string_view text = FindMessage(kMsgOutOfMemory);
  static bool reporting = false;
  if (!reporting) {
    reporting = true;
    try {
      // Each failure of a command's many allocations is not told again.
      if (NobodyToAsk() && ErrorStreamHasShown(text)) {
        reporting = false;
        return;
      }
      ShowMessageKind(std::string(text), kKindError, true);
      reporting = false;
      return;
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    reporting = false;
  }
  WriteReservedToErrorStream(text);
}
