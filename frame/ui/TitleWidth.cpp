#include "frame/ui/TitleWidth.h"

#include <QApplication>
#include <QFontMetrics>

namespace {

// Room for the window manager's icon and its three buttons: title bars are
// drawn in a bold face the program cannot ask for, so the text is measured
// bold as the larger of the two.
constexpr int kTitleBarButtonsWidth = 140;

}  // namespace

int TitleBarWidthFor(const QString& title) {
  QFont font = QApplication::font();
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(title) + kTitleBarButtonsWidth;
}
