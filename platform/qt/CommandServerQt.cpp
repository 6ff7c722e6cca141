#include "platform/qt/CommandServerQt.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <string_view>

#include "foundation/MessageIds.h"
#include "foundation/PrivateFolder.h"
#include "resources/MessageTable.h"

namespace {

// How often lines held back by a calculation are tried again.
constexpr int kRetryMilliseconds = 100;
// How often the socket's name is looked at, and how soon a listener that
// could not be made is tried again.
constexpr int kWatchMilliseconds = 2000;
// Connections taken at one wake-up, so that a flood cannot starve the rest of
// the program.
constexpr int kAcceptsAtOnce = 64;
constexpr int kBacklog = 64;
// Bytes kept free in each client's answer buffer.
constexpr size_t kAnswerRoom = 1024;

constexpr char kTooManyClients[] = "NACK ZOL serves as many clients as it can; try again later.\n";
constexpr char kTooQuiet[] = "NACK ZOL closes a connection that finishes no line within 30 seconds.\n";
static_assert(TCommandServer::kQuietLimit == std::chrono::seconds(30), "the answer names the limit");

// Tells a connection that is not served why, without waiting on it, and
// closes it.
void TurnAway(int descriptor) {
  [[maybe_unused]] const ssize_t sent =
      ::send(descriptor, kTooManyClients, sizeof kTooManyClients - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
  ::close(descriptor);
}

// What stands at Path, without following a link; false when nothing does.
bool NameStatus(const std::string& path, struct stat& status) { return ::lstat(path.c_str(), &status) == 0; }

// Removes what stands at the socket's name: the name is this copy's (its
// lock is held) in a folder only this user may change, so anything there is
// left over or put in the socket's way. A folder is left alone.
void ClearName(const std::string& path) {
  struct stat status {};
  if (NameStatus(path, status) && !S_ISDIR(status.st_mode)) ::unlink(path.c_str());
}

bool SocketAddress(const std::string& path, sockaddr_un& address) {
  address = sockaddr_un{};
  address.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.data(), path.size());
  return true;
}

// Whether a live server answers at Path.
bool Answered(const std::string& path) {
  sockaddr_un address;
  if (!SocketAddress(path, address)) return false;
  const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (probe < 0) return false;
  const bool live = ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(probe);
  return live;
}

}  // namespace

bool TCommandServer::ResourcesRanOut(int error) {
  return error == EMFILE || error == ENFILE || error == ENOMEM || error == ENOBUFS;
}

int TCommandServer::MostClients() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 64;
  return static_cast<int>(std::clamp<rlim_t>(limit.rlim_cur / 4, 1, 64));
}

TCommandServer::TCommandServer(ServeFn serve, ClassifyFn classify, QObject* parent, ServeFn refuse)
    : QObject(parent),
      serve_(std::move(serve)),
      classify_(std::move(classify)),
      refuse_(std::move(refuse)),
      retry_(new QTimer(this)),
      serveSoon_(new QTimer(this)),
      watch_(new QTimer(this)),
      quietWatch_(new QTimer(this)) {
  retry_->setSingleShot(true);
  retry_->setInterval(kRetryMilliseconds);
  connect(retry_, &QTimer::timeout, this, &TCommandServer::ServeWaiting);
  serveSoon_->setSingleShot(true);
  serveSoon_->setInterval(0);
  connect(serveSoon_, &QTimer::timeout, this, &TCommandServer::ServeWaiting);
  watch_->setInterval(kWatchMilliseconds);
  connect(watch_, &QTimer::timeout, this, [this] {
    // Removed, or replaced by anything else, even a socket of another's.
    struct stat status {};
    const bool named = NameStatus(path_, status);
    const bool ours =
        named && S_ISSOCK(status.st_mode) && status.st_dev == boundDevice_ && status.st_ino == boundInode_;
    if (listener_ < 0 || !ours) ListenAgain();
    if (!look_) return;
    // A name found in the folder says that the folder is there.
    struct stat folder {};
    if (named || (NameStatus(std::filesystem::path(path_).parent_path().string(), folder) && S_ISDIR(folder.st_mode)))
      look_();
  });
  connect(quietWatch_, &QTimer::timeout, this, &TCommandServer::CloseQuietClients);
  SetQuietLimit(kQuietLimit);
}

void TCommandServer::SetQuietLimit(std::chrono::milliseconds limit) {
  quietLimit_ = limit;
  // Looked at a few times within the limit: a connection goes at most a
  // quarter of it over.
  quietWatch_->start(static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(limit.count() / 4, 10, 1000)));
}

TCommandServer::~TCommandServer() {
  CloseListener();
  if (!path_.empty()) ::unlink(path_.c_str());
  if (spare_ >= 0) ::close(spare_);
}

bool TCommandServer::Listen(const QString& path) {
  path_ = path.toStdString();
  exhausted_ = 0;
  if (!OpenListener()) {
    if (ResourcesRanOut(errno)) {
      exhausted_ = errno;
      return false;
    }
    // The name may be a socket left by a copy that crashed, or a file put
    // in its way; a socket that answers belongs to a running copy and is
    // kept.
    if (Answered(path_)) return false;
    ClearName(path_);
    if (!OpenListener()) {
      if (ResourcesRanOut(errno)) exhausted_ = errno;
      return false;
    }
  }
  // Without the spare a client that finds every descriptor taken would wait
  // for an answer that never comes; without room for one more, no client
  // could ever be taken and every one would be turned away.
  spare_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  const int client = spare_ >= 0 ? ::open("/dev/null", O_RDONLY | O_CLOEXEC) : -1;
  if (client < 0) {
    exhausted_ = errno;
    if (spare_ >= 0) ::close(spare_);
    spare_ = -1;
    CloseListener();
    ::unlink(path_.c_str());
    return false;
  }
  ::close(client);
  watch_->start();
  return true;
}

QString TCommandServer::Path() const { return QString::fromStdString(path_); }

void TCommandServer::OnEachLook(std::function<void()> look) { look_ = std::move(look); }

bool TCommandServer::OpenListener() {
  sockaddr_un address;
  if (!SocketAddress(path_, address)) return false;
  const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (listener < 0) return false;
  if (::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(listener);
    return false;
  }
  // Only this user may connect, whatever the folder allows.
  if (::chmod(path_.c_str(), S_IRUSR | S_IWUSR) != 0 || ::listen(listener, kBacklog) != 0) {
    ::close(listener);
    ::unlink(path_.c_str());
    return false;
  }
  struct stat bound {};
  if (NameStatus(path_, bound)) {
    boundDevice_ = bound.st_dev;
    boundInode_ = bound.st_ino;
  }
  listener_ = listener;
  notifier_ = new QSocketNotifier(listener_, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &TCommandServer::Accept);
  return true;
}

void TCommandServer::CloseListener() {
  if (notifier_ != nullptr) {
    notifier_->setEnabled(false);
    notifier_->deleteLater();
    notifier_ = nullptr;
  }
  if (listener_ >= 0) ::close(listener_);
  listener_ = -1;
}

void TCommandServer::ListenAgain() {
  CloseListener();
  // The folder may have gone with the socket (a clean-up of the runtime
  // folder): it is made again as at start-up, with the same checks, and one
  // that another user could now change is not used.
  std::string why;
  if (!MakePrivateFolder(std::filesystem::path(path_).parent_path(), why)) return;
  ClearName(path_);
  // Failing now, it is tried again at the next look.
  OpenListener();
}

void TCommandServer::Accept() {
  for (int taken = 0; taken < kAcceptsAtOnce && listener_ >= 0; ++taken) {
    const int descriptor = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (descriptor >= 0) {
      if (static_cast<int>(clients_.size()) < MostClients() || MakeRoom()) TakeClient(descriptor);
      else TurnAway(descriptor);
      continue;
    }
    switch (errno) {
      case EINTR:
      case ECONNABORTED:
      case EPROTO:
        continue;
      case EAGAIN:
        return;
      case EMFILE:
      case ENFILE:
      case ENOBUFS:
      case ENOMEM:
        // Out of descriptors or memory: the waiting connection is taken with
        // the spare descriptor and turned away; without a spare, the server
        // rests a moment instead of waking at once for the same connection.
        if (spare_ >= 0) {
          ::close(spare_);
          const int waiting = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
          if (waiting >= 0) TurnAway(waiting);
          spare_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        } else if (notifier_ != nullptr) {
          notifier_->setEnabled(false);
          QTimer::singleShot(kRetryMilliseconds, this, [this] {
            if (spare_ < 0) spare_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            if (notifier_ != nullptr) notifier_->setEnabled(true);
          });
        }
        return;
      default:
        // The listening socket itself failed.
        ListenAgain();
        return;
    }
  }
}

bool TCommandServer::MakeRoom() {
  std::shared_ptr<ClientRec> longest;
  for (const auto& client : clients_) {
    if (!client->Open() || !client->Unfinished()) continue;
    if (!longest || client->quiet.elapsed() > longest->quiet.elapsed()) longest = client;
  }
  if (!longest) return false;
  Dismiss(longest, kTooManyClients);
  return true;
}

void TCommandServer::CloseQuietClients() {
  std::vector<std::shared_ptr<ClientRec>> quiet;
  for (const auto& client : clients_) {
    if (client->Open() && client->Unfinished() && client->quiet.elapsed() >= quietLimit_.count()) {
      quiet.push_back(client);
    }
  }
  for (const auto& client : quiet) Dismiss(client, kTooQuiet);
}

void TCommandServer::Dismiss(const std::shared_ptr<ClientRec>& client, const char* why) {
  if (client->Open()) {
    [[maybe_unused]] const ssize_t sent =
        ::send(client->descriptor, why, std::strlen(why), MSG_NOSIGNAL | MSG_DONTWAIT);
  }
  Close(client);
}

TCommandServer::ClientRec::~ClientRec() {
  if (descriptor >= 0) ::close(descriptor);
}

void TCommandServer::Close(const std::shared_ptr<ClientRec>& client) {
  std::erase(clients_, client);
  // The notifiers may be the ones whose signal is running.
  for (QSocketNotifier** notifier : {&client->readable, &client->writable}) {
    if (*notifier == nullptr) continue;
    (*notifier)->setEnabled(false);
    (*notifier)->deleteLater();
    *notifier = nullptr;
  }
  if (client->descriptor >= 0) ::close(client->descriptor);
  client->descriptor = -1;
  client->unsent.clear();
}

void TCommandServer::EndInput(const std::shared_ptr<ClientRec>& client) {
  client->inputEnded = true;
  if (client->readable != nullptr) client->readable->setEnabled(false);
}

void TCommandServer::CloseWhenDone(const std::shared_ptr<ClientRec>& client) {
  if (client->inputEnded && client->pending == 0 && client->unsent.empty()) Close(client);
}

void TCommandServer::TakeClient(int descriptor) {
  auto client = std::make_shared<ClientRec>();
  client->descriptor = descriptor;
  // Room for the answer a command that ran out of memory still gives.
  client->unsent.reserve(kAnswerRoom);
  client->quiet.start();
  clients_.push_back(client);
  // The notifiers hold the client only weakly: a closed client goes with
  // its last line.
  const std::weak_ptr<ClientRec> held = client;
  client->readable = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
  connect(client->readable, &QSocketNotifier::activated, this, [this, held] {
    if (const auto client = held.lock()) ReadClient(client);
  });
  client->writable = new QSocketNotifier(descriptor, QSocketNotifier::Write, this);
  client->writable->setEnabled(false);
  connect(client->writable, &QSocketNotifier::activated, this, [this, held] {
    if (const auto client = held.lock()) Flush(client);
  });
  // Lines sent along with the connection are read with it: a connection
  // made during a calculation then shows its lines at the first look, and a
  // PLAY among them counts as sent while the running one played.
  ReadClient(client);
}

void TCommandServer::ReadClient(const std::shared_ptr<ClientRec>& client) {
  if (!client->Open() || client->inputEnded) return;
  // A few reads at a time: a client that floods the socket cannot keep the
  // rest of the program from its turn; the notifier calls again.
  constexpr int kReadsAtOnce = 16;
  char buffer[16384];
  for (int read = 0; read < kReadsAtOnce; ++read) {
    const ssize_t got = ::recv(client->descriptor, buffer, sizeof buffer, MSG_DONTWAIT);
    if (got > 0) {
      client->reader.Feed(std::string_view(buffer, static_cast<size_t>(got)));
      if (client->reader.Broken()) break;
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    // The end of the client's input (or a connection that failed): the
    // lines it sent before are still served. Part of a line without its LF
    // is no command: cut off, it could name another file.
    EndInput(client);
    break;
  }
  if (client->reader.Broken()) {
    Close(client);
    return;
  }
  std::string line;
  while (client->reader.NextLine(line)) {
    client->spoke = true;
    client->quiet.restart();
    // A PLAY that arrives while one plays is dropped at once; the rest keep
    // their order.
    if (classify_(line) == CommandArrival::kDrop) continue;
    ++client->pending;
    waiting_.push_back({client, line});
  }
  CloseWhenDone(client);
  // Served from the server's own turn of the event loop, never inside this
  // socket's signal: a command pumps events while it runs, and a client
  // that has its answer may close meanwhile.
  ServeSoon();
}

void TCommandServer::Send(const std::shared_ptr<ClientRec>& client, const std::string& text) {
  if (!client->Open()) return;
  client->unsent += text;
  Flush(client);
}

void TCommandServer::SendOutOfMemory(const std::shared_ptr<ClientRec>& client) {
  if (!client->Open()) return;
  // Within the room the buffer keeps, so the answer needs no memory.
  const std::string_view parts[] = {"NACK ", FindMessage(kMsgOutOfMemory), "\n"};
  for (const std::string_view part : parts) {
    if (client->unsent.size() + part.size() > client->unsent.capacity()) return;
    client->unsent.append(part);
  }
  Flush(client);
}

void TCommandServer::Flush(const std::shared_ptr<ClientRec>& client) {
  while (client->Open() && !client->unsent.empty()) {
    const ssize_t sent =
        ::send(client->descriptor, client->unsent.data(), client->unsent.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent > 0) {
      client->unsent.erase(0, static_cast<size_t>(sent));
      continue;
    }
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // The rest goes when the client reads.
      client->writable->setEnabled(true);
      return;
    }
    // Nobody reads any more: the answers are dropped.
    client->unsent.clear();
    EndInput(client);
  }
  if (client->writable != nullptr) client->writable->setEnabled(false);
  CloseWhenDone(client);
}

void TCommandServer::ServeSoon() {
  if (!waiting_.empty()) serveSoon_->start();
}

void TCommandServer::RefuseWhileServing() {
  bool held = false;
  for (auto line = waiting_.begin(); line != waiting_.end();) {
    // The served client's own lines wait for its answer, whose place they
    // would otherwise take.
    if (line->client.get() == servedClient_ || !refuse_ || classify_(line->line) != CommandArrival::kBusy) {
      held = held || line->client.get() != servedClient_;
      ++line;
      continue;
    }
    WaitingRec next = std::move(*line);
    line = waiting_.erase(line);
    --next.client->pending;
    next.client->quiet.restart();
    if (const std::optional<std::string> answer = refuse_(next.client->conversation, next.line))
      Send(next.client, *answer + "\n");
    CloseWhenDone(next.client);
  }
  // Lines of other clients may be refused once the calculation has run long.
  if (held) retry_->start();
}

void TCommandServer::ServeWaiting() {
  if (serving_) {
    RefuseWhileServing();
    return;
  }
  while (!waiting_.empty()) {
    const CommandArrival arrival = classify_(waiting_.front().line);
    if (arrival == CommandArrival::kWait) {
      retry_->start();
      return;
    }
    // A modal dialog of the user's runs its own event loop; a command served
    // inside it would run under the dialog, and one held back until somebody
    // closes it would leave its client hanging: it is refused. So is a line
    // behind a calculation that has run long.
    const bool refused = arrival == CommandArrival::kBusy ||
                         (arrival == CommandArrival::kServe && QApplication::activeModalWidget() != nullptr);
    if (refused && !refuse_) {
      retry_->start();
      return;
    }
    WaitingRec next = std::move(waiting_.front());
    waiting_.pop_front();
    // The client's quiet time counts from its last answer, not from a line
    // that waited behind a long calculation.
    --next.client->pending;
    next.client->quiet.restart();
    if (arrival == CommandArrival::kDrop) {
      // It may have been the last line a client that ended its input waited for.
      CloseWhenDone(next.client);
      continue;
    }
    serving_ = true;
    servedClient_ = next.client.get();
    ++next.client->pending;
    // Memory that runs out in a command ends it in the dispatcher with its
    // message; should the answer find no memory either, the client still
    // hears why, and the server goes on.
    try {
      const std::optional<std::string> answer =
          refused ? refuse_(next.client->conversation, next.line) : serve_(next.client->conversation, next.line);
      if (answer) Send(next.client, *answer + "\n");
    } catch (const std::bad_alloc&) {
      SendOutOfMemory(next.client);
    } catch (const std::length_error&) {
      SendOutOfMemory(next.client);
    }
    --next.client->pending;
    next.client->quiet.restart();
    serving_ = false;
    servedClient_ = nullptr;
    CloseWhenDone(next.client);
  }
}
