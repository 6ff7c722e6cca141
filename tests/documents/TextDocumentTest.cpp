#include <gtest/gtest.h>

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
  DecimalSeparator = convention.decimal;
  ArgSeparator = convention.argument;
  EquationSeparator = convention.equation;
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
    window.text = c.text;
    DocumentSaved = false;
    ASSERT_TRUE(SaveDocument(file, false, false, false));
    EXPECT_TRUE(DocumentSaved);

    UseConvention(c.opened);
    window.text.clear();
    DocumentSaved = false;
    ASSERT_TRUE(OpenDocument(file));
    EXPECT_EQ(window.text, c.expected);
    EXPECT_EQ(SourceDecimalSeparator, c.saved.decimal);
    EXPECT_TRUE(DocumentSaved);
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
      {"text ends at its NUL", std::string("{$DS.}x=1\0garbage", 17), "x=1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text;
    ASSERT_TRUE(LoadTextFile(Write("in.txt", c.bytes), text));
    EXPECT_EQ(text, c.expected);
    EXPECT_EQ(SourceDecimalSeparator, '.');
  }
}

TEST_F(TextDocumentTest, FailuresAreLeftInErrCode) {
  std::string text;
  EXPECT_FALSE(LoadTextFile(root / "missing.txt", text));
  EXPECT_EQ(ErrCode, kMsgFileNotFound);

  ErrCode = 0;
  EXPECT_FALSE(LoadTextFile(Write("big.txt", std::string(196609, 'x')), text));
  EXPECT_EQ(ErrCode, kMsgTextTooLarge);
  EXPECT_TRUE(platform.boxes.empty());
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
      {"integral directive converts", kComma, "$IntegralTable t:0.5\r\n$Arrays on;x.1", "$IntegralTable t:0,5\r\n$Arrays on;x.1"},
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

}  // namespace
