#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>
#include <unistd.h>

#include "foundation/TextFiles.h"

namespace {

TEST(TextFilesTest, EveryWindows1252ByteSurvivesTheRoundTripThroughUtf8) {
  std::string all;
  for (int byte = 1; byte < 256; ++byte) all.push_back(static_cast<char>(byte));
  const std::string utf8 = Windows1252ToUtf8(all);
  EXPECT_TRUE(IsValidUtf8(utf8));
  bool lossless = false;
  EXPECT_EQ(Utf8ToWindows1252(utf8, &lossless), all);
  EXPECT_TRUE(lossless);
  EXPECT_EQ(Windows1252ToUtf8("\x80\xE9"), "\xE2\x82\xAC\xC3\xA9");  // euro sign, e acute
}

// A path travels through ZOL text (messages, captions, names kept in files)
// and comes back unchanged, whatever it holds: letters Windows-1252 has,
// letters it lacks (Greek, Cyrillic, CJK, beyond the first plane), the code
// page's undefined characters, and bytes that are no UTF-8. Shown on the
// screen or the error stream it reads as it is written; only a byte that is
// no character shows as the replacement character.
TEST(TextFilesTest, AnyPathComesBackFromZolTextAndShowsAsWritten) {
  const std::vector<std::string> pieces = {"a", "Z", "/", " ", "0", "\xC3\xA9", "\xE2\x82\xAC",
                                           "\xCE\xA9", "\xD0\x9F", "\xE6\x96\x87", "\xF0\x9F\x98\x80",
                                           "\xC2\x81", "\xC2\x8D", "\x81", "\xFF", "0081", "\xC2\xA0"};
  std::mt19937 random(20260614);
  for (int trial = 0; trial < 400; ++trial) {
    std::string bytes = "/tmp/";
    const int count = 1 + static_cast<int>(random() % 12);
    for (int k = 0; k < count; ++k) bytes += pieces[random() % pieces.size()];
    SCOPED_TRACE(bytes);
    const std::filesystem::path path(bytes);
    const std::string text = ZolTextFromPath(path);
    EXPECT_EQ(PathFromZolText(text).string(), bytes);
    if (IsValidUtf8(bytes)) {
      EXPECT_EQ(Windows1252ToUtf8(text), bytes);
      // A character Windows-1252 has is its own byte, as before.
      bool lossless = false;
      const std::string plain = Utf8ToWindows1252(bytes, &lossless);
      if (lossless && plain.find('\x81') == std::string::npos) {
        EXPECT_EQ(text, plain);
      }
    } else {
      EXPECT_TRUE(IsValidUtf8(Windows1252ToUtf8(text)));
    }
  }
  EXPECT_EQ(Windows1252ToUtf8(ZolTextFromPath("/d/\xFF.txt")), "/d/\xEF\xBF\xBD.txt");
}

TEST(TextFilesTest, FileBytesAreUtf8WhenValidElseWindows1252) {
  struct Case {
    const char* name;
    std::string bytes, text;
  } cases[] = {
      {"UTF-8", "\xC3\xA9t\xC3\xA9", "\xE9t\xE9"},
      {"byte-order mark dropped", "\xEF\xBB\xBFx", "x"},
      {"Windows-1252", "\xE9t\xE9", "\xE9t\xE9"},
      {"overlong form is not UTF-8", "\xC0\xAF", "\xC0\xAF"},
      {"surrogate is not UTF-8", "\xED\xA0\x80", "\xED\xA0\x80"},
      {"character outside Windows-1252", "\xE2\x88\x9E=1", "?=1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodeTextFileBytes(c.bytes), c.text);
  }
}

TEST(TextFilesTest, WritingReplacesAppendingAddsAndAFailureIsReported) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("zol-textfiles-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const fs::path file = folder / "out.txt";
  int32_t ioCode = 0;
  ASSERT_TRUE(WriteTextFile(file, "old", ioCode));
  ASSERT_TRUE(WriteTextFile(file, "x=1\r\n", ioCode));
  ASSERT_TRUE(AppendTextFile(file, "\xE9=2\r\n", ioCode));
  std::string text;
  ASSERT_TRUE(ReadTextFile(file, text, ioCode));
  EXPECT_EQ(text, "x=1\r\n\xE9=2\r\n");
  for (const bool append : {false, true}) {
    ioCode = 0;
    const fs::path missing = folder / "no" / "out.txt";
    EXPECT_FALSE(append ? AppendTextFile(missing, "x", ioCode) : WriteTextFile(missing, "x", ioCode));
    EXPECT_NE(ioCode, 0);
  }
  fs::remove_all(folder);
}

TEST(TextFilesTest, LinesSplitAtEveryKindOfLineEnd) {
  EXPECT_EQ(SplitTextLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(SplitTextLines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
  EXPECT_EQ(WithCrLfLineEnds("a\nb\rc\r\nd"), "a\r\nb\r\nc\r\nd");
}

}  // namespace
