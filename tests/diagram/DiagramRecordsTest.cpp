#include <gtest/gtest.h>

#include <vector>

#include "diagram/DiagramContent.h"
#include "foundation/BinaryIO.h"
#include "tests/diagram/DiagramFixture.h"

namespace {

TEST(DiagramTextImage, AnOutputFieldLaysOutItsFieldsAtTheirOffsets) {
  DiagramText item;
  item.Kind = kOutputField;
  item.Variable = 7;
  item.Rect = {25, 50, kNotMeasured, kNotMeasured};
  item.Size = 12;
  item.TextColor = 0x0000FF;  // red in the low byte
  item.Text = "abc";
  const DiagramTextImage image = EncodeDiagramText(item);
  ASSERT_EQ(image.size(), 382u);
  EXPECT_EQ(image[0], 2);
  EXPECT_EQ(GetInt16(&image[1]), 7);
  EXPECT_EQ(GetInt16(&image[19]), 25);
  EXPECT_EQ(GetInt16(&image[21]), 50);
  EXPECT_EQ(GetInt16(&image[23]), 9999);
  EXPECT_EQ(GetInt16(&image[41]), 12);
  EXPECT_EQ(image[75], 3);
  EXPECT_EQ(image[78], 'c');
  EXPECT_EQ(image[79], 0);  // zero padding after the text
  EXPECT_EQ(std::vector<uint8_t>(&image[366], &image[374]),
            (std::vector<uint8_t>{0xFF, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00}));
  EXPECT_EQ(DecodeDiagramText(image), item);
}

TEST(DiagramTextImage, ReferencesTravelAsPresenceOnly) {
  DiagramText item;
  item.Kind = kInputField;
  item.Value = 3.25L;
  item.DropDown = std::make_unique<TDropDownRec>();
  item.ClipboardStrings = {"Air"};
  item.VariableName = "GAS$";
  const DiagramTextImage image = EncodeDiagramText(item);
  EXPECT_EQ(GetInt32(&image[5]), 1);
  EXPECT_EQ(GetInt32(&image[35]), 0);
  EXPECT_EQ(GetInt32(&image[374]), 1);
  EXPECT_EQ(GetShortString(&image[331], 30), "GAS$");
  const DiagramText back = DecodeDiagramText(image);
  ASSERT_NE(back.DropDown, nullptr);
  EXPECT_TRUE(back.DropDown->Strings.empty());
  EXPECT_EQ(back.Value, 3.25L);
  EXPECT_EQ(back, item);
}

TEST(DrawObjectImage, AnObjectRoundTripsAndItsPictureTravelsAsPresence) {
  DrawObject box;
  box.Kind = kObjectRectangle;
  box.X1 = 10, box.Y1 = 20, box.X2 = 110, box.Y2 = 61;
  box.LineColor = 0x00FF00;
  box.FillStyle = 2;
  box.OwnerWindow = 3;
  MakeObjectHandles(box);
  EXPECT_EQ(box.Handles[0], (HandleRec{7, 37, 13, 43}));  // midpoint of the left edge
  EXPECT_EQ(box.Handles[3], (HandleRec{57, 58, 63, 64}));
  const DrawObjectImage image = EncodeDrawObject(box);
  ASSERT_EQ(image.size(), 115u);
  EXPECT_EQ(GetInt16(&image[57]), 3);
  EXPECT_EQ(GetInt16(&image[21]), 7);
  EXPECT_EQ(DecodeDrawObject(image), box);
  box.Picture = std::make_shared<ObjectPictureRec>();
  EXPECT_EQ(GetInt32(&EncodeDrawObject(box)[111]), 1);
}

class NewTextTest : public DiagramTest {};

TEST_F(NewTextTest, TheFirstItemTakesTheDefaults) {
  const DiagramText& item = NewDiagramText(content, kInputField, "x", 0, 0);
  EXPECT_EQ(item.Rect, (DiagramRectRec{25, 50, 9999, 9999}));
  EXPECT_EQ(item.Size, 12);
  EXPECT_EQ(item.TextColor, 0u);
  EXPECT_EQ(item.FillColor, 0xFFFFFFu);
  EXPECT_EQ(item.Opaque, 1);
  EXPECT_EQ(item.ShowUnits, 1);
  EXPECT_EQ(item.ShowName, 1);
  EXPECT_EQ(item.Hidden, 1);
  EXPECT_FALSE(RunState.DocumentSaved);
}

TEST_F(NewTextTest, ItemsStackTwoTextHeightsBelowTheLastOneInTheStyleOfTheirKind) {
  struct Step {
    uint8_t kind;
    int32_t window;
    int16_t left, top, size;
  };
  DiagramText& text = NewDiagramText(content, kPlainText, "title", 0, 0);
  text.Rect.Left = 40;
  text.Rect.Top = 100;
  text.Size = 14;
  const Step steps[] = {
      {kOutputField, 0, 40, 128, 14},
      {kOutputField, 0, 40, 156, 14},
      {kPlainText, 0, 40, 184, 14},
      // Another window with no item of the kind: the last item's style at the start place.
      {kInputField, 2, 25, 50, 14},
      {kInputField, 2, 25, 78, 14},
  };
  for (const Step& s : steps) {
    const DiagramText& item = NewDiagramText(content, s.kind, "", s.window, s.window);
    EXPECT_EQ(item.Rect.Left, s.left) << "top " << s.top;
    EXPECT_EQ(item.Rect.Top, s.top);
    EXPECT_EQ(item.Size, s.size);
    EXPECT_EQ(item.Rect.Right, kNotMeasured);
    EXPECT_EQ(item.OwnerWindow, s.window);
  }
}

class ClearTest : public DiagramTest {
 protected:
  ClearTest() {
    for (int16_t window : {0, 1, 2}) {
      AddField(kPlainText, 0, window);
      auto object = std::make_unique<DrawObject>();
      object->OwnerWindow = window;
      content.Objects.push_back(std::move(object));
      content.Window(window).Picture = std::make_shared<ObjectPictureRec>();
    }
    content.HotAreas.resize(2);
    DiagramState.ShowDiagramHint = false;
  }
  int32_t TextsOf(int16_t window) const {
    int32_t n = 0;
    for (const auto& item : content.Texts) n += item->OwnerWindow == window ? 1 : 0;
    return n;
  }
};

TEST_F(ClearTest, AChildWindowLosesOnlyItsOwnContent) {
  EXPECT_TRUE(ClearDiagram(content, 1));
  EXPECT_EQ(TextsOf(1), 0);
  EXPECT_EQ(TextsOf(2), 1);
  EXPECT_EQ(content.Objects.size(), 2u);
  EXPECT_EQ(content.Window(1).Picture, nullptr);
  EXPECT_NE(content.Window(2).Picture, nullptr);
  EXPECT_EQ(content.HotAreas.size(), 2u);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text,
            "Confirm:  Delete the entire contents of this window?  (There is no Undo for this operation.)");
}

TEST_F(ClearTest, TheMainWindowLosesEveryWindowsContentAndTheHotAreas) {
  EXPECT_TRUE(ClearDiagram(content, 0));
  EXPECT_TRUE(content.Texts.empty());
  EXPECT_TRUE(content.Objects.empty());
  EXPECT_TRUE(content.HotAreas.empty());
  EXPECT_EQ(content.Window(0).Picture, nullptr);
  EXPECT_TRUE(DiagramState.ShowDiagramHint);
}

TEST_F(ClearTest, NoKeepsEverything) {
  platform.QueueAnswer(kButtonNo);
  EXPECT_FALSE(ClearDiagram(content, 0));
  EXPECT_EQ(content.Texts.size(), 3u);
  EXPECT_EQ(content.HotAreas.size(), 2u);
}

TEST_F(DiagramTest, QueriesCountFieldsAndDropDownStrings) {
  AddField(kPlainText, 0);
  EXPECT_FALSE(DiagramHasField(content, true));
  AddField(kOutputField, 1);
  EXPECT_FALSE(DiagramHasField(content, false));
  EXPECT_TRUE(DiagramHasField(content, true));
  DiagramText& list = AddField(kInputField, 2);
  EXPECT_FALSE(HasDropDownStrings(content));
  list.DropDown = std::make_unique<TDropDownRec>();
  list.DropDown->Strings = {"a", "b", "c"};
  AddField(kInputField, 1).DropDown = std::make_unique<TDropDownRec>(TDropDownRec{{"d"}});
  EXPECT_TRUE(DiagramHasField(content, false));
  EXPECT_TRUE(HasDropDownStrings(content));
  EXPECT_EQ(CountDropDownStrings(content), 4);
  EXPECT_EQ(CountDiagramInputs(content), 2);
}

}  // namespace
