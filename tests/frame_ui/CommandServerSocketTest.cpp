// The command server's socket against clients that do not play their part:
// connections that never finish a line, a crowd that takes every place, and
// the socket's name taken from under it. The server runs in this process on
// the test's event loop; the clients are plain sockets, as any program has.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "frame/CommandServer.h"
#include "platform/qt/CommandServerQt.h"
#include "tests/common/Patience.h"
#include "tests/common/ProgramStateTest.h"
#include "tests/common/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr char kTooMany[] = "NACK ZOL serves as many clients as it can; try again later.\n";
constexpr char kTooQuiet[] = "NACK ZOL closes a connection that finishes no line within 30 seconds.\n";

// Runs the event loop until Ready holds; false when it did not within the
// limit.
bool Until(const std::function<bool()>& ready, int limitMs = Patience(30000)) {
  QElapsedTimer clock;
  clock.start();
  while (!ready()) {
    if (clock.elapsed() > limitMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(2);
  }
  return true;
}

// A client's end of a connection.
class Connection {
 public:
  explicit Connection(const fs::path& socket) {
    descriptor_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, socket.c_str(), socket.string().size());
    connected_ = ::connect(descriptor_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  }
  ~Connection() { ::close(descriptor_); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool Connected() const { return connected_; }
  void Send(const std::string& text) const {
    ASSERT_EQ(::send(descriptor_, text.data(), text.size(), MSG_NOSIGNAL), static_cast<ssize_t>(text.size()));
  }
  // Ends what the client sends, keeping its side open for the answers, as
  // "nc -N" and "printf ... | socat" do.
  void EndInput() const { ASSERT_EQ(::shutdown(descriptor_, SHUT_WR), 0); }
  // Takes what has come; whether the server closed its end.
  bool Take() {
    char buffer[512];
    for (;;) {
      const ssize_t got = ::recv(descriptor_, buffer, sizeof buffer, MSG_DONTWAIT);
      if (got > 0) {
        heard_.append(buffer, static_cast<size_t>(got));
        continue;
      }
      if (got == 0) closed_ = true;
      return closed_;
    }
  }
  // Runs the loop until the server closed the connection.
  bool UntilClosed(int limitMs = Patience(30000)) {
    return Until([this] { return Take(); }, limitMs);
  }
  // Runs the loop until a whole line came; that line.
  std::string Answer() {
    Until([this] {
      Take();
      return heard_.find('\n') != std::string::npos || closed_;
    });
    const size_t end = heard_.find('\n');
    if (end == std::string::npos) return {};
    std::string line = heard_.substr(0, end);
    heard_.erase(0, end + 1);
    return line;
  }
  const std::string& Heard() const { return heard_; }

 private:
  int descriptor_ = -1;
  bool connected_ = false;
  bool closed_ = false;
  std::string heard_;
};

class CommandServerSocketTest : public ProgramStateTest {
 protected:
  void SetUp() override {
    folder = MakeSocketScratchFolder("socket");
    ASSERT_FALSE(folder.empty());
    // Every line is answered with itself.
    server = std::make_unique<TCommandServer>(
        [](CommandConversationRec&, const std::string& line) { return std::optional<std::string>("ACK " + line); },
        [](const std::string&) { return CommandArrival::kServe; });
    ASSERT_TRUE(server->Listen(QString::fromStdString(Socket().string())));
  }
  void TearDown() override {
    server.reset();
    fs::remove_all(folder);
  }
  fs::path Socket() const { return folder / "ZOL.DDE"; }

  fs::path folder;
  std::unique_ptr<TCommandServer> server;
};

// A connection that never finishes a line, or stops inside one, is told why
// and closed once the limit has passed; one that has spoken may rest.
TEST_F(CommandServerSocketTest, AConnectionThatFinishesNoLineInTimeIsClosed) {
  server->SetQuietLimit(300ms);
  Connection silent(Socket()), stopped(Socket()), speaking(Socket());
  ASSERT_TRUE(silent.Connected() && stopped.Connected() && speaking.Connected());
  stopped.Send("INITIATE ZO");
  speaking.Send("INITIATE ZOL DDE\n");
  EXPECT_EQ(speaking.Answer(), "ACK INITIATE ZOL DDE");
  EXPECT_TRUE(silent.UntilClosed());
  EXPECT_EQ(silent.Heard(), kTooQuiet);
  EXPECT_TRUE(stopped.UntilClosed());
  EXPECT_EQ(stopped.Heard(), kTooQuiet);
  // Well past the limit, the client that spoke is still served.
  EXPECT_FALSE(Until([&] { return speaking.Take(); }, 1000));
  speaking.Send("EXECUTE SOLVE\n");
  EXPECT_EQ(speaking.Answer(), "ACK EXECUTE SOLVE");
}

// A crowd of connections that never speak cannot lock a client out: the
// newcomer takes the place of the one that waited longest. Only when every
// place is held by a client that spoke is a newcomer turned away.
TEST_F(CommandServerSocketTest, ANewClientFindsAPlaceWhileSilentConnectionsHoldThemAll) {
  server->SetQuietLimit(1h);
  const int places = TCommandServer::MostClients();
  std::vector<std::unique_ptr<Connection>> crowd;
  for (int i = 0; i < places; ++i) {
    crowd.push_back(std::make_unique<Connection>(Socket()));
    ASSERT_TRUE(crowd.back()->Connected());
    // Each is taken before the next comes, so their order is known.
    QCoreApplication::processEvents();
  }
  Connection newcomer(Socket());
  newcomer.Send("INITIATE ZOL DDE\n");
  EXPECT_EQ(newcomer.Answer(), "ACK INITIATE ZOL DDE");
  EXPECT_TRUE(crowd.front()->UntilClosed());
  EXPECT_EQ(crowd.front()->Heard(), kTooMany);
  for (size_t i = 1; i < crowd.size(); ++i) EXPECT_FALSE(crowd[i]->Take()) << i;

  // The crowd speaks: now every place is held by a client in conversation.
  for (size_t i = 1; i < crowd.size(); ++i) {
    crowd[i]->Send("INITIATE ZOL DDE\n");
    EXPECT_EQ(crowd[i]->Answer(), "ACK INITIATE ZOL DDE");
  }
  Connection late(Socket());
  EXPECT_TRUE(late.UntilClosed());
  EXPECT_EQ(late.Heard(), kTooMany);
  newcomer.Send("EXECUTE SOLVE\n");
  EXPECT_EQ(newcomer.Answer(), "ACK EXECUTE SOLVE");
}

// Whatever takes the socket's name, the socket is made again there and
// serves; a folder removed with it is made again too, open to this user
// only.
TEST_F(CommandServerSocketTest, TheSocketIsMadeAgainWhateverTookItsName) {
  const struct Case {
    const char* name;
    std::function<void(const fs::path&)> take;
  } cases[] = {
      {"Removed", [](const fs::path& name) { fs::remove(name); }},
      {"TheFolderWithIt", [](const fs::path& name) { fs::remove_all(name.parent_path()); }},
      {"APlainFile",
       [](const fs::path& name) {
         fs::remove(name);
         std::ofstream(name) << "x";
       }},
      {"ALink", [this](const fs::path& name) {
         fs::remove(name);
         fs::create_symlink(folder / "elsewhere", name);
       }},
      {"AnotherSocket",
       [](const fs::path& name) {
         fs::remove(name);
         const int other = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         std::memcpy(address.sun_path, name.c_str(), name.string().size());
         ASSERT_EQ(::bind(other, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
         ::close(other);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.take(Socket());
    std::unique_ptr<Connection> client;
    EXPECT_TRUE(Until([&] {
      client = std::make_unique<Connection>(Socket());
      return client->Connected();
    }));
    client->Send("INITIATE ZOL DDE\n");
    EXPECT_EQ(client->Answer(), "ACK INITIATE ZOL DDE");
    struct stat status {};
    EXPECT_TRUE(::lstat(Socket().c_str(), &status) == 0 && S_ISSOCK(status.st_mode));
    EXPECT_TRUE(::lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && (status.st_mode & 0777) == 0700);
  }
}

// Many clients at once, each sending its line and closing as soon as it has
// its answer, while every command pumps events as a solve does: a client
// that closes while another's command runs must cost the server nothing, and
// every client hears its own answer.
TEST_F(CommandServerSocketTest, ClientsThatCloseWhileOthersAreServedLeaveTheServerServing) {
  server.reset();
  server = std::make_unique<TCommandServer>(
      [](CommandConversationRec&, const std::string& line) {
        if (line.rfind("EXECUTE", 0) == 0) {
          QElapsedTimer clock;
          clock.start();
          while (clock.elapsed() < 20) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return std::optional<std::string>("ACK " + line);
      },
      [](const std::string&) { return CommandArrival::kServe; });
  ASSERT_TRUE(server->Listen(QString::fromStdString(Socket().string())));

  constexpr int kClients = 20;
  std::vector<std::string> heard(kClients);
  std::atomic<int> finished = 0;
  std::vector<std::thread> clients;
  const std::string socket = Socket().string();
  for (int i = 0; i < kClients; ++i) {
    clients.emplace_back([&, i] {
      const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::memcpy(address.sun_path, socket.c_str(), socket.size());
      timeval patience{Patience(30000) / 1000, 0};
      ::setsockopt(descriptor, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
      if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        // Each line after the answer to the one before, as a client waits
        // for the conversation before it sends a command.
        for (const std::string& line : {std::string("INITIATE ZOL DDE\n"), "EXECUTE RUN d" + std::to_string(i) + "\n"}) {
          ::send(descriptor, line.data(), line.size(), MSG_NOSIGNAL);
          const size_t lines = std::count(heard[i].begin(), heard[i].end(), '\n') + 1;
          char buffer[256];
          while (static_cast<size_t>(std::count(heard[i].begin(), heard[i].end(), '\n')) < lines) {
            const ssize_t got = ::recv(descriptor, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            heard[i].append(buffer, static_cast<size_t>(got));
          }
        }
      }
      ::close(descriptor);
      ++finished;
    });
  }
  // Served from a running event loop, as in the program: a socket deleted
  // later is deleted at the first turn of a loop nested below it.
  QEventLoop loop;
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, &loop, [&] {
    if (finished == kClients) loop.quit();
  });
  look.start(10);
  QTimer::singleShot(Patience(60000), &loop, &QEventLoop::quit);
  loop.exec();
  const bool allFinished = finished == kClients;
  for (std::thread& client : clients) client.join();
  ASSERT_TRUE(allFinished);
  for (int i = 0; i < kClients; ++i) {
    EXPECT_EQ(heard[i], "ACK INITIATE ZOL DDE\nACK EXECUTE RUN d" + std::to_string(i) + "\n") << i;
  }
  // The server lives on and serves the next client.
  Connection next(Socket());
  ASSERT_TRUE(next.Connected());
  next.Send("INITIATE ZOL DDE\n");
  EXPECT_EQ(next.Answer(), "ACK INITIATE ZOL DDE");
}

// A client that sends its lines and then closes its sending side hears the
// answer to every complete line, in order, and then the connection closes;
// a line cut off by the end of input is no command and is not run, and a
// line that had to wait behind a calculation is served all the same.
TEST_F(CommandServerSocketTest, AClientThatEndsItsInputHearsEveryAnswerAndIsClosed) {
  server.reset();
  std::vector<std::string> served;
  bool busy = false;
  server = std::make_unique<TCommandServer>(
      [&served](CommandConversationRec&, const std::string& line) {
        served.push_back(line);
        return std::optional<std::string>("ACK " + line);
      },
      [&busy](const std::string&) { return busy ? CommandArrival::kWait : CommandArrival::kServe; });
  ASSERT_TRUE(server->Listen(QString::fromStdString(Socket().string())));
  const struct Case {
    const char* name;
    const char* sent;
    bool busy;  // the lines come during a calculation that ends afterwards
    const char* heard;
  } cases[] = {
      {"lines", "INITIATE ZOL DDE\nEXECUTE SOLVE\nEXECUTE [SAVESOL s.txt]\n", false,
       "ACK INITIATE ZOL DDE\nACK EXECUTE SOLVE\nACK EXECUTE [SAVESOL s.txt]\n"},
      {"a line cut off", "INITIATE ZOL DDE\nEXECUTE SOLVE\nEXECUTE [SAVE /wo", false,
       "ACK INITIATE ZOL DDE\nACK EXECUTE SOLVE\n"},
      {"during a calculation", "INITIATE ZOL DDE\nEXECUTE SOLVE\n", true,
       "ACK INITIATE ZOL DDE\nACK EXECUTE SOLVE\n"},
      {"nothing", "", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    served.clear();
    busy = c.busy;
    Connection client(Socket());
    ASSERT_TRUE(client.Connected());
    if (*c.sent != 0) client.Send(c.sent);
    client.EndInput();
    if (c.busy) {
      EXPECT_FALSE(Until([&client] { return client.Take(); }, 300));
      EXPECT_EQ(client.Heard(), "");
      busy = false;
    }
    EXPECT_TRUE(client.UntilClosed(Patience(10000)));
    EXPECT_EQ(client.Heard(), c.heard);
    std::string lines;
    for (const std::string& line : served) lines += "ACK " + line + "\n";
    EXPECT_EQ(lines, c.heard);
  }
}

// A command that runs out of memory, even for its answer, does not stop the
// server: the client hears why, and the next line is served.
TEST_F(CommandServerSocketTest, ACommandThatRunsOutOfMemoryIsAnsweredAndTheServerServesOn) {
  server.reset();
  server = std::make_unique<TCommandServer>(
      [](CommandConversationRec&, const std::string& line) -> std::optional<std::string> {
        if (line == "EXECUTE SOLVE") throw std::bad_alloc();
        return "ACK " + line;
      },
      [](const std::string&) { return CommandArrival::kServe; });
  ASSERT_TRUE(server->Listen(QString::fromStdString(Socket().string())));
  Connection client(Socket());
  ASSERT_TRUE(client.Connected());
  client.Send("INITIATE ZOL DDE\nEXECUTE SOLVE\nEXECUTE [NEW]\n");
  EXPECT_EQ(client.Answer(), "ACK INITIATE ZOL DDE");
  EXPECT_EQ(client.Answer(), "NACK There is not enough memory to complete this process.  Sorry...");
  EXPECT_EQ(client.Answer(), "ACK EXECUTE [NEW]");
}

// A line sent while a dialog box of the user's is open is answered at once
// with the reason, without running under the box; once the box is closed
// the same line is served.
TEST_F(CommandServerSocketTest, ALineSentWhileADialogIsOpenIsRefusedAtOnce) {
  server.reset();
  std::vector<std::string> served;
  server = std::make_unique<TCommandServer>(
      [&served](CommandConversationRec& conversation, const std::string& line) {
        served.push_back(line);
        return ServeCommandLine(conversation, line);
      },
      [](const std::string&) { return CommandArrival::kServe; }, nullptr, RefuseCommandLine);
  ASSERT_TRUE(server->Listen(QString::fromStdString(Socket().string())));

  QDialog box;
  box.setModal(true);
  box.show();
  ASSERT_TRUE(Until([&box] { return QApplication::activeModalWidget() == &box; }));
  Connection client(Socket());
  ASSERT_TRUE(client.Connected());
  client.Send("INITIATE ZOL DDE\nEXECUTE [BOGUS]\n");
  EXPECT_EQ(client.Answer(), "ACK ZOL DDE");
  EXPECT_EQ(client.Answer(),
            "NACK ZOL is waiting for the user to close a dialog box; the command was not run.  "
            "Send it again once the box is closed.");
  EXPECT_TRUE(served.empty());

  box.hide();
  ASSERT_TRUE(Until([] { return QApplication::activeModalWidget() == nullptr; }));
  client.Send("EXECUTE [BOGUS]\n");
  EXPECT_EQ(client.Answer(), "NACK Unrecognized command: BOGUS.");
  EXPECT_EQ(served, std::vector<std::string>{"EXECUTE [BOGUS]"});
}

}  // namespace
