// The message numbers that the diagram raises.
#pragma once

#include <cstdint>

// Clear asks before it empties a window.
constexpr int32_t kMsgConfirmClearDiagram = 400;
// A new hot area overlaps one of its window: go on?
constexpr int32_t kMsgHotAreaOverlap = 401;
// An input field's text is not a number.
constexpr int32_t kMsgIllegalDiagramInput = 437;
// An input field's value lies outside its variable's limits.
constexpr int32_t kMsgDiagramInputOutOfLimits = 438;
// The three lines of the empty-diagram hint.
constexpr int32_t kMsgDiagramHintFirst = 439;
// The caption of a new child diagram window.
constexpr int32_t kMsgInputParameters = 442;
// The name box of a new hot area.
constexpr int32_t kMsgHotAreaName = 444;
// A link button's macro file lacks the ".ZMF" extension.
constexpr int32_t kMsgMacroNeedsZmf = 625;
// The prompt for a window button's new caption.
constexpr int32_t kMsgCaptionPrompt = 631;
