// Pieces the object and text dialogs share: the colour dialog, a button that
// shows and chooses a colour, and the line-type box.
#pragma once

#include <QPushButton>
#include <cstdint>
#include <functional>
#include <optional>

class QComboBox;

// The shared colour dialog, starting at a colour value (0x00BBGGRR); empty
// when cancelled. Tests replace RunColorDialog.
inline std::function<std::optional<uint32_t>(QWidget*, uint32_t)> RunColorDialog;
std::optional<uint32_t> ChooseColor(QWidget* parent, uint32_t colorRef);

QColor QColorOfRef(uint32_t colorRef);

// A button painted in its colour; a click opens the colour dialog and keeps
// the colour chosen there.
class ColorSwatchButton : public QPushButton {
 public:
  explicit ColorSwatchButton(const char* name, QWidget* parent);
  uint32_t ColorRef() const { return color_; }
  void SetColorRef(uint32_t colorRef);
  // Runs after a colour was chosen.
  std::function<void()> Chosen;

 private:
  uint32_t color_ = 0;
};

// A push button with its caption and component name.
QPushButton* DialogButton(const char* caption, const char* name, QWidget* parent);

// "Normal", "Thick", "Dotted", each with its line drawn.
QComboBox* LineTypeBox(QWidget* parent);

// The names of a curve's line types 0 to 6, as its boxes list them.
inline const char* const kLineNames[] = {"None", "Solid", "Thick", "Dotted", "Dashed", "ThickDotted", "ThickDashed"};

// The font boxes of plot texts and axis labels, by font number.
inline const char* const kPlotFontNames[] = {"Default",          "Arial",        "Times New Roman",
                                             "Courier New",      "Symbol",       "Century SchoolBk",
                                             "Bookman Old Style", "MS Sans Serif"};
