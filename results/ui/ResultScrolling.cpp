#include "results/ui/ResultScrolling.h"

#include <QScrollBar>

bool ScrollResultView(QAbstractScrollArea& view, int key, int lineHeight) {
  QScrollBar* v = view.verticalScrollBar();
  QScrollBar* h = view.horizontalScrollBar();
  const int page = view.viewport()->height();
  switch (key) {
    case Qt::Key_PageUp: v->setValue(v->value() + lineHeight - page); break;
    case Qt::Key_PageDown: v->setValue(v->value() + page - lineHeight); break;
    case Qt::Key_End: v->setValue(v->maximum()); break;
    case Qt::Key_Home:
      v->setValue(0);
      h->setValue(0);
      break;
    case Qt::Key_Left: h->setValue(h->value() - h->singleStep()); break;
    case Qt::Key_Right: h->setValue(h->value() + h->singleStep()); break;
    case Qt::Key_Up: v->setValue(v->value() - v->singleStep()); break;
    case Qt::Key_Down: v->setValue(v->value() + v->singleStep()); break;
    default: return false;
  }
  return true;
}
