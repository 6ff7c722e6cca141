#include "diagram/DiagramContent.h"

#include <algorithm>

#include "foundation/Globals.h"
#include "diagram/DiagramMessages.h"
#include "foundation/Messages.h"
#include "platform/Platform.h"

DiagramContent& TheDiagram() {
  static DiagramContent content;
  return content;
}

void ResetDiagramState() {
  TheDiagram() = DiagramContent();
  DiagramState = {};
}

DiagramText& NewDiagramText(DiagramContent& content, uint8_t kind, const std::string& text, int32_t referenceWindow,
                            int32_t ownerWindow) {
  const DiagramText* templateItem = content.Texts.empty() ? nullptr : content.Texts.back().get();
  const DiagramText* model = nullptr;
  if (referenceWindow >= 0) {
    for (const auto& item : content.Texts)
      if (item->Kind == kind && item->OwnerWindow == referenceWindow) model = item.get();
  }
  auto item = std::make_unique<DiagramText>();
  if (model != nullptr) {
    *item = *model;
    item->Rect.Left = templateItem->Rect.Left;
    item->Rect.Top = static_cast<int16_t>(templateItem->Rect.Top + 2 * model->Size);
  } else if (templateItem != nullptr) {
    *item = *templateItem;
    if (templateItem->OwnerWindow == referenceWindow) {
      item->Rect.Top = static_cast<int16_t>(item->Rect.Top + 2 * templateItem->Size);
    } else {
      item->Rect.Left = 25;
      item->Rect.Top = 50;
    }
  } else {
    item->Rect = {25, 50, kNotMeasured, kNotMeasured};
    item->SavedRect = item->Rect;
  }
  item->Rect.Right = kNotMeasured;
  item->Rect.Bottom = kNotMeasured;
  item->Text = text.substr(0, 255);
  item->Kind = kind;
  item->Variable = 0;
  item->DropDown.reset();
  item->Selected = 0;
  item->Hidden = 1;
  item->OwnerWindow = static_cast<int16_t>(ownerWindow);
  content.Texts.push_back(std::move(item));
  RunState.DocumentSaved = false;
  return *content.Texts.back();
}

void ClearDiagramWindowContent(DiagramContent& content, int32_t number) {
  std::erase_if(content.Texts, [number](const auto& item) { return item->OwnerWindow == number; });
  std::erase_if(content.Objects, [number](const auto& object) { return object->OwnerWindow == number; });
  auto window = content.Windows.find(number);
  if (window != content.Windows.end()) window->second.Picture.reset();
  RunState.DocumentSaved = false;
}

bool ClearDiagram(DiagramContent& content, int32_t number) {
  if (ShowMessageKind(GetMessageText(kMsgConfirmClearDiagram), kKindWarningYesNo, true) != kButtonYes) return false;
  if (number != 0) {
    ClearDiagramWindowContent(content, number);
    return true;
  }
  // The child windows go with their hot areas, and their buttons must not
  // outlive them in the shared list; the main window's buttons stay.
  content.Texts.clear();
  content.Objects.clear();
  content.HotAreas.clear();
  std::erase_if(content.Buttons, [](const DiagramButtonRec& b) { return b.OwnerWindow != 0; });
  content.TextBackup.clear();
  content.ObjectBackup.clear();
  content.PictureBackup.clear();
  content.BackupTaken = false;
  for (auto it = content.Windows.begin(); it != content.Windows.end();) {
    if (it->first != 0) {
      it = content.Windows.erase(it);
    } else {
      it->second.Picture.reset();
      ++it;
    }
  }
  DiagramState.ShowDiagramHint = true;
  RunState.DocumentSaved = false;
  return true;
}

bool DiagramHasField(const DiagramContent& content, bool orOutput) {
  return std::any_of(content.Texts.begin(), content.Texts.end(), [orOutput](const auto& item) {
    return item->Kind == kInputField || (orOutput && item->Kind == kOutputField);
  });
}

bool HasDropDownStrings(const DiagramContent& content) {
  return std::any_of(content.Texts.begin(), content.Texts.end(), [](const auto& item) { return item->DropDown != nullptr; });
}

int32_t CountDropDownStrings(const DiagramContent& content) {
  int32_t count = 0;
  for (const auto& item : content.Texts)
    if (item->DropDown) count += static_cast<int32_t>(item->DropDown->Strings.size());
  return count;
}

int32_t CountDiagramInputs(const DiagramContent& content) {
  return static_cast<int32_t>(
      std::count_if(content.Texts.begin(), content.Texts.end(), [](const auto& item) { return item->Kind == kInputField; }));
}
