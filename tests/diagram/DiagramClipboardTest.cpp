// The two private clipboard blocks byte for byte, cut, and pastes of blocks
// and pictures.
#include <gtest/gtest.h>

#include "diagram/DiagramClipboard.h"
#include "diagram/DiagramEditing.h"
#include "foundation/BinaryIO.h"
#include "tests/diagram/DiagramFixture.h"

namespace {

const uint8_t* BytesAt(const std::string& s, size_t at) { return reinterpret_cast<const uint8_t*>(s.data()) + at; }
int32_t Int32At(const std::string& s, size_t at) { return GetInt32(BytesAt(s, at)); }
int16_t Int16At(const std::string& s, size_t at) { return GetInt16(BytesAt(s, at)); }

class DiagramClipboardTest : public DiagramTest {};

TEST_F(DiagramClipboardTest, ObjectsCopyAndPasteTenPixelsLower) {
  DrawObject& box = NewDrawObject(content, 0, kObjectRectangle);
  box.X1 = 30, box.Y1 = 40, box.X2 = 90, box.Y2 = 70;
  box.Selected = 1;
  const DiagramClipBlocksRec blocks = CopySelectionBlocks(content, 0, nullptr);
  ASSERT_EQ(blocks.Objects.size(), 4u + 115u);
  EXPECT_TRUE(blocks.Texts.empty());
  EXPECT_EQ(Int32At(blocks.Objects, 0), 1);
  EXPECT_EQ((std::array{Int16At(blocks.Objects, 9), Int16At(blocks.Objects, 11), Int16At(blocks.Objects, 13),
                        Int16At(blocks.Objects, 15)}),
            (std::array<int16_t, 4>{30, 40, 90, 70}));
  for (int paste = 1; paste <= 2; ++paste) {
    ASSERT_EQ(PasteBlocks(content, 0, blocks.Objects, blocks.Texts, nullptr), 1);
    const DrawObject& copy = *content.Objects.back();
    EXPECT_EQ((std::array{copy.X1, copy.Y1, copy.X2, copy.Y2}), (std::array<int16_t, 4>{40, 50, 100, 80}));
    EXPECT_TRUE(copy.Selected);
    EXPECT_EQ(copy.Handles[0].Left, 37);  // gripped where it lands
  }
  EXPECT_EQ(NObjectItemsSelected(content, 0), 1);
  EXPECT_FALSE(content.Objects[0]->Selected);
}

TEST_F(DiagramClipboardTest, DropDownsAndFieldsTravelByName) {
  AddVariable("D", 0.1);
  AddVariable("Gas$", 1);
  DiagramText& field = AddField(kInputField, 2);
  field.DropDown = std::make_unique<TDropDownRec>(TDropDownRec{{"Air", "Helium", "Steam"}, 1, 140, false});
  field.Rect = {10, 10, 80, 30};
  field.Selected = 1;
  DiagramText& text = NewDiagramText(content, kPlainText, "after", 0, 0);
  text.Hidden = 0;
  text.Rect = {10, 40, 50, 55};
  text.Selected = 1;
  const DiagramClipBlocksRec blocks =
      CopySelectionBlocks(content, 0, [this](int32_t v) { return problem.Variables[v]->UpperName; });
  EXPECT_EQ(Int32At(blocks.Texts, 0), 2);

  // The other document knows no Gas$ yet: the paste adds it.
  std::vector<std::string> added;
  content = DiagramContent{};
  ASSERT_EQ(PasteBlocks(content, 1, "", blocks.Texts,
                        [&](const std::string& name) {
                          added.push_back(name);
                          return 7;
                        }),
            2);
  ASSERT_EQ(content.Texts.size(), 2u);
  const DiagramText& pasted = *content.Texts[0];
  EXPECT_EQ(added, (std::vector<std::string>{"GAS$"}));
  EXPECT_EQ(pasted.Variable, 7);
  EXPECT_EQ(pasted.OwnerWindow, 1);
  ASSERT_TRUE(pasted.DropDown);
  EXPECT_EQ(*pasted.DropDown, (TDropDownRec{{"Air", "Helium", "Steam"}, 1, 140, false}));
  EXPECT_EQ(pasted.Rect, (DiagramRectRec{20, 20, 90, 40}));
  EXPECT_EQ(content.Texts[1]->Text, "after");
  EXPECT_EQ(content.Texts[1]->Rect.Top, 50);
}

TEST_F(DiagramClipboardTest, CutRemovesOnlyTheWindowsSelectionAndPicturesPasteAtTwenty) {
  NewDrawObject(content, 0, kObjectLine).Selected = 1;
  NewDrawObject(content, 1, kObjectLine).Selected = 1;
  RunState.DocumentSaved = true;
  EXPECT_TRUE(CutSelection(content, 0));
  EXPECT_FALSE(RunState.DocumentSaved);
  ASSERT_EQ(content.Objects.size(), 1u);
  EXPECT_EQ(content.Objects[0]->OwnerWindow, 1);
  EXPECT_FALSE(CutSelection(content, 0));

  const DrawObject& picture = PastePicture(content, 0, "svg", "<svg/>", 120, 80);
  EXPECT_EQ((std::array{picture.X1, picture.Y1, picture.X2, picture.Y2}), (std::array<int16_t, 4>{20, 20, 140, 100}));
  const std::string block = EncodeObjectsBlock({&picture});
  std::vector<DrawObject> back;
  ASSERT_TRUE(DecodeObjectsBlock(block, back));
  ASSERT_TRUE(back[0].Picture);
  EXPECT_EQ(*back[0].Picture, (ObjectPictureRec{"svg", "<svg/>"}));
}

TEST_F(DiagramClipboardTest, DamagedBlocksStopWithoutHarm) {
  std::vector<DrawObject> objects;
  std::vector<DiagramText> texts;
  for (const std::string& bad : {std::string(), std::string("\x05\0\0\0", 4), std::string("\xff\xff\xff\xff", 4),
                                 std::string("\x01\0\0\0abc", 7)}) {
    EXPECT_FALSE(DecodeObjectsBlock(bad, objects));
    EXPECT_FALSE(DecodeTextsBlock(bad, texts));
  }
  EXPECT_EQ(PasteBlocks(content, 0, std::string("\x01\0\0\0", 4), "", nullptr), 0);
}

}  // namespace
