#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "tests/common/CoreTest.h"
#include "foundation/AtomicFile.h"
#include "foundation/BinaryIO.h"
#include "foundation/ByteCursor.h"

namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public CoreTest {
 protected:
  AtomicFileTest() { fs::create_directories(folder); }
  ~AtomicFileTest() override { fs::remove_all(folder); }

  // The number of a process that has ended.
  static void GoneProcess(std::string& number) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    number = std::to_string(child);
  }
  static std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The names in the folder, so that a left-over temporary file shows.
  size_t EntriesInFolder() const { return static_cast<size_t>(std::distance(fs::directory_iterator(folder), {})); }

  const fs::path folder = fs::temp_directory_path() / ("zol-atomic-" + std::to_string(getpid()));
  const fs::path file = folder / "doc.txt";
};

TEST_F(AtomicFileTest, AFullDiskPartWayLeavesTheOldFileWholeAndNoTemporaryFile) {
  const std::string old = "x = 1\r\ny = 2\r\n";
  int32_t ioCode = 0;
  ASSERT_TRUE(WriteFileAtomically(file, old, ioCode));
  for (const long long room : {0LL, 3LL, 100LL}) {
    SCOPED_TRACE(room);
    platform.diskRoom = room;
    ioCode = 0;
    EXPECT_FALSE(WriteFileAtomically(file, std::string(200, 'z'), ioCode));
    EXPECT_EQ(ioCode, kIODiskFull);
    EXPECT_EQ(Contents(file), old);
    EXPECT_EQ(EntriesInFolder(), 1U);
    // An append fails the same way, and one to a file that did not exist
    // leaves none.
    EXPECT_FALSE(AppendFileAtomically(file, std::string(200, 'z'), ioCode));
    EXPECT_EQ(ioCode, kIODiskFull);
    EXPECT_EQ(Contents(file), old);
    EXPECT_FALSE(AppendFileAtomically(folder / "new.txt", std::string(200, 'z'), ioCode));
    EXPECT_EQ(EntriesInFolder(), 1U);
  }
}

// A document too large to hold twice is written as it is made, in pieces:
// the file is the pieces joined, and a disk that fills part-way fails the
// write with the old file whole, though the maker goes on to its end.
TEST_F(AtomicFileTest, ContentWrittenAsItIsMadeIsWholeOrNotThereAtAll) {
  std::string whole;
  for (int32_t i = 0; whole.size() < (size_t{3} << 20); ++i) whole += std::to_string(i) + ",";
  const auto make = [&whole](const AtomicFileWriter& write) {
    ByteWriter out;
    out.sink = write;
    for (const char c : whole) out.U8(static_cast<uint8_t>(c));
    out.Flush();
    return !out.Failed();
  };
  int32_t ioCode = 0;
  ASSERT_TRUE(WriteFileAtomically(file, make, ioCode));
  EXPECT_TRUE(Contents(file) == whole);

  for (const long long room : {0LL, 1500000LL}) {
    SCOPED_TRACE(room);
    platform.diskRoom = room;
    ioCode = 0;
    EXPECT_FALSE(WriteFileAtomically(file, make, ioCode));
    EXPECT_EQ(ioCode, kIODiskFull);
    EXPECT_TRUE(Contents(file) == whole);
    EXPECT_EQ(EntriesInFolder(), 1U);
  }
}

// A save killed part-way leaves its temporary file; the next save of the
// same file removes it, and only it: a running writer's file, another file's
// and names of other forms stay.
TEST_F(AtomicFileTest, TheNextWriteRemovesTheTemporaryFileOfAKilledOne) {
  std::string gone;
  ASSERT_NO_FATAL_FAILURE(GoneProcess(gone));
  const std::string running = std::to_string(getppid());
  const std::vector<std::pair<std::string, bool>> files = {
      {".doc.zol." + gone + ".0.tmp", false},  {".doc.zol." + gone + ".17.tmp", false},
      {".doc.zol." + running + ".0.tmp", true}, {".other.zol." + gone + ".0.tmp", true},
      {".doc.zol." + gone + ".tmp", true},      {".doc.zol.x" + gone + ".0.tmp", true},
      {"doc.zol." + gone + ".0.tmp", true}};
  for (const auto& [name, kept] : files) std::ofstream(folder / name) << "left";
  int32_t ioCode = 0;
  ASSERT_TRUE(WriteFileAtomically(folder / "doc.zol", "new", ioCode));
  for (const auto& [name, kept] : files) EXPECT_EQ(fs::exists(folder / name), kept) << name;
  EXPECT_EQ(Contents(folder / "doc.zol"), "new");
}

// Opening a document tidies up after a killed save of that document only:
// another document's temporary file, another file's, a running writer's and
// a name that only looks like one of ZOL's stay, and so does another user's
// (its process number may be one of his running programs, and the folder is
// shared, not his files).
TEST_F(AtomicFileTest, OpeningADocumentRemovesOnlyItsOwnKilledSavesOfThisUser) {
  std::string gone;
  ASSERT_NO_FATAL_FAILURE(GoneProcess(gone));
  const std::string running = std::to_string(getppid());
  std::ofstream(folder / "data.txt") << "kept";
  struct FileCase {
    std::string name;
    bool othersFile;
    bool kept;
  };
  std::vector<FileCase> files = {
      {".doc.zol." + gone + ".0.tmp", false, false},  {".doc.zol." + gone + ".12.tmp", false, false},
      {".Other.ZOL." + gone + ".3.tmp", false, true}, {".data.txt." + gone + ".0.tmp", false, true},
      {".Doc.zol." + gone + ".0.tmp", false, true},   {".doc.zol." + running + ".0.tmp", false, true},
      {".notes.txt." + gone + ".0.tmp", false, true}, {".doc.zol." + gone + ".tmp", false, true}};
  // Only a superuser can make a file another user's.
  if (geteuid() == 0) files.push_back({".doc.zol." + gone + ".1.tmp", true, true});
  for (const FileCase& f : files) {
    std::ofstream(folder / f.name) << "left";
    if (f.othersFile) ASSERT_EQ(::chown((folder / f.name).c_str(), 65534, 65534), 0);
  }
  RemoveStaleTemporariesBeside(folder / "doc.zol");
  for (const FileCase& f : files) EXPECT_EQ(fs::exists(folder / f.name), f.kept) << f.name;
  EXPECT_EQ(Contents(folder / "data.txt"), "kept");
}

// A file name may take all the 255 bytes the system allows, whatever the
// temporary name adds to it. A killed save of such a file leaves its
// temporary, which the next save removes; that of another long name with
// the same first bytes stays.
TEST_F(AtomicFileTest, ANameOfUpTo255BytesIsWrittenAndItsTemporaryTidied) {
  std::string gone;
  ASSERT_NO_FATAL_FAILURE(GoneProcess(gone));
  // The temporary name of a write, seen while it is made.
  const auto temporaryOf = [this](const fs::path& target) {
    std::string temporary;
    int32_t ioCode = 0;
    const bool written = WriteFileAtomically(
        target,
        [this, &temporary](const AtomicFileWriter& write) {
          for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().ends_with(".tmp")) temporary = entry.path().filename().string();
          return write("saved");
        },
        ioCode);
    EXPECT_TRUE(written) << target.filename().string().size() << " bytes, I/O error " << ioCode;
    EXPECT_EQ(Contents(target), "saved");
    return temporary;
  };
  for (const size_t length : {200u, 201u, 247u, 255u}) {
    SCOPED_TRACE(length);
    const std::string stem(length - 4, 'n');
    const std::string temporary = temporaryOf(folder / (stem + ".ZOL"));
    ASSERT_FALSE(temporary.empty());
    EXPECT_LE(temporary.size(), 255u);
    const std::string other = temporaryOf(folder / (stem.substr(1) + "m.ZOL"));
    // The temporaries as a killed save would have left them.
    const auto left = [&gone](const std::string& name) {
      const size_t count = name.rfind('.', name.size() - 5);
      const size_t pid = name.rfind('.', count - 1);
      return name.substr(0, pid + 1) + gone + name.substr(count);
    };
    std::ofstream(folder / left(temporary)) << "left";
    std::ofstream(folder / left(other)) << "left";
    int32_t ioCode = 0;
    ASSERT_TRUE(WriteFileAtomically(folder / (stem + ".ZOL"), "again", ioCode));
    EXPECT_FALSE(fs::exists(folder / left(temporary)));
    EXPECT_TRUE(fs::exists(folder / left(other)));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
}

TEST_F(AtomicFileTest, ReplacesAndCreatesKeepingTheOldFilesPermissions) {
  int32_t ioCode = 0;
  ASSERT_TRUE(WriteFileAtomically(file, "a much longer old content", ioCode));
  ::chmod(file.c_str(), 0640);
  ASSERT_TRUE(WriteFileAtomically(file, "new", ioCode));
  EXPECT_EQ(Contents(file), "new");
  struct stat status {};
  ASSERT_EQ(::stat(file.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0640U);

  // A link stays a link; the file it names gets the content.
  const fs::path link = folder / "link.txt";
  fs::create_symlink(file, link);
  ASSERT_TRUE(WriteFileAtomically(link, "through the link", ioCode));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Contents(file), "through the link");
  EXPECT_EQ(EntriesInFolder(), 2U);
}

// In a folder everybody may write (with the sticky bit, as the system's
// temporary folder), another user can leave a link to a file of this
// user's, and a save through it would replace that file. Such a link is
// refused as the kernel refuses to follow it, at the end of the name or on
// the way; one of the user's own or of the folder's owner is followed, and
// so is any link in a folder that is not shared so.
TEST_F(AtomicFileTest, ALinkAnotherUserLeftInASharedFolderIsNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give links and folders to other users";
  constexpr uid_t kLinkMaker = 4321;
  constexpr uid_t kFolderOwner = 4322;
  const struct Case {
    const char* name;
    mode_t folderMode;
    uid_t linkOwner;
    bool refused;
  } cases[] = {
      {"another user's link in a shared folder", 01777, kLinkMaker, true},
      {"the user's own link there", 01777, ::geteuid(), false},
      {"the folder owner's link there", 01777, kFolderOwner, false},
      {"another user's link in a folder without the sticky bit", 0777, kLinkMaker, false},
      {"another user's link where only the owner's group may write", 01775, kLinkMaker, false},
  };
  const fs::path victim = folder / "victim";
  const fs::path precious = victim / "precious.txt";
  const fs::path shared = folder / "shared";
  // The names written: a link to the file, a link to its folder on the way,
  // and a link of the user's own that leads to the first.
  const std::vector<fs::path> names = {shared / "out.txt", shared / "dir" / "precious.txt", shared / "mine.txt"};
  const struct Writer {
    const char* name;
    std::function<bool(const fs::path&, int32_t&)> write;
    std::string after;  // what Precious then holds
  } writers[] = {
      {"save", [](const fs::path& name, int32_t& io) { return WriteFileAtomically(name, "overwritten", io); },
       "overwritten"},
      {"append", [](const fs::path& name, int32_t& io) { return AppendFileAtomically(name, "+added", io); },
       "precious+added"},
  };
  for (const Case& c : cases) {
    for (const Writer& w : writers) {
      for (const fs::path& name : names) {
        SCOPED_TRACE(std::string(c.name) + ", " + w.name + " " + name.lexically_relative(folder).string());
        fs::remove_all(shared);
        fs::remove_all(victim);
        fs::create_directories(victim);
        std::ofstream(precious) << "precious";
        fs::create_directory(shared);
        ASSERT_EQ(::chown(shared.c_str(), kFolderOwner, kFolderOwner), 0);
        ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
        fs::create_symlink(precious, shared / "out.txt");
        fs::create_symlink(victim, shared / "dir");
        fs::create_symlink("out.txt", shared / "mine.txt");
        for (const char* link : {"out.txt", "dir"})
          ASSERT_EQ(::lchown((shared / link).c_str(), c.linkOwner, c.linkOwner), 0);

        int32_t ioCode = 0;
        EXPECT_EQ(w.write(name, ioCode), !c.refused);
        EXPECT_EQ(Contents(precious), c.refused ? "precious" : w.after);
        if (c.refused) { EXPECT_EQ(ioCode, kIOUntrustedLink); }
        // The links stay links, and nothing is left beside them or the file.
        EXPECT_TRUE(fs::is_symlink(shared / "out.txt") && fs::is_symlink(shared / "dir"));
        EXPECT_EQ(std::distance(fs::directory_iterator(shared), {}), 3);
        EXPECT_EQ(std::distance(fs::directory_iterator(victim), {}), 1);
      }
    }
  }
}

// Permissions given for the new file hold for a file made and for one
// replaced (a distributable program gets the running program's).
TEST_F(AtomicFileTest, GivenPermissionsAreTheNewFilesFromTheStart) {
  int32_t ioCode = 0;
  struct stat status {};
  ASSERT_TRUE(WriteFileAtomically(file, "made", ioCode, 0750));
  ASSERT_EQ(::stat(file.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0750U);
  ::chmod(file.c_str(), 0600);
  ASSERT_TRUE(WriteFileAtomically(file, "replaced", ioCode, 0755));
  ASSERT_EQ(::stat(file.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0755U);
  EXPECT_EQ(Contents(file), "replaced");
}

TEST_F(AtomicFileTest, WhatCannotBeReplacedIsReportedAndLeftAlone) {
  int32_t ioCode = 0;
  // Each failure is told by its own cause: the folder that is missing, a
  // folder where the file should be, a file that may not be written.
  EXPECT_FALSE(WriteFileAtomically(folder / "no" / "doc.txt", "x", ioCode));
  EXPECT_EQ(ioCode, kIOPathNotFound);
  const fs::path sub = folder / "sub";
  fs::create_directory(sub);
  EXPECT_FALSE(WriteFileAtomically(sub, "x", ioCode));
  EXPECT_EQ(ioCode, EISDIR);
  EXPECT_TRUE(fs::is_directory(sub));
  if (::geteuid() != 0) {  // the superuser may write anything
    ASSERT_TRUE(WriteFileAtomically(file, "kept", ioCode));
    ::chmod(file.c_str(), 0444);
    EXPECT_FALSE(WriteFileAtomically(file, "x", ioCode));
    EXPECT_EQ(ioCode, kIOAccessDenied);
    EXPECT_EQ(Contents(file), "kept");
  }
}

}  // namespace
