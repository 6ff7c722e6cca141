// Windows printed into a PDF file through the print commands.
#include <QImage>
#include <QProcess>

#include "diagram/DiagramContent.h"
#include "diagram/HotAreaDeletion.h"
#include "diagram/ui/HotAreaForm.h"
#include "documents/PreviewLayout.h"
#include "documents/PrintCommands.h"
#include "documents/PrintEngine.h"
#include "documents/PrinterSetup.h"
#include "documents/ui/PreviewDlg.h"
#include "documents/ui/PrintDlg.h"
#include "foundation/CalcProgress.h"
#include "foundation/ShortStrings.h"
#include "foundation/ui/KeyboardReturn.h"
#include "frame/ChildWindows.h"
#include "frame/ui/EquationForm.h"
#include "frame/ui/OwnerDrawMemo.h"
#include "language/CompileDriver.h"
#include "language/TableServices.h"
#include "language/VariableLookup.h"
#include "plots/PlotModel.h"
#include "tables/SolveTable.h"
#include "tables/TableStore.h"
#include "tables/ui/TableForm.h"
#include "tests/common/Patience.h"
#include "tests/common/UserClicks.h"
#include "tests/documents_ui/PrintWindowsFixture.h"
#include "tests/plots_ui/LinePlotFixture.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "tests/desktop_ui/FreshJob.h"

namespace {

int32_t RedPixels(const QImage& image) {
  int32_t count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > c.green() + 60 && c.red() > c.blue() + 60) ++count;
    }
  }
  return count;
}

TEST_F(PrintWindowsTest, ACommentInARedCommentColourPrintsRedOnlyInColour) {
  EquationForm()->Memo->SetZolText("x = 1 {a comment long enough to be seen on the page}\r\ny = x + 1");
  Preferences.CommentColor = {2, 2};
  PrinterSetup.printer = kPdfPrinterName;
  for (const bool colour : {true, false}) {
    SCOPED_TRACE(colour);
    const std::filesystem::path file = folder / (colour ? "colour.pdf" : "black.pdf");
    PrinterSetup.pdfFile = file.string();
    Preferences.PrintInColor = colour ? 1 : 0;
    ErrCode = 0;
    RunPrintCommand("PRINT EQU");
    ASSERT_EQ(ErrCode, 0);
    ASSERT_FALSE(PrintState.Printing);
    const QImage page = FirstPage(file);
    if (page.isNull()) GTEST_SKIP() << "pdftoppm is not installed";
    EXPECT_EQ(RedPixels(page) > 20, colour);
  }
}

TEST_F(PrintWindowsTest, AFileThatCannotBeWrittenFailsThePrint) {
  PrinterSetup.printer = kPdfPrinterName;
  PrinterSetup.pdfFile = (folder / "no-folder" / "out.pdf").string();
  ErrCode = 0;
  RunPrintCommand("PRINT EQU");
  EXPECT_NE(ErrCode, 0);
  EXPECT_FALSE(PrintState.Printing);
  EXPECT_FALSE(PrintJob.PrintJobOpen);
  EXPECT_FALSE(std::filesystem::exists(folder / "no-folder"));
}

// A PRINT line that fails on one of its windows writes nothing: the file an
// earlier print wrote keeps its pages, and no new file is made.
TEST_F(PrintWindowsTest, APrintThatFailsLeavesTheFileAsItWas) {
  const auto contents = [](const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  PrinterSetup.printer = kPdfPrinterName;
  const std::filesystem::path kept = folder / "kept.pdf", fresh = folder / "fresh.pdf";
  EquationForm()->Memo->SetZolText("x = 1 {the equations the file was printed with}");
  PrinterSetup.pdfFile = kept.string();
  ErrCode = 0;
  RunPrintCommand("PRINT EQU");
  ASSERT_EQ(ErrCode, 0);
  const std::string before = contents(kept);
  ASSERT_FALSE(before.empty());
  const auto listing = [this] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::vector<std::string> files = listing();
  // There is no Parametric table to print after the equations.
  EquationForm()->Memo->SetZolText("y = 2 {equations printed in a job that fails}");
  for (const std::filesystem::path& file : {kept, fresh}) {
    SCOPED_TRACE(file.filename().string());
    PrinterSetup.pdfFile = file.string();
    ErrCode = 0;
    RunPrintCommand("PRINT EQU PAR");
    EXPECT_EQ(ErrCode, 367);
    EXPECT_FALSE(PrintState.Printing);
  }
  EXPECT_EQ(contents(kept), before);
  EXPECT_FALSE(std::filesystem::exists(fresh));
  EXPECT_EQ(listing(), files) << "no temporary is left behind";
}

TEST_F(PrintWindowsTest, AfterNewTheShownEquationsAreChosenAndTheSolutionIsNot) {
  window->RunCommand(QStringLiteral("New1"));
  ASSERT_TRUE(ChildWindows[kEquationsSlot]->shown);
  TPrintDlg dialog(window.get());
  dialog.show();
  EXPECT_EQ(dialog.Box(kEquationsTag)->checkState(), Qt::Checked);
  EXPECT_FALSE(dialog.Box(kSolutionTag)->isEnabled());
  // Windows that do not exist cannot be chosen.
  EXPECT_FALSE(dialog.Box(kLookupTag)->isEnabled());
  EXPECT_FALSE(dialog.Box(kPlotTag)->isEnabled());
}

// The Integral box names the run whose rows the Integral window shows.
TEST_F(PrintWindowsTest, TheIntegralBoxNamesTheRunItPrints) {
  TableStore* integral = AddTable(kIntegralTable, 3, 1, "");
  ASSERT_NE(integral, nullptr);
  const auto caption = [this] {
    TPrintDlg dialog(window.get());
    dialog.show();
    return dialog.Box(kIntegralTag)->text();
  };
  EXPECT_EQ(caption(), "Integral Table");
  integral->SetRunTabs(2, 3);
  EXPECT_EQ(caption(), "Integral Table (Run 3)");
  integral->ShowTab(0);
  EXPECT_EQ(caption(), "Integral Table (Run 2)");
}

TEST_F(PrintWindowsTest, ChosenTablesArePrintedRecordedAndPlayedBack) {
  Editor()->setPlainText(QStringLiteral("x = 1"));
  window->RunCommand(QStringLiteral("Solve1"));
  ASSERT_TRUE(RunState.SolutionAvailable);
  for (const char* title : {"First", "Second", "Third"}) ASSERT_NE(AddTable(kLookupTable, 3, 2, title), nullptr);
  PlainMacroLines lines;
  InstallMacroWindowLines(&lines);
  RunState.MacroRecording = true;

  TPrintDlg dialog(window.get());
  dialog.show();
  WhenModal([](QWidget* modal) {
    auto* select = qobject_cast<TPrintSelectDlg*>(modal);
    ASSERT_NE(select, nullptr);
    ASSERT_EQ(select->ListBox->count(), 3);
    UserClick(select->findChild<QPushButton*>(QStringLiteral("NoneButton")));
    UserClickItem(select->ListBox, select->ListBox->item(0));
    UserClickItem(select->ListBox, select->ListBox->item(2));
    UserClick(select->findChild<QPushButton*>(QStringLiteral("OKBtn")));
  });
  UserClick(dialog.Box(kLookupTag));
  EXPECT_EQ(dialog.Box(kLookupTag)->checkState(), Qt::PartiallyChecked);
  UserSetChecked(dialog.Box(kEquationsTag), true);
  ASSERT_TRUE(dialog.Box(kSolutionTag)->isEnabled());
  UserSetChecked(dialog.Box(kSolutionTag), true);
  UserChoose(dialog.PrinterListBox, QStringLiteral("PDF file"));
  AnswerFileDialog(folder / "dialog.pdf");
  UserClick(dialog.OKBtn);
  ASSERT_FALSE(lines.lines.empty());
  EXPECT_EQ(lines.lines.back(), "PRINT  Equ Sol LOOK1 LOOK3");
  EXPECT_FALSE(PrintState.Printing);
  // The next Print dialog offers the same choice.
  {
    TPrintDlg again(window.get());
    again.show();
    EXPECT_EQ(again.Box(kLookupTag)->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(again.Box(kSolutionTag)->checkState(), Qt::Checked);
  }

  RunState.MacroRecording = false;
  PrinterSetup.pdfFile = (folder / "played.pdf").string();
  RunPrintCommand(UpperCaseText(lines.lines.back()));
  EXPECT_EQ(ErrCode, 0);
  for (const char* file : {"dialog.pdf", "played.pdf"}) {
    SCOPED_TRACE(file);
    const std::string text = PdfText(folder / file);
    if (text.empty()) GTEST_SKIP() << "pdftotext is not installed";
    // The equation, then the solution.
    const size_t equation = text.find("x=1");
    ASSERT_NE(equation, std::string::npos) << text;
    EXPECT_NE(text.find("x=1", equation + 1), std::string::npos) << text;
    EXPECT_NE(text.find("Lookup Table: First"), std::string::npos);
    EXPECT_EQ(text.find("Lookup Table: Second"), std::string::npos);
    EXPECT_NE(text.find("Lookup Table: Third"), std::string::npos);
  }
}

// Formatted Equations ticked print the equations typeset, whether or not
// their window was ever opened; Copies 2 into a PDF file gives the pages
// twice, each copy numbered from page 1.
TEST_F(PrintWindowsTest, FormattedEquationsNeverShownPrintInEachCopy) {
  Editor()->setPlainText(QStringLiteral("y_a = 2*x_b\nx_b = 3"));
  window->RunCommand(QStringLiteral("Solve1"));
  ASSERT_TRUE(RunState.SolutionAvailable);
  ASSERT_FALSE(ChildWindows[kFormattedSlot]->shown);
  TPrintDlg dialog(window.get());
  dialog.show();
  ASSERT_TRUE(dialog.Box(kFormattedTag)->isEnabled());
  UserSetChecked(dialog.Box(kEquationsTag), false);
  UserSetChecked(dialog.Box(kSolutionTag), false);
  UserSetChecked(dialog.Box(kFormattedTag), true);
  UserChoose(dialog.PrinterListBox, QStringLiteral("PDF file"));
  UserClick(dialog.SpinCopy);
  QTest::keyClick(dialog.SpinCopy, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(dialog.SpinCopy, QStringLiteral("2"));
  AnswerFileDialog(folder / "formatted.pdf");
  UserClick(dialog.OKBtn);
  const std::string text = PdfText(folder / "formatted.pdf");
  if (text.empty()) GTEST_SKIP() << "pdftotext is not installed";
  std::vector<std::string> pages;
  std::stringstream split(text);
  for (std::string page; std::getline(split, page, '\f');) {
    if (!page.empty()) pages.push_back(page);
  }
  ASSERT_EQ(pages.size(), 2u) << text;
  EXPECT_EQ(pages[0], pages[1]);
  EXPECT_NE(pages[0].find("Page 1"), std::string::npos) << pages[0];
  // What follows the page header: typeset, the subscripts stand apart from
  // their letters.
  const auto body = [](const std::string& page) {
    const size_t header = page.find("ZOL Ver.");
    return header == std::string::npos ? std::string() : page.substr(page.find('\n', header) + 1);
  };
  const std::string typeset = body(pages[0]);
  EXPECT_NE(typeset.find("2 \u00b7 xb"), std::string::npos) << typeset;
  EXPECT_EQ(typeset.find("x_b"), std::string::npos) << typeset;
  // A job's PRINT FOR on the saved document prints the same.
  const std::filesystem::path document = folder / "formatted.ZOL";
  SaveAs(document);
  const FreshJobRec job = RunFreshJob(folder, document, "PRINTSETUP PRINTER='PDF file' FILE='fresh.pdf'\r\nPRINT FOR\r\n", "fresh.pdf");
  ASSERT_EQ(job.status, 0) << job.err;
  const std::string fresh = PdfText(folder / "fresh-start" / "job" / "fresh.pdf");
  EXPECT_EQ(body(fresh.substr(0, fresh.find('\f'))), typeset);
}

TEST_F(PrintWindowsTest, CancelInThePlotSelectionGivesBackTheFlagsAndOkWritesTheChoice) {
  for (int i = 0; i < 3; ++i) MakeLinePlot();
  PrintChoices.PlotPrintFlags = {false, true, false};
  TPrintDlg dialog(window.get());
  dialog.show();
  QCheckBox* plots = dialog.Box(kPlotTag);
  ASSERT_TRUE(plots->isEnabled());
  EXPECT_EQ(plots->checkState(), Qt::PartiallyChecked);
  struct CaseRec {
    const char* choice;  // the list's button pressed before the closing one
    const char* button;
    std::vector<bool> flags;
    Qt::CheckState state;
  };
  for (const CaseRec& c : {CaseRec{"AllButton", "CancelBtn", {false, true, false}, Qt::PartiallyChecked},
                           CaseRec{"NoneButton", "CancelBtn", {false, true, false}, Qt::PartiallyChecked},
                           CaseRec{"AllButton", "OKBtn", {true, true, true}, Qt::Checked},
                           CaseRec{"NoneButton", "CancelBtn", {true, true, true}, Qt::Checked},
                           CaseRec{"NoneButton", "OKBtn", {false, false, false}, Qt::Unchecked}}) {
    SCOPED_TRACE(std::string(c.choice) + " " + c.button);
    WhenModal([&c](QWidget* modal) {
      auto* select = qobject_cast<TPrintSelectDlg*>(modal);
      ASSERT_NE(select, nullptr);
      EXPECT_EQ(select->windowTitle(), QStringLiteral("Select Plots to print"));
      UserClick(select->findChild<QPushButton*>(QString::fromLatin1(c.choice)));
      UserClick(select->findChild<QPushButton*>(QString::fromLatin1(c.button)));
    });
    UserClick(plots);
    EXPECT_EQ(PrintChoices.PlotPrintFlags, c.flags);
    EXPECT_EQ(plots->checkState(), c.state);
  }
}

TEST_F(PrintWindowsTest, ChosenPlotsArePrintedAndRecordedAndTheShownPlotStays) {
  for (int i = 0; i < 3; ++i) MakeLinePlot();
  PlotsState.PlotList[1]->Title = "Second";
  ThePlotWindow().SelectTab(0);
  PlainMacroLines lines;
  InstallMacroWindowLines(&lines);
  RunState.MacroRecording = true;
  TPrintDlg dialog(window.get());
  dialog.show();
  ASSERT_TRUE(dialog.Box(kPlotTag)->isEnabled());
  WhenModal([](QWidget* modal) {
    auto* select = qobject_cast<TPrintSelectDlg*>(modal);
    ASSERT_NE(select, nullptr);
    ASSERT_EQ(select->ListBox->count(), 3);
    EXPECT_EQ(select->ListBox->item(1)->text(), QStringLiteral("Second"));
    UserClick(select->findChild<QPushButton*>(QStringLiteral("NoneButton")));
    UserClickItem(select->ListBox, select->ListBox->item(1));
    UserClickItem(select->ListBox, select->ListBox->item(2));
    UserClick(select->findChild<QPushButton*>(QStringLiteral("OKBtn")));
  });
  UserClick(dialog.Box(kPlotTag));
  EXPECT_EQ(dialog.Box(kPlotTag)->checkState(), Qt::PartiallyChecked);
  UserSetChecked(dialog.Box(kEquationsTag), false);
  UserChoose(dialog.PrinterListBox, QStringLiteral("PDF file"));
  AnswerFileDialog(folder / "plots.pdf");
  UserClick(dialog.OKBtn);
  ASSERT_FALSE(lines.lines.empty());
  EXPECT_EQ(lines.lines.back(), "PRINT  PLOT2 PLOT3");
  EXPECT_EQ(ThePlotWindow().TabIndex, 0) << "the plot shown before";
  EXPECT_EQ(PlotsState.CurrentPlot, 1);
  const QImage page = FirstPage(folder / "plots.pdf");
  if (page.isNull()) GTEST_SKIP() << "pdftoppm is not installed";
  // Two frames: rows of the page crossed by a long dark run.
  int frameRows = 0;
  for (int y = 0; y < page.height(); ++y) {
    int run = 0, longest = 0;
    for (int x = 0; x < page.width(); ++x) {
      run = qGray(page.pixel(x, y)) < 110 ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    if (longest > page.width() / 3) ++frameRows;
  }
  EXPECT_GE(frameRows, 4) << "the tops and bottoms of two frames";
}

// Equations enough for three pages and more.
std::string LongEquations() {
  std::string text;
  for (int i = 1; i <= 150; ++i) text += "y" + std::to_string(i) + " = " + std::to_string(i) + "\n";
  return text;
}

TEST_F(PrintWindowsTest, ThePreviewGoesForwardAndBackAndStopsAtCancel) {
  Editor()->setPlainText(QString::fromStdString(LongEquations()));
  TPrintDlg dialog(window.get());
  dialog.show();
  UserSetChecked(dialog.Box(kEquationsTag), true);
  // The answers, page by page: Next on page 1, Back on page 2, Cancel on page 1.
  std::vector<int32_t> shown;
  std::vector<bool> backEnabled;
  QTimer answer;
  answer.setInterval(10);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    TPreviewDlg* preview = ThePreviewDlg();
    if (preview == nullptr || !preview->Waiting() || PrintJob.PreviewState != kPreviewWaiting) return;
    shown.push_back(PrintJob.PrintPageNumber);
    backEnabled.push_back(preview->BackBtn->isEnabled());
    const size_t step = shown.size();
    UserClick(step == 1 ? preview->NextBtn : step == 2 ? preview->BackBtn : preview->CancelBtn);
  });
  answer.start();
  UserClick(dialog.PreviewButton);
  answer.stop();
  EXPECT_EQ(shown, (std::vector<int32_t>{1, 2, 1}));
  EXPECT_EQ(backEnabled, (std::vector<bool>{false, true, false}));
  EXPECT_FALSE(PrintState.Printing);
  EXPECT_FALSE(PrintState.PreviewMode);
  EXPECT_FALSE(PrintJob.PrintJobOpen);
}

// While a preview page waits, keys typed in the Equations window belong to
// the preview: they never change the equations being printed, and Esc there
// ends the preview as it does in the preview itself.
TEST_F(PrintWindowsTest, KeysTypedElsewhereDuringThePreviewGoToThePreview) {
  const QString text = QString::fromStdString(LongEquations());
  Editor()->setPlainText(text);
  TPrintDlg dialog(window.get());
  dialog.show();
  UserSetChecked(dialog.Box(kEquationsTag), true);
  int32_t pages = 0;
  bool ended = false;
  QTimer answer;
  answer.setInterval(10);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    TPreviewDlg* preview = ThePreviewDlg();
    if (preview == nullptr || !preview->Waiting() || PrintJob.PreviewState != kPreviewWaiting) return;
    if (++pages == 1) {
      Editor()->setFocus();
      QTest::keyClicks(Editor(), QStringLiteral("zz"));
      QTest::keyClick(Editor(), Qt::Key_Escape);
      ended = PrintJob.PreviewState == kPreviewCancel;
    }
    // A preview the keys did not reach is ended with its button.
    if (PrintJob.PreviewState == kPreviewWaiting) UserClick(preview->CancelBtn);
  });
  answer.start();
  UserClick(dialog.PreviewButton);
  answer.stop();
  EXPECT_TRUE(ended) << "Esc did not end the preview";
  EXPECT_EQ(pages, 1);
  EXPECT_EQ(Editor()->toPlainText().left(20).toStdString(), text.left(20).toStdString())
      << "the keys changed the equations";
  EXPECT_EQ(Editor()->toPlainText(), text);
  EXPECT_FALSE(PrintState.Printing);
}

// The preview covers the screen with the page and its buttons where the
// layout puts them; Zoom widens the page beside the buttons, and a preview
// sent back while zoomed comes back zoomed.
TEST_F(PrintWindowsTest, ThePreviewCoversTheScreenAndKeepsItsZoomWhenSentBack) {
  Editor()->setPlainText(QString::fromStdString(LongEquations()));
  TPrintDlg dialog(window.get());
  dialog.show();
  UserSetChecked(dialog.Box(kEquationsTag), true);
  struct SeenRec {
    int32_t page;
    bool zoomed;
    QRect area;
  };
  std::vector<SeenRec> seen;
  QRect screen, expectedArea;
  QTimer answer;
  answer.setInterval(10);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    TPreviewDlg* preview = ThePreviewDlg();
    if (preview == nullptr || !preview->Waiting() || PrintJob.PreviewState != kPreviewWaiting) return;
    seen.push_back({PrintJob.PrintPageNumber, preview->Zoomed, preview->ScrollBox->geometry()});
    switch (seen.size()) {
      case 1: {
        screen = preview->geometry();
        const QSize button = preview->CancelBtn->sizeHint();
        const PreviewRectRec area =
            PreviewLayout({preview->width(), preview->height(), preview->logicalDpiX(), button.width(), button.height(),
                           preview->style()->pixelMetric(QStyle::PM_ScrollBarExtent)},
                          PrintJob.PrintPageWidth, PrintJob.PrintPageHeight, false)
                .Area;
        expectedArea = QRect(area.Left, area.Top, area.Width, area.Height);
        UserClick(preview->ZoomBtn);
        EXPECT_EQ(preview->ZoomBtn->text(), "Zoom Out");
        EXPECT_GT(preview->PageImage->height(), preview->ScrollBox->height());
        UserClick(preview->NextBtn);
        break;
      }
      case 2: UserClick(preview->BackBtn); break;
      default: UserClick(preview->CancelBtn); break;
    }
  });
  answer.start();
  UserClick(dialog.PreviewButton);
  answer.stop();
  ASSERT_EQ(seen.size(), 3u);
  const QScreen* primary = QGuiApplication::primaryScreen();
  ASSERT_NE(primary, nullptr);
  EXPECT_EQ(screen, primary->geometry());
  EXPECT_EQ(seen[0].area, expectedArea);
  EXPECT_FALSE(seen[0].zoomed);
  EXPECT_TRUE(seen[1].zoomed);
  EXPECT_EQ(seen[1].area.left(), 10);
  EXPECT_EQ(seen[2].page, 1);
  EXPECT_TRUE(seen[2].zoomed);
  EXPECT_FALSE(PrintState.Printing);
}

TEST_F(PrintWindowsTest, AKeyInTheProgressBoxStopsAfterTheWindowBeingPrinted) {
  Editor()->setPlainText(QStringLiteral("x = 1"));
  window->RunCommand(QStringLiteral("Solve1"));
  ASSERT_TRUE(RunState.SolutionAvailable);
  PlainMacroLines lines;
  InstallMacroWindowLines(&lines);
  RunState.MacroRecording = true;
  TPrintDlg dialog(window.get());
  dialog.show();
  for (int32_t tag : {kEquationsTag, kSolutionTag, kResidualsTag}) UserSetChecked(dialog.Box(tag), true);
  // A key reaches the progress box while the equations are printed.
  const std::function<void()> equations = WindowPrinters.Equations;
  WindowPrinters.Equations = [&] {
    equations();
    auto* progress = dialog.findChild<TPrintProgressDlg*>();
    ASSERT_NE(progress, nullptr);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(progress, &key);
  };
  PrinterSetup.printer = kPdfPrinterName;
  UserChoose(dialog.PrinterListBox, QStringLiteral("PDF file"));
  AnswerFileDialog(folder / "aborted.pdf");
  UserClick(dialog.OKBtn);
  WindowPrinters.Equations = equations;
  ASSERT_FALSE(lines.lines.empty());
  EXPECT_EQ(lines.lines.back(), "PRINT  Equ");
  // The job was still ended: its file is whole.
  EXPECT_FALSE(PrintJob.PrintJobOpen);
  EXPECT_TRUE(std::filesystem::exists(folder / "aborted.pdf"));
}

// A diagram of three windows, each with a text of its own: the main window
// and the child windows of the hot areas Pump (1) and Valve (2).
// The Equations window's Print Selection into a PDF file asks for the file's
// name, as a print from the Print dialog does; a cancel prints nothing.
TEST_F(PrintWindowsTest, PrintingTheEquationsSelectionToAFileAsksItsName) {
  EquationForm()->Memo->SetZolText("alpha = 1\r\nbeta = alpha + 2");
  EquationForm()->Memo->SetSelection(11, 16);
  PrinterSetup.printer = kPdfPrinterName;
  AnswerFileDialog({});
  EquationForm()->Printselection1Click();
  EXPECT_FALSE(PrintState.Printing);
  for (const auto& entry : std::filesystem::directory_iterator(folder)) EXPECT_NE(entry.path().extension(), ".pdf");
  AnswerFileDialog(folder / "selection.pdf");
  EquationForm()->Printselection1Click();
  EXPECT_FALSE(PrintState.Printing);
  ASSERT_TRUE(std::filesystem::exists(folder / "selection.pdf"));
  const std::string text = PdfText(folder / "selection.pdf");
  if (text.empty()) GTEST_SKIP() << "pdftotext is not installed";
  EXPECT_NE(text.find("beta"), std::string::npos) << text;
  EXPECT_EQ(text.find("alpha = 1"), std::string::npos) << text;
}

// A table's Print Selection prints the selected block alone, the entered
// values of a Parametric table in their colour when printing in colour.
TEST_F(PrintWindowsTest, ATablesSelectionPrintsAloneWithItsEnteredValuesInColour) {
  TypeEquations(QStringLiteral("y = 2*x"));
  CompileIfNeeded(false);
  ASSERT_EQ(ErrCode, 0);
  TableState.ParametricVars[1] = static_cast<int16_t>(FindVariableIndex("X"));
  TableState.ParametricVars[2] = static_cast<int16_t>(FindVariableIndex("Y"));
  TableStore* table = AddTable(kParametricTable, 4, 2, "Runs");
  ASSERT_NE(table, nullptr);
  for (int32_t run = 1; run <= 4; ++run) table->SetmyCell(0, 1, 100 + run, run, 1, 1);
  Calc.FirstRun = 1;
  Calc.LastRun = 4;
  RunSolveTable();
  ASSERT_EQ(ErrCode, 0);
  TTableForm* form = TableFormWindow(kParametricTable);
  ASSERT_NE(form, nullptr);
  Preferences.EnteredTableColor = 2;  // red
  PrinterSetup.printer = kPdfPrinterName;
  for (const bool colour : {true, false}) {
    SCOPED_TRACE(colour);
    Preferences.PrintInColor = colour ? 1 : 0;
    table->Selection = {1, 2, 2, 3};
    const std::filesystem::path file = folder / (colour ? "colour.pdf" : "black.pdf");
    AnswerFileDialog(file);
    form->PrintSelection1Click();
    EXPECT_FALSE(PrintState.Printing);
    ASSERT_TRUE(std::filesystem::exists(file));
    const std::string text = PdfText(file);
    if (text.empty()) GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_NE(text.find("Parametric Table: Runs"), std::string::npos) << text;
    for (const char* shown : {"Run 2", "Run 3", "102", "204", "103", "206"})
      EXPECT_NE(text.find(shown), std::string::npos) << shown;
    for (const char* left : {"Run 1", "Run 4", "101", "208"}) EXPECT_EQ(text.find(left), std::string::npos) << left;
    const QImage page = FirstPage(file);
    if (page.isNull()) GTEST_SKIP() << "pdftoppm is not installed";
    EXPECT_EQ(RedPixels(page) > 20, colour);
  }
}

class DiagramPrintTest : public PrintWindowsTest {
 protected:
  void SetUp() override {
    PrintWindowsTest::SetUp();
    DiagramContent& content = TheDiagram();
    content.HotAreas.push_back({"Pump", 10, 60, 60, 90, nullptr, 1, 0});
    content.HotAreas.push_back({"Valve", 80, 60, 130, 90, nullptr, 1, 0});
    for (int32_t n : {0, 1, 2}) NewDiagramText(content, kPlainText, kTexts[n], n, n).Hidden = 0;
    SyncHotAreaWindows();
    window->DiagramWindow1Click();
    QApplication::processEvents();
    PrinterSetup.printer = kPdfPrinterName;
  }
  static std::vector<bool> Flags() {
    std::vector<bool> flags;
    for (int32_t n = 0; n <= static_cast<int32_t>(TheDiagram().HotAreas.size()); ++n)
      flags.push_back(TheDiagram().Window(n).PrintFlag);
    return flags;
  }
  // The texts of the pages of a PDF file; empty without pdftotext.
  static std::vector<std::string> Pages(const std::filesystem::path& file) {
    std::string text = PdfText(file);
    std::vector<std::string> pages;
    for (size_t end; (end = text.find('\f')) != std::string::npos; text.erase(0, end + 1))
      pages.push_back(text.substr(0, end));
    return pages;
  }
  static constexpr const char* kTexts[] = {"Main panel", "Pump panel", "Valve panel"};
};

TEST_F(DiagramPrintTest, TheSelectionChoosesTheWindowsAndEachChildPrintsOnAPageOfItsOwn) {
  PlainMacroLines lines;
  InstallMacroWindowLines(&lines);
  RunState.MacroRecording = true;
  TPrintDlg dialog(window.get());
  dialog.show();
  UserSetChecked(dialog.Box(kEquationsTag), false);
  QCheckBox* diagram = dialog.Box(kDiagramTag);
  ASSERT_TRUE(diagram->isEnabled());
  // The shown main window is taken; its children are not.
  EXPECT_EQ(Flags(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(diagram->checkState(), Qt::PartiallyChecked);

  // Cancel leaves the flags; OK writes the selection.
  for (const bool ok : {false, true}) {
    WhenModal([ok](QWidget* modal) {
      auto* select = qobject_cast<TPrintSelectDlg*>(modal);
      ASSERT_NE(select, nullptr);
      EXPECT_EQ(select->windowTitle(), QStringLiteral("Select Diagram Windows to print"));
      ASSERT_EQ(select->ListBox->count(), 3);
      const QStringList titles{"Main Diagram Window", "Pump", "Valve"};
      for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(select->ListBox->item(i)->text(), titles[i]);
        EXPECT_EQ(select->ListBox->item(i)->isSelected(), i == 0);
      }
      UserClickItem(select->ListBox, select->ListBox->item(2));
      UserClick(select->findChild<QPushButton*>(ok ? QStringLiteral("OKBtn") : QStringLiteral("CancelBtn")));
    });
    UserClick(diagram);
    EXPECT_EQ(Flags(), (std::vector<bool>{true, false, ok}));
    EXPECT_EQ(diagram->checkState(), Qt::PartiallyChecked);
  }

  UserChoose(dialog.PrinterListBox, QStringLiteral("PDF file"));
  AnswerFileDialog(folder / "diagram.pdf");
  UserClick(dialog.OKBtn);
  ASSERT_FALSE(lines.lines.empty());
  EXPECT_EQ(lines.lines.back(), "PRINT  Diag");
  const std::vector<std::string> pages = Pages(folder / "diagram.pdf");
  if (pages.empty()) GTEST_SKIP() << "pdftotext is not installed";
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NE(pages[0].find("Main panel"), std::string::npos) << pages[0];
  EXPECT_EQ(pages[0].find("Valve panel"), std::string::npos) << pages[0];
  EXPECT_NE(pages[1].find("Valve panel"), std::string::npos) << pages[1];
  EXPECT_EQ(pages[1].find("Main panel"), std::string::npos) << pages[1];
  for (const std::string& page : pages) EXPECT_EQ(page.find("Pump panel"), std::string::npos) << page;
}

TEST_F(DiagramPrintTest, TheFlagsStayWithTheirWindowsWhenAHotAreaIsDeletedAndGoWithNew) {
  TheDiagram().Window(2).PrintFlag = true;
  DeleteHotArea(TheDiagram(), 1, [](ChildWindowBase* w) { delete dynamic_cast<THotAreaForm*>(w); });
  SyncHotAreaWindows();
  // Valve is window 1 now, and still chosen; with the shown main window all are.
  TPrintDlg dialog(window.get());
  dialog.show();
  EXPECT_EQ(Flags(), (std::vector<bool>{true, true}));
  EXPECT_EQ(dialog.Box(kDiagramTag)->checkState(), Qt::Checked);
  // New forgets them with the diagram.
  RunState.DocumentSaved = true;
  window->RunCommand(QStringLiteral("New1"));
  EXPECT_TRUE(TheDiagram().HotAreas.empty());
  EXPECT_FALSE(TheDiagram().Window(0).PrintFlag);
}

TEST_F(DiagramPrintTest, AnEmptyDiagramCannotBeChosenAndOneWindowIsToggled) {
  TheDiagram().HotAreas.clear();
  SyncHotAreaWindows();
  {
    TheDiagram().Texts.clear();
    DiagramState.ShowDiagramHint = true;
    TPrintDlg dialog(window.get());
    dialog.show();
    EXPECT_FALSE(dialog.Box(kDiagramTag)->isEnabled());
  }
  NewDiagramText(TheDiagram(), kPlainText, "Main panel", 0, 0).Hidden = 0;
  TPrintDlg dialog(window.get());
  dialog.show();
  QCheckBox* diagram = dialog.Box(kDiagramTag);
  ASSERT_TRUE(diagram->isEnabled());
  EXPECT_EQ(diagram->checkState(), Qt::Checked);
  for (const bool flagged : {false, true}) {
    UserClick(diagram);
    EXPECT_EQ(TheDiagram().Window(0).PrintFlag, flagged);
    EXPECT_EQ(diagram->checkState(), flagged ? Qt::Checked : Qt::Unchecked);
  }
}

TEST_F(DiagramPrintTest, CancelInThePreviewEndsThePrintAtTheNextWindow) {
  MakeLinePlot();
  PrintChoices.PlotPrintFlags = {true};
  TheDiagram().Window(2).PrintFlag = true;
  TPrintDlg dialog(window.get());
  dialog.show();
  UserSetChecked(dialog.Box(kEquationsTag), false);
  ASSERT_EQ(dialog.Box(kPlotTag)->checkState(), Qt::Checked);
  std::vector<std::string> printed;
  const WindowPrintersRec printers = WindowPrinters;
  WindowPrinters.Diagram = [&](int32_t n) {
    printed.push_back("Diag" + std::to_string(n));
    printers.Diagram(n);
  };
  WindowPrinters.Plot = [&](int32_t n) {
    printed.push_back("Plot" + std::to_string(n));
    printers.Plot(n);
  };
  QTimer answer;
  answer.setInterval(10);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    TPreviewDlg* preview = ThePreviewDlg();
    if (preview != nullptr && preview->Waiting() && PrintJob.PreviewState == kPreviewWaiting)
      UserClick(preview->CancelBtn);
  });
  answer.start();
  UserClick(dialog.PreviewButton);
  answer.stop();
  WindowPrinters = printers;
  EXPECT_EQ(printed, std::vector<std::string>{"Diag0"});
  EXPECT_FALSE(PrintState.Printing);
  EXPECT_FALSE(PrintJob.PrintJobOpen);
}

TEST_F(DiagramPrintTest, APrintButtonPrintsItsOwnWindow) {
  for (const int32_t number : {0, 2}) {
    SCOPED_TRACE(number);
    TDiagramForm* form = number == 0 ? DiagramForm() : HotAreaWindow(number);
    ASSERT_NE(form, nullptr);
    form->Show();
    form->MakePrintButtonClick();
    ASSERT_EQ(form->PlotButtons.size(), 1u);
    ASSERT_FALSE(form->ToolBarShown());
    const std::filesystem::path file = folder / ("button" + std::to_string(number) + ".pdf");
    PrinterSetup.pdfFile = file.string();
    QTest::mousePress(form->PlotButtons[0], Qt::LeftButton);
    QTest::mouseRelease(form->PlotButtons[0], Qt::LeftButton);
    EXPECT_FALSE(PrintState.Printing);
    const std::vector<std::string> pages = Pages(file);
    if (pages.empty()) GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_EQ(pages.size(), 1u);
    for (int32_t n : {0, 1, 2})
      EXPECT_EQ(pages[0].find(kTexts[n]) != std::string::npos, n == number) << kTexts[n] << " in " << pages[0];
  }
}

class PaintCounter : public QWidget {
 public:
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override { ++paints; }
};

}  // namespace

// A print job draws the windows that painted while it ran again and leaves
// the others alone.
TEST_F(PrintWindowsTest, OnlyWhatPaintedDuringAPrintIsDrawnAgainAfterIt) {
  PaintCounter painted, idle;
  for (PaintCounter* widget : {&painted, &idle}) {
    widget->resize(60, 40);
    widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget, Patience(5000)));
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return painted.paints > 0 && idle.paints > 0; }, Patience(5000)));
  QApplication::processEvents();
  int paintedBefore = 0;
  int idleBefore = 0;
  {
    RedrawAfterPrint redraw;
    painted.repaint();
    QApplication::processEvents();
    paintedBefore = painted.paints;
    idleBefore = idle.paints;
  }
  EXPECT_TRUE(QTest::qWaitFor([&] { return painted.paints > paintedBefore; }, Patience(5000)));
  QApplication::processEvents();
  EXPECT_EQ(idle.paints, idleBefore);
}
