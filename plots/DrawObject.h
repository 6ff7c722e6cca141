// A drawing object of a plot or a diagram window: a line with optional arrow
// heads, a rectangle with optional rounded corners, an ellipse, or (diagram
// only) a picture. Its 115-byte image is what documents store.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

enum DrawObjectKind : uint8_t { kObjectLine = 0, kObjectRectangle = 1, kObjectEllipse = 2, kObjectPicture = 3 };

struct HandleRec {
  int16_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const HandleRec&) const = default;
};

// The picture of a kind-3 object: the bytes of the file it was read from and
// its format ("svg", "png", or "wmf" for metafile bytes of old documents).
struct ObjectPictureRec {
  std::string Format;
  std::string Bytes;
  bool operator==(const ObjectPictureRec&) const = default;
};

struct DrawObject {
  uint8_t Kind = kObjectLine;
  int16_t LineType = 1;
  int16_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  uint32_t LineColor = 0;
  uint32_t FillColor = 0xFFFFFF;
  std::array<HandleRec, 4> Handles{};
  uint8_t ArrowType = 0;
  uint8_t Selected = 0;
  uint8_t Fixed = 0;
  uint8_t SingleArrow = 0;
  int16_t OwnerWindow = 0;
  int16_t Size = 0;
  int16_t FillStyle = 0;
  int16_t SavedX1 = 0, SavedY1 = 0, SavedX2 = 0, SavedY2 = 0;
  std::shared_ptr<ObjectPictureRec> Picture;

  bool operator==(const DrawObject& o) const;
};

constexpr size_t kDrawObjectImageSize = 115;
using DrawObjectImage = std::array<uint8_t, kDrawObjectImageSize>;

// The image; the picture reference is written 1 when present, else 0.
DrawObjectImage EncodeDrawObject(const DrawObject& object);
// The object of an image; a set picture reference gives an empty picture
// whose bytes the reader fills from what follows the image.
DrawObject DecodeDrawObject(const DrawObjectImage& image);

// Recomputes the four handle squares from the corners: 6 px squares around
// a line's ends, or around the midpoints of a box's left, top, right and
// bottom edges.
void MakeObjectHandles(DrawObject& object);
