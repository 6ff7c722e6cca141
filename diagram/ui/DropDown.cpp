#include "diagram/ui/DropDown.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyledItemDelegate>

#include "diagram/ui/DiagramForm.h"
#include "platform/qt/QtPlatform.h"

namespace {

// Owner-drawn strings: the part before "//" on the item's fill colour.
class AllowedStringDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem shown = option;
    initStyleOption(&shown, index);
    shown.text = TDropDown::ShownText(ToZolText(index.data(Qt::UserRole).toString()), true);
    QStyledItemDelegate::paint(painter, shown, QModelIndex());
    painter->save();
    painter->setPen(option.palette.text().color());
    painter->drawText(option.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, shown.text);
    painter->restore();
  }
};

}  // namespace

TDropDown::TDropDown(TDiagramForm& form, DiagramText& item, QWidget* parent)
    : QComboBox(parent), Item(item), form_(form) {
  setFrame(false);
  setFocusPolicy(Qt::StrongFocus);
  LoadFromItem();
  connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (!loading_ && index >= 0) form_.DropDownChange(Item, index);
  });
}

QString TDropDown::ShownText(const std::string& allowed, bool ownerDrawn) {
  if (!ownerDrawn) return FromZolText(allowed);
  return FromZolText(allowed.substr(0, allowed.find("//")));
}

void TDropDown::LoadFromItem() {
  loading_ = true;
  clear();
  const bool ownerDrawn = Item.FormatDisplay > 0;
  if (ownerDrawn) setItemDelegate(new AllowedStringDelegate(this));
  int32_t widest = 0;
  const QFontMetrics metrics(font());
  if (Item.DropDown) {
    for (const std::string& allowed : Item.DropDown->Strings) {
      const QString shown = ShownText(allowed, ownerDrawn);
      addItem(shown, FromZolText(allowed));
      widest = std::max(widest, static_cast<int32_t>(metrics.horizontalAdvance(shown)));
    }
    setCurrentIndex(Item.DropDown->Selected);
    Item.DropDown->Width = widest + 28;
  }
  resize(widest + 28, 22);
  loading_ = false;
}
