// The plot window's part in the Edit menu and the Show Tool Bar command.
#include <QScrollBar>

#include "foundation/Globals.h"
#include "frame/EditMenuRules.h"
#include "plots/PlotEditor.h"
#include "plots/PlotModel.h"
#include "plots/ui/PlotEditLayer.h"
#include "plots/ui/PlotForm.h"
#include "plots/ui/PlotOutputs.h"
#include "plots/ui/PlotToolBar.h"

bool TPlotForm::HasSelection() const {
  const PlotEditor& editor = ThePlotEditor();
  return editor.NTextItemsSelected() + editor.NObjectItemsSelected() > 0;
}

void TPlotForm::FillEditState(EditStateRec& state) const {
  const PlotEditor& editor = ThePlotEditor();
  state.canUndo = editor.CanUndo();
  state.textItemsSelected = editor.NTextItemsSelected();
  state.objectsSelected = editor.NObjectItemsSelected();
  state.textItemsCopied =
      PlotEditState.PlotTextClipboard ? static_cast<int32_t>(PlotEditState.PlotTextClipboard->size()) : 0;
  state.objectsCopied =
      PlotEditState.PlotObjectClipboard ? static_cast<int32_t>(PlotEditState.PlotObjectClipboard->size()) : 0;
}

bool TPlotForm::DoEditCommand(EditCommand command) {
  PlotEditor& editor = ThePlotEditor();
  if (ThePlotWindow().ShownPlot() == nullptr) return false;
  switch (command) {
    case EditCommand::Undo: editor.doUndo(); break;
    case EditCommand::Cut:
      if (editor.NTextItemsSelected() > 0) editor.CutText();
      else if (editor.NObjectItemsSelected() > 0) editor.CutObject();
      break;
    case EditCommand::Copy:
      if (!editor.CopySelected()) CopyWholePlot();
      break;
    case EditCommand::Paste:
      if (PlotEditState.PlotTextClipboard) editor.PasteText();
      else if (PlotEditState.PlotObjectClipboard) editor.PasteObject();
      break;
    case EditCommand::Delete: editor.CuttoClip(); break;
    case EditCommand::SelectAll: return false;
  }
  Canvas->update();
  EditLayer->update();
  return true;
}

void TPlotForm::ShowToolBar1Click() {
  PlotWindowModel& model = ThePlotWindow();
  RunState.DocumentSaved = false;
  PlotsState.CurrentPlot = model.TabIndex + 1;
  model.ToolBarVisible = !model.ToolBarVisible;
  if (model.ToolBarVisible) {
    // Back inside the part of the plot the window shows.
    const QSize bar = EditLayer->ToolBar->size();
    const int right = Scroller->horizontalScrollBar()->value() + Scroller->viewport()->width();
    const int bottom = Scroller->verticalScrollBar()->value() + Scroller->viewport()->height();
    model.ToolBarLeft = std::max(0, std::min(model.ToolBarLeft, right - bar.width()));
    model.ToolBarTop = std::max(0, std::min(model.ToolBarTop, bottom - bar.height()));
  }
  EditLayer->PlaceToolBar();
  if (model.Hooks.Show) model.Hooks.Show();
}
