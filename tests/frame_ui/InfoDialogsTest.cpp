// The Unit Conversion Information, Constants and Function Information
// dialogs driven as a user would.
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <fstream>

#include "frame/ui/ConstantDlg.h"
#include "frame/ui/ConvertInfoDlg.h"
#include "frame/ui/FuncInfoDlg.h"
#include "foundation/UnitSettings.h"
#include "language/NamedConstants.h"
#include "language/UnitConversionInfo.h"
#include "tests/frame_ui/MainWindowFixture.h"

namespace {

class InfoDialogsTest : public MainWindowFixture {
 protected:
  static QListWidgetItem* Find(QListWidget* list, const QString& prefix) {
    for (int i = 0; i < list->count(); ++i) {
      if (list->item(i)->text().startsWith(prefix)) return list->item(i);
    }
    return nullptr;
  }
  // Clicks the entry that starts with Prefix, scrolled into view first.
  static void Choose(QListWidget* list, const QString& prefix) {
    QListWidgetItem* item = Find(list, prefix);
    ASSERT_NE(item, nullptr) << prefix.toStdString();
    list->scrollToItem(item);
    UserClick(list->viewport(), list->visualItemRect(item).center());
    ASSERT_EQ(list->currentItem(), item) << prefix.toStdString();
  }
};

TEST_F(InfoDialogsTest, UnitConversionLinesAndTheDimensionChosenLast) {
  UnitsTable.SelectedDimension = 0;
  {
    TConvertInfoDlg dialog(window.get());
    dialog.show();
    Choose(dialog.DimensionBox, QStringLiteral("Energy"));
    Choose(dialog.UnitsBox, QStringLiteral("Btu"));
    EXPECT_EQ(dialog.ConvValue->text(), QStringLiteral("1 Btu = 1.055056E+03 m^2-kg/sec^2"));
    Choose(dialog.DimensionBox, QStringLiteral("Time"));
    EXPECT_TRUE(dialog.ConvValue->text().isEmpty()) << dialog.ConvValue->text().toStdString();
    Choose(dialog.UnitsBox, QStringLiteral("hr"));
    EXPECT_EQ(dialog.ConvValue->text(), QStringLiteral("1 hr = 3600 sec"));
  }
  TConvertInfoDlg reopened(window.get());
  ASSERT_NE(reopened.DimensionBox->currentItem(), nullptr);
  EXPECT_TRUE(reopened.DimensionBox->currentItem()->text().startsWith(QStringLiteral("Time")));
  EXPECT_EQ(reopened.UnitsBox->item(0)->text(), QStringLiteral("(T)"));
}

TEST_F(InfoDialogsTest, ConstantsSortByValueBothWays) {
  const std::vector<ConstantRec> before = ConstantList;
  TConstantDlg dialog(window.get());
  dialog.show();
  auto values = [&] {
    std::vector<long double> v;
    for (const ConstantRec& c : ConstantList) v.push_back(c.SIValue);
    return v;
  };
  UserClickHeader(dialog.Grid->horizontalHeader(), 2);
  const std::vector<long double> ascending = values();
  EXPECT_TRUE(std::is_sorted(ascending.begin(), ascending.end()));
  EXPECT_EQ(dialog.Grid->item(0, 2)->text().toStdString(), ConstantList[0].SIValueText);
  UserClickHeader(dialog.Grid->horizontalHeader(), 2);
  const std::vector<long double> descending = values();
  EXPECT_TRUE(std::is_sorted(descending.rbegin(), descending.rend()));
  // Done puts the list back as it was.
  UserClick(dialog.DoneBtn);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(SameConstantOrder(ConstantList, before));
}

// A value is never cut off or broken mid-number: the Value column holds the
// widest one in either unit system, even after the user narrowed it.
TEST_F(InfoDialogsTest, ConstantValuesShowWhole) {
  for (const uint8_t system : {kUnitSystemSI, kUnitSystemEnglish}) {
    UnitSettings.UnitSystem = system;
    TConstantDlg dialog(window.get());
    dialog.show();
    EXPECT_FALSE(dialog.Grid->wordWrap());
    const QFontMetrics metrics(dialog.Grid->font());
    ASSERT_GT(dialog.Grid->rowCount(), 0);
    for (int row = 0; row < dialog.Grid->rowCount(); ++row) {
      const QString value = dialog.Grid->item(row, 2)->text();
      EXPECT_LT(metrics.horizontalAdvance(value), dialog.Grid->columnWidth(2))
          << value.toStdString() << " in unit system " << int(system);
    }
    // The next opening starts from the width the user left.
    dialog.Grid->setColumnWidth(2, 30);
    UserClick(dialog.DoneBtn);
  }
}

TEST_F(InfoDialogsTest, AddedConstantIsStoredWithTheCommentLineFirst) {
  Program.ProgramDirWritable = true;
  const size_t count = ConstantList.size();
  TConstantDlg dialog(window.get());
  dialog.show();
  ASSERT_TRUE(dialog.AddBtn->isEnabled());
  QString convertedSI;
  QTimer::singleShot(0, [&] {
    auto* add = qobject_cast<TNewConstDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(add, nullptr);
    const char* texts[6] = {"P0#", "standard pressure", "", "kPa", "14.7", "psia"};
    for (int i = 0; i < 6; ++i) {
      UserClick(add->Boxes[i]);
      QTest::keyClicks(add->Boxes[i], QLatin1String(texts[i]));
    }
    ASSERT_TRUE(add->ConvertBtn->isEnabled());
    UserClick(add->ConvertBtn);
    convertedSI = add->Boxes[kSIValueBox]->text();
    UserClick(add->OKBtn);
  });
  UserClick(dialog.AddBtn);
  EXPECT_EQ(convertedSI, QStringLiteral("1.013529E+02"));
  EXPECT_EQ(ConstantList.size(), count + 1);
  EXPECT_TRUE(dialog.PasteBtn->isHidden());
  EXPECT_EQ(dialog.DoneBtn->text(), QStringLiteral("Cancel"));
  UserClick(dialog.StoreBtn);
  std::ifstream file(folder / "Constants.txt");
  std::string first;
  std::getline(file, first);
  EXPECT_TRUE(first.starts_with("//Name")) << first;
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("P0#\tstandard pressure\t1.013529E+02\tkPa\t14.7\tpsia"), std::string::npos);
}

// A character that ZOL's text cannot keep is refused where it is typed, as
// in every other box: the constant is not made with a "?" in its place.
// Convert and OK leave the dialog open on the box that holds it, its text
// selected, and the status bar says why; the mended text is taken.
TEST_F(InfoDialogsTest, ANewConstantRefusesCharactersThatZolCannotKeep) {
  Program.ProgramDirWritable = true;
  const size_t count = ConstantList.size();
  TConstantDlg dialog(window.get());
  dialog.show();
  struct Refusal {
    bool open = false;
    bool focused = false;
    QString selected;
    std::vector<std::string> notes;
  } refusals[2];
  QTimer::singleShot(0, [&] {
    auto* add = qobject_cast<TNewConstDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(add, nullptr);
    const char* texts[6] = {"Z0#", "gas", "1", "m", "", "ft "};
    for (int i = 0; i < 6; ++i) {
      UserClick(add->Boxes[i]);
      QTest::keyClicks(add->Boxes[i], QLatin1String(texts[i]));
    }
    // An omega typed on a keyboard that has it.
    for (const QTest::KeyAction action : {QTest::Press, QTest::Release})
      QTest::sendKeyEvent(action, add->Boxes[kEngUnitsBox], Qt::Key_unknown, QStringLiteral("\u03A9"), Qt::NoModifier);
    int r = 0;
    for (QPushButton* button : {add->ConvertBtn, add->OKBtn}) {
      platform.statusNotes.clear();
      UserClick(add->Boxes[kNameBox]);
      UserClick(button);
      refusals[r].open = add->isVisible();
      refusals[r].focused = add->focusWidget() == add->Boxes[kEngUnitsBox];
      refusals[r].selected = add->Boxes[kEngUnitsBox]->selectedText();
      refusals[r].notes = platform.statusNotes;
      ++r;
    }
    QTest::keyClicks(add->Boxes[kEngUnitsBox], QStringLiteral("ft"));
    UserClick(add->OKBtn);
  });
  UserClick(dialog.AddBtn);
  for (const Refusal& refusal : refusals) {
    EXPECT_TRUE(refusal.open);
    EXPECT_TRUE(refusal.focused);
    EXPECT_EQ(refusal.selected, QStringLiteral("ft \u03A9"));
    EXPECT_EQ(refusal.notes, std::vector<std::string>{"That character cannot be written in a ZOL document."});
  }
  ASSERT_EQ(ConstantList.size(), count + 1);
  EXPECT_EQ(ConstantList.back().Name, "Z0#");
  EXPECT_EQ(ConstantList.back().EngUnits, "ft");
  UserClick(dialog.DoneBtn);
}

// A German user types and reads the comma; the shared file keeps the point,
// so that a start under the decimal point reads every constant. A program
// folder that cannot take the file offers no Add, whose addition only Store
// would keep.
TEST_F(InfoDialogsTest, ConstantsUnderTheCommaAreStoredWithThePoint) {
  Numbers.DecimalSeparator = ',';
  {
    TConstantDlg dialog(window.get());
    dialog.show();
    ASSERT_TRUE(dialog.AddBtn->isEnabled());
    QTimer::singleShot(0, [&] {
      auto* add = qobject_cast<TNewConstDlg*>(QApplication::activeModalWidget());
      ASSERT_NE(add, nullptr);
      const char* texts[6] = {"H0#", "half", "2,5", "m", "", "ft"};
      for (int i = 0; i < 6; ++i) {
        UserClick(add->Boxes[i]);
        QTest::keyClicks(add->Boxes[i], QLatin1String(texts[i]));
      }
      UserClick(add->OKBtn);
    });
    UserClick(dialog.AddBtn);
    const int row = dialog.Grid->rowCount() - 1;
    EXPECT_EQ(dialog.Grid->item(row, 2)->text(), QStringLiteral("2,5"));
    UserClick(dialog.StoreBtn);
  }
  Numbers.DecimalSeparator = '.';
  std::ifstream file(folder / "Constants.txt");
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("H0#\thalf\t2.5\tm\t8.202100E+00\tft"), std::string::npos) << text;
  ReadConstantsFile(folder / "Constants.txt");
  EXPECT_TRUE(std::any_of(ConstantList.begin(), ConstantList.end(),
                          [](const ConstantRec& c) { return c.Name == "H0#" && c.SIValue == 2.5L; }));

  // A program folder that cannot take the file (the mode bits of a
  // read-only one would not bind the superuser), beside a writable defaults
  // file.
  Program.ProgramDirWritable = true;
  Program.ProgramDir = folder / "gone";
  TConstantDlg dialog(window.get());
  EXPECT_FALSE(dialog.AddBtn->isEnabled());
  Program.ProgramDir = folder;
}

TEST_F(InfoDialogsTest, FunctionExamplePastesAtTheCaret) {
  memo->SetZolText("x = ");
  QTextCursor caret = memo->textCursor();
  caret.movePosition(QTextCursor::End);
  memo->setTextCursor(caret);
  ASSERT_NE(FrameWindows.FuncInfoDlg, nullptr);
  QString example;
  QTimer::singleShot(0, [&] {
    UserClick(FrameWindows.FuncInfoDlg->CategoryButtons[0]);
    Choose(FrameWindows.FuncInfoDlg->ListBox1, QStringLiteral("CONVERT"));
    example = FrameWindows.FuncInfoDlg->Example->text();
    UserClick(FrameWindows.FuncInfoDlg->OKBtn);
  });
  window->RunCommand(QStringLiteral("FunctionInfo1"));
  EXPECT_EQ(example, QStringLiteral("Convert(Btu/hr-ft^2-R,W/m^2-K)"));
  EXPECT_EQ(memo->ZolText(), "x = Convert(Btu/hr-ft^2-R,W/m^2-K)");
  // It reopens on the item used last.
  QTimer::singleShot(0, [&] {
    example = FrameWindows.FuncInfoDlg->Example->text();
    UserClick(FrameWindows.FuncInfoDlg->CancelBtn);
  });
  window->RunCommand(QStringLiteral("FunctionInfo1"));
  EXPECT_EQ(example, QStringLiteral("Convert(Btu/hr-ft^2-R,W/m^2-K)"));
}

}  // namespace
