// The Equations window's Comment command: a selection is enclosed in braces,
// or a selection that already is a brace comment loses its braces.
#pragma once

#include <cstdint>
#include <string_view>

struct CommentPlanRec {
  // The selection begins with "{" and ends with "}": both braces go.
  bool uncomment = false;
  // Position in the selection of its last character that is not a line end;
  // -1 when there is none and nothing is done.
  int32_t last = -1;
};

CommentPlanRec PlanComment(std::string_view selection);

// The selection without its trailing characters below code 14 (line ends
// and the like): what the popup menu looks at.
std::string_view SelectionWithoutTrailingControls(std::string_view selection);
