// Controls the Modify Axis, Modify Plot and curve-link dialogs share.
#pragma once

#include <QIcon>
#include <QSize>
#include <QString>
#include <functional>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

// The pictures of the owner-drawn boxes of the plot dialogs, each item of
// kBoxItemSize unless given.
inline constexpr QSize kBoxItemSize(48, 16);
// The size of the markers of boxes that show no chosen size.
inline constexpr int32_t kPlainSymbolSize = 6;
// A marker in the colour and size given at the item's centre, or a bar
// pattern (16 to 21) in a black frame.
QIcon SymbolIcon(int32_t symbol, int32_t colorNumber, int32_t size, QSize item = kBoxItemSize);
// A line type's sample, "None" for type 0.
QIcon LineStyleIcon(int32_t lineType);
// A solid or dotted line of the given width from 5 pixels inside the left
// edge to 5 inside the right, at mid-height.
QIcon LineWidthIcon(int32_t width, bool dotted);
// Colour N filling the item.
QIcon ColourIcon(int32_t n);

QLineEdit* NamedEdit(const char* name, QWidget* parent);
QCheckBox* NamedCheck(const char* caption, const char* name, QWidget* parent);
// The 16 colours as swatches framed in white.
QComboBox* ColourComboBox(const char* name, QWidget* parent);
// The style panel "A"/"F"/"E" with its pop-up menu ("Automatic", "Fixed
// decimal", "Exponential", the current one checked).
QToolButton* StyleMenuButton(QWidget* parent, std::function<void(char)> chosen, std::function<char()> current);
// The digit panel "0".."9" with its pop-up menu.
QToolButton* DigitMenuButton(QWidget* parent, std::function<void(int16_t)> chosen, std::function<int16_t()> current);
// OK (the default button, "OKBtn") and Cancel ("CancelBtn") at the right.
QHBoxLayout* OkCancelButtons(QWidget* parent, QPushButton*& ok, QPushButton*& cancel);
// The same, their clicks running Ok and Cancel.
QHBoxLayout* OkCancelRow(QWidget* parent, std::function<void()> ok, std::function<void()> cancel);
