// A session recorded through the windows' own commands and dialogs, then
// played back from a fresh document: every line the recorder wrote must be
// one the interpreter takes, and the replay must leave the same results.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSpinBox>
#include <algorithm>
#include <sstream>

#include "foundation/TextFiles.h"
#include "frame/ChildWindows.h"
#include "frame/ui/EquationForm.h"
#include "frame/ui/OwnerDrawMemo.h"
#include "foundation/ui/SaveAppendDlg.h"
#include "plots/PlotModel.h"
#include "results/SolutionOutput.h"
#include "results/VarInfoModel.h"
#include "language/UnitSystemChange.h"
#include "foundation/UnitSettings.h"
#include "tables/AlterValues.h"
#include "plots/PlotModifyAxis.h"
#include "plots/PlotModifyPlot.h"
#include "plots/PlotSetup.h"
#include "plots/PropPlotDialog.h"
#include "language/FunctionInfo.h"
#include "plots/ui/PlotOutputs.h"
#include "tables/LookupTables.h"
#include "tables/TableStore.h"
#include "tables/ui/AlterValuesDlg.h"
#include "tables/ui/NewLookupDlg.h"
#include "tables/ui/NewTableDlg.h"
#include "tables/ui/TableForm.h"
#include "tables/ui/SolveTableDlg.h"
#include "tests/documents_ui/DocumentWindowFixture.h"

namespace {

class MacroRecordPlayTest : public DocumentWindowTest {
 protected:
  // Answers the next Save/Append dialog with File.
  void AnswerSaveAppend(const std::filesystem::path& file, bool append) {
    WhenModal([file, append](QWidget* modal) {
      auto* dialog = qobject_cast<TSaveAppendDlg*>(modal);
      ASSERT_NE(dialog, nullptr);
      dialog->FileNameEdit->setText(QString::fromStdString(file.string()));
      dialog->AppendCB->setChecked(append);
      dialog->accept();
    });
  }
  void SaveDocumentAs(const std::filesystem::path& file, const QString& equations) {
    TypeEquations(equations);
    AnswerFileDialog(file);
    window->RunCommand(QStringLiteral("SaveAs1"));
    ASSERT_TRUE(std::filesystem::exists(file));
  }
  void Open(const std::filesystem::path& file) {
    AnswerFileDialog(file);
    window->RunCommand(QStringLiteral("Open1"));
  }
  static std::string FileBytes(const std::filesystem::path& file) {
    std::string text;
    int32_t ioCode = 0;
    ReadTextFile(file, text, ioCode);
    return text;
  }
  // What the tables and plots show, as one text that two runs must share.
  static std::string Results() {
    std::ostringstream out;
    out.precision(18);
    for (const int32_t kind : {kParametricTable, kLookupTable}) {
      TableStore* store = TableFormOf(kind);
      if (store == nullptr) continue;
      for (const std::string& title : store->TabTitles()) out << "tab " << title << "\n";
      out << "table " << store->TabTitle << " " << TableState.RowsPerKind[kind] << "x" << TableState.ColsPerKind[kind]
          << "\n";
      for (int32_t r = 1; r <= TableState.RowsPerKind[kind]; ++r) {
        for (int32_t c = 1; c <= TableState.ColsPerKind[kind]; ++c) {
          std::string text;
          uint8_t state = 0;
          out << store->GetMyCell(store->ShownTable, r, c, text, 30, state, 0) << "/" << int(state) << " ";
        }
        out << "\n";
      }
    }
    out << "plots " << PlotsState.PlotList.size() << "\n";
    for (const auto& plot : PlotsState.PlotList) {
      out << plot->Title << " frame " << plot->Settings.Frame[0] << "," << plot->Settings.Frame[1] << ","
          << plot->Settings.Frame[2] << "," << plot->Settings.Frame[3] << "\n";
      for (const PlotLine& c : plot->Lines) {
        out << " curve " << c.PointCount << " x " << c.XMin << ".." << c.XMax << "/" << c.XIntervals << ":" << c.XInterval
            << " y " << c.YMin << ".." << c.YMax << "/" << c.YIntervals << ":" << c.YInterval << " color " << c.LineColor << ":";
        for (size_t i = 0; i < c.XValues.size() && i < c.YValues.size(); ++i)
          out << " (" << c.XValues[i] << "," << c.YValues[i] << ")";
        out << "\n";
      }
      for (const PlotText& t : plot->Texts) out << " text " << t.Text << "@" << t.Left << "," << t.Top << "\n";
    }
    return out.str();
  }
};

TEST_F(MacroRecordPlayTest, ARecordedSessionPlaysBackToTheSameResultsAndFiles) {
  const std::filesystem::path pair = folder / "pair.zol", runs = folder / "runs.zol";
  const std::filesystem::path solution = folder / "sol.txt", table = folder / "runs.txt",
                              saved = folder / "session.zol";
  ContinueFinishedCalculations();
  SaveDocumentAs(pair, QStringLiteral("x+y=3\nx-y=1"));
  SaveDocumentAs(runs, QStringLiteral("B = A^2 + 1\nC = 2*A"));
  AnswerFileDialog(folder / "job.zmf");
  window->RunCommand(QStringLiteral("MakeMacro1"));
  ASSERT_NE(MacroWindow, nullptr);
  ASSERT_TRUE(RunState.MacroRecording);

  // ---- The session, through the menus and dialogs ----
  window->RunCommand(QStringLiteral("New1"));
  Open(pair);
  {
    VarInfoModel info;
    info.Open();
    info.SetStyle(0, kStyleFixed, false);
    info.SetDigits(0, 3, false);
    info.SetEditText(0, kVarInfoUnits, "m", false);
    ASSERT_EQ(info.Ok(), VarInfoModel::OkResult::Closed);
  }
  // The save dialogs of a recording session only record their line; what
  // the line must write is what the windows' own Save writes now.
  const std::filesystem::path solutionShown = folder / "sol-shown.txt", tableShown = folder / "runs-shown.txt";
  AnswerSaveAppend(solution, false);
  window->RunCommand(QStringLiteral("Solve1"));
  ASSERT_TRUE(RunState.SolutionAvailable);
  SaveSolution(solutionShown, false);
  AnswerBox(QMessageBox::Yes);
  window->RunCommand(QStringLiteral("UpdateGuesses1"));
  window->RunCommand(QStringLiteral("Equations1"));
  Activate(kSolutionSlot);
  window->RunCommand(QStringLiteral("Copy1"));
  Activate(kEquationsSlot);
  EquationForm()->Memo->SetSelection(0, 5);
  window->RunCommand(QStringLiteral("Copy1"));

  // The updated guesses changed the document; they are not kept.
  AnswerBox(QMessageBox::No);
  Open(runs);
  UnitSettings.AbsoluteTemperature = 1;
  UnitSettings.SecondPressureUnit = 1;
  ApplyUnitSystemChange(true);
  {
    TNewTableDlg dialog(window.get(), false, false, 0);
    UserShow(&dialog);
    UserClickItem(dialog.VarList, dialog.VarList->item(0));
    UserClickItem(dialog.VarList, dialog.VarList->item(dialog.VarList->count() - 1), Qt::ShiftModifier);
    UserClick(dialog.IncludeBtn);
    dialog.TableNameEdit->setText(QStringLiteral("Runs"));
    dialog.SpinRuns->setValue(4);
    UserClick(dialog.OKBtn);
  }
  TableStore* store = TableFormOf(kParametricTable);
  ASSERT_NE(store, nullptr);
  {
    TTableChgDlg alter(window.get(), *store, *FindColumn(*store->Columns, 1), GridRectRec{1, 1, 1, 4}, "",
                       "A:  Column 1");
    alter.show();
    alter.FirstRunV->setText(QStringLiteral("1"));
    alter.LastRunV->setText(QStringLiteral("4"));
    alter.FirstValue->setText(QStringLiteral("0.5"));
    alter.LastIncBox->setCurrentIndex(kAlterMultiplier);
    alter.IncorLast->setText(QStringLiteral("2"));
    UserClickOk(&alter);
  }
  store->SetmyCell(store->ShownTable, 1, 9, 4, 1, 1);
  for (const bool append : {false, true}) {
    AnswerSaveAppend(table, append);
    TSolveTableDlg dialog(window.get());
    dialog.show();
    dialog.SpinFirst->setValue(append ? 2 : 1);
    dialog.SpinLast->setValue(4);
    UserClickOk(&dialog);
    ASSERT_TRUE(store->SaveTable(tableShown.string(), append));
  }

  // A block of the solved table pasted into a new Lookup table, and a cell
  // typed there.
  WhenModal([](QWidget* modal) {
    auto* dialog = qobject_cast<TNewLookupDlg*>(modal);
    ASSERT_NE(dialog, nullptr);
    dialog->TitleEdit->setText(QStringLiteral("Data"));
    dialog->RowsEdit->setValue(3);
    dialog->ColumnsEdit->setValue(2);
    UserClickOk(dialog);
  });
  NewLookupTable1Click();
  TableStore* lookup = TableFormOf(kLookupTable);
  ASSERT_NE(lookup, nullptr);
  store->Selection = GridRectRec{1, 2, 2, 3};
  store->CopytoClip(false);
  lookup->Selection = GridRectRec{1, 1, 1, 1};
  lookup->Paste();
  lookup->SetmyCell(lookup->ShownTable, 1, 42, 3, 2, 1);
  // The Lookup table saved from its menu comes back as a second table.
  const std::filesystem::path lookupFile = folder / "points.txt";
  ASSERT_TRUE(SaveLookupFile(lookupFile.string()));
  ASSERT_EQ(OpenLookupFiles({lookupFile.string()}), 1);

  for (const bool ySelected : {true, false}) {
    PlotSetupModel setup;
    setup.Open();
    setup.ListBoxXClick(0);
    setup.ListBoxYClick({false, ySelected, !ySelected});
    ASSERT_EQ(setup.OKBtnClick(nullptr), PlotSetupReject::None);
  }
  ThePlotWindow().DeletePlots({2});
  {
    PropPlotModel property;
    property.FormActivate();
    const std::vector<std::string> names = SubstanceNamesAlphabetical();
    property.Position = static_cast<int32_t>(std::find(names.begin(), names.end(), "Air") - names.begin());
    property.ListBox1Click();
    property.SetDiagramType(kDiagramTs);
    for (int32_t tag = 1; tag <= 16; ++tag) property.Rows[static_cast<size_t>(tag)].Checked = tag <= 2;
    ASSERT_EQ(property.OKBtnClick(), 0);
  }
  {
    PlotSetupModel setup;
    setup.Overlay = true;
    setup.Open();
    setup.ListBoxXClick(0);
    setup.ListBoxYClick({false, false, true});
    ASSERT_EQ(setup.OKBtnClick(nullptr), PlotSetupReject::None);
  }
  {
    ModifyAxisModel axis;
    ASSERT_TRUE(axis.Open(kLowerXAxis));
    axis.MaxText = "10";
    axis.IntervalText = "2";
    ASSERT_EQ(axis.Ok(), ModAxisField::None);
  }
  {
    ModifyPlotModel modify;
    ASSERT_TRUE(modify.Open());
    modify.WidthText = "6";
    ASSERT_EQ(modify.Ok(), ModPlotField::None);
  }
  CopyWholePlot();
  AnswerFileDialog(saved);
  window->RunCommand(QStringLiteral("SaveAs1"));

  const std::vector<std::string> lines = Recorded();
  std::string joined;
  for (const std::string& line : lines) joined += line + "\n";
  SCOPED_TRACE(joined);
  // The session reached every kind of line it meant to record.
  for (const char* kind : {"Open ", "VARINFO ", "Solve", "SaveSolution ", "UpdateGuesses", "Show ", "COPY SolutionWindow",
                           "COPY Equations ", "NewTable ", "AlterValues ", "Parametric[", "SolveTable ", "SaveTable ",
                           "NewLookup ", "OpenLookup ", "NEW", "UNITS ", "Copy ParametricTable ", "Paste Lookup ", "Lookup[", "NewPlot ", "OverlayPlot ",
                           "DeletePlot ", "PropPlot ", "ModifyAxis ", "ModifyPlot ", "Copy PlotWindow ", "SAVE "}) {
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [kind](const std::string& line) { return line.starts_with(kind); }))
        << kind;
  }
  const std::string results = Results();
  const std::string solutionFile = FileBytes(solutionShown), tableFile = FileBytes(tableShown);
  ASSERT_FALSE(solutionFile.empty());
  ASSERT_FALSE(tableFile.empty());
  const std::filesystem::path savedWhileRecording = folder / "session-recorded.zol";
  std::filesystem::rename(saved, savedWhileRecording);

  // ---- A fresh document, then the recorded lines ----
  RunState.MacroRecording = false;
  window->RunCommand(QStringLiteral("New1"));
  ThePlotWindow().DisposeAll();
  ASSERT_EQ(TableFormOf(kParametricTable), nullptr);
  ASSERT_TRUE(PlotsState.PlotList.empty());
  // The updated guesses change the played document as they changed the
  // recorded one, and its Open asks again what the user answered then.
  boxText.clear();
  AnswerBox(QMessageBox::No);
  MacroWindow->SetLines(lines);
  UserClick(MacroWindow->PlayB);
  answers.Clear();
  EXPECT_EQ(ErrCode, 0);
  EXPECT_EQ(boxText, "File " + pair.string() + " has changed.  Save?");
  EXPECT_EQ(Results(), results);
  EXPECT_EQ(FileBytes(solution), solutionFile);
  EXPECT_EQ(FileBytes(table), tableFile);
  // The two documents need not list their variables in one order (the
  // dialog compiles the equations before it makes the table, the line names
  // them first), but they must open to the same tables and plots.
  ASSERT_TRUE(std::filesystem::exists(saved));
  Open(saved);
  const std::string reopened = Results();
  Open(savedWhileRecording);
  EXPECT_EQ(Results(), reopened);
  EXPECT_EQ(reopened, results);
}

}  // namespace
