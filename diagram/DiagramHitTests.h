// What a press in a diagram window hits: the drawing objects with the parts
// of them that drag differently, and the hot areas.
#pragma once

#include <cstdint>

#include "diagram/DiagramContent.h"

struct ObjectHitRec {
  int32_t Index = -1;  // in the object list; -1 none
  uint8_t Part = 0;    // 0 a line's body, 1 and 2 its ends, 3 to 9 the parts of boxes and pictures
};

// The topmost object of window Number under (X, Y). A point beside a nearly
// vertical line, inside its widened rectangle but more than 2 px from it,
// beeps and the search goes on.
ObjectHitRec OnObject(const DiagramContent& content, int32_t number, int32_t x, int32_t y);

// The 1-based number of the last hot area of window Number whose rectangle
// holds (X, Y), or -1. A disabled area counts only when CtrlShift is held.
int32_t InHotArea(const DiagramContent& content, int32_t number, int32_t x, int32_t y, bool ctrlShift);
