// Distributable programs: the file that packs a program with its documents,
// and what the program finds in itself when it runs.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "documents/DistributableInfoFile.h"
#include "foundation/DistributableTrailer.h"
#include "documents/DistributableWriter.h"
#include "documents/DocumentFiles.h"
#include "documents/EmbeddedDocuments.h"
#include "documents/MacroInterpreter.h"
#include "foundation/BinaryIO.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "frame/Defaults.h"
#include "language/NamedConstants.h"
#include "language/UnitsTable.h"
#include "tests/documents/DocumentsFixture.h"

namespace {

const fs::path kResources = fs::path(ZOL_TEST_DATA_DIR) / ".." / ".." / "resources";

class DistributableTest : public DocumentsTest {
 protected:
  void SetUp() override {
    DocumentsTest::SetUp();
    ASSERT_TRUE(ReadUnitsFile(kResources / "UNITS.TXT"));
    fs::copy_file(kResources / "Constants.txt", root / "Constants.txt");
    DefaultsBlockWriter = DefaultsBlockBytes;
    // A stand-in program: 1,000 bytes that no document holds.
    std::string bytes(1000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + 3);
    program = Write("zolstub", bytes);
    fs::permissions(program, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    window.SetEquationsText("x+y=3\r\nx-y=1\r\n");
    ASSERT_TRUE(SaveDocument(root / "A.ZOL", false, false, false));
    window.SetEquationsText("r=2\r\na=pi*r^2\r\n");
    ASSERT_TRUE(SaveDocument(root / "B.ZOL", false, false, false));
    fs::create_directory(root / "dist");
    setup.Pages[1].FileName = (root / "A.ZOL").string();
    setup.Pages[1].MenuText = "  Two lines";
    setup.Pages[3].FileName = (root / "B.ZOL").string();
    setup.Pages[3].Options = {0, 1, 1, 0, 1, 1, 0, 0, 1};
    setup.ShowMessage = true;
    setup.Message = "Welcome";
  }
  void TearDown() override {
    UnitsTable.UnitConvList.clear();
    ConstantList.clear();
    Program.StdAloneInfo.clear();
    RunState.DocumentIndex = 1;
    DefaultsBlockWriter = nullptr;
    DocumentsTest::TearDown();
  }

  static const uint8_t* Bytes(const std::string& s, size_t at = 0) {
    return reinterpret_cast<const uint8_t*>(s.data()) + at;
  }

  fs::path program;
  DistributableSetupRec setup;
};

TEST_F(DistributableTest, FileHoldsProgramUnitsDocumentsConstantsDefaultsAndTrailer) {
  const fs::path target = root / "dist" / "pump";
  ASSERT_TRUE(WriteDistributable(program, target, setup)) << ErrCode;
  const std::string file = Read(target);
  const std::string a = Read(root / "A.ZOL");
  const std::string b = Read(root / "B.ZOL");
  ASSERT_GT(file.size(), 1000 + kTrailerSize + 4);
  EXPECT_EQ(file.substr(0, 1000), Read(program));
  const size_t trailerAt = file.size() - 4 - kTrailerSize;
  const uint8_t* t = Bytes(file, trailerAt);

  EXPECT_EQ(GetInt16(t), 2);
  EXPECT_EQ(GetInt32(t + 1027), 1000);
  EXPECT_EQ(GetInt32(t + 1031), 1000);
  EXPECT_EQ(GetInt16(t + 1039), 2);
  EXPECT_EQ(GetShortString(t + 1041, 80), "A.ZOL");
  EXPECT_EQ(GetShortString(t + 1122, 80), "B.ZOL");
  EXPECT_EQ(GetShortString(t + 1527, 128), "Two lines");

  const int16_t units = GetInt16(Bytes(file, 1000));
  EXPECT_EQ(units, static_cast<int16_t>(UnitsTable.UnitConvList.size()));
  const int32_t aAt = GetInt32(t + 2301);
  EXPECT_EQ(aAt, 1002 + 132 * units);
  if (units == 176) {
    EXPECT_EQ(aAt, 24234);
  }
  EXPECT_EQ(file.substr(aAt, a.size()), a);
  const int32_t bAt = GetInt32(t + 2305);
  EXPECT_EQ(bAt, aAt + static_cast<int32_t>(a.size()));
  EXPECT_EQ(file.substr(bAt, b.size()), b);
  EXPECT_EQ(GetInt32(t + 2309), 0);

  // Page 4's document is the second, with page 4's options.
  const std::array<uint8_t, 9> expected = {0, 1, 1, 0, 1, 1, 0, 0, 1};
  for (int j = 0; j < 9; ++j) {
    EXPECT_EQ(t[2810 + 6 * j + 2], expected[j]) << j;
    EXPECT_EQ(t[2810 + 6 * j + 1], j <= 2 ? 1 : 0) << j;
  }

  const int32_t constantsAt = GetInt32(t + 3330);
  EXPECT_EQ(constantsAt, bAt + static_cast<int32_t>(b.size()));
  EXPECT_EQ(file.substr(constantsAt, GetInt32(t + 3334)), Read(root / "Constants.txt"));

  const int32_t defaultsAt = GetInt32(t + 1035);
  EXPECT_EQ(defaultsAt + kDefaultsBlockSize, trailerAt);
  std::string defaults;
  DefaultsBlockBytes(defaults);
  EXPECT_EQ(file.substr(defaultsAt, kDefaultsBlockSize), defaults);

  EXPECT_EQ(file.substr(file.size() - 4), std::string("\x15\xCD\x5B\x07", 4));
  EXPECT_EQ(fs::status(target).permissions(), fs::status(program).permissions());

  const DistributableTrailerRec decoded = DecodeTrailer(t);
  EXPECT_EQ(decoded.Message, "Welcome");
  EXPECT_TRUE(decoded.ShowMessage);
  EXPECT_EQ(DecodeTrailer(EncodeTrailer(decoded).data()), decoded);
}

TEST_F(DistributableTest, TrailerRoundTripKeepsEveryFieldAndCutsLongTexts) {
  DistributableTrailerRec t;
  t.ShowMessage = true;
  t.Message = std::string(1023, 'm');
  t.ProgramSize = 123456;
  t.UnitsPosition = 123456;
  t.DefaultsPosition = 987654;
  t.DocumentCount = 5;
  for (int k = 0; k < 5; ++k) {
    t.FileNames[k] = "DOC" + std::to_string(k) + ".ZOL";
    t.MenuTexts[k] = std::string(128, static_cast<char>('a' + k));
    t.Positions[k] = 200000 + k;
    t.HelpFiles[k] = "..\\H" + std::to_string(k);
    for (int j = 0; j < 9; ++j) t.Options[k][j] = (j + k) % 2;
  }
  t.Splash = {"one", "two", "three"};
  t.ConstantsPosition = 555;
  t.ConstantsLength = 66;
  EXPECT_EQ(DecodeTrailer(EncodeTrailer(t).data()), t);

  DistributableTrailerRec longer = t;
  longer.Message += "overflow";
  longer.FileNames[0] = std::string(100, 'f');
  const DistributableTrailerRec cut = DecodeTrailer(EncodeTrailer(longer).data());
  EXPECT_EQ(cut.Message, t.Message);
  EXPECT_EQ(cut.FileNames[0], std::string(80, 'f'));
  EXPECT_EQ(cut.MenuTexts[1], t.MenuTexts[1]);
}

TEST_F(DistributableTest, HelpFilesAreStoredRelativeToTheProgram) {
  struct Case {
    const char* typed;
    const char* stored;
  } cases[] = {
      {"C:\\BOOK\\CH1\\P1.HLP", "..\\CH1\\P1.HLP"},
      {"D:\\COURSE\\WEEK2\\LAB.HLP", "..\\WEEK2\\LAB.HLP"},
      {"P1.HLP", "..\\P1.HLP"},
      {"  ..\\GUIDE.HLP ", "..\\GUIDE.HLP"},
      {"\\TOP.HLP", "TOP.HLP"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(HelpFileRelativeForm(c.typed), c.stored) << c.typed;

  const fs::path dist = root / "dist";
  std::vector<std::string> shipped;
  EXPECT_EQ(StoredHelpFile((dist / "help" / "pump.htm").string(), dist, &shipped), "..\\help\\pump.htm");
  EXPECT_TRUE(shipped.empty());
  EXPECT_EQ(StoredHelpFile("/elsewhere/notes.txt", dist, &shipped), "..\\notes.txt");
  EXPECT_EQ(shipped, std::vector<std::string>{"/elsewhere/notes.txt"});
  EXPECT_EQ(StoredHelpFile("D:\\COURSE\\WEEK2\\LAB.HLP", dist, &shipped), "..\\WEEK2\\LAB.HLP");

  setup.Pages[1].HelpFile = "/elsewhere/notes.txt";
  setup.Pages[3].HelpFile = (dist / "help" / "pump.htm").string();
  EXPECT_EQ(DistributableNoticeFiles(setup, dist / "pump"), std::vector<std::string>{"/elsewhere/notes.txt"});
}

TEST_F(DistributableTest, RefusedOrFailedWritesLeaveNothing) {
  struct Case {
    const char* name;
    std::string target;
    const char* missingDocument;  // set on page 1
    bool defaultsFail;
    int32_t error;
  } cases[] = {
      {"missing document", "dist/pump", "nowhere.ZOL", false, kMsgFileNotFound},
      {"over a document", "A.ZOL", "", false, kMsgDistributableTarget},
      {"over the program", "zolstub", "", false, kMsgDistributableTarget},
      {"text file name", "dist/notes.txt", "", false, kMsgDistributableTarget},
      {"library name", "dist/x.lib", "", false, kMsgDistributableTarget},
      {"failure half-way", "dist/pump", "", true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DistributableSetupRec s = setup;
    if (*c.missingDocument) s.Pages[0].FileName = (root / c.missingDocument).string();
    DefaultsBlockWriter = [&](std::string& block) {
      if (c.defaultsFail) RaiseIOError(kIODiskFull);
      return c.defaultsFail ? false : DefaultsBlockBytes(block);
    };
    const fs::path target = root / c.target;
    const bool existed = fs::exists(target);
    const std::string before = existed ? Read(target) : std::string();
    EXPECT_FALSE(WriteDistributable(program, target, s));
    EXPECT_EQ(ErrCode, c.error > 0 ? c.error : kMsgDiskFull);
    EXPECT_EQ(fs::exists(target), existed);
    if (existed) {
      EXPECT_EQ(Read(target), before);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "dist"), fs::directory_iterator()), 0);
  }
}

TEST_F(DistributableTest, RunningProgramFindsItsDocumentsConstantsAndHelp) {
  setup.Pages[3].HelpFile = (root / "dist" / "help" / "pump.htm").string();
  const fs::path target = root / "dist" / "pump";
  ASSERT_TRUE(WriteDistributable(program, target, setup));
  UnitsTable.UnitConvList.clear();
  Program.ProgramFileName = target;
  Program.ProgramDir = root / "elsewhere";

  ASSERT_EQ(ReadDistributableTrailer(target), ProgramFileKind::kDistributable);
  EXPECT_TRUE(RunState.DistributableMode);
  EXPECT_EQ(Program.ProgramDir, root / "dist");
  LoadUnitConversions();
  EXPECT_FALSE(UnitsTable.UnitConvList.empty());
  LoadConstants();
  EXPECT_GT(NamedConstantCount(), 0);

  EXPECT_EQ(EmbeddedDocumentCount(), 2);
  EXPECT_EQ(FindEmbeddedDocument("b.zol"), 2);
  EXPECT_EQ(FindEmbeddedDocument("C.ZOL"), 0);
  struct Case {
    int32_t asked;
    int32_t opened;
    const char* text;
  } cases[] = {{2, 2, "r=2\r\na=pi*r^2\r\n"}, {1, 1, "x+y=3\r\nx-y=1\r\n"}, {5, 2, "r=2\r\na=pi*r^2\r\n"}};
  for (const Case& c : cases) {
    window.SetEquationsText("");
    ASSERT_TRUE(OpenEmbeddedDocument(c.asked)) << ErrCode;
    EXPECT_EQ(RunState.DocumentIndex, c.opened);
    EXPECT_EQ(window.EquationsText(), c.text);
  }

  RunState.DocumentIndex = 2;
  EXPECT_EQ(StdAloneHelpFile(), root / "dist" / "help" / "pump.htm");
  RunState.DocumentIndex = 1;
  EXPECT_TRUE(StdAloneHelpFile().empty());
}

TEST_F(DistributableTest, MacrosOpenOnlyEmbeddedDocumentsAndWriteNone) {
  ASSERT_TRUE(WriteDistributable(program, root / "dist" / "pump", setup));
  Program.ProgramFileName = root / "dist" / "pump";
  ASSERT_EQ(ReadDistributableTrailer(Program.ProgramFileName), ProgramFileKind::kDistributable);
  Write("other.txt", "z=1\r\n");
  struct Case {
    const char* line;
    int32_t error;
    const char* text;  // the equations afterwards
  } cases[] = {
      {"OPEN b.zol", 0, "r=2\r\na=pi*r^2\r\n"},
      {"OPEN other.txt", kMsgFileNotFound, "r=2\r\na=pi*r^2\r\n"},
      {"OPEN A.ZOL", 0, "x+y=3\r\nx-y=1\r\n"},
      {"SAVE copy.ZOL", kMsgUnrecognizedCommand, "x+y=3\r\nx-y=1\r\n"},
      {"MERGE other.txt", kMsgUnrecognizedCommand, "x+y=3\r\nx-y=1\r\n"},
      {"NEW", kMsgUnrecognizedCommand, "x+y=3\r\nx-y=1\r\n"},
      {"LOADLIB other.txt", kMsgUnrecognizedCommand, "x+y=3\r\nx-y=1\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ErrCode = 0;
    bool handled = false;
    DoMacroCommand(c.line, handled);
    EXPECT_EQ(ErrCode, c.error);
    EXPECT_EQ(window.EquationsText(), c.text);
  }
  EXPECT_FALSE(fs::exists(root / "copy.ZOL"));
}

TEST_F(DistributableTest, InformationFileKeepsTheSetupAndAnOldOneLacksTheNinthOption) {
  // The file keeps the names as typed, whatever the temporary folder: a
  // document's name holds at most 80 characters there.
  setup.ExeName = "/work/dist/pump";
  setup.Pages[1].FileName = "/work/A.ZOL";
  setup.Pages[3].FileName = "/work/B.ZOL";
  setup.Pages[3].HelpFile = "/elsewhere/notes.txt";
  setup.Splash[1] = "second line";
  ASSERT_TRUE(SaveDistributableInfo(root / "pump.MDI", setup));
  DistributableSetupRec loaded;
  ASSERT_TRUE(LoadDistributableInfo(root / "pump.MDI", loaded));
  EXPECT_EQ(loaded, setup);

  std::string image = EncodeDistributableInfo(setup);
  ASSERT_EQ(image.size(), 256 + kTrailerSize);
  EXPECT_EQ(GetInt16(Bytes(image, 256 + 1039)), 5);
  EXPECT_EQ(GetInt32(Bytes(image, 256 + 1027)), 0);
  image[256] = 1;  // version 1
  ASSERT_TRUE(DecodeDistributableInfo(image, loaded));
  EXPECT_EQ(loaded.Pages[3].Options[kFitDiagramWindows], 0);
  EXPECT_EQ(loaded.Pages[3].Options[kMaximizeWindows], 1);

  EXPECT_FALSE(LoadDistributableInfo(root / "none.MDI", loaded));
  EXPECT_EQ(ErrCode, kMsgFileNotFound);
  EXPECT_FALSE(DecodeDistributableInfo(image.substr(0, 300), loaded));
}

}  // namespace
