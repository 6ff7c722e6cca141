// The binary .ZOL document: its byte layout, saving and opening every
// section, older versions' files, damaged files, backups and purging.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "documents/CustomColours.h"
#include "documents/DocumentCodec.h"
#include "documents/DocumentFiles.h"
#include "documents/DocumentPlacement.h"
#include "documents/DocumentState.h"
#include "documents/TableSections.h"
#include "foundation/BinaryIO.h"
#include "foundation/ByteCursor.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Numbers.h"
#include "foundation/StringValues.h"
#include "frame/FactoryDefaults.h"
#include "frame/ResetProblemData.h"
#include "language/CharacterSets.h"
#include "language/ProblemData.h"
#include "language/ProblemDisposal.h"
#include "language/TableServices.h"
#include "language/Variables.h"
#include "plots/PlotModel.h"
#include "results/SolutionOutput.h"
#include "solver/SearchSettings.h"
#include "tables/TableRecCodec.h"
#include "tables/TableState.h"
#include "tables/TableStore.h"
#include "tests/documents/ProblemDocumentFixture.h"

namespace {

class BinaryDocumentTest : public ProblemDocumentTest {
 protected:
  void SetUp() override {
    ProblemDocumentTest::SetUp();
    CustomColours = {};
  }

  int32_t Number(const std::string& name) {
    for (int32_t v = 1; v <= MainProblem->VariableCount; ++v)
      if (MainProblem->Variables[static_cast<size_t>(v)]->Name == name) return v;
    return 0;
  }
  VariableRec& Var(const std::string& name) { return *MainProblem->Variables[static_cast<size_t>(Number(name))]; }

  // The bytes the open problem saves as.
  static std::string Saved(DocumentLayout layout = DocumentLayout::Current, bool purge = false) {
    return EncodeDocument(CaptureDocument(purge), layout);
  }
  // Opens Bytes as a document file; true when it was read.
  bool OpenBytes(const std::string& bytes, const std::string& name = "doc.zol") {
    return OpenDocument(Write(name, bytes));
  }

  // A problem with every section filled: variables of each kind with links,
  // three tables with string columns and row records, a module, uncertainties,
  // colours and window placement.
  void FillProblem() {
    window.SetEquationsText("x = 2\r\ny = x + 1  {comment}\r\nname$ = 'abc'\r\n");
    Add("x", 2).Column = 1;
    VariableRec& y = Add("y", 3);
    y.Column = 2;
    y.Units = "kg";
    y.GuessLink = 1;
    y.Uncertainty = 0.25L;
    y.RelativeUncertainty = 1;
    y.UncertaintyKind = 3;
    Add("name$", 1).Column = -1;
    VariableRec& blank = Add("b", BlankValue);
    blank.Upper = InfinityValue;
    blank.Lower = -InfinityValue;
    Add("tiny", 1e-4000L).DisplayCode = 0;
    // An array element whose index the Arrays table has parsed.
    VariableRec& element = Add("z[2]", 4);
    element.ArrayIndex = 2;
    element.ArrayColumn = 1;

    TableState.ParametricVars[1] = static_cast<int16_t>(Number("x"));
    TableState.ParametricVars[2] = static_cast<int16_t>(Number("name$"));
    TableStore& parametric = *AddTable(1, 3, 2, "Runs");
    TableColumn& xs = *(*parametric.Columns)[0];
    xs.Values[1] = 1.5L;
    xs.States[1] = 1;
    (*parametric.Columns)[1]->Values[2] = AddStringConst("second");
    (*parametric.RowInfo)[2] = TableRowInfo{1, 5};
    AddTable(1, 2, 2, "More");
    parametric.ShowTab(0);

    TableStore& lookup = *AddTable(2, 2, 2, "Lookup 1");
    TableColumn& words = *(*lookup.Columns)[1];
    words.Format = FormatStyle{kStyleString, 0};
    words.IsString = 1;
    words.Values[1] = AddStringConst("alpha");
    (*lookup.Columns)[0]->Values[2] = -7.25L;
    (*lookup.Columns)[0]->Name = "T\r[K]";
    lookup.ColWidths[1] = 150;

    TableState.RowNumberBase = 3;
    TableStore& arrays = *AddTable(3, 2, 1, "");
    (*arrays.Columns)[0]->Name = "A[]";
    (*arrays.Columns)[0]->Values[1] = 9;

    ProblemRec* module = FindOrCreateProblem("Pump");
    module->DefinedInText = 1;
    module->HeadReserveValues[2] = 4.5L;
    ProblemRec* saved = CurrentProblem;
    CurrentProblem = module;
    NewVariable("Q");
    CurrentProblem = saved;

    MinMaxSettings.Objective = 2;
    UncertaintySettings.CalculatedVar = 2;
    IntegrationSettings.InverseMaxSteps = 0.001L;
    IntegrationSettings.OutputInterval = 7;
    CustomColours[0] = 0x12AB34;
    PlacementSectionRec placement = EmptyPlacement();
    placement.records[0] = PlacementRec{{5, 6, 300, 200}, 1, 0, 0, 1, 0};
    placement.active = -1;
    ThePlacementServices().ApplyPlacement(placement, DocumentHeaderRec{});
  }
};

// Little-endian reads of the saved bytes.
int16_t I16At(const std::string& bytes, size_t at) { return GetInt16(reinterpret_cast<const uint8_t*>(bytes.data() + at)); }
int32_t I32At(const std::string& bytes, size_t at) { return GetInt32(reinterpret_cast<const uint8_t*>(bytes.data() + at)); }
std::string Hex(const std::string& bytes, size_t at, size_t n) {
  std::string text;
  char digits[4];
  for (size_t i = 0; i < n && at + i < bytes.size(); ++i) {
    std::snprintf(digits, sizeof digits, "%02X ", static_cast<uint8_t>(bytes[at + i]));
    text += digits;
  }
  return text;
}

// Where two files first differ, as a readable text; "same" when they do not.
std::string Difference(const std::string& a, const std::string& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  if (i == a.size() && i == b.size()) return "same";
  return "sizes " + std::to_string(a.size()) + "/" + std::to_string(b.size()) + ", first difference at " +
         std::to_string(i) + ": " + Hex(a, i, 12) + "/ " + Hex(b, i, 12);
}

TEST_F(BinaryDocumentTest, ASmallSolvedDocumentHasItsBytesWhereTheFormatPutsThem) {
  window.SetEquationsText("x=2\r\ny=x+1");
  Add("x", 2);
  Add("y", 3);
  ASSERT_TRUE(SaveDocument(root / "small.zol", false, false, false));
  const std::string bytes = Read(root / "small.zol");

  EXPECT_EQ(Hex(bytes, 0, 16), "06 58 36 2E 31 31 31 00 00 00 00 00 00 00 00 00 ");
  EXPECT_EQ(I32At(bytes, 16), 11);
  EXPECT_EQ(bytes.substr(20, 11), std::string("x=2\r\ny=x+1") + '\0');
  EXPECT_EQ(Hex(bytes, 1738, 2), "02 00 ");
  EXPECT_EQ(Hex(bytes, 1740, 2), "01 78 ");
  EXPECT_EQ(Hex(bytes, 1771, 10), "00 00 00 00 00 00 00 80 00 40 ");
  EXPECT_EQ(Hex(bytes, 1893, 10), "00 00 00 00 00 00 00 C0 00 40 ");
  EXPECT_EQ(bytes.substr(1984, 20), std::string(20, '\0'));
  EXPECT_EQ(Hex(bytes, 2004, 2), "00 00 ");
  // Min/max settings, nine placement records and the active window, then the
  // empty diagram: no picture and the four entries of the main window.
  EXPECT_EQ(I16At(bytes, 2049), 9);
  EXPECT_EQ(I32At(bytes, 2224), 0);
  EXPECT_EQ(I16At(bytes, 2228), 4);
  EXPECT_EQ(static_cast<uint8_t>(bytes[2230]), 3);

  window.SetEquationsText("other");
  DisposeAllProblemData();
  InitMainProblem();
  ASSERT_TRUE(OpenDocument(root / "small.zol"));
  EXPECT_EQ(window.EquationsText(), "x=2\r\ny=x+1");
  EXPECT_EQ(Var("x").Value, 2);
  EXPECT_EQ(Var("y").Value, 3);
  EXPECT_TRUE(RunState.DocumentSaved);
}

// A solution found by a minimisation or maximisation is marked in the
// settings' first reserved byte, so that the reopened Solution window is
// headed by the search's line as the fresh one was; the mark is no setting
// and stays out of the settings in memory.
TEST_F(BinaryDocumentTest, AMinMaxSolutionComesBackHeadedByItsLine) {
  const struct Case {
    const char* name;
    bool solved, minMax, maximize;
    const char* line;
  } cases[] = {
      {"Minimized", true, true, false, "Minimization of f(x)"},
      {"Maximized", true, true, true, "Maximization of f(x)"},
      {"SolvedPlainly", true, false, false, ""},
      {"SearchFailed", false, true, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    window.SetEquationsText("f = (x-2)^2\r\n");
    Add("f", 0);
    Add("x", 2);
    MinMaxSettings = MinMaxSettingsRec{};
    MinMaxSettings.Maximize = c.maximize;
    MinMaxSettings.Objective = static_cast<int16_t>(Number("f"));
    MinMaxSettings.IndependentCount = 1;
    MinMaxSettings.Independent[0] = static_cast<int16_t>(Number("x"));
    SolutionRun = {};
    if (c.minMax) NoteMinMaxRun();
    RunState.SolutionAvailable = c.solved;
    const std::string bytes = Saved();
    DocumentImageRec image;
    DocumentFailureRec failure;
    ASSERT_TRUE(DecodeDocument(bytes, image, failure));
    EXPECT_EQ(image.minMax[39], c.solved && c.minMax ? 1 : 0);

    SolutionRun = {};
    RunState.SolutionAvailable = false;
    ASSERT_TRUE(OpenBytes(bytes));
    EXPECT_EQ(RunState.SolutionAvailable, c.solved);
    EXPECT_EQ(SolutionRun.MinMaxMode ? SolutionRun.MinMaxText : std::string(), c.line);
    EXPECT_EQ(MinMaxSettings.Reserved[0], 0);
    EXPECT_TRUE(Saved() == bytes);
  }
  SolutionRun = {};
  RunState.SolutionAvailable = false;
  MinMaxSettings = MinMaxSettingsRec{};
}

TEST(DocumentHeaderTest, TheHeaderTellsModeVersionSeparatorAndOrientation) {
  struct CaseRec {
    bool complex, comma, landscape;
    DocumentLayout layout;
    const char* text;
  };
  for (const CaseRec& c : {CaseRec{false, false, false, DocumentLayout::Current, "X6.111"},
                           CaseRec{true, true, true, DocumentLayout::Current, "C6.111,L"},
                           CaseRec{false, true, false, DocumentLayout::Older, "X5.182,"}}) {
    SCOPED_TRACE(c.text);
    DocumentHeaderRec header;
    header.complexMode = c.complex;
    header.decimalComma = c.comma;
    header.landscape = c.landscape;
    const std::string text = DocumentHeaderText(header, c.layout);
    EXPECT_EQ(text, c.text);
    std::string bytes(16, '\0');
    PutShortString(reinterpret_cast<uint8_t*>(bytes.data()), text, 15);
    DocumentHeaderRec read;
    ASSERT_TRUE(DecodeDocumentHeader(bytes, read));
    EXPECT_EQ(read.complexMode, c.complex);
    EXPECT_EQ(read.decimalComma, c.comma);
    EXPECT_EQ(read.landscape, c.landscape);
    EXPECT_NEAR(static_cast<double>(read.version), c.layout == DocumentLayout::Older ? 5.1821 : 6.1111, 1e-9);
  }
  DocumentHeaderRec nonsense;
  ASSERT_TRUE(DecodeDocumentHeader(std::string("\x03X6a") + std::string(12, '\0'), nonsense));
  EXPECT_TRUE(nonsense.From(99));
  EXPECT_FALSE(DecodeDocumentHeader("short", nonsense));
}

TEST_F(BinaryDocumentTest, ALookupTableIsStoredAsAGroupWithItsRecordAndSection) {
  TableStore& lookup = *AddTable(2, 3, 2, "Lookup 1");
  (*lookup.Columns)[0]->Name = "T\r[K]";
  (*lookup.Columns)[1]->Name = "P\r[kPa]";
  (*lookup.Columns)[1]->Values[3] = 101.325L;
  lookup.ColWidths[1] = 120;
  lookup.ColWidths[2] = 100;
  const std::string bytes = Saved();
  // Header, empty text, settings and no variables, then the empty Parametric group.
  const size_t group = 16 + 4 + 1 + 15 + 28 + 1664 + 2 + 4;
  EXPECT_EQ(I32At(bytes, group), 1);
  EXPECT_EQ(static_cast<uint8_t>(bytes[group + 4]), 1);
  EXPECT_EQ(I32At(bytes, group + 5), 1);
  const size_t section = group + 9 + 643;
  EXPECT_EQ(I16At(bytes, section), 2);
  EXPECT_EQ(I16At(bytes, section + 2), 3);
  EXPECT_EQ(Hex(bytes, section + 4, 8), "07 54 0D 5B 4B 5D 0A 78 ");
  EXPECT_EQ(I32At(bytes, group + 790), 0) << "the Arrays group follows the 790-byte Lookup group";

  ASSERT_TRUE(OpenBytes(bytes));
  TableStore* read = TableFormOf(2);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->TabTitles(), std::vector<std::string>{"Lookup 1"});
  EXPECT_EQ((*read->Columns)[0]->Name, "T\r[K]");
  EXPECT_EQ((*read->Columns)[0]->Width, 120);
  EXPECT_EQ((*read->Columns)[1]->Width, 100);
  EXPECT_EQ((*read->Columns)[1]->Values[3], 101.325L);
  EXPECT_EQ(Difference(Saved(), bytes), "same");
}

// The Integral table is the fourth table group: a single table without a
// record, whose columns name their variables.
TEST_F(BinaryDocumentTest, TheIntegralTableIsStoredAsTheFourthGroup) {
  window.SetEquationsText("$INTEGRALTABLE t:0.5, y\r\ny = integral(2*t, t, 0, 1)");
  Add("y", 1).Style = 1;
  VariableRec& t = Add("t", 1);
  t.Units = "s";
  TableStore& integral = *AddTable(kIntegralTable, 3, 2, "");
  for (int32_t r = 1; r <= 3; ++r) {
    (*integral.Columns)[0]->Values[static_cast<size_t>(r)] = (r - 1) * 0.5L;
    (*integral.Columns)[1]->Values[static_cast<size_t>(r)] = (r - 1) * (r - 1) * 0.25L;
  }
  (*integral.Columns)[0]->Name = "t";
  (*integral.Columns)[0]->VarNo = Number("t");
  (*integral.Columns)[1]->Name = "y";
  (*integral.Columns)[1]->VarNo = Number("y");
  (*integral.Columns)[1]->States[3] = 0;
  const std::string bytes = Saved();
  DocumentImageRec image;
  DocumentFailureRec failure;
  ASSERT_TRUE(DecodeDocument(bytes, image, failure));
  // Three empty groups, then the Integral group: one table, no record.
  const size_t group = image.sectionStarts[3] + 12;
  EXPECT_EQ(I32At(bytes, group), 1);
  EXPECT_EQ(static_cast<uint8_t>(bytes[group + 4]), 0);
  EXPECT_EQ(I32At(bytes, group + 5), 1);
  EXPECT_EQ(I16At(bytes, group + 9), 2);
  EXPECT_EQ(I16At(bytes, group + 11), 3);
  EXPECT_EQ(Hex(bytes, group + 13, 3), "03 74 0A ");
  EXPECT_EQ(I32At(bytes, image.sectionStarts[4] - 4), 0) << "the reserved field closes the tables";

  DisposeTableWindows();
  ASSERT_TRUE(OpenBytes(bytes));
  const TableStore* read = TableFormOf(kIntegralTable);
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(TableState.RowsPerKind[kIntegralTable], 3);
  ASSERT_EQ(read->Columns->size(), 2u);
  const TableColumn& ys = *(*read->Columns)[1];
  EXPECT_EQ((*read->Columns)[0]->VarNo, Number("t"));
  EXPECT_EQ(ys.VarNo, Number("y"));
  EXPECT_EQ(ys.Format.Style, 1) << "the column shows its variable's format";
  EXPECT_EQ(ys.Values[3], 1);
  EXPECT_EQ(ys.States[3], 0);
  EXPECT_EQ(ys.States[2], 1);
  EXPECT_EQ((*read->Columns)[0]->Values[2], 0.5L);
  EXPECT_EQ(Difference(Saved(), bytes), "same");

  // A document that holds the empty group, as every earlier one does, opens
  // without an Integral table.
  std::string without = bytes.substr(0, group) + std::string(4, '\0') + bytes.substr(image.sectionStarts[4] - 4);
  ASSERT_TRUE(OpenBytes(without));
  EXPECT_EQ(TableFormOf(kIntegralTable), nullptr);
  EXPECT_EQ(Var("y").Value, 1);
}

// A string variable's column of the Integral table holds numbers of this
// session's string list: the file keeps the texts themselves, which the next
// session reads back.
TEST_F(BinaryDocumentTest, TheIntegralTableKeepsTheTextsOfAStringColumn) {
  window.SetEquationsText("$INTEGRALTABLE t:0.5, s$\r\ny = integral(2*t, t, 0, 1)\r\ns$ = 'kept in integral'");
  Add("t", 1);
  Add("s$", 1).Style = kStyleString;
  TableStore& integral = *AddTable(kIntegralTable, 2, 2, "");
  TableColumn& texts = *(*integral.Columns)[1];
  (*integral.Columns)[0]->Name = "t";
  (*integral.Columns)[0]->VarNo = Number("t");
  texts.Name = "s$";
  texts.VarNo = Number("s$");
  texts.Format = FormatStyle{kStyleString, 0};
  texts.Values[1] = AddStringConst("kept in integral");
  texts.Values[2] = AddStringConst("second row");
  const std::string bytes = Saved();
  EXPECT_NE(bytes.find("second row"), std::string::npos);

  DisposeTableWindows();
  ASSERT_TRUE(OpenBytes(bytes));
  const TableStore* read = TableFormOf(kIntegralTable);
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->Columns->size(), 2u);
  const TableColumn& back = *(*read->Columns)[1];
  EXPECT_EQ(GetStringConst(static_cast<int32_t>(back.Values[1])), "kept in integral");
  EXPECT_EQ(GetStringConst(static_cast<int32_t>(back.Values[2])), "second row");
  EXPECT_EQ(Difference(Saved(), bytes), "same");
}

TEST_F(BinaryDocumentTest, EverySectionComesBackAndSavesToTheSameBytes) {
  FillProblem();
  const std::string first = Saved();
  ASSERT_TRUE(OpenBytes(first));
  EXPECT_EQ(Difference(Saved(), first), "same");

  EXPECT_EQ(window.EquationsText(), "x = 2\r\ny = x + 1  {comment}\r\nname$ = 'abc'\r\n");
  EXPECT_EQ(Var("y").Units, "kg");
  EXPECT_EQ(Var("y").GuessLink, 1);
  EXPECT_EQ(Var("y").Uncertainty, 0.25L);
  EXPECT_EQ(Var("b").Value, BlankValue);
  EXPECT_EQ(Var("b").Lower, -InfinityValue);
  EXPECT_EQ(Var("tiny").Value, 1e-4000L);
  EXPECT_EQ(Var("name$").IsString, 1);
  TableStore& parametric = *TableFormOf(1);
  EXPECT_EQ(parametric.TabTitles(), (std::vector<std::string>{"Runs", "More"}));
  EXPECT_EQ((*parametric.Columns)[0]->Values[1], 1.5L);
  EXPECT_EQ(GetStringConst(static_cast<int32_t>((*parametric.Columns)[1]->Values[2])), "second");
  EXPECT_EQ((*parametric.RowInfo)[2].ColourIndex, 5);
  TableStore& lookup = *TableFormOf(2);
  EXPECT_EQ(GetStringConst(static_cast<int32_t>((*lookup.Columns)[1]->Values[1])), "alpha");
  EXPECT_EQ((*lookup.Columns)[0]->Width, 150);
  EXPECT_EQ(TableState.RowNumberBase, 3);
  ProblemRec* module = FindOrCreateProblem("Pump");
  EXPECT_EQ(module->VariableCount, 1);
  EXPECT_EQ(module->HeadReserveValues[2], 4.5L);
  EXPECT_EQ(module->DefinedInText, 0);
  EXPECT_EQ(module->InstanceCount, -1);
  EXPECT_EQ(MinMaxSettings.Objective, 2);
  EXPECT_EQ(IntegrationSettings.OutputInterval, 7);
  EXPECT_EQ(IntegrationSettings.InverseMaxSteps, 0.001L);
  EXPECT_EQ(CustomColours[0], 0x12ABu * 256 + 0x34);
  EXPECT_EQ(ThePlacementServices().CollectPlacement().records[0].rect[2], 300);
}

TEST_F(BinaryDocumentTest, GeneratedDocumentsComeBackUnchanged) {
  std::mt19937 random(20261212);
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    DisposeTableWindows();
    DisposeAllProblemData();
    InitMainProblem();
    std::string text;
    for (int i = random() % 300; i > 0; --i) text += static_cast<char>(1 + random() % 255);
    window.SetEquationsText(text);
    const int variables = random() % 40;
    for (int v = 0; v < variables; ++v) {
      const std::string name = (random() % 5 == 0 ? "s" : "v") + std::to_string(v) + (random() % 5 == 0 ? "$" : "");
      Extended value = 0;
      switch (random() % 5) {
        case 0: value = BlankValue; break;
        case 1: value = (random() % 2 ? 1 : -1) * InfinityValue; break;
        case 2: value = std::ldexp(static_cast<long double>(random()), static_cast<int>(random() % 2000) - 1000); break;
        case 3: value = -static_cast<Extended>(random()) / 7; break;
        default: value = 0; break;
      }
      // A string variable's value names an entry of this session's string
      // list, which a document does not carry: it reads back as 1.
      VariableRec& var = Add(name, name.back() == '$' ? 1 : value);
      var.Column = static_cast<int16_t>(random() % 3 - 1);
      var.GuessLink = static_cast<int16_t>(random() % (v + 1));
      if (random() % 4 == 0) var.Uncertainty = static_cast<Extended>(random() % 100) / 8;
    }
    if (variables > 0 && random() % 2) {
      TableState.ParametricVars[1] = 1;
      TableStore& table = *AddTable(1, 1 + static_cast<int32_t>(random() % 5), 1, "T" + std::to_string(round));
      if (!(*table.Columns)[0]->IsString) (*table.Columns)[0]->Values[1] = static_cast<Extended>(random());
    }
    if (random() % 2) {
      TableStore& table = *AddTable(2, 2, 1, "L");
      (*table.Columns)[0]->Format = FormatStyle{kStyleString, 0};
      (*table.Columns)[0]->IsString = 1;
      (*table.Columns)[0]->Values[2] = AddStringConst("w" + std::to_string(random() % 9));
    }
    CustomColours[random() % 16] = random() & 0xFFFFFF;
    const std::string first = Saved();
    ASSERT_TRUE(OpenBytes(first));
    EXPECT_EQ(window.EquationsText(), text);
    EXPECT_EQ(Difference(Saved(), first), "same");
  }
}

TEST_F(BinaryDocumentTest, ACutFileIsRefusedAndTheOpenDocumentStays) {
  FillProblem();
  const std::string bytes = Saved();
  DocumentImageRec image;
  DocumentFailureRec failure;
  ASSERT_TRUE(DecodeDocument(bytes, image, failure));
  window.SetEquationsText("kept");
  RunState.DocumentSaved = false;
  for (const size_t boundary : image.sectionStarts) {
    for (const size_t cut : {boundary - 1, boundary, boundary + 1}) {
      if (cut >= bytes.size()) continue;
      SCOPED_TRACE(cut);
      EXPECT_FALSE(OpenBytes(bytes.substr(0, cut), "cut.zol"));
      EXPECT_EQ(ErrCode, 368);
      EXPECT_EQ(ErrParam[2].substr(ErrParam[2].size() - 7), "cut.zol");
      EXPECT_TRUE(LastOpenLeftDocument());
      EXPECT_EQ(window.EquationsText(), "kept");
      EXPECT_FALSE(RunState.DocumentSaved);
      EXPECT_EQ(window.clearAlls, 0);
      ErrCode = 0;
    }
  }
}

TEST_F(BinaryDocumentTest, CountsOutOfRangeAreRefusedWithTheirMessages) {
  window.SetEquationsText("a=1");
  Add("a", 1).Uncertainty = 2;
  const std::string bytes = Saved();
  DocumentImageRec image;
  DocumentFailureRec failure;
  ASSERT_TRUE(DecodeDocument(bytes, image, failure));
  const size_t variables = image.sectionStarts[2];

  std::string tooMany = bytes;
  tooMany[variables] = static_cast<char>(0x11);  // 10001 variables
  tooMany[variables + 1] = static_cast<char>(0x27);
  EXPECT_FALSE(DecodeDocument(tooMany, image, failure));
  EXPECT_EQ(failure.message, 397);
  EXPECT_EQ(failure.param, "10001");

  // The uncertainty entry names variable 2 of a document of one variable.
  std::string badEntry = bytes;
  const size_t entry = bytes.size() - (4 + 16 * 18) - 4 - 20;
  ASSERT_EQ(I32At(bytes, entry), 1);
  badEntry[entry] = 2;
  EXPECT_FALSE(DecodeDocument(badEntry, image, failure));
  EXPECT_EQ(failure.message, 636);

  std::string longText = bytes;
  longText[18] = 0x10;
  EXPECT_FALSE(DecodeDocument(longText, image, failure));
  EXPECT_EQ(failure.message, 399);
}

TEST_F(BinaryDocumentTest, ADocumentOfTheOtherDecimalSeparatorIsConverted) {
  window.SetEquationsText("x = 1.5");
  Add("T[1,2]", 4);
  const std::string bytes = Saved();
  Numbers.DecimalSeparator = ',';
  ASSERT_TRUE(OpenBytes(bytes));
  Numbers.DecimalSeparator = '.';
  EXPECT_EQ(window.EquationsText(), "x = 1,5");
  EXPECT_EQ(MainProblem->Variables[1]->Name, "T[1;2]");
  EXPECT_EQ(MainProblem->Variables[1]->UpperName, "T[1;2]");
}

TEST_F(BinaryDocumentTest, OddTableContentsOpenWithoutHarm) {
  TableState.ParametricVars[1] = static_cast<int16_t>(NewVariable("x"));
  TableState.ParametricVars[2] = static_cast<int16_t>(NewVariable("y"));
  AddTable(1, 2, 2, "Table 1");
  DocumentImageRec image;
  DocumentFailureRec failure;
  ASSERT_TRUE(DecodeDocument(Saved(), image, failure));
  // A Parametric column whose variable the file does not hold could not be
  // built: the file is refused at that number, not opened without the column.
  image.tables[0].tables[0].section.variables[1] = 99;
  const std::string strayColumn = EncodeDocument(image, DocumentLayout::Current);
  EXPECT_FALSE(OpenBytes(strayColumn));
  const size_t number = image.sectionStarts[3] + 4 + 1 + 4 + kTableRecSize + 2 + 2 + 2;
  ASSERT_EQ(I16At(strayColumn, number), 99);
  EXPECT_EQ(ErrParam[1], DamagedAtCause(static_cast<int64_t>(number)));
  EXPECT_EQ(TableFormOf(1)->Columns->size(), 2u);
  ErrCode = 0;

  // A line feed in a name would be read as the width's mark next time, and
  // closing NULs or characters 1..7 as nothing or as the code character.
  const struct {
    std::string name, read;
  } names[] = {{"a\nb", "ab"}, {std::string("ab\0\0", 4), "ab"}, {"ab\x03", "ab"}, {"a\x03\x05", "a"}};
  for (const auto& n : names) {
    DisposeTableWindows();
    TableStore& lookup = *AddTable(2, 1, 1, "Lookup 1");
    (*lookup.Columns)[0]->Name = n.name;
    const std::string once = Saved();
    ASSERT_TRUE(OpenBytes(once));
    EXPECT_EQ((*TableFormOf(2)->Columns)[0]->Name, n.read);
    EXPECT_EQ(Difference(Saved(), once), "same");
  }
}

TEST_F(BinaryDocumentTest, StringCellsOfOlderFilesTakeTheNumbersOfTheStoredLines) {
  // Cells that hold line numbers of the file's string constants, beside cells
  // read from their own strings, which keep theirs.
  DocumentImageRec image;
  DocumentFailureRec failure;
  ASSERT_TRUE(DecodeDocument(Saved(), image, failure));
  image.stringLines = {"one", "two"};
  TableSectionRec section;
  section.kind = 2;
  section.rows = 3;
  for (const bool stored : {false, true}) {
    TableSectionColumnRec column;
    column.name = stored ? "inline" : "numbered";
    column.values = {1, 2, 3};
    column.states = {0, 0, 0};
    column.format = FormatStyle{kStyleString, 0};
    column.hasFormat = column.isString = true;
    column.stringsStored = stored;
    column.strings = {"two", "x", "y"};
    section.columns.push_back(column);
  }
  image.tables[1].tables.push_back(DocumentTableRec{false, TableRec{}, section});
  ApplyDocument(image, ApplyOptionsRec{});
  const TableColumnList& columns = *TableFormOf(2)->Columns;
  EXPECT_EQ(GetStringConst(static_cast<int32_t>(columns[0]->Values[1])), "one");
  EXPECT_EQ(GetStringConst(static_cast<int32_t>(columns[0]->Values[2])), "two");
  EXPECT_EQ(columns[0]->Values[3], 3) << "beyond the lines read";
  EXPECT_EQ(GetStringConst(static_cast<int32_t>(columns[1]->Values[1])), "two");
  EXPECT_EQ(GetStringConst(static_cast<int32_t>(columns[1]->Values[2])), "x");
}

TEST_F(BinaryDocumentTest, TheOlderLayoutIsReadByItsVersionGates) {
  window.SetEquationsText("u=1");
  Add("u", 1).Upper = 9.5E98L;
  const std::string older = Saved(DocumentLayout::Older);
  EXPECT_EQ(older.substr(1, 5), "X5.18");
  struct GateCaseRec {
    const char* header;
    Extended upper;
    bool colours;  // the file holds custom colours
  };
  for (const GateCaseRec& c : {GateCaseRec{"X4.7", InfinityValue, false}, GateCaseRec{"X4.72", 9.5E98L, false},
                               GateCaseRec{"X5.182", 9.5E98L, true}}) {
    SCOPED_TRACE(c.header);
    std::string bytes = older;
    std::vector<uint8_t> header(16);
    PutShortString(header.data(), c.header, 15);
    bytes.replace(0, 16, std::string(header.begin(), header.end()));
    // Files before the custom colours end without them.
    DocumentImageRec image;
    DocumentFailureRec failure;
    ASSERT_TRUE(DecodeDocument(older, image, failure));
    if (!c.colours) bytes.resize(image.sectionStarts[12]);
    ASSERT_TRUE(OpenBytes(bytes)) << ErrParam[1];
    EXPECT_EQ(Var("u").Upper, c.upper);
  }
}

TEST_F(BinaryDocumentTest, OlderLayoutTablesComeBackAsSingleTables) {
  FillProblem();
  ASSERT_TRUE(OpenBytes(Saved(DocumentLayout::Older)));
  EXPECT_EQ(TableFormOf(1)->TabTitles(), std::vector<std::string>{"Table 1"});
  EXPECT_EQ(TableFormOf(2)->TabTitles(), std::vector<std::string>{"Lookup 1"});
  EXPECT_EQ((*TableFormOf(1)->Columns)[0]->Values[1], 1.5L);
  EXPECT_EQ(FindOrCreateProblem("Pump")->VariableCount, 1);
}

TEST_F(BinaryDocumentTest, ANewerVersionIsReadOnlyWhenTheUserAgrees) {
  window.SetEquationsText("a=1");
  Add("a", 1);
  std::string bytes = Saved();
  std::vector<uint8_t> header(16);
  PutShortString(header.data(), "X7.0", 15);
  bytes.replace(0, 16, std::string(header.begin(), header.end()));

  window.SetEquationsText("open one");
  platform.QueueAnswer(kButtonCancel);
  EXPECT_FALSE(OpenBytes(bytes));
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_NE(platform.boxes[0].text.find("version X7.0."), std::string::npos);
  EXPECT_NE(platform.boxes[0].text.find("version 6.111."), std::string::npos);
  EXPECT_EQ(window.EquationsText(), "open one");
  EXPECT_TRUE(LastOpenLeftDocument());

  platform.QueueAnswer(kButtonOk);
  EXPECT_TRUE(OpenBytes(bytes));
  EXPECT_EQ(window.EquationsText(), "a=1");
}

TEST_F(BinaryDocumentTest, ASaveReplacesTheDocumentOnlyWhenComplete) {
  window.SetEquationsText("a=1");
  Add("a", 1);
  const fs::path document = root / "A.ZOL";
  const fs::path backup = root / "~A.ZOL";
  Write("A.ZOL", "old document");
  Write("~A.ZOL", "newer backup");

  platform.diskRoom = 100;
  RunState.DocumentSaved = false;
  RunState.SilentMode = true;
  EXPECT_FALSE(SaveDocument(document, false, false, false));
  RunState.SilentMode = false;
  EXPECT_NE(ErrCode, 0);
  EXPECT_EQ(Read(document), "old document");
  EXPECT_EQ(Read(backup), "newer backup");
  EXPECT_FALSE(RunState.DocumentSaved);
  ErrCode = 0;

  platform.diskRoom = -1;
  EXPECT_TRUE(SaveDocument(document, false, false, false));
  EXPECT_TRUE(RunState.DocumentSaved);
  EXPECT_FALSE(fs::exists(backup));
  EXPECT_EQ(Read(document).substr(1, 6), "X6.111");

  // The auto-save copy leaves the saved state alone.
  RunState.DocumentSaved = false;
  EXPECT_TRUE(SaveDocument(backup, false, false, true));
  EXPECT_FALSE(RunState.DocumentSaved);
}

TEST_F(BinaryDocumentTest, APurgingSaveKeepsOnlyVariablesInUseAndRenumbersThem) {
  window.SetEquationsText("a = d");
  Add("a", 1).Column = 1;
  Add("b", 2).Uncertainty = 1;
  Add("c", 3);
  VariableRec& d = Add("d", 4);
  d.Column = 2;
  d.GuessLink = static_cast<int16_t>(Number("c"));
  TableState.ParametricVars[1] = static_cast<int16_t>(Number("c"));
  AddTable(1, 2, 1, "Table 1");

  DocumentImageRec image;
  DocumentFailureRec failure;
  ASSERT_TRUE(DecodeDocument(Saved(DocumentLayout::Current, true), image, failure));
  ASSERT_EQ(image.variables.size(), 3u);
  EXPECT_EQ(image.variables[0].Name, "a");
  EXPECT_EQ(image.variables[1].Name, "c");
  EXPECT_EQ(image.variables[2].Name, "d");
  EXPECT_EQ(image.variables[2].GuessLink, 2);
  EXPECT_EQ(image.tables[0].tables[0].section.variables, std::vector<int16_t>{2});
  EXPECT_TRUE(image.uncertainties.empty());
  // The open problem keeps its own numbers.
  EXPECT_EQ(TableState.ParametricVars[1], Number("c"));
  EXPECT_EQ(MainProblem->VariableCount, 4);
}

// The Min/Max choice names its variables by number too. A purging save
// renumbered them but wrote the choice as it was, so the document opened
// again searched other variables than the session had (the choice of x
// became c, and of f the variable after it): a choice carried over to
// variables that were not chosen. Each chosen variable keeps its name, and
// one the purge drops (no equation uses it) is named by none.
TEST_F(BinaryDocumentTest, APurgingSaveKeepsTheMinMaxChoiceOnItsVariables) {
  window.SetEquationsText("f = (x-1)^2 + (y-c)^2\r\nc = 2");
  Add("old", 1);
  Add("f", 0).Column = 1;
  Add("gone", 2);
  Add("x", 3).Column = 2;
  Add("y", 4).Column = 3;
  Add("c", 2).Column = -1;
  const struct Case {
    const char* name;
    std::vector<const char*> chosen;  // the objective first
    std::vector<const char*> saved;   // as the reopened document names them, "" for none
  } cases[] = {
      {"all in use", {"f", "x", "y"}, {"f", "x", "y"}},
      {"y over x", {"y", "x"}, {"y", "x"}},
      {"one no equation uses", {"f", "gone", "y"}, {"f", "", "y"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MinMaxSettings = MinMaxSettingsRec{};
    MinMaxSettings.Objective = static_cast<int16_t>(Number(c.chosen[0]));
    for (size_t k = 1; k < c.chosen.size(); ++k)
      MinMaxSettings.Independent[MinMaxSettings.IndependentCount++] = static_cast<int16_t>(Number(c.chosen[k]));
    const MinMaxSettingsRec session = MinMaxSettings;
    DocumentImageRec image;
    DocumentFailureRec failure;
    ASSERT_TRUE(DecodeDocument(Saved(DocumentLayout::Current, true), image, failure));
    const MinMaxSettingsRec stored = ReadMinMaxSettingsImage(image.minMax.data());
    const auto nameOf = [&image](int16_t v) {
      return v >= 1 && v <= static_cast<int16_t>(image.variables.size()) ? image.variables[static_cast<size_t>(v - 1)].Name
                                                                         : std::string();
    };
    EXPECT_EQ(nameOf(stored.Objective), c.saved[0]);
    ASSERT_EQ(stored.IndependentCount, static_cast<int16_t>(c.saved.size() - 1));
    for (size_t k = 1; k < c.saved.size(); ++k) EXPECT_EQ(nameOf(stored.Independent[k - 1]), c.saved[k]) << k;
    // The session's own numbers stay.
    EXPECT_TRUE(MinMaxSettings == session);
  }
  MinMaxSettings = MinMaxSettingsRec{};
}

// A plot text showing a variable holds its number, which the plot section
// writes as it is: with a plot in the window a purging save keeps every
// variable, so the text still shows the same one when the file is opened.
TEST_F(BinaryDocumentTest, APurgingSaveKeepsEveryVariableWhileAPlotExists) {
  window.SetEquationsText("a = 1");
  Add("a", 1).Column = 1;
  Add("b", 2);
  Add("c", 3);
  PlotText shows;
  shows.Variable = static_cast<int16_t>(Number("c"));
  ThePlotWindow().CreateMPRPtr().Texts.push_back(shows);

  DocumentImageRec image;
  DocumentFailureRec failure;
  ASSERT_TRUE(DecodeDocument(Saved(DocumentLayout::Current, true), image, failure));
  ASSERT_EQ(image.variables.size(), 3u);
  EXPECT_EQ(image.variables[2].Name, "c");
}

// A file with a plot: the plot comes into the plot window whatever the
// version, is written back from there, and the sections after it are read.
std::string WithPlotAndDiagram(const std::string& document, const std::string& version) {
  DocumentImageRec image;
  DocumentFailureRec failure;
  EXPECT_TRUE(DecodeDocument(document, image, failure));
  ByteWriter plots;
  plots.I16(1);
  plots.I16(1);
  std::vector<uint8_t> curve(524, 0);
  PutInt16(curve.data(), 2);
  curve[100] = 7;
  plots.I32(524);
  plots.Raw(curve);
  for (int i = 0; i < 4; ++i) plots.Ext(i + 0.5L);
  plots.I16(1);
  std::vector<uint8_t> title(152, 0);
  PutInt16(title.data() + 101, -99);
  plots.Raw(title);
  plots.I16(0);
  plots.I32(421);
  plots.Raw(std::vector<uint8_t>(421, 3));
  std::string bytes = document;
  const size_t at = image.sectionStarts[4];  // the plots section, an int16 0 as saved
  bytes.replace(at, 2, plots.bytes);
  std::vector<uint8_t> header(16);
  PutShortString(header.data(), "X" + version, 15);
  bytes.replace(0, 16, std::string(header.begin(), header.end()));
  return bytes;
}

TEST_F(BinaryDocumentTest, PlotsOfEveryVersionComeIntoThePlotWindow) {
  window.SetEquationsText("a=1");
  Add("a", 1);
  Add("unused", 2);
  CustomColours[3] = 0xABCDEF;
  const std::string withPlot = WithPlotAndDiagram(Saved(), "6.111");
  ASSERT_TRUE(OpenBytes(withPlot));
  ASSERT_EQ(PlotsState.PlotList.size(), 1u);
  EXPECT_EQ(PlotsState.PlotList[0]->Lines[0].XValues, (std::vector<Extended>{0.5L, 1.5L}));
  EXPECT_EQ(PlotsState.PlotList[0]->Lines[0].YValues, (std::vector<Extended>{2.5L, 3.5L}));
  EXPECT_TRUE(platform.boxes.empty());
  const std::string first = Saved();
  ASSERT_TRUE(OpenBytes(first));
  EXPECT_EQ(Difference(Saved(), first), "same");

  // The older layout cuts the records to their older sizes and reads back.
  const std::string older = Saved(DocumentLayout::Older);
  DocumentImageRec image;
  DocumentFailureRec failure;
  ASSERT_TRUE(DecodeDocument(older, image, failure));
  EXPECT_EQ(image.placement.records.size(), 9u) << "eight windows and one plot window";
  EXPECT_EQ(image.colours.size(), 16u);
  ASSERT_TRUE(OpenBytes(older));
  EXPECT_TRUE(platform.boxes.empty());
  ASSERT_EQ(PlotsState.PlotList.size(), 1u);
  EXPECT_EQ(PlotsState.PlotList[0]->Lines[0].YValues, (std::vector<Extended>{2.5L, 3.5L}));
  EXPECT_EQ(CustomColours[3], 0xABCDEFu);

  // A new document starts without the last one's plots.
  ASSERT_TRUE(OpenBytes(withPlot));
  ClearAll();
  ASSERT_TRUE(DecodeDocument(Saved(), image, failure));
  EXPECT_FALSE(image.carried.plotsKept);
}

TEST_F(BinaryDocumentTest, APlotWhoseValuesFindNoMemoryEndsTheReadingAfterItsCurve) {
  window.SetEquationsText("a=1");
  Add("a", 1);
  CustomColours[3] = 0xABCDEF;
  MinMaxSettings.Objective = 2;
  const std::string bytes = WithPlotAndDiagram(Saved(), "6.111");
  const std::string outOfMemory = GetMessageText(kMsgOutOfMemory), noMemory = GetMessageText(kMsgNoMemoryForOperation);
  ASSERT_NE(outOfMemory, noMemory);
  struct CaseRec {
    long long room;  // bytes to be had; the curve's two values need 2 Extended an axis
    std::vector<std::string> boxes;
  };
  for (const CaseRec& c : {CaseRec{2 * sizeof(Extended), {}},
                           CaseRec{2 * sizeof(Extended) - 1, {outOfMemory, outOfMemory, noMemory}}}) {
    SCOPED_TRACE(c.room);
    CustomColours = {};
    MinMaxSettings = MinMaxSettingsRec{};
    platform.boxes.clear();
    platform.memoryRoom = c.room;
    const bool opened = OpenBytes(bytes);
    platform.memoryRoom = -1;
    ASSERT_TRUE(opened) << "what was read before the plot stays";
    EXPECT_EQ(window.EquationsText(), "a=1");
    std::vector<std::string> shown;
    for (const ShownBoxRec& box : platform.boxes) shown.push_back(box.text);
    EXPECT_EQ(shown, c.boxes);
    ASSERT_EQ(PlotsState.PlotList.size(), 1u);
    ASSERT_EQ(PlotsState.PlotList[0]->Lines.size(), 1u) << "the curve is kept";
    const bool read = c.boxes.empty();
    EXPECT_EQ(PlotsState.PlotList[0]->Lines[0].XValues.size(), read ? 2u : 0u);
    EXPECT_EQ(PlotsState.PlotList[0]->Lines[0].YValues.size(), read ? 2u : 0u);
    EXPECT_EQ(PlotsState.PlotList[0]->Settings.Frame[0] == 0x0303, read) << "the settings after the curve";
    EXPECT_EQ(MinMaxSettings.Objective == 2, read) << "the sections after the plots";
    EXPECT_EQ(CustomColours[3] == 0xABCDEFu, read);
  }
}

TEST_F(BinaryDocumentTest, ACurveRecordLargerThanACurveIsRefused) {
  window.SetEquationsText("a=1");
  Add("a", 1);
  std::string bytes = WithPlotAndDiagram(Saved(), "6.111");
  DocumentImageRec image;
  DocumentFailureRec failure;
  ASSERT_TRUE(DecodeDocument(Saved(), image, failure));
  PutInt32(reinterpret_cast<uint8_t*>(bytes.data()) + image.sectionStarts[4] + 4, 600);
  window.SetEquationsText("kept");
  EXPECT_FALSE(OpenBytes(bytes));
  EXPECT_EQ(window.EquationsText(), "kept");
  EXPECT_TRUE(PlotsState.PlotList.empty());
}

TEST(StoredMarkerTest, ValuesWithinFourUnitsInTheLastPlaceAreTheMarkers) {
  struct CaseRec {
    Extended marker;
    int steps;
    bool snapped;
  };
  for (const CaseRec& c : {CaseRec{BlankValue, 4, true}, CaseRec{BlankValue, -4, true}, CaseRec{BlankValue, 5, false},
                           CaseRec{InfinityValue, 3, true}, CaseRec{-InfinityValue, -2, true},
                           CaseRec{-InfinityValue, -5, false}}) {
    Extended value = c.marker;
    for (int i = 0; i < std::abs(c.steps); ++i) value = std::nextafter(value, c.steps > 0 ? HUGE_VALL : -HUGE_VALL);
    SCOPED_TRACE(c.steps);
    EXPECT_EQ(SnapToMarker(value) == c.marker, c.snapped);
  }
  EXPECT_EQ(SnapToMarker(2.5L), 2.5L);
}

TEST_F(BinaryDocumentTest, AFileOlderThan3HoldingAPlotIsReadUpToItsPlot) {
  ByteWriter out;
  out.ShortString("X2.9", 15);
  out.I32(4);
  out.Raw(reinterpret_cast<const uint8_t*>("a=1"), 3);
  out.U8(0);
  out.Raw(std::vector<uint8_t>(15 + 28 + 1664, 0));
  out.I16(1);
  std::vector<uint8_t> variable(118, 0);
  PutShortString(variable.data(), "a", 30);
  PutExtended(variable.data() + 31, 1);
  out.Raw(variable);
  out.I16(0);  // no Parametric table
  out.I16(0);  // no Lookup table
  out.I16(1);  // one curve record of the oldest size, then whatever follows
  out.Raw(std::vector<uint8_t>(509, 0));

  window.SetEquationsText("before");
  ASSERT_TRUE(OpenBytes(out.bytes));
  EXPECT_EQ(window.EquationsText(), "a=1");
  EXPECT_EQ(Var("a").Value, 1);
  EXPECT_EQ(Var("a").DisplayCode, 1);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, "The plot from this old version of ZOL was not read.");
}

// Ctrl leaves sections unread; the modules among them are the document's
// all the same, and a save writes them back as the file held them.
TEST_F(BinaryDocumentTest, CtrlSkipsModulesUncertaintiesAndColoursAndCtrlShiftAllAfterTheTables) {
  FillProblem();
  const std::string bytes = Saved();
  const auto modulesOf = [](const std::string& file) {
    DocumentImageRec image;
    DocumentFailureRec failure;
    EXPECT_TRUE(DecodeDocument(file, image, failure));
    std::string text;
    for (const ModuleImageRec& module : image.modules) {
      text += GetShortString(module.head.data(), 30) + ":";
      for (const VariableRec& var : module.variables)
        text += " " + var.Name + "=" + std::to_string(static_cast<double>(var.Value)) + "[" + var.Units + "]";
      text += "\n";
    }
    return text;
  };
  const std::string modules = modulesOf(bytes);
  ASSERT_NE(modules.find(": "), std::string::npos) << modules;
  struct CaseRec {
    bool ctrl, shift;
    bool module, colours, minMax;
  };
  for (const CaseRec& c : {CaseRec{false, false, true, true, true}, CaseRec{true, false, false, false, true},
                           CaseRec{true, true, false, false, false}}) {
    SCOPED_TRACE(std::to_string(c.ctrl) + std::to_string(c.shift));
    DisposeAllProblemData();
    InitMainProblem();
    CustomColours = {};
    MinMaxSettings = MinMaxSettingsRec{};
    platform.ctrlDown = c.ctrl;
    platform.shiftDown = c.shift;
    ASSERT_TRUE(OpenBytes(bytes));
    EXPECT_NE(TableFormOf(2), nullptr);
    EXPECT_EQ(ProblemList.size() > 1, c.module);
    EXPECT_EQ(CustomColours[0] != 0, c.colours);
    EXPECT_EQ(MinMaxSettings.Objective == 2, c.minMax);
    EXPECT_EQ(modulesOf(Saved()), modules);
  }
  platform.ctrlDown = platform.shiftDown = false;
}

}  // namespace
