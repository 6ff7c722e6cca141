#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Globals.h"
#include "frame/ui/FatalErrorExit.h"

namespace {

TEST(FatalErrorExit, RescuesTheDocumentExceptInADistributableProgram) {
  std::vector<std::string> saved;
  SaveRescueDocument = [&](const char* name) {
    saved.emplace_back(name);
    return true;
  };
  RunState.SilentMode = true;  // no box to click away

  FatalErrorExit(0);
  EXPECT_TRUE(saved.empty());

  RunState.DistributableMode = true;
  FatalErrorExit(216);
  EXPECT_TRUE(saved.empty());

  RunState.DistributableMode = false;
  FatalErrorExit(216);
  EXPECT_EQ(saved, std::vector<std::string>{"ZOLERROR.ZOL"});

  // A fault inside the rescue does not rescue again.
  FatalErrorExit(216);
  EXPECT_EQ(saved.size(), 1u);

  SaveRescueDocument = nullptr;
  ResetFoundationState();
}

}  // namespace
