// The command server's socket: a local socket that only this user may open,
// reading each client's lines and writing back the dispatcher's answers. Lines
// that may not be served yet wait, in order, until the running command or
// calculation has ended.
#pragma once

#include <QObject>
#include <QPointer>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/CommandLines.h"

class QLocalServer;
class QLocalSocket;
class QTimer;

class TCommandServer : public QObject {
  Q_OBJECT
 public:
  using ServeFn = std::function<std::optional<std::string>(CommandConversationRec&, const std::string&)>;
  using ClassifyFn = std::function<CommandArrival(const std::string&)>;

  TCommandServer(ServeFn serve, ClassifyFn classify, QObject* parent = nullptr);
  ~TCommandServer() override;

  // Listens at Path (a stale socket left by an ended copy is removed first);
  // false when the name is held by a live server or cannot be used.
  bool Listen(const QString& path);
  QString Path() const;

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

  void Connected();
  void ReadClient(const std::shared_ptr<ClientRec>& client);
  // Serves the waiting lines while they may be served.
  void ServeWaiting();

  ServeFn serve_;
  ClassifyFn classify_;
  QLocalServer* server_;
  QTimer* retry_;
  std::deque<WaitingRec> waiting_;
  bool serving_ = false;
};
