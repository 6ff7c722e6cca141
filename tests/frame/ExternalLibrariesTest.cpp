// The loaders of external routines: what each kind of file registers, the
// first registration of a name winning, and the messages of files that fail.
#include "frame/ExternalLibraries.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "../common/CoreTest.h"
#include "../common/ExternalFixture.h"
#include "../common/FileText.h"
#include "../common/ScopedEnvironment.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/ShortStrings.h"
#include "foundation/TextFiles.h"
#include "frame/UserLibraries.h"
#include "language/ExternalRoutines.h"

namespace fs = std::filesystem;

namespace {

class ExternalLibrariesTest : public CoreTest {
 protected:
  void SetUp() override {
    start = fs::current_path();
    ErrCode = 0;
  }
  void TearDown() override {
    fs::current_path(start);
    Program.ProgramDir.clear();
    Program.FolderList.clear();
  }

  static std::vector<std::string> Names(bool functions) {
    std::vector<std::string> names;
    if (functions)
      for (const auto& f : ExternalRoutines.ExternalFuncList) names.push_back(f->Name);
    else
      for (const auto& p : ExternalRoutines.ExternalProcList) names.push_back(p->Name);
    return names;
  }

  ExternalFolder libs{"extlibs"};
  // Verdicts on the libraries probed here are kept with them: one kept by
  // another run would spare a damaged copy its probe.
  ScopedEnvironment cacheHome{"XDG_CACHE_HOME", (libs.root / "cache").string()};
  fs::path start;
};

TEST_F(ExternalLibrariesTest, ListingLibraryRegistersEveryNamedRoutineOfEachKind) {
  libs.Copy("sub/libzolxt.so");
  LoadExternalLibraryFile(libs.root / "sub", "libzolxt.so");
  EXPECT_EQ(ErrCode, 0);
  ASSERT_EQ(Names(true), (std::vector<std::string>{"TWICE", "CWDOK"}));
  // The empty piece between POLAR and SPLIT registers nothing.
  ASSERT_EQ(Names(false), (std::vector<std::string>{"POLAR", "SPLIT", "SUMS"}));
  EXPECT_EQ(ExternalRoutines.ExternalFuncList[0]->FirstOfLibrary, 1);
  EXPECT_EQ(ExternalRoutines.ExternalFuncList[1]->FirstOfLibrary, 0);
  EXPECT_EQ(ExternalRoutines.ExternalProcList[0]->FirstOfLibrary, 0);
  EXPECT_EQ(ExternalRoutines.ExternalFuncList[1]->Index, 2);
  EXPECT_EQ(ExternalRoutines.ExternalProcList[2]->Index, 3);
  EXPECT_EQ(ExternalRoutines.ExternalProcList[0]->FortranStyle, 0);
  EXPECT_EQ(ExternalRoutines.ExternalProcList[2]->FortranStyle, 1);
  EXPECT_NE(ExternalRoutines.ExternalProcList[2]->FortranEntry, nullptr);
  EXPECT_EQ(ExternalRoutines.ExternalFuncList[0]->Folder, ZolTextFromPath(libs.root / "sub"));
  EXPECT_EQ(ExternalRoutines.ExternalFuncList[0]->HelpFile,
            UpperCaseText(ZolTextFromPath(libs.root / "sub" / "libzolxt")) + ".HLP");
}

TEST_F(ExternalLibrariesTest, SameFunctionInUserLibAndTheExtraFolderRegistersOnceFromUserLib) {
  libs.Copy("USERLIB/TWICE.DLF");
  libs.Copy("extra/TWICE.DLF");
  Program.ProgramDir = libs.root;
  Program.FolderList = {"", ZolTextFromPath(libs.root / "extra")};
  ReadExternals();
  ASSERT_EQ(Names(true), std::vector<std::string>{"TWICE"});
  EXPECT_EQ(ExternalRoutines.ExternalFuncList[0]->Folder, ZolTextFromPath(libs.root / "USERLIB"));
  EXPECT_EQ(ExternalRoutines.ExternalFuncList[0]->FilePath, ZolTextFromPath(libs.root / "USERLIB" / "TWICE.DLF"));
  // The built-in property procedure comes after the user libraries.
  ASSERT_EQ(Names(false), std::vector<std::string>{"ZOLREFP6"});
  EXPECT_EQ(ExternalRoutines.ExternalProcList[0]->Builtin, BuiltinProcedure::ExtProp);
  EXPECT_EQ(fs::current_path(), start);
}

TEST_F(ExternalLibrariesTest, UserRoutineNamedZolrefp6TakesTheName) {
  // An array procedure without its entry is registered all the same.
  libs.Copy("USERLIB/zolrefp6.FDL");
  Program.ProgramDir = libs.root;
  ReadExternals();
  ASSERT_EQ(Names(false), std::vector<std::string>{"ZOLREFP6"});
  EXPECT_EQ(ExternalRoutines.ExternalProcList[0]->Builtin, BuiltinProcedure::None);
  EXPECT_EQ(ExternalRoutines.ExternalProcList[0]->FortranEntry, nullptr);
}

// Single-routine files whose library or entry is missing register nothing
// and say why; a listing library that does not load is passed over, unless
// it is damaged: the system's loader would not survive it.
TEST_F(ExternalLibrariesTest, FailingFilesRegisterNothing) {
  struct Row {
    const char* file;
    std::string content;  // empty: the test library
    int32_t message;
    const char* text;  // the start of the message
  };
  const std::string truncated = FileText(ZOL_TEST_LIBZOLXT).substr(0, 3000);
  for (const Row& row : {Row{"X.DLF", "not a library at all", kMsgImportReadError, "Unexpected error "},
                         Row{"NOPE.DLF", "", 407, "Did not find function NOPE"},
                         Row{"NOPE.DLP", "", 408, "Did not find procedure NOPE"},
                         Row{"BROKEN.DLL", "not a library at all", 0, ""},
                         Row{"CUT.DLF", truncated, kMsgImportReadError,
                             "Unexpected error (truncated or damaged file) occurred while reading CUT.DLF"},
                         Row{"libcut.so", truncated, kMsgImportReadError,
                             "Unexpected error (truncated or damaged file) occurred while reading libcut.so"}}) {
    SCOPED_TRACE(row.file);
    ErrCode = 0;
    MessageText.clear();
    if (row.content.empty()) libs.Copy(row.file);
    else libs.Write(row.file, row.content);
    LoadOneLibraryFile(libs.root / row.file);
    EXPECT_EQ(ErrCode, row.message);
    EXPECT_EQ(MessageText.rfind(row.text, 0), 0u) << MessageText;
    if (row.message == 0) {
      EXPECT_EQ(MessageText, "");
    }
    EXPECT_TRUE(ExternalRoutines.ExternalFuncList.empty() && ExternalRoutines.ExternalProcList.empty());
  }
}

// The file offset and size of the section Name of a 64-bit ELF image.
std::pair<size_t, size_t> Section(const std::string& image, const std::string& name) {
  const auto get = [&image](size_t at, size_t width) {
    uint64_t value = 0;
    std::memcpy(&value, image.data() + at, width);
    return static_cast<size_t>(value);
  };
  const size_t table = get(40, 8), entry = get(58, 2), count = get(60, 2), names = get(62, 2);
  const size_t strings = get(table + names * entry + 24, 8);
  for (size_t i = 0; i < count; ++i) {
    const size_t header = table + i * entry;
    if (image.compare(strings + get(header, 4), name.size() + 1, name.c_str(), name.size() + 1) == 0)
      return {get(header + 24, 8), get(header + 32, 8)};
  }
  return {0, 0};
}

// The file offset of the value of the dynamic entry Tag.
size_t DynamicEntry(const std::string& image, size_t dynamic, size_t bytes, uint64_t tag) {
  for (size_t at = dynamic; at + 16 <= dynamic + bytes; at += 16) {
    uint64_t found = 0;
    std::memcpy(&found, image.data() + at, 8);
    if (found == tag) return at + 8;
  }
  return 0;
}

// Headers can look sound while the relocations or the dynamic section are
// not, and the system's loader acts on those inside the process: a single
// flipped bit ends it there. Each such library is loaded in a child first and
// refused, with what the child met; the program goes on.
TEST_F(ExternalLibrariesTest, ADamagedLibraryIsRefusedAndNeverEndsTheProgram) {
  const std::string library = FileText(ZOL_TEST_LIBZOLXT_PLAIN);
  ASSERT_EQ(library[4], 2) << "the test expects a 64-bit library";
  const auto [relocations, relocationBytes] = Section(library, ".rela.dyn");
  const auto [dynamic, dynamicBytes] = Section(library, ".dynamic");
  ASSERT_GE(relocationBytes, 24u);
  ASSERT_GE(dynamicBytes, 16u);
  ASSERT_NE(DynamicEntry(library, dynamic, dynamicBytes, 6), 0u);
  const auto flipped = [&library](size_t byte, int bit) {
    std::string image = library;
    image[byte] = static_cast<char>(image[byte] ^ (1 << bit));
    return image;
  };
  // What lands outside the library is refused before any loading, the same
  // wherever the library would be mapped; the rest is the loader's to tell.
  const std::string outside = "Unexpected error (truncated or damaged file)";
  const struct Case {
    const char* name;
    std::string image;
    std::string message;  // its start
  } cases[] = {
      // The first relocation's target moved 16 MiB away, outside the library.
      {"OneBitOfTheFirstRelocationsTarget", flipped(relocations + 3, 0), outside},
      {"OneBitOfTheFirstRelocationsType", flipped(relocations + 8, 3), "Unexpected error ("},
      // The symbol table's address moved 16 MiB away.
      {"OneBitOfTheSymbolTablesAddress", flipped(DynamicEntry(library, dynamic, dynamicBytes, 6) + 3, 0), outside},
  };
  for (const Case& c : cases) {
    for (const char* file : {"TWICE.DLF", "libtwice.so"}) {
      SCOPED_TRACE(std::string(c.name) + " as " + file);
      ErrCode = 0;
      MessageText.clear();
      libs.Write(file, c.image);
      LoadOneLibraryFile(libs.root / file);
      EXPECT_EQ(ErrCode, kMsgImportReadError) << MessageText;
      EXPECT_EQ(MessageText.rfind(c.message, 0), 0u) << MessageText;
      EXPECT_TRUE(MessageText.ends_with(") occurred while reading " + std::string(file))) << MessageText;
      EXPECT_TRUE(ExternalRoutines.ExternalFuncList.empty() && ExternalRoutines.ExternalProcList.empty());
      fs::remove(libs.root / file);
    }
  }
  // Copies with a few bytes changed anywhere, as a damaged disk or download
  // leaves them: each loads or is refused, and the program is still here.
  uint32_t seed = 12345;
  const auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  for (int copy = 0; copy < 40; ++copy) {
    std::string image = library;
    const int changes = 1 + static_cast<int>(next() % 6);
    for (int k = 0; k < changes; ++k) image[(next() >> 8) % image.size()] = static_cast<char>(next() >> 16);
    SCOPED_TRACE(copy);
    ErrCode = 0;
    ReleaseExternalLibraries();
    const fs::path file = libs.Write("libcopy" + std::to_string(copy) + ".so", image);
    LoadOneLibraryFile(file);
    // Refused as damaged, or loaded without the routine its list names.
    EXPECT_TRUE(ErrCode == 0 || ErrCode == kMsgImportReadError || ErrCode == 407 || ErrCode == 408) << ErrCode;
  }
}

// A FIFO would hold the loader, or the look before it, for ever.
TEST_F(ExternalLibrariesTest, ALibraryThatIsNoPlainFileIsRefusedAtOnce) {
  for (const char* file : {"TWICE.DLF", "libx.so", "POLAR.DLP"}) {
    SCOPED_TRACE(file);
    ErrCode = 0;
    ASSERT_EQ(mkfifo((libs.root / file).c_str(), 0600), 0);
    alarm(60);
    LoadOneLibraryFile(libs.root / file);
    alarm(0);
    EXPECT_EQ(ErrCode, kMsgImportReadError);
    EXPECT_EQ(MessageText, "Unexpected error (not a regular file) occurred while reading " + std::string(file));
  }
}

TEST_F(ExternalLibrariesTest, ScanShowsTheLoaderReasonNamingTheFileAndGoesOn) {
  libs.Write("USERLIB/X.DLF", std::string(100, 'x'));
  libs.Copy("USERLIB/TWICE.DLF");
  Program.ProgramDir = libs.root;
  ReadExternals();
  ASSERT_EQ(platform.boxes.size(), 1u);
  const std::string& text = platform.boxes[0].text;
  EXPECT_EQ(text.rfind("Unexpected error ", 0), 0u) << text;
  EXPECT_NE(text.find("invalid ELF header"), std::string::npos) << text;
  EXPECT_EQ(text.substr(text.size() - 29), " occurred while reading X.DLF");
  EXPECT_EQ(Names(true), std::vector<std::string>{"TWICE"});
  EXPECT_EQ(ErrCode, 0);
}

// A data file of JANAF, in any case, serves the procedure without loading.
TEST_F(ExternalLibrariesTest, JanafDataFileRegistersTheBuiltinProcedure) {
  libs.Write("USERLIB/janaf.dlp", "data of another system");
  Program.ProgramDir = libs.root;
  ReadExternals();
  ASSERT_EQ(Names(false), (std::vector<std::string>{"JANAF", "ZOLREFP6"}));
  EXPECT_EQ(ExternalRoutines.ExternalProcList[0]->Builtin, BuiltinProcedure::Janaf);
  EXPECT_EQ(ExternalRoutines.ExternalProcList[0]->Folder, ZolTextFromPath(libs.root / "USERLIB"));
  EXPECT_TRUE(platform.boxes.empty());
}

}  // namespace
