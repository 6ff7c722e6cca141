#include <utility>

#include "plots/PlotEditor.h"
#include "plots/PlotModel.h"

void PlotEditor::MakeUndo(uint8_t parts) {
  MPR* plot = Plot();
  if (plot == nullptr) return;
  PlotWorkingRec& w = model_->Working;
  if (parts & kUndoTexts) {
    for (PlotText& t : plot->Texts) t.Pending = 0;
    plot->UndoTexts = plot->Texts;
  }
  if (parts & kUndoObjects) plot->UndoObjects = plot->Objects;
  if (parts & kUndoSettings) {
    // The tool bar's place is the window's while the plot is shown; the
    // snapshot takes it as it is now (a frame resize moves the bar along).
    w.Settings.ToolBarLeft = static_cast<int16_t>(model_->ToolBarLeft);
    w.Settings.ToolBarTop = static_cast<int16_t>(model_->ToolBarTop);
    w.UndoSettings = w.Settings;
    plot->UndoLines = plot->Lines;
    w.UndoTitle = TabTitle();
  }
  w.UndoFlags |= parts;
}

void PlotEditor::ClearUndo() {
  model_->ClearUndo();
  model_->MPRFreshen(model_->Working.PlotNumber);
}

void PlotEditor::NewUndo(uint8_t parts) {
  ClearUndo();
  MakeUndo(parts);
}

std::string PlotEditor::TabTitle() const {
  const int32_t n = model_->Working.PlotNumber;
  return n >= 1 && n <= static_cast<int32_t>(model_->TabTitles.size()) ? model_->TabTitles[static_cast<size_t>(n - 1)]
                                                                        : std::string();
}

bool PlotEditor::CanUndo() const { return model_->Working.UndoFlags != 0 && model_->ShownPlot() != nullptr; }

void PlotEditor::doUndo() {
  MPR* plot = Plot();
  if (plot == nullptr) return;
  PlotWorkingRec& w = model_->Working;
  // The snapshot is kept, exchanged with the live state: a second undo
  // restores what the first one undid.
  if (w.UndoFlags & kUndoTexts) {
    std::swap(plot->Texts, plot->UndoTexts);
    UnselectAll();
  }
  if (w.UndoFlags & kUndoObjects) {
    std::swap(plot->Objects, plot->UndoObjects);
    UnselectAll();
  }
  if (w.UndoFlags & kUndoSettings) {
    w.Settings.ToolBarLeft = static_cast<int16_t>(model_->ToolBarLeft);
    w.Settings.ToolBarTop = static_cast<int16_t>(model_->ToolBarTop);
    std::swap(w.Settings, w.UndoSettings);
    model_->ToolBarLeft = w.Settings.ToolBarLeft;
    model_->ToolBarTop = w.Settings.ToolBarTop;
    std::swap(plot->Lines, plot->UndoLines);
    // Modify Plot's OK may have retitled the plot.
    const bool titled = w.PlotNumber >= 1 && w.PlotNumber <= static_cast<int32_t>(model_->TabTitles.size());
    if (titled && w.UndoTitle != TabTitle()) {
      const std::string title = w.UndoTitle;
      w.UndoTitle = TabTitle();
      model_->ChangeTabInfo(w.PlotNumber, title, w.PlotNumber);
    }
    // The plot's ends are drawn from; they follow the restored frame.
    const auto& f = w.Settings.Frame;
    SetFrame({f[0], f[1], f[2], f[3]});
    UnselectAll();
  }
  model_->MPRFreshen(w.PlotNumber);
  Invalidate();
}
