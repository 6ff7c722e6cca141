#include "frame/ui/FuncInfoDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "foundation/Messages.h"
#include "foundation/TextFiles.h"
#include "frame/ui/EquationForm.h"
#include "frame/ui/HelpWindow.h"
#include "language/ExternalRoutines.h"
#include "solver/ExternalInvoke.h"
#include "language/FunctionInfo.h"
#include "substances/SubstanceTable.h"
#include "platform/Platform.h"
#include "foundation/ui/NamedButton.h"
#include "platform/qt/QtPlatform.h"

namespace {

// How much of an external routine's own text its help shows.
constexpr size_t kExternalDescriptionLength = 101;

}  // namespace

TFuncInfoDlg::TFuncInfoDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FuncInfoDlg"));
  setWindowTitle(QStringLiteral("Function Information"));
  setProperty("helpTopic", kHelpFunctionInfo);
  const char* names[4] = {"Mathfunctions", "ThermoFunctions", "Userlibrary", "Externalfunctions"};
  const char* captions[4] = {"Math functions", "Thermophysical properties", "User library routines",
                             "External routines"};
  auto* categories = new QHBoxLayout;
  for (int i = 0; i < 4; ++i) {
    CategoryButtons[i] = new QRadioButton(QLatin1String(captions[i]), this);
    CategoryButtons[i]->setObjectName(QLatin1String(names[i]));
    categories->addWidget(CategoryButtons[i]);
    const int32_t tag = i + 1;
    connect(CategoryButtons[i], &QRadioButton::clicked, this, [this, tag] { CategoryClick(tag); });
  }
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  ListBox2 = new QListWidget(this);
  ListBox2->setObjectName(QStringLiteral("ListBox2"));
  Example = new QLineEdit(this);
  Example->setObjectName(QStringLiteral("Example"));
  OKBtn = NamedButton(this, "OKBtn", "Paste");
  OKBtn->setDefault(true);
  HelpBtn = NamedButton(this, "HelpBtn", "Function Info");
  CancelBtn = NamedButton(this, "CancelBtn", "Done");
  View = NamedButton(this, "View", "View");
  FluidInfo = NamedButton(this, "FluidInfo", "Fluid Info");
  auto* lists = new QHBoxLayout;
  lists->addWidget(ListBox1);
  lists->addWidget(ListBox2);
  auto* example = new QHBoxLayout;
  example->addWidget(new QLabel(QStringLiteral("Ex:"), this));
  example->addWidget(Example);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {OKBtn, HelpBtn, View, FluidInfo, CancelBtn}) buttons->addWidget(button);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(categories);
  layout->addLayout(lists);
  layout->addLayout(example);
  layout->addLayout(buttons);

  connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
    if (Category == 0) return;
    LastItem[Category] = row;
    SetExample();
  });
  connect(ListBox2, &QListWidget::currentRowChanged, this, [this] { SetExample(); });
  connect(OKBtn, &QPushButton::clicked, this, [this] {
    PasteIntoEquations(ToZolText(Example->text()));
    accept();
  });
  connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
  connect(View, &QPushButton::clicked, this, [this] {
    if (!ViewFile.empty()) ShowListingWindow(PathFromZolText(ViewFile), ViewFile);
  });
  connect(FluidInfo, &QPushButton::clicked, this, [this] { FluidInfoClick(); });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TFuncInfoDlg::FormActivate() {
  CategoryButtons[kLibraryCategory - 1]->setEnabled(LibraryRoutinesLoaded());
  CategoryButtons[kExternalCategory - 1]->setEnabled(ExternalRoutinesLoaded());
  const int32_t reopen = Category == 0 ? kMathCategory : Category;
  Category = 0;
  CategoryButtons[reopen - 1]->setChecked(true);
  CategoryClick(reopen);
}

void TFuncInfoDlg::CategoryClick(int32_t category) {
  if (category == Category) return;
  const bool properties = category == kPropertyCategory;
  ListBox2->setVisible(properties);
  FluidInfo->setVisible(properties);
  Category = 0;  // the list's own signals wait until it is filled
  ListBox1->clear();
  for (const FunctionItemRec& item : FunctionItems(category)) {
    auto* row = new QListWidgetItem(FromZolText(item.text), ListBox1);
    row->setData(Qt::UserRole, item.number);
  }
  if (category == kExternalCategory) {
    LastItem[0] = static_cast<int32_t>(ExternalRoutines.ExternalFuncList.size());
  }
  if (properties) {
    ListBox2->blockSignals(true);
    ListBox2->clear();
    for (const std::string& name : SubstanceNamesAlphabetical()) ListBox2->addItem(FromZolText(name));
    ListBox2->setCurrentRow(SubstanceItem);
    ListBox2->blockSignals(false);
  }
  Category = category;
  if (ListBox1->count() == 0) LastItem[category] = -1;
  else LastItem[category] = std::clamp(LastItem[category], 0, ListBox1->count() - 1);
  ListBox1->blockSignals(true);
  ListBox1->setCurrentRow(LastItem[category]);
  ListBox1->blockSignals(false);
  SetExample();
}

int32_t TFuncInfoDlg::SelectedNumber() const {
  const QListWidgetItem* item = ListBox1->currentItem();
  return item != nullptr ? item->data(Qt::UserRole).toInt() : -1;
}

void TFuncInfoDlg::SetExample() {
  View->hide();
  ViewFile.clear();
  if (Category == kPropertyCategory) SubstanceItem = ListBox2->currentRow();
  const int32_t number = LastItem[Category] < 0 ? -1 : SelectedNumber();
  Example->setText(FromZolText(FunctionExample(Category, number, SubstanceItem, ViewFile)));
  if (Category == kLibraryCategory && number > 0) View->show();
}

void TFuncInfoDlg::HelpBtnClick() {
  const int32_t number = SelectedNumber();
  if (Category == kLibraryCategory) {
    const RoutineHelpRec help = LibraryRoutineHelp(number);
    if (help.file.empty()) return;
    HelpRequestRec request;
    request.HelpFile = PathFromZolText(help.file);
    request.HelpTopic = help.title;
    // A library and its help file hold the help of each of its routines,
    // written as lines to be read as paragraphs.
    request.TopicInFile = true;
    request.JoinLines = true;
    ShowHelpRequest(request);
    return;
  }
  if (Category == kExternalCategory) {
    if (number <= 0) return;
    const QListWidgetItem* item = ListBox1->currentItem();
    // The routine's own answer, as it gave it: the example box shows it in
    // the user's argument notation, or a stand-in when there is none.
    const std::string description = ExternalRoutineExample(number).substr(0, kExternalDescriptionLength);
    TheHelpWindow()->ShowText(QStringLiteral("Help for ") + (item != nullptr ? item->text() : QString()), description);
    return;
  }
  ThePlatform().OpenHelpTopic(LastItem[Category] < 0 ? kHelpFunctionInfo : FunctionHelpTopic(Category, number));
}

void TFuncInfoDlg::FluidInfoClick() {
  if (SubstanceItem < 0) return;
  const int32_t code = SubAlpha(SubstanceItem + 1);
  if (code <= 0 || code >= static_cast<int32_t>(SubstanceTable.size())) return;
  const int32_t help = SubstanceTable[code].HelpContext;
  if (help > 0) {
    ThePlatform().OpenHelpTopic(help);
    return;
  }
  if (help < 0 && static_cast<size_t>(-help) <= SubstanceHelpLines.size())
    ShowMessageKind(SubstanceHelpLines[static_cast<size_t>(-help) - 1], kKindInformation, false);
}
