// Plots on the screen after F2 and F3: a curve that follows its table shows
// the solution the calculation just found, on the screen and without a click,
// and the plot equals the one a fresh start of ZOL shows after a job solved
// the saved document and printed the plot.
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <cmath>
#include <fstream>
#include <sstream>
#include <tuple>
#include <string>
#include <vector>

#include "documents/DocumentFiles.h"
#include "frame/ChildWindows.h"
#include "frame/CommandServer.h"
#include "frame/ui/ProgressDlg.h"
#include "plots/PlotModel.h"
#include "plots/ui/PlotForm.h"
#include "solver/ui/MinMaxDlg.h"
#include "tables/TableState.h"
#include "tables/ui/TableForm.h"
#include "tests/common/Patience.h"
#include "tests/desktop_ui/DesktopFixture.h"

namespace {

struct RedrawCase {
  const char* name;
  const char* equations;
  // Macro lines that make the tables and the plot.
  std::vector<std::string> making;
  // The equations after the edit.
  const char* edited;
  // The key of the calculation, and the answer to the dialog it opens.
  Qt::Key key;
  void (*answer)(QWidget* dialog);
  // The same calculation as a macro line: run from the macro window, served,
  // and by the job on the saved document before it prints the plot.
  const char* line;
};

void PrintTo(const RedrawCase& c, std::ostream* os) { *os << c.name; }

// How the calculation is started.
enum class Way { Key, MacroLine, ServedLine };

void PrintTo(Way way, std::ostream* os) {
  *os << (way == Way::Key ? "Key" : way == Way::MacroLine ? "MacroLine" : "ServedLine");
}

// The Solve Table dialog's OK, by its default button.
void PressOk(QWidget* dialog) {
  QTimer::singleShot(0, dialog, [dialog] { QTest::keyClick(dialog->windowHandle(), Qt::Key_Return); });
}

// Min/Max: f minimised over b, each chosen in its list with a click unless
// the dialog offers it chosen already.
void MinimiseFOverB(QWidget* modal) {
  auto* dialog = qobject_cast<TMinMaxDlg*>(modal);
  if (dialog == nullptr) return ADD_FAILURE() << "not the Min/Max dialog";
  const auto choose = [](QListWidget* list, const char* name) {
    const QList<QListWidgetItem*> found = list->findItems(QLatin1String(name), Qt::MatchFixedString);
    if (found.size() != 1) return ADD_FAILURE() << name << " is not listed";
    if (!found[0]->isSelected()) UserClickItem(list, found[0]);
    EXPECT_TRUE(found[0]->isSelected()) << name;
  };
  choose(dialog->ListBox1, "f");
  choose(dialog->ListBox2, "b");
  PressOk(dialog);
}

// The curves' points of a plot, in order.
struct CurvePointsRec {
  std::vector<std::vector<Extended>> x, y;
  bool operator==(const CurvePointsRec&) const = default;
};

CurvePointsRec PointsOf(const MPR& plot) {
  CurvePointsRec points;
  for (const PlotLine& line : plot.Lines) {
    points.x.push_back(line.XValues);
    points.y.push_back(line.YValues);
  }
  return points;
}

class PlotRedrawTest : public DesktopTest, public ::testing::WithParamInterface<std::tuple<RedrawCase, Way>> {
 protected:
  static TPlotForm& Form() {
    TPlotForm* form = PlotForm();
    EXPECT_NE(form, nullptr);
    return *form;
  }
  // The plot window's page as the window draws it now.
  static QImage Drawn() { return Form().Canvas->grab().toImage(); }
  // Pixels of the page that the screen shows otherwise than the window
  // draws it now, over the part of the page that no other window covers;
  // Seen counts the pixels compared. At a fractional scale the page lies a
  // fraction of a pixel from the window's corner, so its lines blend into
  // other pixels than in a picture of the page alone: both pictures are of
  // the whole window, from its corner, and a pixel that the page shares with
  // its neighbours is not compared.
  static int StaleOnScreen(int* seen) {
    QWidget* canvas = Form().Canvas;
    QWidget* top = canvas->window();
    const QImage drawn = top->grab().toImage();
    const QImage screen = canvas->screen()->grabWindow(top->winId()).toImage();
    const qreal ratio = drawn.devicePixelRatio();
    const QPoint offset = canvas->mapTo(top, QPoint(0, 0));
    int stale = 0;
    *seen = 0;
    for (const QRect& part : canvas->visibleRegion()) {
      const QRect inTop = part.translated(offset);
      const int left = static_cast<int>(std::ceil(inTop.left() * ratio));
      const int right = static_cast<int>(std::floor((inTop.right() + 1) * ratio)) - 1;
      const int up = static_cast<int>(std::ceil(inTop.top() * ratio));
      const int down = static_cast<int>(std::floor((inTop.bottom() + 1) * ratio)) - 1;
      for (int y = up; y <= down; ++y)
        for (int x = left; x <= right; ++x) {
          if (!drawn.rect().contains(x, y) || !screen.rect().contains(x, y)) continue;
          ++*seen;
          if (drawn.pixel(x, y) != screen.pixel(x, y)) ++stale;
        }
    }
    return stale;
  }
  // Runs the job Lines in a fresh copy of ZOL in the program folder; its
  // standard error.
  std::string RunJob(const std::string& lines) {
    const std::filesystem::path job = folder / "job.zmf";
    std::ofstream(job, std::ios::binary) << lines;
    std::error_code error;
    std::filesystem::create_hard_link(ZOL_PROGRAM, folder / "zol", error);
    if (error) std::filesystem::copy_file(ZOL_PROGRAM, folder / "zol", std::filesystem::copy_options::skip_existing);
    QProcess copy;
    copy.setWorkingDirectory(QString::fromStdString(folder.string()));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    copy.setProcessEnvironment(environment);
    copy.start(QString::fromStdString((folder / "zol").string()), {QString::fromStdString(job.string())});
    EXPECT_TRUE(copy.waitForFinished(Patience(60000)));
    EXPECT_EQ(copy.exitCode(), 0);
    return copy.readAllStandardError().toStdString();
  }
};

TEST_P(PlotRedrawTest, APlotOnTheScreenShowsTheNewSolutionAsAFreshStartDoes) {
  const RedrawCase& c = std::get<0>(GetParam());
  const Way way = std::get<1>(GetParam());
  TypeEquations(QString::fromLatin1(c.equations));
  for (const std::string& line : c.making) {
    Run(line);
    ASSERT_LE(ErrCode, 0) << line << ": " << MessageText;
  }
  ASSERT_EQ(PlotsState.PlotList.size(), 1u);
  ASSERT_FALSE(PlotsState.PlotList[0]->Lines.empty());
  // The plot window in front, on the right of the document area, the table
  // on its left, as a user lays them out to watch both.
  const QRect room = Workspace();
  if (TTableForm* table = TableFormWindow(kParametricTable)) {
    table->ShowInFront();
    table->setGeometry(0, 0, room.width() / 3, room.height());
  }
  Form().ShowInFront();
  Form().setGeometry(room.width() / 3, 0, room.width() - room.width() / 3, room.height());
  QTest::qWait(200);
  const CurvePointsRec before = PointsOf(*PlotsState.PlotList[0]);
  // The screen shows the page as drawn before anything changes, so that a
  // difference later can only be a page left stale.
  int seen = 0;
  QTest::qWaitFor([&seen] { return StaleOnScreen(&seen) == 0; }, Patience(3000));
  EXPECT_EQ(StaleOnScreen(&seen), 0) << "the screen differs from the page before the edit";
  const QImage earlier = Drawn();

  TypeEquations(QString::fromLatin1(c.edited));
  switch (way) {
    case Way::Key: {
      if (c.answer != nullptr) WhenModal(c.answer);
      // The finished calculation's box waits for Continue.
      QTimer proceed;
      QObject::connect(&proceed, &QTimer::timeout, [this] {
        for (TProgressDlg* box : window->findChildren<TProgressDlg*>())
          if (box->isVisible() && box->Continue->isVisible()) Click(box->Continue);
      });
      proceed.start(50);
      Press(c.key);
      break;
    }
    case Way::MacroLine:
      Run(c.line);
      break;
    case Way::ServedLine: {
      CommandConversationRec conversation;
      ASSERT_EQ(ServeCommandLine(conversation, "INITIATE ZOL DDE"), "ACK ZOL DDE");
      EXPECT_EQ(ServeCommandLine(conversation, "EXECUTE [" + std::string(c.line) + "]"), "ACK CalcsDone");
      break;
    }
  }
  ASSERT_TRUE(QTest::qWaitFor([] { return !CalculationRunning() && QApplication::activeModalWidget() == nullptr; },
                              Patience(30000)));
  ASSERT_LE(ErrCode, 0) << MessageText;
  // Nothing is clicked: the screen only has its time to show the plot.
  QTest::qWaitFor([&seen] { return StaleOnScreen(&seen) == 0; }, Patience(3000));
  const CurvePointsRec session = PointsOf(*PlotsState.PlotList[0]);
  EXPECT_NE(session, before) << "the curve kept the earlier solution";
  EXPECT_EQ(StaleOnScreen(&seen), 0) << "the screen shows the plot of the earlier solution";
  EXPECT_GT(seen, 10000) << "too little of the plot window was on the screen to tell";
  const QImage shown = Drawn();
  EXPECT_NE(shown, earlier) << "the new solution draws the same page: a stale screen would pass unseen";

  // A fresh start: a job solves the saved document and prints the plot,
  // whose curves then read their tables; ZOL started again shows it.
  const std::filesystem::path document = folder / "redraw.ZOL";
  ASSERT_TRUE(SaveDocument(document, false, false, false));
  const std::string err = RunJob("OPEN redraw.ZOL\r\n" + std::string(c.line) +
                                 "\r\nPRINTSETUP PRINTER='PDF file' FILE='redraw.pdf'\r\nPRINT PLOT1\r\n"
                                 "SAVE fresh.ZOL\r\n");
  ASSERT_TRUE(std::filesystem::exists(folder / "fresh.ZOL")) << err;
  StartAgain();
  OpenAsTheMenuDoes(folder / "fresh.ZOL");
  ASSERT_EQ(PlotsState.PlotList.size(), 1u);
  EXPECT_EQ(PointsOf(*PlotsState.PlotList[0]), session) << "the session's curve differs from a fresh start's";
  Form().ShowInFront();
  Form().setGeometry(room.width() / 3, 0, room.width() - room.width() / 3, room.height());
  QTest::qWait(200);
  const QImage fresh = Drawn();
  const QRect common = shown.rect().intersected(fresh.rect());
  EXPECT_EQ(shown.copy(common), fresh.copy(common)) << "the session draws the plot otherwise than a fresh start";
}

INSTANTIATE_TEST_SUITE_P(
    PlotKinds, PlotRedrawTest,
    ::testing::Combine(::testing::Values(
        RedrawCase{"ParametricTablePlot",
                   "y_1 = a*(3 + 2*x_1 + 0.5*x_1^2)\na = 1",
                   {"NEWTABLE 'Runs' RUNS=8 x_1 y_1", "ALTERVAL 'Runs' x_1 ROWS 1..8 FIRST 1 LAST 8",
                    "SOLVETABLE 'Runs' 1..8", "NEWPLOT TABLE=PAR1 X=x_1 Y=y_1"},
                   "y_1 = a*(3 + 2*x_1 + 0.5*x_1^2)\na = 3",
                   Qt::Key_F3,
                   PressOk,
                   "SOLVETABLE 'Runs' 1..8"},
        RedrawCase{"ArraysPlot",
                   "DUPLICATE i=1,8\n  x[i] = i\n  y[i] = a*x[i]^2\nEND\na = 1",
                   {"SOLVE", "NEWPLOT TABLE=ARR X=x[i] Y=y[i]"},
                   "DUPLICATE i=1,8\n  x[i] = i\n  y[i] = a*x[i]^2\nEND\na = 2",
                   Qt::Key_F2,
                   nullptr,
                   "SOLVE"},
        RedrawCase{"ArraysPlotOfAMinimum",
                   "DUPLICATE i=1,8\n  x[i] = i\n  y[i] = b*x[i]^2\nEND\nf = (b - a)^2 + 1\na = 1",
                   {"VARINFO B GUESS=0 LOWER=-10 UPPER=10", "MINIMIZE F B", "NEWPLOT TABLE=ARR X=x[i] Y=y[i]"},
                   "DUPLICATE i=1,8\n  x[i] = i\n  y[i] = b*x[i]^2\nEND\nf = (b - a)^2 + 1\na = 3",
                   Qt::Key_F4,
                   MinimiseFOverB,
                   "MINIMIZE F B"},
        RedrawCase{"PropertyPlotOverlay",
                   "s = entropy(Steam, T=T, P=P)\nP = 1000",
                   {"NEWTABLE 'Runs' RUNS=6 T s", "ALTERVAL 'Runs' T ROWS 1..6 FIRST 200 LAST 450",
                    "SOLVETABLE 'Runs' 1..6", "PROPPLOT STEAM TS 1 1000 0", "OVERLAYPLOT 1 TABLE=PAR1 X=s Y=T"},
                   "s = entropy(Steam, T=T, P=P)\nP = 5000",
                   Qt::Key_F3,
                   PressOk,
                   "SOLVETABLE 'Runs' 1..6"}),
                       ::testing::Values(Way::Key, Way::MacroLine, Way::ServedLine)),
    [](const ::testing::TestParamInfo<std::tuple<RedrawCase, Way>>& info) {
      std::ostringstream way;
      PrintTo(std::get<1>(info.param), &way);
      return std::string(std::get<0>(info.param).name) + "By" + way.str();
    });

}  // namespace
