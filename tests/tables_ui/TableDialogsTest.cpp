// The dialogs that make, fill and solve Parametric tables, and the clicks on
// the table window that open them.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <functional>

#include "foundation/Globals.h"
#include "foundation/ShortStrings.h"
#include "foundation/SolverSettings.h"
#include "language/CompileDriver.h"
#include "language/CompileState.h"
#include "language/EquationsEditor.h"
#include "language/LetterDefaults.h"
#include "solver/SolverInstall.h"
#include "tables/ArraysTable.h"
#include "tables/WindowTableServices.h"
#include "tables/ui/AlterValuesDlg.h"
#include "tables/ui/NewTableDlg.h"
#include "tables/ui/SolveTableDlg.h"
#include "tables/ui/TableForm.h"
#include "tables/ui/TableGrid.h"
#include "tests/tables/TablesFixture.h"

namespace {

class TableDialogsTest : public TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
    area = std::make_unique<QMdiArea>();
    area->resize(1000, 700);
    area->show();
    InstallTableWindows(area.get());
    InstallEquationsEditor(&editor);
    InstallBlockSolver();
    InstallWindowTableServices();
    StopCriteria = DefaultStopCriteria;
    Letters.LetterDefaults = Letters.DefaultLetterDefaults;
    RunState.CompiledOK = false;
  }
  void TearDown() override {
    DisposeTableWindows();
    MakeTableView = nullptr;
    QApplication::processEvents();
    area.reset();
    InstallTableServices(nullptr);
    InstallSolverServices(nullptr);
    InstallEquationsEditor(nullptr);
    TablesTest::TearDown();
  }
  // Compiles Equations and makes the table "Flow" of Runs runs over Names.
  TableStore& Flow(const std::string& equations, int32_t runs, const std::vector<std::string>& names) {
    editor.text.clear();
    for (const char c : equations) editor.text += c == '\n' ? std::string("\r\n") : std::string(1, c);
    CompileIfNeeded(false);
    for (size_t i = 0; i < names.size(); ++i) TableState.ParametricVars[i + 1] = static_cast<int16_t>(Var(names[i]));
    TableStore& t = *AddTable(kParametricTable, runs, static_cast<int32_t>(names.size()), "Flow");
    TableFormWindow(kParametricTable)->Show();
    TableFormWindow(kParametricTable)->resize(700, 400);
    QApplication::processEvents();
    // Past the click that activated the window, on the script's standing clock.
    platform.AdvanceClock(1000);
    return t;
  }
  static int32_t Var(const std::string& name) {
    for (int32_t v = 1; v <= MainProblem->VariableCount; ++v)
      if (UpperCaseText(MainProblem->Variables[v]->Name) == UpperCaseText(name)) return v;
    return 0;
  }
  static std::vector<Extended> Values(TableStore& t, int32_t col) {
    std::vector<Extended> values;
    for (int32_t r = 1; r <= TableState.RowsPerKind[kParametricTable]; ++r) values.push_back(Cell(t, r, col));
    return values;
  }
  // Works the modal dialog of type Dialog that the next step opens.
  template <typename Dialog>
  static void WhenShown(std::function<void(Dialog&)> work) {
    QTimer::singleShot(0, [work] {
      if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) work(*dialog);
    });
  }
  static std::vector<std::string>& Recorded() { return static_cast<PlainMacroLines&>(TheMacroWindowLines()).lines; }

  PlainEquationsEditor editor;
  std::unique_ptr<QMdiArea> area;
};

TEST_F(TableDialogsTest, TheRunMarkerSolvesTheMarkedRunsOnly) {
  TableStore& t = Flow("B = A^2 + 1", 5, {"A", "B"});
  for (int32_t r = 1; r <= 5; ++r) t.SetmyCell(0, 1, r, r, 1, 1);
  t.MarkFirstRun = 2;
  t.MarkLastRun = 4;
  TTableForm* form = TableFormWindow(kParametricTable);
  const QRect marker = TTableForm::RunMarkerRect(form->Grid()->CellRect(0, 0));
  QTest::mouseClick(form->Grid()->viewport(), Qt::LeftButton, {}, marker.center());
  EXPECT_EQ(Values(t, 2), (std::vector<Extended>{BlankValue, 5, 10, 17, BlankValue}));
  EXPECT_EQ(Calc.FirstRun, 1);
  EXPECT_EQ(Calc.LastRun, 5);
}

TEST_F(TableDialogsTest, TheAlterIconFillsItsColumnAndRecordsTheLine) {
  TableStore& t = Flow("Q = 2*P", 5, {"P", "Q"});
  TTableForm* form = TableFormWindow(kParametricTable);
  RunState.MacroRecording = true;
  WhenShown<TTableChgDlg>([](TTableChgDlg& d) {
    EXPECT_EQ(d.windowTitle(), "P:  Column 1");
    EXPECT_EQ(d.FirstRunV->text(), "1");
    EXPECT_EQ(d.LastRunV->text(), "5");
    d.FirstRunV->setText("2");
    d.FirstValue->setText("3");
    d.LastIncBox->setCurrentIndex(0);
    d.IncorLast->setText("0");
    d.OKBtnClick();
  });
  QTest::mouseClick(form->Grid()->viewport(), Qt::LeftButton, {},
                    TTableForm::AlterIconRect(form->Grid()->CellRect(1, 0)).center());
  RunState.MacroRecording = false;
  EXPECT_EQ(Values(t, 1), (std::vector<Extended>{BlankValue, 3, 2, 1, 0}));
  EXPECT_EQ(State(t, 2, 1), 1);
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"AlterValues  'Flow'  P  Rows=2..5  First=3 Last=0"}));
  // The change is undone in one step.
  EXPECT_TRUE(form->DoEditCommand(EditCommand::Undo));
  EXPECT_EQ(Values(t, 1), std::vector<Extended>(5, BlankValue));
}

TEST_F(TableDialogsTest, TheColumnDialogRefusesRowsOutsideTheTable) {
  TableStore& t = Flow("Q = 2*P", 5, {"P", "Q"});
  Preferences.TableSumRow = 0;
  TTableChgDlg dialog(nullptr, t, *FindColumn(*t.Columns, 1), GridRectRec{1, 4, 1, 9}, "", "P:  Column 1");
  EXPECT_EQ(dialog.FirstRunV->text(), "4");
  EXPECT_EQ(dialog.LastRunV->text(), "5");
  for (const char* last : {"6", "3", "x"}) {
    dialog.LastRunV->setText(last);
    dialog.FirstValue->setText("1");
    dialog.IncorLast->setText("1");
    dialog.OKBtnClick();
    EXPECT_NE(dialog.result(), QDialog::Accepted) << last;
  }
  EXPECT_EQ(Values(t, 1), std::vector<Extended>(5, BlankValue));
}

TEST_F(TableDialogsTest, TheMenuDialogAppliesAndCancelUndoesEveryApply) {
  TableStore& t = Flow("Q = 2*P", 5, {"P", "Q"});
  t.SetmyCell(0, 1, 9, 5, 1, 1);
  TAlterValuesDlg dialog(nullptr);
  EXPECT_EQ(dialog.windowTitle(), "Alter Parametric Table Values");
  EXPECT_EQ(dialog.ListBox->count(), 2);
  dialog.SpinFirst->setValue(1);
  dialog.SpinLast->setValue(4);
  dialog.FirstValue->setText("8");
  dialog.LastIncBox->setCurrentIndex(kAlterMultiplier);
  dialog.IncorLast->setText("0.5");
  ASSERT_TRUE(dialog.FillTable());
  EXPECT_EQ(Values(t, 1), (std::vector<Extended>{8, 4, 2, 1, 9}));
  dialog.ListBox->setCurrentRow(1);
  dialog.FirstValue->setText("1");
  ASSERT_TRUE(dialog.FillTable());
  dialog.CancelBtnClick();
  EXPECT_EQ(Values(t, 1), (std::vector<Extended>{BlankValue, BlankValue, BlankValue, BlankValue, 9}));
  EXPECT_EQ(Values(t, 2), std::vector<Extended>(5, BlankValue));
}

TEST_F(TableDialogsTest, NewTableDialogMakesACopyNamedTableAndRecordsIt) {
  Flow("Q = 2*P\nR = P + 1", 3, {"P"});
  RunState.MacroRecording = true;
  TNewTableDlg dialog(nullptr, false, false, 0);
  EXPECT_EQ(dialog.windowTitle(), "New Parametric Table");
  EXPECT_EQ(dialog.TableNameEdit->text(), "Table 2");
  EXPECT_FALSE(dialog.OKBtn->isEnabled());
  for (int i = 0; i < dialog.VarList->count(); ++i) {
    const QString name = dialog.VarList->item(i)->text();
    dialog.VarList->item(i)->setSelected(name == "P" || name == "Q");
  }
  dialog.IncludeBtnClick();
  EXPECT_TRUE(dialog.OKBtn->isEnabled());
  dialog.TableNameEdit->setText("flow");
  dialog.SpinRuns->setValue(5);
  dialog.OKBtnClick();
  RunState.MacroRecording = false;
  TableStore& t = *TableFormOf(kParametricTable);
  EXPECT_EQ(t.TabTitles(), (std::vector<std::string>{"Flow", "flow(copy)"}));
  EXPECT_EQ(TableState.RowsPerKind[kParametricTable], 5);
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"NewTable 'flow(copy)'  Runs=5 P Q "}));
}

TEST_F(TableDialogsTest, InsertDeleteVariablesKeepsTheValuesOfColumnsThatStay) {
  TableStore& t = Flow("Q = 2*P\nR = P + 1\nS = 3", 3, {"P", "Q", "R"});
  for (int32_t r = 1; r <= 3; ++r) t.SetmyCell(0, 1, 10 * r, r, 2, 1);
  TNewTableDlg dialog(nullptr, true, true, 0);
  EXPECT_EQ(dialog.windowTitle(), "Insert/Delete Variables");
  ASSERT_EQ(dialog.TableList->count(), 3);
  dialog.TableList->item(0)->setSelected(true);
  dialog.ExcludeBtnClick();
  for (int i = 0; i < dialog.VarList->count(); ++i) dialog.VarList->item(i)->setSelected(dialog.VarList->item(i)->text() == "S");
  dialog.IncludeBtnClick();
  dialog.OKBtnClick();
  std::vector<std::string> names;
  for (int32_t c = 1; c <= TableState.ColsPerKind[kParametricTable]; ++c) names.push_back(FindColumn(*t.Columns, c)->Name);
  EXPECT_EQ(names, (std::vector<std::string>{"Q", "R", "S"}));
  EXPECT_EQ(Values(t, 1), (std::vector<Extended>{10, 20, 30}));
  EXPECT_EQ(Values(t, 3), std::vector<Extended>(3, BlankValue));
}

TEST_F(TableDialogsTest, DroppingATableVariableMovesItsColumn) {
  TableStore& t = Flow("Q = 2*P\nR = P + 1", 2, {"P", "Q", "R"});
  for (int32_t r = 1; r <= 2; ++r) t.SetmyCell(0, 1, r, r, 1, 1);
  TNewTableDlg dialog(nullptr, true, true, 0);
  dialog.TableList->item(2)->setSelected(true);
  dialog.TableList->Dropped(dialog.TableList, 0);  // R dropped on the first row
  dialog.VarList->clearSelection();
  dialog.TableList->clearSelection();
  dialog.TableList->item(2)->setSelected(true);
  dialog.VarList->Dropped(dialog.TableList, 0);    // Q dropped back on the equations' list
  dialog.OKBtnClick();
  EXPECT_EQ(TableState.ColsPerKind[kParametricTable], 2);
  EXPECT_EQ(FindColumn(*t.Columns, 1)->Name, "R");
  EXPECT_EQ(Values(t, 2), (std::vector<Extended>{1, 2}));
}

TEST_F(TableDialogsTest, TheSolveTableDialogShowsTheTablesAndOptions) {
  Preferences.ShowWarnings = 0;
  TableStore& t = Flow("B = A^2 + 1", 5, {"A", "B"});
  Calc.FirstRun = 2;
  Calc.LastRun = 4;
  TSolveTableDlg one(nullptr);
  EXPECT_EQ(one.TableIDBox->count(), 2);
  EXPECT_EQ(one.TableIDBox->itemText(0), "All Parametric Tables");
  EXPECT_FALSE(one.TableIDBox->isEnabled());
  EXPECT_EQ(one.SpinFirst->value(), 2);
  EXPECT_EQ(one.SpinLast->value(), 4);
  EXPECT_EQ(one.SpinLast->maximum(), 5);
  EXPECT_FALSE(one.StoponWarningBox->isEnabled());
  EXPECT_FALSE(one.StoponWarningBox->isChecked());
  EXPECT_FALSE(one.UseDiagramW->isEnabled());

  // OK solves the chosen runs and records the line while recording.
  for (int32_t r = 1; r <= 5; ++r) t.SetmyCell(0, 1, r, r, 1, 1);
  RunState.MacroRecording = true;
  one.OKBtnClick();
  RunState.MacroRecording = false;
  EXPECT_EQ(Values(t, 2), (std::vector<Extended>{BlankValue, 5, 10, 17, BlankValue}));
  EXPECT_EQ(Recorded().front(), "SolveTable 'Flow' Rows=2..4");
}

TEST_F(TableDialogsTest, TheArraysWindowIsLabelledByIndexAndShownWhenWanted) {
  editor.text = "X[2] = 1\r\nX[4] = 2\r\nY[0] = 3\r\n";
  CompileIfNeeded(true);
  Preferences.UseArrayWindow = 1;
  FillArraysTable(true);
  TTableForm* form = TableFormWindow(kArraysTable);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->shown);
  const std::vector<QString> labels = {"[0]", "[1]", "[2]", "[3]", "[4]"};
  for (size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(form->RowLabel(static_cast<int32_t>(i) + 1), labels[i]);
  // Without arrays the window goes.
  editor.text = "a = 1\r\n";
  RunState.CompiledOK = false;
  CompileIfNeeded(true);
  FillArraysTable(true);
  QApplication::processEvents();
  EXPECT_EQ(TableFormWindow(kArraysTable), nullptr);
}

}  // namespace
