// A document as rich as users make them, built by solving its equations and
// tables: a module, an integral with its table, arrays, a string, a table of
// runs, a Lookup table, plots of every kind, a diagram with its child window
// and buttons, variable information and uncertainties.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "diagram/DiagramContent.h"
#include "diagram/DiagramEditing.h"
#include "diagram/DiagramFields.h"
#include "documents/CommandLineMacro.h"
#include "documents/DocumentCodec.h"
#include "documents/DocumentFiles.h"
#include "documents/DocumentState.h"
#include "foundation/StringValues.h"
#include "frame/SolveTableConnections.h"
#include "language/CompileDriver.h"
#include "language/CompileState.h"
#include "language/EquationsEditor.h"
#include "language/VariableLookup.h"
#include "plots/PlotModel.h"
#include "solver/SearchSettings.h"
#include "solver/SolverInstall.h"
#include "tables/SolveTableHooks.h"
#include "tables/WindowTableServices.h"
#include "tests/documents/DocumentEditorFixture.h"
#include "tests/documents/HeldStateText.h"
#include "tests/documents/ProblemDocumentFixture.h"
#include "tests/language/CompileStatement.h"

// The equations: a module, an integral with its table, arrays and a string.
inline constexpr const char* kRichEquations =
    "$INTEGRALTABLE t:0.5, y\r\n"
    "y = INTEGRAL(2*t, t, 0, 3)\r\n"
    "MODULE sq(a : b)\r\n"
    "b = a^2\r\n"
    "END\r\n"
    "CALL sq(X : B)\r\n"
    "C = 2*X + y\r\n"
    "z[1] = X\r\n"
    "z[2] = C\r\n"
    "name$ = 'pump'\r\n";

class RichDocumentTest : public ProblemDocumentTest {
 protected:
  void SetUp() override {
    ResetLanguageForTest();
    ProblemDocumentTest::SetUp();
    InstallEquationsEditor(&editor);
    InstallBlockSolver();
    InstallWindowTableServices();
    ConnectSolveTableHooks();
    StopCriteria = DefaultStopCriteria;
    IntegrationSettings = FactoryIntegrationSettings();
    Preferences.UseArrayWindow = 1;
    TheDiagram() = DiagramContent{};
  }
  void TearDown() override {
    TheDiagram() = DiagramContent{};
    SolveTableHooks = SolveTableHooksRec{};
    InstallTableServices(nullptr);
    InstallSolverServices(nullptr);
    InstallEquationsEditor(nullptr);
    ProblemDocumentTest::TearDown();
  }

  static int16_t Number(const char* name) { return static_cast<int16_t>(FindVariableIndex(name)); }

  // Solved with X known, then X freed for a table of runs, as a user builds
  // such a document; a Lookup table of LookupRows rows, by default the most a
  // document holds.
  void SolveEverything(int32_t lookupRows = 32767) {
    window.SetEquationsText(std::string("X = 2\r\n") + kRichEquations);
    CompileState.CompileOnly = false;
    CompileEquations(false, true);
    ASSERT_EQ(ErrCode, 0) << MessageText;
    ASSERT_NE(TableFormOf(kIntegralTable), nullptr);
    window.SetEquationsText(kRichEquations);
    ASSERT_EQ(RunCommandLineMacro(Write("job.zmf",
                                        "NEWTABLE 'RUNS' RUNS=4 X B C\n"
                                        "ALTERVAL 'RUNS' X ROWS 1..4 FIRST 0.5 MULT 2\n"
                                        "SOLVETABLE 'RUNS' 1..4\n"
                                        "NEWLOOK 'BIG' ROWS " + std::to_string(lookupRows) + " COLS 2\n"
                                        "LOOKUP['BIG',1,1]=1.5\n"
                                        "LOOKUP['BIG'," + std::to_string(lookupRows) + ",2]=-2.25\n")),
              0);
    ASSERT_NE(TableFormOf(kArraysTable), nullptr);
  }

  // Variable information, unit settings and uncertainties.
  static void Describe() {
    VariableRec& c = *MainProblem->Variables[static_cast<size_t>(Number("C"))];
    c.Units = "kPa";
    c.Lower = 0;
    c.Upper = 1000;
    c.Style = 1;
    c.Digits = 4;
    c.GuessLink = Number("B");
    MainProblem->Variables[static_cast<size_t>(Number("X"))]->Uncertainty = 0.125L;
    UncertaintySettings.CalculatedVar = Number("C");
    UnitSettings.UnitSystem = 1;
    UnitSettings.AbsoluteTemperature = 1;
  }

  // An x-y plot of the runs with error bars, one of the Lookup and one of
  // the Integral table, a property plot and a contour plot, with texts
  // (one showing a variable) and drawing objects.
  static void Plot() {
    struct PlotRec {
      const char* title;
      int16_t source;
      Extended isoline;
      uint8_t kind;
    };
    for (const PlotRec& p : {PlotRec{"Runs", 1, kNoIsoline, 0}, PlotRec{"Lookup", 2, kNoIsoline, 0},
                             PlotRec{"Integral", 4, kNoIsoline, 0}, PlotRec{"Steam T-s", 0, 100, 0},
                             PlotRec{"Contours", 0, 2.5L, kContourLinesKind}}) {
      MPR& plot = ThePlotWindow().CreateMPRPtr();
      PlotLine curve;
      curve.XValues = {0.5L, 1, 2, 4};
      curve.YValues = {1.25L, 2, 5, 17.0L / 3};
      curve.PointCount = 4;
      curve.Source = p.source;
      curve.IsolineValue = p.isoline;
      curve.XName = "X";
      curve.YName = "B";
      curve.XMax = 4;
      curve.YMax = 20;
      curve.XInterval = 1;
      curve.YInterval = 5;
      if (p.kind == kContourLinesKind) curve.ContourVariable = Number("C");
      if (p.source == 1) {
        curve.ErrorBarsY = 1;
        curve.YErrors = {0.1L, 0.2L, 0.3L, 0.4L};
      }
      plot.Lines.push_back(curve);
      PlotText label;
      label.Text = p.title;
      label.Left = 40;
      label.Top = 30;
      plot.Texts.push_back(label);
      PlotText shows = label;
      shows.Text = "C";
      shows.Variable = Number("C");
      plot.Texts.push_back(shows);
      DrawObject arrow;
      arrow.X1 = 10, arrow.Y1 = 10, arrow.X2 = 80, arrow.Y2 = 60, arrow.Size = 2;
      plot.Objects.push_back(arrow);
      ThePlotWindow().TabTitles.back() = plot.Title = p.title;
    }
    // The plot window shows one of them, not the first.
    ThePlotWindow().SelectTab(kShownPlotTab);
  }
  static constexpr int32_t kShownPlotTab = 2;

  // Inputs, an output, a text, a hot area with its child window and a
  // drawing, and every kind of button.
  static void Draw() {
    DiagramContent& content = TheDiagram();
    DiagramText& text = NewDiagramText(content, kPlainText, "Pump", 0, 0);
    text.Hidden = 0;
    DiagramText& input = NewDiagramText(content, kInputField, "", 0, 0);
    input.Hidden = 0;
    input.Variable = Number("X");
    FieldEditState editing;
    editing.Edited = &input;
    CommitOutcome outcome;
    EXPECT_TRUE(CommitEditedField(editing, "0.1234567", true, outcome));
    DiagramText& choice = NewDiagramText(content, kInputField, "", 0, 0);
    choice.Hidden = 0;
    choice.Variable = Number("name$");
    choice.DropDown = std::make_unique<TDropDownRec>();
    choice.DropDown->Strings = {"pump", "fan // C=?"};
    choice.DropDown->Selected = 0;
    DiagramText& output = NewDiagramText(content, kOutputField, "", 1, 1);
    output.Hidden = 0;
    output.Variable = Number("C");
    content.HotAreas.push_back(HotAreaRec{"Motor", 100, 100, 160, 140, nullptr, 1, 0});
    DiagramWindowRec& child = content.Window(1);
    child.Home = {400, 300, true, "Home", 60, 25, false};
    child.Help = {5, 5, true, "About", 50, 25, true};
    child.HelpFile = "motor.txt";
    DrawObject& box = NewDrawObject(content, 1, kObjectRectangle);
    box.X1 = 10, box.Y1 = 10, box.X2 = 60, box.Y2 = 40;
    for (const uint8_t type : {kPlotButton, kLinkButton, kPrintButton}) {
      DiagramButtonRec button;
      button.Type = type;
      button.Caption = type == kPlotButton ? "Plot" : type == kLinkButton ? "Motor" : "Print";
      button.Tag = type == kPlotButton ? 2 : 0;
      button.LinkKind = type == kLinkButton ? kLinkChildWindow : 0;
      button.Target = type == kLinkButton ? "1" : "";
      button.Left = 20 + 80 * type;
      content.Buttons.push_back(button);
    }
    DiagramWindowRec& main = content.Window(0);
    main.Calculate = {200, 10, true, "Solve", 80, 25, true};
    main.Save = {10, 300, true, "Save", 50, 25, false};
    main.Load = {70, 300, true, "Load", 50, 25, false};
  }

  // What a user would find in the program, every number to its last bit.
  static std::string State(const std::string& text) {
    std::string s = text;
    for (int32_t v = 1; v <= MainProblem->VariableCount; ++v) {
      const VariableRec& var = *MainProblem->Variables[static_cast<size_t>(v)];
      // A string variable's value numbers its text in the session's list: the
      // text is what a document keeps.
      const std::string value = var.IsString ? " '" + StringCellText(var.Value) + "' '" + StringCellText(var.Guess) + "'"
                                             : Exact(var.Value) + Exact(var.Guess);
      s += "\nvar " + var.Name + value + Exact(var.Lower) + Exact(var.Upper) + " " +
           var.Units + " " + std::to_string(var.Style) + "/" + std::to_string(var.Digits) + Exact(var.Uncertainty) +
           " " + std::to_string(var.GuessLink);
    }
    WalkOpenTables([&s](int32_t kind, const std::string& title) { s += "\ntable " + std::to_string(kind) + " " + title; },
                   [&s](const TableColumn& column) {
                     s += "\n column " + column.Name + " " + std::to_string(column.VarNo) + " " +
                          std::to_string(column.Values.size());
                     for (size_t r = 1; r < column.Values.size(); ++r)
                       if (column.Values[r] != BlankValue)
                         s += " " + std::to_string(r) + ":" + Exact(column.Values[r]) + "/" +
                              std::to_string(column.States[r]);
                   });
    for (const auto& plot : PlotsState.PlotList) {
      s += "\nplot " + plot->Title;
      for (const PlotLine& curve : plot->Lines) {
        s += "\n curve " + std::to_string(curve.Source) + Exact(curve.IsolineValue) + " " +
             std::to_string(curve.ContourVariable);
        for (const auto* values : {&curve.XValues, &curve.YValues, &curve.YErrors})
          for (const Extended value : *values) s += Exact(value);
      }
      for (const PlotText& text : plot->Texts) s += "\n text " + text.Text + " " + std::to_string(text.Variable);
      s += "\n objects " + std::to_string(plot->Objects.size());
    }
    for (const auto& item : TheDiagram().Texts) {
      // A field shows its number variable's value, whatever the item kept
      // from the last painting.
      const VariableRec* var = IsDiagramField(*item) ? DiagramVariable(item->Variable) : nullptr;
      const Extended value = var != nullptr && !var->IsString ? var->Value : item->Value;
      s += "\nitem " + std::to_string(item->Kind) + " " + std::to_string(item->Variable) + Exact(value) + " " +
           std::to_string(item->OwnerWindow) + " " + (item->DropDown ? item->DropDown->SelectedString() : item->Text);
    }
    for (const HotAreaRec& area : TheDiagram().HotAreas) s += "\narea " + area.Name;
    for (const DiagramButtonRec& button : TheDiagram().Buttons) s += "\nbutton " + button.Caption + " " + button.Target;
    s += "\nobjects " + std::to_string(TheDiagram().Objects.size());
    s += "\nunits " + std::to_string(UnitSettings.UnitSystem) + std::to_string(UnitSettings.AbsoluteTemperature);
    s += "\nuncertainty " + std::to_string(UncertaintySettings.CalculatedVar);
    return s;
  }

  DocumentEditor editor{window};
};
