// The help window as a user reaches it: the Help button of a message box, F1
// in a dialog, Fluid Info in Function Information, the Help menu, the search
// of the book, a library's listing and the help files of libraries and
// diagrams. The window shows the book the build wrote.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <fstream>
#include <functional>

#include "foundation/HelpTopics.h"
#include "foundation/Messages.h"
#include "frame/UserLibraries.h"
#include "frame/ui/AddHelpDlg.h"
#include "frame/ui/FuncInfoDlg.h"
#include "frame/ui/HelpWindow.h"
#include "language/ProblemDisposal.h"
#include "platform/qt/QtPlatform.h"
#include "plots/ui/PlotSetupDlg.h"
#include "substances/SubstanceTable.h"
#include "tables/TableStore.h"
#include "tests/common/ExternalFixture.h"
#include "tests/common/ModalAnswers.h"
#include "tests/common/Patience.h"
#include "tests/common/UserGasFile.h"
#include "tests/frame_ui/MainWindowFixture.h"

namespace fs = std::filesystem;

namespace {


class HelpWindowTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    // The program folder the main window will use, with the book and a gas
    // file in USERLIB.
    const fs::path program = fs::temp_directory_path() / ("zol-window-" + std::to_string(getpid()));
    fs::create_directories(program / "USERLIB");
    std::ofstream(program / "USERLIB" / "myn2.IDG", std::ios::binary) << kUserGasFile;
    const fs::path book = ZOL_RESOURCES_DIR;
    fs::create_symlink(book / "ZOL.HTM", program / "ZOL.HTM");
    fs::create_directory_symlink(book / "help", program / "help");
    MainWindowFixture::SetUp();
  }
  void TearDown() override {
    answers.Clear();
    MainWindowFixture::TearDown();
  }

  static THelpWindow* Help() { return TheHelpWindow(); }
  static QString Heading() { return Help()->CurrentHeading(); }

  // The box that is up answers with its Help button, then with OK.
  void HelpThenOk(QString& heading) {
    answers.WhenModal([&heading](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      ASSERT_NE(box, nullptr);
      QAbstractButton* help = box->button(QMessageBox::Help);
      ASSERT_NE(help, nullptr);
      UserClick(help);
      heading = Heading();
      // The window stands beside the box, which does not block it.
      EXPECT_TRUE(Help()->isVisible());
      EXPECT_EQ(Help()->parentWidget(), box);
      UserClick(box->button(QMessageBox::Ok));
    });
  }

  // Function Information up, with the category of that radio button chosen
  // by a click on it.
  void ShowFunctionInfo(TFuncInfoDlg& dialog, const char* category) {
    dialog.FormActivate();
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, Patience(5000)));
    auto* button = dialog.findChild<QRadioButton*>(QLatin1String(category));
    ASSERT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    ASSERT_TRUE(button->isChecked());
  }
  // Clicks the item of that text in List.
  static void Choose(QListWidget* list, const char* name) {
    const QList<QListWidgetItem*> items = list->findItems(QLatin1String(name), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << name;
    list->scrollToItem(items[0]);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items[0]).center());
    ASSERT_EQ(list->currentItem(), items[0]) << name;
  }

  QtPlatform qtPlatform;  // real boxes, and the help window behind OpenHelpTopic
  ModalAnswers answers;
};

// The three ways to a topic the issue names: a message's Help button, F1 in
// a dialog, and Fluid Info of a substance.
TEST_F(HelpWindowTest, AMessageADialogAndASubstanceOpenTheirTopics) {
  QString heading;
  HelpThenOk(heading);
  HelpContextId = kHelpSingularBlock;
  ShowMessageKind(GetMessageText(55), kKindError, false);
  EXPECT_EQ(heading, QStringLiteral("When there is no solution"));
  EXPECT_EQ(HelpContextId, 0);
  // The box has gone; the window stays, beside the main window.
  EXPECT_TRUE(Help()->isVisible());
  EXPECT_EQ(Help()->parentWidget(), window.get());

  ASSERT_NE(AddTable(kLookupTable, 3, 2, "DATA"), nullptr);
  {
    TPlotSetup setup(false, false, window.get());
    setup.show();
    QTest::keyClick(setup.ListBoxX, Qt::Key_F1);
    EXPECT_EQ(Heading(), QStringLiteral("X-Y Plot"));
  }
  DisposeTableWindows();

  TFuncInfoDlg dialog(window.get());
  ShowFunctionInfo(dialog, "ThermoFunctions");
  const auto fluidInfo = [&dialog](const char* name) {
    Choose(dialog.ListBox2, name);
    QTest::mouseClick(dialog.FluidInfo, Qt::LeftButton);
  };
  for (const char* name : {"Steam_IAPWS", "R134a"}) {
    fluidInfo(name);
    EXPECT_EQ(Heading(), QLatin1String(name));
  }
  // A substance file's own description line is all there is to say of it:
  // it shows in a box, without a beep, and the window stays on its page.
  InstallPlatform(&platform);
  platform.beeps.clear();
  fluidInfo("MyN2");
  InstallPlatform(&qtPlatform);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, "Nitrogen once more");
  EXPECT_EQ(platform.boxes[0].kind, kKindInformation);
  EXPECT_TRUE(platform.beeps.empty());
  EXPECT_EQ(Heading(), QStringLiteral("R134a"));
}

// An external routine's help is the text the routine itself gives, as it
// gives it, while the example box shows it in the user's argument notation.
TEST_F(HelpWindowTest, ExternalRoutinesShowTheirOwnText) {
  ExternalFolder libs("funcinfo");
  libs.Copy("lib/libzolxt.so");
  ErrCode = 0;
  LoadExternalLibraryFile(libs.root / "lib", "libzolxt.so");
  ASSERT_EQ(ErrCode, 0) << MessageText;
  Numbers.ArgSeparator = ';';
  TFuncInfoDlg dialog(window.get());
  ShowFunctionInfo(dialog, "Externalfunctions");
  ASSERT_EQ(dialog.Category, 4);
  struct Case {
    const char* name;
    const char* example;
    const char* help;
  };
  const Case cases[] = {
      {"POLAR", "CALL POLAR(x;y : r;theta)", "CALL POLAR(x,y : r,theta)"},
      {"CWDOK", "no example available", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Choose(dialog.ListBox1, c.name);
    EXPECT_EQ(dialog.Example->text(), QLatin1String(c.example));
    QTest::mouseClick(dialog.HelpBtn, Qt::LeftButton);
    EXPECT_EQ(Help()->windowTitle(), QStringLiteral("Help for ") + QLatin1String(c.name));
    EXPECT_EQ(Help()->Browser->toPlainText().trimmed(), QLatin1String(c.help));
  }
  Numbers.ArgSeparator = ',';
  dialog.close();
}

// F1 finds the topic of the window or menu item it is pressed in; with
// nothing that names one, the contents.
TEST_F(HelpWindowTest, F1OpensTheTopicOfWhereItIsPressed) {
  QTest::keyClick(memo, Qt::Key_F1);
  EXPECT_EQ(Heading(), QStringLiteral("Equations and variable names"));
  // F1 is not also the Help Index shortcut: the topic stays.
  QApplication::processEvents();
  EXPECT_EQ(Heading(), QStringLiteral("Equations and variable names"));
  window->RunCommand(QStringLiteral("HelpIndex1"));
  EXPECT_EQ(Heading(), QStringLiteral("ZOL Help"));
  window->RunCommand(QStringLiteral("UsingHelp1"));
  EXPECT_EQ(Heading(), QStringLiteral("Using the help"));
  EXPECT_FALSE(window->Command(QStringLiteral("ZOLwebsite1"))->isEnabled());
}

// Esc and Ctrl+W close the window wherever the focus is in it, and Ctrl+F
// takes the user to the search.
TEST_F(HelpWindowTest, KeysCloseTheWindowAndCtrlFGoesToTheSearch) {
  const struct {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } closers[] = {{"Esc", Qt::Key_Escape, Qt::NoModifier}, {"Ctrl+W", Qt::Key_W, Qt::ControlModifier}};
  for (const auto& closer : closers) {
    for (QWidget* focus : std::initializer_list<QWidget*>{Help()->Browser, Help()->SearchEdit}) {
      SCOPED_TRACE(std::string(closer.name) + " in " + focus->objectName().toStdString());
      window->RunCommand(QStringLiteral("HelpIndex1"));
      ASSERT_TRUE(QTest::qWaitForWindowExposed(Help(), Patience(5000)));
      Help()->Tabs->setCurrentIndex(1);
      focus->setFocus();
      QTest::keyClick(focus, closer.key, closer.modifiers);
      EXPECT_FALSE(Help()->isVisible());
      // The shortcut hid the window before the user let go of Ctrl: the
      // release goes where the keyboard went back, and no key stays held for
      // what comes next (the substance scan skips while Ctrl is down).
      if (closer.modifiers & Qt::ControlModifier) QTest::keyRelease(window.get(), Qt::Key_Control);
      EXPECT_FALSE(qtPlatform.KeyIsDown(PlatformKey::Control));
    }
  }

  window->RunCommand(QStringLiteral("HelpIndex1"));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Help(), Patience(5000)));
  Help()->Tabs->setCurrentIndex(0);
  Help()->Browser->setFocus();
  QTest::keyClick(Help()->Browser, Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(Help()->Tabs->currentIndex(), 1);
  EXPECT_EQ(Help()->focusWidget(), Help()->SearchEdit);
  EXPECT_TRUE(Help()->isVisible());
}

// A minimised window that is sent a page comes back to show it.
TEST_F(HelpWindowTest, AMinimisedWindowComesBackWithThePageItIsSent) {
  const struct {
    const char* name;
    std::function<void()> send;
    const char* heading;
  } senders[] = {
      {"F1", [this] { QTest::keyClick(memo, Qt::Key_F1); }, "Equations and variable names"},
      {"Help menu", [this] { window->RunCommand(QStringLiteral("UsingHelp1")); }, "Using the help"},
      {"topic", [] { OpenHelpTopicInWindow(kHelpIndex); }, "ZOL Help"},
  };
  for (const auto& sender : senders) {
    SCOPED_TRACE(sender.name);
    window->RunCommand(QStringLiteral("HelpIndex1"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Help(), Patience(5000)));
    Help()->showMinimized();
    ASSERT_TRUE(Help()->isMinimized());
    sender.send();
    EXPECT_EQ(Heading(), QLatin1String(sender.heading));
    EXPECT_FALSE(Help()->isMinimized());
    EXPECT_TRUE(Help()->isVisible());
  }
}

TEST_F(HelpWindowTest, TheSearchFindsDuplicateAndTheIndexListsIt) {
  Help()->Search(QStringLiteral("DUPLICATE"));
  QListWidget* results = Help()->SearchResults;
  ASSERT_GT(results->count(), 0);
  // Sections with the word in their title come first, each named with its page.
  const QList<QListWidgetItem*> found =
      results->findItems(QStringLiteral("DUPLICATE  (The equations language)"), Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1);
  EXPECT_LT(results->row(found[0]), 3);
  QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, results->visualItemRect(found[0]).center());
  EXPECT_EQ(Heading(), QStringLiteral("DUPLICATE"));
  EXPECT_TRUE(Help()->Browser->source().path().endsWith(QStringLiteral("help/language.htm")));

  Help()->IndexFilter->setText(QStringLiteral("Steam_IAP"));
  int shown = 0;
  for (int row = 0; row < Help()->IndexList->count(); ++row) shown += Help()->IndexList->item(row)->isHidden() ? 0 : 1;
  EXPECT_EQ(shown, 1);
}

// User help files: an HTML page and a text file show in the window, a file
// of the older help system gets its message, and View lists a library
// without its header.
TEST_F(HelpWindowTest, UserHelpFilesAndListingsShowInTheWindow) {
  std::ofstream(folder / "pump.htm") << "<html><body><h1>About the pump</h1></body></html>";
  ShowHelpWindow(window.get(), folder / "pump.htm", "PUMP");
  EXPECT_TRUE(Help()->Browser->toPlainText().contains(QStringLiteral("About the pump")));
  EXPECT_EQ(Help()->windowTitle(), QStringLiteral("Help for PUMP"));

  std::ofstream(folder / "pump.txt") << "How the pump works\r\n";
  ShowHelpWindow(window.get(), folder / "pump.txt", "PUMP");
  EXPECT_EQ(Help()->Browser->toPlainText().trimmed(), QStringLiteral("How the pump works"));

  std::ofstream(folder / "old.hlp", std::ios::binary) << "?_\x03\x00 old help";
  QString message;
  answers.WhenModal([&message](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    message = box->text();
    UserClick(box->button(QMessageBox::Ok));
  });
  ShowHelpWindow(window.get(), folder / "old.hlp", "PUMP");
  EXPECT_TRUE(message.endsWith(QStringLiteral("old.hlp is a help file of an older help system, which ZOL cannot show.")))
      << message.toStdString();

  // A library: a 31-byte header, the length of its text, the text.
  const std::string text = "FUNCTION twice(x)\r\ntwice := 2*x\r\nEND\r\n";
  std::string header = "\x1E$SB1-ZOL library";
  header.resize(31, ' ');
  const uint32_t length = static_cast<uint32_t>(text.size());
  std::string bytes = header;
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((length >> (8 * i)) & 0xFF);
  std::ofstream(folder / "MY.LIB", std::ios::binary) << bytes << text;
  ShowListingWindow(folder / "MY.LIB", "MY.LIB");
  EXPECT_EQ(Help()->windowTitle(), QStringLiteral("Listing of MY.LIB"));
  EXPECT_EQ(Help()->Browser->toPlainText().trimmed(), QStringLiteral("FUNCTION twice(x)\ntwice := 2*x\nEND"));
}

// Function Information of routines from libraries in a folder whose path has
// lower-case letters, driven as a user drives it: View lists the library,
// Function Info shows the help that the library's text holds, the page beside
// a library, or says that a help file of the older system cannot be shown.
TEST_F(HelpWindowTest, LibraryRoutinesShowTheirLibraryAndTheirHelp) {
  const fs::path libraries = folder / "userlib" / "Mine";
  fs::create_directories(libraries);
  const std::string squares = "FUNCTION sq(x)\r\n{$SQ\r\nsquares x\r\n}\r\nsq := x*x\r\nEND\r\n";
  std::ofstream(libraries / "Squares.LIB", std::ios::binary) << squares;
  std::ofstream(libraries / "Cubes.LIB", std::ios::binary) << "FUNCTION cube(x)\r\ncube := x*x*x\r\nEND\r\n";
  std::ofstream(libraries / "Cubes.htm") << "<html><body><h1>Cubes</h1><p>cube(x) is x to the third.</p></body></html>";
  std::ofstream(libraries / "Halves.LIB", std::ios::binary) << "FUNCTION half(x)\r\nhalf := x/2\r\nEND\r\n";
  std::ofstream(libraries / "Halves.HLP", std::ios::binary) << "?_\x03\x00 old help";
  for (const char* name : {"Squares.LIB", "Cubes.LIB", "Halves.LIB"}) {
    ErrCode = 0;
    LoadOneLibraryFile(libraries / name);
    ASSERT_EQ(ErrCode, 0) << name << MessageText;
  }
  // The boxes are recorded rather than waited for.
  InstallPlatform(&platform);

  TFuncInfoDlg dialog(window.get());
  ShowFunctionInfo(dialog, "Userlibrary");
  ASSERT_EQ(dialog.Category, 3);
  auto choose = [&dialog](const char* name) { Choose(dialog.ListBox1, name); };

  choose("sq");
  EXPECT_EQ(dialog.Example->text(), QStringLiteral("sq(x)"));
  QTest::mouseClick(dialog.View, Qt::LeftButton);
  EXPECT_EQ(Help()->windowTitle().toStdString(), "Listing of " + (libraries / "Squares.LIB").string());
  EXPECT_EQ(Help()->Browser->toPlainText().trimmed().toStdString(),
            QString::fromStdString(squares).remove(QLatin1Char('\r')).trimmed().toStdString());
  QTest::mouseClick(dialog.HelpBtn, Qt::LeftButton);
  EXPECT_EQ(Help()->windowTitle().toStdString(), "Help for SQ");
  EXPECT_EQ(Help()->Browser->toPlainText().trimmed().toStdString(), "squares x");

  choose("cube");
  QTest::mouseClick(dialog.HelpBtn, Qt::LeftButton);
  EXPECT_TRUE(Help()->Browser->source().path().endsWith(QStringLiteral("/userlib/Mine/Cubes.htm")))
      << Help()->Browser->source().toString().toStdString();
  EXPECT_TRUE(Help()->Browser->toPlainText().contains(QStringLiteral("cube(x) is x to the third.")));

  choose("half");
  QTest::mouseClick(dialog.HelpBtn, Qt::LeftButton);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, (libraries / "Halves.HLP").string() +
                                        " is a help file of an older help system, which ZOL cannot show.");
  EXPECT_EQ(platform.boxes[0].helpContextId, kHelpUsingHelp);
  dialog.close();
  InstallPlatform(&qtPlatform);

  CompileState.DisposeLibraryRoutines = true;
  DisposeModules();
  DisposeRoutines();
  CompileState.DisposeLibraryRoutines = false;
}

}  // namespace
