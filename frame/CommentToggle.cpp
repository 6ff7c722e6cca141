#include "frame/CommentToggle.h"

CommentPlanRec PlanComment(std::string_view selection) {
  CommentPlanRec plan;
  for (int32_t i = static_cast<int32_t>(selection.size()) - 1; i >= 0; --i) {
    if (selection[i] != '\r' && selection[i] != '\n') {
      plan.last = i;
      break;
    }
  }
  plan.uncomment = plan.last > 0 && selection.front() == '{' && selection[plan.last] == '}';
  return plan;
}

std::string_view SelectionWithoutTrailingControls(std::string_view selection) {
  while (!selection.empty() && static_cast<unsigned char>(selection.back()) < 14) selection.remove_suffix(1);
  return selection;
}
