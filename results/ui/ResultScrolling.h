// The keys that scroll the result windows.
#pragma once

#include <QAbstractScrollArea>

// Scrolls View for Key: a page less one line, Home to the top left corner,
// the arrows by one step. False when Key is not a scrolling key.
bool ScrollResultView(QAbstractScrollArea& view, int key, int lineHeight);
