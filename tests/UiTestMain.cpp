// The main() of the window tests: the Qt application exists before any test.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>
#include <QWidget>

#include "platform/qt/ZolApplication.h"
#include "tests/common/FreshStateListener.h"

namespace {

// A key test that ends with a modifier reported down (QTest's Ctrl+A leaves
// the application's modifier state at Ctrl) would have the next test run with
// Ctrl held, which the progress box, the solution window and the help window
// all read; each test starts with the keyboard let go.
class ReleasedKeysListener : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    if (QGuiApplication::queryKeyboardModifiers() == Qt::NoModifier) return;
    QWidget target;
    for (Qt::Key key : {Qt::Key_Control, Qt::Key_Shift, Qt::Key_Alt, Qt::Key_Meta})
      QTest::keyRelease(&target, key, Qt::NoModifier);
  }
};

}  // namespace

int main(int argc, char* argv[]) {
  // The program's own application, whose notify the window tests go through.
  ZolApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  ListenForFreshState();
  ::testing::UnitTest::GetInstance()->listeners().Append(new ReleasedKeysListener);
  return RUN_ALL_TESTS();
}
