#include <gtest/gtest.h>

#include <string>

#include "foundation/ErrorStream.h"
#include "foundation/Globals.h"

namespace {

// What one message of a silent run puts on standard error.
std::string StreamLine(std::string_view text, StreamSeverity severity, const MessagePlaceRec& place) {
  testing::internal::CaptureStderr();
  WriteToErrorStream(text, severity, place);
  return testing::internal::GetCapturedStderr();
}

TEST(ErrorStreamTest, EachMessageIsOneLineAfterTheFileAndLineItConcerns) {
  const struct Case {
    const char* name;
    MessagePlaceRec place;
    std::string text;
    StreamSeverity severity;
    std::string expected;
  } cases[] = {
      {"document line", {"doc.txt", 3}, "There is a syntax error.", StreamSeverity::Error,
       "doc.txt:3: There is a syntax error.\n"},
      {"whole file", {"out/sol.txt", 0}, "Disk full", StreamSeverity::Error, "out/sol.txt: Disk full\n"},
      {"outside the start folder", {"/no/such/x.txt", 2}, "Bad.", StreamSeverity::Error, "/no/such/x.txt:2: Bad.\n"},
      {"no place", {}, "File a.zmf was not found.", StreamSeverity::Error, "ZOL: File a.zmf was not found.\n"},
      {"warning", {"doc.txt", 1}, "Careful.", StreamSeverity::Warning, "doc.txt:1: warning: Careful.\n"},
      {"notice", {}, "Done.", StreamSeverity::Note, "ZOL: note: Done.\n"},
      // Line ends join the lines with one blank; blanks inside a line stay.
      {"several lines", {}, "2 equations.  \r\n  3 variables.\r\n", StreamSeverity::Error,
       "ZOL: 2 equations. 3 variables.\n"},
      {"text in ZOL's code page", {}, "T=20 \xB0" "C", StreamSeverity::Error, "ZOL: T=20 \xC2\xB0" "C\n"},
  };
  RunState.SilentMode = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StreamLine(c.text, c.severity, c.place), c.expected);
  }
  RunState.SilentMode = false;
  EXPECT_EQ(StreamLine("Shown in a box instead.", StreamSeverity::Error, {}), "");
  // Without a display nobody sees the box either.
  RunState.UnattendedRun = true;
  EXPECT_EQ(StreamLine("No box here.", StreamSeverity::Error, {}), "ZOL: No box here.\n");
  RunState.UnattendedRun = false;
}

TEST(ErrorStreamTest, AnErrorIsRememberedUntilTheNextMacroLine) {
  RunState.SilentMode = true;
  ResetMessagePlaces();
  ForgetStreamErrors();
  testing::internal::CaptureStderr();
  WriteToErrorStream("Careful.", StreamSeverity::Warning);
  EXPECT_FALSE(StreamErrorsWritten());
  WriteToErrorStream("Line one\r\nline two", StreamSeverity::Error);
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(StreamErrorsWritten());
  EXPECT_TRUE(ErrorStreamHasShown("Line one\r\nline two"));
  EXPECT_FALSE(ErrorStreamHasShown("Careful."));
  StartMessagePlaces();
  EXPECT_FALSE(ErrorStreamHasShown("Line one\r\nline two"));
  EXPECT_TRUE(StreamErrorsWritten());
  RunState.SilentMode = false;
  ForgetStreamErrors();
}

}  // namespace
