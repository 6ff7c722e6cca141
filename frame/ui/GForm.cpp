#include "frame/ui/GForm.h"

#include <QCloseEvent>
#include <QMdiArea>

TGForm::TGForm(int32_t tag, QWidget* parent) : QMdiSubWindow(parent) {
  Tag = tag;
  setAttribute(Qt::WA_DeleteOnClose, false);
}

TGForm::~TGForm() { ForgetChildWindow(this); }

void TGForm::ShowInFront() {
  Show();
  raise();
  if (mdiArea() != nullptr) mdiArea()->setActiveSubWindow(this);
}

void TGForm::Show() {
  if (isMinimized()) showNormal();
  else if (!shown || !isVisible()) show();
  shown = true;
  ++RepaintRequests;
  update();
  if (widget() != nullptr) widget()->update();
}

void TGForm::Hide() {
  hide();
  shown = false;
}

void TGForm::FormShow() {
  if (!shown) Show();
}

void TGForm::FormHide() {
  if (shown) Hide();
}

void TGForm::closeEvent(QCloseEvent* event) {
  event->ignore();
  const bool wasActive = ActiveChild == this;
  Hide();
  if (wasActive && mdiArea() != nullptr) mdiArea()->activateNextSubWindow();
}

void ReleaseChildSlot(int32_t slot) {
  ChildWindowBase* window = ChildWindows[slot];
  if (window == nullptr) return;
  ChildWindows[slot] = nullptr;
  if (ActiveChild == window) ActiveChild = nullptr;
  if (auto* form = dynamic_cast<TGForm*>(window)) form->FormRelease();
  if (auto* object = dynamic_cast<QObject*>(window)) object->deleteLater();
}
