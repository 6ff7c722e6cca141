// The macro link of a link button and the file of the Save Inputs button:
// words to arguments by the variables' display formats, refusals that keep
// the macro from running, and the variable lines read back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "diagram/MacroLink.h"
#include "diagram/SavedInputs.h"
#include "documents/DocumentSeams.h"
#include "documents/MacroInterpreter.h"
#include "foundation/DistributableTrailer.h"
#include "foundation/FileLookup.h"
#include "foundation/MacroLog.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "language/VarInfoFile.h"
#include "language/VariableLookup.h"
#include "tests/diagram/DiagramFixture.h"

namespace fs = std::filesystem;

namespace {

class MacroLinkTest : public DiagramTest {
 protected:
  MacroLinkTest() : root(fs::temp_directory_path() / ("zol_dg3_" + std::to_string(::getpid()))) {
    fs::create_directories(root);
    saved = fs::current_path();
    fs::current_path(root);
    problem.NameHash.assign(kNameHashSlots + 1, 0);
    InstallDocumentSeams();
  }
  ~MacroLinkTest() override {
    KeepMacroLogBeside({});
    RunState.MacroArguments.reset();
    CurrentProblem = nullptr;
    fs::current_path(saved);
    std::error_code error;
    fs::remove_all(root, error);
  }
  // A used variable of the main problem that lookups by name find.
  VariableRec& Named(const std::string& name, Extended value, int16_t digits) {
    VariableRec& var = AddVariable(name, value, digits);
    const int16_t n = problem.VariableCount;
    problem.NameHash[HashVariableName(var.UpperName, NamesOf(problem))] = n;
    if (problem.UsedList.empty()) problem.UsedList.resize(1);
    problem.UsedList.push_back(n);
    problem.UsedCount = static_cast<int16_t>(problem.UsedList.size() - 1);
    return var;
  }
  fs::path Write(const std::string& name, const std::string& bytes) {
    std::ofstream(root / name, std::ios::binary) << bytes;
    return root / name;
  }
  std::string Read(const fs::path& file) {
    std::stringstream text;
    text << std::ifstream(file, std::ios::binary).rdbuf();
    return text.str();
  }
  fs::path root, saved;
};

TEST_F(MacroLinkTest, TargetsSplitIntoAFileAndWords) {
  struct Case {
    std::string target;
    char separator;
    int32_t message;
    std::string file;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {"again.zmf Tin, Q[2,1] hot", ',', 0, "again.zmf", {"TIN", "Q[2,1]", "HOT"}},
      {"Dir/Run.ZmF", ',', 0, "Dir/Run.ZmF", {}},
      {"a.zmf : Par1, Par2", ',', 0, "a.zmf", {":", "PAR1", "PAR2"}},
      {"a.zmf  x;;y  P[1;2]", ';', 0, "a.zmf", {"X", "Y", "P[1;2]"}},
      {"a.zmf x,y", ';', 0, "a.zmf", {"X,Y"}},
      {"go.zmf a(1)", ',', kMsgIllegalName, "go.zmf", {}},
      {"go.txt", ',', kMsgMacroNeedsZmf, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    Numbers.ArgSeparator = c.separator;
    MacroLinkRec link;
    EXPECT_EQ(ParseMacroLink(c.target, link), c.message);
    EXPECT_EQ(link.FileName, c.file);
    EXPECT_EQ(link.Words, c.words);
  }
}

TEST_F(MacroLinkTest, WordsNamingVariablesPassTheirShownValues) {
  Named("Tin", 350, 1);
  Named("Q[2,1]", 0.25, 2);
  CurrentProblem = nullptr;
  EXPECT_EQ(MacroLinkArguments({"TIN", "Q[2,1]", "HOT", "1X"}),
            (std::vector<std::string>{"350.0", "0.25", "HOT", "1X"}));
  EXPECT_EQ(CurrentProblem, nullptr);
}

TEST_F(MacroLinkTest, TheMacroRunsSilentlyWithItsArguments) {
  Named("Tin", 350, 1);
  Named("Q[2,1]", 0.25, 2);
  const fs::path job = Write("again.zmf", "; got %%1 %%2 %%3\r\n");
  KeepMacroLogBeside(job);
  RunMacroLink("again.zmf Tin, Q[2,1] hot");
  EXPECT_NE(Read(root / "ZOLMacro.log").find("; got 350.0 0.25 HOT"), std::string::npos);
  EXPECT_FALSE(RunState.SilentMode);
  EXPECT_FALSE(RunState.MacroArguments.has_value());
  EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(MacroLinkTest, RefusedTargetsShowTheirMessageAndRunNothing) {
  Write("go.zmf", "; ran\r\n");
  struct Case {
    std::string target;
    int32_t message;
    int32_t help;
  };
  for (const Case& c : {Case{"go.zmf a(1)", kMsgIllegalName, 0}, Case{"go.txt", kMsgMacroNeedsZmf, 221},
                        Case{"gone.zmf x", kMsgFileNotFound, 0}}) {
    SCOPED_TRACE(c.target);
    platform.boxes.clear();
    ErrParam[1] = "gone.zmf";
    const std::string expected = GetMessageText(c.message);
    RunMacroLink(c.target);
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].text, expected);
    EXPECT_EQ(platform.boxes[0].kind, kKindError);
    EXPECT_EQ(platform.boxes[0].helpContextId, c.help);
    EXPECT_FALSE(fs::exists(root / "ZOLMacro.log"));
  }
}

TEST_F(MacroLinkTest, SavedInputsAreSortedLinesThatLoadBack) {
  Named("V", 2.546, 3);
  Named("D", 0.1, 3).Units = "m";
  Named("Q", 0.02, 3);
  Named("A", 0.00785, 3);
  EXPECT_EQ(ProposedInputsName("/data/pipe.txt"), "/data/pipe.VAR");
  EXPECT_EQ(ProposedInputsName("Pipe.Zol"), "Pipe.VAR");
  EXPECT_EQ(ProposedInputsName(""), "");

  const std::vector<std::string> lines = SavedInputsLines(problem, "/data/pipe.txt");
  ASSERT_EQ(lines.size(), 4u);
  std::string keys;
  for (const std::string& line : lines) keys += line.substr(0, line.find('\t'));
  EXPECT_EQ(keys, "ADQV");
  EXPECT_TRUE(lines[1].starts_with("D\t0.100\t")) << lines[1];
  EXPECT_TRUE(lines[1].ends_with("\tm"));
  EXPECT_EQ(SavedInputsLines(problem, "/data/Pipe.zol").front(), "///DATA/PIPE.ZOL");

  // A distributable program names its embedded document.
  MainDocument.DocumentName = "/data/pipe.txt";
  EXPECT_EQ(SavedInputsDocumentName(), "/data/pipe.txt");
  DistributableTrailerRec trailer;
  trailer.DocumentCount = 2;
  trailer.FileNames[1] = "Boiler.zol";
  Program.StdAloneInfo = EncodeTrailer(trailer);
  RunState.DistributableMode = true;
  RunState.DocumentIndex = 2;
  EXPECT_EQ(SavedInputsDocumentName(), "Boiler.zol");
  EXPECT_EQ(SavedInputsLines(problem, SavedInputsDocumentName()).front(), "//BOILER.ZOL");
  RunState.DistributableMode = false;
  Program.StdAloneInfo.clear();
  RunState.DocumentIndex = 1;

  const fs::path file = root / "pipe.VAR";
  ASSERT_TRUE(WriteSavedInputs(problem, file, "/data/pipe.txt"));
  EXPECT_TRUE(Read(file).starts_with("A\t"));
  problem.Variables[2]->Guess = 0.5;  // D
  CurrentProblem = &problem;
  ReadVarInfoFile(file.string(), true, false);
  EXPECT_EQ(ErrCode, 0);
  EXPECT_DOUBLE_EQ(static_cast<double>(problem.Variables[2]->Guess), 0.1);
}

}  // namespace
