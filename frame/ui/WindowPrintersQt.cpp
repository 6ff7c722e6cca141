#include "frame/ui/WindowPrintersQt.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

#include "diagram/ui/DiagramForm.h"
#include "diagram/ui/HotAreaForm.h"
#include "foundation/PrintEngine.h"
#include "documents/WindowPrinters.h"
#include "documents/ui/PrintDevices.h"
#include "foundation/Globals.h"
#include "frame/ui/DrawingLayer.h"
#include "frame/ui/EquationForm.h"
#include "language/CompileDriver.h"
#include "plots/PlotModel.h"
#include "plots/ui/PlotOutputs.h"
#include "results/ui/FormattedForm.h"
#include "results/ui/SolutionForm.h"
#include "foundation/TableServices.h"
#include "tables/TableStore.h"
#include "tables/ui/TableForm.h"
#include "tables/ui/TablePrint.h"

namespace {

// The formatted equations as page images of the screen's resolution, each
// scaled onto one printed page below its header.
void PrintFormattedEquations() {
  TFormattedForm* form = FormattedForm();
  if (form == nullptr || PrintCanvas == nullptr) return;
  if (!SolutionAvailable) CompileIfNeeded(false);
  if (ErrCode != 0) return;
  const double scale = PrintPixelsPerInch / 96.0;
  const int32_t lineHeight = std::max(1, PrintJob.PrintLineHeight);
  const int32_t width = PrintJob.PrintPageWidth - PrintJob.PrintLeftMargin - PrintJob.PrintRightMargin;
  const int32_t height = (PrintJob.LinesPerPage - 7) * lineHeight;
  const QSize pageSize(static_cast<int>(width / scale), static_cast<int>(height / scale));
  const int32_t pages = form->View()->PrintPageCount(pageSize);
  for (int32_t page = 1; page <= pages && PrintJob.PreviewState <= kPreviewNext; ++page) {
    if (page > 1) NewPrintPage();
    AdvanceLines(1);
    const QImage image = form->View()->PrintPage(page, pageSize);
    const QRect target(PrintJob.PrintLeftMargin, PrintJob.PrintLine * lineHeight,
                       static_cast<int>(image.width() * scale), static_cast<int>(image.height() * scale));
    PrintCanvas->drawImage(target, image);
    PrintJob.PrintLine += target.height() / lineHeight;
  }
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
  WindowPrinters.PlotCount = [] { return static_cast<int32_t>(PlotList.size()); };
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
