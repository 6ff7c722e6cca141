// Controls the Modify Axis, Modify Plot and curve-link dialogs share.
#pragma once

#include <QString>
#include <functional>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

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
