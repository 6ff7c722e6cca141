// The textbook menu on the main menu bar.
#include "frame/ui/TextbookMenu.h"

#include <QMenu>
#include <QMenuBar>

#include <fstream>

#include "foundation/MessageIds.h"
#include "frame/UserLibraries.h"
#include "tests/frame_ui/MainWindowFixture.h"

namespace {

class TextbookMenuTest : public MainWindowFixture {
 protected:
  QMenu* Menu() const { return window->menuBar()->findChild<QMenu*>(QStringLiteral("TextbookMenu")); }
  void Load(const std::string& content) {
    TextbookFile = folder / "BOOK.TXB";
    std::ofstream(TextbookFile, std::ios::binary) << content;
    AddTextBookMenu();
  }
};

TEST_F(TextbookMenuTest, ChaptersBecomeItemsAndAWrongFormatAddsNoMenu) {
  Load("Heat\r\n1\r\na\r\nb\r\nc\r\n\r\n>Conduction\r\np|p.zol|\r\n>Convection\r\n");
  ASSERT_NE(Menu(), nullptr);
  EXPECT_EQ(Menu()->title(), QStringLiteral("Heat"));
  ASSERT_EQ(Menu()->actions().size(), 2);
  EXPECT_EQ(Menu()->actions()[1]->text(), QStringLiteral("Convection"));
  EXPECT_EQ(Menu()->actions()[1]->data().toInt(), 2);
  EXPECT_TRUE(platform.boxes.empty());

  // A second textbook replaces the first; a wrong one leaves none.
  Load("Heat\r\n2\r\n");
  EXPECT_EQ(window->menuBar()->findChildren<QMenu*>(QStringLiteral("TextbookMenu")).size(), 0);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, "Incorrect textbook file format.");
}

}  // namespace
