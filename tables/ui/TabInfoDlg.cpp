#include "tables/ui/TabInfoDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "foundation/TextFiles.h"

TTabInfoDlg::TTabInfoDlg(QWidget* parent) : QDialog(parent) {
  auto* form = new QFormLayout(this);
  TitleEdit = new QLineEdit(this);
  TitleEdit->setObjectName(QStringLiteral("TitleEdit"));
  SpinPos = new QSpinBox(this);
  SpinPos->setObjectName(QStringLiteral("SpinPos"));
  SpinPos->setRange(1, 999);
  form->addRow(QStringLiteral("Title"), TitleEdit);
  form->addRow(QStringLiteral("Tab position"), SpinPos);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  QPushButton* remove = buttons->addButton(QStringLiteral("Delete"), QDialogButtonBox::DestructiveRole);
  remove->setObjectName(QStringLiteral("Delete"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(remove, &QPushButton::clicked, this, [this] { done(kDeleteResult); });
  form->addRow(buttons);
}

void TTabInfoDlg::SetInfo(const std::string& title, int32_t position, int32_t count) {
  TitleEdit->setText(QString::fromStdString(Windows1252ToUtf8(title)));
  SpinPos->setRange(1, std::max(count, 1));
  SpinPos->setValue(position);
  SpinPos->setEnabled(count > 1);
}

std::string TTabInfoDlg::Title() const { return Utf8ToWindows1252(TitleEdit->text().toStdString()); }

int32_t TTabInfoDlg::Position() const { return SpinPos->value(); }
