// A document as rich as users make them, made with the program's own
// commands: tables of every kind with string columns, the Integral table of a
// string variable, x-y plots with overlays on every axis, property and
// contour plots (some never shown), and a diagram whose inputs and outputs
// show a solve. Opened and saved again, in several stackings of its windows
// and in a new session, the second file is the first byte for byte, and what
// the program holds after opening is what it held when it saved.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <cstdio>
#include <fstream>

#include "documents/DocumentFiles.h"
#include "documents/MacroInterpreter.h"
#include "foundation/StringValues.h"
#include "frame/ChildWindows.h"
#include "frame/DocumentCommands.h"
#include "plots/ContourSetup.h"
#include "plots/PlotModel.h"
#include "plots/PlotSetup.h"
#include "tables/TableStore.h"
#include "tests/common/FileText.h"
#include "tests/plots/ContourFixture.h"
#include "tests/diagram_ui/DiagramWindowFixture.h"
#include "tests/documents/HeldStateText.h"

namespace {

// Where two files part, for a message that points at the section.
std::string FirstDifference(const std::filesystem::path& a, const std::filesystem::path& b) {
  const std::string x = FileText(a), y = FileText(b);
  size_t at = 0;
  while (at < x.size() && at < y.size() && x[at] == y[at]) ++at;
  if (at == x.size() && at == y.size()) return "none";
  return "byte " + std::to_string(at) + " of " + std::to_string(x.size()) + " and " + std::to_string(y.size());
}

class DocumentRoundTripTest : public DiagramWindowTest {
 protected:
  void RunLines(const std::string& lines) {
    const std::filesystem::path job = folder / "build.zmf";
    std::ofstream(job, std::ios::binary) << lines;
    RunMacro(job, false);
    ASSERT_LE(ErrCode, 0) << MessageText;
  }

  // The equations without (Solving) and with (Tables) the values that the
  // Parametric table gives its runs.
  static QStringList Equations(bool solving) {
    QStringList lines = {QStringLiteral("eta = D/(D + 1)"),
                         QStringLiteral("P = Z^2 + D"),
                         QStringLiteral("M$ = CONCAT$(L$, '!')"),
                         QStringLiteral("DUPLICATE k=1,3"),
                         QStringLiteral(" a[k] = k*D"),
                         QStringLiteral(" n$[k] = CONCAT$('n', STRING$(k))"),
                         QStringLiteral("END")};
    if (solving) {
      lines << QStringLiteral("Z = 2") << QStringLiteral("L$ = 'alpha'") << QStringLiteral("$INTEGRALTABLE t:0.01, y, s$, w")
            << QStringLiteral("dydt = -y*cos(t)") << QStringLiteral("y = 1 + INTEGRAL(dydt, t, 0, 10)")
            << QStringLiteral("s$ = CONCAT$('v=', STRING$(y))") << QStringLiteral("w = t^2");
    }
    return lines;
  }
  void SetEquations(bool solving) {
    memo->selectAll();
    QTest::keyClick(memo, Qt::Key_Delete);
    TypeLines(Equations(solving));
  }

  void Build() {
    SetEquations(false);
    Compile();
    DiagramText& input = Field(kInputField, "D");
    ShowDiagram();
    Type(input, "0.4");

    std::ofstream(folder / "names.txt", std::ios::binary)
        << "3 -2\r\nA3 N\r\nS0 Name\r\n1\t'alpha'\r\n2\t'b\xC3\xA9ta, gamma'\r\n3\t'it''s'\r\n";
    std::string points = "NEWLOOK 'Points' ROWS 25 COLS 3\n";
    const ContourPointsRec p = HaltonPoints(1, 25, [](Extended u, Extended v) { return 10 * (u + v); });
    for (int32_t r = 1; r <= 25; ++r) {
      const Extended* row[] = {&p.X[r - 1], &p.Y[r - 1], &p.Z[r - 1]};
      for (int32_t c = 1; c <= 3; ++c) {
        char cell[96];
        std::snprintf(cell, sizeof cell, "LOOKUP['Points',%d,%d]=%.17Lg\n", r, c, static_cast<long double>(*row[c - 1]));
        points += cell;
      }
    }
    RunLines("NEWTABLE 'Runs' RUNS=3 Z P L$ M$\n"
             "PARAMETRIC['Runs',1,3]=alpha\n"
             "PARAMETRIC['Runs',2,3]=b\xE9ta, gamma\n"
             "PARAMETRIC['Runs',3,3]=it's\n"
             "ALTERVAL 'Runs' Z ROWS 1..3 FIRST 1 INC 1\n"
             "SOLVETABLE 'Runs'\n"
             "OPENLOOK names.txt\n" +
             points +
             "NEWPLOT TABLE=PAR1 X=Z Y=P\n"
             "OVERLAYPLOT 0 TABLE=PAR1 X=Z Y=Z RIGHT\n"
             "PROPPLOT STEAM TS 2 100 200 0 DOQLINES\n"
             "PROPPLOT R134A PH 0 0\n");
    // An overlay on the upper X axis, as the Plot Setup dialog makes it.
    ThePlotWindow().SelectTab(0);
    TableFormOf(kParametricTable)->ShowTab(0);
    PlotSetupModel overlay;
    overlay.Overlay = true;
    overlay.Open();
    overlay.ListBoxXClick(1);
    overlay.ListBoxYClick({true, false, false, false});
    overlay.XFields.ScaleBox = 1;
    ASSERT_EQ(overlay.OKBtnClick(nullptr), PlotSetupReject::None);
    // A contour plot of the scattered points.
    TableFormOf(kLookupTable)->ShowTab(TableFormOf(kLookupTable)->TableCount() - 1);
    ContourSetupModel contour;
    contour.FormActivate();
    contour.XFields.MinText = contour.YFields.MinText = "0";
    contour.XFields.MaxText = contour.YFields.MaxText = "1";
    contour.ZMinText = "2", contour.ZMaxText = "18", contour.ZIntervalText = "4";
    contour.Resolution = 20;
    ASSERT_EQ(contour.OKBtnClick(), ContourReject::None);

    SetEquations(true);
    UserChooseFromMenuBar(window->menuBar(), window->Command(QStringLiteral("Solve1")));
    QApplication::processEvents();
    ASSERT_TRUE(RunState.SolutionAvailable);
    ASSERT_NE(TableFormOf(kArraysTable), nullptr);
    ASSERT_NE(TableFormOf(kIntegralTable), nullptr);
    ASSERT_GE(PlotsState.PlotList.size(), 3u);
  }

  // What the program holds, every number to its last bit, and every string
  // cell by its text.
  static std::string State() {
    std::string s;
    for (int32_t v = 1; v <= MainProblem->VariableCount; ++v) {
      const VariableRec& var = *MainProblem->Variables[static_cast<size_t>(v)];
      s += "\nvar " + var.Name +
           (var.IsString ? " '" + StringCellText(var.Value) + "' '" + StringCellText(var.Guess) + "'"
                         : Exact(var.Value) + Exact(var.Guess));
    }
    WalkOpenTables([&s](int32_t kind, const std::string& title) { s += "\ntable " + std::to_string(kind) + " " + title; },
                   [&s](const TableColumn& column) {
                     const bool text = column.IsString != 0 || column.Format.Style == kStyleString;
                     s += "\n column " + column.Name + " " + std::to_string(text) + " " +
                          std::to_string(column.Format.Style);
                     for (size_t r = 1; r < column.Values.size(); ++r)
                       s += " " + (text ? "'" + StringCellText(column.Values[r]) + "'" : Exact(column.Values[r])) +
                            "/" + std::to_string(column.States[r]);
                   });
    for (const auto& plot : PlotsState.PlotList) {
      s += "\nplot " + plot->Title + " " + std::to_string(plot->Settings.ResolutionX);
      for (const PlotLine& c : plot->Lines) {
        s += "\n curve " + std::to_string(c.XScale) + std::to_string(c.YScale) + " " + std::to_string(c.XFormat) +
             std::to_string(c.YFormat) + Exact(c.XMin) + Exact(c.XMax) + Exact(c.YMin) + Exact(c.YMax) + " " +
             std::to_string(c.PointCount);
      }
      s += " texts " + std::to_string(plot->Texts.size());
    }
    for (const auto& item : TheDiagram().Texts) {
      const VariableRec* var = VariableOf(*MainProblem, item->Variable);
      s += "\nitem " + std::to_string(item->Kind) + " " + item->Text +
           (var != nullptr && var->IsString ? " " + StringCellText(item->Value) : Exact(item->Value));
    }
    return s;
  }

  // Brings the windows of the slots to the front in turn: the last in front.
  static void Stack(const std::vector<int32_t>& order) {
    for (const int32_t slot : order) {
      auto* sub = dynamic_cast<QMdiSubWindow*>(Children.ChildWindows[static_cast<size_t>(slot)]);
      if (sub == nullptr) continue;
      Children.ChildWindows[static_cast<size_t>(slot)]->Show();
      sub->raise();
      if (sub->mdiArea() != nullptr) sub->mdiArea()->setActiveSubWindow(sub);
    }
    QApplication::processEvents();
  }
};

TEST_F(DocumentRoundTripTest, OpenAndSaveGiveTheBytesReadAndEverythingBack) {
  Build();
  ASSERT_FALSE(HasFatalFailure());
  // The shown plot is drawn once, as on a desktop where it was made: a first
  // drawing measures its text items, and a reopened document that puts the
  // plot window on view draws it.
  Stack({kPlotSlot});
  const std::vector<std::vector<int32_t>> orders = {
      {kEquationsSlot, kParametricSlot, kLookupSlot, kArraysSlot, kDiagramSlot, kSolutionSlot},
      {kSolutionSlot, kDiagramSlot, kPlotSlot, kEquationsSlot, kLookupSlot},
      {kLookupSlot, kSolutionSlot, kArraysSlot, kParametricSlot, kEquationsSlot, kPlotSlot, kDiagramSlot},
  };
  const std::filesystem::path first = folder / "rich.zol", second = folder / "again.zol";
  for (size_t o = 0; o < orders.size(); ++o) {
    SCOPED_TRACE(o);
    Stack(orders[o]);
    ASSERT_TRUE(SaveDocument(first, false, false, false));
    const std::string saved = State();
    ReadaFile(first);
    QApplication::processEvents();
    EXPECT_EQ(State(), saved);
    EXPECT_TRUE(RunState.SolutionAvailable);
    ASSERT_TRUE(SaveDocument(second, false, false, false));
    EXPECT_EQ(FirstDifference(first, second), "none");
  }

  // Opened by the next session of ZOL, the outputs show the saved results.
  const std::string saved = State();
  window.reset();
  window = std::make_unique<TZOL_D>();
  window->resize(1000, 700);
  window->show();
  QApplication::processEvents();
  ReadaFile(first);
  QApplication::processEvents();
  EXPECT_EQ(State(), saved);
  ASSERT_TRUE(SaveDocument(second, false, false, false));
  EXPECT_EQ(FirstDifference(first, second), "none") << "the save of the new session";
}

}  // namespace
