#include "frame/ui/AutoSaveDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/Globals.h"
#include "frame/AutoSave.h"
#include "frame/DocumentCommands.h"

TAutoSaveDlg::TAutoSaveDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AutoSaveDlg"));
  setWindowTitle(QStringLiteral("Message from  AutoSave"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Autosave requires that you provide a name for this new file."), this));
  auto* buttons = new QHBoxLayout;
  auto* disable = new QPushButton(QStringLiteral("Disable Autosave"), this);
  disable->setObjectName(QStringLiteral("DisableButton"));
  auto* saveAs = new QPushButton(QStringLiteral("Save File As..."), this);
  saveAs->setObjectName(QStringLiteral("SaveAsButton"));
  saveAs->setDefault(true);
  buttons->addWidget(disable);
  buttons->addWidget(saveAs);
  layout->addLayout(buttons);
  connect(disable, &QPushButton::clicked, this, [this] { done(kDisableAutosave); });
  connect(saveAs, &QPushButton::clicked, this, [this] { done(kSaveFileAs); });
}

void AutoSaveTimerTimer(QWidget* parent, QTimer* timer) {
  if (AutoSaveTick() != AutoSaveOutcome::kNeedsName) return;
  timer->stop();
  for (;;) {
    TAutoSaveDlg dialog(parent);
    // Closing the box is taken as no: the question must not come back forever.
    if (dialog.exec() != TAutoSaveDlg::kSaveFileAs) return;
    if (SaveAs1Click() && !MainDocument.DocumentName.empty()) {
      timer->start();
      return;
    }
  }
}
