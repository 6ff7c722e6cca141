#include "diagram/ui/DiagButtonDlgs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "diagram/DiagramButtons.h"
#include "diagram/DiagramMessages.h"
#include "diagram/ui/DiagramButtonIcons.h"
#include "foundation/FileLookup.h"
#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "foundation/Messages.h"
#include "platform/qt/FileDialogFolder.h"
#include "plots/PlotModel.h"
#include "platform/qt/QtPlatform.h"

namespace {

// OK, Cancel and Delete at the foot of a dialog; Delete closes with Result.
QPushButton* AddButtons(QDialog& dialog, QBoxLayout& layout, int deleteResult) {
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QPushButton* remove = box->addButton(QStringLiteral("Delete"), QDialogButtonBox::DestructiveRole);
  remove->setObjectName(QStringLiteral("DeleteBtn"));
  box->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKBtn"));
  box->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelBtn"));
  QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  QObject::connect(remove, &QPushButton::clicked, &dialog, [&dialog, deleteResult] { dialog.done(deleteResult); });
  layout.addWidget(box);
  return remove;
}

QLineEdit* Edit(QWidget* parent, const char* name, const std::string& text) {
  auto* edit = new QLineEdit(FromZolText(text), parent);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

}  // namespace

QString AskDiagramText(QWidget* parent, int32_t title, const QString& prompt, const std::string& current, bool& ok) {
  QInputDialog dialog(parent);
  const QString caption = FromZolText(GetMessageText(title));
  dialog.setWindowTitle(caption);
  dialog.setLabelText(prompt);
  dialog.setTextValue(FromZolText(current));
  // The box takes its field's width, and the window manager then cuts the
  // title in the middle ("Enter a ... t area"): a field with room for the
  // title and the title bar's buttons keeps it whole.
  QFont titleFont = dialog.font();
  titleFont.setBold(true);
  if (auto* field = dialog.findChild<QLineEdit*>())
    field->setMinimumWidth(QFontMetrics(titleFont).horizontalAdvance(caption) * 5 / 4 + 100);
  ok = dialog.exec() == QDialog::Accepted;
  return ok ? dialog.textValue() : QString();
}

QString AskButtonCaption(QWidget* parent, int32_t title, const std::string& current, bool& ok) {
  return AskDiagramText(parent, title, FromZolText(GetMessageText(kMsgCaptionPrompt)), current, ok);
}

// ---- Plot button ----

TDiagPlotButtonDlg::TDiagPlotButtonDlg(QWidget* parent, int32_t plotNumber, const std::string& caption,
                                       bool showPicture)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("Show Plot Window Button"));
  setProperty("helpTopic", kHelpPlotButton);
  auto* layout = new QVBoxLayout(this);
  const int32_t plots = static_cast<int32_t>(PlotsState.PlotList.size());
  const bool known = plotNumber >= 1 && plotNumber <= plots;
  Edit1 = Edit(this, "Edit1", known ? caption : "Show plot");
  ShowBitmapB = new QCheckBox(QStringLiteral("Show bitmap"), this);
  ShowBitmapB->setChecked(showPicture);
  PlotNameList = new QListWidget(this);
  PlotNameList->setObjectName(QStringLiteral("PlotNameList"));
  const std::vector<std::string>& titles = ThePlotWindow().TabTitles;
  for (int32_t p = 1; p <= plots; ++p) {
    const std::string title = p <= static_cast<int32_t>(titles.size()) ? titles[p - 1] : "Plot " + std::to_string(p);
    PlotNameList->addItem(FromZolText(std::to_string(p) + ". " + title));
  }
  PlotNameList->setCurrentRow(known ? plotNumber - 1 : 0);
  layout->addWidget(Edit1);
  layout->addWidget(ShowBitmapB);
  layout->addWidget(PlotNameList);
  DeleteBtn = AddButtons(*this, *layout, kDeleteResult);
  DeleteBtn->setVisible(known);
}

int32_t TDiagPlotButtonDlg::PlotNumber() const { return PlotNameList->currentRow() + 1; }
std::string TDiagPlotButtonDlg::Caption() const { return ToZolText(Edit1->text()); }
bool TDiagPlotButtonDlg::ShowPicture() const { return ShowBitmapB->isChecked(); }

// ---- Link button ----

TDiagLinkButtonDlg::TDiagLinkButtonDlg(QWidget* parent, int32_t linkKind, int32_t imageIndex, const std::string& target,
                                       const std::string& caption, const std::vector<std::string>& hotAreaNames)
    : QDialog(parent), oldTarget_(target) {
  setWindowTitle(QStringLiteral("Link Button Properties"));
  setProperty("helpTopic", kHelpLinkButton);
  RunState.DialogOpen = true;
  connect(this, &QDialog::finished, this, [] { RunState.DialogOpen = false; });
  auto* layout = new QVBoxLayout(this);
  const bool isNew = linkKind < 0 || linkKind > 10;
  Edit1 = Edit(this, "Edit1", isNew ? "Link" : caption);
  layout->addWidget(Edit1);
  ImageBox = new QListWidget(this);
  ImageBox->setObjectName(QStringLiteral("ImageBox"));
  ImageBox->setIconSize(QSize(16, 16));
  for (int32_t i = 0; i < kLinkPictureCount; ++i) ImageBox->addItem(new QListWidgetItem(LinkPicture(i), QString()));
  ImageBox->setViewMode(QListView::IconMode);
  ImageBox->setCurrentRow(std::clamp(imageIndex, 0, kLinkPictureCount - 1));
  layout->addWidget(ImageBox);

  auto* group = new QGroupBox(this);
  auto* form = new QFormLayout(group);
  const auto radio = [&](const char* name, const char* text) {
    auto* rb = new QRadioButton(QString::fromLatin1(text), group);
    rb->setObjectName(QString::fromLatin1(name));
    return rb;
  };
  ExternalRB = radio("ExternalRB", "Start External Program");
  ExternalEdit = Edit(group, "ExternalEdit", linkKind == kLinkProgram ? target : "");
  auto* browseExt = new QPushButton(QStringLiteral("BrowseExt"), group);
  OpenZOLRB = radio("OpenZOLRB", "Open ZOL File");
  OpenZOLEdit = Edit(group, "OpenZOLEdit", linkKind == kLinkDocument ? target : "*.ZOL");
  auto* browseZol = new QPushButton(QStringLiteral("Browse"), group);
  DistributableRB = radio("DistributableRB", "Open Distributable File");
  DistribEdit = new QSpinBox(group);
  DistribEdit->setObjectName(QStringLiteral("DistribEdit"));
  DistribEdit->setRange(1, 5);
  if (linkKind == kLinkEmbedded) DistribEdit->setValue(std::clamp(std::atoi(target.c_str()), 1, 5));
  ChildWindowRB = radio("ChildWindowRB", "Open Child Window");
  ChildNameList = new QListWidget(group);
  ChildNameList->setObjectName(QStringLiteral("ChildNameList"));
  for (size_t a = 0; a < hotAreaNames.size(); ++a) {
    auto* entry = new QListWidgetItem(FromZolText(hotAreaNames[a]), ChildNameList);
    entry->setData(Qt::UserRole, static_cast<int>(a + 1));
  }
  ChildNameList->setCurrentRow(0);
  PlayRB = radio("PlayRB", "Play Macro (adapted)");
  MacroInfoEdit = Edit(group, "MacroInfoEdit", linkKind == kLinkMacro ? target : "*.ZMF : Par1, Par2, ....");
  form->addRow(ExternalRB, ExternalEdit);
  form->addRow(browseExt);
  form->addRow(OpenZOLRB, OpenZOLEdit);
  form->addRow(browseZol);
  form->addRow(DistributableRB, DistribEdit);
  form->addRow(ChildWindowRB, ChildNameList);
  form->addRow(PlayRB, MacroInfoEdit);
  layout->addWidget(group);
  connect(browseExt, &QPushButton::clicked, this, [this] { BrowseExtClick(); });
  connect(browseZol, &QPushButton::clicked, this, [this] { BrowseExtClick(); });
  int32_t kind = kLinkProgram;
  for (QRadioButton* rb : {ExternalRB, OpenZOLRB, DistributableRB, ChildWindowRB, PlayRB}) {
    const int32_t k = kind++;
    connect(rb, &QRadioButton::clicked, this, [this, k] { ChooseKind(k); });
  }
  if (hotAreaNames.empty()) ChildWindowRB->setEnabled(false);
  DeleteBtn = AddButtons(*this, *layout, kDeleteResult);
  DeleteBtn->setVisible(!isNew);
  if (!isNew && linkKind == kLinkChildWindow) {
    int32_t row = 0;
    if (!hotAreaNames.empty()) row = std::clamp(std::atoi(target.c_str()) - 1, 0, static_cast<int32_t>(hotAreaNames.size()) - 1);
    ChildNameList->setCurrentRow(row);
  }
  ChooseKind(isNew || linkKind < kLinkProgram || linkKind > kLinkMacro ? kLinkProgram : linkKind);
}

void TDiagLinkButtonDlg::ChooseKind(int32_t kind) {
  linkKind_ = kind;
  const std::array<QRadioButton*, 5> radios{ExternalRB, OpenZOLRB, DistributableRB, ChildWindowRB, PlayRB};
  const std::array<QWidget*, 5> controls{ExternalEdit, OpenZOLEdit, DistribEdit, ChildNameList, MacroInfoEdit};
  for (size_t i = 0; i < radios.size(); ++i) {
    radios[i]->setChecked(static_cast<int32_t>(i) + 1 == kind);
    controls[i]->setEnabled(static_cast<int32_t>(i) + 1 == kind);
  }
}

void TDiagLinkButtonDlg::BrowseExtClick() {
  QString filter;
  if (linkKind_ == kLinkProgram) {
    filter = QStringLiteral("Applications (*.EXE *.exe);;All files (*)");
  } else if (linkKind_ == kLinkDocument) {
    filter = QStringLiteral("ZOL files (*.ZOL *.zol)");
  } else {
    return;
  }
  const QString chosen = QFileDialog::getOpenFileName(this, QString(), FileDialogStart(), filter);
  if (chosen.isEmpty()) return;
  AddSearchDir(std::filesystem::path(QFileInfo(chosen).absolutePath().toStdString()));
  (linkKind_ == kLinkProgram ? ExternalEdit : OpenZOLEdit)->setText(chosen);
}

int32_t TDiagLinkButtonDlg::ImageIndex() const { return ImageBox->currentRow(); }
std::string TDiagLinkButtonDlg::Caption() const { return ToZolText(Edit1->text()); }

std::string TDiagLinkButtonDlg::Target() const {
  switch (linkKind_) {
    case kLinkProgram:
      return ToZolText(ExternalEdit->text());
    case kLinkDocument:
      return ToZolText(OpenZOLEdit->text());
    case kLinkEmbedded:
      return std::to_string(DistribEdit->value());
    case kLinkChildWindow: {
      const QListWidgetItem* entry = ChildNameList->currentItem();
      return entry == nullptr ? oldTarget_ : std::to_string(entry->data(Qt::UserRole).toInt());
    }
    case kLinkMacro:
      return ToZolText(MacroInfoEdit->text());
    default:
      return oldTarget_;
  }
}

// ---- Calculate button ----

TCalcButtonDlg::TCalcButtonDlg(QWidget* parent, const std::string& caption, int32_t action, bool showPicture,
                               bool skip, int32_t tableChoice, const std::vector<std::string>& tables)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("Calculate Button Characteristics"));
  setProperty("helpTopic", kHelpCalculateButton);
  RunState.DialogOpen = true;
  connect(this, &QDialog::finished, this, [] { RunState.DialogOpen = false; });
  auto* layout = new QVBoxLayout(this);
  Edit1 = Edit(this, "Edit1", caption);
  ShowBitmapB = new QCheckBox(QStringLiteral("Show bitmap"), this);
  ShowBitmapB->setChecked(showPicture);
  SkipConfirmsCB = new QCheckBox(QStringLiteral("Skip confirmations"), this);
  SkipConfirmsCB->setObjectName(QStringLiteral("SkipConfirmsCB"));
  SkipConfirmsCB->setChecked(skip);
  auto* group = new QGroupBox(QStringLiteral("Action"), this);
  auto* actions = new QVBoxLayout(group);
  int32_t tag = 0;
  for (const char* text : {"Solve", "Solve Table", "Min/Max", "Min/Max Table"}) {
    auto* rb = new QRadioButton(QString::fromLatin1(text), group);
    rb->setObjectName(QStringLiteral("RadioButton%1").arg(tag + 1));
    const int32_t t = tag++;
    connect(rb, &QRadioButton::clicked, this, [this, t] { MarkAction(t); });
    actions->addWidget(rb);
    RadioButtons.push_back(rb);
  }
  TableIDBox = new QComboBox(group);
  TableIDBox->setObjectName(QStringLiteral("TableIDBox"));
  if (tables.empty()) {
    TableIDBox->addItem(QStringLiteral("No Parametric Table"));
  } else {
    TableIDBox->addItem(QStringLiteral("All Parametric Tables"));
    for (const std::string& t : tables) TableIDBox->addItem(FromZolText(t));
  }
  TableIDBox->setEnabled(TableIDBox->count() > 2);
  TableIDBox->setCurrentIndex(tableChoice >= 0 && tableChoice < TableIDBox->count() ? tableChoice : 0);
  actions->addWidget(TableIDBox);
  layout->addWidget(Edit1);
  layout->addWidget(ShowBitmapB);
  layout->addWidget(group);
  layout->addWidget(SkipConfirmsCB);
  DeleteBtn = AddButtons(*this, *layout, kAbortResult);
  MarkAction(std::clamp(action, 0, 3));
}

void TCalcButtonDlg::MarkAction(int32_t action) {
  action_ = action;
  RadioButtons[static_cast<size_t>(action)]->setChecked(true);
  TableIDBox->setVisible(action == 1 || action == 3);
}

std::string TCalcButtonDlg::Caption() const { return ToZolText(Edit1->text()); }
bool TCalcButtonDlg::ShowPicture() const { return ShowBitmapB->isChecked(); }
bool TCalcButtonDlg::Skip() const { return SkipConfirmsCB->isChecked(); }
int32_t TCalcButtonDlg::TableChoice() const { return TableIDBox->currentIndex(); }

// ---- Help button ----

THelpButtonInfoDlg::THelpButtonInfoDlg(QWidget* parent, const std::string& caption, const std::string& file,
                                       bool showPicture)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("Help Button Information"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  Edit1 = Edit(this, "Edit1", caption.empty() ? "Help" : caption);
  Edit2 = Edit(this, "Edit2", file);
  form->addRow(QStringLiteral("Button Caption:"), Edit1);
  form->addRow(QStringLiteral("Help File Name:"), Edit2);
  layout->addLayout(form);
  auto* browse = new QPushButton(QStringLiteral("Browse"), this);
  layout->addWidget(browse);
  CheckBox1 = new QCheckBox(QStringLiteral("Show bitmap"), this);
  CheckBox1->setChecked(showPicture);
  layout->addWidget(CheckBox1);
  DeleteBtn = AddButtons(*this, *layout, QDialog::Accepted);
  OKBtn = findChild<QPushButton*>(QStringLiteral("OKBtn"));
  const auto enableOk = [this] { OKBtn->setEnabled(!Edit2->text().isEmpty()); };
  enableOk();
  connect(Edit2, &QLineEdit::textChanged, this, enableOk);
  connect(DeleteBtn, &QPushButton::clicked, this, [this] {
    Edit1->clear();
    Edit2->clear();
  });
  connect(browse, &QPushButton::clicked, this, [this] {
    const QString chosen = QFileDialog::getOpenFileName(
        this, QStringLiteral("Browse for help file"), FileDialogStart(),
        QStringLiteral("Help files (*.hlp);;Text files (*.txt);;HTML files (*.htm);;All files (*)"));
    if (chosen.isEmpty()) return;
    Edit2->setText(chosen);
    AddSearchDir(std::filesystem::path(QFileInfo(chosen).absolutePath().toStdString()));
  });
}

std::string THelpButtonInfoDlg::Caption() const { return ToZolText(Edit1->text()); }
std::string THelpButtonInfoDlg::FileName() const { return ToZolText(Edit2->text()); }
bool THelpButtonInfoDlg::ShowPicture() const { return CheckBox1->isChecked(); }
