#include "plots/PlotTextDlgModel.h"

#include <algorithm>
#include <array>

#include "foundation/DrawingFonts.h"
#include "foundation/Numbers.h"
#include "foundation/Preferences.h"
#include "language/ProblemData.h"
#include "plots/PlotEditor.h"
#include "plots/PlotModel.h"
#include "plots/PlotSetup.h"

namespace {

constexpr char kLowerGreek[] = "abgdezhqiklmnxoprstufcyw";
constexpr char kUpperGreek[] = "ABGDEZHQIKLMNXOPRSTUFCYW";
constexpr std::array<uint8_t, 21> kSymbols = {177, 165, 213, 229, 242, 168, 176, 182, 183, 185, 187,
                                              163, 171, 172, 173, 174, 175, 179, 219, 222, 208};
constexpr uint8_t kDegreeSign = 176;

}  // namespace

uint8_t SymbolGridChar(int32_t set, int32_t cell) {
  if (cell < 1 || cell > 24) return 0;
  if (set == 1) return static_cast<uint8_t>(kLowerGreek[cell - 1]);
  if (set == 2) return static_cast<uint8_t>(kUpperGreek[cell - 1]);
  if (set == 3 && cell <= static_cast<int32_t>(kSymbols.size())) return kSymbols[cell - 1];
  return 0;
}

std::string SymbolGridCode(int32_t set, int32_t cell) {
  if (cell < 1 || cell > 24 || set < 1 || set > 3) return {};
  if (set == 3) {
    if (cell == 7) return std::string(1, static_cast<char>(kDegreeSign));
    if (cell == 22) return "\\.";
    if (cell == 23) return "\\_";
    if (cell == 24) return "\\^";
  }
  return "\\s" + std::string(1, static_cast<char>(SymbolGridChar(set, cell))) + "\\";
}

std::string WrapSelection(const std::string& text, int32_t from, int32_t length, const std::string& code) {
  const size_t start = std::min(static_cast<size_t>(std::max(from, 0)), text.size());
  const size_t count = std::min(static_cast<size_t>(std::max(length, 0)), text.size() - start);
  if (count == 0) return text;
  return text.substr(0, start) + code + text.substr(start, count) + "\\" + text.substr(start + count);
}

int16_t PlotTextDlgModel::ChosenVariable() const {
  const int32_t choice = Fields.VariableChoice;
  return choice >= 0 && choice < static_cast<int32_t>(VariableNumbers.size()) ? VariableNumbers[static_cast<size_t>(choice)]
                                                                             : 0;
}

PlotText* PlotTextDlgModel::Current() {
  if (Texts == nullptr || TextIndex < 0 || TextIndex >= static_cast<int32_t>(Texts->size())) return nullptr;
  return &(*Texts)[TextIndex];
}

std::string PlotTextDlgModel::Caption() const { return Several() ? "Format Selected Text Items" : "Format Text Item"; }

int32_t PlotTextDlgModel::NewPendingItem() {
  int16_t color = 0, font = Preferences.PlotTextFonts[kLowerXAxis], style = 0, size = 10;
  if (Texts->size() >= 3) {
    const PlotText& last = Texts->back();
    color = last.Color;
    font = last.FontNumber;
    style = last.Style;
    size = last.Size;
  }
  PlotText* item = nullptr;
  if (!DiagramMode) {
    item = ThePlotWindow().NewText(0, "New Text", 0, 0, font, size, style, color, 1);
  } else {
    PlotText fresh;
    fresh.Text = "New Text";
    fresh.FontNumber = font;
    fresh.Size = size;
    fresh.Style = style;
    fresh.Color = color;
    fresh.Opaque = 1;
    Texts->push_back(fresh);
    item = &Texts->back();
  }
  if (item == nullptr) return -1;
  // Not drawn until it is confirmed.
  item->Pending = -1;
  return static_cast<int32_t>(Texts->size()) - 1;
}

bool PlotTextDlgModel::Open(bool newTextMode, int32_t index) {
  if (!DiagramMode) {
    PlotWindowModel& window = ThePlotWindow();
    window.MPRFreshen(PlotsState.CurrentPlot);
    MPR* plot = window.ShownPlot();
    if (plot == nullptr) return false;
    Texts = &plot->Texts;
    CurveCount = static_cast<int32_t>(plot->Lines.size());
  }
  if (Texts == nullptr) return false;
  NewTextMode = newTextMode;
  FreshItem = false;
  VariableNumbers.clear();
  VariableNames.clear();
  if (MainProblem != nullptr) {
    for (int32_t i = 1; i <= MainProblem->UsedCount && i < static_cast<int32_t>(MainProblem->UsedList.size()); ++i) {
      const int16_t v = MainProblem->UsedList[i];
      const VariableRec* var = PlotVariable(v);
      if (var == nullptr) continue;
      VariableNumbers.push_back(v);
      VariableNames.push_back(var->Name);
    }
  }
  if (newTextMode) {
    SelectedCount = 0;
    TextIndex = NewPendingItem();
  } else {
    SelectedCount = DiagramMode ? SelectedCount : ThePlotEditor().NTextItemsSelected();
    TextIndex = index;
    if (Several() && !DiagramMode && ThePlotEditor().EditedText >= 0) TextIndex = ThePlotEditor().EditedText;
  }
  FirstNewIndex = TextIndex;
  PlotText* item = Current();
  if (item == nullptr) return false;
  ItemBackup = *item;
  LoadFields(*item);
  return true;
}

void PlotTextDlgModel::LoadFields(const PlotText& item) {
  PlotTextFieldsRec& f = Fields;
  f.Text = Several() ? std::string() : item.Text;
  f.VariableMode = item.Variable > 0;
  HandleTextVar();
  f.FontNumber = item.FontNumber;
  f.Color = item.Color;
  f.SizeText = std::to_string(item.Size);
  f.Orientation = item.Orientation <= 2 ? item.Orientation : 0;
  f.Angle = f.Orientation == 2 && item.Angle >= -90 && item.Angle <= 90 ? item.Angle : 0;
  UnpackTextStyle(item.Style, f.Bold, f.Italic, f.Underline);
  f.Opaque = item.Opaque != 0;
  f.Framed = item.Framed != 0;
  f.LegendCurve = item.LegendCurve;
  CheckInclined();
}

void PlotTextDlgModel::HandleTextVar() {
  PlotTextFieldsRec& f = Fields;
  PlotText* item = Current();
  if (!f.VariableMode || item == nullptr) return;
  const auto it = std::find(VariableNumbers.begin(), VariableNumbers.end(), item->Variable);
  if (it != VariableNumbers.end()) {
    f.VariableChoice = static_cast<int32_t>(it - VariableNumbers.begin());
    f.ShowName = item->ShowName != 0;
    f.ShowUnits = item->ShowUnits != 0;
    f.AutoUpdate = item->AutoUpdateText != 0;
    return;
  }
  item->Text = "~";
  f.VariableChoice = 0;
  f.ShowName = f.ShowUnits = true;
  f.AutoUpdate = false;
}

bool PlotTextDlgModel::StoreFields(PlotText& item, bool single) {
  const PlotTextFieldsRec& f = Fields;
  if (single) {
    if (!f.VariableMode) {
      item.Text = f.Text.substr(0, kPlotTextLength);
      item.Variable = 0;
    } else {
      if (const int16_t v = ChosenVariable()) item.Variable = v;
      item.ShowName = f.ShowName;
      item.ShowUnits = f.ShowUnits;
      item.AutoUpdateText = f.AutoUpdate;
    }
  }
  item.Color = f.Color;
  int32_t size = 0;
  if (!TryStrToInt(f.SizeText, size)) return false;
  item.Size = static_cast<int16_t>(size);
  item.FontNumber = f.FontNumber;
  item.Orientation = f.Orientation;
  item.Angle = f.Orientation == 2 ? f.Angle : 0;
  if (single) item.LegendCurve = f.LegendCurve;
  item.Opaque = f.Opaque;
  item.Framed = f.Framed;
  PackTextStyle(item.Style, f.Bold, f.Italic, f.Underline);
  return true;
}

bool PlotTextDlgModel::Ok() {
  if (FreshItem) {
    RemoveFrom(static_cast<int32_t>(Texts->size()) - 1);
  } else if (PlotText* item = Current()) {
    if (!StoreFields(*item, !Several())) return false;
    if (Several()) {
      // The others take only what was changed here, and always the style.
      for (size_t i = 0; i < Texts->size(); ++i) {
        PlotText& other = (*Texts)[i];
        if (!other.Selected || static_cast<int32_t>(i) == TextIndex) continue;
        if (item->Color != ItemBackup.Color) other.Color = item->Color;
        if (item->Size != ItemBackup.Size) other.Size = item->Size;
        if (item->FontNumber != ItemBackup.FontNumber) other.FontNumber = item->FontNumber;
        if (item->Orientation != ItemBackup.Orientation || item->Angle != ItemBackup.Angle) {
          other.Orientation = item->Orientation;
          other.Angle = item->Angle;
        }
        if (item->Framed != ItemBackup.Framed) other.Framed = item->Framed;
        if (item->Opaque != ItemBackup.Opaque) other.Opaque = item->Opaque;
        other.Style = item->Style;
        other.Right = kUnmeasured;
        other.Bottom = kUnmeasured;
      }
    }
    item->Right = kUnmeasured;
    item->Bottom = kUnmeasured;
    item->Pending = 0;
  }
  if (!DiagramMode) ThePlotWindow().MPRFreshen(PlotsState.CurrentPlot);
  RunState.DocumentSaved = false;
  return true;
}

bool PlotTextDlgModel::Apply() {
  if (!NewTextMode || Texts == nullptr) return true;
  if (FreshItem) {
    // Nothing typed since the last Apply: the fields go to the item it stored.
    if (Texts->size() >= 2) {
      PlotText& stored = (*Texts)[Texts->size() - 2];
      if (!StoreFields(stored, true)) return false;
      stored.Right = stored.Bottom = kUnmeasured;
    }
    return true;
  }
  PlotText* item = Current();
  if (item == nullptr) return true;
  if (!StoreFields(*item, true)) return false;
  item->Right = item->Bottom = kUnmeasured;
  item->Pending = 0;
  const int16_t left = item->Left, top = item->Top;
  TextIndex = NewPendingItem();
  if (TextIndex < 0) return true;
  PlotText& fresh = (*Texts)[TextIndex];
  fresh.Left = left;
  fresh.Top = static_cast<int16_t>(top + 20);
  fresh.Bottom = kUnmeasured;
  const int16_t chosen = ChosenVariable();
  if (Fields.VariableMode && chosen != 0) {
    fresh.Variable = chosen;
    fresh.Text = "~";
  } else {
    fresh.Text = Fields.Text.substr(0, kPlotTextLength);
  }
  Fields.LegendCurve = 0;
  FreshItem = true;
  RunState.DocumentSaved = false;
  return true;
}

void PlotTextDlgModel::RemoveFrom(int32_t index) {
  if (Texts == nullptr || index < 0 || index >= static_cast<int32_t>(Texts->size())) return;
  Texts->erase(Texts->begin() + index, Texts->end());
}

void PlotTextDlgModel::Cancel() {
  if (NewTextMode) {
    RemoveFrom(FirstNewIndex);
    RunState.DocumentSaved = false;
  } else if (PlotText* item = Current()) {
    *item = ItemBackup;
  }
}

void PlotTextDlgModel::Delete() {
  if (Current() == nullptr) return;
  Texts->erase(Texts->begin() + TextIndex);
  RunState.DocumentSaved = false;
}

void PlotTextDlgModel::TextChanged(const std::string& text) {
  Fields.Text = text;
  FreshItem = false;
  CheckInclined();
}

void PlotTextDlgModel::SetVariableMode(bool on) {
  Fields.VariableMode = on;
  if (on) {
    if (PlotText* item = Current()) item->Text = "~";
    HandleTextVar();
  }
}

void PlotTextDlgModel::CheckInclined() {
  // Formatting codes are laid out piece by piece, which only works along an
  // axis.
  const bool coded = Fields.Text.find_first_of("\\_") != std::string::npos;
  Fields.AngleEnabled = !coded;
  if (coded && Fields.Orientation == 2) Fields.Orientation = 1;
}

void PlotTextDlgModel::FontChosen(int16_t fontNumber, bool ctrl) {
  Fields.FontNumber = fontNumber;
  if (!ctrl || Texts == nullptr) return;
  for (PlotText& t : *Texts) t.FontNumber = fontNumber;
}

void PlotTextDlgModel::SpinAngle(bool up) {
  Fields.Angle = static_cast<int16_t>(std::clamp(Fields.Angle + (up ? 5 : -5), -90, 90));
  if (Fields.AngleEnabled) Fields.Orientation = 2;
}

PlotText PlotTextDlgModel::SampleItem() const {
  const PlotTextFieldsRec& f = Fields;
  PlotText t;
  const int16_t chosen = ChosenVariable();
  if (f.VariableMode && chosen != 0) {
    t.Text = "~";
    t.Variable = chosen;
    t.ShowName = f.ShowName;
    t.ShowUnits = f.ShowUnits;
    t.AutoUpdateText = f.AutoUpdate;
  } else {
    t.Text = f.Text;
  }
  t.Color = f.Color;
  int32_t size = 0;
  t.Size = static_cast<int16_t>(TryStrToInt(f.SizeText, size) && size >= 5 ? size : 12);
  t.FontNumber = f.FontNumber;
  PackTextStyle(t.Style, f.Bold, f.Italic, f.Underline);
  t.Opaque = f.Opaque;
  t.Framed = f.Framed;
  t.LegendCurve = f.LegendCurve;
  t.Orientation = 0;
  t.Right = t.Bottom = kUnmeasured;
  return t;
}
