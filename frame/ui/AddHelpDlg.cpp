#include "frame/ui/AddHelpDlg.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/Messages.h"
#include "platform/Platform.h"
#include "frame/HelpText.h"
#include "frame/ui/HelpWindow.h"
#include "platform/qt/QtPlatform.h"

TAddHelpDlg::TAddHelpDlg(QWidget* owner, bool collectsWarnings) : QDialog(owner), collectsWarnings_(collectsWarnings) {
  setObjectName(QStringLiteral("AddHelpDlg"));
  setWindowTitle(QStringLiteral("Help"));
  HelpMemo = new QPlainTextEdit(QStringLiteral("Help is not available for this subject"), this);
  HelpMemo->setObjectName(QStringLiteral("HelpMemo"));
  HelpMemo->setReadOnly(true);
  CopyB = new QPushButton(QStringLiteral("Copy"), this);
  CopyB->setObjectName(QStringLiteral("CopyB"));
  CopyB->setEnabled(false);
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  connect(CopyB, &QPushButton::clicked, this, &TAddHelpDlg::CopyBClick);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  // Copy is there exactly while something is selected.
  connect(HelpMemo, &QPlainTextEdit::copyAvailable, CopyB, &QPushButton::setEnabled);

  auto* panel = new QHBoxLayout;
  panel->addStretch();
  panel->addWidget(OKBtn);
  panel->addStretch();
  panel->addWidget(CopyB);
  // Copy keeps its right edge 50 pixels from the right of the window.
  panel->addSpacing(50);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(HelpMemo);
  layout->addLayout(panel);
  resize(520, 360);
  if (collectsWarnings_) InstallWarningsView(this);
}

TAddHelpDlg::~TAddHelpDlg() {
  if (!collectsWarnings_) return;
  InstallWarningsView(nullptr);
  if (FrameWindows.AddHelpDlg == this) FrameWindows.AddHelpDlg = nullptr;
}

void TAddHelpDlg::SetupForWarnings() { ::SetupForWarnings(); }

void TAddHelpDlg::WarningsCleared() {
  setWindowTitle(QStringLiteral("Warnings"));
  HelpMemo->clear();
  HelpMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  HelpMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  HelpMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void TAddHelpDlg::WarningLineAdded(const std::string& line) { HelpMemo->appendPlainText(FromZolText(line)); }

void TAddHelpDlg::CopyBClick() {
  const QString selected = HelpMemo->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  ThePlatform().SetClipboardText(ToZolText(selected));
}

void ShowHelpWindow(QWidget*, const std::filesystem::path& file, const std::string& topic) {
  HelpRequestRec request;
  request.HelpFile = file;
  request.HelpTopic = topic;
  ShowHelpRequest(request);
}
