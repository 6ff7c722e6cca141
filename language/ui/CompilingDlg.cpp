#include "language/ui/CompilingDlg.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

TCompiling::TCompiling(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("Compiling"));
  label1 = new QLabel(QStringLiteral("Compiling line "), this);
  label1->setObjectName(QStringLiteral("label1"));
  QFont bold = label1->font();
  bold.setBold(true);
  label1->setFont(bold);
  label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  LineL = new QLabel(QStringLiteral("0"), this);
  LineL->setObjectName(QStringLiteral("LineL"));
  LineL->setMinimumWidth(60);
  OKBtn = new QPushButton(QStringLiteral("Abort"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  auto* row = new QHBoxLayout(this);
  row->addWidget(label1);
  row->addWidget(LineL);
  row->addWidget(OKBtn);
  // The button has no handler: the box watches its own keys and clicks.
  installEventFilter(this);
  OKBtn->installEventFilter(this);
}

void TCompiling::ShowLine(int32_t number) { LineL->setText(QString::number(number)); }

bool TCompiling::TakeAbort() {
  const bool requested = abortRequested_;
  abortRequested_ = false;
  return requested;
}

bool TCompiling::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Shift) abortRequested_ = true;
    return true;
  }
  if (event->type() == QEvent::MouseButtonPress && watched == OKBtn &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    abortRequested_ = true;
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TCompiling::hideEvent(QHideEvent* event) {
  abortRequested_ = false;
  QDialog::hideEvent(event);
}
