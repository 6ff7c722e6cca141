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
#include "tests/common/UserClicks.h"
#include "tests/documents_ui/DocumentWindowFixture.h"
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
#include <cmath>
#include <fstream>
#include <iterator>
#include <regex>

namespace {

class PrintWindowsTest : public DocumentWindowTest {
 protected:
  void TearDown() override {
    PrinterSetup = PrinterSetupRec{};
    PrintChoices.PrintChoice.fill(-1);
    PrintChoices.TablePrintFlags = {};
    PrintChoices.PlotPrintFlags.clear();
    ThePlotWindow().DisposeAll();
    InstallMacroWindowLines(nullptr);
    RunState.MacroRecording = false;
    DocumentWindowTest::TearDown();
  }
  // Page 1 of File at 100 dots per inch; a null image without pdftoppm.
  QImage FirstPage(const std::filesystem::path& file) {
    QProcess process;
    const QString prefix = QString::fromStdString((folder / "page").string());
    process.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-f"),
                                               QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                               QStringLiteral("-singlefile"), QStringLiteral("-png"),
                                               QString::fromStdString(file.string()), prefix});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
    return QImage(prefix + QStringLiteral(".png"));
  }
  static std::string PdfText(const std::filesystem::path& file) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QString::fromStdString(file.string()), QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
    return process.readAllStandardOutput().toStdString();
  }
};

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
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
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
  EXPECT_EQ(Editor()->toPlainText().left(20).toStdString(), text.left(20).toStdString()) << "the keys changed the equations";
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
    for (const char* shown : {"Run 2", "Run 3", "102", "204", "103", "206"}) EXPECT_NE(text.find(shown), std::string::npos) << shown;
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

}  // namespace

namespace {

// A word of a printed page as pdftotext finds it, in points.
struct PdfWordRec {
  int page = 0;
  double left = 0, top = 0, right = 0, bottom = 0;
  std::string text;
};
struct PdfWordsRec {
  double width = 0, height = 0;  // of the pages
  std::vector<PdfWordRec> words;
};

PdfWordsRec PdfWords(const std::filesystem::path& file) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QString::fromStdString(file.string()),
                                              QStringLiteral("-")});
  PdfWordsRec result;
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return result;
  const std::string html = process.readAllStandardOutput().toStdString();
  static const std::regex item(
      R"re(<page width="([\d.]+)" height="([\d.]+)"|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  int pageNumber = 0;
  for (auto m = std::sregex_iterator(html.begin(), html.end(), item); m != std::sregex_iterator(); ++m) {
    if ((*m)[1].matched) {
      ++pageNumber;
      result.width = std::stod((*m)[1]);
      result.height = std::stod((*m)[2]);
    } else {
      result.words.push_back({pageNumber, std::stod((*m)[3]), std::stod((*m)[4]), std::stod((*m)[5]),
                              std::stod((*m)[6]), (*m)[7]});
    }
  }
  return result;
}

bool SameLine(const PdfWordRec& a, const PdfWordRec& b) {
  return a.page == b.page && std::min(a.bottom, b.bottom) - std::max(a.top, b.top) > 0.5 * (a.bottom - a.top);
}

// The word that stands just left of an "=" on its line: a left side.
std::vector<std::string> LeftSides(const PdfWordsRec& pdf) {
  std::vector<std::string> sides;
  for (const PdfWordRec& equals : pdf.words) {
    if (equals.text != "=") continue;
    const PdfWordRec* left = nullptr;
    for (const PdfWordRec& w : pdf.words)
      if (&w != &equals && SameLine(w, equals) && w.right <= equals.left && (left == nullptr || w.right > left->right))
        left = &w;
    if (left != nullptr) sides.push_back(left->text);
  }
  return sides;
}

struct ResultProblemRec {
  const char* name;
  std::string text;
  std::vector<std::string> variables;  // of the main program
  std::vector<std::string> leftSides;  // of the equations shown by the Formatted window
};

ResultProblemRec FortyEquations() {
  ResultProblemRec problem{"forty", "\"a wide sum, a chain of fractions and two equations on one line\"\n", {}, {}};
  problem.text += "q1 = 1001";
  for (int k = 1002; k <= 1030; ++k) problem.text += "+" + std::to_string(k);
  problem.text += "; q2 = 3\nx1 = 1\n";
  for (int k = 2; k <= 38; ++k) {
    const std::string n = std::to_string(k), before = std::to_string(k - 1);
    problem.text += k % 5 == 0 ? "x" + n + " = x" + before + " + sqrt(x" + std::to_string(k - 2) + ")\n"
                               : "x" + n + " = (x" + before + " + " + n + ")/(x" + before + " + 1)\n";
  }
  problem.variables = {"q1", "q2"};
  for (int k = 1; k <= 38; ++k) problem.variables.push_back("x" + std::to_string(k));
  problem.leftSides = problem.variables;
  return problem;
}

}  // namespace

// The Solution, Residuals and Formatted Equations windows of a small and of
// a long problem, each printed into a PDF file: every result appears once,
// nothing overlaps, nothing passes the right margin, and no equation is
// split between pages.
TEST_F(PrintWindowsTest, ResultWindowsPrintEveryResultWholeOnItsPages) {
  const ResultProblemRec problems[] = {
      {"three",
       "FUNCTION f(x)\nq := x*2\nf := q + 1\nEND\nMODULE m(a : b)\nb^3 = a\nEND\ny = f(3)\nCALL m(27 : c)\n"
       "CALL m(8 : d)\n",
       {"c", "d", "y"},
       {"y"}},
      FortyEquations(),
  };
  PrinterSetup.printer = kPdfPrinterName;
  // The progress box waits for Continue after the modules are solved.
  QTimer proceed;
  proceed.setInterval(10);
  QObject::connect(&proceed, &QTimer::timeout, [] { ClickOfferedContinue(); });
  proceed.start();
  for (const ResultProblemRec& problem : problems) {
    SCOPED_TRACE(problem.name);
    Editor()->setPlainText(QString::fromStdString(problem.text));
    window->RunCommand(QStringLiteral("Solve1"));
    ASSERT_TRUE(RunState.SolutionAvailable);
    for (const char* shown : {"SOL", "RES", "FOR"}) {
      SCOPED_TRACE(shown);
      const std::filesystem::path file = folder / (std::string(problem.name) + "-" + shown + ".pdf");
      PrinterSetup.pdfFile = file.string();
      ErrCode = 0;
      RunPrintCommand(std::string("PRINT ") + shown);
      ASSERT_EQ(ErrCode, 0);
      const PdfWordsRec pdf = PdfWords(file);
      if (pdf.words.empty()) GTEST_SKIP() << "pdftotext is not installed";
      // Half an inch of margin on either side.
      for (const PdfWordRec& w : pdf.words) {
        EXPECT_LE(w.right, pdf.width - 36 + 0.5) << w.text << " passes the right margin";
        EXPECT_LE(w.bottom, pdf.height) << w.text;
      }
      for (size_t i = 0; i < pdf.words.size(); ++i) {
        for (size_t j = i + 1; j < pdf.words.size(); ++j) {
          const PdfWordRec& a = pdf.words[i];
          const PdfWordRec& b = pdf.words[j];
          const double across = std::min(a.right, b.right) - std::max(a.left, b.left);
          const double down = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
          EXPECT_FALSE(a.page == b.page && across > 0.5 && down > 0.5 * (a.bottom - a.top))
              << a.text << " and " << b.text << " overlap";
        }
      }
      const std::vector<std::string> sides = LeftSides(pdf);
      const std::string word = shown;
      if (word == "SOL") {
        for (const std::string& name : problem.variables)
          EXPECT_EQ(std::count(sides.begin(), sides.end(), name), 1) << name;
        // Entries stand apart: the room before a name is wider than the
        // blank between its "=" and its value.
        for (size_t i = 1; i + 2 < pdf.words.size(); ++i) {
          const PdfWordRec& before = pdf.words[i - 1];
          const PdfWordRec& name = pdf.words[i];
          const PdfWordRec& equals = pdf.words[i + 1];
          const PdfWordRec& value = pdf.words[i + 2];
          if (equals.text != "=" || !SameLine(before, name) || !SameLine(name, value)) continue;
          EXPECT_GT(name.left - before.right, 1.5 * (value.left - equals.right)) << before.text << " runs into " << name.text;
        }
      } else if (word == "RES") {
        // Each equation once, from its left side to its end.
        std::string text;
        for (const PdfWordRec& w : pdf.words) text += w.text + " ";
        for (const std::string& name : problem.leftSides) {
          size_t count = 0;
          for (const PdfWordRec& w : pdf.words) count += w.text.starts_with(name + "=") ? 1 : 0;
          EXPECT_EQ(count, 1u) << name;
        }
        if (problem.leftSides.size() > 1) EXPECT_NE(text.find("1030"), std::string::npos);
      } else {
        for (const std::string& name : problem.leftSides)
          EXPECT_EQ(std::count(sides.begin(), sides.end(), name), 1) << name;
        if (problem.leftSides.size() < 2) continue;
        for (int k = 1001; k <= 1030; ++k) {
          const std::string term = std::to_string(k);
          EXPECT_EQ(std::count_if(pdf.words.begin(), pdf.words.end(), [&](const auto& w) { return w.text == term; }), 1)
              << term;
        }
        // A fraction's numerator and denominator stand on the page of its
        // left side.
        for (const PdfWordRec& side : pdf.words) {
          if (side.text.size() < 2 || side.text[0] != 'x') continue;
          const int k = std::atoi(side.text.c_str() + 1);
          if (k < 2 || k % 5 == 0 || std::count(sides.begin(), sides.end(), side.text) == 0) continue;
          bool leftSide = false;
          for (const PdfWordRec& w : pdf.words) leftSide |= w.text == "=" && SameLine(w, side) && w.left > side.right;
          if (!leftSide) continue;
          const std::string before = "x" + std::to_string(k - 1);
          const auto near = std::count_if(pdf.words.begin(), pdf.words.end(), [&](const PdfWordRec& w) {
            return w.text == before && w.page == side.page && w.left > side.right && std::abs(w.top - side.top) < 30;
          });
          EXPECT_EQ(near, 2) << side.text << " is split";
        }
      }
    }
  }
}

namespace {

// An ideal Rankine cycle on Steam.
const char* const kRankineCycle =
    "P[1]=10\nx[1]=0\nh[1]=enthalpy(Steam,P=P[1],x=x[1])\nv[1]=volume(Steam,P=P[1],x=x[1])\n"
    "s[1]=entropy(Steam,P=P[1],x=x[1])\nP[2]=8000\nw_p=v[1]*(P[2]-P[1])\nh[2]=h[1]+w_p\nP[3]=P[2]\nT[3]=500\n"
    "h[3]=enthalpy(Steam,T=T[3],P=P[3])\ns[3]=entropy(Steam,T=T[3],P=P[3])\nP[4]=P[1]\ns[4]=s[3]\n"
    "h[4]=enthalpy(Steam,P=P[4],s=s[4])\nq_in=h[3]-h[2]\nw_t=h[3]-h[4]\neta=(w_t-w_p)/q_in\n";

// The words of each page below its header (the file, date and page number,
// and the version line).
std::vector<std::vector<PdfWordRec>> WordsBelowHeaders(const PdfWordsRec& pdf) {
  std::vector<std::vector<PdfWordRec>> pages;
  for (const PdfWordRec& w : pdf.words) {
    if (w.page > static_cast<int>(pages.size())) pages.resize(static_cast<size_t>(w.page));
    pages[static_cast<size_t>(w.page - 1)].push_back(w);
  }
  for (std::vector<PdfWordRec>& words : pages) {
    double headerBottom = 0;
    for (const PdfWordRec& w : words)
      if (w.text == "Ver.") headerBottom = std::max(headerBottom, w.bottom);
    std::erase_if(words, [headerBottom](const PdfWordRec& w) { return w.top < headerBottom; });
  }
  return pages;
}

// Every page of a printed file holds something below its header, and nothing
// runs off a page's end. The words of each page below its header are
// returned.
std::vector<std::vector<PdfWordRec>> ExpectWholePages(const std::filesystem::path& file) {
  const PdfWordsRec pdf = PdfWords(file);
  const auto pages = WordsBelowHeaders(pdf);
  for (size_t p = 0; p < pages.size(); ++p) {
    EXPECT_FALSE(pages[p].empty()) << "page " << p + 1 << " holds only its header";
    for (const PdfWordRec& w : pages[p]) EXPECT_LE(w.bottom, pdf.height - 18) << w.text << " runs off page " << p + 1;
  }
  return pages;
}

// The pages (from 1) on which a word stands.
std::vector<size_t> PagesOfWord(const std::vector<std::vector<PdfWordRec>>& pages, const std::string& text) {
  std::vector<size_t> found;
  for (size_t p = 0; p < pages.size(); ++p)
    for (const PdfWordRec& w : pages[p])
      if (w.text == text) found.push_back(p + 1);
  return found;
}

}  // namespace

// A whole document printed to a PDF file, from the Print dialog and by a
// PRINT line: equations, results, a Parametric table, the typeset equations,
// a diagram taller than what is left of its page with a child window, and a
// plot. An item that does not fit on the rest of a page begins the next one
// whole, and every page holds something below its header.
TEST_F(PrintWindowsTest, AWholeDocumentPrintsEveryItemWholeAndLeavesNoPageEmpty) {
  TypeEquations(QString::fromLatin1(kRankineCycle));
  window->RunCommand(QStringLiteral("Solve1"));
  ASSERT_TRUE(RunState.SolutionAvailable);
  TableState.ParametricVars[1] = static_cast<int16_t>(FindVariableIndex("T[3]"));
  TableState.ParametricVars[2] = static_cast<int16_t>(FindVariableIndex("eta"));
  TableStore* table = AddTable(kParametricTable, 6, 2, "Runs");
  ASSERT_NE(table, nullptr);
  for (int32_t run = 1; run <= 6; ++run) table->SetmyCell(0, 1, 300 + 50 * run, run, 1, 1);
  // The diagram: a column of output fields about nine inches high between
  // two captions, and a child window of one text.
  DiagramContent& content = TheDiagram();
  const auto text = [&content](uint8_t kind, const std::string& caption, int32_t window, int16_t top) -> DiagramText& {
    DiagramText& item = NewDiagramText(content, kind, caption, 0, window);
    item.Hidden = 0;
    item.Rect = {40, top, kNotMeasured, kNotMeasured};
    return item;
  };
  text(kPlainText, "Cycle-top", 0, 10);
  const char* const fields[] = {"P[1]", "h[1]", "v[1]", "s[1]", "P[2]", "w_p", "h[2]", "P[3]",
                                "T[3]", "h[3]", "s[3]", "P[4]", "h[4]", "q_in", "w_t", "eta"};
  int16_t top = 40;
  for (const char* name : fields) {
    text(kOutputField, "", 0, top).Variable = static_cast<int16_t>(FindVariableIndex(name));
    top = static_cast<int16_t>(top + 56);
  }
  text(kPlainText, "Cycle-foot", 0, top);
  content.HotAreas.push_back({"Turbine", 300, 60, 380, 120, nullptr, 1, 0});
  text(kPlainText, "Turbine-panel", 1, 20);
  SyncHotAreaWindows();
  window->DiagramWindow1Click();
  MakeLinePlot().Title = "Line";
  QApplication::processEvents();
  PrinterSetup.printer = kPdfPrinterName;

  struct PathCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> print;
  };
  const PathCase paths[] = {
      {"Print dialog",
       [this, &content](const std::filesystem::path& file) {
         TPrintDlg dialog(window.get());
         dialog.show();
         content.Window(0).PrintFlag = content.Window(1).PrintFlag = true;
         PrintChoices.TablePrintFlags[0] = {true};
         PrintChoices.PlotPrintFlags = {true};
         for (int32_t tag : {kEquationsTag, kSolutionTag, kParametricTag, kFormattedTag, kDiagramTag, kPlotTag}) {
           ASSERT_TRUE(dialog.Box(tag)->isEnabled()) << tag;
           dialog.Box(tag)->setCheckState(Qt::Checked);
         }
         UserChoose(dialog.PrinterListBox, QStringLiteral("PDF file"));
         AnswerFileDialog(file);
         UserClick(dialog.OKBtn);
       }},
      {"PRINT line",
       [](const std::filesystem::path& file) {
         PrinterSetup.pdfFile = file.string();
         RunPrintCommand("PRINT EQU SOL PAR1 FOR DIAG PLOT1");
       }},
  };
  for (const PathCase& path : paths) {
    SCOPED_TRACE(path.name);
    const std::filesystem::path file = folder / (std::string(path.name) + ".pdf");
    ErrCode = 0;
    path.print(file);
    ASSERT_EQ(ErrCode, 0);
    ASSERT_FALSE(PrintState.Printing);
    const auto pages = ExpectWholePages(file);
    if (pages.empty()) GTEST_SKIP() << "pdftotext is not installed";
    // The main diagram whole on one page, T3 = 500 and wt = 1269 among it.
    const std::vector<size_t> diagram = PagesOfWord(pages, "Cycle-top");
    ASSERT_EQ(diagram.size(), 1u);
    for (const char* word : {"Cycle-foot", "=500", "=1269", "=8000"}) {
      const std::vector<size_t> found = PagesOfWord(pages, word);
      ASSERT_FALSE(found.empty()) << word;
      EXPECT_EQ(found.back(), diagram.front()) << word;
    }
    EXPECT_EQ(PagesOfWord(pages, "Turbine-panel").size(), std::string(path.name) == "PRINT line" ? 0u : 1u);
  }

  // Forty equations and their results end on a page of their own results.
  Editor()->setPlainText(QString::fromStdString(FortyEquations().text));
  window->RunCommand(QStringLiteral("Solve1"));
  ASSERT_TRUE(RunState.SolutionAvailable);
  PrinterSetup.pdfFile = (folder / "forty.pdf").string();
  ErrCode = 0;
  RunPrintCommand("PRINT EQU SOL RES FOR");
  ASSERT_EQ(ErrCode, 0);
  EXPECT_GE(ExpectWholePages(folder / "forty.pdf").size(), 3u);
}

namespace {

// Page N (from 1) of File at Dpi dots per inch; a null image without pdftoppm.
QImage PdfPage(const std::filesystem::path& file, int page, int dpi, const std::filesystem::path& folder) {
  QProcess process;
  const QString prefix = QString::fromStdString((folder / ("page" + std::to_string(page))).string());
  const QString number = QString::number(page);
  process.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), number,
                                             QStringLiteral("-l"), number, QStringLiteral("-singlefile"),
                                             QStringLiteral("-png"), QString::fromStdString(file.string()), prefix});
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
  return QImage(prefix + QStringLiteral(".png"));
}

// A printed row of a table: its label "Run n" and the words of its line.
struct PrintedRunRec {
  int32_t run = 0;
  PdfWordRec label;        // "Run"
  double valuesLeft = 0;   // the left of the first value right of the label
  double valuesRight = 0;  // the right of the last
};

std::vector<PrintedRunRec> PrintedRuns(const std::vector<PdfWordRec>& words) {
  std::vector<PrintedRunRec> runs;
  for (size_t i = 0; i + 1 < words.size(); ++i) {
    const PdfWordRec& label = words[i];
    const PdfWordRec& number = words[i + 1];
    if (label.text != "Run" || !SameLine(label, number) || number.text.empty() ||
        number.text.find_first_not_of("0123456789") != std::string::npos)
      continue;
    PrintedRunRec run{std::atoi(number.text.c_str()), label, 1e9, 0};
    for (const PdfWordRec& w : words) {
      if (!SameLine(w, label) || w.left <= number.right + 1) continue;
      run.valuesLeft = std::min(run.valuesLeft, w.left);
      run.valuesRight = std::max(run.valuesRight, w.right);
    }
    runs.push_back(run);
  }
  return runs;
}

// The longest dark vertical stroke between the columns Left and Right of
// Image (pixels): its top and bottom, or -1 when there is none.
std::pair<int, int> LongestVerticalStroke(const QImage& image, int left, int right) {
  std::pair<int, int> best{-1, -1};
  for (int x = std::max(0, left); x <= std::min(image.width() - 1, right); ++x) {
    int start = -1;
    for (int y = 0; y <= image.height(); ++y) {
      const bool dark = y < image.height() && qGray(image.pixel(x, y)) < 160;
      if (dark && start < 0) start = y;
      if (!dark && start >= 0) {
        if (y - 1 - start > best.second - best.first) best = {start, y - 1};
        start = -1;
      }
    }
  }
  return best;
}

// The rows of Image between Top and Bottom (pixels) crossed by a dark
// horizontal stroke at least Length long.
std::vector<int> HorizontalStrokes(const QImage& image, int top, int bottom, int length) {
  std::vector<int> rows;
  for (int y = std::max(0, top); y <= std::min(image.height() - 1, bottom); ++y) {
    int run = 0, longest = 0;
    for (int x = 0; x < image.width(); ++x) {
      run = qGray(image.pixel(x, y)) < 160 ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    if (longest >= length) rows.push_back(y);
  }
  return rows;
}

}  // namespace

// A Parametric table too long for the rest of its page, between the
// residuals and the typeset equations, printed from the Print dialog and by
// a PRINT line: every page it reaches shows its header, then its rows in
// order below the header's rule, and the rule right of the labels ends with
// the table's last row there.
TEST_F(PrintWindowsTest, ATableContinuedOverAPageBreakRepeatsItsHeaderAboveItsRows) {
  TypeEquations(QStringLiteral("T_cold = 25\neta = 1 - (T_cold + 273.15)/(T_hot + 273.15)\nW_t = 3000*eta"));
  CompileIfNeeded(false);
  ASSERT_EQ(ErrCode, 0);
  const int32_t hot = FindVariableIndex("T_hot");
  ASSERT_GT(hot, 0);
  MainProblem->Variables[static_cast<size_t>(hot)]->Units = "C";
  TableState.ParametricVars[1] = static_cast<int16_t>(hot);
  TableState.ParametricVars[2] = static_cast<int16_t>(FindVariableIndex("eta"));
  TableState.ParametricVars[3] = static_cast<int16_t>(FindVariableIndex("W_t"));
  constexpr int32_t kRuns = 90;
  TableStore* table = AddTable(kParametricTable, kRuns, 3, "Runs");
  ASSERT_NE(table, nullptr);
  for (int32_t run = 1; run <= kRuns; ++run) table->SetmyCell(0, 1, 300 + run, run, 1, 1);
  Calc.FirstRun = 1;
  Calc.LastRun = kRuns;
  RunSolveTable();
  ASSERT_EQ(ErrCode, 0);
  ASSERT_TRUE(RunState.SolutionAvailable);
  PrinterSetup.printer = kPdfPrinterName;

  struct PathCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> print;
  };
  const PathCase paths[] = {
      {"Print dialog",
       [this](const std::filesystem::path& file) {
         TPrintDlg dialog(window.get());
         dialog.show();
         for (int32_t tag : {kEquationsTag, kSolutionTag, kResidualsTag, kFormattedTag}) {
           ASSERT_TRUE(dialog.Box(tag)->isEnabled()) << tag;
           UserSetChecked(dialog.Box(tag), true);
         }
         if (dialog.Box(kParametricTag)->checkState() != Qt::Checked) UserClick(dialog.Box(kParametricTag));
         ASSERT_EQ(dialog.Box(kParametricTag)->checkState(), Qt::Checked);
         UserSetChecked(dialog.PageB, false);
         UserChoose(dialog.PrinterListBox, QStringLiteral("PDF file"));
         AnswerFileDialog(file);
         UserClick(dialog.OKBtn);
       }},
      {"PRINT line",
       [](const std::filesystem::path& file) {
         PrinterSetup.pdfFile = file.string();
         RunPrintCommand("PRINT EQU SOL RES PAR1 FOR");
       }},
  };
  for (const PathCase& path : paths) {
    SCOPED_TRACE(path.name);
    const std::filesystem::path file = folder / (std::string(path.name) + ".pdf");
    ErrCode = 0;
    path.print(file);
    ASSERT_EQ(ErrCode, 0);
    ASSERT_FALSE(PrintState.Printing);
    const PdfWordsRec pdf = PdfWords(file);
    if (pdf.words.empty()) GTEST_SKIP() << "pdftotext is not installed";
    const auto pages = WordsBelowHeaders(pdf);
    constexpr int kDpi = 150;
    const double pixels = kDpi / 72.0;  // per point
    int32_t next = 1;  // the run the next printed row must show
    int tablePages = 0;
    for (size_t p = 0; p < pages.size(); ++p) {
      const std::vector<PrintedRunRec> runs = PrintedRuns(pages[p]);
      if (runs.empty()) continue;
      SCOPED_TRACE("page " + std::to_string(p + 1));
      ++tablePages;
      // The header: the title, then the units line, then the rows.
      const PdfWordRec* title = nullptr;
      const PdfWordRec* units = nullptr;
      for (const PdfWordRec& w : pages[p])
        if (w.text == "Parametric" && title == nullptr) title = &w;
      ASSERT_NE(title, nullptr) << "the header is printed again";
      // The solution shows the units too; the table's stand under its title.
      for (const PdfWordRec& w : pages[p])
        if (w.text == "[C]" && w.top > title->bottom && units == nullptr) units = &w;
      ASSERT_NE(units, nullptr);
      for (const PrintedRunRec& run : runs) {
        EXPECT_EQ(run.run, next) << "the rows follow each other";
        next = run.run + 1;
        EXPECT_GE(run.label.top, units->bottom) << "Run " << run.run << " stands on the header";
      }
      const PdfWordRec& first = runs.front().label;
      const PdfWordRec& last = runs.back().label;
      const double line = runs.size() > 1 ? (last.top - first.top) / static_cast<double>(runs.size() - 1) : 12;
      const QImage image = PdfPage(file, static_cast<int>(p + 1), kDpi, folder);
      if (image.isNull()) GTEST_SKIP() << "pdftoppm is not installed";
      // The header's rule lies between the units and the first row.
      const int width = static_cast<int>((runs.front().valuesRight - first.left) * pixels);
      const std::vector<int> rules = HorizontalStrokes(image, static_cast<int>(units->bottom * pixels) - 2,
                                                       static_cast<int>(first.top * pixels) + 2, width);
      EXPECT_FALSE(rules.empty()) << "no rule between the header and its first row";
      // The rule right of the labels: from the header down to the last row.
      const int ruleLeft = static_cast<int>(last.right * pixels) + 1;
      const int ruleRight = static_cast<int>(runs.back().valuesLeft * pixels) - 1;
      const auto [top, bottom] = LongestVerticalStroke(image, ruleLeft, ruleRight);
      ASSERT_GE(top, 0) << "no rule right of the labels";
      EXPECT_LE(top / pixels, units->top) << "the rule begins in the header";
      EXPECT_GE(bottom / pixels, last.bottom - 0.2 * line) << "the rule reaches the last row";
      EXPECT_LE(bottom / pixels, last.bottom + 0.6 * line) << "the rule runs on below the table";
    }
    EXPECT_EQ(next, kRuns + 1) << "every run is printed";
    EXPECT_GE(tablePages, 2) << "the table is split by a page break";
  }
}

namespace {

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
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return painted.paints > 0 && idle.paints > 0; }));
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
  EXPECT_TRUE(QTest::qWaitFor([&] { return painted.paints > paintedBefore; }));
  QApplication::processEvents();
  EXPECT_EQ(idle.paints, idleBefore);
}
