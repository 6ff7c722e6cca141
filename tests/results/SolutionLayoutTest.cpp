#include "results/SolutionLayout.h"

#include <algorithm>

#include "ResultsFixture.h"
#include "results/DisplayCode.h"

namespace {

constexpr int32_t kSolutionCharWidth = 8;
constexpr int32_t kSolutionLineHeight = 18;  // the display line height of 16 plus 2
constexpr int32_t kTop = 5;

int32_t LineY(int32_t line) { return line * kSolutionLineHeight + kTop; }

class SolutionLayoutTest : public ResultsTest {
 protected:
  SolutionPaintRec Paint(int32_t columns, const std::string& tab = "", bool selectAll = false) {
    canvas = std::make_unique<ResultCanvas>(measurer, kSolutionCharWidth, kSolutionLineHeight);
    return DisplaySolution(*canvas, run, tab, selectAll, columns);
  }
  const std::vector<DrawOpRec>& Ops() const { return canvas->Ops; }
  // The first text operation whose text is Text.
  const DrawOpRec* TextOp(const std::string& text) const {
    for (const DrawOpRec& op : Ops())
      if (op.Kind == DrawOpKind::Text && op.Text == text) return &op;
    return nullptr;
  }
  std::vector<const DrawOpRec*> OpsOf(DrawOpKind kind) const {
    std::vector<const DrawOpRec*> found;
    for (const DrawOpRec& op : Ops())
      if (op.Kind == kind) found.push_back(&op);
    return found;
  }

  SolutionRunRec run;
  std::unique_ptr<ResultCanvas> canvas;
};

TEST_F(SolutionLayoutTest, EntriesFillColumnsSpreadEvenlyOverTheWidth) {
  std::vector<int32_t> vars;
  for (int32_t i = 1; i <= 8; ++i) vars.push_back(AddVariable("a" + std::to_string(i), 1));
  // Each entry "a1 = 1 " is estimated at 7 characters: columns of 8 characters.
  Paint(26);
  const int32_t columnStep = 26 / 3;
  for (size_t i = 0; i < vars.size(); ++i) {
    const RectRec& rect = Var(vars[i]).DisplayRect;
    const int32_t row = static_cast<int32_t>(i) / 3;
    const int32_t column = static_cast<int32_t>(i) % 3;
    EXPECT_EQ(rect.Left, (2 + column * columnStep) * kSolutionCharWidth - 3) << i;
    EXPECT_EQ(rect.Top, LineY(1 + row) - 2) << i;
    EXPECT_EQ(rect.Bottom - rect.Top, kSolutionLineHeight) << i;
  }
  // Name "a1" and " = 1 " follow each other.
  const DrawOpRec* name = TextOp("a1");
  const DrawOpRec* value = TextOp(" = 1 ");
  ASSERT_TRUE(name && value);
  EXPECT_EQ(value->X, name->X + kSolutionCharWidth * 2);
  EXPECT_EQ(Var(vars[0]).DisplayRect.Right, value->X + value->Width + 3);
}

// On paper characters are wider than the gap between columns, and the
// printer draws at three times the screen's scale: entries still stand apart
// ("c = 3d = 2y = 7" was once printed).
TEST_F(SolutionLayoutTest, WideCharactersNeverLetEntriesRunTogether) {
  std::vector<int32_t> vars;
  for (const char* name : {"c", "d", "y", "longer_name", "z"}) vars.push_back(AddVariable(name, 7));
  for (const auto& [charWidth, scale] : {std::pair{22, 3.125L}, std::pair{22, 1.0L}, std::pair{15, 1.0L}}) {
    SCOPED_TRACE(charWidth);
    canvas = std::make_unique<ResultCanvas>(measurer, charWidth, kSolutionLineHeight);
    canvas->Printing = true;
    canvas->DrawScale = scale;
    DisplaySolution(*canvas, run, "", false, 1600 / charWidth);
    for (size_t i = 0; i < vars.size(); ++i) {
      for (size_t j = i + 1; j < vars.size(); ++j) {
        const RectRec& a = Var(vars[i]).DisplayRect;
        const RectRec& b = Var(vars[j]).DisplayRect;
        if (a.Top != b.Top) continue;
        // Each rectangle reaches 3 pixels past its text on either side.
        EXPECT_TRUE(a.Right - 3 <= b.Left + 3 || b.Right - 3 <= a.Left + 3) << i << " and " << j;
      }
    }
  }
}

// Names, values and units of different widths: the "=" signs of a column
// stand one below the other right after its widest name, and no entry with
// its units reaches into the next column.
TEST_F(SolutionLayoutTest, EqualSignsLineUpAndUnitsStayInTheirColumn) {
  const std::vector<int32_t> vars = {AddVariable("v_1", 0.00101, "m^3/kg"), AddVariable("eta", 0.3942),
                                     AddVariable("s_long_name", 6.7254, "kJ/kg-K"), AddVariable("T3", 500, "C"),
                                     AddVariable("q", 3199.1, "kJ/kg")};
  for (const bool subscripts : {false, true}) {
    Preferences.ShowSubscripts = subscripts ? 1 : 0;
    Paint(60);
    std::vector<const DrawOpRec*> equals;
    for (const DrawOpRec& op : Ops())
      if (op.Kind == DrawOpKind::Text && op.Text.rfind(" = ", 0) == 0) equals.push_back(&op);
    ASSERT_EQ(equals.size(), vars.size());
    std::vector<int32_t> lefts;
    for (const int32_t v : vars) lefts.push_back(Var(v).DisplayRect.Left);
    for (size_t i = 0; i < vars.size(); ++i) {
      const RectRec& rect = Var(vars[i]).DisplayRect;
      // Entries of one column start at one left edge; their "=" at one x.
      for (size_t j = 0; j < vars.size(); ++j) {
        if (lefts[j] == rect.Left) {
          EXPECT_EQ(equals[i]->X, equals[j]->X) << i << " " << j;
        }
      }
      // The next entry to the right on the same line starts after this one
      // ends, a blank and the columns' gap further, with units as without
      // ("h_s = 274.5 [kJ/kg] q_L" once read as one run).
      const int32_t blank = measurer.TextWidth(" ", ResultFont::Normal);
      for (size_t j = 0; j < vars.size(); ++j) {
        const RectRec& other = Var(vars[j]).DisplayRect;
        if (other.Top == rect.Top && other.Left > rect.Left) {
          EXPECT_LT(rect.Right, other.Left) << i << " " << j << " " << subscripts;
          // An entry without units ends in its value's own blank.
          const int32_t room = Var(vars[i]).Units.empty() ? 1 : blank + 1;
          EXPECT_GE((other.Left + 3) - (rect.Right - 3), room) << i << " " << j << " " << subscripts;
        }
      }
    }
    // The widest name is followed by " = " at once, with no second blank.
    const DrawOpRec* longest = TextOp(subscripts ? "s" : "s_long_name");
    ASSERT_NE(longest, nullptr);
    if (!subscripts) {
      EXPECT_EQ(equals[2]->X, longest->X + longest->Width);
    }
  }
}

TEST_F(SolutionLayoutTest, HiddenVariablesLeaveNoGapAndHaveNoEntry) {
  const int32_t a = AddVariable("a", 1);
  const int32_t b = AddVariable("b", 2);
  const int32_t c = AddVariable("c", 3);
  const int32_t d = AddVariable("d", 4);
  Var(b).DisplayCode = 0;
  Var(c).DisplayCode = 120;  // highlight 0
  Paint(40);
  EXPECT_EQ(TextOp("b"), nullptr);
  EXPECT_EQ(TextOp("c"), nullptr);
  EXPECT_EQ(Var(c).DisplayRect.Right, 0);
  EXPECT_EQ(Var(d).DisplayRect.Top, Var(a).DisplayRect.Top);
  EXPECT_EQ(Var(d).DisplayRect.Left - Var(a).DisplayRect.Left, 40 / 5 * kSolutionCharWidth);
}

TEST_F(SolutionLayoutTest, MainProgramHeadingOnlyWithModulesAndTheFooterLines) {
  AddVariable("x", 1);
  run.CalcMilliseconds = 2345;
  Paint(80);
  EXPECT_EQ(TextOp("Variables in MAIN program"), nullptr);
  const DrawOpRec* time = TextOp("Calculation time = 2.3 sec");
  ASSERT_NE(time, nullptr);
  EXPECT_EQ(time->Color, kGreen);
  EXPECT_EQ(time->Y, LineY(3));

  AddModule("Pump");
  CurrentProblem = MainProblem;
  Paint(80);
  const DrawOpRec* heading = TextOp("Variables in MAIN program");
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->Font, ResultFont::Bold);
  EXPECT_EQ(heading->Y, LineY(0));

  EXPECT_EQ(CalculationTimeText(500), "Calculation time = .5 sec");
  Numbers.DecimalSeparator = ',';
  EXPECT_EQ(CalculationTimeText(12000), "Calculation time = 12,0 sec");
}

TEST_F(SolutionLayoutTest, ArrayElementsGoToTheArraysWindowWithANote) {
  AddVariable("x", 1);
  Var(AddVariable("X[1]", 2)).ArrayIndex = 1;
  Preferences.UseArrayWindow = 1;
  const SolutionPaintRec paint = Paint(80);
  EXPECT_TRUE(paint.ArraysLeftOut);
  EXPECT_EQ(TextOp("X"), nullptr);
  const DrawOpRec* note = TextOp("Array variables are in the Arrays window");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->Color, kBlue);
  EXPECT_EQ(note->Y, LineY(5));
  EXPECT_EQ(paint.VerticalRange, (6 + 2) * kSolutionLineHeight);

  Preferences.UseArrayWindow = 0;
  EXPECT_FALSE(Paint(80).ArraysLeftOut);
  EXPECT_NE(TextOp("X"), nullptr);
}

TEST_F(SolutionLayoutTest, UnitSettingsAndMinMaxLinesComeFirst) {
  const int32_t x = AddVariable("x", 1);
  run.TrigFunctionsUsed = true;
  run.MinMaxMode = true;
  run.MinMaxText = "Minimization of x(y)";
  Paint(80);
  const DrawOpRec* units = TextOp("Unit Settings: [C]/[kPa]/[kg]/[degrees]");
  ASSERT_NE(units, nullptr);
  EXPECT_EQ(units->Y, LineY(0));
  EXPECT_EQ(units->Color, kRed);
  EXPECT_EQ(units->Font, ResultFont::Bold);
  const DrawOpRec* minMax = TextOp("Minimization of x(y)");
  ASSERT_NE(minMax, nullptr);
  EXPECT_EQ(minMax->Y, LineY(1));
  EXPECT_EQ(Var(x).DisplayRect.Top, LineY(3) - 2);

  // The clipboard picture leaves the unit settings out.
  canvas = std::make_unique<ResultCanvas>(measurer, kSolutionCharWidth, kSolutionLineHeight);
  canvas->Metafile = true;
  DisplaySolution(*canvas, run, "", false, 80);
  EXPECT_EQ(TextOp("Unit Settings: [C]/[kPa]/[kg]/[degrees]"), nullptr);
  EXPECT_EQ(TextOp("Calculation time = .0 sec"), nullptr);
}

TEST_F(SolutionLayoutTest, NamesAreTypesetWithGreekLettersSubscriptsAndAccents) {
  AddVariable("alpha_1", 1, "m^2");
  AddVariable("V_dot", 2);
  Paint(80);
  const DrawOpRec* alpha = TextOp("a");
  const DrawOpRec* sub = TextOp("1");
  ASSERT_TRUE(alpha && sub);
  EXPECT_EQ(alpha->Font, ResultFont::Symbol);
  EXPECT_EQ(sub->Font, ResultFont::Small);
  EXPECT_EQ(sub->Y, alpha->Y + kSolutionLineHeight / 3);
  EXPECT_EQ(sub->X, alpha->X + 8);
  // Units with a raised exponent, in blue.
  const DrawOpRec* power = TextOp("2");
  ASSERT_NE(power, nullptr);
  EXPECT_EQ(power->Font, ResultFont::Small);
  EXPECT_EQ(power->Y, alpha->Y - 2);
  EXPECT_EQ(power->Color, kBlue);
  // A dot over V.
  const auto dots = OpsOf(DrawOpKind::Dot);
  ASSERT_EQ(dots.size(), 1u);
  EXPECT_EQ(dots[0]->X, TextOp("V")->X + 4);

  Preferences.ShowSubscripts = 0;
  Paint(80);
  EXPECT_NE(TextOp("alpha_1"), nullptr);
  EXPECT_NE(TextOp("[m^2]"), nullptr);
}

TEST_F(SolutionLayoutTest, HighlightsColoursAndSelection) {
  const int32_t u = AddVariable("u", 1);
  const int32_t b = AddVariable("b", 2);
  const int32_t f = AddVariable("f", 3);
  const int32_t c = AddVariable("c", 4);
  Var(u).DisplayCode = static_cast<int16_t>(EncodeDisplayCode(0, 0, kHighlightUnderline, 0));
  Var(b).DisplayCode = static_cast<int16_t>(EncodeDisplayCode(0, 0, kHighlightBold, 0));
  Var(f).DisplayCode = static_cast<int16_t>(EncodeDisplayCode(0, 0, kHighlightBox, 0));
  Var(c).DisplayCode = static_cast<int16_t>(-EncodeDisplayCode(2, 1, kHighlightNormal, 0));
  Paint(80);

  const RectRec& ru = Var(u).DisplayRect;
  const auto lines = OpsOf(DrawOpKind::Line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->Y, ru.Bottom - 2);
  EXPECT_EQ(lines[0]->X2, ru.Right);
  EXPECT_EQ(TextOp("b")->Font, ResultFont::Bold);
  EXPECT_EQ(TextOp(" = 2 ")->Font, ResultFont::Bold);
  const auto frames = OpsOf(DrawOpKind::Frame);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0]->X, Var(f).DisplayRect.Left);
  // Red text on a yellow fill that lies under the text; selected, so inverted.
  EXPECT_EQ(TextOp("c")->Color, kRed);
  const auto fills = OpsOf(DrawOpKind::Fill);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0]->Color, (RgbRec{255, 255, 0}));
  EXPECT_LT(fills[0], TextOp("c"));
  const auto inverted = OpsOf(DrawOpKind::Invert);
  ASSERT_EQ(inverted.size(), 1u);
  EXPECT_EQ(inverted[0]->X, Var(c).DisplayRect.Left);

  // Holding Shift draws without colours.
  platform.shiftDown = true;
  Paint(80);
  EXPECT_TRUE(OpsOf(DrawOpKind::Fill).empty());
  EXPECT_EQ(TextOp("c")->Color, kBlack);
}

TEST_F(SolutionLayoutTest, SelectAllSelectsEveryDrawnVariable) {
  const int32_t a = AddVariable("a", 1);
  const int32_t h = AddVariable("h", 1);
  const int32_t z = AddVariable("z", 1);
  Var(h).DisplayCode = 0;
  Paint(80, "", true);
  EXPECT_LT(Var(a).DisplayCode, 0);
  EXPECT_EQ(Var(h).DisplayCode, 0);
  EXPECT_LT(Var(z).DisplayCode, 0);
  EXPECT_EQ(SolutionState.SelectedVar, z);
  EXPECT_EQ(OpsOf(DrawOpKind::Invert).size(), 2u);
}

TEST_F(SolutionLayoutTest, ComplexQuantitiesShowOnceWithThePolarSign) {
  Preferences.ComplexMode = 1;
  const int32_t r = AddVariable("z_r", 3);
  const int32_t i = AddVariable("z_i", 4);
  Var(r).ComplexPartner = static_cast<int16_t>(i);
  Var(i).ComplexPartner = static_cast<int16_t>(r);
  Var(i).ComplexPart = 1;
  Paint(80);
  EXPECT_NE(TextOp("z"), nullptr);
  EXPECT_NE(TextOp(" = 3 + 4 i "), nullptr);
  EXPECT_EQ(Var(i).DisplayRect.Right, 0);
  EXPECT_NE(TextOp("Complex Number Mode: Angular values in [degrees]"), nullptr);

  Var(r).DisplayCode = static_cast<int16_t>(EncodeDisplayCode(0, 0, kHighlightNormal, kComplexPolarDegrees));
  Paint(80);
  const DrawOpRec* angle = TextOp("\xD0");
  ASSERT_NE(angle, nullptr);
  EXPECT_EQ(angle->Font, ResultFont::Symbol);
  EXPECT_NE(TextOp(" = 5"), nullptr);
  EXPECT_NE(TextOp("53.13\xB0 "), nullptr);
}

// A real part whose imaginary partner takes no part in the solve shows alone,
// not with the partner's stale value.
TEST_F(SolutionLayoutTest, ARealPartWhosePartnerIsUnusedShowsAlone) {
  Preferences.ComplexMode = 1;
  const int32_t r = AddVariable("w_r", 3);
  const int32_t i = AddVariable("w_i", 4);
  Var(r).ComplexPartner = static_cast<int16_t>(i);
  Var(i).ComplexPartner = static_cast<int16_t>(r);
  Var(i).ComplexPart = 1;
  Var(i).Column = 0;
  Var(i).DisplayCode = 0;
  Paint(80);
  EXPECT_NE(TextOp(" = 3 "), nullptr);
  EXPECT_EQ(TextOp(" = 3 + 4 i "), nullptr);
}

TEST_F(SolutionLayoutTest, TabsShowOneRoutineOrModuleSectionAtATime) {
  Preferences.ShowLocalValues = 1;
  AddVariable("x", 1);
  auto routine = std::make_unique<RoutineRec>();
  routine->Name = "Area";
  routine->DefinedInText = 1;
  routine->Locals.push_back({"Area", "AREA", 12.5L});
  RoutineTable[1] = std::move(routine);
  RoutineCount = 1;
  ProblemRec* module = AddModule("Pump");
  AddVariable("W", 4, "kW");
  ProblemRec* copied = AddModule("Valve");
  copied->Instantiated = 1;
  copied->CallList = {"CALL Valve(1:\xFFv)"};
  CurrentProblem = MainProblem;
  AddVariable("@2\\1.v", 5);

  EXPECT_EQ(SolutionTabCaptions(), (std::vector<std::string>{"Main", "Area", "Pump", "Valve"}));

  Paint(80, "Main");
  EXPECT_NE(TextOp("x"), nullptr);
  EXPECT_EQ(TextOp("W"), nullptr);

  Paint(80, "Area");
  EXPECT_NE(TextOp("Local variables in FUNCTION Area"), nullptr);
  EXPECT_NE(TextOp("=12.5"), nullptr);
  EXPECT_EQ(TextOp("x"), nullptr);

  Paint(80, "Pump");
  EXPECT_NE(TextOp("Variables in Module Pump"), nullptr);
  EXPECT_NE(TextOp("W"), nullptr);
  EXPECT_EQ(TextOp("x"), nullptr);

  // An instantiated module's calls are shown from the main program's copies.
  Paint(80, "Valve");
  EXPECT_NE(TextOp("Variables in Module Valve\\1  (CALL Valve(1:..v))"), nullptr);
  EXPECT_NE(TextOp(" = 5 "), nullptr);

  // A module whose END found an error gets no tab.
  module->ResultFlags[1] = 1;
  EXPECT_EQ(SolutionTabCaptions(), (std::vector<std::string>{"Main", "Area", "Valve"}));
}

TEST_F(SolutionLayoutTest, UncertaintiesListResultAndMeasuredVariablesWithPartialDerivatives) {
  const int32_t area = AddVariable("A", 2, "m2");
  const int32_t length = AddVariable("L", 1);
  AddVariable("q", 9);
  Var(length).Uncertainty = 0.1L;
  run.UncertaintyMode = true;
  run.UncertaintyResult = area;
  run.MeasuredVariables = {length};
  run.PartialDerivatives = {4};
  Paint(80);
  EXPECT_EQ(TextOp("q"), nullptr);
  EXPECT_NE(TextOp(" = 1\xB1" "0.1 "), nullptr);
  EXPECT_NE(TextOp(" = 4 "), nullptr);
  // One column: the measured variable is on the line after the result.
  EXPECT_EQ(Var(length).DisplayRect.Top - Var(area).DisplayRect.Top, kSolutionLineHeight);
}

}  // namespace

namespace {

// Entries that end in units keep a blank after them, as entries whose value
// ends the text do, whatever room the window gives the columns: the next
// name never follows the units at the columns' gap alone.
TEST_F(SolutionLayoutTest, UnitsAreFollowedByABlankBeforeTheNextEntry) {
  const std::vector<int32_t> vars = {AddVariable("hs", 274.5, "kJ/kg"), AddVariable("qL", 1200, "kJ/kg"),
                                     AddVariable("a", 1, "m"), AddVariable("b", 2, "m")};
  const int32_t blank = measurer.TextWidth(" ", ResultFont::Normal);
  int pairs = 0;
  for (int32_t columns = 10; columns <= 80; ++columns) {
    Paint(columns);
    for (const int32_t v : vars) {
      for (const int32_t w : vars) {
        const RectRec& left = Var(v).DisplayRect;
        const RectRec& right = Var(w).DisplayRect;
        if (left.Top != right.Top || right.Left <= left.Left) continue;
        ++pairs;
        EXPECT_GE((right.Left + 3) - (left.Right - 3), blank + 1)
            << Var(v).Name << " and " << Var(w).Name << " in " << columns << " columns";
      }
    }
  }
  EXPECT_GT(pairs, 20);
}

}  // namespace
