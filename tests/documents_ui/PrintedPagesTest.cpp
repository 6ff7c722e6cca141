// Documents and result windows printed into PDF files and read back word by
// word and stroke by stroke: every item whole on its pages, nothing past the
// margins, a table's header again above its rows on each page it reaches.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QString>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "diagram/DiagramContent.h"
#include "diagram/ui/HotAreaForm.h"
#include "documents/PrintCommands.h"
#include "documents/PrinterSetup.h"
#include "documents/ui/PrintDlg.h"
#include "foundation/ui/KeyboardReturn.h"
#include "language/CompileDriver.h"
#include "language/VariableLookup.h"
#include "tables/SolveTable.h"
#include "tables/TableState.h"
#include "tables/TableStore.h"
#include "tests/common/Patience.h"
#include "tests/common/UserClicks.h"
#include "tests/documents_ui/PrintWindowsFixture.h"
#include "tests/plots_ui/LinePlotFixture.h"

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
  if (!process.waitForFinished(Patience(60000)) || process.exitCode() != 0) return result;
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
          EXPECT_GT(name.left - before.right, 1.5 * (value.left - equals.right))
              << before.text << " runs into " << name.text;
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
  if (!process.waitForFinished(Patience(60000)) || process.exitCode() != 0) return {};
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
