#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/PrivateFolder.h"
#include "frame/MainWindowState.h"
#include "frame/SecondCopyGuard.h"
#include "frame/StartupArguments.h"
#include "tests/common/CoreTest.h"
#include "tests/common/ScopedEnvironment.h"

namespace {

TEST(StartupArguments, OptionsAreWholeArgumentsAndTheFirstOtherArgumentIsTheFile) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    bool multiple, hide;
    int16_t option;
    std::string macro, document;
  };
  const Case cases[] = {
      {"nothing", {}, false, false, 1, "", ""},
      {"a document", {"/home/u/a.zol"}, false, false, 1, "", "/home/u/a.zol"},
      {"a path that begins like an option", {"/home/u/multi/a.zol"}, false, false, 1, "", "/home/u/multi/a.zol"},
      {"a folder named like an option", {"/mult/a.zol"}, false, false, 1, "", "/mult/a.zol"},
      {"options in any case", {"/mult", "/Hide"}, true, true, 1, "", ""},
      {"a macro file in any case", {"job.ZmF"}, false, false, 1, "job.ZmF", ""},
      {"a dotted folder is no extension", {"jobs.zmf/a.zol"}, false, false, 1, "", "jobs.zmf/a.zol"},
      {"an option before the document", {"/MULT", "b.zol", "c.zol"}, true, false, 1, "", "b.zol"},
      {"the first document option counts", {"/7", "/3", "/4"}, false, false, 3, "", "/7"},
      {"an option with more after it is a file", {"/3x"}, false, false, 1, "", "/3x"},
  };
  for (const Case& c : cases) {
    const StartupArgumentsRec parsed = ParseStartupArguments(c.arguments);
    EXPECT_EQ(parsed.multipleCopies, c.multiple) << c.name;
    EXPECT_EQ(parsed.hideStart, c.hide) << c.name;
    EXPECT_EQ(parsed.optionIndex, c.option) << c.name;
    EXPECT_EQ(parsed.macroFile, c.macro) << c.name;
    EXPECT_EQ(parsed.document, c.document) << c.name;
  }
}

class SecondCopyGuardTest : public CoreTest {
 protected:
  SecondCopyGuardTest() {
    folder = std::filesystem::temp_directory_path() / ("zol-guard-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "program");
    Program.ProgramDir = Program.UserDir = folder / "program";
  }
  ~SecondCopyGuardTest() override { std::filesystem::remove_all(folder); }

  // Starts a copy whose user answers Answer; nullptr when it ended.
  std::unique_ptr<SecondCopyGuard> Start(bool answer = true, bool multiple = false, bool dontAskAgain = false) {
    auto guard = std::make_unique<SecondCopyGuard>(folder / "locks");
    const bool started = guard->CheckOtherInstances(multiple, [&](bool& dontAsk) {
      ++questions;
      dontAsk = dontAskAgain;
      return answer;
    });
    return started ? std::move(guard) : nullptr;
  }

  std::filesystem::path folder;
  int questions = 0;
};

TEST_F(SecondCopyGuardTest, ASecondCopyAsksAndTakesNumberTwo) {
  auto first = Start();
  EXPECT_EQ(MainWindowState.WindowTitle, "ZOL");
  EXPECT_EQ(questions, 0);

  auto second = Start();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(second->CopyNumber(), 2);
  EXPECT_EQ(MainWindowState.WindowTitle, "ZOL(2)");

  auto third = Start();
  EXPECT_EQ(third->CopyNumber(), 3);
  EXPECT_EQ(MainWindowState.WindowTitle, "ZOL(3)");
}

TEST_F(SecondCopyGuardTest, WithMultAsksNothingAndIsTitledLikeTheFirst) {
  auto first = Start();
  auto second = Start(false, true);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(questions, 0);
  EXPECT_EQ(MainWindowState.WindowTitle, "ZOL");
}

TEST_F(SecondCopyGuardTest, NoEndsTheCopyAndTheMarkerFileSkipsTheQuestion) {
  auto first = Start();
  EXPECT_EQ(Start(false, false, true), nullptr);
  EXPECT_TRUE(MainWindowState.NoMultWarning);

  std::ofstream(Program.ProgramDir / "ZOL.NWM") << "N\r\n";
  auto second = Start(false);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(MainWindowState.WindowTitle, "ZOL(2)");
}

TEST_F(SecondCopyGuardTest, AnEndedCopyKeepsItsNumberWhileALaterCopyRuns) {
  auto first = Start();
  auto second = Start();
  auto third = Start();
  second.reset();
  EXPECT_EQ(Start()->CopyNumber(), 4);

  // With the first copy gone too, the third still holds "ZOLApp".
  first.reset();
  auto next = Start();
  EXPECT_EQ(next->CopyNumber(), 4);
  third.reset();
  next.reset();
  // Nobody runs any more: a new copy is the first again.
  auto fresh = Start();
  EXPECT_EQ(fresh->CopyNumber(), 1);
  EXPECT_EQ(MainWindowState.WindowTitle, "ZOL");
}

TEST_F(SecondCopyGuardTest, WhenEveryNumberIsTakenTheCopyIsNumberTwo) {
  std::vector<std::unique_ptr<SecondCopyGuard>> copies;
  for (int i = 0; i < 10; ++i) copies.push_back(Start());
  EXPECT_EQ(copies.back()->CopyNumber(), 10);
  EXPECT_EQ(Start()->CopyNumber(), 2);
}

// A copy started with "/MULT" has number 1 like the first; binding the first
// copy's socket name over it would leave the first unreachable.
TEST_F(SecondCopyGuardTest, EachRunningCopyServesUnderANameNoOtherHolds) {
  auto first = Start();
  EXPECT_EQ(first->ClaimServerName(), "ZOL.DDE");
  auto multiple = Start(true, true);
  ASSERT_EQ(multiple->CopyNumber(), 1);
  EXPECT_EQ(multiple->ClaimServerName(), "ZOL(2).DDE");
  // Copy number 2 by the locks finds its name taken and moves on.
  auto second = Start();
  ASSERT_EQ(second->CopyNumber(), 2);
  EXPECT_EQ(second->ClaimServerName(), "ZOL(3).DDE");
  // A name is free again once its copy ended.
  first.reset();
  EXPECT_EQ(Start(true, true)->ClaimServerName(), "ZOL.DDE");
}

// Lock files go with the copies that held them, and with copies that
// crashed, as soon as nobody holds them; a held one stays. Removed while its
// copy runs, a held one is made again.
TEST_F(SecondCopyGuardTest, LockFilesLastAsLongAsACopyHoldsThem) {
  const std::filesystem::path locks = folder / "locks";
  const auto files = [&] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(locks)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  };
  auto first = Start();
  ASSERT_EQ(first->ClaimServerName(), "ZOL.DDE");
  // Left by copies that crashed.
  std::ofstream(locks / "ZOLApp(7).lock") << "";
  std::ofstream(locks / "ZOL(4).DDE.lock") << "";
  auto second = Start();
  ASSERT_EQ(second->ClaimServerName(), "ZOL(2).DDE");
  EXPECT_EQ(files(), (std::vector<std::string>{"ZOL(2).DDE.lock", "ZOL.DDE.lock", "ZOLApp(2).lock", "ZOLApp.lock",
                                               "names.guard"}));
  second.reset();
  EXPECT_EQ(files(), (std::vector<std::string>{"ZOL.DDE.lock", "ZOLApp.lock", "names.guard"}));

  std::filesystem::remove_all(locks);
  std::filesystem::create_directory(locks);
  first->Renew();
  EXPECT_EQ(files(), (std::vector<std::string>{"ZOL.DDE.lock", "ZOLApp.lock", "names.guard"}));
  auto multiple = Start(true, true);
  EXPECT_EQ(multiple->ClaimServerName(), "ZOL(2).DDE");
  multiple.reset();
  EXPECT_EQ(Start()->CopyNumber(), 2);

  first.reset();
  EXPECT_EQ(files(), std::vector<std::string>{"names.guard"});
}

TEST_F(SecondCopyGuardTest, ACopyWithoutAPrivateFolderTakesNoLockAndNoName) {
  SecondCopyGuard guard{std::filesystem::path()};
  EXPECT_TRUE(guard.CheckOtherInstances(false, [](bool&) { return false; }));
  EXPECT_EQ(guard.CopyNumber(), 1);
  EXPECT_EQ(guard.ClaimServerName(), "");
}

// What a local user can do to the folder before ZOL starts: only a folder
// of the user's own that nobody else may write holds the locks and the socket.
TEST_F(SecondCopyGuardTest, TheLockFolderIsMadePrivateAndAnUnsafeOneIsRefused) {
  namespace fs = std::filesystem;
  const fs::path own = folder / "own";
  fs::create_directory(own);
  fs::permissions(own, fs::perms::owner_all);
  const bool root = getuid() == 0;
  const struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;  // none: the folder is missing
    const char* why;                             // empty: accepted
  } cases[] = {
      {"missing", nullptr, ""},
      {"own, others may read", [](const fs::path& f) { fs::create_directory(f); fs::permissions(f, fs::perms(0755)); },
       ""},
      {"writable by everybody", [](const fs::path& f) { fs::create_directory(f); fs::permissions(f, fs::perms(0777)); },
       " may be written by other users"},
      {"writable by the group", [](const fs::path& f) { fs::create_directory(f); fs::permissions(f, fs::perms(0770)); },
       " may be written by other users"},
      {"a link to a folder of the user's", [&](const fs::path& f) { fs::create_directory_symlink(own, f); },
       " is not a folder"},
      {"a file", [](const fs::path& f) { std::ofstream(f) << "x"; }, " is not a folder"},
      {"another user's", [root](const fs::path& f) {
         fs::create_directory(f);
         fs::permissions(f, fs::perms::owner_all);
         // Only root can give a folder away.
         if (root) {
           ASSERT_EQ(chown(f.c_str(), 65534, 65534), 0);
         }
       },
       " belongs to another user"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (std::string_view(c.name) == "another user's" && !root) continue;
    const fs::path locks = folder / "zol-locks";
    fs::remove_all(locks);
    if (c.make) c.make(locks);
    std::string why;
    const bool usable = MakePrivateFolder(locks, why);
    EXPECT_EQ(usable, *c.why == 0) << why;
    EXPECT_EQ(why, *c.why == 0 ? "" : locks.string() + c.why);
    if (usable && !c.make) {
      EXPECT_EQ(fs::symlink_status(locks).permissions() & fs::perms::all, fs::perms::owner_all);
    }
  }
}

// Whoever may change the folder the lock folder lies in can move it away
// and put his own in its place: that folder must be the user's or the
// system's, and one that its group or everybody may write needs the sticky bit.
TEST_F(SecondCopyGuardTest, TheFolderAroundTheLockFolderIsTheUsersOrTheSystems) {
  namespace fs = std::filesystem;
  const bool root = getuid() == 0;
  const struct Case {
    const char* name;
    fs::perms mode;
    bool otherOwner;
    const char* why;  // empty: accepted
  } cases[] = {
      {"the user's own", fs::perms::owner_all, false, ""},
      {"open to everybody with the sticky bit", fs::perms(01777), false, ""},
      {"open to everybody", fs::perms(0777), false, " may be written by other users"},
      {"open to its group", fs::perms(0770), false, " may be written by other users"},
      {"open to its group with the sticky bit", fs::perms(01770), false, ""},
      {"another user's", fs::perms(0755), true, " belongs to another user"},
      {"another user's with the sticky bit", fs::perms(01777), true, " belongs to another user"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only root can give a folder away.
    if (c.otherOwner && !root) continue;
    const fs::path around = folder / "runtime";
    fs::remove_all(around);
    fs::create_directory(around);
    fs::permissions(around, c.mode);
    if (c.otherOwner) {
      ASSERT_EQ(chown(around.c_str(), 65534, 65534), 0);
    }
    std::string why;
    const bool usable = MakePrivateFolder(around / "zol", why);
    EXPECT_EQ(usable, *c.why == 0) << why;
    EXPECT_EQ(why, *c.why == 0 ? "" : around.string() + c.why);
    EXPECT_EQ(fs::exists(around / "zol"), usable);
  }
}

// The socket is bound by the folder's full name: a relative one would be
// taken relative to the temporary folder, outside the folder that was
// checked. A relative runtime folder is no folder of the user's session and
// is passed over, as are the runtime folder's other faults, and a folder too
// deep for the socket's name (the system holds 108 bytes of it), so that a
// copy can serve whatever folders the user's session names.
TEST(NamedLockFolder, IsAlwaysAFullPathInsideAFolderOfTheSession) {
  namespace fs = std::filesystem;
  // The cases need folders of known depth, whatever the temporary folder.
  const fs::path scratch = fs::path("/tmp") / ("zol-runtime-" + std::to_string(getpid()));
  const fs::path deep = scratch / std::string(150, 'd');
  fs::create_directories(scratch / "run" / "zol");
  fs::create_directories(deep / "run");
  const fs::path start = fs::current_path();
  fs::current_path(scratch);
  const ScopedEnvironment temporary("TMPDIR", (scratch / "tmp").string());
  fs::create_directory(scratch / "tmp");
  const fs::path own = "zol-" + std::to_string(getuid());
  const fs::path fallback = scratch / "tmp" / own;
  // Runtime folders whose socket "<folder>/zol/ZOL(10).DDE" is 107 bytes
  // long, which fits with its NUL, and 108, which does not.
  const fs::path fits = scratch / std::string(107 - 17 - scratch.string().size(), 'r');
  const fs::path tooDeep = scratch / std::string(108 - 17 - scratch.string().size(), 'r');
  fs::create_directories(fits);
  fs::create_directories(tooDeep);
  const struct Case {
    std::string runtime;
    std::string temporary;
    fs::path expected;
  } cases[] = {
      {"run", "", fallback},
      {"./run", "", fallback},
      {"", "", fallback},
      {"/nonexistent/run", "", fallback},
      {(scratch / "run").string(), "", scratch / "run" / "zol"},
      {(deep / "run").string(), "", fallback},
      {(deep / "run").string(), deep.string(), fs::path("/tmp") / own},
      {"", deep.string(), fs::path("/tmp") / own},
      {fits.string(), "", fits / "zol"},
      {tooDeep.string(), "", fallback},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.runtime + " " + c.temporary);
    const ScopedEnvironment runtime("XDG_RUNTIME_DIR", c.runtime);
    const ScopedEnvironment tmpdir("TMPDIR", c.temporary.empty() ? (scratch / "tmp").string() : c.temporary);
    const fs::path folder = NamedLockFolder();
    EXPECT_TRUE(folder.is_absolute()) << folder;
    EXPECT_EQ(folder, c.expected);
    EXPECT_LT((folder / "ZOL(10).DDE").string().size(), 108u);
  }
  {
    // Even a relative temporary folder gives a full name.
    const ScopedEnvironment runtime("XDG_RUNTIME_DIR", "run");
    const ScopedEnvironment relative("TMPDIR", "tmp");
    EXPECT_EQ(NamedLockFolder(), fallback);
  }
  fs::current_path(start);
  fs::remove_all(scratch);
}

}  // namespace
