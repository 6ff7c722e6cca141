#include "platform/qt/CommandServerQt.h"

#include <QApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

namespace {

// How often lines held back by a calculation are tried again.
constexpr int kRetryMilliseconds = 100;

}  // namespace

TCommandServer::TCommandServer(ServeFn serve, ClassifyFn classify, QObject* parent)
    : QObject(parent),
      serve_(std::move(serve)),
      classify_(std::move(classify)),
      server_(new QLocalServer(this)),
      retry_(new QTimer(this)) {
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  connect(server_, &QLocalServer::newConnection, this, &TCommandServer::Connected);
  retry_->setSingleShot(true);
  retry_->setInterval(kRetryMilliseconds);
  connect(retry_, &QTimer::timeout, this, &TCommandServer::ServeWaiting);
}

TCommandServer::~TCommandServer() = default;

bool TCommandServer::Listen(const QString& path) {
  if (server_->listen(path)) return true;
  // The name may be a socket left by a copy that crashed; one that answers
  // belongs to a running copy and is kept.
  QLocalSocket probe;
  probe.connectToServer(path);
  if (probe.waitForConnected(200)) return false;
  QLocalServer::removeServer(path);
  return server_->listen(path);
}

QString TCommandServer::Path() const { return server_->fullServerName(); }

void TCommandServer::Connected() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    auto client = std::make_shared<ClientRec>();
    client->socket = socket;
    connect(socket, &QLocalSocket::readyRead, this, [this, client] { ReadClient(client); });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // Lines sent along with the connection are read with it: a connection
    // made during a calculation then shows its lines at the first look, and a
    // PLAY among them counts as sent while the running one played.
    socket->waitForReadyRead(0);
  }
}

void TCommandServer::ReadClient(const std::shared_ptr<ClientRec>& client) {
  if (client->socket == nullptr) return;
  const QByteArray bytes = client->socket->readAll();
  client->reader.Feed(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  if (client->reader.Broken()) {
    client->socket->abort();
    return;
  }
  std::string line;
  while (client->reader.NextLine(line)) {
    // A PLAY that arrives while one plays is dropped at once; the rest keep
    // their order.
    if (classify_(line) == CommandArrival::kDrop) continue;
    waiting_.push_back({client, line});
  }
  ServeWaiting();
}

void TCommandServer::ServeWaiting() {
  if (serving_) return;
  while (!waiting_.empty()) {
    // A modal dialog of the user's runs its own event loop; a command served
    // inside it would run under the dialog.
    const CommandArrival arrival =
        QApplication::activeModalWidget() != nullptr ? CommandArrival::kWait : classify_(waiting_.front().line);
    if (arrival == CommandArrival::kWait) {
      retry_->start();
      return;
    }
    WaitingRec next = std::move(waiting_.front());
    waiting_.pop_front();
    if (arrival == CommandArrival::kDrop || next.client->socket == nullptr) continue;
    serving_ = true;
    const std::optional<std::string> answer = serve_(next.client->conversation, next.line);
    serving_ = false;
    if (answer && next.client->socket != nullptr) {
      next.client->socket->write(QByteArray::fromStdString(*answer + "\n"));
      next.client->socket->flush();
    }
  }
}
