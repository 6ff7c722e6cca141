#include "plots/DrawObject.h"

#include "foundation/BinaryIO.h"

namespace {

HandleRec HandleAround(int32_t cx, int32_t cy) {
  return {static_cast<int16_t>(cx - 3), static_cast<int16_t>(cy - 3), static_cast<int16_t>(cx + 3),
          static_cast<int16_t>(cy + 3)};
}

}  // namespace

bool DrawObject::operator==(const DrawObject& o) const {
  const bool samePicture = (!Picture && !o.Picture) || (Picture && o.Picture && *Picture == *o.Picture);
  return samePicture && Kind == o.Kind && LineType == o.LineType && X1 == o.X1 && Y1 == o.Y1 && X2 == o.X2 &&
         Y2 == o.Y2 && LineColor == o.LineColor && FillColor == o.FillColor && Handles == o.Handles &&
         ArrowType == o.ArrowType && Selected == o.Selected && Fixed == o.Fixed && SingleArrow == o.SingleArrow &&
         OwnerWindow == o.OwnerWindow && Size == o.Size && FillStyle == o.FillStyle && SavedX1 == o.SavedX1 &&
         SavedY1 == o.SavedY1 && SavedX2 == o.SavedX2 && SavedY2 == o.SavedY2;
}

DrawObjectImage EncodeDrawObject(const DrawObject& object) {
  DrawObjectImage image{};
  uint8_t* p = image.data();
  PutByte(p, object.Kind);
  PutInt16(p + 1, object.LineType);
  PutInt16(p + 5, object.X1);
  PutInt16(p + 7, object.Y1);
  PutInt16(p + 9, object.X2);
  PutInt16(p + 11, object.Y2);
  PutInt32(p + 13, static_cast<int32_t>(object.LineColor));
  PutInt32(p + 17, static_cast<int32_t>(object.FillColor));
  for (size_t h = 0; h < 4; ++h) {
    uint8_t* q = p + 21 + 8 * h;
    PutInt16(q, object.Handles[h].Left);
    PutInt16(q + 2, object.Handles[h].Top);
    PutInt16(q + 4, object.Handles[h].Right);
    PutInt16(q + 6, object.Handles[h].Bottom);
  }
  PutByte(p + 53, object.ArrowType);
  PutByte(p + 54, object.Selected);
  PutByte(p + 55, object.Fixed);
  PutByte(p + 56, object.SingleArrow);
  PutInt16(p + 57, object.OwnerWindow);
  PutInt16(p + 59, object.Size);
  PutInt16(p + 65, object.FillStyle);
  PutInt16(p + 67, object.SavedX1);
  PutInt16(p + 69, object.SavedY1);
  PutInt16(p + 71, object.SavedX2);
  PutInt16(p + 73, object.SavedY2);
  PutInt32(p + 111, object.Picture ? 1 : 0);
  return image;
}

DrawObject DecodeDrawObject(const DrawObjectImage& image) {
  const uint8_t* p = image.data();
  DrawObject object;
  object.Kind = GetByte(p);
  object.LineType = GetInt16(p + 1);
  object.X1 = GetInt16(p + 5);
  object.Y1 = GetInt16(p + 7);
  object.X2 = GetInt16(p + 9);
  object.Y2 = GetInt16(p + 11);
  object.LineColor = static_cast<uint32_t>(GetInt32(p + 13));
  object.FillColor = static_cast<uint32_t>(GetInt32(p + 17));
  for (size_t h = 0; h < 4; ++h) {
    const uint8_t* q = p + 21 + 8 * h;
    object.Handles[h] = {GetInt16(q), GetInt16(q + 2), GetInt16(q + 4), GetInt16(q + 6)};
  }
  object.ArrowType = GetByte(p + 53);
  object.Selected = GetByte(p + 54);
  object.Fixed = GetByte(p + 55);
  object.SingleArrow = GetByte(p + 56);
  object.OwnerWindow = GetInt16(p + 57);
  object.Size = GetInt16(p + 59);
  object.FillStyle = GetInt16(p + 65);
  object.SavedX1 = GetInt16(p + 67);
  object.SavedY1 = GetInt16(p + 69);
  object.SavedX2 = GetInt16(p + 71);
  object.SavedY2 = GetInt16(p + 73);
  if (GetInt32(p + 111) != 0) object.Picture = std::make_shared<ObjectPictureRec>();
  return object;
}

void MakeObjectHandles(DrawObject& o) {
  if (o.Kind == kObjectLine) {
    o.Handles = {HandleAround(o.X1, o.Y1), HandleAround(o.X2, o.Y2), HandleRec{}, HandleRec{}};
    return;
  }
  const int32_t midX = (o.X1 + o.X2) / 2;
  const int32_t midY = (o.Y1 + o.Y2) / 2;
  o.Handles = {HandleAround(o.X1, midY), HandleAround(midX, o.Y1), HandleAround(o.X2, midY),
               HandleAround(midX, o.Y2)};
}
