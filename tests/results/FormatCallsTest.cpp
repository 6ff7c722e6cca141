// Typesetting the calls that need more than their compiled arguments, on
// equations compiled with the shipped units and constants and made-up
// substances.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "foundation/DisplayNames.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/UnitSettings.h"
#include "language/ExternalRoutines.h"
#include "language/NamedConstants.h"
#include "language/ProblemData.h"
#include "language/TableServices.h"
#include "language/UnitsTable.h"
#include "substances/SubstanceTable.h"
#include "tests/common/FakeTables.h"
#include "tests/common/TestSubstances.h"
#include "tests/results/FormatFixture.h"

namespace {

using Texts_ = std::vector<std::string>;

class FormatCallsTest : public FormatTest {
 protected:
  void SetUp() override {
    FormatTest::SetUp();
    BuildSubstanceList();
    const std::filesystem::path resources = ZOL_RESOURCES_DIR;
    ReadUnitsFile(resources / "UNITS.TXT");
    ReadConstantsFile(resources / "Constants.txt");
    UnitSettings = UnitSettingsRec{};
    ClearExternalRoutines();
    auto function = std::make_unique<ExternalFuncRec>();
    function->Name = "FSQ";
    AddExternalFunction(std::move(function));
    auto procedure = std::make_unique<ExternalProcRec>();
    procedure->Name = "PQR";
    AddExternalProcedure(std::move(procedure));
    tables.Add(kLookupTable, "Lookup 1", {{"x", {0, 2, 4, 6}}, {"y [kJ]", {1, 5, 17, 37}}});
  }
  void TearDown() override {
    ClearExternalRoutines();
    FreeUnitConversions();
    ConstantList.clear();
    UnitSettings = UnitSettingsRec{};
    FormatTest::TearDown();
  }
  // The texts of the last equation of Text.
  Texts_ Last(const std::string& text) {
    EXPECT_EQ(Compile(text), 0) << text;
    const std::vector<EquationNode*> nodes = Nodes();
    if (nodes.empty()) return {};
    ErrCode = 0;
    // A module call's statement rather than the module's own equations.
    const EquationNode* shown = nodes.back();
    size_t calls = 0;
    for (const EquationNode* node : nodes)
      if (node->CallTarget < 0) shown = node, ++calls;
    EXPECT_LE(calls, 1u) << "one statement shows a module call";
    Texts_ texts = Texts(doFormatEqn(ctx, state, *shown, 0, 0));
    EXPECT_EQ(ErrCode, 0) << text;
    return texts;
  }

  TestSubstanceFactory factory;
  FakeTables tables;
};

struct CallCase {
  const char* name;
  std::string text;
  Texts_ texts;
};

class FormatCallCaseTest : public FormatCallsTest, public ::testing::WithParamInterface<CallCase> {};

TEST_P(FormatCallCaseTest, ShowsTheCallAsWritten) { EXPECT_EQ(Last(GetParam().text), GetParam().texts); }

const std::string kRaise(1, kRaiseStart), kLower(1, kRaiseEnd);
const std::string kRangeEnd(1, kLowerEnd);
const std::string kArray = "X[1] = 1\nX[2] = 2\nX[3] = 3\n";

INSTANTIATE_TEST_SUITE_P(
    Calls, FormatCallCaseTest,
    ::testing::Values(
        // The kind letters come from the substance object, not the text.
        CallCase{"Property", "h = enthalpy(Steam, t=400, p=100)",
                 {"h", "  =  ", "h", "(", "Steam", ", T=", "400", ", P=", "100", ")"}},
        // A call in another's arguments shows its own kind letters, also
        // inside a call of the same function.
        CallCase{"NestedProperty", "t = temperature(Steam, p=100, h=enthalpy(Steam, t=temperature(Steam, h=500, p=1), p=1))",
                 {"t", "  =  ", "T", "(", "Steam", ", P=", "100", ", h=", "h", "(", "Steam", ", T=", "T", "(", "Steam",
                  ", h=", "500", ", P=", "1", ")", ", P=", "1", ")", ")"}},
        CallCase{"MoistAir", "w = wetbulb(AirH2O, T=300, P=100, R=0.5)",
                 {"w", "  =  ", "WB", "(", "AirH2O", ", T=", "300", ", P=", "100", ", R=", "0.5", ")"}},
        CallCase{"TransportSubCode", "v = viscosity(Air, T=300)",
                 {"v", "  =  ", "Visc", "(", "Air", ", T=", "300", ")"}},
        CallCase{"SubstanceVariable", "f$='Air'\nh = enthalpy(f$, T=300)",
                 {"h", "  =  ", "h", "(", "f$", ", T=", "300", ")"}},
        CallCase{"SubstanceConstant", "m = molarmass(N2)", {"m", "  =  ", "MolarMass", "(", "N2", ")"}},
        CallCase{"StringConstant", "f$ = 'Air'", {"f$", "  =  ", "'Air'"}},
        CallCase{"UnitSystem", "u = UNITSYSTEM('EN')", {"u", "  =  ", "UnitSystem('EN')"}},
        CallCase{"NamedConstant", "x = g#", {"x", "  =  ", "", "(", "9.80665", " ", "m/s" + kRaise + "2" + kLower, ")"}},
        // Units given by name: the factor times the new over the old units.
        CallCase{"ConvertNames", "c = CONVERT(ft, m)", {"c", "  =  ", "(", "0.3048", " * ", "m", "ft", ")"}},
        CallCase{"TableValue", "y = TABLEVALUE(1, 2, 3)",
                 {"y", "  =  ", "TableValue", "(", "1", ", ", "2", ", ", "3", ")"}},
        // Tables and columns given by number show by name.
        CallCase{"Lookup", "v = LOOKUP('Lookup 1', 2, 'y')",
                 {"v", "  =  ", "Lookup", "(", "'Lookup 1', ", "2", ", ", "'y'", ")"}},
        CallCase{"LookupStringByNumber", "w$ = LOOKUP$(2, 1)",
                 {"w$", "  =  ", "Lookup$", "(", "'Lookup 1', ", "2", ", ", "'x'", ")"}},
        CallCase{"LookupCol", "c = LOOKUPCOL('Lookup 1', 2, 5)",
                 {"c", "  =  ", "LookupCol", "(", "'Lookup 1', ", "2", ", ", "5", ")"}},
        CallCase{"LookupRow", "r = LOOKUPROW('Lookup 1', 'y', 5)",
                 {"r", "  =  ", "LookupRow", "(", "'Lookup 1', ", "'y'", ", ", "5", ")"}},
        CallCase{"Interpolate", "i = INTERPOLATE('Lookup 1', 'y', 'x', x=3)",
                 {"i", "  =  ", "Interpolate", "(", "'Lookup 1'", ", ", "'x'", ", ", "'y'", ", ", "'x'=", "3", ")"}},
        CallCase{"Differentiate", "d = DIFFERENTIATE('Lookup 1', 'y', 'x', x=3)",
                 {"d", "  =  ", "Differentiate", "(", "'Lookup 1'", ", ", "'x'", ", ", "'y'", ", ", "'x'=", "3", ")"}},
        CallCase{"ExternalFunction", "y = FSQ('abc', x, 2)",
                 {"y", "  =  ", "FSQ", "(", "'abc'", ", ", "x", ", ", "2", ")"}},
        CallCase{"ModuleStatement", "MODULE M(a : b, c)\nb = 2*a\nc = a\nEND\nCALL M(3 : y, z)",
                 {"Call  ", "M", "(", "3", " : ", "y", ", ", "z", ")"}},
        // An array range passed to a routine shows as one subscripted name.
        CallCase{"FunctionRange", "FUNCTION F(a, b, c, d)\nF := a+b+c+d\nEND\n" + kArray + "y = F(X[1..3], 2)",
                 {"y", "  =  ", "F", "(", "X_1..3" + kRangeEnd, ", ", "2", ")"}},
        CallCase{"FunctionRangeLast", "FUNCTION F(a, b, c, d)\nF := a+b+c+d\nEND\n" + kArray + "y = F(2, X[1..3])",
                 {"y", "  =  ", "F", "(", "2", ", ", "X_1..3" + kRangeEnd, ")"}},
        CallCase{"ProcedureRange", "PROCEDURE P(a, b, c, d : u)\nu := a+b+c+d\nEND\n" + kArray + "CALL P(X[1..3], 4 : z)",
                 {"Call  ", "P", "(", "X_1..3" + kRangeEnd, ", ", "4", " : ", "z", ")"}},
        CallCase{"MinRange", kArray + "m = MIN(X[1..3], 5)",
                 {"m", "  =  ", "Min", "(", "X_1..3" + kRangeEnd, ", ", "5", ")"}},
        // The inner call's record comes second in the text but is met first.
        CallCase{"NestedRanges", kArray + "m = MIN(MIN(4, X[1..2]), 5, 6)",
                 {"m", "  =  ", "Min", "(", "Min", "(", "4", ", ", "X_1..2" + kRangeEnd, ")", ", ", "5", ", ", "6", ")"}},
        CallCase{"SumRanges", kArray + "Y[1] = 4\nY[2] = 5\ns = SUM(X[1..3], Y[1..2])",
                 {"s", "  =  ", "Sum", "(", "X_1..3" + kRangeEnd, ", ", "Y_1..2" + kRangeEnd, ")"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The table's name leads a lookup's arguments with its separator, and the
// arguments keep a ninth of its width more room after it.
TEST_F(FormatCallsTest, ALookupsTableLeadsWithRoomAfterIt) {
  const BoxList list = Typeset("v = LOOKUP('Lookup 1', 2, 'y')");
  ASSERT_EQ(ErrCode, 0);
  const TFormatBox* table = Find(list, "'Lookup 1', ");
  const TFormatBox* row = Find(list, "2");
  ASSERT_TRUE(table && row);
  const int32_t width = table->Bounds.Right - table->Bounds.Left;
  EXPECT_GT(width, 9);
  EXPECT_EQ(row->Bounds.Left, table->Bounds.Left + width * 10 / 9);
}

// Under the Greek-letters preference an array column given by number shows
// its index as a subscript; without it the name ends at its "[".
TEST_F(FormatCallsTest, ArrayColumnsUnderTheGreekPreference) {
  tables.Add(kLookupTable, "Lookup 2", {{"T[2]", {1, 2}}, {"p [kPa]", {3, 4}}});
  const std::string subscriptEnd(1, kBracketSubscriptEnd);
  const struct {
    bool greek;
    std::string text;
    std::string shown;
  } cases[] = {
      {true, "v = LOOKUP('Lookup 2', 1, 1)", "'T_2'"},
      {false, "v = LOOKUP('Lookup 2', 1, 1)", "'T'"},
      {true, "v = LOOKUP('Lookup 2', 1, 2)", "'p'"},
      {true, "y = TABLEVALUE(1, 2, 'T[2]')", "'T_2" + subscriptEnd + "'"},
      {false, "y = TABLEVALUE(1, 2, 'T[2]')", "'T[2]'"},
  };
  for (const auto& c : cases) {
    ctx.ShowSubscripts = c.greek;
    const Texts_ texts = Last(c.text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), c.shown), texts.end())
        << c.text << (c.greek ? " (Greek)" : "") << ": " << ::testing::PrintToString(texts);
  }
}

TEST_F(FormatCallsTest, ARangeIsMeasuredAsASubscriptedName) {
  const BoxList list = Typeset("FUNCTION F(a, b, c, d)\nF := a+b+c+d\nEND\n" + kArray + "y = F(X[1..3], 2)", 3);
  ASSERT_EQ(ErrCode, 0);
  const TFormatBox* range = Find(list, "X_1..3" + kRangeEnd);
  const TFormatBox* separator = Find(list, ", ");
  ASSERT_TRUE(range && separator);
  // "X" at full size and four subscript characters at 0.8 of it: 6 + round(19.2).
  EXPECT_EQ(range->Width, 25);
  EXPECT_EQ(range->Bounds.Right - range->Bounds.Left, 25);
  // The hidden elements take no room between the range and its separator.
  EXPECT_EQ(separator->Bounds.Left, range->Bounds.Right + ctx.DeviceScaleX);
}

TEST_F(FormatCallsTest, RangesAmongAProceduresInputsAndOutputs) {
  ASSERT_EQ(Compile("PROCEDURE P(a, b, c, d : u, v, w)\nu := a+b+c\nv := d\nw := d\nEND\n" + kArray +
                    "CALL P(X[1..3], 4 : z, Y[1..2])"),
            0);
  Texts_ shown;
  for (const EquationNode* node : Nodes()) {
    shown = Texts(doFormatEqn(ctx, state, *node, 0, 0));
    ASSERT_EQ(ErrCode, 0) << node->Text;
  }
  EXPECT_EQ(shown, (Texts_{"Call  ", "P", "(", "X_1..3" + kRangeEnd, ", ", "4", " : ", "z", ", ", "Y_1..2" + kRangeEnd, ")"}));
}

TEST_F(FormatCallsTest, IntegralShowsItsSignLimitsAndDifferential) {
  ASSERT_EQ(Compile("y = INTEGRAL(x^2, x, 0, 1)"), 0);
  const BoxList list = doFormatEqn(ctx, state, *Nodes().front(), 0, 0);
  ASSERT_EQ(ErrCode, 0);
  EXPECT_EQ(Texts(list), (Texts_{"y", "  =  ", std::string(1, kSymbolIntegral), "1", "0", "(", "x", "2", ")", " ", "d", "x"}));
  const TFormatBox* sign = nullptr;
  for (const TFormatBox& box : list)
    if (box.Kind == kBoxIntegral) sign = &box;
  ASSERT_NE(sign, nullptr);
  const TFormatBox* upper = Find(list, "1");
  const TFormatBox* lower = Find(list, "0");
  EXPECT_LT(upper->Bounds.Bottom, lower->Bounds.Bottom) << "the upper limit stands above the lower";
  EXPECT_LT(upper->Size, ctx.BaseFontSize);
  EXPECT_GE(Find(list, "d")->Bounds.Left, sign->Bounds.Right);

  // An integral whose object is gone cannot be shown.
  Nodes().front()->Integrals.reset();
  EXPECT_TRUE(doFormatEqn(ctx, state, *Nodes().front(), 0, 0).empty());
  EXPECT_EQ(ErrCode, kMsgIntegralNotFound);
}

TEST_F(FormatCallsTest, DuplicateShowsItsLineOnceWithItsLoops) {
  ASSERT_EQ(Compile("N = 3\nDUPLICATE i=1,N\nX[i] = 2*i\nEND"), 0);
  const std::vector<EquationNode*> nodes = Nodes();
  ASSERT_EQ(nodes.size(), 4u);
  std::vector<Texts_> shown;
  for (EquationNode* node : nodes) {
    shown.push_back(Texts(doFormatEqn(ctx, state, *node, 0, 0)));
    EXPECT_EQ(ErrCode, 0) << node->Text;
  }
  const std::string x = "X_i";
  EXPECT_EQ(shown[1], (Texts_{x, "  =  ", "2", " * ", "i", "        ", "for ", " i", " = ", "1  to  ", "N"}));
  EXPECT_TRUE(shown[2].empty());
  EXPECT_TRUE(shown[3].empty());
}

TEST_F(FormatCallsTest, ErrorAndWarningCallsShowTheirMessage) {
  ASSERT_EQ(Compile("PROCEDURE Pq(x : y)\nIF (x<0) THEN CALL ERROR('bad x=XXXA3', x)\ny := x\nEND\n"
                    "FUNCTION F(x)\nCALL WARNING('a message that is longer than thirty chars')\nF := x\nEND\n"
                    "CALL Pq(2 : z)\nw = F(2)"),
            0);
  std::vector<Texts_> calls;
  for (int32_t k = 1; k <= kMaxRoutines; ++k) {
    const RoutineRec* routine = RoutineTable[k].get();
    for (const EquationNode* node = routine ? routine->FirstStatement.get() : nullptr; node; node = node->Next.get()) {
      if (node->Text.find(":=ERROR(") == std::string::npos && node->Text.find(":=WARNING(") == std::string::npos)
        continue;
      calls.push_back(Texts(doFormatEqn(ctx, state, *node, 0, k)));
      EXPECT_EQ(ErrCode, 0) << node->Text;
    }
  }
  // A message over 30 characters keeps its first 26 and "..".
  EXPECT_EQ(calls, (std::vector<Texts_>{{"Call ERROR", "(", "'bad x=XXXA3'", ", ", "x", ")"},
                                        {"Call WARNING", "(", "'a message that is longer t..'", ")"}}));
}

TEST_F(FormatCallsTest, AnExternalProcedureShowsOnlyAtItsLastOutput) {
  ASSERT_EQ(Compile("CALL PQR('s', a, b : c, d, e)"), 0);
  std::vector<Texts_> shown;
  for (const EquationNode* node : Nodes()) {
    shown.push_back(Texts(doFormatEqn(ctx, state, *node, 0, 0)));
    EXPECT_EQ(ErrCode, 0);
  }
  EXPECT_EQ(shown, (std::vector<Texts_>{
                       {},
                       {},
                       {"Call  ", "PQR", "(", "'s'", ", ", "a", ", ", "b", " : ", "c", ", ", "d", ", ", "e", ")"}}));
}

}  // namespace

// Equations that between them use every builder with a sign or a limit.
const char* const kLayoutCorpus[] = {
    "y = INTEGRAL(x^2, x, 0, 1)",
    "y = 2 + INTEGRAL(-0.5*y, t, 0, 2)",
    "z = INTEGRAL(2*t/(1 + t), t, 0, 1)",
    "w = SUM(X[i], i=1,3)",
    "p = PRODUCT(X[k], k=1,2)",
    "q = (a + b)/(c - d)^2",
    "r = sqrt(abs(x - 1)) + exp(-x/2)",
    "alpha_1 = 2*pi*rho + T_beta + x_infinity",
    "h = enthalpy(Steam, t=400, p=100)",
    "v = 1.5E-3 + v_2^2",
};

// An equation looks the same wherever it stands: on the ninth line of the
// window or far down a printed page, every box keeps its place relative to
// the equation's top.
TEST_F(FormatCallsTest, BoxesKeepTheirPlacesWhereverTheEquationStands) {
  for (const char* text : kLayoutCorpus) {
    ASSERT_EQ(Compile(kArray + text), 0) << text;
    const EquationNode& node = *Nodes().back();
    const BoxList atTop = doFormatEqn(ctx, state, node, 0, 0);
    ASSERT_EQ(ErrCode, 0) << text;
    const BoxList below = doFormatEqn(ctx, state, node, 800, 0);
    ASSERT_EQ(below.size(), atTop.size()) << text;
    for (size_t i = 0; i < atTop.size(); ++i) {
      RectRec moved = below[i].Bounds;
      moved.Top -= 800;
      moved.Bottom -= 800;
      EXPECT_EQ(moved, atTop[i].Bounds) << text << ", box " << i << " '" << atTop[i].Text << "'";
    }
  }
}

bool IsLatinLetter(char32_t c) {
  if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z')) return true;
  // Latin-1 and the Latin Extended blocks, their two arithmetic signs aside.
  return c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7;
}

// Whatever the typesetter draws in the Symbol face shows as a sign or a
// Greek letter on any device, never as the Latin letter of its code (the
// integral sign once came out as "ò").
TEST_F(FormatCallsTest, SymbolFaceCharactersAreSignsNotLatinLetters) {
  std::vector<std::string> texts(std::begin(kLayoutCorpus), std::end(kLayoutCorpus));
  texts.push_back("DELTA_p + OMEGA = phi*Psi");
  texts.push_back("$COMPLEX ON\nZ = 3<45");
  std::set<unsigned char> emitted;
  for (const std::string& text : texts) {
    // Turning the complex mode on stops the first compile.
    if (text.starts_with("$")) Compile(text);
    ASSERT_EQ(Compile(text.starts_with("$") ? text : kArray + text), 0) << text;
    for (const EquationNode* node : Nodes()) {
      const BoxList list = doFormatEqn(ctx, state, *node, 0, 0);
      ASSERT_EQ(ErrCode, 0) << text;
      std::vector<FormatDrawOp> ops;
      FormatPen pen{ctx, ops};
      int32_t level = 0;
      DrawFormattedEqn(pen, list, 0, 0, level);
      for (const FormatDrawOp& op : ops)
        if (op.Kind == FormatOpKind::Text && op.Style == kBoxStyleSymbol)
          for (const char c : op.Text) emitted.insert(static_cast<unsigned char>(c));
    }
  }
  for (const int c : {242, int{'S'}, int{'P'}, int{'p'}, 165, 208, int{'D'}, int{'W'}})
    EXPECT_TRUE(emitted.contains(static_cast<unsigned char>(c))) << "the corpus draws Symbol character " << c;
  for (const unsigned char c : emitted)
    EXPECT_FALSE(IsLatinLetter(SymbolFontChar(c))) << "Symbol character " << int(c);
  EXPECT_EQ(SymbolFontChar(242), U'∫');
  Preferences.ComplexMode = 0;
  MainProblem->ComplexMode = 0;
}
