// A distributable program starting offscreen: the embedded document asked
// for, what each document lets its user see and use, the start-up message
// and the Help items, and an Exit that keeps nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <elf.h>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <filesystem>
#include <optional>
#include <fstream>
#include <unistd.h>

#include "diagram/DiagramContent.h"
#include "diagram/HotAreaDefinition.h"
#include "diagram/ui/HotAreaForm.h"
#include "documents/DistributableWriter.h"
#include "documents/DocumentFiles.h"
#include "documents/DocumentWindowServices.h"
#include "documents/MacroInterpreter.h"
#include "foundation/DistributableTrailer.h"
#include "foundation/Globals.h"
#include "frame/Defaults.h"
#include "frame/DocumentCommands.h"
#include "frame/MainWindowState.h"
#include "frame/ui/AddHelpDlg.h"
#include "frame/ui/EquationForm.h"
#include "frame/ui/HelpWindow.h"
#include "frame/ui/MainWindow.h"
#include "frame/ui/OwnerDrawMemo.h"
#include "frame/ui/Startup.h"
#include "frame/ui/StartupDialogs.h"
#include "language/CompileDriver.h"
#include "language/ProblemData.h"
#include "language/VarInfoFile.h"
#include "language/VariableLookup.h"
#include "platform/script/ScriptPlatform.h"
#include "tests/common/FileText.h"
#include "tests/common/ProgramStateTest.h"
#include "tests/common/ScopedEnvironment.h"
#include "tests/common/ScratchFolder.h"
#include "tests/common/UserClicks.h"

namespace {

namespace fs = std::filesystem;

class DistributableStartupTest : public ProgramStateTest {
 protected:
  void SetUp() override {
    ResetFoundationState();
    folder = fs::temp_directory_path() / ("zol-distributable-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "dist" / "help");
    for (const char* name : {"ZOL.DFT", "UNITS.TXT", "Constants.txt"})
      fs::copy_file(fs::path(ZOL_RESOURCES_DIR) / name, folder / name);
    Program.ProgramDir = Program.UserDir = folder;
    runtime.emplace("XDG_RUNTIME_DIR", runtimeFolder.path().string());
    MainDocument = {};

    // The documents with their variables, saved by an ordinary copy.
    program = StartProgram({"/MULT"}, false);
    ASSERT_FALSE(program.ended);
    for (const auto& [name, text] : {std::pair{"A.ZOL", "x+y=3\r\nx-y=1\r\n"}, {"B.ZOL", "r=2\r\na=pi*r^2\r\n"}}) {
      EquationForm()->Memo->SetZolText(text);
      CompileIfNeeded(false);
      ASSERT_TRUE(SaveDocument(folder / name, false, false, false));
    }
    // The stub is an executable image of 1000 bytes as far as its header
    // tells: a table of one section header ends it.
    std::string stub(1000, 'p');
    Elf64_Ehdr elf{};
    std::memcpy(elf.e_ident, ELFMAG, SELFMAG);
    elf.e_ident[EI_CLASS] = ELFCLASS64;
    elf.e_phentsize = sizeof(Elf64_Phdr);
    elf.e_shentsize = sizeof(Elf64_Shdr);
    elf.e_shnum = 1;
    elf.e_shoff = 1000 - sizeof(Elf64_Shdr);
    std::memcpy(stub.data(), &elf, sizeof elf);
    std::ofstream(folder / "stub", std::ios::binary) << stub;
    setup.Pages[0].FileName = (folder / "A.ZOL").string();
    setup.Pages[0].Options = {1, 1, 1, 0, 0, 0, 0, 0, 0};
    setup.Pages[1].FileName = (folder / "B.ZOL").string();
    setup.Pages[1].MenuText = "Circle\\B";
    setup.Pages[1].Options = {0, 0, 1, 0, 0, 1, 0, 0, 0};
    setup.Pages[1].HelpFile = (folder / "dist" / "help" / "b.htm").string();
    setup.ShowMessage = true;
    setup.Message = "Solves two problems.";
    DefaultsBlockWriter = DefaultsBlockBytes;
    ASSERT_TRUE(WriteDistributable(folder / "stub", folder / "dist" / "pump", setup));
    program = {};
    ResetMacroState();
    MainDocument = {};
    fs::remove(folder / "ZOL.FNL");
    fs::remove(folder / "ZOL.DIR");
  }
  void TearDown() override {
    program = {};
    runtime.reset();
    ResetMacroState();
    MainDocument = {};
    Program.StdAloneInfo.clear();
    RunState.DocumentIndex = 1;
    DefaultsBlockWriter = nullptr;
    fs::remove_all(folder);
    ResetFoundationState();
  }

  // Starts the distributable program with Arguments, closing its start-up
  // message box and noting what it showed.
  void StartDistributable(const std::vector<std::string>& arguments) {
    Program.ProgramFileName = folder / "dist" / "pump";
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [this] {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box == nullptr || !box->isVisible() || box->objectName() != QStringLiteral("StdAloneMessage")) continue;
        messageTitle = box->windowTitle().toStdString();
        messageText = box->text().toStdString();
        box->accept();
      }
    });
    closer.start(10);
    program = StartProgram(arguments, false);
  }
  QAction* Action(const char* name) const { return program.mainWindow->findChild<QAction*>(QLatin1String(name)); }
  QMenu* Menu(const char* name) const { return program.mainWindow->findChild<QMenu*>(QLatin1String(name)); }
  QStringList MenuTexts(const char* name) const {
    QStringList texts;
    for (QAction* action : Menu(name)->actions()) {
      if (!action->isSeparator()) texts << action->text();
    }
    return texts;
  }
  std::string EquationsText() const { return EquationForm()->Memo->ZolText(); }

  ScriptPlatform platform;
  fs::path folder;
  // The runtime folder, where copies keep their locks and sockets.
  ScratchFolder runtimeFolder{"runtime", ScratchFolder::ForSockets{}};
  std::optional<ScopedEnvironment> runtime;
  ProgramRec program;
  DistributableSetupRec setup;
  std::string messageTitle, messageText;
};

// A document saved with a child diagram window open carries it into the
// program: the window opens with the document, as from the file.
TEST_F(DistributableStartupTest, AChildDiagramWindowOpenAtTheSaveOpensWithTheDocument) {
  program = StartProgram({"/MULT"}, false);
  ASSERT_FALSE(program.ended);
  EquationForm()->Memo->SetZolText("q=4\r\n");
  CompileIfNeeded(false);
  ASSERT_EQ(DefineHotArea(TheDiagram(), 0, 20, 20, 120, 80, [] { return std::string("Pump"); }), 1);
  SyncHotAreaWindows();
  ShowRaised(HotAreaWindow(1));
  ASSERT_TRUE(HotAreaWindow(1)->shown);
  ASSERT_TRUE(SaveDocument(folder / "C.ZOL", false, false, false));
  setup.Pages[2].FileName = (folder / "C.ZOL").string();
  setup.Pages[2].Options = {1, 1, 1, 0, 0, 0, 0, 0, 0};
  ASSERT_TRUE(WriteDistributable(folder / "stub", folder / "dist" / "pump", setup));
  program = {};
  ResetMacroState();
  MainDocument = {};

  StartDistributable({"/3"});
  ASSERT_FALSE(program.ended);
  EXPECT_EQ(RunState.DocumentIndex, 3);
  EXPECT_EQ(EquationsText(), "q=4\r\n");
  ASSERT_EQ(TheDiagram().HotAreas.size(), 1u);
  THotAreaForm* pump = HotAreaWindow(1);
  ASSERT_NE(pump, nullptr) << "the child window was not made";
  EXPECT_TRUE(pump->shown);
  EXPECT_EQ(pump->windowTitle(), QStringLiteral("Pump"));
}

TEST_F(DistributableStartupTest, SecondDocumentOpensWithItsPermissions) {
  StartDistributable({"/2"});
  ASSERT_FALSE(program.ended);
  TZOL_D& main = *program.mainWindow;
  EXPECT_TRUE(RunState.DistributableMode);
  EXPECT_EQ(RunState.DocumentIndex, 2);
  EXPECT_EQ(main.windowTitle().remove(QStringLiteral("[*]")).toStdString(),
            "ZOL Distributable  " + (folder / "dist" / "pump").string() + "   2. B");
  EXPECT_EQ(EquationsText(), "r=2\r\na=pi*r^2\r\n");
  const VariableRec* a = CurrentVariable(FindVariableIndex("a"));
  ASSERT_NE(a, nullptr);
  EXPECT_NEAR(static_cast<double>(a->Value), 12.566, 0.001);

  EXPECT_EQ(messageTitle, "pump");
  EXPECT_EQ(messageText, "Solves two problems.");

  main.RunCommand(QStringLiteral("Window1"));
  EXPECT_FALSE(Action("Equations1")->isEnabled());
  EXPECT_TRUE(Action("FormattedEquations1")->isEnabled());
  EXPECT_FALSE(EquationForm()->isVisible());
  EXPECT_TRUE(Menu("Tables1")->menuAction()->isEnabled());
  EXPECT_FALSE(Menu("Plot1")->menuAction()->isEnabled());

  main.File1Click();
  for (const char* item : {"Open1", "New1", "Merge1", "Save1", "SaveAs1", "LoadLibrary1", "StandAlone1", "MakeMacro1"}) {
    EXPECT_FALSE(Action(item)->isEnabled()) << item;
  }
  const QStringList file = MenuTexts("File1");
  ASSERT_GE(file.size(), 2);
  EXPECT_EQ(file.mid(file.size() - 2), (QStringList{"1. A.ZOL", "2. B.ZOL"}));

  const QStringList help = MenuTexts("Help1");
  EXPECT_EQ(help.mid(help.size() - 2), (QStringList{"Help for B", "View startup message"}));
  // The help file is not shipped yet: 374.
  main.ShowStdAloneHelp();
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_NE(platform.boxes[0].text.find("b.htm was not found"), std::string::npos) << platform.boxes[0].text;

  // The first item shows A, whose editor refuses typing.
  UserChooseFromMenuBar(main.menuBar(), Menu("File1"), Menu("File1")->actions().at(Menu("File1")->actions().size() - 2));
  EXPECT_EQ(RunState.DocumentIndex, 1);
  EXPECT_EQ(EquationsText(), "x+y=3\r\nx-y=1\r\n");
  EXPECT_TRUE(EquationForm()->isVisible());
  EquationForm()->Memo->setFocus();
  QTest::keyClicks(EquationForm()->Memo, "zz");
  EXPECT_EQ(EquationsText(), "x+y=3\r\nx-y=1\r\n");
  main.RunCommand(QStringLiteral("Window1"));
  EXPECT_TRUE(Action("Equations1")->isEnabled());
  EXPECT_FALSE(Menu("Tables1")->menuAction()->isEnabled());
  EXPECT_EQ(MenuTexts("Help1").last(), QStringLiteral("View startup message"));

  // Exit asks nothing and keeps no lists.
  main.Exit1Click();
  EXPECT_EQ(platform.boxes.size(), 1u);
  EXPECT_FALSE(fs::exists(folder / "ZOL.FNL"));
  EXPECT_FALSE(fs::exists(folder / "ZOL.DIR"));
  EXPECT_FALSE(fs::exists(folder / "dist" / "ZOL.FNL"));
  EXPECT_FALSE(fs::exists(folder / "dist" / "ZOL.DIR"));
}

TEST_F(DistributableStartupTest, AnOptionWithoutADocumentOpensTheFirstAndTheSplashLinesShow) {
  StartDistributable({"/7"});
  ASSERT_FALSE(program.ended);
  EXPECT_EQ(RunState.DocumentIndex, 1);
  EXPECT_EQ(EquationsText(), "x+y=3\r\nx-y=1\r\n");

  // The start-up box shows the splash lines.
  TAboutBox box;
  QStringList lines;
  for (QLabel* label : box.findChildren<QLabel*>(QStringLiteral("SplashLine"))) lines << label->text();
  EXPECT_EQ(lines, (QStringList{"This is a special purpose version of ZOL",
                                "that has been developed to run specific problems.",
                                "This program may be freely distributed."}));
}

TEST_F(DistributableStartupTest, TheShippedHelpFileOpens) {
  std::ofstream(folder / "dist" / "help" / "b.htm") << "<p>Circle</p>";
  StartDistributable({"/2"});
  program.mainWindow->ShowStdAloneHelp();
  EXPECT_TRUE(TheHelpWindow()->Browser->toPlainText().contains(QStringLiteral("Circle")));
  EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(DistributableStartupTest, AVarFileBesideTheProgramPresetsTheDocumentsVariables) {
  StartDistributable({"/2"});
  ASSERT_NE(CurrentVariable(FindVariableIndex("r")), nullptr);
  CurrentVariable(FindVariableIndex("r"))->Units = "m";
  ASSERT_TRUE(SaveVarInfoFile(*MainProblem, folder / "dist" / "B.VAR", folder / "dist" / "B.ZOL"));
  ASSERT_TRUE(program.mainWindow->OpenEmbeddedItem(1));
  ASSERT_TRUE(program.mainWindow->OpenEmbeddedItem(2));
  ASSERT_NE(CurrentVariable(FindVariableIndex("r")), nullptr);
  EXPECT_EQ(CurrentVariable(FindVariableIndex("r"))->Units, "m");
}

// A text document travels as the text file it is and opens as text: read as
// a binary document it gave a version warning made of its first words and an
// empty Equations window.
TEST_F(DistributableStartupTest, ATextDocumentOpensAsItsText) {
  std::ofstream(folder / "C.TXT", std::ios::binary) << "{$DS.}h = 1.5\r\nv = h^2\r\n";
  setup.Pages[2].FileName = (folder / "C.TXT").string();
  setup.Pages[2].Options = {1, 0, 1, 0, 0, 0, 0, 0, 0};
  ASSERT_TRUE(WriteDistributable(folder / "stub", folder / "dist" / "pump", setup));
  StartDistributable({"/3"});
  ASSERT_FALSE(program.ended);
  EXPECT_EQ(RunState.DocumentIndex, 3);
  EXPECT_EQ(EquationsText(), "h = 1.5\r\nv = h^2\r\n");
  EXPECT_TRUE(platform.boxes.empty()) << platform.boxes.front().text;
  // The binary documents beside it still open as before.
  ASSERT_TRUE(program.mainWindow->OpenEmbeddedItem(1));
  EXPECT_EQ(EquationsText(), "x+y=3\r\nx-y=1\r\n");
}

// A damaged copy of the program does not start: its trailer and the counts
// it names are checked against the file before anything is read by them, and
// the message says what is wrong as for any damaged file. Without the check
// such a copy started in silence and failed later (a unit unknown, a document
// "not found"), or read one part as another.
TEST_F(DistributableStartupTest, ADamagedProgramSaysWhereAndDoesNotStart) {
  const fs::path pump = folder / "dist" / "pump";
  const std::string sound = FileText(pump);
  const auto size = static_cast<int64_t>(sound.size());
  const int64_t trailer = size - static_cast<int64_t>(kTrailerSize) - 4;
  const int64_t units = 1000;  // after the stub program
  int16_t unitCount = 0;
  std::memcpy(&unitCount, sound.data() + units, sizeof unitCount);
  const auto put16 = [](std::string& image, int64_t at, int16_t value) {
    std::memcpy(image.data() + at, &value, sizeof value);
  };
  const auto put32 = [](std::string& image, int64_t at, int32_t value) {
    std::memcpy(image.data() + at, &value, sizeof value);
  };
  const auto damagedAt = [](int64_t at) { return "(damaged at byte " + std::to_string(at) + ")"; };
  const int64_t firstDocument = trailer + static_cast<int64_t>(kTrailerPositionsOffset);
  const struct Case {
    const char* name;
    std::function<void(std::string&)> spoil;
    std::string cause;
  } cases[] = {
      {"NegativeUnitCount", [&](std::string& image) { put16(image, units, -3); }, damagedAt(units)},
      {"UnitCountOverTheDocuments", [&](std::string& image) { put16(image, units, 32767); }, damagedAt(units)},
      // A count short of the table drops the units at its end.
      {"NoUnits", [&](std::string& image) { put16(image, units, 0); }, damagedAt(units)},
      {"OneUnitTooFew", [&](std::string& image) { put16(image, units, static_cast<int16_t>(unitCount - 1)); },
       damagedAt(units)},
      {"UnitOfFactorZero",
       [&](std::string& image) { std::memset(image.data() + units + 2 + 41, 0, 10); }, damagedAt(units + 2 + 41)},
      // Its digits gone and its exponent kept, the factor is no number.
      {"UnitOfFactorWithoutDigits",
       [&](std::string& image) { std::memset(image.data() + units + 2 + 41, 0, 8); }, damagedAt(units + 2 + 41)},
      {"UnitOfNegativeFactor", [&](std::string& image) { image[static_cast<size_t>(units + 2 + 50)] |= '\x80'; },
       damagedAt(units + 2 + 41)},
      {"NegativeDocumentCount",
       [&](std::string& image) { put16(image, trailer + static_cast<int64_t>(kTrailerDocumentCountOffset), -1); },
       damagedAt(trailer + static_cast<int64_t>(kTrailerDocumentCountOffset))},
      {"DocumentPositionPastTheEnd",
       [&](std::string& image) { put32(image, firstDocument, static_cast<int32_t>(size + 5000)); },
       "(file cut short)"},
      {"DocumentsOutOfOrder", [&](std::string& image) { put32(image, firstDocument + 4, static_cast<int32_t>(units)); },
       damagedAt(firstDocument + 4)},
      {"NegativeDefaultsPosition",
       [&](std::string& image) { put32(image, trailer + static_cast<int64_t>(kTrailerDefaultsOffset), -7); },
       damagedAt(trailer + static_cast<int64_t>(kTrailerDefaultsOffset))},
      {"CutInTheMiddle", [&](std::string& image) { image.erase(static_cast<size_t>(units) + 500, 2000); },
       "(file cut short)"},
      {"OnlyTheEndMarkerLeft", [](std::string& image) { image = image.substr(image.size() - 4); }, "(file cut short)"},
      // Without its end the trailer is gone: the bytes past the program's own
      // image are what tell such a copy from a plain ZOL.
      {"LastByteCut", [](std::string& image) { image.pop_back(); }, "(file cut short)"},
      {"CutInsideTheTrailer", [&](std::string& image) { image.resize(static_cast<size_t>(trailer + 100)); },
       "(file cut short)"},
      {"OnlyTheUnitCountLeft", [&](std::string& image) { image.resize(static_cast<size_t>(units + 2)); },
       "(file cut short)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string image = sound;
    c.spoil(image);
    std::ofstream(pump, std::ios::binary | std::ios::trunc) << image;
    platform.boxes.clear();
    StartDistributable({});
    EXPECT_TRUE(program.ended);
    EXPECT_EQ(program.status, 1);
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].text, "Unexpected error " + c.cause + " occurred while reading " + pump.string());
    program = {};
    ResetFoundationState();
    Program.ProgramDir = Program.UserDir = folder;
  }
}

}  // namespace
