// A progress window for tests: whenever the box is presented it notes how
// many message boxes had been asked by then and whether it was to be hidden,
// so a test can tell what the user saw while a question stood.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "foundation/CalcProgress.h"
#include "platform/script/ScriptPlatform.h"

class NotingProgressView : public ProgressView {
 public:
  NotingProgressView(const ScriptPlatform& platform, std::vector<std::pair<size_t, bool>>& notes)
      : platform_(platform), notes_(notes) {}
  void Present(const ProgressTextsRec& texts) override { notes_.emplace_back(platform_.boxes.size(), texts.boxHidden); }
  void BringToFront() override {}
  void FocusContinue() override {}

 private:
  const ScriptPlatform& platform_;
  std::vector<std::pair<size_t, bool>>& notes_;
};
