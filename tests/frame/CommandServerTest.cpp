// The command server without its socket: the line reader, the messages and
// the dispatcher over scripted windows.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "frame/CommandServer.h"
#include "frame/MainWindowState.h"
#include "platform/CommandLines.h"
#include "tests/documents/DocumentsFixture.h"

namespace {

std::vector<std::string> ReadLines(CommandLineReader& reader) {
  std::vector<std::string> lines;
  std::string line;
  while (reader.NextLine(line)) lines.push_back(line);
  return lines;
}

TEST(CommandLineReaderTest, CutsLinesAtLineFeedsAndKeepsAnOpenLineForLater) {
  CommandLineReader reader;
  reader.Feed("INITIATE zol DDE\r\nEXECUTE SO");
  EXPECT_EQ(ReadLines(reader), std::vector<std::string>{"INITIATE zol DDE"});
  reader.Feed("LVE\n\n");
  EXPECT_EQ(ReadLines(reader), (std::vector<std::string>{"EXECUTE SOLVE", ""}));
  EXPECT_FALSE(reader.Broken());
}

TEST(CommandLineReaderTest, KeepsWholeCharactersOfTheFirst255Bytes) {
  CommandLineReader reader;
  // 254 bytes and a two-byte character: the character would straddle the cut.
  reader.Feed(std::string(254, 'a') + "\xC3\xA9" + "tail\n");
  const std::vector<std::string> lines = ReadLines(reader);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], std::string(254, 'a'));
}

TEST(CommandLineReaderTest, BreaksOnALineLongerThan64KiBEvenInSmallPieces) {
  CommandLineReader reader;
  reader.Feed("EXECUTE SOLVE\n");
  for (int piece = 0; piece < 64; ++piece) reader.Feed(std::string(1024, 'x'));
  EXPECT_FALSE(reader.Broken());
  reader.Feed("x");
  EXPECT_TRUE(reader.Broken());
  std::string line;
  EXPECT_FALSE(reader.NextLine(line));
}

TEST(CommandMessageTest, SplitsEachKindIntoItsFields) {
  struct Case {
    const char* line;
    CommandMessage kind;
    const char* first;
    const char* second;
  };
  const Case cases[] = {
      {"INITIATE zol DDE", CommandMessage::kInitiate, "zol", "DDE"},
      {"initiate  ZOL", CommandMessage::kInitiate, "ZOL", ""},
      {"REQUEST RUN\t/w/PUMP.ZOL", CommandMessage::kRequest, "RUN", "/w/PUMP.ZOL"},
      {"REQUEST play m.zmf", CommandMessage::kRequest, "play m.zmf", ""},
      {"EXECUTE PLAY  a b.zmf", CommandMessage::kExecute, "PLAY  a b.zmf", ""},
      {"TERMINATE", CommandMessage::kNone, "", ""},
  };
  for (const Case& c : cases) {
    const CommandMessageRec message = ParseCommandMessage(c.line);
    EXPECT_EQ(message.kind, c.kind) << c.line;
    EXPECT_EQ(message.first, c.first) << c.line;
    EXPECT_EQ(message.second, c.second) << c.line;
  }
}

class CommandServerTest : public DocumentsTest {
 protected:
  void SetUp() override {
    DocumentsTest::SetUp();
    ASSERT_EQ(Serve("INITIATE zol DDE"), "ACK ZOL DDE");
  }
  void TearDown() override {
    CalculationDepth = 0;
    ServingPlay = false;
    DocumentsTest::TearDown();
  }
  std::optional<std::string> Serve(const std::string& line) { return ServeCommandLine(conversation, line); }
  std::vector<std::string> BoxTexts() {
    std::vector<std::string> texts;
    for (const ShownBoxRec& box : platform.boxes) texts.push_back(box.text);
    return texts;
  }

  CommandConversationRec conversation;
};

TEST_F(CommandServerTest, AnswersOnlyAConversationWithTheProgram) {
  for (const char* application : {"ZOLX", "ZO", "Zola", ""}) {
    CommandConversationRec other;
    EXPECT_EQ(ServeCommandLine(other, std::string("INITIATE ") + application + " DDE"), std::nullopt) << application;
    // Without a conversation nothing is served.
    EXPECT_EQ(ServeCommandLine(other, "EXECUTE SOLVE"), std::nullopt);
  }
  EXPECT_TRUE(mainWindow.calls.empty());
  EXPECT_EQ(Serve("EXECUTE SOLVE"), "ACK CalcsDone");
  EXPECT_EQ(mainWindow.calls, std::vector<std::string>{"Solve"});
  EXPECT_FALSE(SilentMode);
  EXPECT_FALSE(DDEMode);
}

TEST_F(CommandServerTest, RunsAMacroLineOutOfSilence) {
  EXPECT_EQ(Serve("REQUEST [SOLVE]"), "ACK CalcsDone");
  EXPECT_EQ(Serve("EXECUTE [SOLVE]"), "ACK CalcsDone");
  EXPECT_EQ(mainWindow.calls, (std::vector<std::string>{"Solve", "Solve"}));
}

TEST_F(CommandServerTest, PlaysAMacroFileByRequestOrByExecute) {
  Write("m.zmf", "SOLVE\r\n");
  struct Case {
    const char* line;
    std::optional<std::string> answer;
    size_t solves;
  };
  const Case cases[] = {
      {"REQUEST play m.zmf", "ACK CalcsDone", 1},
      {"REQUEST PLAY\tm.zmf", "ACK CalcsDone", 1},  // the file named after the TAB
      {"EXECUTE play m.zmf", std::nullopt, 0},      // execute words are capitals
      {"EXECUTE PLAY   m.zmf", "ACK PLAY   m.zmf", 1},
  };
  for (const Case& c : cases) {
    mainWindow.calls.clear();
    platform.boxes.clear();
    EXPECT_EQ(Serve(c.line), c.answer) << c.line;
    EXPECT_EQ(mainWindow.calls.size(), c.solves) << c.line;
    EXPECT_FALSE(SilentMode) << c.line;
  }
  EXPECT_EQ(Serve("EXECUTE PLAY gone.zmf"), std::nullopt);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"gone.zmf was not found"});
}

TEST_F(CommandServerTest, RunOpensSolvesAndSavesTheSolutionBesideTheDocument) {
  Write("PUMP.zol.ZOL", "x+y=3\r\nx-y=1\r\n");
  const std::string document = (root / "PUMP.zol.ZOL").string();
  EXPECT_EQ(Serve("EXECUTE RUN " + document), "ACK CalcsDone");
  EXPECT_EQ(window.EquationsText(), "x+y=3\r\nx-y=1\r\n");
  EXPECT_EQ(mainWindow.calls, (std::vector<std::string>{"Solve", "SaveSolution " + (root / "PUMP.TXT").string()}));
  EXPECT_FALSE(SilentMode);

  mainWindow.calls.clear();
  EXPECT_EQ(Serve("REQUEST run\t  PUMP.zol.ZOL  "), "ACK CalcsDone");
  EXPECT_EQ(mainWindow.calls.size(), 2u);

  mainWindow.calls.clear();
  EXPECT_EQ(Serve("EXECUTE RUN gone.ZOL"), std::nullopt);
  EXPECT_TRUE(mainWindow.calls.empty());
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"File gone.ZOL was not found."});
}

TEST_F(CommandServerTest, QuitEndsTheProgramAndOtherWordsAreIgnored) {
  for (const char* line : {"EXECUTE CLOSE", "REQUEST STOP now", "EXECUTE  SOLVE", "HELLO"})
    EXPECT_EQ(Serve(line), std::nullopt) << line;
  EXPECT_TRUE(mainWindow.calls.empty());
  EXPECT_EQ(Serve("REQUEST quit"), std::nullopt);
  EXPECT_EQ(mainWindow.calls, std::vector<std::string>{"Terminate"});
}

TEST_F(CommandServerTest, LinesWaitForARunningCommandOrCalculationAndAPlayDuringAPlayIsDropped) {
  EXPECT_EQ(ClassifyCommandLine("EXECUTE SOLVE"), CommandArrival::kServe);
  CalculationDepth = 1;
  EXPECT_EQ(ClassifyCommandLine("EXECUTE SOLVE"), CommandArrival::kWait);
  CalculationDepth = 0;
  ServingPlay = true;
  EXPECT_EQ(ClassifyCommandLine("REQUEST play m.zmf"), CommandArrival::kDrop);
  EXPECT_EQ(ClassifyCommandLine("EXECUTE PLAY m.zmf"), CommandArrival::kDrop);
  EXPECT_EQ(ClassifyCommandLine("EXECUTE RUN a.ZOL"), CommandArrival::kWait);
}

}  // namespace
