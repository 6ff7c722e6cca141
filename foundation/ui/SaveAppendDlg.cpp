#include "foundation/ui/SaveAppendDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/Messages.h"
#include "platform/qt/FileDialogFolder.h"
#include "platform/qt/QtPlatform.h"

namespace {

constexpr int32_t kMsgSaveSolutionCaption = 513;

}  // namespace

TSaveAppendDlg::TSaveAppendDlg(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("SaveAppendDlg"));
  setWindowTitle(FromZolText(GetMessageText(kMsgSaveSolutionCaption)));
  FileNameEdit = new QLineEdit(this);
  FileNameEdit->setObjectName(QStringLiteral("FileNameEdit"));
  BrowseBtn = new QPushButton(QStringLiteral("Browse"), this);
  BrowseBtn->setObjectName(QStringLiteral("BrowseBtn"));
  AppendCB = new QCheckBox(QStringLiteral("Append to existing file"), this);
  AppendCB->setObjectName(QStringLiteral("AppendCB"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* row = new QHBoxLayout;
  row->addWidget(FileNameEdit);
  row->addWidget(BrowseBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(AppendCB);
  layout->addWidget(buttons);
  connect(BrowseBtn, &QPushButton::clicked, this, &TSaveAppendDlg::BrowseBtnClick);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

std::string TSaveAppendDlg::FileName() const { return ToZolText(FileNameEdit->text().trimmed()); }

bool TSaveAppendDlg::Append() const { return AppendCB->isChecked(); }

void TSaveAppendDlg::BrowseBtnClick() {
  const QString chosen = QFileDialog::getSaveFileName(this, windowTitle(), FileDialogStart(FileNameEdit->text()),
                                                      QStringLiteral("Text files (*.txt *.TXT);;All files (*)"),
                                                      nullptr, QFileDialog::DontConfirmOverwrite);
  if (!chosen.isEmpty()) FileNameEdit->setText(chosen);
}
