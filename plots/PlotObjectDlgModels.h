// The line and box dialogs' state and rules without widgets. Both edit the
// selected objects of one list: the shown plot's in plot mode; a diagram
// window hands its own list (and sets DiagramMode with its window number).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plots/DrawObject.h"

struct PlotObjectDlgTarget {
  std::vector<DrawObject>* Objects = nullptr;
  bool DiagramMode = false;
  int16_t DiagramWindow = 0;
  // Binds to the shown plot's objects (plot mode); false without a plot.
  bool BindShownPlot();
  int32_t SelectedCount() const;
  // The object belongs to the list's owner: any in plot mode, the diagram
  // window's own in diagram mode.
  bool Owns(const DrawObject& object) const { return !DiagramMode || object.OwnerWindow == DiagramWindow; }
  // The first selected object whose kind passes Accept; else the last
  // object; -1 for an empty list.
  template <typename Accept>
  int32_t FirstSelected(Accept accept) const;
};

class PlotLineDlgModel : public PlotObjectDlgTarget {
 public:
  int32_t Current = -1;
  int32_t Count = 0;
  // The controls.
  int32_t ArrowType = 0;  // 0 plain .. 4 stick
  int16_t Size = 3;       // 1..10
  bool DoubleArrow = false;
  bool Moveable = true;
  uint32_t LineColor = 0;
  int32_t LineTypeIndex = 0;  // 0 Normal, 1 Thick, 2 Dotted

  bool Open();
  void Ok();
  // Removes every selected line.
  void Delete();
};

class PlotBoxDlgModel : public PlotObjectDlgTarget {
 public:
  int32_t Current = -1;
  int32_t Count = 0;
  bool LocationEnabled = true;
  std::string LeftText, TopText, WidthText, HeightText;
  bool Moveable = true;
  uint32_t LineColor = 0;
  int32_t LineTypeIndex = 0;
  uint32_t FillColor = 0xFFFFFF;
  int32_t FillStyle = 0;  // 0 None, 1 Solid, 2.. hatches
  int16_t Rounding = 0;   // rectangles: 0..100
  bool IsEllipse = false;

  bool Open();
  // -1 when stored, else the location field (0 left, 1 top, 2 width,
  // 3 height) that is no whole number; fields before it stay stored.
  int32_t Ok();
  void Delete();
  void FillStyleChosen(int32_t style);
  void FillColorChosen(uint32_t color);
};
