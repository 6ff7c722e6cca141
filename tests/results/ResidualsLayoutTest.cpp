#include "results/ResidualsLayout.h"

#include "ResultsFixture.h"
#include "language/Tokens.h"

namespace {

constexpr int32_t kCharWidth = 8;
constexpr int32_t kLineHeight = 16;

class ResidualsLayoutTest : public ResultsTest {
 protected:
  // Appends an equation to Problem whose code reads the given variables.
  EquationNode& AddEquation(ProblemRec& problem, const std::string& text, std::vector<int32_t> variables,
                            int32_t block, Extended residual = 0, Extended relative = 0) {
    auto node = std::make_unique<EquationNode>();
    node->Text = text;
    for (const int32_t v : variables) {
      node->Code.push_back(kTokenVariable);
      node->Code.push_back(v);
    }
    node->Code.push_back(kTokenEquals);
    node->BlockNo = block;
    node->Residual = residual;
    node->RelResidual = relative;
    EquationNode& added = *node;
    std::unique_ptr<EquationNode>* tail = &problem.FirstEquation;
    while (*tail) tail = &(*tail)->Next;
    *tail = std::move(node);
    return added;
  }
  void Paint() {
    canvas = std::make_unique<ResultCanvas>(measurer, kCharWidth, kLineHeight);
    view.Display(*canvas, run);
  }
  const DrawOpRec* TextOp(const std::string& text) const {
    for (const DrawOpRec& op : canvas->Ops)
      if (op.Kind == DrawOpKind::Text && op.Text == text) return &op;
    return nullptr;
  }
  static std::vector<std::string> Texts(const std::vector<EquationNode*>& nodes) {
    std::vector<std::string> texts;
    for (const EquationNode* node : nodes) texts.push_back(node->Text);
    return texts;
  }

  ResidualsState view;
  ResidualsRunRec run;
  std::unique_ptr<ResultCanvas> canvas;
};

TEST_F(ResidualsLayoutTest, TitlesCountEquationsAndBlocks) {
  const int32_t x = AddVariable("x", 1);
  AddEquation(*MainProblem, "x=1", {x}, -1);
  // No blocks, one equation of the presolve: one block, singular.
  EXPECT_EQ(ResidualsTitle(*MainProblem), "There is a total of 1 equation in 1 block.");

  AddEquation(*MainProblem, "x+y=3", {x}, 1);
  AddEquation(*MainProblem, "x-y=1", {x}, 2);
  MainProblem->BlockCount = 2;
  EXPECT_EQ(ResidualsTitle(*MainProblem), "There are a total of 3 equations in 3 blocks.");

  ProblemRec* module = AddModule("Pump");
  module->BlockCount = 1;
  AddEquation(*module, "a=b", {}, 1);
  EXPECT_EQ(ResidualsTitle(*MainProblem), "There are a total of 3 equations in 3 blocks in the Main program.");
  EXPECT_EQ(ResidualsTitle(*module), "There is a total of 1 equation in 1 block in Module Pump.");
  module->FirstEquation.reset();
  module->BlockCount = 0;
  EXPECT_EQ(ResidualsTitle(*module), "There are a total of 0 equations in 0 blocks in Module Pump.");
}

TEST_F(ResidualsLayoutTest, EquationsAreListedByBlockAsTheyWereSolved) {
  AddEquation(*MainProblem, "b2", {}, 2);
  AddEquation(*MainProblem, "presolve2", {}, -2);
  AddEquation(*MainProblem, "b1", {}, 1);
  AddEquation(*MainProblem, "constant", {}, kNoBlock);
  AddEquation(*MainProblem, "presolve1", {}, -1);
  AddEquation(*MainProblem, "zero", {}, 0);
  MainProblem->BlockCount = 2;
  EXPECT_EQ(Texts(EquationsInDisplayOrder(*MainProblem)),
            (std::vector<std::string>{"constant", "presolve1", "presolve2", "zero", "b1", "b2"}));
}

TEST_F(ResidualsLayoutTest, RowsShowBlocksResidualsAndTheVariablesEachBlockFinds) {
  const int32_t x = AddVariable("x", 2);
  const int32_t y = AddVariable("y", 1);
  const int32_t xy = AddVariable("xy", 1);
  const int32_t t = AddVariable("t", 0);
  Var(t).Column = kColumnIntegration;
  AddEquation(*MainProblem, "x+y=3", {x, y}, 1, -2.5E-12L, 1E-12L);
  AddEquation(*MainProblem, "xy=x*y+t", {xy, x, y, t}, 2, BlankValue, 0);
  AddEquation(*MainProblem, "~y=1", {y}, -2);
  MainProblem->BlockCount = 2;
  Paint();

  // Line 0 title, line 1 headings, then the equations.
  EXPECT_EQ(view.LineTexts[2], "\x01y\x01=1");
  EXPECT_EQ(view.LineTexts[3], "\x01x\x01+y=3");
  EXPECT_EQ(view.LineTexts[4], "\x01xy\x01=x*y+\x03t\x03");
  EXPECT_TRUE(view.RedUsed);

  const DrawOpRec* minus = TextOp("-");
  const DrawOpRec* magnitude = TextOp("2.500E-12");
  ASSERT_TRUE(minus && magnitude);
  EXPECT_EQ(minus->X, (1 + 19) * kCharWidth);
  EXPECT_EQ(magnitude->X, (1 + 20) * kCharWidth);
  EXPECT_NE(TextOp("*****"), nullptr);
  // The presolve's block is written as 0.
  EXPECT_EQ(TextOp("0")->Y, TextOp("y")->Y);
  // Bold runs and red runs.
  const DrawOpRec* bold = TextOp("xy");
  ASSERT_NE(bold, nullptr);
  EXPECT_EQ(bold->Font, ResultFont::Bold);
  EXPECT_EQ(TextOp("t")->Color, kRed);
  EXPECT_NE(TextOp("Red font indicates integration variables."), nullptr);
  EXPECT_NE(TextOp("Bold font indicates the variables that are found by the equation(s) in each block."), nullptr);
  EXPECT_EQ(ResidualsState::EquationAtLine(3)->Text, "x+y=3");
}

// The integration variable is red whether or not the integrand uses it,
// and marked once.
TEST_F(ResidualsLayoutTest, IntegrationVariablesAreRedInEveryIntegralForm) {
  const struct {
    const char* text;
    bool integrandUsesT;
    const char* shown;
  } cases[] = {
      {"y=2+INTEGRAL(-0.5*y,t,0,2)", false, "\x01y\x01=2+INTEGRAL(-0.5*\x01y\x01,\x03t\x03,0,2)"},
      {"y=INTEGRAL(2*t,t,0,1)", true, "\x01y\x01=INTEGRAL(2*\x03t\x03,\x03t\x03,0,1)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    DisposeAllProblemData();
    InitMainProblem();
    const int32_t y = AddVariable("y", 1);
    const int32_t t = AddVariable("t", 0);
    Var(t).Column = kColumnIntegration;
    EquationNode& node = AddEquation(*MainProblem, c.text, c.integrandUsesT ? std::vector{y, t} : std::vector{y}, 1);
    node.Integrals = InitIntegral();
    node.Integrals->Variable = t;
    MainProblem->BlockCount = 1;
    view.Activate();
    Paint();
    EXPECT_EQ(view.LineTexts[2], c.shown);
    EXPECT_EQ(TextOp("t")->Color, kRed);
    EXPECT_NE(TextOp("Red font indicates integration variables."), nullptr);
  }
}

// On paper an equation longer than the page goes on below from its column,
// cut after an operator, and its lines are kept together.
TEST_F(ResidualsLayoutTest, PrintedEquationsLongerThanThePageGoOnBelow) {
  const int32_t q = AddVariable("q", 1);
  const int32_t r = AddVariable("r", 2);
  std::string sum = "q=1001";
  for (int32_t k = 1002; k <= 1012; ++k) sum += "+" + std::to_string(k);
  AddEquation(*MainProblem, sum, {q}, 1);
  AddEquation(*MainProblem, "r=2", {r}, 2);
  MainProblem->BlockCount = 2;
  canvas = std::make_unique<ResultCanvas>(measurer, kCharWidth, kLineHeight);
  canvas->Printing = true;
  const int32_t column = 34 * kCharWidth;
  canvas->RightEdge = column + 20 * kCharWidth;
  view.Display(*canvas, run);
  std::string shown;
  std::vector<int32_t> lines;
  for (const DrawOpRec& op : canvas->Ops) {
    if (op.Kind != DrawOpKind::Text || op.X < column) continue;
    EXPECT_LE(op.X + op.Width, canvas->RightEdge) << op.Text;
    if (op.Text == "Equation" || op.Text == "r" || op.Text == "=2") continue;
    shown += op.Text;
    if (lines.empty() || lines.back() != op.Y) lines.push_back(op.Y);
    if (op.X == column && op.Text != "q") {
      EXPECT_EQ(shown[shown.size() - op.Text.size() - 1], '+') << op.Text;
    }
  }
  EXPECT_EQ(shown, sum);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_GT(TextOp("r")->Y, lines.back());
  const int32_t first = (lines.front() - canvas->TopOffset) / kLineHeight;
  EXPECT_EQ(canvas->KeptLines.at(first), first + 3);
}

TEST_F(ResidualsLayoutTest, PseudoEquationsAndModuleTablesComeWithTheirOwnRows) {
  const int32_t x = AddVariable("x", 2);
  ProblemRec* module = AddModule("Pump");
  const int32_t w = AddVariable("W", 1);
  AddEquation(*module, "W=3", {w}, 1);
  module->BlockCount = 1;
  CurrentProblem = MainProblem;
  AddEquation(*MainProblem, "x=2", {x}, 1);
  MainProblem->BlockCount = 1;
  run.PseudoEquations = {{'T', x, 2}};
  Paint();
  EXPECT_NE(TextOp("There is a total of 1 equation in 1 block in Module Pump."), nullptr);
  EXPECT_NE(TextOp("There is a total of 1 equation in 1 block in the Main program."), nullptr);
  EXPECT_NE(TextOp("T"), nullptr);
  // The table run's value marks x, so the main program's equation shows it plain.
  const auto& lines = view.LineTexts;
  EXPECT_NE(std::find(lines.begin(), lines.end(), "\x01x\x01=2"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "x=2"), lines.end());
}

TEST_F(ResidualsLayoutTest, CopiedModuleEquationsShowTheModuleName) {
  AddModule("Pump")->Instantiated = 1;
  CurrentProblem = MainProblem;
  const int32_t x = AddVariable("@1\\1.x", 2);
  AddEquation(*MainProblem, "@1\\1: x=2*xx", {x}, 1);
  MainProblem->BlockCount = 1;
  Paint();
  EXPECT_EQ(view.LineTexts[2], "Pump\\1: \x01x\x01=2*xx");
}

TEST_F(ResidualsLayoutTest, FindStopsOnWholeWordsOnly) {
  const int32_t x = AddVariable("x", 1);
  const int32_t xy = AddVariable("xy", 1);
  AddEquation(*MainProblem, "xy=2", {xy}, 1);
  AddEquation(*MainProblem, "x=1", {x}, 2);
  MainProblem->BlockCount = 2;
  Paint();
  EXPECT_TRUE(view.Find("X", false, true, false));
  EXPECT_EQ(view.FoundLine, 4);
  EXPECT_FALSE(view.Find("X", true, true, false));
  EXPECT_EQ(platform.beeps.size(), 1u);
  EXPECT_TRUE(view.Find("X", false, false, false));
  EXPECT_EQ(view.FoundLine, 3);
  EXPECT_FALSE(view.Find("X", false, false, true));

  // The found line is drawn on yellow.
  Paint();
  const DrawOpRec* found = TextOp("xy");
  ASSERT_NE(found, nullptr);
  EXPECT_TRUE(found->Opaque);
  EXPECT_EQ(found->Background, (RgbRec{255, 255, 0}));
}

TEST_F(ResidualsLayoutTest, CopiedTextHasOneTabSeparatedLinePerEquation) {
  const int32_t x = AddVariable("x", 1);
  AddEquation(*MainProblem, "x+y=3", {x}, 1, -1.5E-9L, 5E-10L);
  AddEquation(*MainProblem, "~y=1", {}, -1, 0, BlankValue);
  MainProblem->BlockCount = 1;
  EXPECT_EQ(ResidualsCopyText(), "0 \t***** \t0.0000E+00 \ty=1\r\n"
                                 "1 \t5.0000E-10 \t-1.5000E-09 \tx+y=3\r\n");
}

}  // namespace
