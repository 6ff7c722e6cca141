// The command server's dispatcher: other programs open a conversation with
// the application "ZOL" and send commands that run one macro line, play a
// macro file, open a document, solve it and save its solution as text, solve
// the open document, or end the program. The lines come from the local socket
// (platform/qt/CommandServerQt); the answers go back on the same connection.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/CommandLines.h"

struct ServerStateRec {
  // A command is being served.
  bool ServingCommand = false;
  // A PLAY is being served; another PLAY meanwhile is dropped.
  bool ServingPlay = false;
  // A line that would wait behind a calculation running longer than this is
  // refused instead. Shorter calculations keep lines waiting, in order, as
  // commands sent together from several clients expect.
  std::chrono::milliseconds BusyAfter{10000};
};
inline ServerStateRec ServerState;

// The socket's name in the lock folder: "ZOL.DDE", "ZOL(n).DDE" for copy n.
std::string CommandServerName(int32_t copyNumber);

// Whether Line may be served now. One command runs at a time and never inside
// a calculation or a running macro: a RUN during a solve would clear the
// problem under the solver.
CommandArrival ClassifyCommandLine(const std::string& line);

// The answer to Line while a dialog box of the user's is open or a long
// calculation runs: a command served under the box would change what the box
// works on, and a client left waiting until somebody closes it (or the
// calculation reaches its time limit) would hang; so it is refused at once
// ("NACK" and the reason). Opening a conversation changes nothing and is
// answered as always.
std::optional<std::string> RefuseCommandLine(CommandConversationRec& conversation, const std::string& line);

// Serves one line of a conversation; the answer to send back ("ACK ZOL DDE",
// "ACK CalcsDone", "ACK " and the text of an executed PLAY, or "NACK " and
// the first error the command raised), or none. No box is shown meanwhile.
std::optional<std::string> ServeCommandLine(CommandConversationRec& conversation, const std::string& line);
