#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "documents/DocumentFiles.h"
#include "documents/TextDocument.h"
#include "foundation/MessageIds.h"
#include "tests/documents/DocumentsFixture.h"

namespace {

struct ConventionRec {
  char decimal, argument, equation;
};
constexpr ConventionRec kPoint{'.', ',', ';'};
constexpr ConventionRec kComma{',', ';', ':'};

void UseConvention(const ConventionRec& convention) {
  Numbers.DecimalSeparator = convention.decimal;
  Numbers.ArgSeparator = convention.argument;
  Numbers.EquationSeparator = convention.equation;
}

class TextDocumentTest : public DocumentsTest {};

// The same equations written in each convention, with a comment, a string, a
// quoted name, a directive and an accented name that must come through as
// they are.
const std::string kPointText =
    "{Pump \xE9tude, 1.5 kW; v0.2}\r\n$TabStops 0.5 1.5 in\r\n"
    "P=1.5E3; x=f(2.5,P)\r\nT=converttemp(C,K,25.5);s$='a,b'\r\n\xE9ta=\"1.5;2\"\r\n";
const std::string kCommaText =
    "{Pump \xE9tude, 1.5 kW; v0.2}\r\n$TabStops 0.5 1.5 in\r\n"
    "P=1,5E3: x=f(2,5;P)\r\nT=converttemp(C;K;25,5):s$='a,b'\r\n\xE9ta=\"1.5;2\"\r\n";

TEST_F(TextDocumentTest, SavedAndOpenedAgainGivesTheSameEquationsInBothConventions) {
  struct Case {
    const char* name;
    ConventionRec saved, opened;
    const std::string& text;
    const std::string& expected;
  } cases[] = {
      {"point to point", kPoint, kPoint, kPointText, kPointText},
      {"comma to comma", kComma, kComma, kCommaText, kCommaText},
      {"point to comma", kPoint, kComma, kPointText, kCommaText},
      {"comma to point", kComma, kPoint, kCommaText, kPointText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = root / "pump.txt";
    UseConvention(c.saved);
    window.SetEquationsText(c.text);
    RunState.DocumentSaved = false;
    ASSERT_TRUE(SaveDocument(file, false, false, false));
    EXPECT_TRUE(RunState.DocumentSaved);

    UseConvention(c.opened);
    window.SetEquationsText("");
    RunState.DocumentSaved = false;
    ASSERT_TRUE(OpenDocument(file));
    EXPECT_EQ(window.EquationsText(), c.expected);
    EXPECT_EQ(Numbers.SourceDecimalSeparator, c.saved.decimal);
    EXPECT_TRUE(RunState.DocumentSaved);
  }
}

TEST_F(TextDocumentTest, FileHoldsTheDirectiveTheTextAsUtf8AndANul) {
  UseConvention(kComma);
  ASSERT_TRUE(SaveTextFile(root / "x.txt", "x=1,5 {\xE9}"));
  EXPECT_EQ(Read(root / "x.txt"), std::string("{$DS,}x=1,5 {\xC3\xA9}\0", 17));
}

TEST_F(TextDocumentTest, ReadsFilesOfOtherPrograms) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string expected;
  } cases[] = {
      // Not valid UTF-8: the bytes are Windows-1252; no directive: the point.
      {"Windows-1252 without directive", "\xE9=1.5\r\n", "\xE9=1.5\r\n"},
      {"UTF-8 with line feeds", "\xEF\xBB\xBF\xC3\xA9=1.5\nx=2\n", "\xE9=1.5\r\nx=2\r\n"},
      {"closing NULs carry nothing", std::string("{$DS.}x=1\0\0", 11), "x=1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text;
    ASSERT_TRUE(LoadTextFile(Write("in.txt", c.bytes), text));
    EXPECT_EQ(text, c.expected);
    EXPECT_EQ(Numbers.SourceDecimalSeparator, '.');
  }
}

TEST_F(TextDocumentTest, FailuresAreLeftInErrCode) {
  // Far larger than any text the editor takes, and never read: the file is
  // sparse, so reading it whole would take long.
  const fs::path huge = root / "huge.txt";
  std::ofstream(huge) << "x=1";
  fs::resize_file(huge, 300'000'000);
  // 65,537 lines "x" with LF ends are 131,074 bytes but 196,611 characters
  // once the ends are CR LF, as the editor holds them.
  std::string lfLines;
  for (int i = 0; i < 65537; ++i) lfLines += "x\n";
  struct Case {
    const char* name;
    fs::path file;
    int32_t errCode;
  } cases[] = {
      {"missing", root / "missing.txt", kMsgFileNotFound},
      {"one character over", Write("big.txt", std::string(196609, 'x')), kMsgTextTooLarge},
      {"over once its line ends are CR LF", Write("lf.txt", lfLines), kMsgTextTooLarge},
      {"sparse 300 MB", huge, kMsgTextTooLarge},
      {"a device that never ends", "/dev/zero", kMsgDocumentReadError},
      {"a folder", root, kMsgDocumentReadError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ErrCode = 0;
    std::string text;
    EXPECT_FALSE(LoadTextFile(c.file, text));
    EXPECT_EQ(ErrCode, c.errCode);
  }
  EXPECT_TRUE(platform.boxes.empty());

  std::string text;
  lfLines.resize(lfLines.size() - 2);
  EXPECT_TRUE(LoadTextFile(Write("full.txt", lfLines), text));
  EXPECT_EQ(text.size(), 196608U);
}

// A character ZOL text cannot keep is never changed into another: with a
// person or without, the file is refused with its line named, and nothing
// is asked.
TEST_F(TextDocumentTest, CharactersThatCannotBeKeptRefuseTheFileWithOrWithoutAPerson) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* line;
  } cases[] = {
      {"NUL inside the text", std::string("{$DS.}x=1\r\ny=2\0z=3\0", 19), "2"},
      {"alpha in a UTF-8 comment", "x=1\ny=2\n{\xCE\xB1}\n", "3"},
      {"emoji after a kept accent", "\xC3\xA9=1\r\r{\xF0\x9F\x98\x80}", "3"},
      {"NUL in Windows-1252 bytes", std::string("\xE9=1\n\0\nx=2", 9), "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = Write("odd.txt", c.bytes);
    for (const bool silent : {false, true}) {
      SCOPED_TRACE(silent);
      RunState.SilentMode = silent;
      platform.boxes.clear();
      platform.QueueAnswer(kButtonYes);
      ErrCode = 0;
      std::string text = "before";
      EXPECT_FALSE(LoadTextFile(file, text));
      EXPECT_EQ(ErrCode, kMsgUnkeptCharacters);
      EXPECT_EQ(ErrParam[2], c.line);
      EXPECT_TRUE(platform.boxes.empty());
      EXPECT_EQ(text, "before");
    }
    RunState.SilentMode = false;
  }
}

// Opening such a file on the desktop leaves the open document as it was,
// its text, its name and whether it was saved.
TEST_F(TextDocumentTest, ADocumentWithUnkeptCharactersLeavesTheOpenOne) {
  const fs::path kept = Write("kept.txt", "y=2\n");
  ASSERT_TRUE(OpenDocument(kept));
  RunState.DocumentSaved = false;
  const fs::path file = Write("alpha.txt", "x=1 {\xCE\xB1}\n");
  platform.QueueAnswer(kButtonYes);
  EXPECT_FALSE(OpenDocument(file));
  EXPECT_EQ(ErrCode, kMsgUnkeptCharacters);
  EXPECT_EQ(window.EquationsText(), "y=2\r\n");
  EXPECT_FALSE(RunState.DocumentSaved);
  EXPECT_TRUE(LastOpenLeftDocument());
}

TEST_F(TextDocumentTest, ASaveThatFailsPartWayLeavesTheOldDocumentByteForByte) {
  const fs::path file = root / "doc.txt";
  ASSERT_TRUE(SaveTextFile(file, "x=1\r\n"));
  const std::string old = Read(file);
  for (const bool silent : {false, true}) {
    SCOPED_TRACE(silent);
    RunState.SilentMode = silent;
    ErrCode = 0;
    platform.boxes.clear();
    platform.diskRoom = 5;
    EXPECT_FALSE(SaveTextFile(file, std::string(1000, 'y')));
    EXPECT_EQ(Read(file), old);
    EXPECT_EQ(ErrCode, silent ? kMsgDiskFull : 0);
    EXPECT_EQ(platform.boxes.size(), silent ? 0U : 1U);
  }
  RunState.SilentMode = false;
}

TEST_F(TextDocumentTest, ConvertsSeparatorsOnlyWhereTheyBelongToEquations) {
  struct Case {
    const char* name;
    ConventionRec current;
    std::string from, to;
  } cases[] = {
      {"colon before = stays", kPoint, "a:=1,5", "a:=1.5"},
      {"colon inside parentheses stays", kPoint, "y=f(x:1,5)", "y=f(x:1.5)"},
      {"comma between names stays", kPoint, "y=a,b", "y=a,b"},
      {"leading comma is judged by what follows", kPoint, ",5", ".5"},
      {"nested comment", kPoint, "{a {b} 1,5} x=1,5", "{a {b} 1,5} x=1.5"},
      {"integral directive converts", kComma, "$IntegralTable t:0.5\r\n$Arrays on;x.1", "$IntegralTable t:0,5\r\n$Arrays on:x.1"},
      {"dotted name stays", kComma, "T.a=2.5", "T.a=2,5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseConvention(c.current);
    std::string text = c.from;
    ConvertDecimalSeparators(text);
    EXPECT_EQ(text, c.to);
  }
}

// Directive lines mean in the other convention what they meant in their
// own: lists, numbers and statement separators convert both ways; what names
// a file stays as written, and an integral table's colon stays a colon.
TEST_F(TextDocumentTest, DirectiveLinesConvertBothWays) {
  struct Case {
    const char* name;
    std::string point, comma;
  } cases[] = {
      {"integral table", "$INTEGRALTABLE t:0.5, y, z", "$INTEGRALTABLE t:0,5; y; z"},
      {"integral table array", "$IntegralTable t:0.25, x[1..2,1..3]", "$IntegralTable t:0,25; x[1..2;1..3]"},
      {"export list", "$EXPORT 'ex.txt' x, y; z = 1.5", "$EXPORT 'ex.txt' x; y: z = 1,5"},
      {"export appending to a bare name", "$Export /A out.1.5.csv x, y", "$Export /A out.1.5.csv x; y"},
      {"import list and range", "$IMPORT 'f,1.5.txt' a, b, X[1..2,1..3]", "$IMPORT 'f,1.5.txt' a; b; X[1..2;1..3]"},
      {"import from a bare name", "  $Import data1.5.txt a, b", "  $Import data1.5.txt a; b"},
      {"include names a file", "$INCLUDE lib1.5, v2.txt\r\nx = 1.5", "$INCLUDE lib1.5, v2.txt\r\nx = 1,5"},
      {"lookup names then a statement", "$OPENLOOKUP t1.5.lkt T$; y = 2.5", "$OPENLOOKUP t1.5.lkt T$: y = 2,5"},
      {"save lookup", "$SAVELOOKUP 'a' 'b1.5.lkt'; q = 0.5", "$SAVELOOKUP 'a' 'b1.5.lkt': q = 0,5"},
      {"common list", "$COMMON a, b, c[1..3]", "$COMMON a; b; c[1..3]"},
      {"switch and a statement", "$ARRAY ON; x = 0.5", "$ARRAY ON: x = 0,5"},
      {"units", "$UNITS SI K kPa; w = 1.5", "$UNITS SI K kPa: w = 1,5"},
      {"comment in a directive", "$EXPORT 'e.txt' x {a, 1.5}, y", "$EXPORT 'e.txt' x {a, 1.5}; y"},
      {"another word stays", "$TabStops 0.5 1.5; x", "$TabStops 0.5 1.5; x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseConvention(kComma);
    std::string text = c.point;
    ConvertDecimalSeparators(text);
    EXPECT_EQ(text, c.comma);
    UseConvention(kPoint);
    text = c.comma;
    ConvertDecimalSeparators(text);
    EXPECT_EQ(text, c.point);
  }
}

}  // namespace
