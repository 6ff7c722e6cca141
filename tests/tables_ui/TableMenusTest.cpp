// The table window's context menus and the dialogs that reshape tables.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "documents/DocumentSeams.h"
#include "tables/TableReshape.h"
#include "tables/ui/FormatTableDlg.h"
#include "tables/ui/InsertDeleteDlgs.h"
#include "tables/ui/TableForm.h"
#include "tables/ui/TablePopupMenus.h"
#include "tests/common/ModalAnswers.h"
#include "tests/common/ScratchFolder.h"
#include "tests/common/UserClicks.h"
#include "tests/tables_ui/TableWindowsFixture.h"

namespace {

class TableMenusTest : public TableWindowsTest {
 protected:
  static QAction* Item(QMenu* menu, const char* name) {
    return menu->findChild<QAction*>(QString::fromLatin1(name));
  }
};

TEST_F(TableMenusTest, RowLabelsOpenTheBorderAndRowMenu) {
  TableStore& t = MakeTable(kLookupTable, 5, 2, "Lookup 1");
  TTableForm& form = *TableFormWindow(kLookupTable);
  Select(t, 1, 2, 2, 4);
  std::unique_ptr<QMenu> menu(GridContextPopup(form, 0, 3, false));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Item(menu.get(), "SetBorder1")->text(), "Add Border");
  EXPECT_TRUE(Item(menu.get(), "DeleteRows1")->isEnabled());
  EXPECT_EQ(t.Selection, (GridRectRec{1, 2, 2, 4}));  // the clicked row lies in the selection
  UserClickItem(menu.get(), Item(menu.get(), "SetBorder1"));
  EXPECT_TRUE(t.RowHasBorder(4));
  EXPECT_TRUE(t.RowHasBorder(1));
  // A click outside the selection moves it to the clicked row.
  menu.reset(GridContextPopup(form, 0, 4, false));
  EXPECT_EQ(Item(menu.get(), "SetBorder1")->text(), "Remove Border");
  EXPECT_EQ(t.Selection, (GridRectRec{1, 4, 2, 4}));
  UserClickItem(menu.get(), Item(menu.get(), "InsertRow1"));
  EXPECT_EQ(TableState.RowsPerKind[kLookupTable], 6);
}

TEST_F(TableMenusTest, CellAndHeaderMenusFollowTheSelection) {
  TableStore& t = MakeTable(kLookupTable, 3, 3, "Lookup 1");
  TTableForm& form = *TableFormWindow(kLookupTable);
  Select(t, 2, 2, 2, 2);
  EXPECT_EQ(GridContextPopup(form, 2, 2, true), nullptr);  // the editor is open on that cell
  std::unique_ptr<QMenu> menu(GridContextPopup(form, 2, 2, false));
  EXPECT_FALSE(Item(menu.get(), "Copy1")->isEnabled());
  EXPECT_FALSE(Item(menu.get(), "AlterValues1")->isEnabled());
  Select(t, 2, 1, 2, 3);
  menu.reset(GridContextPopup(form, 2, 2, false));
  EXPECT_TRUE(Item(menu.get(), "Copy1")->isEnabled());
  EXPECT_TRUE(Item(menu.get(), "AlterValues1")->isEnabled());
  EXPECT_EQ(GridContextPopup(form, 0, 0, false), nullptr);

  menu.reset(GridContextPopup(form, 3, 0, false));
  EXPECT_EQ(menu->objectName(), "PopupMenu3");
  EXPECT_EQ(t.Selection, (GridRectRec{3, 1, 3, 3}));
  UserClickItem(menu.get(), Item(menu.get(), "InsertColumn1"));
  ASSERT_EQ(t.Columns->size(), 4u);
  EXPECT_EQ((*t.Columns)[3]->Name, "New 4");
}

TEST_F(TableMenusTest, FormatDialogAsksAboutALongHeaderAndShowsOnlyTheFormatForSeveralColumns) {
  TableStore& t = MakeTable(kLookupTable, 3, 3, "Lookup 1");
  Select(t, 2, 1, 2, 3);
  TFormatTableDlg one(ColumnFormatOf(t, 2), 3);
  EXPECT_EQ(one.windowTitle(), "Format Lookup Table Column 2");
  one.Title->setText(QString(15, 'a'));
  one.Units->setText(QString(15, 'b'));
  platform.QueueAnswer(kButtonYes);
  one.OKBtnClick();
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text,
            "The combined length of the column name and units must be less than 28 characters.  Modify?");
  EXPECT_NE(one.result(), QDialog::Accepted);
  Select(t, 1, 1, 3, 3);
  TFormatTableDlg several(ColumnFormatOf(t, 1), 3);
  EXPECT_EQ(several.windowTitle(), "Format Columns 1 to 3");
  EXPECT_TRUE(several.GroupBox1->isHidden());
  EXPECT_TRUE(several.Position->isHidden());
  EXPECT_TRUE(several.DeleteBtn->isHidden());
}

// A Lookup column's header is typed in the Format dialog that its header
// menu's Properties opens. What a saved table could not keep whole (more
// than 30 bytes of name, carriage return and bracketed units) is refused:
// Yes goes back to the dialog, No leaves the column as it was. Names of 24
// to 32 characters, accented ones among them, with units and without.
TEST_F(TableMenusTest, TheFormatDialogTakesAHeaderWholeOrLeavesTheColumnAsItWas) {
  TableStore& t = MakeTable(kLookupTable, 3, 3, "Lookup 1");
  TTableForm& form = *TableFormWindow(kLookupTable);
  const QString e = QString::fromUtf8("\u00e9");
  struct Case {
    QString title, units;
    int answer;           // the box's answer; -1 when no box is expected
    QString shorterTitle;  // typed after Yes
    std::string box;       // the box's text
    std::string name;      // the column's header afterwards
  };
  const std::string tooLong28 =
      "The combined length of the column name and units must be less than 28 characters.  Modify?";
  const std::string tooLong31 =
      "The combined length of the column name and units must be less than 31 characters.  Modify?";
  const Case cases[] = {
      {QString(24, 'a'), "kPa", -1, "", "", std::string(24, 'a') + "\r[kPa]"},
      {QString(30, 'b'), "", -1, "", "", std::string(30, 'b')},
      {e.repeated(24), "m/s", -1, "", "", std::string(24, '\xE9') + "\r[m/s]"},
      {QString(25, 'a'), "kPa", kButtonNo, "", tooLong28, "Flow\r[kg/s]"},
      {QString(31, 'b'), "", kButtonNo, "", tooLong31, "Flow\r[kg/s]"},
      {e.repeated(25), "m/s", kButtonNo, "", tooLong28, "Flow\r[kg/s]"},
      {QString("Mass ") + QString(27, 'x'), "kg", kButtonYes, "Mass x", tooLong28, "Mass x\r[kg]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title.toStdString() + " / " + c.units.toStdString());
    (*t.Columns)[1]->Name = "Flow\r[kg/s]";
    platform.boxes.clear();
    if (c.answer >= 0) platform.QueueAnswer(c.answer);
    const auto retype = [](QLineEdit* edit, const QString& text) {
      edit->setFocus();
      QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(edit, Qt::Key_Delete);
      // A key a keyboard layout gives the accent with, as the letter it types.
      for (const QChar ch : text) {
        if (ch.unicode() < 0x80) QTest::keyClick(edit, ch.toLatin1());
        else QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
      }
    };
    bool stayedOpen = false;
    ModalAnswers answers;
    answers.WhenModal([&](QWidget* modal) {
      auto* dialog = qobject_cast<TFormatTableDlg*>(modal);
      ASSERT_NE(dialog, nullptr);
      retype(dialog->Title, c.title);
      retype(dialog->Units, c.units);
      UserClickOk(dialog);
      if (!dialog->isVisible()) return;
      stayedOpen = true;
      retype(dialog->Title, c.shorterTitle);
      UserClickOk(dialog);
    });
    std::unique_ptr<QMenu> menu(GridContextPopup(form, 2, 0, false));
    ASSERT_NE(menu, nullptr);
    UserClickItem(menu.get(), Item(menu.get(), "Properties2"));
    EXPECT_EQ(stayedOpen, c.answer == kButtonYes);
    ASSERT_EQ(platform.boxes.size(), c.box.empty() ? 0u : 1u) << (platform.boxes.empty() ? "" : platform.boxes[0].text);
    if (!c.box.empty()) EXPECT_EQ(platform.boxes[0].text, c.box);
    EXPECT_EQ((*t.Columns)[1]->Name, c.name);
  }

  // A TAB pasted into the name: the dialog names it and stays open.
  (*t.Columns)[1]->Name = "Flow\r[kg/s]";
  platform.boxes.clear();
  QApplication::clipboard()->setText(QStringLiteral("T\tin"));
  bool stayedOpen = false;
  ModalAnswers answers;
  answers.WhenModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<TFormatTableDlg*>(modal);
    ASSERT_NE(dialog, nullptr);
    dialog->Title->setFocus();
    QTest::keyClick(dialog->Title, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(dialog->Title, Qt::Key_V, Qt::ControlModifier);
    UserClickOk(dialog);
    stayedOpen = dialog->isVisible();
    if (stayedOpen) dialog->reject();
  });
  std::unique_ptr<QMenu> menu(GridContextPopup(form, 2, 0, false));
  UserClickItem(menu.get(), Item(menu.get(), "Properties2"));
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ((*t.Columns)[1]->Name, "Flow\r[kg/s]");
  ASSERT_EQ(platform.boxes.size(), 1u);
  {
    EXPECT_EQ(platform.boxes[0].text, "In the Format dialog, the column header \"T...\" holds a TAB, which a Lookup "
                                      "column cannot keep.  Change the name or units.");
  }
}

TEST_F(TableMenusTest, InsertRunsDeletesFromTheBottomWithItsDeleteCaptions) {
  MakeParametric(6, {"A"});
  TInsertRunsDlg dialog(kParametricTable);
  EXPECT_EQ(dialog.windowTitle(), "Insert or Delete Parametric Table Runs");
  dialog.DeleteButton->setChecked(true);
  EXPECT_EQ(dialog.Atbottom->text(), "From the bottom");
  dialog.Atbottom->setChecked(true);
  dialog.CountEdit->setValue(2);
  dialog.OKBtnClick();
  EXPECT_EQ(TableState.RowsPerKind[kParametricTable], 4);
  EXPECT_EQ(Calc.LastRun, 4);
}

TEST_F(TableMenusTest, DeleteTablesCaptionsItsChoice) {
  MakeTable(kLookupTable, 2, 1, "A");
  MakeTable(kLookupTable, 2, 1, "B");
  MakeTable(kLookupTable, 2, 1, "C");
  TDeleteTableDlg dialog(kLookupTable);
  EXPECT_EQ(dialog.windowTitle(), "Delete 1 Lookup  table");
  EXPECT_EQ(dialog.TableListBox->item(0)->text(), "1. A");
  dialog.TableListBox->item(0)->setSelected(true);
  EXPECT_EQ(dialog.windowTitle(), "Delete 2 Lookup  tables");
  dialog.DeleteClick();
  EXPECT_EQ(TableFormOf(kLookupTable)->TabTitles(), std::vector<std::string>{"B"});
}

// A name typed without an extension in Save Lookup Table takes the one of the
// chosen file type, so the lookup functions, which add ".LKT" to a bare name,
// find the binary file.
TEST_F(TableMenusTest, SaveLookupTableGivesABareNameTheChosenExtension) {
  InstallDocumentSeams();
  const ScratchFolder scratch("save-lookup-table");
  const std::filesystem::path& folder = scratch.path();
  MakeTable(kLookupTable, 2, 1, "Pump");
  struct Case {
    int filter;  // -1: the dialog's first
    const char* written;
    size_t at;
    const char* bytes;  // found at At
  };
  const Case cases[] = {
      {-1, "pump.LKT", 1, "W"},  // after the header's length byte
      {1, "pump.TXT", 0, "2 -1\r\n"},
      {2, "pump.CSV", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    ModalAnswers answers;
    answers.WhenModal([&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      if (c.filter >= 0) {
        // The type chosen in the dialog's list of types.
        UserChoose(dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")), dialog->nameFilters().at(c.filter));
      }
      UserChooseFile(dialog, folder / "pump");
    });
    SaveLookupTable1Click(nullptr);
    std::ifstream in(folder / c.written, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_FALSE(std::filesystem::exists(folder / "pump"));
    EXPECT_TRUE(std::filesystem::exists(folder / c.written));
    EXPECT_EQ(bytes.substr(std::min(c.at, bytes.size()), std::string_view(c.bytes).size()), c.bytes);
  }
}

}  // namespace
