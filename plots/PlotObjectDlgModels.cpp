#include "plots/PlotObjectDlgModels.h"

#include <algorithm>

#include "foundation/Globals.h"
#include "foundation/Numbers.h"
#include "plots/PlotModel.h"

namespace {

constexpr uint32_t kWhiteColor = 0xFFFFFF;

bool IsBox(const DrawObject& o) { return o.Kind == kObjectRectangle || o.Kind == kObjectEllipse; }

// Line types outside 1..3 are brought back into the range and stored so.
int32_t LineTypeIndexOf(DrawObject& o) {
  if (o.LineType < 1 || o.LineType > 3) o.LineType = 1;
  return o.LineType - 1;
}

}  // namespace

bool PlotObjectDlgTarget::BindShownPlot() {
  MPR* plot = ThePlotWindow().ShownPlot();
  Objects = plot != nullptr ? &plot->Objects : nullptr;
  return Objects != nullptr;
}

int32_t PlotObjectDlgTarget::SelectedCount() const {
  if (Objects == nullptr) return 0;
  return static_cast<int32_t>(std::count_if(Objects->begin(), Objects->end(), [this](const DrawObject& o) {
    return o.Selected && Owns(o);
  }));
}

template <typename Accept>
int32_t PlotObjectDlgTarget::FirstSelected(Accept accept) const {
  if (Objects == nullptr || Objects->empty()) return -1;
  for (size_t i = 0; i < Objects->size(); ++i) {
    const DrawObject& o = (*Objects)[i];
    if (o.Selected && accept(o) && Owns(o)) return static_cast<int32_t>(i);
  }
  return static_cast<int32_t>(Objects->size()) - 1;
}

bool PlotLineDlgModel::Open() {
  if (!DiagramMode && !BindShownPlot()) return false;
  Current = FirstSelected([](const DrawObject& o) { return o.Kind == kObjectLine; });
  if (Current < 0) return false;
  Count = SelectedCount();
  DrawObject& o = (*Objects)[Current];
  Size = o.Size;
  DoubleArrow = o.SingleArrow == 0;
  ArrowType = o.ArrowType <= 4 ? o.ArrowType : 0;
  Moveable = o.Fixed == 0;
  LineColor = o.LineColor;
  LineTypeIndex = LineTypeIndexOf(o);
  return true;
}

void PlotLineDlgModel::Ok() {
  if (Objects == nullptr || Current < 0) return;
  DrawObject& o = (*Objects)[Current];
  o.ArrowType = static_cast<uint8_t>(ArrowType);
  o.LineColor = LineColor;
  o.Size = std::clamp<int16_t>(Size, 1, 10);
  o.SingleArrow = DoubleArrow ? 0 : 1;
  o.LineType = static_cast<int16_t>(LineTypeIndex + 1);
  o.Fixed = Moveable ? 0 : 1;
  for (size_t i = 0; i < Objects->size(); ++i) {
    DrawObject& other = (*Objects)[i];
    if (!other.Selected || static_cast<int32_t>(i) == Current) continue;
    other.LineType = o.LineType;
    other.LineColor = o.LineColor;
    other.ArrowType = o.ArrowType;
    other.Fixed = o.Fixed;
    other.Size = o.Size;
  }
  if (DiagramMode) {
    for (DrawObject& other : *Objects) {
      if (other.OwnerWindow == DiagramWindow) other.Fixed = o.Fixed;
    }
  } else {
    for (DrawObject& other : *Objects) other.Selected = 0;
  }
  RunState.DocumentSaved = false;
}

void PlotLineDlgModel::Delete() {
  if (Objects == nullptr) return;
  std::erase_if(*Objects, [this](const DrawObject& o) {
    return o.Selected && o.Kind == kObjectLine && Owns(o);
  });
  Current = -1;
  RunState.DocumentSaved = false;
}

bool PlotBoxDlgModel::Open() {
  if (!DiagramMode && !BindShownPlot()) return false;
  Current = FirstSelected([this](const DrawObject& o) { return IsBox(o) || (DiagramMode && o.Kind == kObjectPicture); });
  if (Current < 0) return false;
  Count = SelectedCount();
  LocationEnabled = Count < 2;
  DrawObject& o = (*Objects)[Current];
  if (o.X1 > o.X2) std::swap(o.X1, o.X2);
  if (o.Y1 > o.Y2) std::swap(o.Y1, o.Y2);
  LeftText = std::to_string(o.X1);
  TopText = std::to_string(o.Y1);
  WidthText = std::to_string(o.X2 - o.X1);
  HeightText = std::to_string(o.Y2 - o.Y1);
  Moveable = o.Fixed == 0;
  LineColor = o.LineColor;
  LineTypeIndex = LineTypeIndexOf(o);
  FillColor = o.FillColor;
  FillStyle = std::clamp<int32_t>(o.FillStyle, 0, 7);
  IsEllipse = o.Kind == kObjectEllipse;
  Rounding = IsEllipse ? 0 : std::clamp<int16_t>(o.Size, 0, 100);
  return true;
}

int32_t PlotBoxDlgModel::Ok() {
  if (Objects == nullptr || Current < 0) return -1;
  DrawObject& o = (*Objects)[Current];
  o.ArrowType = 0;
  o.LineColor = LineColor;
  o.LineType = static_cast<int16_t>(LineTypeIndex + 1);
  o.Fixed = Moveable ? 0 : 1;
  o.FillColor = FillColor;
  o.FillStyle = static_cast<int16_t>(FillStyle);
  o.Size = o.Kind == kObjectRectangle ? Rounding : 0;
  if (LocationEnabled) {
    const std::string* fields[] = {&LeftText, &TopText, &WidthText, &HeightText};
    int32_t values[4] = {};
    for (int32_t k = 0; k < 4; ++k) {
      if (!TryStrToInt(*fields[k], values[k])) {
        RunState.DocumentSaved = false;
        return k;
      }
      // Each field is taken as it is read, as the boxes are left in turn.
      if (k == 0) o.X1 = static_cast<int16_t>(values[0]);
      if (k == 1) o.Y1 = static_cast<int16_t>(values[1]);
      if (k == 2) o.X2 = static_cast<int16_t>(o.X1 + values[2]);
      if (k == 3) o.Y2 = static_cast<int16_t>(o.Y1 + values[3]);
    }
    MakeObjectHandles(o);
  }
  for (size_t i = 0; i < Objects->size(); ++i) {
    DrawObject& other = (*Objects)[i];
    if (!other.Selected || static_cast<int32_t>(i) == Current) continue;
    if (!Owns(other)) continue;
    other.LineType = o.LineType;
    other.LineColor = o.LineColor;
    other.FillColor = o.FillColor;
    other.FillStyle = o.FillStyle;
    other.Fixed = o.Fixed;
    other.ArrowType = 0;
    other.Size = o.Kind == kObjectRectangle ? o.Size : 0;
  }
  for (DrawObject& other : *Objects) {
    if (Owns(other)) other.Selected = 0;
  }
  RunState.DocumentSaved = false;
  return -1;
}

void PlotBoxDlgModel::Delete() {
  if (Objects == nullptr) return;
  std::erase_if(*Objects, [this](const DrawObject& o) {
    if (!o.Selected) return false;
    if (DiagramMode) return o.OwnerWindow == DiagramWindow && o.Kind != kObjectLine;
    return IsBox(o);
  });
  Current = -1;
  RunState.DocumentSaved = false;
}

void PlotBoxDlgModel::FillStyleChosen(int32_t style) {
  FillStyle = style;
  if (style == 0) FillColor = kWhiteColor;
}

void PlotBoxDlgModel::FillColorChosen(uint32_t color) {
  FillColor = color;
  if (color != kWhiteColor && FillStyle == 0) FillStyle = 1;
}
