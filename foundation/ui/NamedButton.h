// A push button with the component name that tests and help look it up by.
#pragma once

#include <QPushButton>

inline QPushButton* NamedButton(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QPushButton(QLatin1String(caption), parent);
  button->setObjectName(QLatin1String(name));
  return button;
}
