// Windows printed into a PDF file through the print commands.
#include <QImage>
#include <QProcess>

#include "documents/PrintCommands.h"
#include "documents/PrintEngine.h"
#include "documents/PrinterSetup.h"
#include "documents/ui/PreviewDlg.h"
#include "documents/ui/PrintDlg.h"
#include "foundation/ShortStrings.h"
#include "frame/ChildWindows.h"
#include "frame/ui/EquationForm.h"
#include "frame/ui/OwnerDrawMemo.h"
#include "tables/TableServices.h"
#include "tables/TableStore.h"
#include "plots/PlotModel.h"
#include "tests/documents_ui/DocumentWindowFixture.h"
#include "tests/plots_ui/LinePlotFixture.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

namespace {

class PrintWindowsTest : public DocumentWindowTest {
 protected:
  void TearDown() override {
    PrinterSetup = PrinterSetupRec{};
    PrintChoice.fill(-1);
    TablePrintFlags = {};
    PlotPrintFlags.clear();
    ThePlotWindow().DisposeAll();
    InstallMacroWindowLines(nullptr);
    MacroRecording = false;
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
    ASSERT_FALSE(Printing);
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
  EXPECT_FALSE(Printing);
  EXPECT_FALSE(PrintJob.PrintJobOpen);
  EXPECT_FALSE(std::filesystem::exists(folder / "no-folder"));
}

TEST_F(PrintWindowsTest, AfterNewTheShownEquationsAreChosenAndTheSolutionIsNot) {
  window->RunCommand(QStringLiteral("New1"));
  ASSERT_TRUE(ChildWindows[kEquationsSlot]->shown);
  TPrintDlg dialog(window.get());
  dialog.FormActivate();
  EXPECT_EQ(dialog.Box(kEquationsTag)->checkState(), Qt::Checked);
  EXPECT_FALSE(dialog.Box(kSolutionTag)->isEnabled());
  // Windows that do not exist cannot be chosen.
  EXPECT_FALSE(dialog.Box(kLookupTag)->isEnabled());
  EXPECT_FALSE(dialog.Box(kPlotTag)->isEnabled());
}

TEST_F(PrintWindowsTest, ChosenTablesArePrintedRecordedAndPlayedBack) {
  Editor()->setPlainText(QStringLiteral("x = 1"));
  window->RunCommand(QStringLiteral("Solve1"));
  ASSERT_TRUE(SolutionAvailable);
  for (const char* title : {"First", "Second", "Third"}) ASSERT_NE(AddTable(kLookupTable, 3, 2, title), nullptr);
  PlainMacroLines lines;
  InstallMacroWindowLines(&lines);
  MacroRecording = true;

  TPrintDlg dialog(window.get());
  dialog.FormActivate();
  WhenModal([](QWidget* modal) {
    auto* select = qobject_cast<TPrintSelectDlg*>(modal);
    ASSERT_NE(select, nullptr);
    ASSERT_EQ(select->ListBox->count(), 3);
    select->ListBox->clearSelection();
    select->ListBox->item(0)->setSelected(true);
    select->ListBox->item(2)->setSelected(true);
    select->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
  });
  dialog.Box(kLookupTag)->click();
  EXPECT_EQ(dialog.Box(kLookupTag)->checkState(), Qt::PartiallyChecked);
  dialog.Box(kEquationsTag)->setChecked(true);
  ASSERT_TRUE(dialog.Box(kSolutionTag)->isEnabled());
  dialog.Box(kSolutionTag)->setChecked(true);
  dialog.PrinterListBox->setCurrentText(QStringLiteral("PDF file"));
  AnswerFileDialog(folder / "dialog.pdf");
  dialog.OKBtnClick();
  ASSERT_FALSE(lines.lines.empty());
  EXPECT_EQ(lines.lines.back(), "PRINT  Equ Sol LOOK1 LOOK3");
  EXPECT_FALSE(Printing);
  // The next Print dialog offers the same choice.
  {
    TPrintDlg again(window.get());
    again.FormActivate();
    EXPECT_EQ(again.Box(kLookupTag)->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(again.Box(kSolutionTag)->checkState(), Qt::Checked);
  }

  MacroRecording = false;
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

TEST_F(PrintWindowsTest, ChosenPlotsArePrintedAndRecordedAndTheShownPlotStays) {
  for (int i = 0; i < 3; ++i) MakeLinePlot();
  PlotList[1]->Title = "Second";
  ThePlotWindow().SelectTab(0);
  PlainMacroLines lines;
  InstallMacroWindowLines(&lines);
  MacroRecording = true;
  TPrintDlg dialog(window.get());
  dialog.FormActivate();
  ASSERT_TRUE(dialog.Box(kPlotTag)->isEnabled());
  WhenModal([](QWidget* modal) {
    auto* select = qobject_cast<TPrintSelectDlg*>(modal);
    ASSERT_NE(select, nullptr);
    ASSERT_EQ(select->ListBox->count(), 3);
    EXPECT_EQ(select->ListBox->item(1)->text(), QStringLiteral("Second"));
    select->ListBox->clearSelection();
    select->ListBox->item(1)->setSelected(true);
    select->ListBox->item(2)->setSelected(true);
    select->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
  });
  dialog.Box(kPlotTag)->click();
  EXPECT_EQ(dialog.Box(kPlotTag)->checkState(), Qt::PartiallyChecked);
  dialog.Box(kEquationsTag)->setChecked(false);
  dialog.PrinterListBox->setCurrentText(QStringLiteral("PDF file"));
  AnswerFileDialog(folder / "plots.pdf");
  dialog.OKBtnClick();
  ASSERT_FALSE(lines.lines.empty());
  EXPECT_EQ(lines.lines.back(), "PRINT  PLOT2 PLOT3");
  EXPECT_EQ(ThePlotWindow().TabIndex, 0) << "the plot shown before";
  EXPECT_EQ(CurrentPlot, 1);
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
  dialog.FormActivate();
  dialog.Box(kEquationsTag)->setChecked(true);
  // The answers, page by page: Next on page 1, Back on page 2, Cancel on page 1.
  std::vector<int32_t> shown;
  std::vector<bool> backEnabled;
  QTimer answer;
  answer.setInterval(10);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    TPreviewDlg* preview = ThePreviewDlg();
    if (preview == nullptr || !preview->isVisible() || PrintJob.PreviewState != kPreviewWaiting) return;
    shown.push_back(PrintJob.PrintPageNumber);
    backEnabled.push_back(preview->BackBtn->isEnabled());
    const size_t step = shown.size();
    (step == 1 ? preview->NextBtn : step == 2 ? preview->BackBtn : preview->CancelBtn)->click();
  });
  answer.start();
  dialog.PreviewButtonClick();
  answer.stop();
  EXPECT_EQ(shown, (std::vector<int32_t>{1, 2, 1}));
  EXPECT_EQ(backEnabled, (std::vector<bool>{false, true, false}));
  EXPECT_FALSE(Printing);
  EXPECT_FALSE(PreviewMode);
  EXPECT_FALSE(PrintJob.PrintJobOpen);
}

TEST_F(PrintWindowsTest, AKeyInTheProgressBoxStopsAfterTheWindowBeingPrinted) {
  Editor()->setPlainText(QStringLiteral("x = 1"));
  window->RunCommand(QStringLiteral("Solve1"));
  ASSERT_TRUE(SolutionAvailable);
  PlainMacroLines lines;
  InstallMacroWindowLines(&lines);
  MacroRecording = true;
  TPrintDlg dialog(window.get());
  dialog.FormActivate();
  for (int32_t tag : {kEquationsTag, kSolutionTag, kResidualsTag}) dialog.Box(tag)->setChecked(true);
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
  dialog.PrinterListBox->setCurrentText(QStringLiteral("PDF file"));
  AnswerFileDialog(folder / "aborted.pdf");
  dialog.OKBtnClick();
  WindowPrinters.Equations = equations;
  ASSERT_FALSE(lines.lines.empty());
  EXPECT_EQ(lines.lines.back(), "PRINT  Equ");
  // The job was still ended: its file is whole.
  EXPECT_FALSE(PrintJob.PrintJobOpen);
  EXPECT_TRUE(std::filesystem::exists(folder / "aborted.pdf"));
}

}  // namespace
