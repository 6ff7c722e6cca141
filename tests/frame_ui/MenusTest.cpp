// The menus' opening rules on the real main window, and the Tolerances and
// Specify Unit System dialogs driven as a user would.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QMenu>
#include <QMenuBar>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <tuple>

#include "diagram/DiagramContent.h"
#include "documents/MacroRecorder.h"
#include "foundation/SolverSettings.h"
#include "foundation/UnitSettings.h"
#include "frame/ui/HelpWindow.h"
#include "frame/ui/SettingsDialogs.h"
#include "results/ui/SolutionForm.h"
#include "tests/common/FileText.h"
#include "tests/frame_ui/MainWindowFixture.h"

namespace {

class MenusTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    InstallMacroWindowLines(&lines);
  }
  void TearDown() override {
    RunState.MacroRecording = false;
    InstallMacroWindowLines(nullptr);
    MainWindowFixture::TearDown();
  }
  QAction* Item(const char* name) const { return window->Command(QLatin1String(name)); }
  bool Enabled(const char* name) const { return Item(name)->isEnabled(); }
  // Runs Act on the dialog of type T once it is up, while Command runs.
  template <typename T>
  void WithDialog(const char* command, std::function<void(T*)> act) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      seen = true;
      act(dialog);
    });
    window->RunCommand(QLatin1String(command));
    EXPECT_TRUE(seen) << command;
  }
  PlainMacroLines lines;
};

TEST_F(MenusTest, EditMenuFollowsTheActiveWindow) {
  RunState.ResidualsAvailable = true;
  Children.ChildWindows[kResidualsSlot]->Show();
  Children.ActiveChild = Children.ChildWindows[kResidualsSlot];
  window->Edit1Click();
  EXPECT_TRUE(Enabled("Copy1"));
  EXPECT_EQ(Item("Copy1")->text(), QStringLiteral("&Copy Residual Window"));
  EXPECT_EQ(Item("SelectAll1")->text(), QStringLiteral("&Select Display"));
  for (const char* name : {"Undo1", "Cut1", "Clear1"}) EXPECT_FALSE(Enabled(name)) << name;
  Children.ActiveChild = nullptr;
  window->Edit1Click();
  for (const char* name : {"Undo1", "Cut1", "Copy1", "Paste1", "Clear1", "SelectAll1", "InsertModifyArray1"})
    EXPECT_FALSE(Enabled(name)) << name;
}

TEST_F(MenusTest, ShowingAWindowIsRecorded) {
  RunState.MacroRecording = true;
  RunState.SolutionAvailable = true;
  window->RunCommand(QStringLiteral("Solution1"));
  ASSERT_FALSE(lines.lines.empty());
  EXPECT_EQ(lines.lines.back(), "Show Solution");
}

TEST_F(MenusTest, ItemsOfUnbuiltSubsystemsStayDisabled) {
  window->Idle();
  for (const char* name : {"ShowDiagramToolBar", "XYPlot1", "ModifyPlot1", "LinearRegression1", "ZOLwebsite1"}) {
    ASSERT_NE(Item(name), nullptr) << name;
    EXPECT_FALSE(Enabled(name)) << name;
  }
  EXPECT_EQ(Item("ZOLManualAcrobat1")->text(), QStringLiteral("ZOL &Manual (PDF)"));
  EXPECT_TRUE(Enabled("StandAlone1"));
}

TEST_F(MenusTest, ToleranceChangeRecordsItsLineAndReadsBack) {
  RunState.MacroRecording = true;
  WithDialog<TStopCritDlg>("StopCriteria1", [](TStopCritDlg* dialog) {
    const char* texts[4] = {"100", "1E-8", "1E-10", "60"};
    for (int i = 0; i < 4; ++i) dialog->Edits[i]->setText(QLatin1String(texts[i]));
    UserClick(dialog->OKBtn);
  });
  EXPECT_EQ(StopCriteria, (StopCriteriaRec{1E-8L, 1E-10L, 100, 60}));
  ASSERT_FALSE(lines.lines.empty());
  EXPECT_EQ(lines.lines.back(), "StopCrit  It=100  Time=60  Res=1e-08  Var=1e-10");
}

TEST_F(MenusTest, UnreadableToleranceKeepsTheDialogAndCancelRestores) {
  const StopCriteriaRec before = StopCriteria;
  bool stillOpen = false;
  QString selected;
  WithDialog<TStopCritDlg>("StopCriteria1", [&](TStopCritDlg* dialog) {
    dialog->Edits[0]->setText(QStringLiteral("100"));
    dialog->Edits[3]->setText(QStringLiteral("x"));
    NextSecond();
    UserClick(dialog->OKBtn);
    stillOpen = dialog->isVisible();
    selected = dialog->Edits[3]->selectedText();
    UserClick(dialog->CancelBtn);
  });
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(selected, QStringLiteral("x"));
  EXPECT_FALSE(platform.beeps.empty());
  EXPECT_EQ(StopCriteria, before);
  EXPECT_TRUE(lines.lines.empty());
}

// A limit or tolerance that no solve can use (no iterations, no time, a
// tolerance below 0) is refused as a text that does not read, by OK and by
// Store alike: stored, it would make a defaults file that ZOL refuses at its
// next start.
TEST_F(MenusTest, AToleranceNoSolveCanUseIsRefusedAndNeverStored) {
  const std::string stored = FileText(folder / "ZOL.DFT");
  const StopCriteriaRec before = StopCriteria;
  const struct Case {
    int field;
    const char* text;
  } cases[] = {{0, "0"}, {0, "-250"}, {1, "-1E-6"}, {2, "-1E-9"}, {3, "0"}, {3, "-60"}};
  for (const Case& c : cases) {
    for (const bool store : {false, true}) {
      SCOPED_TRACE(std::string(c.text) + (store ? " stored" : ""));
      bool stillOpen = false;
      QString selected;
      const size_t beeps = platform.beeps.size();
      WithDialog<TStopCritDlg>("StopCriteria1", [&](TStopCritDlg* dialog) {
        const char* texts[4] = {"100", "1E-8", "1E-10", "60"};
        for (int i = 0; i < 4; ++i) dialog->Edits[i]->setText(QLatin1String(i == c.field ? c.text : texts[i]));
        NextSecond();
        UserClick(store ? dialog->StoreBtn : dialog->OKBtn);
        stillOpen = dialog->isVisible();
        selected = dialog->Edits[c.field]->selectedText();
        UserClick(dialog->CancelBtn);
      });
      EXPECT_TRUE(stillOpen);
      EXPECT_EQ(selected, QLatin1String(c.text));
      EXPECT_GT(platform.beeps.size(), beeps);
      EXPECT_EQ(StopCriteria, before);
      EXPECT_EQ(FileText(folder / "ZOL.DFT"), stored);
    }
  }
}

TEST_F(MenusTest, UnitSystemRecaptionsAndRecordsItsChoice) {
  RunState.MacroRecording = true;
  QStringList captions;
  bool kPaKept = false;
  WithDialog<TUnitSysDlg>("UnitSystem1", [&](TUnitSysDlg* dialog) {
    UserClick(dialog->EngButton);
    for (QRadioButton* button : {dialog->kPbutton, dialog->baratmbutton, dialog->CFbutton, dialog->KRbutton})
      captions << button->text();
    kPaKept = dialog->kPbutton->isChecked();
    UserClick(dialog->KRbutton);
    UserClick(dialog->baratmbutton);
    UserClick(dialog->Molebutton);
    UserClick(dialog->Radiansbutton);
    UserClick(dialog->OKBtn);
  });
  EXPECT_EQ(captions, (QStringList{"psia", "atm", "Fahrenheit", "Rankine"}));
  EXPECT_TRUE(kPaKept);
  ASSERT_FALSE(lines.lines.empty());
  EXPECT_EQ(lines.lines.back(), "UNITS R atm MOLAR RAD ");
  EXPECT_EQ(UnitSettings.AngleFactor, 1.0L);
  EXPECT_FALSE(RunState.DocumentSaved);
}

TEST_F(MenusTest, UnitSystemCancelRestoresEveryByte) {
  uint8_t before[kUnitSettingsImageSize];
  WriteUnitSettingsImage(UnitSettings, before);
  WithDialog<TUnitSysDlg>("UnitSystem1", [](TUnitSysDlg* dialog) {
    UserClick(dialog->EngButton);
    UserClick(dialog->Radiansbutton);
    UserClick(dialog->KRbutton);
    UserClick(dialog->CancelBtn);
  });
  uint8_t after[kUnitSettingsImageSize];
  WriteUnitSettingsImage(UnitSettings, after);
  EXPECT_EQ(std::memcmp(before, after, kUnitSettingsImageSize), 0);
}

TEST_F(MenusTest, DiagramWindowItemListsTheHotAreasWindows) {
  std::vector<HotAreaRec>& areas = TheDiagram().HotAreas;
  areas.resize(3);
  const std::pair<const char*, int32_t> places[] = {{"Pump", 0}, {"Seal", 1}, {"Tank", 0}};
  for (size_t i = 0; i < areas.size(); ++i) std::tie(areas[i].Name, areas[i].SitsOn) = places[i];
  window->BuildDiagramWindowList();
  QMenu* list = Item("DiagramWindow1")->menu();
  ASSERT_NE(list, nullptr);
  QStringList captions;
  for (QAction* item : list->actions()) captions << item->text();
  EXPECT_EQ(captions, (QStringList{"Main Diagram Window", "    Pump", "        Seal", "    Tank"}));
  EXPECT_EQ(list->actions()[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
  EXPECT_TRUE(Item("DiagramWindow1")->shortcut().isEmpty());
  areas.clear();
  window->BuildDiagramWindowList();
  EXPECT_EQ(Item("DiagramWindow1")->menu(), nullptr);
  EXPECT_EQ(Item("DiagramWindow1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
}

// The book lies beside the program; without it Help Index says so instead
// of opening an empty window.
TEST_F(MenusTest, HelpIndexShowsTheBookBesideTheProgramElseSaysItIsMissing) {
  window->RunCommand(QStringLiteral("HelpIndex1"));
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, "The help book " + (folder / "ZOL.HTM").string() + " was not found.");
  EXPECT_EQ(TheHelpWindow()->isVisible(), false);
  std::ofstream(folder / "ZOL.HTM") << "<html><body><h1><a name=\"contents\"></a>Contents</h1></body></html>";
  window->RunCommand(QStringLiteral("HelpIndex1"));
  EXPECT_EQ(platform.boxes.size(), 1u);
  EXPECT_TRUE(TheHelpWindow()->isVisible());
  EXPECT_EQ(TheHelpWindow()->CurrentHeading(), QStringLiteral("Contents"));
}

// Every command of the menu bar is named in the help book, as "Menu > Item",
// as the heading of its entry or in bold in its menu's list, so that no command goes without a word on
// what it does.
TEST_F(MenusTest, TheBookNamesEveryMenuCommand) {
  std::string book;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(ZOL_RESOURCES_DIR) / "help"))
    if (entry.path().extension() == ".htm") book += FileText(entry.path());
  book += FileText(std::filesystem::path(ZOL_RESOURCES_DIR) / "ZOL.HTM");
  auto plain = [](QString text) { return text.remove(QLatin1Char('&')).remove(QStringLiteral("...")).trimmed(); };
  int named = 0;
  for (QAction* top : window->menuBar()->actions()) {
    QMenu* menu = top->menu();
    if (menu == nullptr) continue;
    const QString menuName = plain(top->text());
    for (QAction* item : menu->actions()) {
      // Lists that change as the program runs (open windows, recent files)
      // carry no name of their own.
      if (item->isSeparator() || item->objectName().isEmpty() || item->menu() != nullptr) continue;
      const std::string caption = plain(item->text()).toHtmlEscaped().toStdString();
      const std::string path = menuName.toStdString() + " &gt; " + caption;
      ++named;
      EXPECT_TRUE(book.find(path) != std::string::npos || book.find("></a>" + caption + "</h") != std::string::npos ||
                  book.find("<b>" + caption + "</b>") != std::string::npos)
          << path << " is named nowhere in the book";
    }
  }
  EXPECT_GT(named, 40);
}

TEST_F(MenusTest, OpeningTheOptionsMenuMarksTheDocumentChanged) {
  RunState.DocumentSaved = true;
  window->Idle();
  EXPECT_TRUE(RunState.DocumentSaved);  // the rules at idle time change nothing
  auto* options = window->findChild<QMenu*>(QStringLiteral("Options1"));
  ASSERT_NE(options, nullptr);
  QMenuBar* bar = window->menuBar();
  UserClick(bar, bar->actionGeometry(options->menuAction()).center());
  EXPECT_TRUE(options->isVisible());
  EXPECT_FALSE(RunState.DocumentSaved);
  options->close();
}

TEST_F(MenusTest, UnitSystemStoreNeedsAWritableProgramFolder) {
  Program.ProgramDirWritable = false;
  TUnitSysDlg readOnly(window.get());
  EXPECT_TRUE(readOnly.Store->isHidden());
  Program.ProgramDirWritable = true;
  TUnitSysDlg writable(window.get());
  EXPECT_FALSE(writable.Store->isHidden());
}

}  // namespace

namespace {

// The letter that Alt or a key in the open menu chooses: the one after a lone
// '&', upper-cased; none when the text has no such letter.
QChar Mnemonic(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != u'&') continue;
    if (text[i + 1] != u'&') return text[i + 1].toUpper();
    ++i;
  }
  return {};
}

// The items of Menu and of every menu below it, each menu on its own.
void CollectMenus(QMenu* menu, std::vector<QMenu*>& menus) {
  menus.push_back(menu);
  for (QAction* item : menu->actions())
    if (item->menu() != nullptr) CollectMenus(item->menu(), menus);
}

// Two items of one menu that share a letter make that letter only step
// between them, so neither is chosen by it: within the menu bar and within
// each menu every letter leads to one item.
TEST_F(MenusTest, EveryMenuLetterChoosesOneItem) {
  std::vector<QMenu*> menus;
  std::map<QChar, QString> titles;
  for (QAction* top : window->menuBar()->actions()) {
    if (!top->isVisible()) continue;
    const QChar letter = Mnemonic(top->text());
    if (!letter.isNull()) {
      EXPECT_FALSE(titles.contains(letter)) << "menu bar: " << top->text().toStdString() << " and "
                                            << titles[letter].toStdString() << " share " << QString(letter).toStdString();
      titles[letter] = top->text();
    }
    if (top->menu() != nullptr) CollectMenus(top->menu(), menus);
  }
  ASSERT_GT(menus.size(), 5u);
  for (QMenu* menu : menus) {
    std::map<QChar, QString> taken;
    for (QAction* item : menu->actions()) {
      if (item->isSeparator() || !item->isVisible()) continue;
      const QChar letter = Mnemonic(item->text());
      if (letter.isNull()) continue;
      EXPECT_FALSE(taken.contains(letter))
          << menu->title().toStdString() << ": " << item->text().toStdString() << " and "
          << taken[letter].toStdString() << " share " << QString(letter).toStdString();
      taken[letter] = item->text();
    }
  }
}

}  // namespace
