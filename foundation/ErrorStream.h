// A run without a window has nobody to read a box and nobody watching the
// macro log: every error and warning of such a run also goes to the standard
// error stream, one line each, prefixed with the file and line it concerns,
// so that the script that started the job can tell what failed and where.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

enum class StreamSeverity { Error, Warning, Note };

// A file and a line of it (1 for the first; 0 when the message concerns the
// file as a whole). An empty file: no place.
struct MessagePlaceRec {
  std::filesystem::path file;
  int32_t line = 0;
};

// The place of messages that know none better: the macro line being run.
void SetDefaultMessagePlace(const MessagePlaceRec& place);
// The place of the pending error, where the code that raises it knows one
// (the document line of a compile error, a file that could not be written).
void SetMessagePlace(const MessagePlaceRec& place);
// The pending place, which is forgotten.
MessagePlaceRec TakeMessagePlace();
// Forgets both places and the lines written so far (a new macro line forgets
// the latter two only, through StartMessagePlaces).
void ResetMessagePlaces();
// Starts the messages of one macro line: the pending place and the memory of
// the lines written are forgotten.
void StartMessagePlaces();

// In a silent or unattended run, writes Text (ZOL text) as one line to
// standard error: "place: text", warnings as "place: warning: text", and
// "ZOL: text" without a place. Line ends inside Text become blanks. The place
// is the pending one, else the default one, unless the caller names its own.
// While a command is served the line is kept for its answer instead;
// otherwise nothing happens while a person watches the windows.
void WriteToErrorStream(std::string_view text, StreamSeverity severity);
void WriteToErrorStream(std::string_view text, StreamSeverity severity, const MessagePlaceRec& place);

// The same for a text kept in the program's own data (a message of the
// table), when memory has run out: the line is put together from the places
// kept ready as they were set, without asking for memory. Written once per
// macro line; nothing while a command is served, whose answer tells it.
void WriteReservedToErrorStream(std::string_view text);

// Whether an error of this text was written since StartMessagePlaces, alone
// or after what it concerns ("Run 2: " and a place), so that the report of a
// failing macro line does not repeat it.
bool ErrorStreamHasShown(std::string_view text);

// Whether any error went to the stream since ForgetStreamErrors: a job that
// reported an error has not done all it was asked, even where the run went on.
bool StreamErrorsWritten();
void ForgetStreamErrors();

// Whether a failure was told since StartMessagePlaces, however it was told:
// an error box (shown, or answered unseen), an error line of the stream or
// of a served answer, memory that ran out. A command that tells a failure
// and then clears ErrCode (a reader that stops early and goes on, a document
// emptied after its memory ran out) has failed all the same: the macro run
// stops at its line by this, whatever became of ErrCode.
bool FailureTold();
// The text of the first failure told since StartMessagePlaces; empty when
// no memory was left to keep it.
const std::string& FailureToldText();
void NoteFailureTold(std::string_view text) noexcept;
// An error that a file macro's run goes on after (a command's report through
// ReportMacroError): written as an error, it fails the job's status, but not
// its line.
void WriteErrorGoingOnToStream(std::string_view text);

// While a command of another program is served (DDEMode), nobody reads a
// box or the stream: the messages of that command are kept for the answer to
// that program instead, each once, with the place the stream would show.
struct ServedMessageRec {
  StreamSeverity severity = StreamSeverity::Error;
  std::string text;  // "place: text", in UTF-8
  std::string plain;  // the same without the "warning: " or "note: " mark
};
// Hands over the messages kept since the last call and forgets them.
std::vector<ServedMessageRec> TakeServedMessages();

// The "place: " prefix as the stream shows it (empty without a place): a file
// below the current folder by its relative name, any other by its full name.
std::string MessagePlaceText(const MessagePlaceRec& place);
