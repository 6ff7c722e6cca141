#include "diagram/DiagramText.h"

#include "foundation/BinaryIO.h"

namespace {

void PutRect(uint8_t* p, const DiagramRectRec& r) {
  PutInt16(p, r.Left);
  PutInt16(p + 2, r.Top);
  PutInt16(p + 4, r.Right);
  PutInt16(p + 6, r.Bottom);
}

DiagramRectRec GetRect(const uint8_t* p) { return {GetInt16(p), GetInt16(p + 2), GetInt16(p + 4), GetInt16(p + 6)}; }

}  // namespace

DiagramText& DiagramText::operator=(const DiagramText& other) {
  if (this == &other) return *this;
  Kind = other.Kind;
  Variable = other.Variable;
  DropDownIndex = other.DropDownIndex;
  DropDown = other.DropDown ? std::make_unique<TDropDownRec>(*other.DropDown) : nullptr;
  Value = other.Value;
  Rect = other.Rect;
  SavedRect = other.SavedRect;
  ColorNumber = other.ColorNumber;
  Size = other.Size;
  FontNumber = other.FontNumber;
  Style = other.Style;
  FormatDisplay = other.FormatDisplay;
  Opaque = other.Opaque;
  Framed = other.Framed;
  Movable = other.Movable;
  ShowUnits = other.ShowUnits;
  ShowName = other.ShowName;
  Vertical = other.Vertical;
  LabelWidth = other.LabelWidth;
  UnitsWidth = other.UnitsWidth;
  Angle = other.Angle;
  OwnerWindow = other.OwnerWindow;
  StringCount = other.StringCount;
  Hidden = other.Hidden;
  Selected = other.Selected;
  TextLength = other.TextLength;
  Text = other.Text;
  VariableName = other.VariableName;
  TextColor = other.TextColor;
  FillColor = other.FillColor;
  ClipboardStrings = other.ClipboardStrings;
  ClipboardWidth = other.ClipboardWidth;
  return *this;
}

bool DiagramText::operator==(const DiagramText& o) const {
  const bool sameDropDown = (!DropDown && !o.DropDown) || (DropDown && o.DropDown && *DropDown == *o.DropDown);
  return sameDropDown && Kind == o.Kind && Variable == o.Variable && DropDownIndex == o.DropDownIndex &&
         Value == o.Value && Rect == o.Rect && SavedRect == o.SavedRect && ColorNumber == o.ColorNumber &&
         Size == o.Size && FontNumber == o.FontNumber && Style == o.Style && FormatDisplay == o.FormatDisplay &&
         Opaque == o.Opaque && Framed == o.Framed && Movable == o.Movable && ShowUnits == o.ShowUnits &&
         ShowName == o.ShowName && Vertical == o.Vertical && LabelWidth == o.LabelWidth &&
         UnitsWidth == o.UnitsWidth && Angle == o.Angle && OwnerWindow == o.OwnerWindow &&
         StringCount == o.StringCount && Hidden == o.Hidden && Selected == o.Selected &&
         TextLength == o.TextLength && Text == o.Text && VariableName == o.VariableName &&
         TextColor == o.TextColor && FillColor == o.FillColor &&
         ClipboardStrings.empty() == o.ClipboardStrings.empty() && ClipboardWidth == o.ClipboardWidth;
}

DiagramTextImage EncodeDiagramText(const DiagramText& item) {
  DiagramTextImage image{};
  uint8_t* p = image.data();
  PutByte(p + 0, item.Kind);
  PutInt16(p + 1, item.Variable);
  PutInt16(p + 3, item.DropDownIndex);
  PutInt32(p + 5, item.DropDown ? 1 : 0);
  PutExtended(p + 9, item.Value);
  PutRect(p + 19, item.Rect);
  PutRect(p + 27, item.SavedRect);
  PutInt32(p + 35, 0);  // the font is made anew by whoever draws the item
  PutInt16(p + 39, item.ColorNumber);
  PutInt16(p + 41, item.Size);
  PutInt16(p + 43, item.FontNumber);
  PutInt16(p + 45, item.Style);
  PutInt16(p + 47, item.FormatDisplay);
  PutByte(p + 49, item.Opaque);
  PutByte(p + 50, item.Framed);
  PutByte(p + 51, item.Movable);
  PutByte(p + 52, item.ShowUnits);
  PutByte(p + 53, item.ShowName);
  PutByte(p + 54, item.Vertical);
  PutInt16(p + 55, item.LabelWidth);
  PutInt16(p + 57, item.UnitsWidth);
  PutInt16(p + 59, item.Angle);
  PutInt16(p + 61, item.OwnerWindow);
  PutInt16(p + 63, 0);
  PutInt16(p + 65, item.StringCount);
  PutByte(p + 67, item.Hidden);
  PutByte(p + 68, item.Selected);
  PutInt32(p + 69, 0);
  PutInt16(p + 73, item.TextLength);
  PutShortString(p + 75, item.Text, 255);
  PutShortString(p + 331, item.VariableName, 30);
  PutInt32(p + 366, static_cast<int32_t>(item.TextColor));
  PutInt32(p + 370, static_cast<int32_t>(item.FillColor));
  PutInt32(p + 374, item.ClipboardStrings.empty() ? 0 : 1);
  PutInt32(p + 378, item.ClipboardWidth);
  return image;
}

DiagramText DecodeDiagramText(const DiagramTextImage& image) {
  const uint8_t* p = image.data();
  DiagramText item;
  item.Kind = GetByte(p + 0);
  item.Variable = GetInt16(p + 1);
  item.DropDownIndex = GetInt16(p + 3);
  if (GetInt32(p + 5) != 0) item.DropDown = std::make_unique<TDropDownRec>();
  item.Value = GetExtended(p + 9);
  item.Rect = GetRect(p + 19);
  item.SavedRect = GetRect(p + 27);
  item.ColorNumber = GetInt16(p + 39);
  item.Size = GetInt16(p + 41);
  item.FontNumber = GetInt16(p + 43);
  item.Style = GetInt16(p + 45);
  item.FormatDisplay = GetInt16(p + 47);
  item.Opaque = GetByte(p + 49);
  item.Framed = GetByte(p + 50);
  item.Movable = GetByte(p + 51);
  item.ShowUnits = GetByte(p + 52);
  item.ShowName = GetByte(p + 53);
  item.Vertical = GetByte(p + 54);
  item.LabelWidth = GetInt16(p + 55);
  item.UnitsWidth = GetInt16(p + 57);
  item.Angle = GetInt16(p + 59);
  item.OwnerWindow = GetInt16(p + 61);
  item.StringCount = GetInt16(p + 65);
  item.Hidden = GetByte(p + 67);
  item.Selected = GetByte(p + 68);
  item.TextLength = GetInt16(p + 73);
  item.Text = GetShortString(p + 75, 255);
  item.VariableName = GetShortString(p + 331, 30);
  item.TextColor = static_cast<uint32_t>(GetInt32(p + 366));
  item.FillColor = static_cast<uint32_t>(GetInt32(p + 370));
  // The strings of a copied drop-down follow the image; only their presence is known here.
  if (GetInt32(p + 374) != 0) item.ClipboardStrings.assign(1, std::string());
  item.ClipboardWidth = GetInt32(p + 378);
  return item;
}
