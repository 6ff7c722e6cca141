#include "foundation/ui/TextCodeControls.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <utility>

#include "foundation/DisplayNames.h"
#include "platform/qt/QtPlatform.h"
#include "plots/PlotTextDlgModel.h"

namespace {

// Symbol-font characters as a caption, one blank between them.
QString SymbolCaption(std::initializer_list<uint8_t> codes) {
  QString caption;
  for (const uint8_t code : codes) {
    if (!caption.isEmpty()) caption += QLatin1Char(' ');
    const char32_t c = SymbolFontChar(code);
    caption += QString::fromUcs4(&c, 1);
  }
  return caption;
}

// The caption of a symbol set's button: three lower-case and three
// upper-case Greek letters, and three of the set's symbols.
QString SymbolSetCaption(int32_t set) {
  if (set == 1) return SymbolCaption({'d', 'w', 'q'});
  if (set == 2) return SymbolCaption({'D', 'W', 'Q'});
  return SymbolCaption({165, 182, 171});
}

}  // namespace

KeptSelection::KeptSelection(QLineEdit* edit) : QObject(edit), edit_(edit) {
  edit->installEventFilter(this);
  connect(edit, &QLineEdit::textChanged, this, [this] {
    if (!edit_->hasFocus()) length_ = 0;
  });
}

bool KeptSelection::eventFilter(QObject*, QEvent* event) {
  // Seen before the box drops its selection.
  if (event->type() == QEvent::FocusOut) {
    start_ = edit_->selectionStart();
    length_ = static_cast<int>(edit_->selectedText().size());
  } else if (event->type() == QEvent::FocusIn) {
    length_ = 0;
  }
  return false;
}

bool KeptSelection::Wrap(const char* code) {
  if (edit_->hasSelectedText()) {
    start_ = edit_->selectionStart();
    length_ = static_cast<int>(edit_->selectedText().size());
  } else if (edit_->hasFocus()) {
    length_ = 0;
  }
  if (length_ <= 0 || start_ < 0) return false;
  const std::string text = WrapSelection(ToZolText(edit_->text()), start_, length_, code);
  length_ = 0;
  edit_->setText(FromZolText(text));
  edit_->setFocus();
  return true;
}

void InsertAtCaret(QLineEdit& edit, const std::string& code) {
  const int at = edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition();
  QString text = edit.text();
  const QString inserted = FromZolText(code);
  text.insert(at, inserted);
  edit.setText(text);
  edit.setCursorPosition(at + static_cast<int>(inserted.size()));
  edit.setFocus();
}

SymbolGridWidget::SymbolGridWidget(std::function<void(int32_t cell)> chosen, QWidget* parent)
    : QWidget(parent), chosen_(std::move(chosen)) {
  setObjectName(QStringLiteral("Grid1"));
  setFixedSize(6 * kCell + 1, 4 * kCell + 1);
  setMouseTracking(true);
}

int32_t SymbolGridWidget::CellAt(QPoint at) {
  if (at.x() < 0 || at.y() < 0 || at.x() >= 6 * kCell || at.y() >= 4 * kCell) return 0;
  return at.y() / kCell * 6 + at.x() / kCell + 1;
}

void SymbolGridWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Button));
  QFont font = p.font();
  font.setPointSize(10);
  p.setFont(font);
  for (int32_t k = 1; k <= 24; ++k) {
    const QRect cell(kCell * ((k - 1) % 6), kCell * ((k - 1) / 6), kCell, kCell);
    p.setPen(Qt::lightGray);
    p.drawRect(cell);
    p.setPen(Qt::black);
    QString shown;
    if (Set == 3 && k >= 22) shown = k == 22 ? QStringLiteral("\u02D9") : k == 23 ? QStringLiteral("\u00AF") : QStringLiteral("^");
    else if (const uint8_t code = SymbolGridChar(Set, k)) shown = SymbolCaption({code});
    p.drawText(cell, Qt::AlignCenter, shown);
  }
  if (HotCell > 0) {
    p.setPen(QPen(Qt::blue, 1));
    p.drawRect(QRect(kCell * ((HotCell - 1) % 6) + 1, kCell * ((HotCell - 1) / 6) + 1, kCell - 2, kCell - 2));
  }
}

void SymbolGridWidget::Hover(QPoint at) {
  const int32_t cell = CellAt(at);
  if (cell != HotCell) {
    HotCell = cell;
    update();
  }
}

void SymbolGridWidget::mouseMoveEvent(QMouseEvent* event) { Hover(event->position().toPoint()); }

void SymbolGridWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (chosen_) chosen_(CellAt(event->position().toPoint()));
}

void SymbolGridWidget::ShowSet(int32_t set) {
  Set = set;
  HotCell = 0;
  if (QWidget* panel = parentWidget()) panel->show();
  update();
}

SymbolGridWidget* SymbolGridWidget::InNewPanel(std::function<void(int32_t cell)> chosen, QWidget* parent) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(QStringLiteral("Panel1"));
  auto* layout = new QHBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* grid = new SymbolGridWidget(std::move(chosen), panel);
  layout->addWidget(grid);
  layout->addStretch();
  panel->hide();
  return grid;
}

void SymbolGridWidget::ServeButtons(std::initializer_list<QAbstractButton*> buttons) {
  int32_t set = 1;
  for (QAbstractButton* button : buttons) {
    button->setText(SymbolSetCaption(set));
    connect(button, &QAbstractButton::pressed, this, [this, set] { ShowSet(set); });
    button->installEventFilter(this);
    ++set;
  }
}

bool SymbolGridWidget::eventFilter(QObject* watched, QEvent* event) {
  // The held button has the mouse: its events are mapped onto the grid.
  if (event->type() != QEvent::MouseMove && event->type() != QEvent::MouseButtonRelease) return false;
  if (auto* button = qobject_cast<QAbstractButton*>(watched)) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint global = mouse->globalPosition().toPoint();
    const QPoint at = mapFromGlobal(global);
    if (event->type() == QEvent::MouseMove) {
      if (mouse->buttons().testFlag(Qt::LeftButton) && isVisible()) Hover(at);
    } else if (mouse->button() == Qt::LeftButton && isVisible() &&
               !button->rect().contains(button->mapFromGlobal(global)) && chosen_) {
      chosen_(CellAt(at));
    }
  }
  return false;
}
