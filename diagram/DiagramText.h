// The records of a diagram window's content: text items, input and output
// fields, and the drop-down list of allowed strings an input field may carry.
// A text item has a fixed 382-byte image that files and the clipboard use.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Globals.h"

enum DiagramTextKind : uint8_t { kPlainText = 0, kInputField = 1, kOutputField = 2 };

// A right or bottom of this value: the item is measured when next drawn.
constexpr int16_t kNotMeasured = 9999;

struct DiagramRectRec {
  int16_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const DiagramRectRec&) const = default;
};

// The drop-down of an input field: its allowed strings, the one selected
// (0-based, -1 none), its width in pixels and whether the strings are drawn
// with the formatted-text codes. The window shows it as a combo box.
struct TDropDownRec {
  std::vector<std::string> Strings;
  int32_t Selected = -1;
  int32_t Width = 200;
  bool OwnerDrawn = false;

  std::string SelectedString() const {
    return Selected >= 0 && Selected < static_cast<int32_t>(Strings.size()) ? Strings[Selected] : std::string();
  }
  bool operator==(const TDropDownRec&) const = default;
};

struct DiagramText {
  uint8_t Kind = kPlainText;
  int16_t Variable = 0;       // 1-based in the main problem; 0 for a plain text
  int16_t DropDownIndex = 0;  // the selected string, as files keep it
  std::unique_ptr<TDropDownRec> DropDown;
  Extended Value = 0;
  DiagramRectRec Rect;
  DiagramRectRec SavedRect;
  int16_t ColorNumber = 0;
  int16_t Size = 12;
  int16_t FontNumber = 0;
  int16_t Style = 0;          // bit 0 bold, bit 1 italic, bit 2 underline
  int16_t FormatDisplay = 0;  // a drop-down draws its strings with the codes
  uint8_t Opaque = 1;
  uint8_t Framed = 0;
  uint8_t Movable = 1;
  uint8_t ShowUnits = 1;
  uint8_t ShowName = 1;
  uint8_t Vertical = 0;
  int16_t LabelWidth = 0;
  int16_t UnitsWidth = 0;
  int16_t Angle = 0;
  int16_t OwnerWindow = 0;
  int16_t StringCount = 0;
  uint8_t Hidden = 0;
  uint8_t Selected = 0;
  int16_t TextLength = 0;
  std::string Text;
  std::string VariableName;  // only in a clipboard image
  uint32_t TextColor = 0;         // COLORREF: red in the low byte
  uint32_t FillColor = 0xFFFFFF;
  std::vector<std::string> ClipboardStrings;
  int32_t ClipboardWidth = 0;

  DiagramText() = default;
  DiagramText(const DiagramText& other) { *this = other; }
  DiagramText& operator=(const DiagramText& other);
  bool operator==(const DiagramText& other) const;
};

constexpr size_t kDiagramTextImageSize = 382;
using DiagramTextImage = std::array<uint8_t, kDiagramTextImageSize>;

// The image of Item. References (drop-down, font, clipboard strings) are
// written 1 when present and 0 otherwise; strings are zero-padded.
DiagramTextImage EncodeDiagramText(const DiagramText& item);
// The item of an image. A drop-down reference that is set gives an empty
// drop-down (its strings travel elsewhere); the font is never restored.
DiagramText DecodeDiagramText(const DiagramTextImage& image);

// The kind is a field (input or output).
inline bool IsDiagramField(const DiagramText& item) { return item.Kind == kInputField || item.Kind == kOutputField; }
