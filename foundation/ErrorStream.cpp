#include "foundation/ErrorStream.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include "foundation/Globals.h"
#include "foundation/TextFiles.h"

namespace {

// Files are named relative to the folder the program started in, which a
// job's OPEN may have changed since.
const std::filesystem::path startFolder = [] {
  std::error_code error;
  return std::filesystem::current_path(error);
}();

MessagePlaceRec defaultPlace;
MessagePlaceRec pendingPlace;
// The two places as the stream shows them, kept ready for a line that must
// be written when no memory is left to put one together.
constexpr size_t kKeptPrefix = 4096 + 64;
char defaultPrefix[kKeptPrefix] = "";
char pendingPrefix[kKeptPrefix] = "";
std::string_view reservedShown;
std::vector<std::string> errorsShown;
bool anyErrorWritten = false;
bool failureTold = false;
std::string failureToldText;
std::vector<ServedMessageRec> servedMessages;
std::vector<std::string> servedLines;  // the same, without their places

void WriteLineToStream(std::string_view text, StreamSeverity severity, const MessagePlaceRec& place);

// Each line end, with the blanks around it, becomes one blank: a message of
// several lines (the problem statistics) stays one line of the stream, and
// the blanks inside its lines stay as they are.
std::string OneLine(std::string_view text) {
  std::string line;
  bool lineEnd = false;
  for (char c : text) {
    if (c == '\r' || c == '\n') {
      while (!line.empty() && line.back() == ' ') line.pop_back();
      lineEnd = !line.empty();
      continue;
    }
    if (lineEnd && c == ' ') continue;
    if (lineEnd) line.push_back(' ');
    lineEnd = false;
    line.push_back(c);
  }
  return line;
}

// A place named relative to the current folder is kept by its full name, so
// that a later change of folder does not move it.
MessagePlaceRec Anchored(const MessagePlaceRec& place) {
  if (place.file.empty()) return place;
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(place.file, error);
  return {error ? place.file : full, place.line};
}

// The prefix of Place as WriteToErrorStream puts it in front of a line.
void KeepPrefix(char (&kept)[kKeptPrefix], const MessagePlaceRec& place) {
  const std::string prefix = place.file.empty() ? std::string("ZOL: ") : MessagePlaceText(place);
  const size_t length = std::min(prefix.size(), kKeptPrefix - 1);
  std::memcpy(kept, prefix.data(), length);
  kept[length] = 0;
}

}  // namespace

void SetDefaultMessagePlace(const MessagePlaceRec& place) {
  defaultPlace = Anchored(place);
  KeepPrefix(defaultPrefix, defaultPlace);
}

void SetMessagePlace(const MessagePlaceRec& place) {
  pendingPlace = Anchored(place);
  KeepPrefix(pendingPrefix, pendingPlace);
}

MessagePlaceRec TakeMessagePlace() {
  MessagePlaceRec place;
  std::swap(place, pendingPlace);
  pendingPrefix[0] = 0;
  return place;
}

void ResetMessagePlaces() {
  defaultPlace = {};
  defaultPrefix[0] = 0;
  StartMessagePlaces();
}

void StartMessagePlaces() {
  pendingPlace = {};
  pendingPrefix[0] = 0;
  errorsShown.clear();
  reservedShown = {};
  failureTold = false;
  failureToldText.clear();
}

std::string MessagePlaceText(const MessagePlaceRec& place) {
  if (place.file.empty()) return {};
  std::filesystem::path shown = place.file;
  // A served command's client need not share the folder ZOL started in: its
  // answer names the file whole. The name is taken as written, links not
  // followed: the file named is the one the user wrote, not the one a link
  // leads to.
  const std::filesystem::path relative = place.file.lexically_proximate(startFolder);
  if (!RunState.DDEMode && !relative.empty() && *relative.begin() != "..") shown = relative;
  std::string text = shown.string();
  if (place.line > 0) text += ":" + std::to_string(place.line);
  return text + ": ";
}

void WriteToErrorStream(std::string_view text, StreamSeverity severity) {
  WriteToErrorStream(text, severity, pendingPlace.file.empty() ? defaultPlace : pendingPlace);
}

void WriteToErrorStream(std::string_view text, StreamSeverity severity, const MessagePlaceRec& place) {
  if (severity == StreamSeverity::Error) NoteFailureTold(text);
  WriteLineToStream(text, severity, place);
}

void WriteErrorGoingOnToStream(std::string_view text) {
  WriteLineToStream(text, StreamSeverity::Error, pendingPlace.file.empty() ? defaultPlace : pendingPlace);
}

namespace {

void WriteLineToStream(std::string_view text, StreamSeverity severity, const MessagePlaceRec& place) {
  if (!RunState.SilentMode && !RunState.UnattendedRun && !RunState.DDEMode) return;
  const std::string line = OneLine(text);
  // A message that concerns no file is the program's own; a served command's
  // answer is ZOL's by itself.
  const std::string prefix = place.file.empty() && !RunState.DDEMode ? std::string("ZOL: ") : MessagePlaceText(place);
  std::string shown = prefix;
  if (severity == StreamSeverity::Warning) shown += "warning: ";
  if (severity == StreamSeverity::Note) shown += "note: ";
  shown += Windows1252ToUtf8(line);
  if (RunState.DDEMode) {
    // A failed macro line repeats the message its command raised: the
    // answer names it once.
    for (const std::string& kept : servedLines)
      if (kept == line) return;
    servedLines.push_back(line);
    servedMessages.push_back({severity, shown, prefix + Windows1252ToUtf8(line)});
    return;
  }
  if (severity == StreamSeverity::Error) {
    errorsShown.push_back(line);
    anyErrorWritten = true;
  }
  std::fprintf(stderr, "%s\n", shown.c_str());
  std::fflush(stderr);
}

}  // namespace

void WriteReservedToErrorStream(std::string_view text) {
  NoteFailureTold(text);
  if ((!RunState.SilentMode && !RunState.UnattendedRun) || RunState.DDEMode || reservedShown == text) return;
  for (const std::string& shown : errorsShown)
    if (shown == text) return;
  const char* prefix = pendingPrefix[0] != 0 ? pendingPrefix : defaultPrefix[0] != 0 ? defaultPrefix : "ZOL: ";
  const std::string_view parts[] = {prefix, text, "\n"};
  for (const std::string_view part : parts) {
    for (size_t written = 0; written < part.size();) {
      const ssize_t n = ::write(STDERR_FILENO, part.data() + written, part.size() - written);
      if (n <= 0 && errno != EINTR) return;
      if (n > 0) written += static_cast<size_t>(n);
    }
  }
  reservedShown = text;
  anyErrorWritten = true;
}

bool FailureTold() { return failureTold; }

const std::string& FailureToldText() { return failureToldText; }

void NoteFailureTold(std::string_view text) noexcept {
  if (failureTold) return;
  failureTold = true;
  try {
    failureToldText = OneLine(text);
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
}

std::vector<ServedMessageRec> TakeServedMessages() {
  servedLines.clear();
  return std::exchange(servedMessages, {});
}

bool ErrorStreamHasShown(std::string_view text) {
  if (!reservedShown.empty() && text == reservedShown) return true;
  const std::string line = OneLine(text);
  // Shown with what it concerns in front ("Run 2: eq.txt:1: " and the
  // message) counts as shown.
  for (const std::string& shown : errorsShown)
    if (shown == line || (!line.empty() && shown.ends_with(": " + line))) return true;
  return false;
}

bool StreamErrorsWritten() { return anyErrorWritten; }

void ForgetStreamErrors() { anyErrorWritten = false; }
