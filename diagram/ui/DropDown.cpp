#include "diagram/ui/DropDown.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QStyledItemDelegate>

#include "diagram/DiagramTextLayout.h"
#include "diagram/ui/DiagramForm.h"
#include "diagram/ui/DiagramPainter.h"
#include "platform/qt/QtPlatform.h"
#include "plots/ui/ObjectDlgParts.h"

namespace {

// Owner-drawn strings: the part before "//" with the text codes, on the
// item's fill colour, 2 px right and down.
class AllowedStringDelegate : public QStyledItemDelegate {
 public:
  AllowedStringDelegate(const DiagramText& item, const TDiagramForm& form, QObject* parent)
      : QStyledItemDelegate(parent), item_(item), form_(form) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const std::string allowed = ToZolText(index.data(Qt::UserRole).toString());
    const bool highlighted = option.state.testFlag(QStyle::State_Selected);
    painter->save();
    painter->fillRect(option.rect, highlighted ? option.palette.highlight().color() : QColorOfRef(item_.FillColor));
    // Strings are grey while the window is being edited.
    const QColor color = highlighted          ? option.palette.highlightedText().color()
                         : form_.ToolBarShown() ? QColor(0x80, 0x80, 0x80)
                                                : QColorOfRef(item_.TextColor);
    QtDiagramMeasure measure(item_.FontNumber, item_.Style);
    const DiagramLayoutRec layout =
        LayoutAllowedString(allowed, option.rect.left() + 2, option.rect.top() + 2, item_.Size, measure);
    for (const DiagramRunRec& run : layout.Runs) {
      painter->setPen(color);
      const QFont font = measure.Font(run.Size, run.Symbol);
      painter->setFont(font);
      painter->drawText(run.X, run.Y + QFontMetrics(font).ascent(),
                        run.Symbol ? FromSymbolText(run.Text) : FromZolText(run.Text));
    }
    painter->restore();
  }

 private:
  const DiagramText& item_;
  const TDiagramForm& form_;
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

bool TDropDown::ShowsItem(const QFont& shown) const {
  return font() == shown && ownerDrawn_ == (Item.FormatDisplay > 0) && textColor_ == Item.TextColor &&
         fillColor_ == Item.FillColor;
}

void TDropDown::LoadFromItem() {
  loading_ = true;
  clear();
  const bool ownerDrawn = Item.FormatDisplay > 0;
  // The style follows the record both ways: owner-drawn strings with the text
  // codes, or the plain list.
  if (ownerDrawn != ownerDrawn_ || itemDelegate() == nullptr) {
    QAbstractItemDelegate* old = itemDelegate();
    setItemDelegate(ownerDrawn ? static_cast<QAbstractItemDelegate*>(new AllowedStringDelegate(Item, form_, this))
                               : new QStyledItemDelegate(this));
    if (old != nullptr && old->parent() == this) old->deleteLater();
  }
  ownerDrawn_ = ownerDrawn;
  textColor_ = Item.TextColor;
  fillColor_ = Item.FillColor;
  QPalette colours = palette();
  for (QPalette::ColorRole role : {QPalette::Base, QPalette::Button}) colours.setColor(role, QColorOfRef(fillColor_));
  for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText})
    colours.setColor(role, QColorOfRef(textColor_));
  setPalette(colours);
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
