#include <gtest/gtest.h>

#include "diagram/DiagramHitTests.h"
#include "tests/common/CoreTest.h"

namespace {

DrawObject Object(uint8_t kind, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t size = 0) {
  DrawObject o;
  o.Kind = kind;
  o.X1 = x1, o.Y1 = y1, o.X2 = x2, o.Y2 = y2;
  o.Size = size;
  MakeObjectHandles(o);
  return o;
}

struct HitCase {
  const char* name;
  DrawObject object;
  int32_t x, y;
  int32_t index;  // -1 none
  uint8_t part;
  bool beeps;
};

class ObjectHitTest : public CoreTest, public ::testing::WithParamInterface<HitCase> {};

const HitCase kHitCases[] = {
    {"beside a nearly vertical line beeps", Object(kObjectLine, 10, 0, 12, 100), 13, 50, -1, 0, true},
    {"on a nearly vertical line", Object(kObjectLine, 10, 0, 12, 100), 12, 50, 0, 0, false},
    {"3 px beside a vertical line misses quietly", Object(kObjectLine, 10, 0, 10, 100), 13, 50, -1, 0, false},
    {"4 px above a sloped line", Object(kObjectLine, 0, 0, 100, 50), 50, 21, 0, 0, false},
    {"5 px above a sloped line", Object(kObjectLine, 0, 0, 100, 50), 50, 20, -1, 0, false},
    {"a horizontal line's widened band", Object(kObjectLine, 0, 40, 100, 40), 50, 38, 0, 0, false},
    {"a line's second end", Object(kObjectLine, 0, 0, 100, 50), 101, 51, 0, 2, false},
    {"a box's right handle", Object(kObjectRectangle, 10, 10, 110, 60), 110, 35, 0, 6, false},
    {"inside a box", Object(kObjectRectangle, 10, 10, 110, 60), 30, 50, 0, 3, false},
    {"a box's right edge is outside", Object(kObjectRectangle, 10, 10, 110, 60), 110, 20, -1, 0, false},
    {"a rounded corner is outside", Object(kObjectRectangle, 10, 10, 110, 60, 40), 11, 11, -1, 0, false},
    {"inside an ellipse", Object(kObjectEllipse, 0, 0, 100, 50), 50, 10, 0, 8, false},
    {"an ellipse's corner is outside", Object(kObjectEllipse, 0, 0, 100, 50), 5, 45, -1, 0, false},
    {"inside a picture", Object(kObjectPicture, 0, 0, 100, 50), 5, 45, 0, 9, false},
};

TEST_P(ObjectHitTest, PartsAndMisses) {
  const HitCase& c = GetParam();
  DiagramContent content;
  content.Objects.push_back(std::make_unique<DrawObject>(c.object));
  const ObjectHitRec hit = OnObject(content, 0, c.x, c.y);
  EXPECT_EQ(hit.Index, c.index);
  if (c.index >= 0) {
    EXPECT_EQ(hit.Part, c.part);
  }
  EXPECT_EQ(platform.beeps.empty(), !c.beeps);
}

INSTANTIATE_TEST_SUITE_P(Objects, ObjectHitTest, ::testing::ValuesIn(kHitCases), [](const auto& info) {
  std::string name;
  for (char ch : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name;
});

class DiagramHitTest : public CoreTest {};

TEST_F(DiagramHitTest, TheTopmostObjectOfTheWindowWins) {
  DiagramContent content;
  content.Objects.push_back(std::make_unique<DrawObject>(Object(kObjectRectangle, 0, 0, 100, 100)));
  content.Objects.push_back(std::make_unique<DrawObject>(Object(kObjectEllipse, 0, 0, 100, 100)));
  DrawObject other = Object(kObjectRectangle, 0, 0, 100, 100);
  other.OwnerWindow = 1;
  content.Objects.push_back(std::make_unique<DrawObject>(other));
  EXPECT_EQ(OnObject(content, 0, 50, 50).Index, 1);
  EXPECT_EQ(OnObject(content, 0, 2, 2).Index, 0);  // outside the ellipse, inside the box
  EXPECT_EQ(OnObject(content, 1, 50, 50).Index, 2);
}

TEST_F(DiagramHitTest, HotAreasCountOnTheirWindowAndWhenEnabled) {
  DiagramContent content;
  content.HotAreas.push_back({"pump", 0, 0, 50, 50, nullptr, 1, 0});
  content.HotAreas.push_back({"valve", 20, 20, 80, 80, nullptr, 1, 0});
  content.HotAreas.push_back({"off", 0, 0, 100, 100, nullptr, 0, 0});
  content.HotAreas.push_back({"child", 0, 0, 100, 100, nullptr, 1, 2});
  EXPECT_EQ(InHotArea(content, 0, 10, 10, false), 1);
  EXPECT_EQ(InHotArea(content, 0, 30, 30, false), 2);  // the last one in list order
  EXPECT_EQ(InHotArea(content, 0, 90, 90, false), -1);
  EXPECT_EQ(InHotArea(content, 0, 90, 90, true), 3);
  EXPECT_EQ(InHotArea(content, 2, 90, 90, false), 4);
  EXPECT_EQ(InHotArea(content, 0, 50, 10, false), -1);  // right edges are outside
  PrintState.Printing = true;
  EXPECT_EQ(InHotArea(content, 0, 10, 10, false), -1);
}

}  // namespace
