#include "frame/CommandServer.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "documents/MacroCommandServices.h"
#include "documents/MacroFile.h"
#include "documents/MacroInterpreter.h"
#include "foundation/ErrorStream.h"
#include "foundation/FileLookup.h"
#include "foundation/FileNameItems.h"
#include "foundation/Handles.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/ShortStrings.h"
#include "foundation/TextFiles.h"
#include "frame/DocumentCommands.h"
#include "frame/MainWindowState.h"
#include "platform/Platform.h"
#include "resources/MessageTable.h"

namespace {

constexpr const char* kCalcsDone = "ACK CalcsDone";
// Starts each warning line of an answer.
constexpr const char* kWarningMark = "WARNING ";

// The length of the blank at the start of Text, 0 for none. Served lines
// come as UTF-8, so a no-break space is two bytes there; it and the TAB
// count as blanks, as in every macro line.
size_t LeadingBlank(std::string_view text) {
  if (text.starts_with("\xC2\xA0")) return 2;
  return !text.empty() && (text.front() == ' ' || text.front() == '\t') ? 1 : 0;
}

size_t TrailingBlank(std::string_view text) {
  if (text.ends_with("\xC2\xA0")) return 2;
  return !text.empty() && (text.back() == ' ' || text.back() == '\t') ? 1 : 0;
}

std::string_view TrimLeft(std::string_view text) {
  while (const size_t n = LeadingBlank(text)) text.remove_prefix(n);
  return text;
}

std::string_view Trim(std::string_view text) {
  text = TrimLeft(text);
  while (const size_t n = TrailingBlank(text)) text.remove_suffix(n);
  return text;
}

// Splits at the first blank: the word before it and the text after it.
void SplitCommand(std::string_view text, std::string_view* word, std::string_view* argument) {
  for (size_t at = 0; at < text.size(); ++at) {
    if (const size_t n = LeadingBlank(text.substr(at))) {
      *word = text.substr(0, at);
      *argument = text.substr(at + n);
      return;
    }
  }
  *word = text;
  *argument = std::string_view();
}

class Flag {
 public:
  Flag(bool& flag, bool value) : flag_(flag) { flag_ = value; }
  ~Flag() { flag_ = false; }
  Flag(const Flag&) = delete;
  Flag& operator=(const Flag&) = delete;

 private:
  bool& flag_;
};

// "[line]": one macro line, run as the user would type it. The line comes as
// UTF-8, like every served line, and is run as ZOL text; a character that
// ZOL cannot keep would change the line (a file name among others), so such
// a line is refused.
std::optional<std::string> RunMacroLine(std::string_view bracketed) {
  bool kept = true;
  // Without its closing bracket the line's last character would be cut off
  // (a file name's among them): such a line is refused whole.
  if (bracketed.size() < 2 || bracketed.back() != ']') {
    ErrParam[1] = Utf8ToWindows1252(bracketed, &kept);
    ErrCode = kMsgUnrecognizedCommand;
    return kCalcsDone;
  }
  const std::string_view sent = bracketed.substr(1, bracketed.size() - 2);
  const std::string line = Utf8ToWindows1252(sent, &kept);
  if (!kept || line.find('\0') != std::string::npos) {
    ErrCode = kMsgLineUnkept;
    return kCalcsDone;
  }
  RunState.SilentMode = false;
  bool handled = false;
  DoMacroCommand(line, handled);
  return kCalcsDone;
}

// The file name of a served PLAY or RUN, which comes as UTF-8 like every
// served line, as ZOL text by the rule of every file name. False, with the
// error pending, for a name that ZOL text cannot keep or a quote left open.
bool ServedFileName(std::string_view sent, std::string& name) {
  bool kept = true;
  std::string rest = Utf8ToWindows1252(sent, &kept);
  if (!kept || rest.find('\0') != std::string::npos) {
    ErrCode = kMsgLineUnkept;
    return false;
  }
  return TakeFileName(rest, name);
}

std::optional<std::string> Play(const std::string& written, const std::string& answer) {
  Flag silent(RunState.SilentMode, true);
  std::string file;
  if (!ServedFileName(written, file)) return kCalcsDone;
  std::filesystem::path found;
  std::error_code error;
  // The search passes folders over; a folder named whole is there all the
  // same, and its reading below says why it cannot be played.
  const std::filesystem::path named = PathFromZolText(file);
  if (!FindFileOnPath(named, &found)) {
    if (std::filesystem::is_directory(named, error)) found = named;
  }
  if (found.empty()) {
    // Told as every other missing file is, so a client reads one form.
    ErrParam[1] = file;
    MessageText = GetMessageText(kMsgFileNotFound);
    ShowMessageKind(MessageText, kKindError, true);
    return std::nullopt;
  }
  // A FIFO, a device or a folder runs no line: the client hears why, as an
  // OPEN of such a file tells it, instead of an acknowledgement of nothing.
  std::vector<std::string> lines;
  int32_t ioCode = 0;
  if (!ReadMacroFile(found, lines, ioCode)) {
    RaiseMacroFileError(found, ioCode);
    return answer;
  }
  if (ServerState.ServingPlay) return std::nullopt;
  Flag playing(ServerState.ServingPlay, true);
  RunMacro(found, false);
  // A calculation runs without looking at the connections: lines that came
  // while the macro played are read before it ends, so that a PLAY among
  // them is dropped instead of being run after this one.
  ThePlatform().ProcessPendingEvents();
  return answer;
}

// The text file beside the document: its name cut before the first ".ZOL".
std::filesystem::path SolutionTextName(const std::filesystem::path& document) {
  const std::string name = ZolTextFromPath(document.filename());
  const size_t cut = UpperCaseText(name).find(".ZOL");
  return document.parent_path() / PathFromZolText(name.substr(0, cut) + ".TXT");
}

std::optional<std::string> RunDocument(std::string_view name) {
  std::string document;
  if (!ServedFileName(name, document)) return kCalcsDone;
  std::filesystem::path found;
  if (document.empty() || !FindFileOnPath(PathFromZolText(document), &found)) {
    ErrParam[1] = document;
    MessageText = GetMessageText(kMsgFileNotFound);
    ShowMessageKind(MessageText, kKindError, true);
    return std::nullopt;
  }
  // Unsaved changes are not dropped unasked: the question is the answer.
  if (!CanClear()) return kCalcsDone;
  if (!OpenFileName(found)) {
    ShowMessageKind(GetMessageText(ErrCode), kKindError, true);
    return std::nullopt;
  }
  // Equations that do not compile have said so; there is nothing to solve.
  if (ErrCode > 0) return kCalcsDone;
  Flag silent(RunState.SilentMode, true);
  SolveCommanded();
  // Values of a solve that failed are no solution: the client keeps the
  // text file of the last RUN that went well, not one that looks like it.
  if (ErrCode > 0 || !RunState.SolutionAvailable) return kCalcsDone;
  TheMacroCommands().SaveSolution(SolutionTextName(found), false);
  return kCalcsDone;
}

std::optional<std::string> SolveDocument() {
  Flag silent(RunState.SilentMode, true);
  SolveCommanded();
  return kCalcsDone;
}

// What the client hears of a command that ran: its acknowledgement, or,
// when the command raised an error, "NACK" and that error's text, which the
// window's status line shows as well. A box could not be shown: nobody
// would have known to close it, and no client would be served meanwhile.
std::optional<std::string> Answer(std::optional<std::string> acknowledgement) {
  // A failure that only set the pending error (a macro line's missing file)
  // is told like the others, on one line.
  if (ErrCode > 0) {
    WriteToErrorStream(ErrCode == kMsgComposedText ? MessageText : GetMessageText(ErrCode), StreamSeverity::Error);
  }
  const std::vector<ServedMessageRec> messages = TakeServedMessages();
  const auto error = std::find_if(messages.begin(), messages.end(),
                                  [](const ServedMessageRec& m) { return m.severity == StreamSeverity::Error; });
  const ServedMessageRec* shown = error != messages.end() ? &*error : messages.empty() ? nullptr : &messages.back();
  // A command that said nothing clears what an earlier one said: an old
  // failure must not stand beside a command that went well.
  ThePlatform().ShowStatusNote(shown != nullptr ? Utf8ToWindows1252(shown->text) : std::string());
  if (error != messages.end()) return "NACK " + error->text;
  // The warnings a job would print (an integral short of its tolerance, a
  // property outside its correlation's range) reach the client too: a line
  // each, before the acknowledgement, which stays the answer's last line.
  if (!acknowledgement) return acknowledgement;
  std::string answer;
  for (const ServedMessageRec& m : messages)
    if (m.severity == StreamSeverity::Warning) answer += kWarningMark + m.plain + "\n";
  return answer + *acknowledgement;
}

std::optional<std::string> Initiate(CommandConversationRec& conversation, const std::string& application) {
  if (UpperCaseText(application.substr(0, 4)) != "ZOL") return std::nullopt;
  conversation.initiated = true;
  return std::string("ACK ZOL DDE");
}

// A request ignores the letter case of its command word; the argument keeps
// its case, for file names are case-sensitive here.
std::optional<std::string> Request(const std::string& item, const std::string& name) {
  std::string_view command = TrimLeft(item);
  if (!command.empty() && command.front() == '[') return RunMacroLine(Trim(command));
  std::string_view word, argument;
  SplitCommand(command, &word, &argument);
  const std::string upper = UpperCaseText(word);
  if (upper == "PLAY") return Play(argument.empty() ? name : std::string(argument), kCalcsDone);
  if (upper == "RUN") return RunDocument(name);
  if (upper == "SOLVE") return SolveDocument();
  if (upper == "QUIT") TheMacroCommands().TerminateApplication();
  return std::nullopt;
}

// An execute command is taken as written: its command words are capitals.
std::optional<std::string> Execute(const std::string& sent) {
  const std::string_view text = TrimLeft(sent);
  if (!text.empty() && text.front() == '[') return RunMacroLine(Trim(text));
  std::string_view word, argument;
  SplitCommand(text, &word, &argument);
  word = Trim(word);
  argument = TrimLeft(argument);
  if (word == "PLAY") return Play(std::string(argument), "ACK " + std::string(text));
  if (word == "RUN") return RunDocument(argument);
  if (word == "SOLVE") return SolveDocument();
  if (word == "QUIT") TheMacroCommands().TerminateApplication();
  return std::nullopt;
}

bool IsPlay(const std::string& line) {
  const CommandMessageRec message = ParseCommandMessage(line);
  std::string_view word, argument;
  if (message.kind == CommandMessage::kRequest) {
    SplitCommand(Trim(message.first), &word, &argument);
    return UpperCaseText(word) == "PLAY";
  }
  if (message.kind != CommandMessage::kExecute) return false;
  SplitCommand(message.first, &word, &argument);
  return Trim(word) == "PLAY";
}

}  // namespace

std::string CommandServerName(int32_t copyNumber) {
  return copyNumber <= 1 ? std::string("ZOL.DDE") : "ZOL(" + std::to_string(copyNumber) + ").DDE";
}

CommandArrival ClassifyCommandLine(const std::string& line) {
  if (ServerState.ServingPlay && IsPlay(line)) return CommandArrival::kDrop;
  if (CalculationRunning() &&
      std::chrono::steady_clock::now() - MainWindowState.CalculationStart > ServerState.BusyAfter)
    return CommandArrival::kBusy;
  if (ServerState.ServingCommand || ServerState.ServingPlay || RunState.MacroRunning || CalculationRunning())
    return CommandArrival::kWait;
  return CommandArrival::kServe;
}

std::optional<std::string> RefuseCommandLine(CommandConversationRec& conversation, const std::string& line) {
  const CommandMessageRec message = ParseCommandMessage(line);
  if (message.kind == CommandMessage::kInitiate) return Initiate(conversation, message.first);
  if (!conversation.initiated || message.kind == CommandMessage::kNone) return std::nullopt;
  const std::string reason = GetMessageText(CalculationRunning() ? kMsgServedDuringCalculation : kMsgServedDuringDialog);
  ThePlatform().ShowStatusNote(reason);
  return "NACK " + Windows1252ToUtf8(reason);
}

std::optional<std::string> ServeCommandLine(CommandConversationRec& conversation, const std::string& line) {
  const CommandMessageRec message = ParseCommandMessage(line);
  if (message.kind == CommandMessage::kInitiate) return Initiate(conversation, message.first);
  if (!conversation.initiated || message.kind == CommandMessage::kNone) return std::nullopt;
  Flag serving(ServerState.ServingCommand, true);
  Flag served(RunState.DDEMode, true);
  // Each command starts without a pending error, as each macro line does,
  // and without the place of an earlier command's error.
  ClearError();
  ResetMessagePlaces();
  TakeServedMessages();
  std::optional<std::string> answer;
  if (WithinMemory([&] {
        answer = Answer(message.kind == CommandMessage::kRequest ? Request(message.first, message.second)
                                                                 : Execute(message.first));
      }))
    return answer;
  // Memory ran out inside the command: it ended there, and the client hears
  // why, whatever it said before.
  TakeServedMessages();
  return "NACK " + std::string(FindMessage(kMsgOutOfMemory));
}
