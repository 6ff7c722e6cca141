#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "tests/common/CoreTest.h"
#include "foundation/Globals.h"
#include "foundation/Handles.h"
#include "foundation/NameHash.h"
#include "platform/script/ScriptPlatform.h"
#include "resources/MessageTable.h"

namespace {

class HandlesTest : public CoreTest {};

// More elements than a vector can ever hold: the allocation fails without
// asking the heap for it.
size_t TooMany() { return std::vector<int64_t>().max_size() + 1; }

TEST_F(HandlesTest, NewHandleGivesTheBlockAndClearsTheFailureFlag) {
  MemoryErrorReported = 1;
  Handle<std::vector<int16_t>> table = NewHandle<std::vector<int16_t>>(kNameHashSize + 1, int16_t{0});
  ASSERT_TRUE(table);
  EXPECT_EQ(table->size(), size_t{kNameHashSize + 1});
  EXPECT_EQ(MemoryErrorReported, 0);
  EXPECT_EQ(ErrCode, 0);
  EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(HandlesTest, AFailedAllocationShowsMessage75AndGivesNoHandle) {
  Handle<std::vector<int64_t>> block = NewHandle<std::vector<int64_t>>(TooMany());
  EXPECT_FALSE(block);
  EXPECT_EQ(MemoryErrorReported, 1);
  EXPECT_EQ(ErrCode, 75);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, FindMessage(75));
  EXPECT_EQ(platform.boxes[0].kind, 0);
  EXPECT_EQ(platform.beeps.size(), 1u);
}

TEST_F(HandlesTest, GetMemCheckedReportsWithoutTheHandleFlag) {
  std::vector<int16_t> work = GetMemChecked<int16_t>(5);
  EXPECT_EQ(work, std::vector<int16_t>(5, 0));
  EXPECT_EQ(ErrCode, 0);

  EXPECT_TRUE(GetMemChecked<int64_t>(TooMany()).empty());
  EXPECT_EQ(ErrCode, 75);
  EXPECT_EQ(MemoryErrorReported, 0);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, FindMessage(75));
}

TEST_F(HandlesTest, DisposingOfAnEmptyHandleOnlyBeeps) {
  Handle<int32_t> handle = NewHandle<int32_t>(7);
  DisposeHandle(handle);
  EXPECT_FALSE(handle);
  EXPECT_TRUE(platform.beeps.empty());
  DisposeHandle(handle);
  EXPECT_FALSE(handle);
  EXPECT_EQ(platform.beeps.size(), 1u);
  EXPECT_TRUE(platform.boxes.empty());
  EXPECT_EQ(ErrCode, 0);
}

TEST_F(HandlesTest, FreeNodeListFreesALongListAndEmptiesTheHead) {
  std::unique_ptr<ListNode> head;
  for (int32_t i = 0; i < 300000; ++i) {
    auto node = std::make_unique<ListNode>();
    node->value = i;
    node->next = std::move(head);
    head = std::move(node);
  }
  FreeNodeList(head);
  EXPECT_FALSE(head);
  FreeNodeList(head);
  EXPECT_FALSE(head);
}

}  // namespace
