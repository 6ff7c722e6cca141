// Pictures of the result windows and of property plots on a real desktop,
// kept beside the test program for whoever looks at a run, and the geometry
// of their texts: nothing outside its window, nothing written over another.
#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <algorithm>

#include "frame/ChildWindows.h"
#include "language/FunctionInfo.h"
#include "plots/PlotModel.h"
#include "plots/ui/PlotForm.h"
#include "plots/ui/PropPlotDlg.h"
#include "results/ui/FormattedForm.h"
#include "results/ui/ResidualsView.h"
#include "results/ui/SolutionForm.h"
#include "results/ui/SolutionView.h"
#include "solver/ui/DebugForm.h"
#include "tests/desktop_ui/DesktopFixture.h"

namespace {

// An ideal Rankine cycle on Steam.
const char* const kRankine =
    "P[1]=10\nx[1]=0\nh[1]=enthalpy(Steam,P=P[1],x=x[1])\nv[1]=volume(Steam,P=P[1],x=x[1])\n"
    "s[1]=entropy(Steam,P=P[1],x=x[1])\nP[2]=8000\nw_p=v[1]*(P[2]-P[1])\nh[2]=h[1]+w_p\nP[3]=P[2]\nT[3]=500\n"
    "h[3]=enthalpy(Steam,T=T[3],P=P[3])\ns[3]=entropy(Steam,T=T[3],P=P[3])\nP[4]=P[1]\ns[4]=s[3]\n"
    "h[4]=enthalpy(Steam,P=P[4],s=s[4])\nq_in=h[3]-h[2]\nw_t=h[3]-h[4]\neta=(w_t-w_p)/q_in";

class WindowPicturesTest : public DesktopTest {
 protected:
  static void Keep(QWidget& widget, const QString& name) {
    QDir().mkpath(QStringLiteral(ZOL_ARTIFACTS_DIR));
    widget.grab().save(QStringLiteral(ZOL_ARTIFACTS_DIR "/") + name + QStringLiteral(".png"));
  }
  // The texts of a result view: each inside the visible width, and none
  // reaching into another on the same line.
  static void ExpectTextsApart(const std::vector<DrawOpRec>& ops, int width, const std::string& window) {
    std::vector<const DrawOpRec*> texts;
    for (const DrawOpRec& op : ops)
      if (op.Kind == DrawOpKind::Text && !op.Text.empty()) texts.push_back(&op);
    ASSERT_FALSE(texts.empty()) << window;
    for (const DrawOpRec* text : texts) {
      EXPECT_GE(text->X, 0) << window << ": " << text->Text;
      EXPECT_LE(text->X + text->Width, width) << window << ": " << text->Text << " is cut off";
      for (const DrawOpRec* other : texts) {
        if (other == text || other->Y != text->Y || other->X <= text->X) continue;
        EXPECT_LE(text->X + text->Width, other->X) << window << ": " << text->Text << " runs into " << other->Text;
      }
    }
  }
  // A window that opened as large as its content needs no scrolling, unless
  // it already takes the whole document area that way.
  void ExpectWholeContent(QAbstractScrollArea& view, const std::string& window) {
    const QWidget* form = view.parentWidget();
    ASSERT_NE(form, nullptr) << window;
    const QRect room = Workspace();
    EXPECT_TRUE(view.horizontalScrollBar()->maximum() == 0 || form->width() >= room.width())
        << window << " is " << form->width() << " wide and still scrolls across";
    EXPECT_TRUE(view.verticalScrollBar()->maximum() == 0 || form->height() >= room.height())
        << window << " is " << form->height() << " high and still scrolls down";
    EXPECT_TRUE(room.contains(form->geometry())) << window;
  }
};

TEST_F(WindowPicturesTest, RankineSolutionResidualsAndVariableInformation) {
  // The cycle written with plain names, so that all its variables and their
  // units stand in the Solution window.
  TypeEquations(QString::fromLatin1(kRankine).replace(QLatin1Char('['), QLatin1Char('_')).remove(QLatin1Char(']')));
  Press(Qt::Key_F2);
  auto* solution = dynamic_cast<TSolutionForm*>(Children.ChildWindows[kSolutionSlot]);
  ASSERT_NE(solution, nullptr);
  ASSERT_TRUE(solution->isVisible());
  QTest::qWait(50);
  Keep(*solution, QStringLiteral("solution"));
  auto* solutionView = solution->findChild<SolutionView*>();
  ASSERT_NE(solutionView, nullptr);
  ExpectTextsApart(solutionView->LastOps(), solutionView->viewport()->width(), "Solution");
  ExpectWholeContent(*solutionView, "Solution");


  Press(Qt::Key_R, Qt::ControlModifier);
  auto* residuals = dynamic_cast<QWidget*>(Children.ChildWindows[kResidualsSlot]);
  ASSERT_NE(residuals, nullptr);
  ASSERT_TRUE(residuals->isVisible());
  QTest::qWait(50);
  Keep(*residuals, QStringLiteral("residuals"));
  const auto* residualsView = residuals->findChild<ResidualsView*>();
  ASSERT_NE(residualsView, nullptr);
  ExpectTextsApart(residualsView->LastOps(), residualsView->viewport()->width(), "Residuals");

  // Variable Information: every heading whole, every row of the problem shown.
  bool seen = false;
  WhenModal([&seen](QWidget* dialog) {
    seen = true;
    QTest::qWait(50);
    Keep(*dialog, QStringLiteral("variable-information"));
    auto* grid = dialog->findChild<QTableWidget*>();
    if (grid == nullptr) {
      ADD_FAILURE() << "no grid";
    } else {
      for (int column = 0; column < grid->columnCount(); ++column)
        EXPECT_GE(grid->columnWidth(column), grid->horizontalHeader()->sectionSizeHint(column)) << column;
      const int rowsShown = grid->viewport()->height() / grid->verticalHeader()->defaultSectionSize();
      EXPECT_GE(rowsShown, grid->rowCount());
    }
    PressIn(dialog, Qt::Key_Escape);
  });
  Press(Qt::Key_F9);
  QTest::qWait(50);
  EXPECT_TRUE(seen);

  // A later solve with three times as many variables needs more room.
  QString more;
  for (int i = 1; i <= 60; ++i) more += QStringLiteral("a_%1=%1\n").arg(i);
  TypeEquations(more);
  Press(Qt::Key_F2);
  ASSERT_TRUE(solution->isVisible());
  QTest::qWait(50);
  ExpectWholeContent(*solutionView, "Solution of the later solve");
}

// The typeset equations and the units check of the cycle open as large as
// their text.
TEST_F(WindowPicturesTest, RankineFormattedEquationsAndCheckUnits) {
  TypeEquations(QString::fromLatin1(kRankine));
  Press(Qt::Key_F, Qt::ControlModifier);
  auto* formatted = dynamic_cast<TFormattedForm*>(Children.ChildWindows[kFormattedSlot]);
  ASSERT_NE(formatted, nullptr);
  ASSERT_TRUE(formatted->isVisible());
  QTest::qWait(50);
  Keep(*formatted, QStringLiteral("formatted-equations"));
  ExpectWholeContent(*formatted->View(), "Formatted Equations");

  Press(Qt::Key_F8);
  auto* check = dynamic_cast<TDebugForm*>(Children.ChildWindows[kDebugSlot]);
  ASSERT_NE(check, nullptr);
  ASSERT_TRUE(check->isVisible());
  EXPECT_EQ(check->Mode, kCheckUnitsMode);
  QTest::qWait(50);
  Keep(*check, QStringLiteral("check-units"));
  ExpectWholeContent(*check->View, "Check Units");
}

// Property plots of Steam, drawn in the plot window at two sizes: every text
// the plot engine writes lies inside the drawing.
struct PlotCase {
  const char* name;
  int diagram;
};
void PrintTo(const PlotCase& c, std::ostream* os) { *os << c.name; }

class PropertyPlotPicturesTest : public WindowPicturesTest, public ::testing::WithParamInterface<PlotCase> {
 protected:
  void TearDown() override {
    RunPropPlotDlg = nullptr;
    WindowPicturesTest::TearDown();
  }
};

TEST_P(PropertyPlotPicturesTest, TextsLieInsideTheDrawingAtEitherSize) {
  const PlotCase& c = GetParam();
  RunPropPlotDlg = [&c](TPropPlotDlg& dialog) -> int {
    const std::vector<std::string> names = SubstanceNamesAlphabetical();
    const auto steam = std::find(names.begin(), names.end(), "Steam");
    if (steam == names.end()) {
      ADD_FAILURE() << "no Steam";
      return QDialog::Rejected;
    }
    dialog.show();
    EXPECT_TRUE(Activated(&dialog));
    QListWidgetItem* item = dialog.ListBox1->item(static_cast<int>(steam - names.begin()));
    dialog.ListBox1->scrollToItem(item);
    Click(dialog.ListBox1->viewport(), dialog.ListBox1->visualItemRect(item).center());
    Click(dialog.TypeButtons[static_cast<size_t>(c.diagram)]);
    Click(dialog.OKBtn);
    return dialog.result();
  };
  window->RunCommand(QStringLiteral("PropertyPlot1"));
  ASSERT_EQ(PlotsState.PlotList.size(), 1u);
  TPlotForm* form = PlotForm();
  ASSERT_NE(form, nullptr);
  const MPR& plot = *PlotsState.PlotList[0];
  for (const QSize size : {QSize(640, 480), QSize(1100, 800)}) {
    form->ShowInFront();
    form->resize(size);
    QTest::qWait(100);
    // The canvas takes the size of what was drawn one turn after the
    // drawing; on a busy machine that turn can come after the wait, so draw
    // until drawing and canvas agree.
    QWidget* drawing = form->Canvas;
    QSize drawn;
    QTRY_VERIFY_WITH_TIMEOUT((drawn = drawing->size(), drawing->repaint(), QCoreApplication::processEvents(),
                              drawing->size() == drawn),
                             5000);
    Keep(*form, QStringLiteral("%1-%2x%3").arg(QLatin1String(c.name)).arg(size.width()).arg(size.height()));
    for (const PlotText& text : plot.Texts) {
      EXPECT_GE(text.Left, 0) << text.Text;
      EXPECT_GE(text.Top, 0) << text.Text;
      EXPECT_LE(text.Right, drawing->width()) << text.Text << " is cut off at " << size.width();
      EXPECT_LE(text.Bottom, drawing->height()) << text.Text << " is cut off at " << size.height();
      // The opaque value labels written across the page stay off the axes
      // and off each other.
      if (!text.Opaque || text.Orientation != 0 || text.Size != 9) continue;
      // A measured height counts points as pixels (x 96/72); the text's own
      // box is that much lower.
      const auto inked = [](const PlotText& t) {
        return QRect(t.Left, t.Top, t.Right - t.Left, (t.Bottom - t.Top - 1) * 72 / 96);
      };
      const QRect box = inked(text);
      EXPECT_TRUE(QRect(QPoint(plot.XLeft, plot.YTop), QPoint(plot.XRight, plot.YBottom)).contains(box))
          << text.Text << " covers the frame";
      for (const PlotText& other : plot.Texts) {
        if (&other == &text || !other.Opaque || other.Orientation != 0 || other.Size != 9) continue;
        EXPECT_FALSE(box.intersects(inked(other)))
            << text.Text << " covers " << other.Text;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Steam, PropertyPlotPicturesTest,
                         ::testing::Values(PlotCase{"Ts", kDiagramTs}, PlotCase{"Tv", kDiagramTv},
                                           PlotCase{"Pv", kDiagramPv}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
