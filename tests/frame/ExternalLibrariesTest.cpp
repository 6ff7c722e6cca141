// The loaders of external routines: what each kind of file registers, the
// first registration of a name winning, and the messages of files that fail.
#include "frame/ExternalLibraries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../common/CoreTest.h"
#include "../common/ExternalFixture.h"
#include "../common/FileText.h"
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
    ProgramDir.clear();
    FolderList.clear();
  }

  static std::vector<std::string> Names(bool functions) {
    std::vector<std::string> names;
    if (functions)
      for (const auto& f : ExternalFuncList) names.push_back(f->Name);
    else
      for (const auto& p : ExternalProcList) names.push_back(p->Name);
    return names;
  }

  ExternalFolder libs{"extlibs"};
  fs::path start;
};

TEST_F(ExternalLibrariesTest, ListingLibraryRegistersEveryNamedRoutineOfEachKind) {
  libs.Copy("sub/libzolxt.so");
  LoadExternalLibraryFile(libs.root / "sub", "libzolxt.so");
  EXPECT_EQ(ErrCode, 0);
  EXPECT_EQ(Names(true), (std::vector<std::string>{"TWICE", "CWDOK"}));
  // The empty piece between POLAR and SPLIT registers nothing.
  EXPECT_EQ(Names(false), (std::vector<std::string>{"POLAR", "SPLIT", "SUMS"}));
  EXPECT_EQ(ExternalFuncList[0]->FirstOfLibrary, 1);
  EXPECT_EQ(ExternalFuncList[1]->FirstOfLibrary, 0);
  EXPECT_EQ(ExternalProcList[0]->FirstOfLibrary, 0);
  EXPECT_EQ(ExternalFuncList[1]->Index, 2);
  EXPECT_EQ(ExternalProcList[2]->Index, 3);
  EXPECT_EQ(ExternalProcList[0]->FortranStyle, 0);
  EXPECT_EQ(ExternalProcList[2]->FortranStyle, 1);
  EXPECT_NE(ExternalProcList[2]->FortranEntry, nullptr);
  EXPECT_EQ(ExternalFuncList[0]->Folder, ZolTextFromPath(libs.root / "sub"));
  EXPECT_EQ(ExternalFuncList[0]->HelpFile, UpperCaseText(ZolTextFromPath(libs.root / "sub" / "libzolxt")) + ".HLP");
}

TEST_F(ExternalLibrariesTest, SameFunctionInUserLibAndTheExtraFolderRegistersOnceFromUserLib) {
  libs.Copy("USERLIB/TWICE.DLF");
  libs.Copy("extra/TWICE.DLF");
  ProgramDir = libs.root;
  FolderList = {"", ZolTextFromPath(libs.root / "extra")};
  ReadExternals();
  EXPECT_EQ(Names(true), std::vector<std::string>{"TWICE"});
  EXPECT_EQ(ExternalFuncList[0]->Folder, ZolTextFromPath(libs.root / "USERLIB"));
  EXPECT_EQ(ExternalFuncList[0]->FilePath, ZolTextFromPath(libs.root / "USERLIB" / "TWICE.DLF"));
  // The built-in property procedure comes after the user libraries.
  EXPECT_EQ(Names(false), std::vector<std::string>{"ZOLREFP6"});
  EXPECT_EQ(ExternalProcList[0]->Builtin, BuiltinProcedure::ExtProp);
  EXPECT_EQ(fs::current_path(), start);
}

TEST_F(ExternalLibrariesTest, UserRoutineNamedZolrefp6TakesTheName) {
  // An array procedure without its entry is registered all the same.
  libs.Copy("USERLIB/zolrefp6.FDL");
  ProgramDir = libs.root;
  ReadExternals();
  ASSERT_EQ(Names(false), std::vector<std::string>{"ZOLREFP6"});
  EXPECT_EQ(ExternalProcList[0]->Builtin, BuiltinProcedure::None);
  EXPECT_EQ(ExternalProcList[0]->FortranEntry, nullptr);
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
                             "Unexpected error (truncated or damaged file) occurred while reading LIBCUT.SO"}}) {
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
    EXPECT_TRUE(ExternalFuncList.empty() && ExternalProcList.empty());
  }
}

TEST_F(ExternalLibrariesTest, ScanShowsTheLoaderReasonNamingTheFileAndGoesOn) {
  libs.Write("USERLIB/X.DLF", std::string(100, 'x'));
  libs.Copy("USERLIB/TWICE.DLF");
  ProgramDir = libs.root;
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
  ProgramDir = libs.root;
  ReadExternals();
  ASSERT_EQ(Names(false), (std::vector<std::string>{"JANAF", "ZOLREFP6"}));
  EXPECT_EQ(ExternalProcList[0]->Builtin, BuiltinProcedure::Janaf);
  EXPECT_EQ(ExternalProcList[0]->Folder, ZolTextFromPath(libs.root / "USERLIB"));
  EXPECT_TRUE(platform.boxes.empty());
}

}  // namespace
