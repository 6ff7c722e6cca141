// Export files (.XPT): the text written for other programs and reading it
// back into a new document.
#include <gtest/gtest.h>

#include "diagram/DiagramContent.h"
#include "documents/DocumentFiles.h"
#include "documents/ExportFile.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Numbers.h"
#include "foundation/StringValues.h"
#include "platform/Platform.h"
#include "plots/PlotModel.h"
#include "language/ProblemData.h"
#include "solver/SearchSettings.h"
#include "tables/TableState.h"
#include "tables/TableStore.h"
#include "tests/documents/ProblemDocumentFixture.h"

namespace {

class ExportFileTest : public ProblemDocumentTest {};

TEST_F(ExportFileTest, FactorySettingsOpenTheFileAsOlderProgramsReadIt) {
  StopCriteria = DefaultStopCriteria;
  window.SetEquationsText("x=1");
  ASSERT_TRUE(SaveDocument(root / "f.xpt", false, false, false));
  const std::vector<std::string> lines = SplitTextLines(Read(root / "f.xpt"));
  ASSERT_GE(lines.size(), 32u);
  const std::vector<std::string> head(lines.begin(), lines.begin() + 11);
  EXPECT_EQ(head, (std::vector<std::string>{"-303", "0", "0", "0", "0", "0", " 1.74532925199E-0002",
                                             " 1.00000000000E-0006", " 1.00000000000E-0009", "250", "3600"}));
  // Min/max: 16 lines, then one line of equations ending in its NUL.
  EXPECT_EQ(lines[27], "1");
  EXPECT_EQ(lines[28], std::string("x=1") + '\0');
  EXPECT_EQ(lines[29], "0");  // no variables
  EXPECT_EQ(lines[30], "0 0");
  EXPECT_EQ(lines[31], "0 0");
  EXPECT_TRUE(RunState.DocumentSaved);
}

TEST_F(ExportFileTest, TablesComeBackWithTheirValuesAndStatesEvenFromBareLineFeeds) {
  BuildTables();
  ASSERT_TRUE(SaveDocument(root / "t.xpt", false, false, false));
  std::string bytes = Read(root / "t.xpt");
  // Lines ended by LF alone, as another program may write them; the file stays as it is.
  std::string bare = bytes;
  for (size_t at = bare.find("\r\n"); at != std::string::npos; at = bare.find("\r\n", at)) bare.erase(at, 1);
  for (const std::string& file : {std::string("t.xpt"), std::string("bare.XPT")}) {
    SCOPED_TRACE(file);
    if (file == "bare.XPT") Write(file, bare);
    Reset();
    window.SetEquationsText("");
    ASSERT_TRUE(OpenDocument(root / file)) << ErrCode;
    EXPECT_EQ(window.EquationsText(), "B = A^2\r\n");
    ASSERT_EQ(MainProblem->VariableCount, 2);
    const VariableRec& b = *Find("B");
    EXPECT_EQ(b.Value, 9);
    EXPECT_EQ(b.Lower, -5);
    EXPECT_EQ(b.Upper, InfinityValue);
    EXPECT_EQ(b.Units, "m^2");
    const TableStore* runs = TableFormOf(1);
    ASSERT_NE(runs, nullptr);
    ExpectRuns(*runs);
    EXPECT_EQ((*runs->Columns)[1]->Name, "B");
    EXPECT_EQ(Calc.LastRun, 3);
    const TableStore* lookup = TableFormOf(2);
    ASSERT_NE(lookup, nullptr);
    const TableColumn& t = *(*lookup->Columns)[0];
    EXPECT_EQ(t.Name, "T\r[K]");
    EXPECT_EQ(t.Format.Style, 1);
    EXPECT_EQ(t.Format.Digits, 2);
    EXPECT_EQ(t.Values[2], 350.5L);
  }
  EXPECT_EQ(Read(root / "bare.XPT"), bare);
}

// Every number format of a Lookup column comes back as it was saved,
// whatever its style; a style no program writes reads as fixed.
TEST_F(ExportFileTest, LookupColumnsKeepTheirFormats) {
  window.SetEquationsText("x=1");
  const FormatStyle formats[] = {{kStyleExponential, 4}, {kStyleFixed, 2}, {kStyleHidden, 1}, {kStyleAutomatic, 3}};
  TableStore& lookup = *AddTable(2, 1, 4, "Lookup 1");
  for (size_t i = 0; i < 4; ++i) {
    TableColumn& column = *(*lookup.Columns)[i];
    column.Name = "C" + std::to_string(i + 1);
    column.Format = formats[i];
    column.Values[1] = 1.5L;
  }
  ASSERT_TRUE(SaveDocument(root / "formats.xpt", false, false, false));
  std::string bytes = Read(root / "formats.xpt");
  Reset();
  ASSERT_TRUE(OpenDocument(root / "formats.xpt")) << ErrCode;
  const TableStore* read = TableFormOf(2);
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->Columns->size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ((*read->Columns)[i]->Format.Style, formats[i].Style) << i;
    EXPECT_EQ((*read->Columns)[i]->Format.Digits, formats[i].Digits) << i;
  }
  // The automatic column's style line, 3, made 7.
  const size_t at = bytes.find("C4\r\n3\r\n3\r\n");
  ASSERT_NE(at, std::string::npos);
  bytes[at + 4] = '7';
  Write("odd.xpt", bytes);
  Reset();
  ASSERT_TRUE(OpenDocument(root / "odd.xpt")) << ErrCode;
  EXPECT_EQ((*TableFormOf(2)->Columns)[3]->Format.Style, kStyleFixed);
}

// String cells and string values hold numbers of this session's list: the
// file holds none of them. What the format cannot carry (their texts, the
// other tables, a tab name the reader would not give) is written without, and
// a warning names it.
TEST_F(ExportFileTest, WhatTheFormatCannotCarryIsNamedInAWarningAndNoStringNumberLeaks) {
  BuildTables();
  VariableRec& name = Add("N$", AddStringConst("pump"));
  name.IsString = 1;
  AddTable(2, 2, 1, "Names");
  TableColumn& texts = *(*TableFormOf(2)->Columns)[0];
  texts.Name = "Fluid";
  texts.IsString = 1;
  texts.Format.Style = kStyleString;
  texts.Values[1] = AddStringConst("water");
  texts.Values[2] = AddStringConst("air");
  platform.boxes.clear();
  ASSERT_TRUE(SaveDocument(root / "s.xpt", false, false, false));
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].kind, kKindWarning);
  EXPECT_EQ(platform.boxes[0].text,
            "The export file s.xpt leaves out the tab name 'Runs', the Lookup tables but 'Names', the tab name "
            "'Names' and the texts of column Fluid: its format cannot hold them.");
  const ExportImageRec image = CaptureExport();
  EXPECT_EQ(image.variables.back().Value, 1);
  EXPECT_EQ(image.lookup.columns[0].values, (std::vector<Extended>{BlankValue, BlankValue}));
  // Nothing left out: no warning.
  Reset();
  window.SetEquationsText("x=1");
  platform.boxes.clear();
  ASSERT_TRUE(SaveDocument(root / "plain.xpt", false, false, false));
  EXPECT_TRUE(platform.boxes.empty());
}

// The plots and the diagram have no place in the format: the warning names
// them, and the values typed into the diagram's input fields with it.
TEST_F(ExportFileTest, TheWarningNamesTheDiagramAndThePlotsLeftOut) {
  struct CaseRec {
    const char* name;
    uint8_t diagramKind;  // 0: no diagram
    bool plot;
    const char* leftOut;
  };
  const CaseRec cases[] = {
      {"a diagram of texts", kPlainText, false, "the diagram"},
      {"a diagram with an input field", kInputField, false, "the diagram with its input values"},
      {"a plot and a diagram with an input field", kInputField, true,
       "the plots and the diagram with its input values"},
  };
  for (const CaseRec& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    TheDiagram() = DiagramContent{};
    window.SetEquationsText("x=1");
    NewDiagramText(TheDiagram(), c.diagramKind, "x", 0, 0).Hidden = 0;
    if (c.plot) PlotsState.PlotList.push_back(std::make_unique<MPR>());
    platform.boxes.clear();
    ASSERT_TRUE(SaveDocument(root / "d.xpt", false, false, false));
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].text,
              std::string("The export file d.xpt leaves out ") + c.leftOut + ": its format cannot hold them.");
  }
  TheDiagram() = DiagramContent{};
  ThePlotWindow().DisposeAll();
}

TEST_F(ExportFileTest, CompiledEquationsExportOnlyTheVariablesInUseRenumbered) {
  Add("X", 1).Column = 1;
  Add("Y", 2);  // used by nothing
  Add("Z", 3);
  TableState.ParametricVars[1] = 3;
  AddTable(1, 1, 1, "Table 1");
  for (const bool compiled : {false, true}) {
    SCOPED_TRACE(compiled);
    RunState.CompiledOK = compiled;
    const ExportImageRec image = CaptureExport();
    ASSERT_EQ(image.variables.size(), compiled ? 2u : 3u);
    EXPECT_EQ(image.variables.back().Name, "Z");
    EXPECT_EQ(image.parametric.columns[0].variable, compiled ? 2 : 3);
  }
  // The program's own column list is not renumbered.
  EXPECT_EQ((*TableFormOf(1)->Columns)[0]->VarNo, 3);
}

TEST_F(ExportFileTest, LimitsBeyond1E98AreInfiniteAndOtherNumbersAsWritten) {
  BuildTables();
  ExportImageRec image = CaptureExport();
  image.variables[1].Lower = -1e99L;
  image.variables[1].Upper = 1e98L;
  image.variables[0].Lower = -5;
  ExportImageRec back;
  DocumentFailureRec failure;
  ASSERT_TRUE(DecodeExport(EncodeExport(image), back, failure));
  EXPECT_EQ(back.variables[1].Lower, -InfinityValue);
  EXPECT_EQ(back.variables[1].Upper, InfinityValue);
  EXPECT_EQ(back.variables[0].Lower, -5);
}

TEST_F(ExportFileTest, ADamagedFileChangesNothing) {
  BuildTables();
  const std::string good = EncodeExport(CaptureExport());
  const std::vector<std::string> lines = SplitTextLines(good);
  struct Case {
    const char* what;
    std::string bytes;
    int32_t message;
  } cases[] = {
      {"cut after the variables", good.substr(0, good.find("2 2\r\n") + 5), kMsgDocumentReadError},
      {"a word for a number", "-303\r\nzero\r\n", kMsgDocumentReadError},
      {"more cells than lines", good.substr(0, good.rfind("3 2\r\n")) + "900000 2\r\n", kMsgDocumentReadError},
      {"too many variables", good.substr(0, good.find("\r\n2\r\nA\r\n")) + "\r\n20000\r\n", kMsgTooManyVariablesInFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    window.SetEquationsText("kept");
    window.clearAlls = 0;
    RunState.DocumentSaved = false;
    EXPECT_FALSE(OpenDocument(Write("bad.xpt", c.bytes)));
    EXPECT_EQ(ErrCode, c.message);
    EXPECT_TRUE(LastOpenLeftDocument());
    EXPECT_EQ(window.clearAlls, 0);
    EXPECT_EQ(window.EquationsText(), "kept");
    EXPECT_FALSE(RunState.DocumentSaved);
    EXPECT_NE(TableFormOf(1), nullptr);
  }
}

}  // namespace
