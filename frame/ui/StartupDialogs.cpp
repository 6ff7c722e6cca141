#include "frame/ui/StartupDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/DistributableTrailer.h"
#include "foundation/Globals.h"
#include "foundation/Messages.h"
#include "foundation/ui/TitleWidth.h"
#include "platform/qt/QtPlatform.h"

namespace {

constexpr int32_t kMsgAnotherCopy = 391;

}  // namespace

TWarnMultCopy::TWarnMultCopy(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("WarnMultCopy"));
  setWindowTitle(QStringLiteral("Warning"));
  setModal(true);
  Label1 = new QLabel(FromZolText(GetMessageText(kMsgAnotherCopy)), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  YesBtn = new QPushButton(QStringLiteral("Yes"), this);
  YesBtn->setObjectName(QStringLiteral("YesBtn"));
  YesBtn->setDefault(true);
  NoBtn = new QPushButton(QStringLiteral("No"), this);
  NoBtn->setObjectName(QStringLiteral("NoBtn"));
  nomoreWarnCB = new QCheckBox(QStringLiteral("Do not show this dialog next time"), this);
  nomoreWarnCB->setObjectName(QStringLiteral("nomoreWarnCB"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(YesBtn);
  buttons->addWidget(NoBtn);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addLayout(buttons);
  layout->addWidget(nomoreWarnCB);
  connect(YesBtn, &QPushButton::clicked, this, [this] { done(kButtonYes); });
  connect(NoBtn, &QPushButton::clicked, this, [this] { done(kButtonNo); });
}

bool TWarnMultCopy::Ask(bool& dontAskAgain) {
  const int result = exec();
  dontAskAgain = nomoreWarnCB->isChecked();
  return result == kButtonYes;
}

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(QStringLiteral("ZOL"));
  auto* name = new QLabel(QStringLiteral("ZOL"), this);
  QFont large = name->font();
  large.setPointSize(large.pointSize() * 2);
  large.setBold(true);
  name->setFont(large);
  name->setAlignment(Qt::AlignCenter);
  // The box is no wider than its lines: the name keeps the title bar wide
  // enough for its title.
  name->setMinimumWidth(TitleBarWidthFor(windowTitle()));
  auto* version = new QLabel(QStringLiteral("Version ") + FromZolText(Program.VersionString), this);
  version->setAlignment(Qt::AlignCenter);
  LoadingLabel = new QLabel(QStringLiteral("Loading user library... "), this);
  LoadingLabel->setObjectName(QStringLiteral("LoadingLabel"));
  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->hide();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(name);
  layout->addWidget(version);
  // A distributable program names itself in its author's words.
  for (const std::string& line : CurrentTrailer().Splash) {
    if (line.empty()) continue;
    auto* splash = new QLabel(FromZolText(line), this);
    splash->setObjectName(QStringLiteral("SplashLine"));
    splash->setAlignment(Qt::AlignCenter);
    layout->addWidget(splash);
  }
  layout->addWidget(LoadingLabel);
  layout->addWidget(OKButton, 0, Qt::AlignCenter);
  // A box the user cannot resize gets no resize border from the window
  // manager, and it follows its content as the loading line gives way to OK.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutBox::WaitEvent() {
  LoadingLabel->hide();
  OKButton->show();
  OKButton->setFocus();
  unsetCursor();
  // The box was shown before it waits, so its wait does not block the other
  // windows by itself. What a user typed or clicked there meanwhile would be
  // undone by the start-up that follows the wait (it begins an empty problem):
  // the wait takes the keyboard and the mouse alone.
  qApp->installEventFilter(this);
  exec();
  qApp->removeEventFilter(this);
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu: {
      auto* widget = qobject_cast<QWidget*>(watched);
      if (widget == nullptr || widget->window() == this) return false;
      if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress) {
        raise();
        activateWindow();
      }
      // An accepted override keeps a shortcut from firing.
      event->accept();
      return true;
    }
    default:
      return false;
  }
}

// The box closes when a key pressed in it is let go, not when it goes down:
// a key held down repeats, and the repeats that followed a close on the press
// were typed into the equations. A release whose press the box did not see
// (the key that chose About in the menu) leaves it open.
void TAboutBox::keyPressEvent(QKeyEvent* event) {
  event->accept();
  if (event->isAutoRepeat() || event->modifiers().testFlag(Qt::ControlModifier)) return;
  heldKey_ = event->key();
}

void TAboutBox::keyReleaseEvent(QKeyEvent* event) {
  event->accept();
  if (event->isAutoRepeat() || event->key() != heldKey_) return;
  accept();
}
