// Child windows on a real desktop: what a command shows lies in the visible
// document area and in front, whatever place a document remembered.
#include <fstream>

#include "documents/ui/WindowPlacementQt.h"
#include "frame/ChildWindows.h"
#include "frame/DocumentCommands.h"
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
  TGForm* Slot(int32_t slot) const { return dynamic_cast<TGForm*>(ChildWindows[static_cast<size_t>(slot)]); }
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
  DocumentSaved = true;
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

}  // namespace
