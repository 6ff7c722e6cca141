#include "diagram/DiagramButtons.h"

#include <algorithm>

#include "diagram/DiagramContent.h"
#include "diagram/DiagramTextLayout.h"
#include "foundation/Globals.h"
#include "plots/PlotModel.h"

namespace {

// The button face is 8 points; the measuring interface works in its own size unit.
constexpr int32_t kButtonFontSize = 8;
constexpr size_t kPrintCaptionMax = 30;

}  // namespace

int32_t SizeButtonCaption(DiagramTextMeasure& measure, const std::string& caption, bool noPicture) {
  const int32_t width = measure.Width(caption + "    ", kButtonFontSize, false);
  return noPicture ? width : width + 20;
}

void WidenButton(DiagramTextMeasure& measure, DiagramButtonRec& button) {
  const bool noPicture = button.Type == kLinkButton ? button.ImageIndex < 1 : !button.ShowPicture;
  button.Width = std::max(button.Width, SizeButtonCaption(measure, button.Caption, noPicture));
}

void DeletePlotButtons(DiagramContent& content, int32_t position) {
  auto& buttons = content.Buttons;
  std::erase_if(buttons, [&](const DiagramButtonRec& b) { return b.Type == kPlotButton && b.Tag == position; });
  for (DiagramButtonRec& b : buttons)
    if (b.Type == kPlotButton && b.Tag > position) --b.Tag;
  RunState.DocumentSaved = false;
}

void RenumberPlotButtons(DiagramContent& content, const std::vector<int32_t>& oldNumbers) {
  for (DiagramButtonRec& b : content.Buttons) {
    if (b.Type != kPlotButton) continue;
    const auto at = std::find(oldNumbers.begin(), oldNumbers.end(), b.Tag);
    if (at != oldNumbers.end()) b.Tag = static_cast<int32_t>(at - oldNumbers.begin()) + 1;
  }
}

void RemoveWindowButtons(DiagramContent& content, int32_t number) {
  std::erase_if(content.Buttons, [&](const DiagramButtonRec& b) { return b.OwnerWindow == number; });
}

DiagramButtonRec* FindPrintButton(DiagramContent& content, int32_t number) {
  for (DiagramButtonRec& b : content.Buttons)
    if (b.Type == kPrintButton && b.OwnerWindow == number) return &b;
  return nullptr;
}

bool TogglePrintButton(DiagramContent& content, DiagramTextMeasure& measure, int32_t number, int32_t clientWidth,
                       int32_t clientHeight) {
  ButtonPlaceRec& place = content.Window(number).Print;
  if (DiagramButtonRec* shown = FindPrintButton(content, number)) {
    place.Left = shown->Left;
    place.Top = shown->Top;
    place.Caption = shown->Caption.substr(0, kPrintCaptionMax);
    content.Buttons.erase(content.Buttons.begin() + (shown - content.Buttons.data()));
    // Hiding is undone by showing again; the stored document keeps the
    // button's absence, so it is a change like any other.
    RunState.DocumentSaved = false;
    return false;
  }
  DiagramButtonRec b;
  b.Type = kPrintButton;
  b.OwnerWindow = number;
  b.Tag = number;
  b.ShowPicture = true;
  b.Caption = place.Caption;
  b.Width = SizeButtonCaption(measure, b.Caption, false);
  if (place.Left < 1 || place.Top < 1) {
    b.Left = b.Top = 10;
  } else {
    b.Left = std::min(place.Left, clientWidth - 25);
    b.Top = std::min(place.Top, clientHeight - 15);
  }
  content.Buttons.push_back(b);
  RunState.DocumentSaved = false;
  return true;
}

void InstallPlotButtonHooks() {
  ThePlotWindow().Hooks.DeletePlotButtons = [](int32_t position) {
    DeletePlotButtons(TheDiagram(), position);
    if (PlotButtonsChanged) PlotButtonsChanged();
  };
  ThePlotWindow().Hooks.RenumberPlotButtons = [](const std::vector<int32_t>& oldNumbers) {
    RenumberPlotButtons(TheDiagram(), oldNumbers);
    if (PlotButtonsChanged) PlotButtonsChanged();
  };
}
