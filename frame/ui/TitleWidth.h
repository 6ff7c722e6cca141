// Window titles that the desktop shows whole.
#pragma once

#include <QString>

// The width a top-level window needs so that the desktop's title bar shows
// Title whole beside its own buttons.
int TitleBarWidthFor(const QString& title);
