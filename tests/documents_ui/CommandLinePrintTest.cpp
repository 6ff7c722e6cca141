// Printing in a batch job: equations, solutions, tables and plots into PDF
// files, read back with the text and image tools when they are installed.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "documents/DocumentCodec.h"
#include "documents/DocumentState.h"
#include "plots/PlotImages.h"
#include "tests/common/FileText.h"
#include "tests/common/Patience.h"
#include "tests/documents_ui/CommandLineRunFixture.h"

namespace {

// Standard output of a tool run on File; empty when the tool is missing.
static std::string ToolOutput(const char* tool, const QStringList& arguments) {
  QProcess process;
  process.start(QString::fromLatin1(tool), arguments);
  if (!process.waitForFinished(Patience(60000)) || process.exitCode() != 0) return {};
  return process.readAllStandardOutput().toStdString();
}

TEST_F(CommandLineRunTest, AJobPrintsEquationsAndSolutionIntoALandscapePdf) {
  std::string document = "x1 = 1\r\n";
  for (int i = 2; i <= 60; ++i) document += "x" + std::to_string(i) + " = x" + std::to_string(i - 1) + " + 1\r\n";
  WriteFile(Job("beam.txt"), document);
  WriteFile(Job("job.zmf"),
            "OPEN beam.txt\r\nSOLVE\r\nPRINTSETUP PRINTER='PDF file' ORIENTATION=LANDSCAPE FILE='beam.pdf'\r\n"
            "PRINT EQU SOL\r\nQUIT\r\n");
  const JobRec job = Run("job.zmf");
  ASSERT_EQ(job.status, 0) << job.err;
  ASSERT_TRUE(FileText(Job("beam.pdf")).starts_with("%PDF"));
  const QString pdf = QString::fromStdString(Job("beam.pdf").string());
  const std::string info = ToolOutput("pdfinfo", {pdf});
  if (info.empty()) GTEST_SKIP() << "pdfinfo and pdftotext are not installed";
  // "Page size:       842 x 595 pts (A4)": wider than high.
  const size_t size = info.find("Page size:");
  ASSERT_NE(size, std::string::npos);
  double width = 0, height = 0;
  ASSERT_EQ(std::sscanf(info.c_str() + size, "Page size: %lf x %lf", &width, &height), 2);
  EXPECT_GT(width, height);
  const std::string text = ToolOutput("pdftotext", {pdf, QStringLiteral("-")});
  std::vector<std::string> pages;
  std::stringstream split(text);
  for (std::string page; std::getline(split, page, '\f');) {
    if (!page.empty()) pages.push_back(page);
  }
  ASSERT_GE(pages.size(), 2u);
  EXPECT_NE(info.find("Pages:           " + std::to_string(pages.size())), std::string::npos) << info;
  for (size_t n = 0; n < pages.size(); ++n) {
    EXPECT_NE(pages[n].find("File:beam.txt"), std::string::npos) << n;
    EXPECT_NE(pages[n].find("Page " + std::to_string(n + 1)), std::string::npos) << n;
    EXPECT_NE(pages[n].find("ZOL Ver. 6.111"), std::string::npos) << n;
  }
  // The equations in their order, then the solution.
  size_t at = 0;
  for (int i = 1; i <= 60; ++i) {
    const std::string equation = i == 1 ? "x1 = 1" : "x" + std::to_string(i) + " = x" + std::to_string(i - 1) + " + 1";
    const size_t found = text.find(equation, at);
    ASSERT_NE(found, std::string::npos) << equation;
    at = found;
  }
  EXPECT_NE(text.find("x60 = 60", at), std::string::npos);
}

// Copies asked of a PDF file are in the file: the job's pages once for each
// copy, each copy numbering its pages from 1; the log tells the print once.
TEST_F(CommandLineRunTest, APdfHoldsEachCopyTheJobAsksFor) {
  WriteFile(Job("two.txt"), "y = x^2 + 1\r\nx = 3\r\n");
  WriteFile(Job("job.zmf"),
            "OPEN two.txt\r\nSOLVE\r\nPRINTSETUP PRINTER='PDF file' COPIES 2 FILE='two.pdf'\r\nPRINT EQU SOL\r\n");
  const JobRec job = Run("job.zmf");
  ASSERT_EQ(job.status, 0) << job.err;
  const std::string log = Log();
  const size_t printed = log.find("EQU");
  ASSERT_NE(printed, std::string::npos) << log;
  EXPECT_EQ(log.find("EQU", printed + 1), std::string::npos) << log;
  const std::string text = ToolOutput("pdftotext", {QString::fromStdString(Job("two.pdf").string()), QStringLiteral("-")});
  if (text.empty()) GTEST_SKIP() << "pdftotext is not installed";
  std::vector<std::string> pages;
  std::stringstream split(text);
  for (std::string page; std::getline(split, page, '\f');) {
    if (!page.empty()) pages.push_back(page);
  }
  ASSERT_EQ(pages.size() % 2, 0u) << text;
  ASSERT_GE(pages.size(), 2u);
  const size_t half = pages.size() / 2;
  for (size_t n = 0; n < half; ++n) EXPECT_EQ(pages[n], pages[n + half]) << "page " << n + 1;
  EXPECT_NE(pages[0].find("y = x^2 + 1"), std::string::npos) << pages[0];
  EXPECT_NE(pages[half - 1].find("y = 10"), std::string::npos) << pages[half - 1];
}

TEST_F(CommandLineRunTest, PrintingResidualsBeforeSolvingFailsTheJob) {
  WriteFile(Job("doc.txt"), "x = 1\r\n");
  WriteFile(Job("job.zmf"), "OPEN doc.txt\r\nPRINT RES\r\nQUIT\r\n");
  const JobRec job = Run("job.zmf");
  EXPECT_EQ(job.status, 1);
  EXPECT_NE(job.err.find("Error encountered while attempting to print the Residuals.  Perhaps the Residuals does "
                         "not exist."),
            std::string::npos)
      << job.err;
}

TEST_F(CommandLineRunTest, AParametricTableWiderThanThePagePrintsInBlocks) {
  std::string document, columns;
  // A macro line holds at most 255 characters.
  for (int i = 1; i <= 12; ++i) {
    const std::string name = "tsec_long_name_" + std::to_string(i);
    document += name + " = " + std::to_string(i) + "\r\n";
    columns += " " + name;
  }
  WriteFile(Job("wide.txt"), document);
  WriteFile(Job("job.zmf"), "OPEN wide.txt\r\nNEWTABLE 'Table 1' RUNS=3" + columns +
                                "\r\nPRINTSETUP PRINTER='PDF file' FILE='wide.pdf'\r\nPRINT PAR1\r\nQUIT\r\n");
  const JobRec job = Run("job.zmf");
  ASSERT_EQ(job.status, 0) << job.err;
  const QString pdf = QString::fromStdString(Job("wide.pdf").string());
  const std::string text = ToolOutput("pdftotext", {pdf, QStringLiteral("-")});
  if (text.empty()) GTEST_SKIP() << "pdftotext is not installed";
  // NEWTABLE keeps its title as written.
  const std::string title = "Parametric Table: Table 1";
  size_t blocks = 0;
  for (size_t at = text.find(title); at != std::string::npos; at = text.find(title, at + 1)) ++blocks;
  EXPECT_GE(blocks, 2u) << text;
  // The names are printed as the header shows them, in the case the line
  // typed them: tsec with the subscript long,name,1.
  EXPECT_NE(text.find("tseclong,name,1\n"), std::string::npos) << text;
  EXPECT_NE(text.find("tseclong,name,12"), std::string::npos) << text;
  EXPECT_NE(text.find("Run 3"), std::string::npos);
}

// A plot made and printed by a job: its frame and, where its axes put them,
// its four points in black (printing in colour is off).
TEST_F(CommandLineRunTest, AJobPrintsAPlotIntoAPdf) {
  WriteFile(Job("eqs.txt"), "B = A^2 + 1\r\n");
  WriteFile(Job("job.zmf"),
            "OPEN eqs.txt\r\nNEWTABLE 'RUNS' RUNS=4 A B\r\nALTERVAL 'RUNS' A ROWS 1..4 FIRST 0.5 MULT 2\r\n"
            "SOLVETABLE 'RUNS' 1..4\r\nNEWPLOT TABLE=PAR1 X=A Y=B\r\nSAVE plot.zol\r\n"
            "PRINTSETUP FILE='plot.pdf'\r\nPRINT PLOT1\r\nQUIT\r\n");
  const JobRec job = Run("job.zmf");
  ASSERT_EQ(job.status, 0) << job.err << Log();
  ASSERT_TRUE(FileText(Job("plot.pdf")).starts_with("%PDF"));
  EXPECT_NE(Log().find("Printing  PLOT1"), std::string::npos) << Log();

  // The axes the job's plot took, from the document it saved.
  const std::string saved = FileText(Job("plot.zol"));
  DocumentImageRec document;
  DocumentFailureRec failure;
  ASSERT_TRUE(DecodeDocument(saved, document, failure));
  ASSERT_EQ(document.carried.plots.size(), 1u);
  PlotLine curve;
  const std::vector<uint8_t>& record = document.carried.plots[0].curves.at(0).image;
  ASSERT_TRUE(DecodePlotLine(record.data(), record.size(), curve));
  ASSERT_EQ(curve.LogX + curve.LogY, 0);

  const QString prefix = QString::fromStdString(Job("page").string());
  ToolOutput("pdftoppm", {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-f"), QStringLiteral("1"),
                          QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                          QStringLiteral("-png"), QString::fromStdString(Job("plot.pdf").string()), prefix});
  const QImage page(prefix + QStringLiteral(".png"));
  if (page.isNull()) GTEST_SKIP() << "pdftoppm is not installed";
  auto black = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= page.width() || y >= page.height()) return false;
    const QColor c = page.pixelColor(x, y);
    return c.red() < 110 && c.green() < 110 && c.blue() < 110;
  };
  // The frame: the first and last rows and columns with long black runs.
  auto run = [&](bool row, int at) {
    int longest = 0, length = 0;
    for (int i = 0; i < (row ? page.width() : page.height()); ++i) {
      length = (row ? black(i, at) : black(at, i)) ? length + 1 : 0;
      longest = std::max(longest, length);
    }
    return longest;
  };
  int top = -1, bottom = -1, left = -1, right = -1;
  for (int y = 0; y < page.height(); ++y)
    if (run(true, y) > page.width() / 3) (top < 0 ? top : bottom) = y;
  ASSERT_GT(bottom, top + 50) << "a frame on the page";
  for (int x = 0; x < page.width(); ++x)
    if (run(false, x) > (bottom - top) * 9 / 10) (left < 0 ? left : right) = x;
  ASSERT_GT(right, left + 100);
  for (const auto& [a, b] : std::vector<std::pair<double, double>>{{0.5, 1.25}, {1, 2}, {2, 5}, {4, 17}}) {
    const double fx = (a - static_cast<double>(curve.XMin)) / static_cast<double>(curve.XMax - curve.XMin);
    const double fy = (b - static_cast<double>(curve.YMin)) / static_cast<double>(curve.YMax - curve.YMin);
    const int x = left + static_cast<int>(std::lround(fx * (right - left)));
    const int y = bottom - static_cast<int>(std::lround(fy * (bottom - top)));
    bool found = false;
    for (int dy = -3; dy <= 3 && !found; ++dy)
      for (int dx = -3; dx <= 3 && !found; ++dx) found = black(x + dx, y + dy);
    EXPECT_TRUE(found) << "point " << a << ", " << b << " at " << x << ", " << y;
  }
}

// The scale a job asked for before PRINT is the one printed: an axis that
// scales itself follows the table the job solved again.
TEST_F(CommandLineRunTest, APrintedPlotShowsTheScaleTheJobAskedFor) {
  WriteFile(Job("eqs.txt"), "B = A^2 + 1\r\n");
  WriteFile(Job("job.zmf"),
            "OPEN eqs.txt\r\nNEWTABLE 'RUNS' RUNS=4 A B\r\nALTERVAL 'RUNS' A ROWS 1..4 FIRST 0.5 MULT 2\r\n"
            "SOLVETABLE 'RUNS' 1..4\r\nNEWPLOT TABLE=PAR1 X=A Y=B\r\nMODIFYAX Y MIN 0 MAX 1000 INT 200\r\n"
            "MODIFYAX Y AUTOSCALE\r\nALTERVAL 'RUNS' A ROWS 1..4 FIRST 10 MULT 2\r\nSOLVETABLE 'RUNS' 1..4\r\n"
            "PRINTSETUP FILE='scale.pdf'\r\nPRINT PLOT1\r\nQUIT\r\n");
  const JobRec job = Run("job.zmf");
  ASSERT_EQ(job.status, 0) << job.err << Log();
  const std::string text = ToolOutput("pdftotext", {QString::fromStdString(Job("scale.pdf").string()), "-"});
  if (text.empty()) GTEST_SKIP() << "pdftotext is not installed";
  // B now runs from 101 to 6401: the left axis ends at 7000, not at the
  // 1000 of the scale set before AUTOSCALE.
  EXPECT_NE(text.find("7000"), std::string::npos) << text;
  EXPECT_EQ(text.find("800\n"), std::string::npos) << text;
}

// A variable that NEWTABLE adds after the solve has no value yet: the saved
// and the printed solution show it empty, not as the internal mark.
TEST_F(CommandLineRunTest, AVariableWithoutAValueIsShownEmpty) {
  WriteFile(Job("eqs.txt"), "A = 2\r\nB = A^2 + 1\r\n");
  WriteFile(Job("job.zmf"),
            "OPEN eqs.txt\r\nSOLVE\r\nNEWTABLE 'RUNS' RUNS=2 A B C\r\nSAVESOL out.txt\r\n"
            "PRINTSETUP FILE='sol.pdf'\r\nPRINT SOL\r\nQUIT\r\n");
  const JobRec job = Run("job.zmf");
  ASSERT_EQ(job.status, 0) << job.err << Log();
  EXPECT_EQ(FileText(Job("out.txt")), "A=2\r\nB=5\r\nC=\r\n\r\n");
  const std::string text = ToolOutput("pdftotext", {QString::fromStdString(Job("sol.pdf").string()), "-"});
  if (text.empty()) GTEST_SKIP() << "pdftotext is not installed";
  // Entries are placed to the pixel, so the text tool may or may not read a
  // blank before the "=".
  EXPECT_TRUE(std::regex_search(text, std::regex("B ?=5"))) << text;
  EXPECT_EQ(text.find("3998"), std::string::npos) << text;
}

}  // namespace
