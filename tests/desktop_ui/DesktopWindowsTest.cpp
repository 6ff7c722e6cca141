// Child windows on a real desktop: what a command shows lies in the visible
// document area and in front, whatever place a document remembered.
#include <QCheckBox>
#include <QProcess>
#include <algorithm>
#include <fstream>

#include "documents/DocumentFiles.h"
#include "documents/PrintEngine.h"
#include "documents/ui/PreviewDlg.h"
#include "documents/ui/PrintDlg.h"
#include "documents/ui/WindowPlacementQt.h"
#include "frame/ChildWindows.h"
#include "frame/DocumentCommands.h"
#include "plots/ui/PlotForm.h"
#include "tests/common/Patience.h"
#include "tests/desktop_ui/DesktopFixture.h"

namespace {

class DesktopWindowsTest : public DesktopTest {
 protected:
  void ExpectShownChildrenInView() {
    const QRect room = Workspace();
    for (QMdiSubWindow* child : ShownChildren()) {
      EXPECT_TRUE(room.contains(child->geometry()))
          << child->windowTitle().toStdString() << " at (" << child->x() << "," << child->y() << ") "
          << child->width() << "x" << child->height() << " outside " << room.width() << "x" << room.height();
      EXPECT_GT(child->widget() != nullptr ? child->widget()->width() : 1, 0) << child->windowTitle().toStdString();
    }
  }
  TGForm* Slot(int32_t slot) const { return dynamic_cast<TGForm*>(Children.ChildWindows[static_cast<size_t>(slot)]); }
};

TEST_F(DesktopWindowsTest, NewParametricTableIsShownWholeAndInFront) {
  TypeEquations(QStringLiteral("x=3\ny=x^2"));
  MakeParametricTable();
  TGForm* table = Slot(kParametricSlot);
  ASSERT_NE(table, nullptr);
  QTest::qWait(50);
  EXPECT_TRUE(table->isVisible());
  EXPECT_EQ(window->MdiArea()->activeSubWindow(), table);
  // Both columns and all ten runs fit: the window is at least as large as
  // its grid.
  EXPECT_GE(table->widget()->width(), 3 * 60);
  EXPECT_GE(table->widget()->height(), 10 * 18);
  ExpectShownChildrenInView();

  // Hidden and asked for again by its shortcut, it comes back in view.
  table->Hide();
  Press(Qt::Key_T, Qt::ControlModifier);
  EXPECT_TRUE(table->isVisible());
  EXPECT_EQ(window->MdiArea()->activeSubWindow(), table);
  ExpectShownChildrenInView();
}

// Places stored by a document made on a larger screen, or at another scale.
struct StoredPlaceCase {
  const char* name;
  int16_t left, top, right, bottom;
};
void PrintTo(const StoredPlaceCase& c, std::ostream* os) { *os << c.name; }

class StoredPlaceTest : public DesktopWindowsTest, public ::testing::WithParamInterface<StoredPlaceCase> {};

TEST_P(StoredPlaceTest, EquationsWindowComesBackInViewWithItsShortcut) {
  const StoredPlaceCase& stored = GetParam();
  TGForm* equations = Slot(kEquationsSlot);
  PlacementRec record{};
  record.rect = {stored.left, stored.top, stored.right, stored.bottom};
  PlaceWindow(equations, record, true);
  equations->Hide();
  Slot(kSolutionSlot)->ShowInFront();
  Press(Qt::Key_E, Qt::ControlModifier);
  EXPECT_TRUE(equations->isVisible());
  EXPECT_EQ(window->MdiArea()->activeSubWindow(), equations);
  ExpectShownChildrenInView();
}

INSTANTIATE_TEST_SUITE_P(Places, StoredPlaceTest,
                         ::testing::Values(StoredPlaceCase{"FarRightAndBelow", 2400, 1500, 3000, 1900},
                                           StoredPlaceCase{"HalfOffTheRightEdge", 1300, 100, 2100, 500},
                                           StoredPlaceCase{"LargerThanTheScreen", 10, 50, 3200, 2400},
                                           StoredPlaceCase{"AboveAndLeft", -900, -700, -100, -100}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

TEST_F(DesktopWindowsTest, ResultAndCheckWindowsOfTheEarlierDocumentCloseOnOpen) {
  TypeEquations(QStringLiteral("x=3\ny=x^2"));
  Press(Qt::Key_F2);
  ASSERT_TRUE(Slot(kSolutionSlot)->isVisible());
  Press(Qt::Key_F8);
  ASSERT_NE(Slot(kDebugSlot), nullptr);
  ASSERT_TRUE(Slot(kDebugSlot)->isVisible());

  // The next document's compile error comes up while it is being opened.
  const std::filesystem::path other = folder / "other.txt";
  std::ofstream(other) << "a=1b=2\n";
  RunState.DocumentSaved = true;
  std::vector<std::string> upDuringBox;
  WhenModal([this, &upDuringBox](QWidget* box) {
    for (QMdiSubWindow* child : ShownChildren())
      if (child != Slot(kEquationsSlot)) upDuringBox.push_back(child->windowTitle().toStdString());
    qobject_cast<QDialog*>(box)->reject();
  });
  // Opened from a running event loop, as a menu command is.
  QTimer::singleShot(0, window.get(), [other] { OpenFileName(other); });
  QTest::qWait(300);
  EXPECT_TRUE(upDuringBox.empty()) << upDuringBox.front();
  for (int32_t slot : {kSolutionSlot, kResidualsSlot, kFormattedSlot, kDebugSlot})
    EXPECT_TRUE(Slot(slot) == nullptr || !Slot(slot)->isVisible()) << "window of slot " << slot << " still up";
}

// A document whose table and plot windows were stored beyond this screen
// (saved on a larger one, or at another scale) opens with them inside the
// document area, whether it is opened from the menu or given at start-up,
// before the main window is on the screen.
TEST_F(DesktopWindowsTest, WindowsStoredBeyondTheScreenOpenInsideIt) {
  MakeQuadraticPlot();
  const std::filesystem::path document = folder / "far.ZOL";
  for (const int32_t slot : {kParametricSlot, kPlotSlot}) {
    TGForm* form = Slot(slot);
    ASSERT_NE(form, nullptr);
    form->ShowInFront();
    form->setGeometry(Workspace().width() - 80, Workspace().height() - 60, 700, 500);
  }
  ASSERT_TRUE(SaveDocument(document, false, false, false));
  for (const bool shownFirst : {true, false}) {
    StartAgainWith(document, shownFirst);
    QTest::qWaitFor([this] { return Slot(kPlotSlot) != nullptr && Slot(kPlotSlot)->isVisible(); }, Patience(3000));
    QTest::qWait(100);
    SCOPED_TRACE(shownFirst ? "opened from the menu" : "opened before the main window showed");
    ASSERT_NE(Slot(kParametricSlot), nullptr);
    EXPECT_TRUE(Slot(kParametricSlot)->isVisible());
    ExpectShownChildrenInView();
  }
}

// An opened document's solution comes with its residuals: the Residuals
// window shows them, and Print offers them as it offers the solution.
TEST_F(DesktopWindowsTest, PrintOffersTheResidualsOfAnOpenedSolution) {
  TypeEquations(QStringLiteral("x=3\ny=x^2+1"));
  Press(Qt::Key_F2);
  ASSERT_TRUE(RunState.SolutionAvailable);
  const std::filesystem::path document = folder / "solved.ZOL";
  ASSERT_TRUE(SaveDocument(document, false, false, false));
  StartAgain();
  OpenAsTheMenuDoes(document);
  ASSERT_TRUE(QTest::qWaitFor([this] { return Slot(kSolutionSlot) != nullptr && Slot(kSolutionSlot)->isVisible(); },
                              Patience(3000)));
  bool seen = false;
  WhenModal([&seen](QWidget* modal) {
    auto* dialog = qobject_cast<TPrintDlg*>(modal);
    if (dialog == nullptr) return ADD_FAILURE() << "not the Print dialog";
    seen = true;
    EXPECT_TRUE(dialog->Box(kSolutionTag)->isEnabled());
    EXPECT_TRUE(dialog->Box(kResidualsTag)->isEnabled()) << "the residuals of the opened solution are greyed";
    QTimer::singleShot(0, dialog, [dialog] { Click(dialog->CancelBtn); });
  });
  Press(Qt::Key_P, Qt::ControlModifier);
  EXPECT_TRUE(QTest::qWaitFor([&seen] { return seen; }, Patience(3000)));
  // What Print offered, the Residuals window shows.
  Press(Qt::Key_R, Qt::ControlModifier);
  ASSERT_NE(Slot(kResidualsSlot), nullptr);
  EXPECT_TRUE(Slot(kResidualsSlot)->isVisible());
}

// Notes, for each paint of a widget, whether a print job was running: a
// plot painted during a job shows only its background.
class PaintWatch : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++paints;
      lastDuringPrint = PrintState.Printing;
    }
    return false;
  }
  int paints = 0;
  bool lastDuringPrint = false;
};

// After a print preview of the plot window, the plot is drawn again without
// a click, and the keyboard is back with the window that had it.
TEST_F(DesktopWindowsTest, APlotIsRedrawnAndTheKeyboardComesBackAfterAPreview) {
  MakeQuadraticPlot();
  TGForm* plot = Slot(kPlotSlot);
  ASSERT_NE(plot, nullptr);
  plot->ShowInFront();
  QWidget* canvas = plot->findChild<QWidget*>(QStringLiteral("PlotCanvas"));
  ASSERT_NE(canvas, nullptr);
  QTest::qWaitFor([canvas] { return canvas->isVisible(); }, Patience(2000));
  Click(canvas, QPoint(5, 5));
  ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == window.get(); }, Patience(2000)));
  QWidget* had = QApplication::focusWidget();
  ASSERT_NE(had, nullptr);
  PaintWatch watch;
  canvas->installEventFilter(&watch);

  int pages = 0;
  QTimer answer;
  answer.setInterval(10);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    TPreviewDlg* preview = ThePreviewDlg();
    if (preview == nullptr || !preview->isVisible() || PrintJob.PreviewState != kPreviewWaiting) return;
    ++pages;
    Click(preview->CancelBtn);
  });
  answer.start();
  WhenModal([](QWidget* modal) {
    auto* dialog = qobject_cast<TPrintDlg*>(modal);
    if (dialog == nullptr) return ADD_FAILURE() << "not the Print dialog";
    ASSERT_TRUE(Activated(dialog));
    if (!dialog->Box(kPlotTag)->isChecked()) Click(dialog->Box(kPlotTag));
    Click(dialog->PreviewButton);
    // Back in the dialog once the preview is done with.
    QTimer::singleShot(0, dialog, [dialog] {
      if (dialog->isVisible()) Click(dialog->CancelBtn);
    });
  });
  window->RunCommand(QStringLiteral("Print1"));
  answer.stop();
  EXPECT_GE(pages, 1) << "no preview page";
  ASSERT_FALSE(PrintState.Printing);
  EXPECT_TRUE(QTest::qWaitFor([&watch] { return watch.paints > 0 && !watch.lastDuringPrint; }, Patience(2000)))
      << "the plot was last painted during the print, blank, and not since";
  EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == window.get(); }, Patience(2000)))
      << "no ZOL window is active after the preview";
  EXPECT_TRUE(QTest::qWaitFor([had] { return QApplication::focusWidget() == had; }, Patience(2000)))
      << "the keyboard is not back with the plot window";
  canvas->removeEventFilter(&watch);
}

}  // namespace

namespace {

// The client windows as the window manager stacks them, bottom first.
std::vector<WId> StackedWindows() {
  QProcess xprop;
  xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
  std::vector<WId> ids;
  if (!xprop.waitForFinished(Patience(5000))) return ids;
  const QString text = QString::fromLatin1(xprop.readAllStandardOutput());
  const qsizetype hash = text.indexOf(QLatin1Char('#'));
  if (hash < 0) return ids;
  for (const QString& id : text.mid(hash + 1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    bool ok = false;
    const WId value = id.trimmed().toULongLong(&ok, 16);
    if (ok) ids.push_back(value);
  }
  return ids;
}

// Whether Top's window stands above Below's in the window manager's stack.
bool StackedAbove(const QWidget* top, const QWidget* below) {
  const std::vector<WId> ids = StackedWindows();
  const auto upper = std::find(ids.begin(), ids.end(), top->window()->winId());
  const auto lower = std::find(ids.begin(), ids.end(), below->window()->winId());
  return upper != ids.end() && lower != ids.end() && upper > lower;
}

class DesktopPreviewTest : public DesktopTest {};

// Pages enough for three: the preview goes Next, Back and Next again, and
// every page it shows stands in front of the main window and has the
// keyboard, so that its buttons and keys reach it.
TEST_F(DesktopPreviewTest, EveryPageOfThePreviewStandsInFrontOfTheMainWindow) {
  if (QProcess::execute(QStringLiteral("xprop"), {QStringLiteral("-version")}) != 0) GTEST_SKIP() << "no xprop";
  QString text;
  for (int i = 1; i <= 150; ++i) text += QStringLiteral("y%1 = %1\n").arg(i);
  TypeEquations(text);
  struct SeenRec {
    int32_t page;
    bool active, above;
  };
  std::vector<SeenRec> seen;
  // The answers, page by page: Next, Back, Next, then Cancel.
  const std::vector<const char*> answers = {"NextBtn", "BackBtn", "NextBtn", "CancelBtn"};
  QTimer answer;
  answer.setInterval(20);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    TPreviewDlg* preview = ThePreviewDlg();
    if (preview == nullptr || !preview->Waiting() || PrintJob.PreviewState != kPreviewWaiting ||
        seen.size() >= answers.size())
      return;
    answer.stop();
    // What the user sees: the page has the keyboard and stands above the
    // main window in the window manager's stack.
    const bool active = Activated(preview);
    QTest::qWait(100);
    seen.push_back({PrintJob.PrintPageNumber, active, StackedAbove(preview, window.get())});
    Click(preview->findChild<QPushButton*>(QString::fromLatin1(answers[seen.size() - 1])));
    answer.start();
  });
  WhenModal([&answer](QWidget* modal) {
    auto* dialog = qobject_cast<TPrintDlg*>(modal);
    if (dialog == nullptr) return ADD_FAILURE() << "not the Print dialog";
    ASSERT_TRUE(Activated(dialog));
    UserSetChecked(dialog->Box(kEquationsTag), true);
    answer.start();
    QTimer::singleShot(0, dialog, [dialog] {
      Click(dialog->PreviewButton);
      Click(dialog->CancelBtn);
    });
  });
  Press(Qt::Key_P, Qt::ControlModifier);
  answer.stop();
  ASSERT_EQ(seen.size(), answers.size());
  const std::vector<int32_t> pages = {1, 2, 1, 2};
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE("answer " + std::to_string(i + 1));
    EXPECT_EQ(seen[i].page, pages[i]);
    EXPECT_TRUE(seen[i].active) << "the preview has not the keyboard";
    EXPECT_TRUE(seen[i].above) << "the preview is behind the main window";
  }
  EXPECT_FALSE(PrintState.Printing);
  EXPECT_EQ(ThePreviewDlg(), nullptr);
}

}  // namespace
