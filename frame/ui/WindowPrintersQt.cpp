#include "frame/ui/WindowPrintersQt.h"

#include <algorithm>

#include "diagram/ui/DiagramForm.h"
#include "diagram/ui/HotAreaForm.h"
#include "documents/PrintEngine.h"
#include "documents/WindowPrinters.h"
#include "documents/ui/PrintDevices.h"
#include "foundation/Globals.h"
#include "foundation/ui/DrawingLayer.h"
#include "frame/ui/EquationForm.h"
#include "language/CompileDriver.h"
#include "language/TableServices.h"
#include "plots/PlotModel.h"
#include "plots/ui/PlotOutputs.h"
#include "results/ui/FormattedForm.h"
#include "results/ui/SolutionForm.h"
#include "tables/TableStore.h"
#include "tables/ui/TableForm.h"
#include "tables/ui/TablePrint.h"

namespace {

void PrintFormattedEquations() {
  TFormattedForm* form = FormattedForm();
  if (form == nullptr || PrintCanvas == nullptr) return;
  if (!RunState.SolutionAvailable) CompileIfNeeded(false);
  if (ErrCode != 0) return;
  form->View()->Print();
}

int32_t TableKindOf(PrintTableKind kind) {
  switch (kind) {
    case PrintTableKind::Parametric: return kParametricTable;
    case PrintTableKind::Lookup: return kLookupTable;
    case PrintTableKind::Arrays: return kArraysTable;
    default: return kIntegralTable;
  }
}

TTableForm* TableWindowOf(PrintTableKind kind) {
  TTableForm* form = TableFormWindow(TableKindOf(kind));
  return form != nullptr && form->HasStore() ? form : nullptr;
}

}  // namespace

void InstallWindowPrinters() {
  InstallQtPrintDevices();
  WindowPrinters.Equations = [] {
    if (TEquationForm* form = EquationForm()) form->Print();
  };
  WindowPrinters.Solution = [] {
    if (TSolutionForm* form = SolutionForm()) form->View()->Print();
  };
  WindowPrinters.Residuals = [] {
    if (TResidualForm* form = ResidualForm()) form->View()->Print();
  };
  WindowPrinters.Formatted = PrintFormattedEquations;
  WindowPrinters.Diagram = [](int32_t number) {
    TDiagramForm* form = DiagramForm();
    if (number != 0) {
      // A child window that was never shown may not have been made yet.
      if (HotAreaWindow(number) == nullptr) SyncHotAreaWindows();
      form = HotAreaWindow(number);
    }
    if (form != nullptr) form->Print();
  };
  WindowPrinters.PlotCount = [] { return static_cast<int32_t>(PlotsState.PlotList.size()); };
  WindowPrinters.Plot = PrintPlot;
  WindowPrinters.TableCount = [](PrintTableKind kind) -> int32_t {
    TTableForm* form = TableWindowOf(kind);
    if (form == nullptr) return -1;
    return std::max<int32_t>(1, form->Store().TableCount());
  };
  WindowPrinters.TableTitles = [](PrintTableKind kind) {
    TTableForm* form = TableWindowOf(kind);
    return form != nullptr ? form->Store().TabTitles() : std::vector<std::string>{};
  };
  WindowPrinters.ShownTable = [](PrintTableKind kind) -> int32_t {
    TTableForm* form = TableWindowOf(kind);
    return form != nullptr ? form->Store().TabIndex + 1 : 0;
  };
  WindowPrinters.IntegralRun = [] {
    TTableForm* form = TableWindowOf(PrintTableKind::Integral);
    return form != nullptr ? form->Store().ShownRun() : 0;
  };
  WindowPrinters.Table = [](PrintTableKind kind, int32_t n) {
    if (TTableForm* form = TableWindowOf(kind)) PrintTable(form->Store(), n, false);
  };
}
