// Deleting a hot area takes its child window and every window reached only
// through it; the later windows move down a number and the links to child
// windows follow their areas by name.
#pragma once

#include <cstdint>
#include <functional>

struct DiagramContent;
class ChildWindowBase;

// Window Candidate lies in the subtree of hot area Number (its own child
// window or one reached from it). An area may not be accessed from such a
// window: the areas would then hold each other up and deletion never ends.
bool InHotAreaSubtree(const DiagramContent& content, int32_t number, int32_t candidate);

// Deletes hot area Number (1-based) with its subtree. FreeWindow receives
// each child window once its content and buttons have left the lists.
void DeleteHotArea(DiagramContent& content, int32_t number,
                   const std::function<void(ChildWindowBase*)>& freeWindow = {});
