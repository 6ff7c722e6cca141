// The Tables and Plots menus.
#include <QMenu>

#include "foundation/HelpTopics.h"
#include "foundation/Globals.h"
#include "frame/MenuRules.h"
#include "frame/ui/MainWindow.h"
#include "frame/ui/StoredTableCommands.h"
#include "plots/PlotModel.h"
#include "plots/ui/ContourSetupDlg.h"
#include "plots/ui/DeletePlotDlg.h"
#include "plots/ui/ModAxisDlg.h"
#include "plots/ui/ModPlotDlg.h"
#include "plots/ui/PlotForm.h"
#include "plots/ui/PlotSetupDlg.h"
#include "plots/ui/PropPlotDlg.h"
#include "tables/ui/AlterValuesDlg.h"
#include "tables/ui/CurveFitDlg.h"
#include "tables/ui/InsertDeleteDlgs.h"
#include "tables/ui/LinearRegressionDlg.h"
#include "tables/ui/NewTableDlg.h"
#include "tables/ui/SolveTableDlg.h"
#include "tables/ui/TableForm.h"

void TZOL_D::BuildTablesMenu() {
  constexpr uint32_t kBlocked = kBlockedWhileCalculating;
  QMenu* tables = AddMenu("Tables1", "&Tables", kHelpTablesMenu);
  // A new table compiles the equations; deleting a table, or opening lookup
  // files (which drops the compiled problem), would pull data from under a
  // running table solve.
  AddCommand(tables, "NewParametricTable1", "&New Parametric Table", QKeySequence(), kHelpNewParametricTable, kBlocked);
  AddCommand(tables, "AlterValues1", "&Alter Values", QKeySequence(), kHelpAlterValues);
  AddCommand(tables, "RetrieveParametricTable1", "Retrieve Parametric Table", QKeySequence(), 0, kBlocked);
  AddCommand(tables, "StoreParametricTable1", "Store Parametric Table");
  AddCommand(tables, "InsertDeleteRuns1", "&Insert/Delete Runs", QKeySequence(), kHelpInsertDeleteRuns, kBlocked);
  AddCommand(tables, "InsertDeleteVars1", "Insert/Delete &Vars", QKeySequence(), kHelpInsertDeleteVars, kBlocked);
  AddCommand(tables, "DeleteParametricTable1", "&Delete Parametric Table", QKeySequence(), kHelpDeleteParametricTable, kBlocked);
  tables->addSeparator();
  AddCommand(tables, "NewLookupTable1", "New &Lookup Table", QKeySequence(), kHelpNewLookupTable);
  AddCommand(tables, "OpenLookupTable1", "&Open Lookup Table", QKeySequence(), kHelpOpenLookupTable, kBlocked);
  AddCommand(tables, "SaveLookupTable1", "&Save Lookup Table", QKeySequence(), kHelpSaveLookupTable);
  AddCommand(tables, "InsertDeleteLookupRows1", "Insert/Delete Lookup Rows", QKeySequence(), kHelpInsertDeleteLookupRows, kBlocked);
  AddCommand(tables, "InsertDeleteLookupCols1", "Insert/Delete Lookup Cols", QKeySequence(), kHelpInsertDeleteLookupCols, kBlocked);
  AddCommand(tables, "DeleteLookupTable1", "Dele&te Lookup Table", QKeySequence(), kHelpDeleteLookupTable, kBlocked);
  tables->addSeparator();
  AddCommand(tables, "LinearRegression1", "Linear Regression");
  // Each table window is made with the first table of its kind.
  InstallTableWindows(mdiArea_);
  InstallTableSaveDialogs(this);
  ConnectCommand(QStringLiteral("NewLookupTable1"), [] { NewLookupTable1Click(); });
  ConnectCommand(QStringLiteral("NewParametricTable1"), [this] { NewParametricTable1Click(this); });
  ConnectCommand(QStringLiteral("InsertDeleteVars1"), [this] { InsertDeleteVars1Click(this, true, 0); });
  ConnectCommand(QStringLiteral("AlterValues1"), [this] { AlterValues1Click(this); });
  ConnectCommand(QStringLiteral("StoreParametricTable1"), [this] { StoreParametricTable1Click(this); });
  ConnectCommand(QStringLiteral("RetrieveParametricTable1"), [this] { RetrieveParametricTable1Click(this); });
  ConnectCommand(QStringLiteral("OpenLookupTable1"), [this] { OpenLookupTable1Click(this); });
  ConnectCommand(QStringLiteral("SaveLookupTable1"), [this] { SaveLookupTable1Click(this); });
  ConnectCommand(QStringLiteral("InsertDeleteRuns1"), [this] { InsertDeleteRuns1Click(this, kParametricTable); });
  ConnectCommand(QStringLiteral("InsertDeleteLookupRows1"), [this] { InsertDeleteRuns1Click(this, kLookupTable); });
  ConnectCommand(QStringLiteral("InsertDeleteLookupCols1"), [this] { InsertDeleteLookupCols1Click(this); });
  ConnectCommand(QStringLiteral("DeleteParametricTable1"), [this] { DeleteTable1Click(this, kParametricTable); });
  ConnectCommand(QStringLiteral("DeleteLookupTable1"), [this] { DeleteTable1Click(this, kLookupTable); });
  ConnectCommand(QStringLiteral("LinearRegression1"), [this] { LinearRegression1Click(this); });
  ConnectCommand(QStringLiteral("Tables1"), [this] { Tables1Click(); });
}

// The commands whose dialogs are not built yet keep their rules; without a
// handler they stay disabled.
void TZOL_D::Tables1Click() { ApplyMenuRules(TablesMenuRules(MenuState())); }

void TZOL_D::Plot1Click() { ApplyMenuRules(PlotsMenuRules(MenuState())); }

void TZOL_D::BuildPlotsMenu() {
  constexpr uint32_t kBlocked = kBlockedWhileCalculating;
  QMenu* plots = AddMenu("Plot1", "&Plots", kHelpPlotsMenu);
  QMenu* newPlot = plots->addMenu(QStringLiteral("&New Plot Window"));
  newPlot->setObjectName(QStringLiteral("NewPlotWindow1"));
  newPlot->menuAction()->setObjectName(QStringLiteral("NewPlotWindow1"));
  newPlot->menuAction()->setProperty("helpTopic", kHelpNewPlotWindow);
  connect(newPlot, &QMenu::aboutToShow, this, [this, newPlot] { OpenMenu(newPlot); });
  AddCommand(newPlot, "XYPlot1", "X-Y Plot", QKeySequence(), kHelpXYPlot);
  AddCommand(newPlot, "BarPlot1", "Bar Plot", QKeySequence(), kHelpBarPlot);
  // Contouring solves the problem over a grid of points.
  AddCommand(newPlot, "ContourPlot1", "Contour Plot", QKeySequence(), kHelpContourPlot, kBlocked);
  AddCommand(plots, "OverlayPlot1", "&Overlay Plot", QKeySequence(), kHelpOverlayPlot);
  AddCommand(plots, "ModifyPlot1", "&Modify Plot", QKeySequence(), kHelpModifyPlot);
  AddCommand(plots, "ModifyAxes1", "Modify A&xes", QKeySequence(), kHelpModifyAxes);
  plots->addSeparator();
  AddCommand(plots, "ShowToolBar1", "Show &Tool Bar", QKeySequence(), kHelpToolBars);
  plots->addSeparator();
  AddCommand(plots, "DeletePlotWindow1", "&Delete Plot Window", QKeySequence(), kHelpDeletePlotWindow);
  plots->addSeparator();
  AddCommand(plots, "PropertyPlot1", "&Property Plot", QKeySequence(), kHelpPropertyPlot);
  AddCommand(plots, "CurveFit1", "&Curve Fit", QKeySequence(), kHelpCurveFit);
  ConnectCommand(QStringLiteral("XYPlot1"), [this] { XYPlot1Click(this); });
  ConnectCommand(QStringLiteral("BarPlot1"), [this] { BarPlot1Click(this); });
  ConnectCommand(QStringLiteral("ContourPlot1"), [this] { ContourPlot1Click(this); });
  ConnectCommand(QStringLiteral("OverlayPlot1"), [this] { OverlayPlot1Click(this); });
  ConnectCommand(QStringLiteral("DeletePlotWindow1"), [this] { DeletePlotWindow1Click(this); });
  ConnectCommand(QStringLiteral("PropertyPlot1"), [this] { PropertyPlot1Click(this); });
  ConnectCommand(QStringLiteral("ModifyPlot1"), [this] { ModifyPlot1Click(this); });
  ConnectCommand(QStringLiteral("ModifyAxes1"), [this] { ModifyAxes1Click(this); });
  ConnectCommand(QStringLiteral("ShowToolBar1"), [] {
    if (PlotForm() != nullptr && PlotWindowHasPlots()) PlotForm()->ShowToolBar1Click();
  });
  ConnectCommand(QStringLiteral("CurveFit1"), [this] {
    TPlotForm* form = PlotForm();
    if (form == nullptr || !PlotWindowHasPlots()) return;
    form->Show();
    CurveFit1Click(this);
    // A fitted curve was added: the plot window comes forward with it.
    if (Calc.PlotRefreshPending) {
      form->Show();
      form->raise();
      form->update();
    }
  });
  ConnectCommand(QStringLiteral("Plot1"), [this] { Plot1Click(); });
}
