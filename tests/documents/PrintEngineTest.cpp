#include <gtest/gtest.h>

#include "documents/PreviewLayout.h"
#include "documents/PrintCommands.h"
#include "documents/PrintEngine.h"
#include "documents/PrinterSetup.h"
#include "documents/WindowPrinters.h"
#include "foundation/DistributableTrailer.h"
#include "foundation/Globals.h"
#include "foundation/Preferences.h"
#include "foundation/ShortStrings.h"
#include "language/ProblemData.h"
#include "language/Variables.h"
#include "tests/common/CoreTest.h"
#include "tests/documents/FakePrintDevice.h"

namespace {

class PrintEngineTest : public CoreTest {
 protected:
  ~PrintEngineTest() override {
    WindowPrinters = WindowPrintersRec{};
    PrinterSetup = PrinterSetupRec{};
  }
  bool Begin() {
    PrintState.Printing = true;
    return BeginPrint("job", 1);
  }
  FakePrinting fake;
};

TEST_F(PrintEngineTest, LineSpacingSetsTheLineHeightAndTheLinesOfAPage) {
  struct Case {
    int16_t spacing;
    int32_t pageHeight;
    int32_t lineHeight;
    int32_t lines;
  };
  // Font height 30 and external leading 3.
  const Case cases[] = {{0, 2000, 40, 50}, {1, 2000, 45, 44}, {2, 2000, 60, 33}, {0, 150, 40, 5}};
  for (const Case& c : cases) {
    Preferences.PrintLineSpacing = c.spacing;
    fake.log.pageHeight = c.pageHeight;
    ASSERT_TRUE(Begin());
    EXPECT_EQ(PrintJob.PrintLineHeight, c.lineHeight) << c.spacing;
    EXPECT_EQ(PrintJob.LinesPerPage, c.lines) << c.spacing << " " << c.pageHeight;
    EXPECT_EQ(PrintJob.PrintSingleLineHeight, 33);
    EndPrint();
  }
}

TEST_F(PrintEngineTest, AnAdvancePastTheLastLinesBeginsAPageBelowItsHeader) {
  ASSERT_TRUE(Begin());
  ASSERT_EQ(PrintJob.LinesPerPage, 50);
  PrintJob.PrintLine = 46;
  AdvanceLines(1);
  EXPECT_EQ(PrintJob.PrintLine, 47);
  EXPECT_EQ(fake.log.pages.size(), 1u);
  AdvanceLines(1);
  EXPECT_EQ(PrintJob.PrintLine, 6);
  ASSERT_EQ(fake.log.pages.size(), 2u);
  EXPECT_EQ(PrintJob.PrintPageNumber, 2);
  EXPECT_EQ(fake.log.TextsOfPage(1),
            (std::vector<std::string>{"File:", "1/2/27 10:00  Page 2", "ZOL Ver. " + Program.VersionString}));
  EXPECT_TRUE(EndPrint());
  EXPECT_EQ(fake.log.ends, 1);
  EXPECT_FALSE(PrintJob.PrintJobOpen);
}

// Items ask for a page before they draw and leave their space after them
// without one, so a job never holds a page of only its header.
TEST_F(PrintEngineTest, NoPageIsLeftWithOnlyItsHeader) {
  ASSERT_TRUE(Begin());
  NewPrintPage();
  EXPECT_EQ(fake.log.pages.size(), 1u) << "the first page holds nothing yet";
  AdvanceLines(1);
  NewPrintPage();
  ASSERT_EQ(fake.log.pages.size(), 2u);
  NewPrintPage();
  MakeRoom(60);
  EXPECT_EQ(fake.log.pages.size(), 2u) << "a break on a page that holds nothing";
  // An item that ends the page leaves its space without beginning another;
  // the next item begins it.
  PrintJob.PrintLine = 46;
  LeaveLines(3);
  EXPECT_EQ(fake.log.pages.size(), 2u);
  AdvanceLines(1);
  EXPECT_EQ(fake.log.pages.size(), 3u);
  EXPECT_EQ(PrintJob.PrintLine, 6);
  // An item taller than the rest of the page begins the next one whole.
  MakeRoom(40);
  EXPECT_EQ(fake.log.pages.size(), 3u);
  PrintJob.PrintLine = 20;
  MakeRoom(40);
  EXPECT_EQ(fake.log.pages.size(), 4u);
  EXPECT_EQ(PrintJob.PrintLine, 5);
  LeaveLines(60);
  EXPECT_TRUE(EndPrint());
  EXPECT_EQ(fake.log.pages.size(), 4u);
}

TEST_F(PrintEngineTest, TheHeaderNamesTheFileAndThePageBetweenTheMargins) {
  MainDocument.DocumentName = "/tmp/work/beam.txt";
  ASSERT_TRUE(Begin());
  const std::vector<FakeTextRec>& header = fake.log.pages.at(0);
  ASSERT_EQ(header.size(), 3u);
  // 2000 px of 297 mm: 171 pixels per inch, margins of 86.
  EXPECT_EQ(PrintJob.PrintLeftMargin, 86);
  EXPECT_EQ(header[0].text, "File:beam.txt");
  EXPECT_EQ(header[0].x, 86);
  EXPECT_EQ(header[0].y, 2 * 40);
  EXPECT_EQ(header[1].x + 10 * static_cast<int32_t>(header[1].text.size()), 1500 - 86);
  EXPECT_EQ(header[2].y, 3 * 40);
  EXPECT_EQ(PrintJob.PrintLine, 4);
  EndPrint();
  // A distributable program names its own file and the embedded document.
  RunState.DistributableMode = true;
  Program.ProgramFileName = "/opt/pump/PUMPS.EXE";
  RunState.DocumentIndex = 3;
  ASSERT_TRUE(Begin());
  EXPECT_EQ(fake.log.pages.back().at(0).text, "File: /opt/pump/PUMPS.EXE (3)");
  EndPrint();
  RunState.DocumentIndex = 1;
}

TEST_F(PrintEngineTest, HeldAltLeavesTheHeaderLinesEmpty) {
  platform.altDown = true;
  ASSERT_TRUE(Begin());
  AdvanceLines(1);
  NewPrintPage();
  EXPECT_EQ(PrintJob.PrintLine, 5);
  EXPECT_TRUE(fake.log.pages.at(0).empty());
  EXPECT_TRUE(fake.log.pages.at(1).empty());
  EndPrint();
}

// The preview covers the screen: a portrait page stands in the middle with
// the buttons in a column at the right (narrower when they need the room),
// zoomed as wide as the screen beside them; a landscape page lies under a
// row of buttons, at most ten inches wide, and has no zoom.
TEST(PreviewLayout, PagesAndButtonsFillTheScreenAsThePageIsTurned) {
  struct Case {
    const char* name;
    int32_t screenWidth, screenHeight, pageWidth, pageHeight;
    bool zoomed;
    PreviewRectRec area, image, next, cancel;
    bool zoomShown;
  };
  const Case cases[] = {
      {"Portrait", 1920, 1080, 2480, 3508, false, {585, 5, 749, 1060}, {0, 0, 749, 1060}, {1820, 45, 75, 25},
       {1820, 135, 75, 25}, true},
      {"PortraitNarrowScreen", 800, 1200, 2480, 3508, false, {80, 5, 640, 905}, {0, 0, 640, 905}, {700, 45, 75, 25},
       {700, 135, 75, 25}, true},
      {"PortraitZoomed", 1920, 1080, 2480, 3508, true, {10, 5, 1816, 1060}, {0, 0, 1800, 2546}, {1820, 45, 75, 25},
       {1820, 135, 75, 25}, true},
      {"Landscape", 1920, 1080, 3508, 2480, false, {480, 40, 960, 678}, {0, 0, 960, 678}, {24, 5, 75, 25},
       {1821, 5, 75, 25}, false},
      {"LandscapeLowScreen", 800, 500, 3508, 2480, true, {89, 40, 622, 440}, {0, 0, 622, 440}, {24, 5, 75, 25},
       {701, 5, 75, 25}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PreviewScreenRec screen{c.screenWidth, c.screenHeight, 96, 75, 25, 16};
    const PreviewLayoutRec layout = PreviewLayout(screen, c.pageWidth, c.pageHeight, c.zoomed);
    EXPECT_EQ(layout.Area, c.area);
    EXPECT_EQ(layout.Image, c.image);
    EXPECT_EQ(layout.Next, c.next);
    EXPECT_EQ(layout.Cancel, c.cancel);
    EXPECT_EQ(layout.ZoomShown, c.zoomShown);
    EXPECT_DOUBLE_EQ(layout.ZoomFactor, static_cast<double>(c.image.Height) / c.pageHeight);
  }
}

TEST_F(PrintEngineTest, AJobThatCannotBeginClearsPrintingAndIsReported) {
  fake.log.failToBegin = true;
  EXPECT_FALSE(Begin());
  EXPECT_FALSE(PrintState.Printing);
  EXPECT_FALSE(PrintJob.PrintJobOpen);
  bool printed = false;
  EXPECT_FALSE(RunPrintJob("job", 1, [&] { printed = true; }));
  EXPECT_FALSE(printed);
  EXPECT_EQ(ErrCode, 412);
}

// Three pages of 50 lines: 47 lines below each header.
void PrintThreePages() {
  for (int32_t i = 0; i < 120 && PrintJob.PreviewState <= kPreviewNext; ++i) {
    PrintDeviceInUse()->DrawText(0, 0, "line");
    AdvanceLines(1);
  }
}

TEST_F(PrintEngineTest, BackInThePreviewReplaysTheJobUpToThePageBefore) {
  fake.log.previewAnswers = {kPreviewNext, kPreviewBack, kPreviewCancel};
  PrintState.PreviewMode = true;
  RunPrintJob("job", 1, PrintThreePages);
  EXPECT_EQ(fake.log.shownPages, (std::vector<int32_t>{1, 2, 1}));
  EXPECT_EQ(fake.log.jobs, 2);
  EXPECT_EQ(fake.log.ends, 2);
  EXPECT_FALSE(PrintState.Printing);
  EXPECT_FALSE(PrintState.PreviewMode);
}

TEST_F(PrintEngineTest, BackOnTheLastPageShowsThePageBeforeIt) {
  fake.log.previewAnswers = {kPreviewNext, kPreviewNext, kPreviewBack, kPreviewCancel};
  PrintState.PreviewMode = true;
  RunPrintJob("job", 1, PrintThreePages);
  EXPECT_EQ(fake.log.shownPages, (std::vector<int32_t>{1, 2, 3, 2}));
}

// A clock that moves on at every reading, as it does while a preview waits
// for the user between pages: every page of one job shows the job's start,
// and the next job its own.
TEST_F(PrintEngineTest, EveryPageOfAJobShowsTheTimeTheJobBegan) {
  static int readings = 0;
  readings = 0;
  InstallPrintClockText([] { return "1/2/27 10:0" + std::to_string(readings++); });
  for (const char* stamp : {"1/2/27 10:00", "1/2/27 10:01"}) {
    const size_t first = fake.log.pages.size();
    ASSERT_TRUE(Begin());
    AdvanceLines(1);
    NewPrintPage();
    AdvanceLines(1);
    NewPrintPage();
    AdvanceLines(1);
    EXPECT_TRUE(EndPrint());
    ASSERT_EQ(fake.log.pages.size(), first + 3);
    for (size_t page = first; page < first + 3; ++page)
      EXPECT_EQ(fake.log.TextsOfPage(page).at(1), std::string(stamp) + "  Page " + std::to_string(page - first + 1));
  }
  // Back in a preview prints the job again: the pages shown again keep it.
  fake.log.pages.clear();
  fake.log.previewAnswers = {kPreviewNext, kPreviewBack, kPreviewNext, kPreviewCancel};
  PrintState.PreviewMode = true;
  RunPrintJob("job", 1, PrintThreePages);
  ASSERT_EQ(fake.log.shownPages, (std::vector<int32_t>{1, 2, 1, 2}));
  int headers = 0;
  for (size_t page = 0; page < fake.log.pages.size(); ++page) {
    const std::vector<std::string> texts = fake.log.TextsOfPage(page);
    if (texts.size() < 2 || texts[0] != "File:") continue;
    ++headers;
    EXPECT_EQ(texts[1].substr(0, 12), "1/2/27 10:02") << "page " << page;
  }
  EXPECT_GE(headers, 4);
}

// ---- PRINT and PRINTSETUP ----

struct PrintedRec {
  std::vector<std::string> windows;
};

class PrintCommandTest : public PrintEngineTest {
 protected:
  PrintCommandTest() {
    WindowPrinters.Equations = [this] { Print("EQU"); };
    WindowPrinters.Solution = [this] { Print("SOL"); };
    WindowPrinters.Residuals = [this] { Print("RES"); };
    WindowPrinters.TableCount = [](PrintTableKind kind) { return kind == PrintTableKind::Lookup ? -1 : 3; };
    WindowPrinters.Table = [this](PrintTableKind kind, int32_t n) {
      Print((kind == PrintTableKind::Integral ? "INT" : kind == PrintTableKind::Arrays ? "ARR" : "PAR") +
            std::to_string(n));
    };
    WindowPrinters.PlotCount = [] { return 12; };
    WindowPrinters.Plot = [this](int32_t n) { Print("PLOT" + std::to_string(n)); };
    InitMainProblem();
  }
  ~PrintCommandTest() override { DisposeAllProblemData(); }
  // A solved problem's solution holds its variable x.
  static void Solve() {
    const int32_t x = NewVariable("x");
    MarkVariableUsed(x, "x");
    VariableOf(*MainProblem, x)->DisplayCode = 1;
    RunState.SolutionAvailable = true;
  }
  void Print(const std::string& what) {
    printed.push_back(what);
    PrintDeviceInUse()->DrawText(0, 0, what);
  }
  std::vector<std::string> printed;
};

TEST_F(PrintCommandTest, PrintPrintsTheNamedWindowsInOneJob) {
  // A solution that holds no variable (a document opened without its
  // compile says it has one) prints as none: a page of its header alone
  // would pass for the solution.
  enum Solution { kNone, kEmpty, kSolved };
  struct Case {
    const char* line;
    Solution solved;
    std::vector<std::string> printed;
    int32_t errCode;
    const char* errParam;
  };
  const Case cases[] = {
      {"PRINT EQU SOL", kSolved, {"EQU", "SOL"}, 0, ""},
      {"PRINT EQU SOL PLOT12", kSolved, {"EQU", "SOL", "PLOT12"}, 0, ""},
      {"PRINT  Equ Int Arr PAR2", kSolved, {"EQU", "INT0", "ARR0", "PAR2"}, 0, ""},
      // What names nothing that exists stops the job there.
      {"PRINT PLOT13 EQU", kSolved, {}, 367, "Plot Window 13"},
      {"PRINT EQU PAR4", kSolved, {"EQU"}, 367, "Parametric Table 4"},
      {"PRINT EQU PLOTS SOL", kSolved, {"EQU"}, 359, "PRINT EQU PLOTS SOL"},
      {"PRINT EQU ALL", kSolved, {"EQU"}, 359, "PRINT EQU ALL"},
      {"PRINT", kSolved, {}, 359, "PRINT"},
      {"PRINT EQU RES SOL", kNone, {"EQU"}, 367, "Residuals"},
      {"PRINT SOL", kNone, {}, 367, "Solution"},
      {"PRINT LOOK1 EQU", kSolved, {}, 367, "Lookup Table Window"},
      {"PRINT EQU SOL", kEmpty, {"EQU"}, 367, "Solution"},
      {"PRINT RES", kEmpty, {}, 367, "Residuals"},
  };
  for (const Case& c : cases) {
    printed.clear();
    fake.log = FakePrintLog{};
    ErrCode = 0;
    DisposeAllProblemData();
    InitMainProblem();
    RunState.SolutionAvailable = c.solved != kNone;
    if (c.solved == kSolved) Solve();
    RunPrintCommand(UpperCaseText(c.line));
    EXPECT_EQ(printed, c.printed) << c.line;
    EXPECT_EQ(ErrCode, c.errCode) << c.line;
    if (c.errCode != 0) { EXPECT_EQ(ErrParam[1], c.errParam) << c.line; }
    EXPECT_EQ(fake.log.jobs, 1) << c.line;
    // A job that printed no window, or failed on one, ends without output:
    // the windows before the failure alone would pass for the whole line.
    const bool written = !c.printed.empty() && c.errCode == 0;
    EXPECT_EQ(fake.log.ends, written ? 1 : 0) << c.line;
    EXPECT_EQ(fake.log.abandons, written ? 0 : 1) << c.line;
    EXPECT_FALSE(PrintState.Printing);
  }
}

TEST_F(PrintCommandTest, PrintSetupChoosesPrinterOrientationCopiesAndFile) {
  InstallPrinterNames([] { return std::vector<std::string>{"Office Laser"}; });
  struct Case {
    const char* line;
    std::string printer;
    bool landscape;
    int16_t copies;
    std::string file;
    int32_t errCode;  // a refused line changes no setting
  };
  const Case cases[] = {
      {"PRINTSETUP ORIENTATION LANDSCAPE COPIES 2", "before", true, 2, "", 0},
      {"PRINTSETUP  PRINTER='office laser on LPT1:'  ORIENTATION=PORTRAIT  COPIES=1", "Office Laser", false, 1, "",
       0},
      {"PRINTSETUP PRINTER='PDF file' ORIENTATION=LANDSCAPE FILE='Out/Beam.pdf'", "PDF file", true, 1,
       "Out/Beam.pdf", 0},
      // A word the command does not know, or a setting it cannot have, would
      // print other than the line asks.
      {"PRINTSETUP ORIENTATION=SIDEWAYS", "before", false, 1, "", kMsgUnknownMacroItem},
      {"PRINTSETUP COPIES 2 BINS=3", "before", false, 1, "", kMsgUnknownMacroItem},
      {"PRINTSETUP COPIES 0", "before", false, 1, "", kMsgUnknownMacroItem},
      {"PRINTSETUP ORIENTATION LANDSCAPE PRINTER='Nowhere'", "before", false, 1, "", kMsgComposedText},
      {"PRINTSETUP COPIES", "before", false, 1, "", kMsgMacroValueMissing},
  };
  for (const Case& c : cases) {
    PrinterSetup = PrinterSetupRec{};
    PrinterSetup.printer = "before";
    ErrCode = 0;
    RunPrintSetupCommand(c.line);
    EXPECT_EQ(ErrCode, c.errCode) << c.line;
    EXPECT_EQ(PrinterSetup.printer, c.printer) << c.line;
    EXPECT_EQ(PrinterSetup.landscape, c.landscape) << c.line;
    EXPECT_EQ(PrinterSetup.copies, c.copies) << c.line;
    EXPECT_EQ(PrinterSetup.pdfFile, c.file) << c.line;
  }
  ErrCode = 0;
  InstallPrinterNames(nullptr);
}

TEST_F(PrintCommandTest, ASilentPrintGoesToTheChosenFileElseBesideTheDocument) {
  PrinterSetup.pdfFile = "chosen.pdf";
  EXPECT_EQ(PdfFileForSilentPrint(), "chosen.pdf");
  PrinterSetup.pdfFile.clear();
  MainDocument.DocumentName = "/data/beam.txt";
  EXPECT_EQ(PdfFileForSilentPrint(), "/data/beam.pdf");
  MainDocument.DocumentName.clear();
  EXPECT_EQ(PdfFileForSilentPrint().filename(), "ZOLPrint.pdf");
}

}  // namespace
