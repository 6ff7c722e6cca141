#include "diagram/DiagTextDlgModel.h"

#include <algorithm>
#include <cctype>

#include "diagram/DiagramFields.h"
#include "foundation/Globals.h"
#include "foundation/Messages.h"
#include "foundation/Numbers.h"
#include "foundation/ShortStrings.h"
#include "foundation/StringValues.h"
#include "language/ProblemData.h"

std::string ConvertAccentWords(const std::string& text, bool& accent) {
  std::string out = text;
  std::string upper = UpperCaseText(text);
  accent = false;
  const std::pair<const char*, const char*> words[] = {{"_DOT", "\\."}, {"_STAR", "*"}, {"_BAR", "\\_"}, {"_HAT", "\\^"}};
  for (const auto& [word, code] : words) {
    const size_t at = upper.find(word);
    if (at == std::string::npos) continue;
    const size_t length = std::char_traits<char>::length(word);
    out.replace(at, length, code);
    upper.replace(at, length, code);
    if (std::string(word) == "_BAR" || std::string(word) == "_HAT") accent = true;
  }
  return out;
}

void DiagTextDlgModel::Open(DiagramText* item, bool several) {
  savedAtOpening_ = RunState.DocumentSaved;
  backup_.clear();
  for (const auto& t : content_.Texts) backup_.push_back(std::make_unique<DiagramText>(*t));
  Several = several;
  Adding = item == nullptr;
  HideArrays = false;
  HideArraysEnabled = true;
  FillList();
  if (item == nullptr) item = &NewDiagramText(content_, kPlainText, "New Text", window_, window_);
  Item = item;
  Opening = *item;
  Text = item->Kind == kPlainText ? item->Text : "";
  FormatDisplay = item->FormatDisplay > 0;
  Chosen = -1;
  for (size_t i = 0; i < Variables.size(); ++i) {
    if (Variables[i].second == item->Variable && IsDiagramField(*item)) Chosen = static_cast<int32_t>(i);
  }
  OpeningTab = item->Kind == kInputField ? TabPosition().first : -1;
  TabOrder = std::max(OpeningTab, 0);
}

void DiagTextDlgModel::FillList() {
  Variables.clear();
  if (!MainProblem) return;
  const auto fill = [&] {
    for (int32_t i = 1; i <= MainProblem->UsedCount && i < static_cast<int32_t>(MainProblem->UsedList.size()); ++i) {
      const int16_t v = MainProblem->UsedList[i];
      const VariableRec* var = DiagramVariable(v);
      if (var == nullptr || var->Name.empty() || var->Name[0] == '@') continue;
      if (HideArrays && var->Name.back() == ']') continue;
      Variables.push_back({var->Name, v});
    }
  };
  fill();
  if (Variables.empty() && HideArrays) {
    HideArrays = false;
    HideArraysEnabled = false;
    fill();
  }
  for (const auto& t : content_.Texts) {
    if (!t->DropDown) continue;
    const bool listed = std::any_of(Variables.begin(), Variables.end(), [&](const auto& e) { return e.second == t->Variable; });
    if (!listed && DiagramVariable(t->Variable) != nullptr) Variables.push_back({DiagramVariable(t->Variable)->Name, t->Variable});
  }
}

void DiagTextDlgModel::SetHideArrays(bool hide) {
  const int16_t chosen = Chosen >= 0 && Chosen < static_cast<int32_t>(Variables.size()) ? Variables[Chosen].second : 0;
  HideArrays = hide;
  FillList();
  Chosen = -1;
  for (size_t i = 0; i < Variables.size(); ++i)
    if (Variables[i].second == chosen) Chosen = static_cast<int32_t>(i);
}

void DiagTextDlgModel::SetKind(uint8_t kind) {
  if (kind != kPlainText && OnlyText()) return;
  Item->Kind = kind;
  if (kind == kPlainText) {
    TabOrder = 0;
    return;
  }
  UntouchedNewItem = false;
  Item->Vertical = 0;
  const bool valid = DiagramVariable(Item->Variable) != nullptr;
  if (Chosen < 0 || !valid) ChooseVariable(0);
  if (kind == kInputField) TabOrder = TabPosition().first;
}

void DiagTextDlgModel::ChooseVariable(int32_t entry) {
  if (entry < 0 || entry >= static_cast<int32_t>(Variables.size())) return;
  Chosen = entry;
  Item->Variable = Variables[entry].second;
  UntouchedNewItem = false;
  if (Item->Kind == kInputField) TabOrder = TabPosition().first;
}

bool DiagTextDlgModel::TakeSize(const std::string& text) {
  bool whole = !text.empty() && text.size() <= 2 &&
               std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
  const int32_t size = whole ? std::stoi(text) : 0;
  Item->Rect.Right = Item->Rect.Bottom = kNotMeasured;
  if (size < 6 || size > 99) {
    ErrorBeep();
    return false;
  }
  Item->Size = static_cast<int16_t>(size);
  return true;
}

std::pair<int32_t, int32_t> DiagTextDlgModel::TabPosition() const {
  int32_t rank = 0, count = 0;
  for (const auto& t : content_.Texts) {
    if (t->Kind != kInputField || t->OwnerWindow != window_) continue;
    ++count;
    if (t.get() == Item) rank = count;
  }
  return {rank, count};
}

void DiagTextDlgModel::SetTabPosition(int32_t wanted) {
  auto& texts = content_.Texts;
  const auto from = std::find_if(texts.begin(), texts.end(), [&](const auto& t) { return t.get() == Item; });
  if (from == texts.end()) return;
  int32_t count = 0;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (texts[i]->Kind != kInputField || texts[i]->OwnerWindow != window_) continue;
    if (++count < wanted) continue;
    auto moved = std::move(*from);
    const size_t fromIndex = static_cast<size_t>(from - texts.begin());
    texts.erase(texts.begin() + static_cast<std::ptrdiff_t>(fromIndex));
    texts.insert(texts.begin() + static_cast<std::ptrdiff_t>(i), std::move(moved));
    return;
  }
}

bool DiagTextDlgModel::Ok() {
  if (Several) {
    // Only what was changed goes to the other selected items.
    for (auto& t : content_.Texts) {
      if (!t->Selected || t->OwnerWindow != window_ || t.get() == Item) continue;
      if (Item->FontNumber != Opening.FontNumber) t->FontNumber = Item->FontNumber;
      if (Item->Size != Opening.Size) t->Size = Item->Size, t->Rect.Right = t->Rect.Bottom = kNotMeasured;
      if (Item->TextColor != Opening.TextColor) t->TextColor = Item->TextColor;
      if (Item->FillColor != Opening.FillColor && Item->Opaque) t->FillColor = Item->FillColor, t->Opaque = 1;
      if (Item->Style != Opening.Style) t->Style = Item->Style;
      if (Item->Opaque != Opening.Opaque) t->Opaque = Item->Opaque;
      if (Item->Framed != Opening.Framed) t->Framed = Item->Framed;
    }
    RunState.DocumentSaved = false;
    return true;
  }
  if (UntouchedNewItem) {
    std::erase_if(content_.Texts, [&](const auto& t) { return t.get() == Item; });
    Item = nullptr;
    return true;
  }
  Item->Hidden = 0;
  if (Item->Kind == kPlainText) {
    bool accent = false;
    Item->Text = ConvertAccentWords(Text.substr(0, 255), accent);
    if (accent) Item->Rect.Bottom = kNotMeasured;
    Item->DropDown.reset();
  } else {
    if (Chosen < 0) {
      ShowMessageKind("Please select a variable from the list.", 4, true);
      return false;
    }
    VariableRec* var = DiagramVariable(Variables[Chosen].second);
    if (var == nullptr) {
      ErrorBeep();
      return false;
    }
    Item->Variable = Variables[Chosen].second;
    if (var->IsString && var->Value > static_cast<Extended>(StringConstList.size())) var->Value = Item->Value = 1;
    // For a string input "Include units" reads "Use string list": the field
    // becomes a drop-down of the allowed strings.
    const bool stringList = var->IsString && Item->Kind == kInputField && Item->ShowUnits;
    if (stringList) {
      Item->FormatDisplay = FormatDisplay ? 1 : 0;
      if (!Item->DropDown) Item->DropDown = std::make_unique<TDropDownRec>();
      if (Item->DropDown->Strings.empty()) {
        // A new list: its strings first, then the chosen one is the value.
        if (EditStrings) EditStrings();
        if (!Item->DropDown->Strings.empty()) {
          var->Value = AddStringConst(Item->DropDown->SelectedString());
          Item->Value = var->Value;
        }
      }
    }
    if (Item->Kind == kOutputField || (var->IsString && !stringList)) Item->DropDown.reset();
    if (!Item->DropDown) Item->FormatDisplay = 0;
    const Extended value = var->Value == BlankValue ? var->Guess : var->Value;
    Item->Text = VariableValueText(*var, value);
    if (!var->IsString) Item->Value = value;
    if (Item->Kind == kInputField && TabOrder != OpeningTab && TabOrder > 0) SetTabPosition(TabOrder);
  }
  Item->Rect.Right = Item->Rect.Bottom = kNotMeasured;
  RunState.DocumentSaved = false;
  return true;
}

void DiagTextDlgModel::Apply() {
  // A refused check keeps this item in the dialog: going on would leave a
  // field without a variable behind.
  if (!Ok() || Item == nullptr) return;
  const uint8_t kind = Item->Kind;
  DiagramText& next = NewDiagramText(content_, kind, "new text", window_, window_);
  Item = &next;
  Opening = next;
  Text = "new text";
  UntouchedNewItem = true;
}

void DiagTextDlgModel::Delete() {
  std::erase_if(content_.Texts, [&](const auto& t) { return t.get() == Item; });
  Item = nullptr;
  RunState.DocumentSaved = false;
}

void DiagTextDlgModel::Cancel() {
  std::swap(content_.Texts, backup_);
  Item = nullptr;
  // The new item made on opening is gone again: nothing is left to save.
  RunState.DocumentSaved = savedAtOpening_;
}

void DiagTextDlgModel::Close() {
  backup_.clear();
  for (auto& t : content_.Texts) {
    if (t->OwnerWindow != window_) continue;
    t->Hidden = 0;
    t->Selected = 0;
    if (t->Rect.Left < 0) {
      if (t->Rect.Right != kNotMeasured) t->Rect.Right = static_cast<int16_t>(t->Rect.Right + 5 - t->Rect.Left);
      t->Rect.Left = 5;
    }
    if (t->Rect.Top < 0) {
      if (t->Rect.Bottom != kNotMeasured) t->Rect.Bottom = static_cast<int16_t>(t->Rect.Bottom + 5 - t->Rect.Top);
      t->Rect.Top = 5;
    }
  }
}
