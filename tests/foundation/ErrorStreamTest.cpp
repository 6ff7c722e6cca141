#include <gtest/gtest.h>

#include <string>
#include <string_view>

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

// When memory has run out the line is put together from the places kept as
// they were set, since composing it could need memory there is none of: the
// same line WriteToErrorStream would write, once per macro line.
TEST(ErrorStreamTest, ALineWithoutMemoryIsWrittenFromThePlaceKeptReadyAndOnlyOnce) {
  static constexpr std::string_view kText = "There is not enough memory to complete this process.  Sorry...";
  const struct Case {
    const char* name;
    MessagePlaceRec macroLine;  // the default place
    MessagePlaceRec pending;    // the error's own place, when it has one
    std::string prefix;
  } cases[] = {
      {"the macro line", {"job.zmf", 2}, {}, "job.zmf:2: "},
      {"the equation's line before the macro's", {"job.zmf", 2}, {"doc.txt", 5}, "doc.txt:5: "},
      {"no place", {}, {}, "ZOL: "},
  };
  RunState.SilentMode = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetMessagePlaces();
    ForgetStreamErrors();
    if (!c.macroLine.file.empty()) SetDefaultMessagePlace(c.macroLine);
    if (!c.pending.file.empty()) SetMessagePlace(c.pending);
    testing::internal::CaptureStderr();
    WriteReservedToErrorStream(kText);
    WriteReservedToErrorStream(kText);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.prefix + std::string(kText) + "\n");
    EXPECT_TRUE(StreamErrorsWritten());
    EXPECT_TRUE(ErrorStreamHasShown(kText));
  }
  // Written the usual way already, it is not written again; a new macro
  // line may write it anew.
  ResetMessagePlaces();
  testing::internal::CaptureStderr();
  WriteToErrorStream(kText, StreamSeverity::Error);
  WriteReservedToErrorStream(kText);
  StartMessagePlaces();
  WriteReservedToErrorStream(kText);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "ZOL: " + std::string(kText) + "\nZOL: " + std::string(kText) + "\n");
  // A served command's answer tells it instead.
  RunState.DDEMode = true;
  StartMessagePlaces();
  testing::internal::CaptureStderr();
  WriteReservedToErrorStream(kText);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  RunState.DDEMode = false;
  RunState.SilentMode = false;
  ResetMessagePlaces();
  ForgetStreamErrors();
}

}  // namespace
