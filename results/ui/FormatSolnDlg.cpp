#include "results/ui/FormatSolnDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/HelpTopics.h"
#include "foundation/Messages.h"
#include "platform/qt/QtPlatform.h"

namespace {


QIcon Swatch(RgbRec color) {
  QPixmap pixmap(40, 14);
  pixmap.fill(Qt::white);
  QPainter painter(&pixmap);
  painter.fillRect(pixmap.rect().adjusted(2, 2, -2, -2), QColor(color.Red, color.Green, color.Blue));
  return QIcon(pixmap);
}

QComboBox* ColourList(RgbRec (*colorOf)(int32_t), QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setIconSize(QSize(40, 14));
  for (int32_t n = 0; n <= 9; ++n) box->addItem(Swatch(colorOf(n)), QString(), n);
  return box;
}

// A menu whose items carry the values 0, 1, ... (or the given ones) and
// mark the working value when it opens.
QMenu* ValueMenu(QWidget* parent, const QStringList& items, const QList<int>& values, std::function<void(int)> choose,
                 std::function<int()> current) {
  auto* menu = new QMenu(parent);
  for (qsizetype i = 0; i < items.size(); ++i) {
    if (items[i].isEmpty()) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(items[i]);
    action->setCheckable(true);
    action->setData(values[i]);
    QObject::connect(action, &QAction::triggered, parent, [choose, value = values[i]]() { choose(value); });
  }
  QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, current]() {
    for (QAction* action : menu->actions())
      if (!action->isSeparator()) action->setChecked(action->data().toInt() == current());
  });
  return menu;
}

void SetLive(QWidget* widget, bool live) {
  widget->setEnabled(live);
  QPalette palette = widget->palette();
  palette.setColor(QPalette::ButtonText, live ? Qt::black : Qt::gray);
  widget->setPalette(palette);
}

}  // namespace

FormatSolnDlg::FormatSolnDlg(int32_t varNumber, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Format Selected Variables"));
  setProperty("helpTopic", kHelpFormatVariable);
  model_.Open(varNumber);

  auto* group = new QGroupBox(this);
  auto* grid = new QGridLayout(group);
  formatLabel_ = new QLabel(QStringLiteral("Format:"), group);
  styleBox_ = new QPushButton(group);
  digitBox_ = new QPushButton(group);
  hiliteBox_ = new QPushButton(group);
  complexBox_ = new QPushButton(group);
  fColorBox_ = ColourList(ForegroundColorByNumber, group);
  bColorBox_ = ColourList(BackgroundColorByNumber, group);
  unitsEdit_ = new QLineEdit(group);
  unitsEdit_->setMaxLength(static_cast<int>(kMaxNameLength));
  grid->addWidget(formatLabel_, 0, 0);
  grid->addWidget(styleBox_, 0, 1);
  grid->addWidget(digitBox_, 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("Hilite:"), group), 1, 0);
  grid->addWidget(hiliteBox_, 1, 1);
  grid->addWidget(complexBox_, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("FG:"), group), 2, 0);
  grid->addWidget(fColorBox_, 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("BG:"), group), 3, 0);
  grid->addWidget(bColorBox_, 3, 1);
  grid->addWidget(new QLabel(QStringLiteral("Units:"), group), 4, 0);
  grid->addWidget(unitsEdit_, 4, 1, 1, 2);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &FormatSolnDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &FormatSolnDlg::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addWidget(buttons);

  auto refresh = [this]() {
    Update();
    ShowExample();
  };
  styleMenu_ = ValueMenu(this, {QStringLiteral("Auto format"), QStringLiteral("&Fixed decimal"), QStringLiteral("&Exponential")},
                         {0, 1, 2}, [this, refresh](int item) { model_.ChooseStyleItem(item); refresh(); },
                         [this]() { return model_.Format.Style == kStyleAutomatic ? 0 : model_.Format.Style == kStyleFixed ? 1 : 2; });
  QStringList digits;
  QList<int> digitValues;
  for (int d = 0; d <= 9; ++d) {
    digits << QString::number(d);
    digitValues << d;
  }
  digitMenu_ = ValueMenu(this, digits, digitValues, [this, refresh](int d) { model_.ChooseDigits(d); refresh(); },
                         [this]() { return static_cast<int>(model_.Format.Digits); });
  hiliteMenu_ = ValueMenu(this,
                          {QStringLiteral("Normal"), QStringLiteral("Underline"), QStringLiteral("Bold"),
                           QStringLiteral("Box"), QString(), QStringLiteral("Hidden")},
                          {1, 2, 3, 4, 0, 0}, [this, refresh](int h) { model_.ChooseHighlight(h); refresh(); },
                          [this]() { return static_cast<int>(model_.Highlight); });
  complexMenu_ = ValueMenu(this,
                           {QStringLiteral("Rectangular"), QStringLiteral("Polar (degrees)"), QStringLiteral("Polar (radians)")},
                           {0, 1, 2}, [this, refresh](int c) { model_.ChooseComplexStyle(c); refresh(); },
                           [this]() { return static_cast<int>(model_.ComplexStyle); });
  auto popUp = [](QPushButton* box, QMenu* menu) {
    QObject::connect(box, &QPushButton::clicked, box, [box, menu]() { menu->popup(box->mapToGlobal(QPoint(0, box->height()))); });
  };
  popUp(styleBox_, styleMenu_);
  popUp(digitBox_, digitMenu_);
  popUp(hiliteBox_, hiliteMenu_);
  popUp(complexBox_, complexMenu_);

  fColorBox_->setCurrentIndex(model_.Foreground >= 0 && model_.Foreground <= 9 ? model_.Foreground : 0);
  bColorBox_->setCurrentIndex(model_.Background >= 0 && model_.Background <= 9 ? model_.Background : 0);
  connect(fColorBox_, &QComboBox::currentIndexChanged, this, [this](int n) { model_.Foreground = n; });
  connect(bColorBox_, &QComboBox::currentIndexChanged, this, [this](int n) { model_.Background = n; });
  unitsEdit_->setText(FromZolText(model_.Units));
  connect(unitsEdit_, &QLineEdit::textEdited, this, [this](const QString&) { ShowExample(); });

  complexBox_->setVisible(model_.ComplexBoxVisible);
  Update();
  ShowExample();
  unitsEdit_->setFocus();
}

void FormatSolnDlg::Update() {
  hiliteBox_->setText(QString::fromStdString(model_.HighlightCaption()));
  styleBox_->setText(QString::fromStdString(model_.StyleCaption()));
  digitBox_->setText(QString::fromStdString(model_.DigitCaption()));
  complexBox_->setText(QString::fromStdString(model_.ComplexCaption()));
}

void FormatSolnDlg::ShowExample() {
  SetLive(styleBox_, model_.StyleEnabled());
  formatLabel_->setEnabled(model_.StyleLabelEnabled());
  SetLive(complexBox_, model_.ComplexEnabled());
  SetLive(digitBox_, model_.DigitEnabled());
}

void FormatSolnDlg::accept() {
  std::string units;
  if (!TakeTypedText(unitsEdit_->text(), units)) {
    unitsEdit_->setFocus();
    return;
  }
  model_.Units = units;
  model_.Apply();
  QDialog::accept();
}
