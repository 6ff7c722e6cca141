#include "DriverFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

#include <unistd.h>

#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Preferences.h"
#include "foundation/StringValues.h"
#include "foundation/TextFiles.h"
#include "language/CharacterSets.h"
#include "language/Comments.h"
#include "language/CompiledCode.h"
#include "language/CompileState.h"
#include "language/EquationErrors.h"
#include "language/TextPasses.h"
#include "language/VariableNames.h"

namespace {

TEST_F(DriverTest, TwoStatementsOnOneLine) {
  ASSERT_EQ(Compile("a=1; b=2\nc = a + b"), 0);
  const std::vector<EquationNode*> nodes = Nodes();
  ASSERT_EQ(nodes.size(), 3u);
  EXPECT_EQ(nodes[0]->LineNo, 1);
  EXPECT_EQ(nodes[1]->LineNo, 1);
  EXPECT_EQ(nodes[2]->LineNo, 2);
  EXPECT_EQ(nodes[1]->Text, "b=2");
  EXPECT_EQ(nodes[1]->TextStart, 4);
  EXPECT_EQ(nodes[2]->TextStart, 10);
}

struct SplitCase {
  char decimalSeparator;
  const char* line;
  int32_t position;
};

class SplitTest : public DriverTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(SplitTest, StatementSeparator) {
  const SplitCase& c = GetParam();
  Numbers.DecimalSeparator = c.decimalSeparator;
  BuildCharacterSets(c.decimalSeparator);
  std::string line = c.line;
  EXPECT_EQ(StatementSplitPosition(line), c.position) << c.line;
  BuildCharacterSets('.');
  Numbers.DecimalSeparator = '.';
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SplitTest,
    ::testing::Values(SplitCase{'.', "a=1; b=2", 4}, SplitCase{'.', "s$='x;y'", 0},
                      SplitCase{'.', "a=1 {c;d}", 0}, SplitCase{'.', "a=1 {it's}; b=2", 11},
                      SplitCase{'.', "a=1 \"c;d\"; b=2", 10}, SplitCase{'.', "a=1: b=2", 0},
                      SplitCase{',', "a=1,5: b=2", 6}, SplitCase{',', "s$='x:y': b=2", 9},
                      SplitCase{',', "10: y := x", 0}, SplitCase{',', "y := x", 0},
                      SplitCase{',', "CALL p(a: b)", 0}, SplitCase{',', "a=1:", 0},
                      SplitCase{',', "a=1 {x: y}: b=2", 11}));

// A string constant is the user's text: comment marks and statement
// separators inside it are characters of the string, in either convention.
struct StringConstantCase {
  const char* name;
  char decimalSeparator;
  const char* text;
  const char* value;  // of a$
  Extended b;         // the equation after it still counts
};

class StringConstantTest : public DriverTest, public ::testing::WithParamInterface<StringConstantCase> {
 protected:
  void TearDown() override {
    BuildCharacterSets('.');
    Numbers.DecimalSeparator = '.';
    DriverTest::TearDown();
  }
};

TEST_P(StringConstantTest, KeepsEveryCharacter) {
  const StringConstantCase& c = GetParam();
  Numbers.DecimalSeparator = c.decimalSeparator;
  BuildCharacterSets(c.decimalSeparator);
  UseProgramSolver();
  ASSERT_EQ(Compile(c.text), 0) << MessageText;
  EXPECT_EQ(GetStringConst(static_cast<int32_t>(Var("a$").Value)), c.value);
  EXPECT_EQ(Var("b").Value, c.b);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StringConstantTest,
    ::testing::Values(
        StringConstantCase{"DoubleQuotes", '.', "a$ = 'x \"q\" y'\nb = 1", "x \"q\" y", 1},
        StringConstantCase{"Braces", '.', "a$ = 'x{y}z'\nb = 2", "x{y}z", 2},
        StringConstantCase{"Tab", '.', "a$\t= 'x\ty'\nb\t=\t2", "x\ty", 2},
        StringConstantCase{"Semicolon", '.', "a$ = 'x; y'; b = 3", "x; y", 3},
        StringConstantCase{"CommentAfter", '.', "a$ = '{x}' {it's; a note}; b = 4", "{x}", 4},
        StringConstantCase{"QuoteCommentAfter", '.', "a$ = 'x' \"it's\"\nb = 5", "x", 5},
        StringConstantCase{"CommaColon", ',', "a$ = 'x: \"y\"; {z}': b = 6,5", "x: \"y\"; {z}", 6.5L},
        StringConstantCase{"CommaApostropheInComment", ',', "a$ = 'x' {it's: ok}: b = 7", "x", 7}),
    CaseName());

TEST_F(DriverTest, ContinuedLineIsOneStatement) {
  ASSERT_EQ(Compile("a = 1 + &\n  2*b\nb = 3"), 0);
  const std::vector<EquationNode*> nodes = Nodes();
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_EQ(nodes[0]->Text, "a=1+2*b");
  EXPECT_EQ(nodes[0]->LineNo, 2);
  EXPECT_EQ(nodes[1]->LineNo, 3);
}

TEST_F(DriverTest, JoinedLineOf253CharactersIsTooLong) {
  // 121 characters with the '&', and a second line of 4 + n: the joined text
  // has 252 characters for n = 128. The comments keep the equation short.
  const std::string first = "x = 1 + {" + std::string(110, 'c') + "}&";
  const auto second = [](size_t n) { return "2 {" + std::string(n, 'd') + "}"; };
  EXPECT_EQ(Compile(first + "\n" + second(128)), 0);
  EXPECT_EQ(Nodes()[0]->Text, "x=1+2");
  EXPECT_TRUE(platform.boxes.empty());
  EXPECT_EQ(Compile(first + "\n" + second(129)), kMsgLineTooLong);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, GetMessageText(kMsgLineTooLong));
}

TEST_F(DriverTest, LongLineFitsOnceItsCommentIsGone) {
  const std::string comment = "{" + std::string(98, 'c') + "}";
  const std::string equation = "x = " + std::string(196, '1');
  ASSERT_EQ(equation.size() + comment.size(), 300u);
  EXPECT_EQ(Compile(equation + comment + "\ny = x"), 0);
  // The comment runs on to the next line: the equation before it stays.
  EXPECT_EQ(Compile(equation + " {" + std::string(80, 'c') + "\nmore}\ny = x"), 0);
  ASSERT_EQ(Nodes().size(), 2u);
  EXPECT_EQ(Nodes()[0]->Text, "x=" + std::string(196, '1'));
  EXPECT_EQ(Compile(equation + " + 12345678901234567890123456789012345678901234567890123456789"),
            kMsgLineTooLong);
}

// A line that a program wrote with a comment after every term: however many
// comments it holds, the equation around them is kept whole, and neither the
// stack nor the time runs out on them.
TEST_F(DriverTest, ALineOfManyThousandCommentsKeepsItsEquation) {
  for (const std::string comment : {"{c}", "\"it's\"", "{a {b} 'c}"}) {
    SCOPED_TRACE(comment);
    std::string line = "x = 1";
    for (int k = 0; k < 100000; ++k) line += comment;
    ASSERT_EQ(Compile(line + " + 2" + comment + "\ny = x"), 0) << MessageText;
    ASSERT_EQ(Nodes().size(), 2u);
    EXPECT_EQ(Nodes()[0]->Text, "x=1+2");
    EXPECT_EQ(Nodes()[1]->Text, "y=x");
  }
}

struct CommentCase {
  const char* text;
  const char* equation;  // the text of the first node
};

class CommentTest : public DriverTest, public ::testing::WithParamInterface<CommentCase> {};

TEST_P(CommentTest, CommentsAreRemoved) {
  const CommentCase& c = GetParam();
  ASSERT_EQ(Compile(c.text), 0) << c.text;
  ASSERT_FALSE(Nodes().empty()) << c.text;
  EXPECT_EQ(Nodes()[0]->Text, c.equation) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CommentTest,
    ::testing::Values(CommentCase{"y = 2 {two} * x", "y=2*x"},
                      CommentCase{"y = {a {nested} b} x; z = 1", "y=x"},
                      CommentCase{"y = \"a { b\" x", "y=x"},
                      CommentCase{"y = {a \" b} x", "y=x"},
                      CommentCase{"{one\nz = 2\nthree} y = x", "y=x"},
                      CommentCase{"\"quote\"; y = x", "y=x"}));

TEST_F(DriverTest, CommentsAreRecordedAndColoured) {
  ASSERT_EQ(Compile("x = 1 {!note}\ny = \"q\" x"), 0);
  ASSERT_EQ(CommentOffsets.FormattedOffsets.size(), 2u);
  const FormattedCommentRec& brace = CommentOffsets.FormattedOffsets[0];
  EXPECT_EQ(brace.Start, 7);
  EXPECT_EQ(brace.End, 12);
  EXPECT_EQ(brace.Bang, 1);
  EXPECT_EQ(brace.Quoted, 0);
  const FormattedCommentRec& quote = CommentOffsets.FormattedOffsets[1];
  EXPECT_EQ(quote.Start, 20);
  EXPECT_EQ(quote.End, 21);
  EXPECT_EQ(quote.Quoted, 1);
  EXPECT_EQ(quote.Checksum, 'q' + '"');
  EXPECT_EQ(editor.coloured, (std::vector<std::pair<int32_t, int32_t>>{{7, 12}, {20, 21}}));
  EXPECT_EQ(Var("x").Value, 1);
}

TEST_F(DriverTest, QuoteCommentsKeepTheirUserOffsets) {
  const std::string text = "\"a\" x = 1\n\"a\" y = 2\n\"b\" z = 3";
  ASSERT_EQ(Compile(text), 0);
  ASSERT_EQ(CommentOffsets.FormattedOffsets.size(), 3u);
  CommentOffsets.FormattedOffsets[0].OffsetX = 5;
  CommentOffsets.FormattedOffsets[1].OffsetY = 7;
  ASSERT_EQ(Compile("\n" + text), 0);
  ASSERT_EQ(CommentOffsets.FormattedOffsets.size(), 3u);
  EXPECT_EQ(CommentOffsets.FormattedOffsets[0].OffsetX, 5);
  EXPECT_EQ(CommentOffsets.FormattedOffsets[1].OffsetY, 7);
  EXPECT_EQ(CommentOffsets.FormattedOffsets[1].OffsetX, 0);
  EXPECT_EQ(CommentOffsets.FormattedOffsets[2].OffsetX, 0);
}

TEST_F(DriverTest, UnclosedCommentSelectsToTheEndOfTheText) {
  const std::string text = "x = 1\ny = 2 {open\nz = 3";
  EXPECT_EQ(Compile(text), kMsgUnmatchedComment);
  const auto length = static_cast<int32_t>(Lines(text).size());
  EXPECT_EQ(CompileState.StatementStart, 13);
  EXPECT_EQ(CompileState.StatementEnd, length);
  ASSERT_EQ(editor.selections.size(), 1u);
  EXPECT_EQ(editor.selections[0].first, 13);
  EXPECT_GE(editor.selections[0].second, length);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, "Unmatched comment delimeters. ");
  EXPECT_EQ(platform.boxes[0].kind, kKindError);
  EXPECT_FALSE(RunState.CompiledOK);
}

TEST_F(DriverTest, ErrorIsShownAtItsStatement) {
  EXPECT_EQ(Compile("x = 1\ny = (x + 2"), kMsgUnmatchedParens);
  EXPECT_EQ(CompileState.CurrentLine, 2);
  ASSERT_EQ(editor.selections.size(), 1u);
  EXPECT_EQ(editor.selections[0].first, 7);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, GetMessageText(kMsgUnmatchedParens));
  EXPECT_FALSE(platform.beeps.empty());

  // A line that needs a directive that does not exist is read as an equation.
  platform.boxes.clear();
  EXPECT_EQ(Compile("$NOSUCH 3"), kMsgMissingOperator);
}

TEST_F(DriverTest, CancelAndSwitchedOffWarningsShowNothing) {
  ShowEquationError(kMsgCancelled, 0, 5, 1);
  Preferences.ShowWarnings = 0;
  MessageText = "Careful.";
  ShowEquationError(kMsgWarningText, 0, 5, 1);
  EXPECT_TRUE(platform.boxes.empty());
  EXPECT_TRUE(editor.selections.empty());

  Preferences.ShowWarnings = 1;
  ShowEquationError(-kMsgWarningText, 0, 5, 1);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, "Careful.");
  EXPECT_EQ(platform.boxes[0].kind, kKindInformation);
  EXPECT_TRUE(platform.beeps.empty());
}

// A solver error is shown at the equation that raised it; without one, or
// for a message about the whole set, the last equation compiled is the place.
TEST_F(DriverTest, SolverErrorIsShownAtItsEquation) {
  editor.text = Lines("x^2+1=0\ny=sqrt(x)");
  CompileState.CompileOnly = true;
  CompileEquations(false, false);
  ASSERT_EQ(ErrCode, 0);
  const std::vector<EquationNode*> nodes = Nodes();
  ASSERT_EQ(nodes.size(), 2u);
  for (EquationNode* failing : {nodes[0], static_cast<EquationNode*>(nullptr)}) {
    editor.selections.clear();
    MainProblem->ErrorEquation = failing;
    ErrCode = kMsgOneUnknownNotConverged;
    ShowErrorAtLastEquation();
    const EquationNode* shown = failing != nullptr ? failing : nodes[1];
    ASSERT_EQ(editor.selections.size(), 1u);
    EXPECT_EQ(editor.selections[0], std::make_pair(shown->TextStart, shown->TextEnd));
  }
  editor.selections.clear();
  MainProblem->ErrorEquation = nodes[0];
  ErrCode = kMsgNotConverged;
  ShowErrorAtLastEquation();
  ASSERT_EQ(editor.selections.size(), 1u);
  EXPECT_EQ(editor.selections[0], std::make_pair(nodes[1]->TextStart, nodes[1]->TextEnd));
}

TEST_F(DriverTest, CompileIfNeededCompilesOnce) {
  editor.text = Lines("x = y + 1\ny = 2*x");
  CompileIfNeeded(true);
  EXPECT_TRUE(RunState.CompiledOK);
  EXPECT_EQ(solver.Count("SolveOneUnknownEquations"), 1);
  const std::vector<EquationNode*> nodes = Nodes();
  CompileIfNeeded(true);
  EXPECT_EQ(Nodes(), nodes);
  EXPECT_EQ(solver.Count("SolveOneUnknownEquations"), 1);
  EXPECT_EQ(ErrCode, 0);
}

TEST_F(DriverTest, SilentRunShowsNoBox) {
  RunState.SilentMode = true;
  EXPECT_EQ(Compile("x = (1"), kMsgUnmatchedParens);
  EXPECT_EQ(Compile("x = 1 {open"), kMsgUnmatchedComment);
  EXPECT_TRUE(platform.boxes.empty());
  EXPECT_FALSE(windows.boxShown);
  EXPECT_TRUE(windows.boxLines.empty());
}

TEST_F(DriverTest, CompilingBoxCountsLinesAndCanAbort) {
  ASSERT_EQ(Compile("a = 1\nb = 2\n\nc = a + b"), 0);
  EXPECT_EQ(windows.boxLines, (std::vector<int32_t>{0, 1, 2, 4}));
  EXPECT_FALSE(windows.boxShown);
  EXPECT_GE(platform.eventPumps, 4);

  windows.boxLines.clear();
  windows.abortAtLine = 2;
  EXPECT_EQ(Compile("a = 1\nb = 2\nc = a + b"), kMsgCancelled);
  EXPECT_TRUE(platform.boxes.empty());
  EXPECT_FALSE(RunState.CompiledOK);
  EXPECT_EQ(windows.boxLines, (std::vector<int32_t>{0, 1, 2}));
}

TEST_F(DriverTest, CheckShowsTheStatistics) {
  CompileState.CompileStartTime = 0;
  ASSERT_EQ(Compile("x = y + 1\ny = 2", true), 0);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_TRUE(platform.boxes[0].text.starts_with("There are 2 equations and 2 variables.  No syntax"))
      << platform.boxes[0].text;
  EXPECT_EQ(platform.boxes[0].kind, kKindInformation);
  EXPECT_TRUE(solver.Count("SolveEquationSet") == 0);

  RunState.SilentMode = true;
  EXPECT_EQ(Compile("x = y + 1\ny = 2", true), kMsgComposedText);
  EXPECT_TRUE(MessageText.starts_with("There are 2 equations"));
  EXPECT_EQ(platform.boxes.size(), 1u);
}

TEST_F(DriverTest, UsedVariablesAreSortedByName) {
  ASSERT_EQ(Compile("zeta = b + Alpha\nb = 2\nAlpha = 1"), 0);
  std::vector<std::string> names;
  for (int32_t k = 1; k <= MainProblem->UsedCount; ++k)
    names.push_back(MainProblem->Variables[MainProblem->UsedList[k]]->Name);
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "b", "zeta"}));
}

TEST_F(DriverTest, DiagramInputsBecomeKnownValuesAndEquations) {
  const int32_t p = NewVariable("P");
  const int32_t f = NewVariable("F$");
  windows.diagram.push_back({p, 100, false, ""});
  windows.diagram.push_back({f, 0, true, "water // T = 300; q =? 1; z = T"});
  ASSERT_EQ(Compile("y = P + T"), 0);
  EXPECT_EQ(Var("P").Column, kColumnKnown);
  EXPECT_EQ(Var("P").Value, 100);
  EXPECT_EQ(GetStringConst(static_cast<int32_t>(Var("F$").Value)),
            "water // T = 300; q =? 1; z = T");
  const std::vector<EquationNode*> nodes = Nodes();
  ASSERT_EQ(nodes.size(), 3u);
  EXPECT_EQ(nodes[1]->Text, "T=300");
  EXPECT_EQ(nodes[2]->Text, "z=T");

  // A diagram equation that fails is named in the message; nothing is selected.
  windows.diagram[1].Selected = "water // z = (T";
  EXPECT_EQ(Compile("y = P + T\nT = 1"), kMsgUnmatchedParens);
  EXPECT_EQ(platform.boxes.back().text,
            "Diagram input error: z = (T.  " + GetMessageText(kMsgUnmatchedParens));
  EXPECT_TRUE(editor.selections.empty());

  // A diagram input that sets a variable the diagram already set.
  windows.diagram.push_back({p, 5, false, ""});
  CompileState.CompileOnly = false;
  EXPECT_EQ(Compile("y = P"), 177);
  EXPECT_EQ(platform.boxes.back().text, MessageText);
  EXPECT_TRUE(Nodes().empty());
}

// Renaming a variable writes the new name wherever the old one stood, so the
// rule that lets a name through is the compiler's: every name it takes, in
// every byte of Windows-1252 at the start, the middle and the end of a name
// and in words the compiler knows, compiles as the variable of that very
// name at the start of an equation, inside it and at the end of a line.
TEST_F(DriverTest, EveryNameTheNameRuleTakesCompilesAsThatVariable) {
  UseProgramSolver();
  std::vector<std::string> names = {"pi",    "Pie",  "end",    "ending", "call", "caller", "Functional",
                                    "modulus", "x_r", "steam", "sum",    "if",   "a[3]",   "b[1,2]",
                                    "T_1",   "q#r",  "g#",     "x!",     "k.2",  std::string(30, 'w')};
  for (int c = 1; c <= 0xFF; ++c) {
    const char byte = static_cast<char>(c);
    for (const std::string& name : {std::string("fl") + byte + "ow", byte + std::string("low"), "flow" + std::string(1, byte)})
      names.push_back(name);
  }
  int taken = 0;
  for (const std::string& name : names) {
    if (!IsVariableNameAsWritten(name) || IsStringName(name)) continue;
    ++taken;
    SCOPED_TRACE(name);
    ASSERT_EQ(Compile(name + " = 2\nyy = " + name + " + 1\nzz = 5 - " + name), 0) << MessageText;
    const int32_t v = VariableNumber(name);
    ASSERT_GT(v, 0);
    EXPECT_EQ(MainProblem->Variables[v]->Name, name);
    EXPECT_EQ(MainProblem->Variables[v]->Value, 2);
    EXPECT_EQ(Var("yy").Value, 3);
    EXPECT_EQ(Var("zz").Value, 3);
  }
  // Letters, digits, '_' and the letters beyond ASCII after the first.
  EXPECT_GT(taken, 200);
}

// A document's reader refuses a stored name with a byte that no name holds;
// no compile makes a variable of such a name, whichever byte is typed at the
// start, in the middle or at the end of a name, so that no document ZOL
// saves holds a name its reader refuses. The range mark 0xFF (a letter of Windows-1252) would
// read back as ".." in an argument list.
TEST_F(DriverTest, ANameWithAByteNoNameHoldsIsRefusedWhereItIsTyped) {
  UseProgramSolver();
  int stray = 0;
  for (int c = 1; c <= 0xFF; ++c) {
    const char byte = static_cast<char>(c);
    if (!IsStrayNameByte(byte)) continue;
    ++stray;
    for (const std::string& name : {std::string("fl") + byte + "ow", byte + std::string("low"), "flow" + std::string(1, byte)}) {
      SCOPED_TRACE("byte " + std::to_string(c) + " in " + name);
      EXPECT_FALSE(IsVariableNameAsWritten(name));
      EXPECT_NE(FirstStrayNameByte(name), std::string::npos);
      // Refused, or read as a name without the byte (a control character
      // stands for a blank or nothing in equations text).
      if (Compile(name + " = 2\nyy = " + name + " + 1") != 0) continue;
      for (int32_t v = 1; v <= MainProblem->VariableCount; ++v)
        EXPECT_EQ(FirstStrayNameByte(MainProblem->Variables[static_cast<size_t>(v)]->Name), std::string::npos)
            << MainProblem->Variables[static_cast<size_t>(v)]->Name;
    }
  }
  EXPECT_EQ(stray, 0x1F + 4);
  EXPECT_EQ(Compile("fl\xFFow = 2"), kMsgIllegalName);
  EXPECT_EQ(Compile("fl\xFEow = 2"), 0) << "an accented letter inside a name";
}

// A statement whose compile fails in a way nobody foresaw is refused at its
// line: the compile never goes on as if the statement were not there.
TEST_F(DriverTest, AStatementThatThrowsIsRefusedAtItsLine) {
  struct ThrowingSolver : ScriptedSolver {
    void SolveOneUnknown(EquationNode& node) override {
      if (node.Text == "c=a+b") throw std::runtime_error("unforeseen");
    }
  } throwing;
  InstallSolverServices(&throwing);
  CompileState.CompileOnly = true;
  EXPECT_EQ(Compile("a = 1\nb = 2\nc = a + b\nd = 4"), kMsgSyntaxError);
  EXPECT_EQ(CompileState.CurrentLine, 3);
  EXPECT_FALSE(RunState.CompiledOK);
  EXPECT_FALSE(platform.beeps.empty());
  InstallSolverServices(&solver);
}

class IncludeTest : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    folder = std::filesystem::temp_directory_path() / ("zol_include_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    std::filesystem::remove_all(folder);
    DriverTest::TearDown();
  }
  std::string Write(const std::string& name, const std::string& content) {
    std::ofstream(folder / name, std::ios::binary) << content;
    return (folder / name).string();
  }
  std::filesystem::path folder;
};

TEST_F(IncludeTest, IncludedTextIsCompiledInPlace) {
  const std::string file = Write("part.txt", "{$DS,}\r\nb = 1,5\r\nc = b*2: d = c\r\ne = d\r\n");
  ASSERT_EQ(Compile("a = e\n$INCLUDE " + file + "\nf = a"), 0);
  std::vector<std::string> texts;
  for (EquationNode* node : Nodes()) texts.push_back(node->Text);
  EXPECT_EQ(texts, (std::vector<std::string>{"a=e", "b=1.5", "c=b*2", "d=c", "e=d", "f=a"}));
  EXPECT_EQ(Nodes()[1]->FromInclude, 1);
  EXPECT_EQ(Nodes()[5]->LineNo, 3);
  EXPECT_EQ(Var("b").Value, 1.5L);
  ASSERT_EQ(CompileState.IncludeList.size(), 1u);
  EXPECT_EQ(CompileState.IncludeList[0].first, "$Include " + file);
}

// An included file is found by the name typed, letters beyond ASCII and
// blanks in its name or folder included, and so is a file that it includes
// beside it.
TEST_F(IncludeTest, AnIncludedFileIsFoundByTheNameTyped) {
  UseProgramSolver();
  const std::string here = ZolTextFromPath(folder) + "/";
  // ZOL text: ä, ü, Æ and ï are single bytes there.
  const char* const names[] = {"t\xE4il.txt", "\xFC dir/part.txt", "\xC6 x/na\xEFve part.txt"};
  int32_t value = 0;
  for (const char* name : names) {
    ++value;
    const std::filesystem::path file = folder / PathFromZolText(name);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "$INCLUDE \xC3\xA9t\xC3\xA9.txt\nr = s\n";  // été.txt, beside it
    std::ofstream(file.parent_path() / PathFromZolText("\xE9t\xE9.txt")) << "s = " << value << "\n";
    ASSERT_EQ(Compile("$INCLUDE " + here + name + "\nq = r"), 0) << name << ": " << MessageText;
    EXPECT_EQ(Var("q").Value, value) << name;
  }
}

// A text file as ZOL saves it has no line end after its separator mark: the
// equation on that first line is included with the others.
TEST_F(IncludeTest, ASavedTextFileKeepsItsFirstLine) {
  const std::string file = Write("saved.txt", std::string("{$DS,}w = 1,5\r\nv = w*2\r\n\0", 24));
  ASSERT_EQ(Compile("$INCLUDE " + file + "\nu = v"), 0) << MessageText;
  std::vector<std::string> texts;
  for (EquationNode* node : Nodes()) texts.push_back(node->Text);
  EXPECT_EQ(texts, (std::vector<std::string>{"w=1.5", "v=w*2", "u=v"}));
}

// Routines written with the decimal comma keep their assignments and the
// colon between inputs and outputs when a point user includes them.
TEST_F(IncludeTest, RoutinesWrittenWithTheCommaWorkWithThePoint) {
  const std::string file = Write("comma.txt",
                                 "{$DS,}\r\nFUNCTION half(a)\r\n  half := a/2\r\nEND\r\n"
                                 "PROCEDURE split(a: b; c)\r\n  b := a*0,25\r\n  c := a - b\r\nEND\r\n");
  UseProgramSolver();
  ASSERT_EQ(Compile("$INCLUDE " + file + "\ny = half(5)\nCALL split(2: p, q)"), 0) << MessageText;
  EXPECT_EQ(Var("y").Value, 2.5L);
  EXPECT_EQ(Var("p").Value, 0.5L);
  EXPECT_EQ(Var("q").Value, 1.5L);
}

// A number of 8 to 12 significant digits, as the point writes it.
std::string GeneratedNumber(std::mt19937& random) {
  const int digits = std::uniform_int_distribution<int>(8, 12)(random);
  const int whole = std::uniform_int_distribution<int>(1, 4)(random);
  std::string text = std::uniform_int_distribution<int>(0, 3)(random) == 0 ? "-" : "";
  text += static_cast<char>('1' + std::uniform_int_distribution<int>(0, 8)(random));
  for (int k = 1; k < digits; ++k) {
    if (k == whole) text += '.';
    text += static_cast<char>('0' + std::uniform_int_distribution<int>(0, 9)(random));
  }
  return text;
}

// Every included text is read by its own separator mark ({$DS.}, {$DS,}, none
// for the point), whatever the mark of the text that includes it, the one of
// the document opened last and the user's separator: generated chains of
// included texts, each with its own mark, give the values written in them.
TEST_F(IncludeTest, EveryIncludedTextIsReadByItsOwnSeparatorMark) {
  UseProgramSolver();
  std::mt19937 random(20260611);
  for (int trial = 0; trial < 48; ++trial) {
    const char user = trial % 2 == 0 ? '.' : ',';
    Numbers.DecimalSeparator = user;
    BuildCharacterSets(user);
    // What the document opened last was written with: no concern of the texts it includes.
    Numbers.SourceDecimalSeparator = std::uniform_int_distribution<int>(0, 1)(random) ? ',' : '.';
    const int depth = std::uniform_int_distribution<int>(1, 3)(random);
    std::vector<Extended> expected;
    std::string trace = std::string("user ") + user + ", opened " + Numbers.SourceDecimalSeparator;
    for (int k = depth - 1; k >= 0; --k) {
      const int mark = std::uniform_int_distribution<int>(0, 2)(random);  // none, point, comma
      const bool comma = mark == 2;
      std::string a = GeneratedNumber(random), b = GeneratedNumber(random), c = GeneratedNumber(random);
      Extended av = std::strtold(a.c_str(), nullptr), bv = std::strtold(b.c_str(), nullptr);
      Extended cv = std::strtold(c.c_str(), nullptr);
      expected.insert(expected.begin(), std::max(av, bv) + cv);
      if (comma)
        for (std::string* number : {&a, &b, &c}) std::replace(number->begin(), number->end(), '.', ',');
      const std::string head = mark == 0 ? "" : mark == 1 ? "{$DS.}" : "{$DS,}";
      const std::string list = comma ? ";" : ",", statements = comma ? ": " : "; ";
      std::string text = head + (std::uniform_int_distribution<int>(0, 1)(random) ? "\r\n" : "");
      text += "v" + std::to_string(k) + " = MAX(" + a + list + b + ")" + statements + "w" + std::to_string(k) +
              " = v" + std::to_string(k) + " + " + c + "\r\n";
      if (k + 1 < depth) text += "$INCLUDE part" + std::to_string(k + 1) + ".txt\r\n";
      Write("part" + std::to_string(k) + ".txt", text);
      trace += " | " + text;
    }
    SCOPED_TRACE(trace);
    ASSERT_EQ(Compile("$INCLUDE " + (folder / "part0.txt").string()), 0) << MessageText;
    for (int k = 0; k < depth; ++k) {
      const Extended w = Var("w" + std::to_string(k)).Value;
      EXPECT_NEAR(static_cast<double>(w), static_cast<double>(expected[k]), 1e-12 * std::fabs(static_cast<double>(expected[k])))
          << "w" << k;
    }
  }
  BuildCharacterSets('.');
  Numbers.DecimalSeparator = Numbers.SourceDecimalSeparator = '.';
}

// A head "{$DS" that is neither mark is no setting ZOL can read: the text is
// refused at its first line, naming the mark, and nothing of it is compiled.
TEST_F(IncludeTest, AnUnknownSeparatorMarkRefusesTheText) {
  const struct Case {
    const char* text;
    const char* named;
  } cases[] = {{"{$DS;}x = 1\r\n", "{$DS;}"},
               {"{$DS}\r\nx = 1\r\n", "{$DS}"},
               {"{$DS,x = 1\r\n", "{$DS,x = 1"},
               {"{$DSpoint}\r\nx = 1\r\n", "{$DSpoint}"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string file = Write("marked.txt", c.text);
    EXPECT_EQ(Compile("a = 1\n$INCLUDE " + file + "\nb = a"), kMsgUnknownSeparatorMark);
    EXPECT_EQ(ErrParam[1], c.named);
    EXPECT_EQ(CompileState.IncludedLine, 1);
    EXPECT_EQ(VariableNumber("x"), 0);
  }
}

TEST_F(IncludeTest, DocumentCannotBeIncluded) {
  const std::string file = Write("doc.ZOL", "x = 1\r\n");
  EXPECT_EQ(Compile("a = 1\n$include " + file), kMsgIncludeNotText);
}

TEST_F(IncludeTest, VariableInformationFileIsApplied) {
  const std::string file = Write("guesses.VAR", "X\t2.5\t0.0000E+00\t1.0000E+01\tF2\t1\tkPa\r\n");
  ASSERT_EQ(Compile("x^2 = 4\n$Include " + file + "\ny = x"), 0);
  EXPECT_EQ(Var("x").Lower, 0);
  EXPECT_EQ(Var("x").Upper, 10);
  EXPECT_EQ(Var("x").Units, "kPa");
  EXPECT_EQ(Nodes().size(), 2u);
}

TEST_F(IncludeTest, AnIncludeThatIsNoPlainFileOrTooLargeIsRefusedUnread) {
  const std::string huge = Write("huge.txt", "b = 1\r\n");
  std::filesystem::resize_file(huge, 300'000'000);
  const struct Case {
    std::string file;
    int32_t errCode;
  } cases[] = {{"/dev/zero", kMsgDocumentReadError}, {huge, kMsgTextTooLarge}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    RunState.SilentMode = true;
    EXPECT_EQ(Compile("a = 1\n$INCLUDE " + c.file + "\nb = a"), c.errCode);
    if (c.errCode == kMsgDocumentReadError) {
      EXPECT_EQ(GetMessageText(kMsgDocumentReadError), "Unexpected error (not a regular file) occurred while reading /dev/zero");
    }
    RunState.SilentMode = false;
    platform.boxes.clear();
    // A person is told too, and nothing is solved without the file's part.
    EXPECT_EQ(Compile("a = 1\n$INCLUDE " + c.file + "\nb = a"), c.errCode);
    EXPECT_FALSE(RunState.CompiledOK);
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(Nodes().size(), 1u);
  }
}

// Without its included file a compile stops at the include line with the
// not-found message, whoever decides: a silent run, where nobody can browse,
// a user who declines to browse, and one who browses and chooses nothing.
// The equations above the line are no solution of the whole.
struct MissingIncludeCase {
  const char* name;
  bool silent;
  int32_t answer;                   // to the question whether to browse
  std::vector<std::string> boxes;  // the texts the user was shown
};

class MissingIncludeTest : public IncludeTest, public ::testing::WithParamInterface<MissingIncludeCase> {};

TEST_P(MissingIncludeTest, StopsTheCompileWithTheNotFoundMessage) {
  const MissingIncludeCase& c = GetParam();
  RunState.SilentMode = c.silent;
  if (!c.silent) platform.QueueAnswer(c.answer);
  EXPECT_EQ(Compile("a = 1\n$INCLUDE nosuchfile.txt\nb = a"), kMsgFileNotFound);
  EXPECT_EQ(GetMessageText(ErrCode), "File nosuchfile.txt was not found.");
  EXPECT_FALSE(RunState.CompiledOK);
  std::vector<std::string> shown;
  for (const auto& box : platform.boxes) shown.push_back(box.text);
  EXPECT_EQ(shown, c.boxes);
  RunState.SilentMode = false;
}

const char* const kBrowseQuestion = "File nosuchfile.txt was not found.  Do you want to browse to locate this file?";

INSTANTIATE_TEST_SUITE_P(
    Answers, MissingIncludeTest,
    ::testing::Values(MissingIncludeCase{"SilentRun", true, 0, {}},
                      MissingIncludeCase{"UserAnswersNo", false, kButtonNo,
                                         {kBrowseQuestion, "File nosuchfile.txt was not found."}},
                      MissingIncludeCase{"UserBrowsesToNothing", false, kButtonYes,
                                         {kBrowseQuestion, "File nosuchfile.txt was not found."}}),
    [](const ::testing::TestParamInfo<MissingIncludeCase>& info) { return std::string(info.param.name); });

}  // namespace

// A command that only looks at the problem compiles with the solve's checks
// relaxed; the relaxation ends with it, and a compile that solves never has it.
TEST_F(DriverTest, OnlyALookAtTheProblemRelaxesItsChecks) {
  const std::string text = "MODULE M(a : b)\nb = 2*a + c\nEND\nCALL M(1 : q)";
  editor.text = Lines(text);
  CompileIfNeeded(false);
  EXPECT_EQ(ErrCode, 0) << MessageText;
  EXPECT_FALSE(CompileState.RelaxedChecks);
  EXPECT_EQ(Compile(text), kMsgModuleCountsDiffer);
  CompileState.RelaxedChecks = true;
  CompileState.CompileOnly = false;
  editor.text = Lines(text);
  CompileEquations(false, false);
  EXPECT_EQ(ErrCode, kMsgModuleCountsDiffer);
}
