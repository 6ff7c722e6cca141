// The command server's socket: a local socket that only this user may open,
// reading each client's lines and writing back the dispatcher's answers. Lines
// that may not be served yet wait, in order, until the running command or
// calculation has ended.
//
// The server must outlast its clients: a client over the number served at
// once is told so and closed, a connection that finds the descriptors run out
// is taken and closed all the same, and a listening socket that fails or
// disappears is made again at its name.
#pragma once

#include <QObject>
#include <QPointer>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/CommandLines.h"

class QLocalSocket;
class QSocketNotifier;
class QTimer;

class TCommandServer : public QObject {
  Q_OBJECT
 public:
  using ServeFn = std::function<std::optional<std::string>(CommandConversationRec&, const std::string&)>;
  using ClassifyFn = std::function<CommandArrival(const std::string&)>;

  TCommandServer(ServeFn serve, ClassifyFn classify, QObject* parent = nullptr);
  ~TCommandServer() override;

  // Listens at Path, a full path (a stale socket left by an ended copy is
  // removed first); false when the name is held by a live server or cannot
  // be used.
  bool Listen(const QString& path);
  QString Path() const;

  // The clients served at once: a quarter of the descriptors the process may
  // open, at most 64, so that a crowd of idle connections leaves room for the
  // files the commands open.
  static int MostClients();

 private:
  struct ClientRec {
    QPointer<QLocalSocket> socket;
    CommandLineReader reader;
    CommandConversationRec conversation;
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
  void TakeClient(int descriptor);
  void ReadClient(const std::shared_ptr<ClientRec>& client);
  // Serves the waiting lines while they may be served.
  void ServeWaiting();

  ServeFn serve_;
  ClassifyFn classify_;
  std::string path_;
  int listener_ = -1;
  // Held in reserve: when every other descriptor is taken, closing it makes
  // room to accept a waiting connection and close it, which otherwise would
  // stay queued and wake the server without end.
  int spare_ = -1;
  int clients_ = 0;
  QSocketNotifier* notifier_ = nullptr;
  QTimer* retry_;
  QTimer* watch_;
  std::deque<WaitingRec> waiting_;
  bool serving_ = false;
};
