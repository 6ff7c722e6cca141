// One solved document with a table and a plot, opened by every way into
// ZOL: each entry must leave what File > Open leaves, the same windows, the
// same solution and the same commands, and SAVESOL then writes the same file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLocalSocket>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QMessageBox>
#include <QTest>
#include <QToolBar>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "diagram/DiagramContent.h"
#include "documents/DistributableWriter.h"
#include "documents/DocumentFiles.h"
#include "documents/MacroInterpreter.h"
#include "foundation/DistributableTrailer.h"
#include "foundation/Globals.h"
#include "frame/ChildWindows.h"
#include "frame/Defaults.h"
#include "frame/DocumentCommands.h"
#include "frame/MainWindowState.h"
#include "frame/MenuRules.h"
#include "frame/ui/MainWindow.h"
#include "frame/ui/Startup.h"
#include "platform/script/ScriptPlatform.h"
#include "results/SolutionOutput.h"
#include "tables/TableState.h"
#include "tables/TableStore.h"
#include "tables/ui/TableForm.h"
#include "tests/common/FileText.h"
#include "tests/common/ModalAnswers.h"
#include "tests/common/Patience.h"
#include "tests/common/ProgramStateTest.h"
#include "tests/common/ScopedEnvironment.h"
#include "tests/common/ScratchFolder.h"
#include "tests/common/SolvedDocuments.h"

namespace {

namespace fs = std::filesystem;

// What an opened document leaves, as the user meets it.
struct OpenedStateRec {
  std::string solution;          // the lines the Solution window shows
  bool solutionAvailable = false;
  std::string windows;           // the child windows open, by slot, and the active one
  std::map<std::string, bool> commands;  // the Windows, Tables and Plots menus' items, enabled or not
  std::string savedSolution;     // what SAVESOL wrote
  bool unitSettingsLine = false;  // the Solution window heads its values with the unit settings
  std::string parametricHeaders;  // the Parametric table's column headers, with their units
  std::string minMaxLine;         // the search's line heading the Solution window, or none
};

class OpenDocumentEntriesTest : public ProgramStateTest {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("zol-open-entries-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "docs");
    runtime.emplace("XDG_RUNTIME_DIR", runtimeFolder.path().string());
    Reset();
    // The document, made on the desktop (its windows stacked as shown):
    // solved, with a Parametric table, a plot of it, and the Solution window
    // in front.
    Write(folder / "docs" / "rich.txt", "x^2+y^2=25\r\ny=x+1\r\nB=x*y\r\n");
    ASSERT_NO_FATAL_FAILURE(
        PlayOnTheDesktop("OPEN rich.txt\r\nNEWTABLE 'RUNS' RUNS=4 x y\r\nALTERVAL 'RUNS' x ROWS 1..4 FIRST 0.5 MULT 2\r\n"
                         "ALTERVAL 'RUNS' y ROWS 1..4 FIRST 1 MULT 3\r\nSHOW Parametric\r\n"
                         "NEWPLOT TABLE=PAR1 X=x Y=y\r\nSHOW PLOT 1\r\nSOLVE\r\nSAVE rich.ZOL\r\n"));
    document = folder / "docs" / "rich.ZOL";
    ASSERT_TRUE(fs::exists(document));
    Reset();
  }
  void TearDown() override {
    Reset();
    runtime.reset();
    fs::remove_all(folder);
  }

  // A program folder as a fresh start finds it.
  void Reset() {
    program = {};
    answers.Clear();
    DisposeTableWindows();
    ResetMacroState();
    MainDocument = {};
    ResetFoundationState();
    for (const char* name : {"ZOL.DFT", "UNITS.TXT", "Constants.txt"})
      fs::copy_file(fs::path(ZOL_RESOURCES_DIR) / name, folder / name, fs::copy_options::overwrite_existing);
    for (const char* name : {"HELLO.ZOL", "ZOL.FNL", "ZOL.DIR"}) fs::remove(folder / name);
    Program.ProgramDir = Program.UserDir = folder;
  }
  static void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
  // The offsets where two saves of a document differ ("size" when their
  // lengths do), empty when they are the same bytes.
  static std::string DifferingBytes(const std::string& saved, const std::string& expected) {
    if (saved.size() != expected.size()) return "size " + std::to_string(saved.size()) + " " + std::to_string(expected.size());
    std::string differing;
    for (size_t at = 0; at < saved.size(); ++at)
      if (saved[at] != expected[at]) differing += std::to_string(at) + " ";
    return differing;
  }

  void Start(const std::vector<std::string>& arguments) {
    program = StartProgram(arguments, false);
    ASSERT_NE(program.mainWindow, nullptr);
    QApplication::processEvents();
  }
  TZOL_D& Main() const { return *program.mainWindow; }

  // A click on the item of a menu of the menu bar, as the user gives it.
  void ClickMenuItem(const char* menuName, QAction* item) {
    QMenuBar* bar = Main().menuBar();
    QMenu* menu = Main().findChild<QMenu*>(QLatin1String(menuName));
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, Patience(2000)));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
  }

  // A started program and Client in conversation with its command server.
  void StartServing(QLocalSocket& client) {
    Start({});
    client.connectToServer(program.commandServer->Path());
    EXPECT_TRUE(client.waitForConnected(Patience(5000)));
    EXPECT_EQ(Served(client, "INITIATE ZOL DDE"), "ACK ZOL DDE");
  }
  // The line a client of the command server hears after sending Line.
  std::string Served(QLocalSocket& client, const std::string& line) {
    client.write(QByteArray::fromStdString(line + "\n"));
    client.flush();
    if (!QTest::qWaitFor([&client] { return client.canReadLine(); }, Patience(10000))) return "(no answer)";
    return client.readLine().trimmed().toStdString();
  }

  // SAVESOL as a line of the macro window.
  std::string SaveSolutionLine(const std::string& name) {
    const fs::path out = folder / "docs" / name;
    bool handled = false;
    DoMacroCommand("SAVESOL " + out.string(), handled);
    return FileText(out);
  }

  OpenedStateRec State() {
    QApplication::processEvents();
    Main().Idle();
    OpenedStateRec state;
    state.solution = SolutionCopyText();
    state.solutionAvailable = RunState.SolutionAvailable;
    state.unitSettingsLine = SolutionRun.TrigFunctionsUsed;
    state.minMaxLine = SolutionRun.MinMaxMode ? SolutionRun.MinMaxText : std::string();
    if (TableStore* parametric = TableFormOf(kParametricTable); parametric != nullptr) {
      for (int32_t col = 1; col < parametric->GridCols; ++col) {
        std::string name, units;
        parametric->HeaderInfo(col, name, units);
        state.parametricHeaders += name + " [" + units + "] ";
      }
    }
    for (size_t slot = 0; slot < Children.ChildWindows.size(); ++slot) {
      auto* window = dynamic_cast<QWidget*>(Children.ChildWindows[slot]);
      if (window != nullptr && window->isVisibleTo(&Main())) state.windows += std::to_string(slot) + " ";
    }
    state.windows += "active " + std::to_string(ActiveTag());
    state.windows += " order";
    for (QMdiSubWindow* w : Main().MdiArea()->subWindowList(QMdiArea::StackingOrder))
      for (size_t slot = 0; slot < Children.ChildWindows.size(); ++slot)
        if (dynamic_cast<QMdiSubWindow*>(Children.ChildWindows[slot]) == w && w->isVisibleTo(&Main()))
          state.windows += " " + std::to_string(slot);
    const MenuStateRec menus = Main().MenuState();
    for (const auto& rules : {WindowsMenuRules(menus), TablesMenuRules(menus), PlotsMenuRules(menus)})
      for (const MenuItemStateRec& item : rules) state.commands[item.item] = item.enabled;
    return state;
  }

  // A program started on the desktop plays Lines as another program's PLAY
  // plays a macro: silently, its windows shown.
  void PlayOnTheDesktop(const std::string& lines) {
    Write(folder / "docs" / "make.zmf", lines);
    ASSERT_NO_FATAL_FAILURE(Start({}));
    RunState.SilentMode = true;
    RunMacro(folder / "docs" / "make.zmf", false);
    RunState.SilentMode = false;
    ASSERT_LE(ErrCode, 0) << FileText(folder / "docs" / "ZOLMacro.log");
  }

  // File > Open of File, by a click on the tool bar's Open button and the
  // file chosen in the dialog, in a program just started.
  OpenedStateRec OpenWithTheOpenButton(const fs::path& file, const std::string& savedSolution) {
    Start({});
    answers.WhenModal([file](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      UserChooseFile(dialog, file);
    });
    Main().Idle();
    auto* button = qobject_cast<QToolButton*>(Main().Speedbar()->widgetForAction(Main().Command("OpenButton")));
    EXPECT_NE(button, nullptr);
    if (button != nullptr) QTest::mouseClick(button, Qt::LeftButton);
    OpenedStateRec state = State();
    state.savedSolution = SaveSolutionLine(savedSolution);
    return state;
  }
  // A job's OPEN of File followed by its SAVESOL.
  OpenedStateRec OpenInAJob(const fs::path& file, const std::string& savedSolution) {
    Write(folder / "docs" / "job.zmf", "OPEN " + file.string() + "\r\nSAVESOL " + savedSolution + "\r\n");
    Start({(folder / "docs" / "job.zmf").string()});
    EXPECT_EQ(program.status, 0) << FileText(folder / "docs" / "ZOLMacro.log");
    OpenedStateRec state = State();
    state.savedSolution = FileText(folder / "docs" / savedSolution);
    return state;
  }

  ScriptPlatform platform;
  ModalAnswers answers;
  fs::path folder, document;
  // The runtime folder, where copies keep their locks and sockets.
  ScratchFolder runtimeFolder{"runtime", ScratchFolder::ForSockets{}};
  std::optional<ScopedEnvironment> runtime;
  ProgramRec program;
};

TEST_F(OpenDocumentEntriesTest, EveryEntryLeavesWhatFileOpenLeaves) {
  struct EntryRec {
    const char* name;
    std::function<OpenedStateRec()> open;
  };
  const std::string path = document.string();
  const std::vector<EntryRec> entries = {
      {"File > Open", [&] { return OpenWithTheOpenButton(document, "open.txt"); }},
      {"recent file",
       [&] {
         Write(folder / "ZOL.FNL", path + "\r\n");
         Start({});
         QMenu* file = Main().findChild<QMenu*>(QStringLiteral("File1"));
         QAction* recent = file->actions().last();
         EXPECT_EQ(recent->text().toStdString(), "1. " + path);
         ClickMenuItem("File1", recent);
         OpenedStateRec state = State();
         state.savedSolution = SaveSolutionLine("recent.txt");
         return state;
       }},
      {"start-up argument",
       [&] {
         Start({path});
         OpenedStateRec state = State();
         state.savedSolution = SaveSolutionLine("argument.txt");
         return state;
       }},
      {"HELLO.ZOL",
       [&] {
         fs::copy_file(document, folder / "HELLO.ZOL");
         Start({});
         OpenedStateRec state = State();
         state.savedSolution = SaveSolutionLine("hello.txt");
         return state;
       }},
      {"macro OPEN in a job", [&] { return OpenInAJob(document, "job.txt"); }},
      {"served OPEN",
       [&] {
         QLocalSocket client;
         StartServing(client);
         EXPECT_EQ(Served(client, "EXECUTE [OPEN " + path + "]"), "ACK CalcsDone");
         OpenedStateRec state = State();
         const fs::path out = folder / "docs" / "served.txt";
         EXPECT_EQ(Served(client, "EXECUTE [SAVESOL " + out.string() + "]"), "ACK CalcsDone");
         state.savedSolution = FileText(out);
         return state;
       }},
      {"served RUN",
       [&] {
         QLocalSocket client;
         StartServing(client);
         EXPECT_EQ(Served(client, "EXECUTE RUN " + path), "ACK CalcsDone");
         OpenedStateRec state = State();
         state.savedSolution = FileText(folder / "docs" / "rich.TXT");
         return state;
       }},
      {"distributable start",
       [&] {
         // A distributable program carrying the document, allowed all
         // windows, tables and plots, made as a running ZOL makes it: with
         // the defaults that ZOL read at its start.
         Write(folder / "stub", std::string(1000, 'p'));
         EXPECT_TRUE(ReadDefaults());
         DistributableSetupRec setup;
         setup.Pages[0].FileName = path;
         setup.Pages[0].Options = {1, 0, 1, 0, 0, 1, 1, 1, 0};
         DefaultsBlockWriter = DefaultsBlockBytes;
         fs::create_directories(folder / "dist");
         EXPECT_TRUE(WriteDistributable(folder / "stub", folder / "dist" / "rich", setup));
         DefaultsBlockWriter = nullptr;
         Program.ProgramFileName = folder / "dist" / "rich";
         Start({});
         EXPECT_TRUE(RunState.DistributableMode);
         OpenedStateRec state = State();
         state.savedSolution = SaveSolutionLine("distributable.txt");
         return state;
       }},
  };

  std::optional<OpenedStateRec> reference;
  for (const EntryRec& entry : entries) {
    SCOPED_TRACE(entry.name);
    Reset();
    const OpenedStateRec state = entry.open();
    if (!reference) {
      // The reference itself holds the document's solution and its windows.
      EXPECT_NE(state.solution.find("x=3\r\n"), std::string::npos) << state.solution;
      EXPECT_NE(state.solution.find("y=4\r\n"), std::string::npos) << state.solution;
      EXPECT_NE(state.solution.find("B=12\r\n"), std::string::npos) << state.solution;
      EXPECT_TRUE(state.solutionAvailable);
      EXPECT_EQ(state.savedSolution, state.solution + "\r\n");
      // Equations, Solution, Parametric table and plot open, the Solution in
      // front as saved.
      EXPECT_EQ(state.windows, "0 1 3 8 active 2 order 0 3 8 1");
      reference = state;
      continue;
    }
    EXPECT_EQ(state.solution, reference->solution);
    EXPECT_EQ(state.solutionAvailable, reference->solutionAvailable);
    EXPECT_EQ(state.windows, reference->windows);
    // A distributable program adds rows of its own (what the document lets
    // its user see) and makes no tables of its own whatever the document;
    // every other item File > Open gives must be as it gives it.
    const MenuRulesResult tables = TablesMenuRules(MenuStateRec{});
    std::string differing;
    for (const auto& [item, enabled] : reference->commands) {
      const bool tableItem = std::any_of(tables.begin(), tables.end(), [&](const MenuItemStateRec& t) { return t.item == item; });
      if (RunState.DistributableMode && tableItem) continue;
      const auto found = state.commands.find(item);
      if (found == state.commands.end() || found->second != enabled) differing += item + " ";
    }
    EXPECT_EQ(differing, "");
    EXPECT_EQ(state.savedSolution, reference->savedSolution);
  }
}

// However its solution was made, a document saved with it opens with it:
// the Solution window lists what it listed, array variables left to the
// Arrays window, and SAVESOL writes what it wrote before the save. Saved
// again unchanged, it is the same file.
TEST_F(OpenDocumentEntriesTest, EverySolutionComesBackAsItWasMade) {
  for (const SolvedDocumentCase& m : kSolvedDocuments) {
    SCOPED_TRACE(m.name);
    Reset();
    Write(folder / "docs" / "made.txt", m.equations);
    ASSERT_NO_FATAL_FAILURE(
        PlayOnTheDesktop(std::string("OPEN made.txt\r\n") + m.solving + "SAVESOL fresh.txt\r\nSAVE made.ZOL\r\n"));
    const OpenedStateRec fresh = State();
    const std::string freshFile = FileText(folder / "docs" / "fresh.txt");
    ASSERT_EQ(freshFile, m.solution);
    ASSERT_EQ(fresh.solution + "\r\n", m.solution);
    // A search's solution is headed by its line, however it was started.
    const bool searched = std::string(m.solving).find("MINIMIZE") != std::string::npos;
    EXPECT_EQ(fresh.minMaxLine.starts_with("Minimization of f("), searched) << fresh.minMaxLine;

    const fs::path document = folder / "docs" / "made.ZOL";
    const std::string made = FileText(document);
    const std::vector<std::pair<const char*, std::function<OpenedStateRec()>>> entries = {
        {"File > Open", [&] { return OpenWithTheOpenButton(document, "opened.txt"); }},
        {"macro OPEN in a job", [&] { return OpenInAJob(document, "opened.txt"); }},
        {"start-up argument",
         [&] {
           Start({document.string()});
           OpenedStateRec state = State();
           state.savedSolution = SaveSolutionLine("opened.txt");
           return state;
         }},
    };
    for (const auto& [name, open] : entries) {
      SCOPED_TRACE(name);
      Reset();
      const OpenedStateRec opened = open();
      EXPECT_TRUE(opened.solutionAvailable);
      EXPECT_TRUE(opened.commands.at("Solution1"));
      EXPECT_EQ(opened.solution, fresh.solution);
      EXPECT_EQ(opened.savedSolution, freshFile);
      EXPECT_EQ(opened.unitSettingsLine, fresh.unitSettingsLine);
      EXPECT_EQ(opened.minMaxLine, fresh.minMaxLine);
      EXPECT_EQ(opened.parametricHeaders, fresh.parametricHeaders);
      const fs::path resaved = folder / "docs" / "resaved.ZOL";
      ASSERT_TRUE(SaveDocument(resaved, false, false, false));
      EXPECT_EQ(DifferingBytes(FileText(resaved), made), "");
    }
  }
}

// A document saved on the desktop, with a diagram whose texts were measured
// as they were drawn and a plot window maximized, saved again by a job that
// opened it: the job draws nothing and sizes no window, and keeps what it
// read instead, byte for byte.
TEST_F(OpenDocumentEntriesTest, AJobSavesADesktopDocumentAsItReadIt) {
  ASSERT_NO_FATAL_FAILURE(Start({document.string()}));
  DiagramText& label = NewDiagramText(TheDiagram(), kPlainText, "Pump outlet", 0, 0);
  label.Hidden = 0;
  label.Rect = {30, 40, kNotMeasured, kNotMeasured};
  Main().ShowChildSlot(kDiagramSlot);
  auto* diagram = dynamic_cast<QWidget*>(Children.ChildWindows[kDiagramSlot]);
  ASSERT_NE(diagram, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&label] { return label.Rect.Right != kNotMeasured; }, Patience(3000)));
  Main().ShowChildSlot(kPlotSlot);
  auto* plot = dynamic_cast<QMdiSubWindow*>(Children.ChildWindows[kPlotSlot]);
  ASSERT_NE(plot, nullptr);
  plot->showMaximized();
  QApplication::processEvents();
  const fs::path desktop = folder / "docs" / "desktop.ZOL";
  ASSERT_TRUE(SaveDocument(desktop, false, false, false));

  Reset();
  Write(folder / "docs" / "resave.zmf", "OPEN desktop.ZOL\r\nSAVE again.ZOL\r\n");
  Start({(folder / "docs" / "resave.zmf").string()});
  ASSERT_EQ(program.status, 0) << FileText(folder / "docs" / "ZOLMacro.log");
  EXPECT_EQ(DifferingBytes(FileText(folder / "docs" / "again.ZOL"), FileText(desktop)), "");
}

// A window left maximized by the document open before does not maximize
// the front window of the next one: the reopened document stands as it was
// saved, and saved unchanged it is written as it was read.
TEST_F(OpenDocumentEntriesTest, AMaximizedWindowStaysWithItsOwnDocument) {
  ASSERT_NO_FATAL_FAILURE(Start({document.string()}));
  const OpenedStateRec opened = State();
  const fs::path desktop = folder / "docs" / "desktop.ZOL";
  ASSERT_TRUE(SaveDocument(desktop, false, false, false));
  Main().ShowChildSlot(kPlotSlot);
  auto* plot = dynamic_cast<QMdiSubWindow*>(Children.ChildWindows[kPlotSlot]);
  ASSERT_NE(plot, nullptr);
  const int titleBar = plot->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, plot);
  const QPoint title(plot->width() / 2, titleBar / 2);
  QTest::mouseMove(plot, title);
  QTest::mouseDClick(plot, Qt::LeftButton, {}, title);
  ASSERT_TRUE(QTest::qWaitFor([plot] { return plot->isMaximized(); }, Patience(2000)));

  answers.WhenModal([&desktop](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    UserChooseFile(dialog, desktop);
  });
  auto* button = qobject_cast<QToolButton*>(Main().Speedbar()->widgetForAction(Main().Command("OpenButton")));
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(MainDocument.DocumentName, desktop);
  EXPECT_EQ(State().windows, opened.windows);
  for (QMdiSubWindow* window : Main().MdiArea()->subWindowList())
    EXPECT_FALSE(window->isMaximized()) << window->windowTitle().toStdString();
  const fs::path again = folder / "docs" / "again.ZOL";
  ASSERT_TRUE(SaveDocument(again, false, false, false));
  EXPECT_EQ(DifferingBytes(FileText(again), FileText(desktop)), "");
}

// Opened with Ctrl held the document is not compiled: its Solution window
// comes back, but the solution holds no variable yet. What would write,
// copy or print it stops the job with its message instead of giving an
// empty file, clipboard or page that passes for the solution.
TEST_F(OpenDocumentEntriesTest, OutputOfASolutionWithoutVariablesStopsTheJob) {
  struct OutputCase {
    const char* lines;
    const char* message;
    const char* unwritten;  // the file the line must not write
  };
  const OutputCase cases[] = {
      {"SAVESOL out.txt", "There is no solution to save.  Solve the equations first.", "out.txt"},
      {"COPY SOLUTION", "There is no solution to copy.  Solve the equations first.", ""},
      {"PRINTSETUP FILE='sol.pdf'\r\nPRINT SOL", "Error encountered while attempting to print the Solution.",
       "sol.pdf"},
      {"PRINTSETUP FILE='res.pdf'\r\nPRINT RES", "Error encountered while attempting to print the Residuals.",
       "res.pdf"},
  };
  for (const OutputCase& c : cases) {
    SCOPED_TRACE(c.lines);
    Reset();
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    Write(folder / "docs" / "job.zmf", std::string("OPEN rich.ZOL\r\n") + c.lines + "\r\n");
    platform.ctrlDown = true;
    Start({(folder / "docs" / "job.zmf").string()});
    platform.ctrlDown = false;
    EXPECT_TRUE(RunState.SolutionAvailable);
    EXPECT_EQ(program.status, 1);
    const std::string log = FileText(folder / "docs" / "ZOLMacro.log");
    EXPECT_NE(log.find(std::string("*** Error *** ") + c.message), std::string::npos) << log;
    if (*c.unwritten) EXPECT_FALSE(fs::exists(folder / "docs" / c.unwritten));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept"));
  }
}

// A new Parametric table, made while the document's own 'RUNS' table of four
// runs is shown, has its own run range; the run-range marker of each tab
// names that tab's runs, whichever way the new table came and however often
// the user switches between them.
TEST_F(OpenDocumentEntriesTest, EachTabsRunMarkerNamesItsOwnRuns) {
  struct EntryRec {
    const char* name;
    std::function<void()> makeTable;
  };
  const std::string path = document.string();
  const std::string newTable = "NEWTABLE 'T2' RUNS=2 x B";
  QLocalSocket client;
  const std::vector<EntryRec> entries = {
      {"served line",
       [&] {
         StartServing(client);
         EXPECT_EQ(Served(client, "EXECUTE [OPEN " + path + "]"), "ACK CalcsDone");
         EXPECT_EQ(Served(client, "EXECUTE [" + newTable + "]"), "ACK CalcsDone");
       }},
      {"macro window line",
       [&] {
         Start({path});
         bool handled = false;
         DoMacroCommand(newTable, handled);
         EXPECT_TRUE(handled);
       }},
  };
  for (const EntryRec& entry : entries) {
    SCOPED_TRACE(entry.name);
    Reset();
    entry.makeTable();
    auto* form = dynamic_cast<TTableForm*>(Children.ChildWindows[kParametricSlot]);
    ASSERT_NE(form, nullptr);
    form->Show();
    QApplication::processEvents();
    QTabBar* tabs = form->TabControl1();
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(form->RunMarkerText().toStdString(), "1..2");
    for (const auto& [tab, runs] : std::vector<std::pair<int, std::string>>{{0, "1..4"}, {1, "1..2"}, {0, "1..4"}}) {
      QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
      QApplication::processEvents();
      EXPECT_EQ(tabs->currentIndex(), tab);
      EXPECT_EQ(form->RunMarkerText().toStdString(), runs) << tab;
    }
    client.disconnectFromServer();
  }
}


// SAVE with a file name is the Save As that a recorded macro plays back: the
// changed document is written there and takes that name, saved, whichever
// way the line came; the file it came from keeps what it held.
TEST_F(OpenDocumentEntriesTest, SaveWithANameNamesTheDocumentAfterIt) {
  struct EntryRec {
    const char* name;
    std::string saved;
    std::function<void(const std::string& change, const std::string& save)> run;
  };
  const std::string path = document.string();
  const std::string original = FileText(document);
  QLocalSocket client;
  const std::vector<EntryRec> entries = {
      {"served line", "served.ZOL",
       [&](const std::string& change, const std::string& save) {
         StartServing(client);
         EXPECT_EQ(Served(client, "EXECUTE [OPEN " + path + "]"), "ACK CalcsDone");
         EXPECT_EQ(Served(client, "EXECUTE [" + change + "]"), "ACK CalcsDone");
         EXPECT_FALSE(RunState.DocumentSaved);
         EXPECT_EQ(Served(client, "EXECUTE [" + save + "]"), "ACK CalcsDone");
       }},
      {"macro window line", "window.ZOL",
       [&](const std::string& change, const std::string& save) {
         Start({path});
         bool handled = false;
         DoMacroCommand(change, handled);
         EXPECT_FALSE(RunState.DocumentSaved);
         DoMacroCommand(save, handled);
         EXPECT_TRUE(handled);
       }},
      {"job", "job.ZOL",
       [&](const std::string& change, const std::string& save) {
         Write(folder / "docs" / "job.zmf", "OPEN " + path + "\r\n" + change + "\r\n" + save + "\r\n");
         Start({(folder / "docs" / "job.zmf").string()});
         EXPECT_EQ(program.status, 0) << FileText(folder / "docs" / "ZOLMacro.log");
       }},
  };
  for (const EntryRec& entry : entries) {
    SCOPED_TRACE(entry.name);
    Reset();
    const fs::path target = folder / "docs" / entry.saved;
    entry.run("NEWTABLE 'T2' RUNS=2 x B", "SAVE " + target.string());
    Main().Idle();
    QApplication::processEvents();
    EXPECT_EQ(MainDocument.DocumentName, target);
    EXPECT_TRUE(RunState.DocumentSaved);
    EXPECT_EQ(Main().windowTitle().toStdString(), "ZOL:  " + target.string() + "[*]");
    EXPECT_FALSE(Main().isWindowModified());
    EXPECT_EQ(DifferingBytes(FileText(document), original), "");
    // The new name holds the change.
    EXPECT_NE(FileText(target).find("T2"), std::string::npos);
    client.disconnectFromServer();
  }
}

}  // namespace

// A document saved on the desktop, opened there again and saved unchanged,
// is the same file: opening gives the Equations window whole lines, which the
// save stored already; a plot window the user made smaller keeps its size;
// a plot saved before it was first drawn had its texts measured by the save.
TEST_F(OpenDocumentEntriesTest, ADesktopDocumentOpenedAndSavedIsTheSameFile) {
  struct CaseRec {
    const char* name;
    std::function<void()> arrange;  // what the user did before saving
  };
  const std::vector<CaseRec> cases = {
      {"saved by its making macro before its plot was drawn", [] {}},
      {"plot window made smaller than its plot",
       [] { dynamic_cast<QMdiSubWindow*>(Children.ChildWindows[kPlotSlot])->resize(300, 250); }},
      {"Equations window of no whole number of lines",
       [] { dynamic_cast<QMdiSubWindow*>(Children.ChildWindows[kEquationsSlot])->resize(200, 150); }},
  };
  for (const CaseRec& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    fs::path saved = document;
    if (&c != &cases.front()) {
      ASSERT_NO_FATAL_FAILURE(Start({document.string()}));
      QTest::qWait(200);
      c.arrange();
      QTest::qWait(200);
      saved = folder / "docs" / "arranged.ZOL";
      ASSERT_TRUE(SaveDocumentUnder(saved, false, false));
      Reset();
    }
    const std::string first = FileText(saved);
    OpenWithTheOpenButton(saved, "opened.txt");
    QTest::qWait(200);
    const fs::path again = folder / "docs" / "again.ZOL";
    ASSERT_TRUE(SaveDocument(again, false, false, false));
    EXPECT_EQ(DifferingBytes(FileText(again), first), "");
  }
}
