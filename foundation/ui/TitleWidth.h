// Window titles that the desktop shows whole, and windows that fit their
// content and their screen.
#pragma once

#include <QString>

class QTableView;
class QWidget;

// The width a top-level window needs so that the desktop's title bar shows
// Title whole beside its own buttons.
int TitleBarWidthFor(const QString& title);

// Widens the columns of Grid to their texts and headers (never narrows one)
// and asks for the width that shows every column without scrolling.
void FitGridColumns(QTableView& grid);

// Grows a top-level Window, about to be shown, to its title and to what its
// layout asks for, and keeps it on its screen: shrunk to the screen's room
// and moved back into it, title bar included.
void FitWindowToScreen(QWidget& window);

// Keeps a top-level Window whose content grew while it showed on its
// screen: its scrolled parts give up height (where that is not enough, or
// the content is wider than the screen, a dialog's content scrolls, down and
// across, beside or above its buttons), and it is shrunk to the screen's
// room and moved back into it, title bar included.
void KeepWindowOnScreen(QWidget& window);
