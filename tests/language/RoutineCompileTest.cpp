// Compiling FUNCTIONs, PROCEDUREs, MODULEs, CALL statements and DUPLICATE
// loops through the compile driver: the records they make and the errors
// they report.
#include "DriverFixture.h"

#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Preferences.h"
#include "foundation/ShortStrings.h"
#include "language/CompileState.h"
#include "language/RoutineArguments.h"
#include "language/RoutineStatements.h"
#include "language/Tokens.h"

namespace {

struct ErrorCase {
  const char* name;
  const char* text;
  int32_t error;
  int32_t line;
};

class RoutineErrorTest : public DriverTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(RoutineErrorTest, ReportsAtItsLine) {
  const ErrorCase& c = GetParam();
  EXPECT_EQ(Compile(c.text), c.error) << c.text;
  EXPECT_EQ(CompileState.CurrentLine, c.line) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RoutineErrorTest,
    ::testing::Values(
        ErrorCase{"UntilWithoutRepeat", "FUNCTION f(x)\nf := x\nUNTIL x > 1\nEND\ny = f(1)", 80, 3},
        // Without its UNTIL a loop's body runs once; the error stands at the
        // REPEAT left open.
        ErrorCase{"RepeatWithoutUntil",
                  "FUNCTION factorial(n)\nf := 1\nk := 1\nREPEAT\nf := f*k\nk := k + 1\nfactorial := f\nEND\n"
                  "y = factorial(5)",
                  80, 4},
        ErrorCase{"RepeatWithoutUntilInAProcedure",
                  "PROCEDURE p(n : s)\ns := 0\nREPEAT\ns := s + n\nEND\nCALL p(3 : t)", 80, 3},
        ErrorCase{"InnerRepeatWithoutUntil",
                  "FUNCTION f(n)\nf := 0\nREPEAT\nREPEAT\nf := f + 1\nUNTIL f > n\nEND\ny = f(2)", 80, 3},
        ErrorCase{"RepeatOpenAtAnEarlierEnd",
                  "FUNCTION f(n)\nf := n\nREPEAT\nEND\nFUNCTION g(n)\ng := n\nUNTIL g > 1\nEND\ny = g(2)", 80, 3},
        ErrorCase{"ErrorCallInMain", "CALL ERROR('stop')", 171, 1},
        ErrorCase{"UnknownCallee", "CALL nowhere(1 : y)", 15, 1},
        ErrorCase{"CallWithoutParentheses", "CALL nowhere", 15, 1},
        ErrorCase{"GotoWithoutLabel", "FUNCTION f(x)\nf := x\nGOTO 20\nEND\ny = f(1)", 341, 3},
        ErrorCase{"UnbalancedModule", "MODULE q(u : v)\nv = u + w\nEND\nCALL q(1 : z)", 251, 3},
        ErrorCase{"ProcedureCountsDiffer",
                  "PROCEDURE p(x, y : r, t)\nr := x\nt := y\nEND\nCALL p(3, 4, r1)", 84, 5},
        ErrorCase{"FunctionAfterEquation", "y = 1\nFUNCTION f(x)\nf := x\nEND", 36, 2},
        ErrorCase{"ResultNeverAssigned", "FUNCTION f(x)\ny := x\nEND", 39, 3},
        ErrorCase{"EndifMissing", "FUNCTION f(x)\nIF x > 0 THEN\nf := 1\nEND", 90, 4},
        ErrorCase{"NestedBodies", "FUNCTION f(x)\nFUNCTION g(x)\nEND", 31, 2},
        ErrorCase{"EndOutsideBody", "x = 1\nEND", 35, 2},
        ErrorCase{"EndMissing", "FUNCTION f(x)\nf := x", 30, 2},
        ErrorCase{"ProcedureWithoutColon", "PROCEDURE p(a, b)\nEND", 83, 1},
        ErrorCase{"HugeOutputRange", "PROCEDURE p(a : y[1..2000000000])\nEND", 70, 1},
        ErrorCase{"BuiltinName", "FUNCTION sin(x)\nsin := x\nEND", 82, 1},
        ErrorCase{"ThenMissing", "FUNCTION f(x)\nIF x > 0 f := 1\nEND", 91, 2},
        ErrorCase{"CallColonNotMatched", "MODULE m(a : b)\nb = 2*a\nEND\nCALL m(3, y)", 183, 4},
        ErrorCase{"CallOutputsDiffer", "MODULE m(a : b)\nb = 2*a\nEND\nCALL m(3 : y, z)", 184, 4},
        ErrorCase{"ModuleCallsItself", "MODULE m(a : b)\nCALL m(a : b)\nEND", 38, 2},
        ErrorCase{"FunctionCallsItself", "FUNCTION f(x)\nf := f(x)\nEND", 38, 2},
        ErrorCase{"ArgumentCount", "FUNCTION f(x)\nf := x\nEND\ny = f(1, 2)", 7, 4},
        ErrorCase{"CommonAfterModuleEquations", "MODULE m(a : b)\nb = 2*a\n$COMMON c\nEND", 252, 3},
        ErrorCase{"DuplicateIndexReused", "DUPLICATE i=1,2\nDUPLICATE i=1,2\nx[i]=i\nEND\nEND", 224, 2},
        ErrorCase{"SecondNestedLoop",
                  "DUPLICATE i=1,2\nDUPLICATE j=1,2\nx[i,j]=1\nEND\nDUPLICATE k=1,2\nEND\nEND", 219, 5},
        ErrorCase{"DuplicateWithoutBounds", "DUPLICATE i=1\nx[i]=i\nEND", 221, 1},
        ErrorCase{"DuplicateNotClosed", "DUPLICATE i=1,2\nx[i]=i", 222, 2},
        ErrorCase{"DuplicateOfTwoBillionPasses", "DUPLICATE i=1,2000000000\nx[i]=i\nEND", 26, 1},
        // The lines after a loop count on from its END, however many lines
        // its expansion compiled.
        ErrorCase{"ErrorAfterALoop", "DUPLICATE i=1,3\nx[i] = i\nEND\nq = 1\nr = 2\ny = sin(1,2)", 312, 6},
        ErrorCase{"ErrorAfterTwoLoops",
                  "DUPLICATE i=1,2\nx[i] = i\nEND\nDUPLICATE j=1,2\nDUPLICATE k=1,3\nw[j,k] = 1\nEND\nEND\n"
                  "y = sin(1,2)",
                  312, 9},
        ErrorCase{"ErrorInALoopBody", "DUPLICATE i=1,2\nx[i] = i\ny[i] = sin(i,2)\nEND\nq = 1", 312, 3},
        ErrorCase{"SumOverTheLoopIndex",
                  "X[1] = 1\nX[2] = 2\nX[3] = 4\nDUPLICATE i=1,2\ny[i] = SUM(X[i],i=1,3)\nEND\nz = y[1] + y[2]",
                  224, 5},
        ErrorCase{"ProductOverTheOuterLoopIndex",
                  "DUPLICATE i=1,2\nDUPLICATE j=1,2\nw[i,j] = j*PRODUCT(X[i],i=1,2)\nEND\nEND", 224, 3}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

TEST_F(DriverTest, GotoWithoutLabelNamesTheLabel) {
  Compile("FUNCTION f(x)\nf := x\nGOTO 20\nEND\ny = f(1)");
  ASSERT_FALSE(platform.boxes.empty());
  EXPECT_EQ(platform.boxes.back().text, "An equation with label 20 was not found.");
}

// Paths that show the message instead of the module's statistics (a library
// load, a command that only reports) still say which module and why.
TEST_F(DriverTest, UnbalancedModuleMessageNamesTheModuleAndItsCounts) {
  const struct {
    const char* text;
    const char* counts;
  } cases[] = {
      {"MODULE q(u : v)\nv = u + w\nEND\nCALL q(1 : z)", "(equations: 1, unknowns: 2)."},
      {"MODULE q(v)\nv = 2\nEND\nCALL q(z)", "(equations: 1, unknowns: 1)."},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(Compile(c.text), kMsgModuleCountsDiffer) << c.text;
    EXPECT_EQ(GetMessageText(kMsgModuleCountsDiffer),
              std::string("Module q cannot be solved on its own: it needs at least one input and one output, and "
                          "as many equations as unknowns ") + c.counts)
        << c.text;
  }
}

TEST_F(DriverTest, ProcedureHeaderCountsInputsAndOutputs) {
  ASSERT_EQ(Compile("PROCEDURE p(a, b : c, d)\nc := a\nd := b\nEND\n"
                    "PROCEDURE q(a : y[1..3])\ny[1] := a\ny[2] := a\ny[3] := a\nEND\n"
                    "CALL q(1 : z[1..3])"),
            0);
  ASSERT_EQ(RoutineCount, 2);
  EXPECT_EQ(RoutineTable[1]->ParamCount, 2);
  EXPECT_EQ(RoutineTable[1]->OutputCount, 2);
  EXPECT_EQ(RoutineTable[2]->ParamCount, 1);
  EXPECT_EQ(RoutineTable[2]->OutputCount, 3);
  // One equation per output element, each asking for its own output.
  const std::vector<EquationNode*> nodes = Nodes();
  ASSERT_EQ(nodes.size(), 3u);
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(nodes[i]->Text.substr(0, 5), "z[" + std::to_string(i + 1) + "]=");
    EXPECT_EQ(nodes[i]->Part, 2);
    EXPECT_EQ(nodes[i]->OneUnknown, 0);
  }
  EXPECT_NE(nodes[2]->Text.find(",3)"), std::string::npos);
}

TEST_F(DriverTest, IfBlocksUseTheirOwnLabels) {
  ASSERT_EQ(Compile("FUNCTION f(x)\n"
                    "IF x > 0 THEN\nf := 1\nELSE\nf := 2\nENDIF\n"
                    "IF x > 1 THEN\nf := 3\nENDIF\n"
                    "END"),
            0);
  std::vector<int32_t> labels;
  for (EquationNode* st = RoutineTable[1]->FirstStatement.get(); st; st = st->Next.get())
    if (st->Label) labels.push_back(st->Label);
  EXPECT_EQ(labels, (std::vector<int32_t>{30003, 30004, 30005, 99999}));
}

TEST_F(DriverTest, RepeatBecomesALabelAndAJumpBack) {
  ASSERT_EQ(Compile("FUNCTION f(x)\nf := x\nREPEAT anything here\nf := f + 1\nUNTIL f > 5\nEND"), 0);
  const EquationNode* st = RoutineTable[1]->FirstStatement.get();
  ASSERT_TRUE(st && st->Next);
  const EquationNode* label = st->Next.get();
  EXPECT_EQ(label->Label, 32001);
  EXPECT_TRUE(label->Code.empty());
  const EquationNode* test = label->Next->Next.get();
  ASSERT_TRUE(test && test->Relation);
  // The jump back is the THEN statement of the negated condition.
  const EquationNode* jump = test->Relation->ThenStatement;
  ASSERT_TRUE(jump);
  EXPECT_EQ(jump->Code, (std::vector<int32_t>{kTokenGoto, 32001}));
  EXPECT_EQ(jump->JumpTarget, label);
}

struct ConditionCase {
  const char* condition;
  bool negated;
  const char* rewritten;  // '#' stands for the relation byte
};

class ConditionTest : public DriverTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(ConditionTest, RewrittenForTheRelationFunction) {
  const ConditionCase& c = GetParam();
  std::string text = c.condition;
  RewriteCondition(text, c.negated);
  for (char& ch : text)
    if (ch == static_cast<char>(kTokenRelation)) ch = '#';
  EXPECT_EQ(text, c.rewritten);
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, ConditionTest,
    ::testing::Values(ConditionCase{" x>0 ", true, "#(3, x,0 )=0"},
                      ConditionCase{"(a<b) AND (c>=d)", false, "(#(7,#(1,a,b), #(4,c, d)))=0"},
                      ConditionCase{"flag", false, "#(5,flag,1)=0"},
                      ConditionCase{"a=<b", false, "#(3,a, b)=0"},
                      ConditionCase{"a<>b", true, "#(5,a, b)=0"}));

TEST_F(DriverTest, ModuleCallCopiesTheModuleUnderInstanceNames) {
  ASSERT_EQ(Compile("MODULE m(a : b)\nb = 2*a\nEND\nCALL m(3 : y)\nCALL m(4 : z)"), 0);
  std::vector<std::string> texts;
  for (EquationNode* node : Nodes()) texts.push_back(node->Text);
  EXPECT_EQ(texts, (std::vector<std::string>{"@1\\1.a=3", "@1\\1.b=y", "@1\\1: b=2*a", "@1\\2.a=4",
                                             "@1\\2.b=z", "@1\\2: b=2*a"}));
  // The copy computes with the instances.
  const EquationNode& copy = *Nodes()[2];
  EXPECT_EQ(copy.Code[1], VariableNumber("@1\\1.b"));
  EXPECT_EQ(copy.Code[4], VariableNumber("@1\\1.a"));
  // The last argument equation calls the module and carries the arguments.
  const EquationNode& last = *Nodes()[1];
  EXPECT_EQ(last.CallTarget, -1);
  ASSERT_FALSE(last.RoutineCalls.empty());
  EXPECT_EQ(last.RoutineCalls.back()->Code, -20);
  EXPECT_NE(std::find(last.Code.begin(), last.Code.end(), kTokenModuleCallEnd), last.Code.end());
  EXPECT_EQ(ProblemList[1]->InstanceCount, 2);

  // A compile of the same text takes the equations over and gives them the
  // same call data again, not twice.
  const std::vector<int32_t> code = last.Code;
  ASSERT_EQ(Compile("MODULE m(a : b)\nb = 2*a\nEND\nCALL m(3 : y)\nCALL m(4 : z)"), 0);
  EXPECT_EQ(Nodes()[1], &last);
  EXPECT_EQ(last.Code, code);
  EXPECT_EQ(last.RoutineCalls.size(), 1u);
}

TEST_F(DriverTest, ModuleCallInComplexModeIsRefused) {
  Preferences.ComplexMode = 1;
  EXPECT_EQ(Compile("MODULE m(a : b)\nb = 2*a\nEND\nCALL m(3 : y)"), 313);
  Preferences.ComplexMode = 0;
}

TEST_F(DriverTest, ModuleHeaderWithoutColonSplitsByCount) {
  ASSERT_EQ(Compile("MODULE m(a, b, c)\nc = a + b\nEND\nCALL m(1, 2, y)"), 0);
  const ProblemRec& m = *ProblemList[1];
  EXPECT_EQ(m.InputCount, 2);
  EXPECT_EQ(m.OutputCount, 1);
}

TEST_F(DriverTest, MainEquationsAroundAModuleKeepTheirOrder) {
  ASSERT_EQ(Compile("x = 1\nMODULE m(a : b)\nb = 2*a\nEND\ny = x + 1\nCALL m(y : z)"), 0);
  std::vector<std::string> texts;
  for (EquationNode* node : Nodes()) texts.push_back(node->Text);
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0], "x=1");
  EXPECT_EQ(texts[1], "y=x+1");
}

TEST_F(DriverTest, DuplicateExpandsNestedLoops) {
  ASSERT_EQ(Compile("n = 4\nDUPLICATE i=1,n\nDUPLICATE j=1,i\nT[i,j] = 10*i + j\nEND\nEND"), 0);
  const std::vector<EquationNode*> nodes = Nodes();
  ASSERT_EQ(nodes.size(), 11u);
  EXPECT_EQ(nodes[1]->Text, "T[1,1]=10*1+1");
  EXPECT_EQ(nodes[10]->Text, "T[4,4]=10*4+4");
  int32_t templates = 0;
  for (size_t k = 1; k < nodes.size(); ++k) {
    EXPECT_EQ(nodes[k]->FromDuplicate, 1);
    EXPECT_EQ(nodes[k]->LineNo, 4);
    templates += nodes[k]->DuplicateRec ? 1 : 0;
  }
  // Only the first pass of all loops keeps the written form.
  EXPECT_EQ(templates, 1);
  ASSERT_TRUE(nodes[1]->DuplicateRec);
  ASSERT_EQ(nodes[1]->DuplicateRec->Loops.size(), 2u);
  EXPECT_EQ(nodes[1]->DuplicateRec->Loops[1].HighText, "i");
  EXPECT_EQ(nodes[1]->DuplicateRec->Template->Text, "~T[i,j]=10*i+j");
  // The written form's names are no unknowns of the problem.
  EXPECT_EQ(MainProblem->UnknownCount, 10);
}

// A module called in a DUPLICATE loop gets one instance per pass, numbered
// 1, 2, 3 with no gap and no call left over from the loop's written form.
TEST_F(DriverTest, ModuleInstancesOfADuplicateLoopAreNumberedWithoutAGap) {
  ASSERT_EQ(Compile("MODULE sq(x : y)\ny = x^2\nEND\nDUPLICATE i=1,3\nCALL sq(i : z[i])\nEND"), 0);
  ProblemRec* module = nullptr;
  for (const auto& problem : ProblemList)
    if (problem && UpperCaseText(problem->Name) == "SQ") module = problem.get();
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(module->InstanceCount, 3);
  EXPECT_EQ(module->CallList.size(), 3u);
  const auto instance = [module](int n) { return "@" + std::to_string(module->Index) + "\\" + std::to_string(n) + ".x"; };
  for (const int n : {1, 2, 3}) EXPECT_GT(VariableNumber(instance(n)), 0) << instance(n);
  EXPECT_EQ(VariableNumber(instance(4)), 0);
}

TEST_F(DriverTest, DuplicateInComplexModeCompilesBothParts) {
  MainProblem->ComplexMode = 1;
  ASSERT_EQ(Compile("DUPLICATE k=1,2\nq = k*w\nEND\nw = 1"), 0);
  std::vector<int32_t> parts;
  for (EquationNode* node : Nodes()) {
    parts.push_back(node->Part);
    EXPECT_EQ(node->FromDuplicate, node->LineNo == 2 ? 1 : 0);
  }
  EXPECT_EQ(parts, (std::vector<int32_t>{0, 1, 0, 1, 0, 1}));
  MainProblem->ComplexMode = 0;
}

// A solve error names the line of its equation, and the editor's line table
// the offsets of the lines, after loops as before them.
TEST_F(DriverTest, EquationsAfterLoopsKeepTheirLines) {
  const std::string text = "a = 1\nDUPLICATE i=1,3\nx[i] = i\nEND\nb = 2\nDUPLICATE j=1,2\ny[j] = j\nEND\nc = 3";
  ASSERT_EQ(Compile(text), 0);
  std::vector<std::pair<std::string, int32_t>> lines;
  for (const EquationNode* node : Nodes()) lines.emplace_back(node->Text, node->LineNo);
  EXPECT_EQ(lines, (std::vector<std::pair<std::string, int32_t>>{{"a=1", 1}, {"x[1]=1", 3}, {"x[2]=2", 3},
                                                                 {"x[3]=3", 3}, {"b=2", 5}, {"y[1]=1", 7},
                                                                 {"y[2]=2", 7}, {"c=3", 9}}));
  const std::string editorText = Lines(text);
  for (int32_t line = 1; line <= 9; ++line) {
    size_t start = 0;
    for (int32_t k = 1; k < line; ++k) start = editorText.find("\r\n", start) + 2;
    EXPECT_EQ(CompileState.LineStarts[line - 1], static_cast<int32_t>(start)) << line;
  }
}

TEST_F(DriverTest, DuplicateReplacesWholeWordsOnly) {
  ASSERT_EQ(Compile("DUPLICATE i=1,2\nx[i] = pi + i2 + i\nEND\nDUPLICATE k=3,2\ny[k] = k\nEND\ni2 = 1"), 0);
  const std::vector<EquationNode*> nodes = Nodes();
  ASSERT_EQ(nodes.size(), 3u);
  EXPECT_EQ(nodes[0]->Text, "x[1]=pi+i2+1");
  EXPECT_EQ(nodes[1]->Text, "x[2]=pi+i2+2");
}

TEST_F(DriverTest, DuplicateBodyLineBeginningWithEndClosesTheLoop) {
  ASSERT_EQ(Compile("DUPLICATE i=1,2\nx[i] = i\nENDPOINT = 3\ny = 1"), 0);
  EXPECT_EQ(Nodes().size(), 3u);
}

TEST_F(DriverTest, CommonInAFunctionAddsOneLocal) {
  ASSERT_EQ(Compile("FUNCTION f(x)\n$COMMON g, g\nf := x*g\nEND\ng = 2\ny = f(3)"), 0);
  const RoutineRec& f = *RoutineTable[1];
  int32_t commons = 0;
  for (const LocalVarRec& local : f.Locals) commons += local.LocalIndex < 0 ? 1 : 0;
  EXPECT_EQ(commons, 1);
  EXPECT_EQ(f.NoCache, 1);
}

TEST_F(DriverTest, CallArgumentsWithRanges) {
  int32_t inputs = 0, outputs = 0, separator = -1;
  CountCallArguments("p(x[1..3], 'a:b', 2 : y, z)", 2, nullptr, inputs, outputs, 1, separator);
  EXPECT_EQ(ErrCode, 0);
  EXPECT_EQ(inputs, 5);
  EXPECT_EQ(outputs, 2);
  CountCallArguments("p('a, b : c)", 2, nullptr, inputs, outputs, 0, separator);
  EXPECT_EQ(ErrCode, kMsgMissingQuote);
  ErrCode = 0;

  PendingArguments pending;
  std::string text = "Y[1\xFF" "2,1\xFF" "2],z";
  std::vector<std::string> names;
  while (!text.empty() || !pending.empty()) {
    std::string name;
    int32_t entry = 0;
    NextArgument(pending, name, text, entry);
    names.push_back(name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Y[1,1]", "Y[1,2]", "Y[2,1]", "Y[2,2]", "z"}));
}

}  // namespace
