// The book's names for what the user sees, held against the widgets: every
// menu path it gives leads through the menus as they read when opened, its
// list of the Preferences pages names, page by page, the controls that page
// shows, and the diagram text dialog offers Format display where it says.
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "diagram/ui/DiagTextDlg.h"
#include "frame/ui/PreferencesDlg.h"
#include "tests/common/UserClicks.h"
#include "tests/diagram_ui/DiagramWindowFixture.h"
#include "tests/help/BookText.h"

namespace {

std::string Plain(QString text) {
  text.remove(QLatin1Char('&')).remove(QStringLiteral("..."));
  return text.section(QLatin1Char('\t'), 0, 0).trimmed().toStdString();
}

std::string WithoutTags(const std::string& html) {
  return UnescapedBookText(std::regex_replace(html, std::regex("<[^>]*>"), ""));
}

// Whether Phrase stands in Text as words of their own, whatever their case.
bool NamesPhrase(const std::string& text, const std::string& phrase) {
  const std::string escaped = std::regex_replace(phrase, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
  return std::regex_search(text, std::regex("(^|[^A-Za-z])" + escaped + "([^A-Za-z]|$)", std::regex::icase));
}

class BookWidgetsTest : public DiagramWindowTest {
 protected:
  void TearDown() override {
    RunState.MacroRecording = false;
    DiagramWindowTest::TearDown();
  }

  // The items of each menu, by path ("File", "Plots > New Plot Window"), as
  // they read once the user has opened the menu.
  void ReadMenus(std::map<std::string, std::set<std::string>>& items) {
    QMenuBar* bar = window->menuBar();
    for (QAction* top : bar->actions()) {
      QMenu* menu = top->menu();
      if (menu == nullptr || !top->isVisible()) continue;
      UserClick(bar, bar->actionGeometry(top).center());
      ASSERT_TRUE(menu->isVisible()) << Plain(top->text());
      const std::string title = Plain(top->text());
      items[""].insert(title);
      for (QAction* item : menu->actions()) {
        if (item->isSeparator()) continue;
        items[title].insert(Plain(item->text()));
        if (QMenu* sub = item->menu())
          for (QAction* subItem : sub->actions())
            if (!subItem->isSeparator()) items[title + " > " + Plain(item->text())].insert(Plain(subItem->text()));
      }
      menu->close();
    }
  }
};

// Every path "Menu > Item" on any page is marked as a menu path and leads to
// an item, with the recording state's File menu counted in.
TEST_F(BookWidgetsTest, EveryMenuPathOfTheBookLeadsToAnItem) {
  std::map<std::string, std::set<std::string>> items;
  ReadMenus(items);
  RunState.MacroRecording = true;
  ReadMenus(items);
  RunState.MacroRecording = false;
  ASSERT_GE(items[""].size(), 8u);
  ASSERT_TRUE(items["File"].contains("Close Macro"));

  static const std::regex kPath(R"re(<span class="menu">([^<]*)</span>)re");
  std::string titles;
  for (const std::string& title : items[""]) titles += (titles.empty() ? "" : "|") + title;
  const std::regex unmarked("(^|[^A-Za-z])(" + titles + ") &gt; ");
  int paths = 0;
  for (const std::filesystem::path& page : BookPagePaths()) {
    const std::string html = FileText(page);
    for (auto it = std::sregex_iterator(html.begin(), html.end(), kPath); it != std::sregex_iterator(); ++it) {
      ++paths;
      const std::string path = UnescapedBookText((*it)[1]);
      std::string reached;
      size_t from = 0;
      while (from <= path.size()) {
        const size_t end = std::min(path.find(" > ", from), path.size());
        const std::string step = path.substr(from, end - from);
        EXPECT_TRUE(items[reached].contains(step))
            << page.filename() << ": \"" << path << "\": " << (reached.empty() ? "the menu bar" : reached)
            << " has no item " << step;
        reached += (reached.empty() ? "" : " > ") + step;
        from = end + 3;
      }
    }
    // A path left unmarked would escape the check above.
    const std::string outside = std::regex_replace(html, kPath, "");
    std::smatch loose;
    EXPECT_FALSE(std::regex_search(outside, loose, unmarked))
        << page.filename() << ": a menu path not marked as one: " << loose.str() << "...";
  }
  EXPECT_GT(paths, 60);
}

// The list of the Preferences pages: one entry per tab, in the tabs' order,
// each naming every check box, button and caption its page shows, and no
// check box of another page.
TEST_F(BookWidgetsTest, ThePreferencesListNamesTheControlsOfEachPage) {
  const std::string html = FileText(std::filesystem::path(ZOL_RESOURCES_DIR) / "help" / "options.htm");
  const size_t start = html.find("<a name=\"preferences\">");
  ASSERT_NE(start, std::string::npos);
  const size_t listStart = html.find("<ul>", start);
  const std::string list = html.substr(listStart, html.find("</ul>", listStart) - listStart);
  static const std::regex kEntry(R"re(<li>([A-Za-z]+): ([\s\S]*?)</li>)re");
  std::vector<std::pair<std::string, std::string>> entries;
  for (auto it = std::sregex_iterator(list.begin(), list.end(), kEntry); it != std::sregex_iterator(); ++it)
    entries.emplace_back((*it)[1], WithoutTags((*it)[2]));

  TPreferencesDlg dialog(window.get(), window->AutoSaveTimer());
  UserShow(&dialog);
  auto* tabs = dialog.findChild<QTabBar*>(QStringLiteral("TabSet"));
  auto* pages = dialog.findChild<QStackedWidget*>();
  ASSERT_NE(tabs, nullptr);
  ASSERT_NE(pages, nullptr);
  ASSERT_EQ(entries.size(), static_cast<size_t>(tabs->count())) << "the book lists another number of pages";
  std::vector<std::vector<std::string>> captions(tabs->count()), boxes(tabs->count());
  for (int tab = 0; tab < tabs->count(); ++tab) {
    UserClick(tabs, tabs->tabRect(tab).center());
    QWidget* page = pages->currentWidget();
    ASSERT_TRUE(page->isVisible());
    EXPECT_EQ(entries[tab].first, Plain(tabs->tabText(tab))) << "page " << tab + 1;
    for (QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
      if (qobject_cast<QCheckBox*>(button) == nullptr && qobject_cast<QRadioButton*>(button) == nullptr &&
          button->text().isEmpty())
        continue;  // the arrows of a spin pair
      captions[tab].push_back(Plain(button->text()));
      if (qobject_cast<QCheckBox*>(button) != nullptr) boxes[tab].push_back(Plain(button->text()));
    }
    // Captions, not the values the boxes show or the units beside a size.
    for (QLabel* label : page->findChildren<QLabel*>())
      if (label->objectName().isEmpty() && Plain(label->text()).size() > 2) captions[tab].push_back(Plain(label->text()));
    EXPECT_GE(captions[tab].size(), 3u) << entries[tab].first;
  }
  for (int tab = 0; tab < tabs->count(); ++tab) {
    const auto& [name, text] = entries[tab];
    for (const std::string& caption : captions[tab])
      EXPECT_TRUE(NamesPhrase(text, caption)) << "the book's " << name << " page does not name " << caption;
    for (int other = 0; other < tabs->count(); ++other) {
      if (other == tab) continue;
      for (const std::string& box : boxes[other])
        EXPECT_FALSE(box.size() > 6 && NamesPhrase(text, box))
            << "the book's " << name << " page names " << box << ", which is on the " << entries[other].first << " page";
    }
  }
}

// "Format display, shown beside Edit only while Use string list is ticked":
// the box is there for an input field of a string variable whose list is
// ticked, and for no other field.
TEST_F(BookWidgetsTest, FormatDisplayIsOfferedWhereThePageSays) {
  const std::string page = WithoutTags(FileText(std::filesystem::path(ZOL_RESOURCES_DIR) / "help" / "diagram.htm"));
  ASSERT_TRUE(NamesPhrase(page, "Format display, shown beside Edit only while Use string list is ticked"))
      << "the page does not say where Format display is offered";
  TypeLines({QStringLiteral("G$ = Gas$"), QStringLiteral("x = y + 1")});
  Compile();
  struct Case {
    uint8_t kind;
    const char* variable;
    bool offered;  // once the second box is ticked
  } cases[] = {{kInputField, "Gas$", true}, {kInputField, "y", false}, {kOutputField, "x", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variable);
    DiagramText& item = Field(c.kind, c.variable);
    TDiagTextDlg dialog(TheDiagram(), 0, &item, false, window.get());
    UserShow(&dialog);
    if (dialog.ShowUnitsB->isVisible()) {
      EXPECT_EQ(Plain(dialog.ShowUnitsB->text()), c.offered ? "Use string list" : "Include units");
      UserSetChecked(dialog.ShowUnitsB, false);
      EXPECT_FALSE(dialog.DrawSubsB->isVisible());
      UserSetChecked(dialog.ShowUnitsB, true);
    }
    EXPECT_EQ(dialog.DrawSubsB->isVisible(), c.offered);
    if (c.offered) {
      EXPECT_EQ(Plain(dialog.DrawSubsB->text()), "Format display");
      EXPECT_TRUE(dialog.EditButton->isVisible());
    }
  }
}

}  // namespace
