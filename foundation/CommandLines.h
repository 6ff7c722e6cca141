// The command server's wire format: UTF-8 lines ended by LF, each one message
// of a conversation. "INITIATE app topic" opens it; "REQUEST item" (with a TAB
// and a name when the command needs one) and "EXECUTE text" carry commands.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Cuts a byte stream into lines, each kept whole (a CR before the LF
// dropped): cut, a macro line would name another file. A line that grows
// past 64 KiB without its LF marks the stream as broken, and the connection
// is closed rather than the buffer grown without end.
class CommandLineReader {
 public:
  static constexpr size_t kLongestLine = 64 * 1024;

  void Feed(std::string_view bytes);
  // Takes the next complete line; false when none is waiting.
  bool NextLine(std::string& line);
  bool Broken() const { return broken_; }
  // Bytes of a line whose LF has not come yet are held.
  bool Partial() const { return openLength_ > 0; }

 private:
  std::string pending_;
  size_t start_ = 0;
  size_t openLength_ = 0;  // bytes since the last LF
  bool broken_ = false;
};

enum class CommandMessage { kNone, kInitiate, kRequest, kExecute };

struct CommandMessageRec {
  CommandMessage kind = CommandMessage::kNone;
  // Initiate: the application and the topic. Request: the item and the name
  // after the TAB. Execute: the text, as sent.
  std::string first;
  std::string second;
};

// Splits a line into its message; kind kNone for anything else.
CommandMessageRec ParseCommandMessage(std::string_view line);

// One client's conversation: commands are served only once an INITIATE
// naming the program was answered.
struct CommandConversationRec {
  bool initiated = false;
};

// What becomes of a line that arrives: served at once, kept until the
// running command or calculation ends, dropped, or refused at once because a
// calculation has run for long (its client would otherwise hear nothing until
// it ends, up to its time limit).
enum class CommandArrival { kServe, kWait, kDrop, kBusy };
