// A new hot area drawn by the author with Ctrl and Shift held: its frame
// must be large enough, overlaps are confirmed, and a name is asked for.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "diagram/DiagramMessages.h"

struct DiagramContent;
struct HotAreaRec;

// Frames of a smaller area (in square pixels) are a slip of the mouse.
constexpr int32_t kMinHotAreaArea = 50;

// Makes a hot area of the frame (Left, Top)-(Right, Bottom) on window
// Window: nothing for a frame below 50 px², nor when an overlap with an area
// of that window is not confirmed (message 401), nor when AskName gives an
// empty name (leading blanks removed). Returns the new area's number, 0 when
// none was made.
int32_t DefineHotArea(DiagramContent& content, int32_t window, int32_t left, int32_t top, int32_t right,
                      int32_t bottom, const std::function<std::string()>& askName);
