// The command server's socket: a local socket that only this user may open,
// reading each client's lines and writing back the dispatcher's answers. Lines
// that may not be served yet wait, in order, until the running command or
// calculation has ended.
//
// The server must outlast its clients: a connection that has not finished a
// line within the quiet limit is closed, a newcomer finding every place taken
// takes the place of such a connection (or, when every client has spoken, is
// told so and closed), a connection that finds the descriptors run out is
// taken and closed all the same, and a listening socket that fails,
// disappears or is replaced is made again at its name.
#pragma once

#include <sys/types.h>

#include <QElapsedTimer>
#include <QObject>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/CommandLines.h"

class QSocketNotifier;
class QTimer;

class TCommandServer : public QObject {
  Q_OBJECT
 public:
  using ServeFn = std::function<std::optional<std::string>(CommandConversationRec&, const std::string&)>;
  using ClassifyFn = std::function<CommandArrival(const std::string&)>;

  // Refuse answers the lines that come while a modal dialog is up; without
  // it they wait until the dialog is closed.
  TCommandServer(ServeFn serve, ClassifyFn classify, QObject* parent = nullptr, ServeFn refuse = {});
  ~TCommandServer() override;

  // Listens at Path, a full path (a stale socket left by an ended copy is
  // removed first); false when the name is held by a live server or cannot
  // be used.
  bool Listen(const QString& path);
  QString Path() const;
  // After a Listen that failed: the system's error number when descriptors
  // or memory ran out (no other name would do better), else 0.
  int Exhausted() const { return exhausted_; }
  // Whether the system's error number Error says that descriptors or memory
  // ran out.
  static bool ResourcesRanOut(int error);

  // Called at each look at the socket's name while its folder is there: the
  // copy makes again what else it keeps in that folder (its lock files), so
  // that a folder cleaned away and made again still tells later copies
  // which names are held.
  void OnEachLook(std::function<void()> look);

  // The clients served at once: a quarter of the descriptors the process may
  // open, at most 64, so that a crowd of idle connections leaves room for the
  // files the commands open.
  static int MostClients();

  // How long a connection may go without finishing a line while it has sent
  // none yet or holds the start of one: a client that has spoken may rest
  // between lines, one that never speaks (or stops inside a line) is
  // closed. Nothing of a client is closed while a line of its waits or runs.
  static constexpr std::chrono::milliseconds kQuietLimit{30000};
  void SetQuietLimit(std::chrono::milliseconds limit);

 private:
  // One connection, read and written on its descriptor: a client may close
  // its sending side once it has sent its lines (as "printf ... | socat" and
  // "nc -N" do) and still hears the answers to them.
  struct ClientRec {
    ~ClientRec();
    int descriptor = -1;
    QSocketNotifier* readable = nullptr;
    QSocketNotifier* writable = nullptr;
    // Answers the socket has not taken yet.
    std::string unsent;
    // The client sent the end of its input: no more lines come.
    bool inputEnded = false;
    CommandLineReader reader;
    CommandConversationRec conversation;
    // Since the connection or its last complete line.
    QElapsedTimer quiet;
    bool spoke = false;
    // Its lines waiting or being served.
    int pending = 0;
    bool Open() const { return descriptor >= 0; }
    // Quiet beyond the limit counts against it only in these states.
    bool Unfinished() const { return (!spoke || reader.Partial()) && pending == 0; }
  };
  struct WaitingRec {
    std::shared_ptr<ClientRec> client;
    std::string line;
  };

  // Binds and listens at the path; false when it cannot.
  bool OpenListener();
  void CloseListener();
  // Makes the socket again at its name after it failed or was removed.
  void ListenAgain();
  void Accept();
  // Closes the connection that has been unfinished longest, telling it why,
  // to make room; false when every client has spoken.
  bool MakeRoom();
  void TakeClient(int descriptor);
  // Closes the connections that went unfinished past the limit.
  void CloseQuietClients();
  // Tells Client Why and closes it.
  void Dismiss(const std::shared_ptr<ClientRec>& client, const char* why);
  void ReadClient(const std::shared_ptr<ClientRec>& client);
  // Queues Text for the client and sends what the socket takes now.
  void Send(const std::shared_ptr<ClientRec>& client, const std::string& text);
  void Flush(const std::shared_ptr<ClientRec>& client);
  // Tells the client that memory ran out, without asking for any.
  void SendOutOfMemory(const std::shared_ptr<ClientRec>& client);
  // No more lines are read from the client.
  void EndInput(const std::shared_ptr<ClientRec>& client);
  // Closes a client whose input ended once its lines are answered and sent.
  void CloseWhenDone(const std::shared_ptr<ClientRec>& client);
  void Close(const std::shared_ptr<ClientRec>& client);
  // Serves the waiting lines while they may be served.
  void ServeWaiting();
  // While a command is served: answers the lines of other clients that may
  // not wait (a long calculation runs), in their order.
  void RefuseWhileServing();
  // Has ServeWaiting run at the next turn of the event loop.
  void ServeSoon();

  ServeFn serve_;
  ClassifyFn classify_;
  ServeFn refuse_;
  std::function<void()> look_;
  std::string path_;
  int listener_ = -1;
  // Held in reserve: when every other descriptor is taken, closing it makes
  // room to accept a waiting connection and close it, which otherwise would
  // stay queued and wake the server without end.
  int spare_ = -1;
  int exhausted_ = 0;
  std::vector<std::shared_ptr<ClientRec>> clients_;
  std::chrono::milliseconds quietLimit_ = kQuietLimit;
  // The socket the listener is bound to, to see it replaced at its name.
  dev_t boundDevice_ = 0;
  ino_t boundInode_ = 0;
  QSocketNotifier* notifier_ = nullptr;
  QTimer* retry_;
  QTimer* serveSoon_;
  QTimer* watch_;
  QTimer* quietWatch_;
  std::deque<WaitingRec> waiting_;
  bool serving_ = false;
  // The client whose line is being served.
  const ClientRec* servedClient_ = nullptr;
};
