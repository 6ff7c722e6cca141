#include <algorithm>

#include "plots/PlotEditor.h"
#include "plots/PlotModel.h"

namespace {

// The selected items of List, taken out of it.
template <typename Item>
std::vector<Item> TakeSelected(std::vector<Item>& list) {
  std::vector<Item> taken;
  for (const Item& item : list) {
    if (item.Selected) taken.push_back(item);
  }
  std::erase_if(list, [](const Item& item) { return item.Selected != 0; });
  return taken;
}

template <typename Item>
std::vector<Item> CopySelectedOf(const std::vector<Item>& list) {
  std::vector<Item> copies;
  std::copy_if(list.begin(), list.end(), std::back_inserter(copies), [](const Item& item) { return item.Selected != 0; });
  return copies;
}

}  // namespace

void PlotEditor::CutText() {
  MPR* plot = Plot();
  if (plot != nullptr && NTextItemsSelected() > 0 && PlotEditState.PickedItemKind == 1)
    PlotEditState.PlotTextClipboard = TakeSelected(plot->Texts);
  PlotEditState.PlotTextsCut = true;
  UnselectAll();
  RunState.DocumentSaved = false;
}

void PlotEditor::CutObject() {
  MPR* plot = Plot();
  if (plot != nullptr && NObjectItemsSelected() > 0) PlotEditState.PlotObjectClipboard = TakeSelected(plot->Objects);
  UnselectAll();
  RunState.DocumentSaved = false;
}

void PlotEditor::CuttoClip() {
  MPR* plot = Plot();
  if (plot == nullptr) return;
  // Both kinds go: cutting the texts first must not unselect the objects.
  if (NTextItemsSelected() > 0) {
    PlotEditState.PlotTextClipboard = TakeSelected(plot->Texts);
    PlotEditState.PlotTextsCut = true;
  }
  if (NObjectItemsSelected() > 0) PlotEditState.PlotObjectClipboard = TakeSelected(plot->Objects);
  UnselectAll();
  RunState.DocumentSaved = false;
}

void PlotEditor::PasteText() {
  MPR* plot = Plot();
  if (plot == nullptr || !PlotEditState.PlotTextClipboard) return;
  for (PlotText copy : *PlotEditState.PlotTextClipboard) {
    if (!PlotEditState.PlotTextsCut) MoveText(copy, 0, 15);
    plot->Texts.push_back(copy);
  }
  UnselectAll();
  RunState.DocumentSaved = false;
}

void PlotEditor::PasteObject() {
  MPR* plot = Plot();
  if (plot == nullptr || !PlotEditState.PlotObjectClipboard) return;
  // The clipboard's items move too, so each paste lands lower than the last.
  for (DrawObject& item : *PlotEditState.PlotObjectClipboard) {
    MoveObject(item, 0, 15, false);
    MakeObjectHandles(item);
    plot->Objects.push_back(item);
  }
  UnselectAll();
  RunState.DocumentSaved = false;
}

bool PlotEditor::CopySelected() {
  const MPR* plot = Plot();
  if (plot == nullptr) return false;
  if (NTextItemsSelected() > 0) {
    PlotEditState.PlotTextClipboard = CopySelectedOf(plot->Texts);
    PlotEditState.PlotObjectClipboard.reset();
    PlotEditState.PlotTextsCut = false;
    return true;
  }
  if (NObjectItemsSelected() > 0) {
    PlotEditState.PlotTextClipboard.reset();
    PlotEditState.PlotObjectClipboard = CopySelectedOf(plot->Objects);
    for (DrawObject& o : *PlotEditState.PlotObjectClipboard) o.Fixed = 0;
    return true;
  }
  return false;
}
