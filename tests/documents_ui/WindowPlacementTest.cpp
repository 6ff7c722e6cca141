// The child windows stand where the saved document had them.
#include <QMdiSubWindow>

#include "documents/DocumentFiles.h"
#include "frame/ChildWindows.h"
#include "tests/documents_ui/DocumentWindowFixture.h"

namespace {

class WindowPlacementTest : public DocumentWindowTest {};

TEST_F(WindowPlacementTest, ADocumentPutsItsWindowsBackWhereTheyStood) {
  TypeEquations(QStringLiteral("x = 1"));
  auto* equations = dynamic_cast<QMdiSubWindow*>(ChildWindows[kEquationsSlot]);
  ASSERT_NE(equations, nullptr);
  equations->showNormal();
  equations->setGeometry(30, 50, 400, 300);
  QApplication::processEvents();
  const QRect saved = equations->geometry();
  const std::filesystem::path file = folder / "placed.zol";
  ASSERT_TRUE(SaveDocument(file, false, false, false));

  equations->setGeometry(5, 5, 200, 120);
  ASSERT_TRUE(OpenDocument(file));
  QApplication::processEvents();
  equations = dynamic_cast<QMdiSubWindow*>(ChildWindows[kEquationsSlot]);
  ASSERT_NE(equations, nullptr);
  EXPECT_EQ(equations->geometry(), saved);
  EXPECT_TRUE(equations->isVisible());
  EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("x = 1"));
}

}  // namespace
