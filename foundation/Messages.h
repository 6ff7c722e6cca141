// Messages by number, the message box and the error beep: the way every error
// and question reaches the user.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// The eight kinds of message box: icon and buttons.
enum MessageKind : int32_t {
  kKindError = 0,                 // error icon, OK
  kKindInformation = 1,           // information icon, OK
  kKindWarningOkCancel = 2,       // warning icon, OK and Cancel
  kKindErrorYesNo = 3,            // error icon, Yes and No
  kKindWarning = 4,               // warning icon, OK
  kKindQuestion = 5,              // information icon, Yes and No
  kKindWarningYesNo = 6,          // warning icon, Yes and No
  kKindQuestionYesNoAll = 7,      // information icon, Yes, No and All
};

// The text of message Id with its placeholders %%1 to %%4 replaced by the
// slots of ErrParam; an unknown Id gives an empty text. The arguments are
// taken whole (up to kMaxParamLength bytes each), so the text may run past
// 255 bytes; every box, error-stream line and served answer shows it whole.
std::string GetMessageText(int32_t id);

// The answer that changes least, which a box that nobody can answer takes:
// Cancel where offered, else No, else OK.
int32_t LeastChangeAnswer(int32_t kind);
// Nobody can answer a box: a silent or unattended run, or a command served
// for another program. A question whose least-change answer would stop the
// work is better not asked then, but raised as the error it stands for.
bool NobodyToAsk();

// Shows Text in a modal box of the given kind and returns the button that
// closed it (kButtonOk, kButtonCancel, kButtonYes, kButtonNo, kButtonAll).
// In a silent or unattended run the text goes to the error stream instead and
// the platform gives the answer; while another program's command is served
// (DDEMode) it goes to that program's answer and the box takes
// LeastChangeAnswer.
// A pending HelpContextId adds a Help button; it is reset after every box.
int32_t ShowMessageKind(const std::string& text, int32_t kind, bool beep);
// The same for a message about File (its line Line, 0 for the whole file):
// on the error stream the file stands in front of the text.
int32_t ShowMessageAbout(const std::filesystem::path& file, int32_t line, const std::string& text, int32_t kind,
                         bool beep);

// Shows the input/output error Code of a failed file operation in an error box
// with a beep. ErrCode is left alone: callers that must stop set it. With the
// File, a fault of the reader's own (a file cut short or too large, one that
// is no plain file) shows as ShowUnexpectedReadError does.
void ReportIOError(int32_t code);
// The same for the failure of File, which the message names.
void ReportIOError(int32_t code, const std::filesystem::path& file);
// Shows "Unexpected error (cause) occurred while reading File" for the
// input/output error Code of a failed read, in an error box with a beep.
void ShowUnexpectedReadError(const std::filesystem::path& file, int32_t code);
// The same with the cause in parentheses, as ReadErrorCause or DamagedAtCause
// give it.
void ShowUnexpectedReadError(const std::filesystem::path& file, const std::string& cause);
// "(damaged at byte N)": the cause for a file whose byte Position holds what
// the file cannot hold there (an impossible count, a part out of place).
std::string DamagedAtCause(int64_t position);

// The %%1 of message 389 for the input/output error Code: the number, and the
// system's reason where the number stands for one ("2 (No such file or
// directory)").
std::string IOErrorNumberText(int32_t code);

// What went wrong in reading a file, in parentheses, for the %%1 of message
// 368 ("Unexpected error %%1 occurred while reading %%2"): the readers' own
// faults by name ("(file cut short)", "(not a regular file)"), the system's
// by number and reason ("13 (Permission denied)").
std::string ReadErrorCause(int32_t code);
// Makes message 368 with that cause the pending error for File. The message
// names the file itself, so no place is set in front of it.
void RaiseUnexpectedReadError(const std::filesystem::path& file, const std::string& cause);

// Makes the input/output error Code the pending error, with the message that
// ReportIOError would show: for a run that nobody watches, which must stop.
void RaiseIOError(int32_t code);
// The same for a file that could not be read: "File %%1 was not found." for
// a missing one, message 368 for a fault of the reader's own (a file cut
// short or too large, one that is no plain file), else the input/output
// message, placed at the file.
void RaiseFileReadError(const std::filesystem::path& file, int32_t code);
// Makes "Line N of File holds a character that ZOL cannot keep" the pending
// error, placed at that line: every reader of text files refuses such a file
// rather than take it with a character changed.
void RaiseUnkeptCharacters(const std::filesystem::path& file, int32_t line);
// Takes the bytes of the text file File as ZOL text (DecodeTextFileBytes),
// the NUL bytes that close a text dropped; false, with RaiseUnkeptCharacters
// for its first such line, when the file holds what ZOL text cannot keep.
bool TakeKeptText(std::string bytes, const std::filesystem::path& file, std::string& text);

// The decimal separator the text of File was written with, read from its own
// head whoever opens or includes it: the mark "{$DS.}" or "{$DS,}", which is
// taken off, and the point for a text without a mark. A head "{$DS" that is
// neither mark refuses the text: false, with the error naming the file's
// first line and the mark as written.
bool TakeTextSeparator(std::string& text, const std::filesystem::path& file, char& separator);
// Reads File and takes it so. False with IoCode set (nothing raised) when it
// cannot be read, with IoCode 0 and the error pending when it is refused.
bool ReadKeptTextFile(const std::filesystem::path& file, std::string& text, int32_t& ioCode);
// The same for a file that could not be written: the input/output message,
// placed at the file.
void RaiseFileWriteError(const std::filesystem::path& file, int32_t code);

// Shows the pending error (ErrCode above 0) in an error box, placed where
// the code that raised it named; that place is forgotten, ErrCode is kept.
// For a loop that reports a failing item and goes on with the next.
void ShowPendingError();

// The platform's error beep, at most once a second.
void ErrorBeep();
// The note beside a failed search's beep: Cannot find "Text".
std::string NotFoundNote(std::string_view text);

// Turns a pending cancel request into ErrCode 58.
void CheckCancel();

// Forgets the pending error: ErrCode 0 and no composed text. ErrParam keeps
// its slots, which the next message fills as it needs.
void ClearError();

// Memory ran out: ErrCode becomes 75 and message 75 is shown as any error
// is. Never fails in turn: when there is no memory left to put the message
// together, it is written from what was kept ready for it.
void ReportOutOfMemory() noexcept;
