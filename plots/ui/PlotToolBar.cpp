#include "plots/ui/PlotToolBar.h"

#include <QVBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

#include "plots/PlotModel.h"
#include "plots/ui/PlotEditLayer.h"

QIcon DrawingToolIcon(int kind) {
  QPixmap pixmap(20, 20);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1.5));
  switch (kind) {
    case 0: {
      QFont font = p.font();
      font.setBold(true);
      font.setPixelSize(15);
      p.setFont(font);
      p.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("T"));
      break;
    }
    case 1: p.drawLine(3, 16, 17, 4); break;
    case 2: p.drawRect(3, 5, 14, 10); break;
    case 3: p.drawEllipse(2, 5, 16, 10); break;
    default:
      p.drawLine(3, 2, 3, 18);
      p.fillRect(4, 5, 11, 3, Qt::darkGray);
      p.fillRect(4, 12, 7, 3, Qt::darkGray);
      break;
  }
  return QIcon(pixmap);
}

namespace {

// The bar stands upright: its grip is a row of dots across its top.
QPixmap GripPicture() {
  QPixmap pixmap(20, 6);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  for (int x = 3; x < 18; x += 3) {
    p.fillRect(x, 1, 2, 2, Qt::darkGray);
    p.fillRect(x + 1, 3, 2, 2, Qt::white);
  }
  return pixmap;
}

QPixmap ClosePicture() {
  QPixmap pixmap(9, 9);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setPen(QPen(Qt::black, 1.5));
  p.drawLine(1, 1, 7, 7);
  p.drawLine(7, 1, 1, 7);
  return pixmap;
}

}  // namespace

PlotToolBar::PlotToolBar(PlotEditLayer& layer, QWidget* parent) : QFrame(parent), layer_(layer) {
  setObjectName(QStringLiteral("ToolBar"));
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Raised);
  setAutoFillBackground(true);
  // Upright, so that it fits the margin right of the frame, where a new plot
  // puts it: over the frame it would hide the curves.
  auto* row = new QVBoxLayout(this);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(1);
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(GripPicture());
  Image1->setCursor(Qt::SizeAllCursor);
  row->addWidget(Image1, 0, Qt::AlignHCenter);
  auto button = [&](const char* name, const char* hint, int kind, bool sticky) {
    auto* b = new QToolButton(this);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(QLatin1String(hint));
    b->setIcon(DrawingToolIcon(kind));
    b->setAutoRaise(true);
    b->setCheckable(sticky);
    row->addWidget(b);
    return b;
  };
  TextButton = button("TextButton", "Add text", 0, false);
  lineButton = button("lineButton", "Add line", 1, true);
  BoxButton = button("BoxButton", "Add rectangle ", 2, true);
  CircleButton = button("CircleButton", "Add ellipse", 3, true);
  AlignButton = button("AlignButton", "Align", 4, false);
  AlignButton->setEnabled(false);
  CloseToolBar = new QLabel(this);
  CloseToolBar->setObjectName(QStringLiteral("CloseToolBar"));
  CloseToolBar->setPixmap(ClosePicture());
  CloseToolBar->setAlignment(Qt::AlignRight);
  row->insertWidget(0, CloseToolBar);
  Image1->installEventFilter(this);
  CloseToolBar->installEventFilter(this);
  connect(TextButton, &QToolButton::clicked, this, [this] { layer_.TextButtonClick(); });
  connect(lineButton, &QToolButton::clicked, this, [this] { layer_.ObjectButtonClick(kObjectLine); });
  connect(BoxButton, &QToolButton::clicked, this, [this] { layer_.ObjectButtonClick(kObjectRectangle); });
  connect(CircleButton, &QToolButton::clicked, this, [this] { layer_.ObjectButtonClick(kObjectEllipse); });
  connect(AlignButton, &QToolButton::clicked, this, [this] { layer_.AlignButtonClick(); });
  adjustSize();
}

void PlotToolBar::PopUpObjectButtons() {
  for (QToolButton* b : {lineButton, BoxButton, CircleButton}) b->setChecked(false);
}

void PlotToolBar::mousePressEvent(QMouseEvent* event) {
  layer_.ToolBarPress(layer_.mapFromGlobal(event->globalPosition().toPoint()));
}

void PlotToolBar::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() != Qt::NoButton) layer_.ToolBarMove(layer_.mapFromGlobal(event->globalPosition().toPoint()));
}

void PlotToolBar::mouseReleaseEvent(QMouseEvent* event) {
  layer_.ToolBarRelease(layer_.mapFromGlobal(event->globalPosition().toPoint()));
}

bool PlotToolBar::eventFilter(QObject* watched, QEvent* event) {
  // The close box's press must not reach the tool bar as the start of a move:
  // its release hides the bar and never ends that move, so the next drag on
  // the plot would move the hidden bar instead of the item under the mouse.
  if (watched == CloseToolBar && event->type() == QEvent::MouseButtonPress) return true;
  if (watched == CloseToolBar && event->type() == QEvent::MouseButtonRelease) {
    ThePlotWindow().ToolBarVisible = false;
    layer_.PlaceToolBar();
    return true;
  }
  if (watched == Image1) {
    switch (event->type()) {
      case QEvent::MouseButtonPress: mousePressEvent(static_cast<QMouseEvent*>(event)); return true;
      case QEvent::MouseMove: mouseMoveEvent(static_cast<QMouseEvent*>(event)); return true;
      case QEvent::MouseButtonRelease: mouseReleaseEvent(static_cast<QMouseEvent*>(event)); return true;
      default: break;
    }
  }
  return QFrame::eventFilter(watched, event);
}
