#include "plots/ui/AllignDlg.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "plots/PlotEditor.h"
#include "foundation/HelpTopics.h"

namespace {

// A group of radio buttons whose ids are their tags, the first checked.
QGroupBox* ChoiceGroup(const char* title, const char* name, const std::vector<const char*>& captions,
                       QButtonGroup*& group, std::vector<QRadioButton*>& buttons, QWidget* parent) {
  auto* box = new QGroupBox(QLatin1String(title), parent);
  box->setObjectName(QLatin1String(name));
  auto* column = new QVBoxLayout(box);
  group = new QButtonGroup(box);
  for (size_t tag = 0; tag < captions.size(); ++tag) {
    auto* b = new QRadioButton(QLatin1String(captions[tag]), box);
    group->addButton(b, static_cast<int>(tag));
    column->addWidget(b);
    buttons.push_back(b);
  }
  buttons.front()->setChecked(true);
  return box;
}

}  // namespace

TAllignDlg::TAllignDlg(int32_t selectedCount, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AllignDlg"));
  setWindowTitle(QStringLiteral("Alignment"));
  setProperty("helpTopic", kHelpAlignment);
  auto* layout = new QVBoxLayout(this);
  auto* groups = new QHBoxLayout;
  std::vector<QRadioButton*> h, v;
  groups->addWidget(ChoiceGroup("Horizontal", "HorzBox", {"No change", "Left sides", "Right sides", "Centers", "Space Equally"},
                                HorzBox, h, this));
  groups->addWidget(ChoiceGroup("Vertical", "VertBox", {"No change", "Tops", "Bottoms", "Centers", "Space Equally"}, VertBox, v,
                                this));
  layout->addLayout(groups);
  NC_H = h.front();
  SpaceHEqual = h.back();
  NC_V = v.front();
  SpaceVEqual = v.back();
  SpaceHEqual->setObjectName(QStringLiteral("SpaceHEqual"));
  SpaceVEqual->setObjectName(QStringLiteral("SpaceVEqual"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKBtn"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelBtn"));
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { OKBtnClick(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  setFixedSize(sizeHint());
  // FormActivate: nothing chosen yet, and spacing needs at least three items.
  PlotEditState.AlignHorizontal = PlotEditState.AlignVertical = 0;
  SpaceHEqual->setEnabled(selectedCount > 2);
  SpaceVEqual->setEnabled(selectedCount > 2);
}

void TAllignDlg::OKBtnClick() {
  PlotEditState.AlignHorizontal = HorzBox->checkedId();
  PlotEditState.AlignVertical = VertBox->checkedId();
  accept();
}
