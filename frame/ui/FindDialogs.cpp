#include "frame/ui/FindDialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QValidator>
#include <QVBoxLayout>

#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "frame/ChildWindows.h"
#include "frame/ui/EquationForm.h"
#include "frame/ui/OwnerDrawMemo.h"
#include "platform/qt/QtPlatform.h"

namespace {

// Refuses text that ZOL's single-byte text cannot hold, and more than a
// short string.
class ZolTextValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    bool lossless = true;
    const std::string text = ToZolText(input, &lossless);
    return lossless && text.size() <= kMaxShortString ? Acceptable : Invalid;
  }
};

QLineEdit* TextField(QWidget* owner, const char* name) {
  auto* field = new QLineEdit(owner);
  field->setObjectName(QString::fromLatin1(name));
  field->setValidator(new ZolTextValidator(field));
  return field;
}

QPushButton* Button(QWidget* owner, const char* name, const char* caption) {
  auto* button = new QPushButton(QString::fromLatin1(caption), owner);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  return button;
}

uint8_t OptionsOf(const QCheckBox* wholeWord, const QCheckBox* matchCase) {
  return static_cast<uint8_t>((wholeWord->isChecked() ? kSearchWholeWord : 0) |
                              (matchCase->isChecked() ? kSearchMatchCase : 0));
}

// The check boxes and the "Start at" group, shared by both dialogs.
void BuildOptions(QDialog* dialog, QGridLayout* grid, int row, QCheckBox*& wholeWord, QCheckBox*& matchCase,
                  QGroupBox*& group, QRadioButton*& cursorPos, QRadioButton*& top) {
  wholeWord = new QCheckBox(QStringLiteral("Match &whole word only"), dialog);
  wholeWord->setObjectName(QStringLiteral("WholeWord"));
  matchCase = new QCheckBox(QStringLiteral("Match &case"), dialog);
  matchCase->setObjectName(QStringLiteral("MatchCase"));
  group = new QGroupBox(QStringLiteral("Start at"), dialog);
  group->setObjectName(QStringLiteral("GroupBox1"));
  cursorPos = new QRadioButton(QStringLiteral("Cursor position"), group);
  cursorPos->setObjectName(QStringLiteral("CursorPosRB"));
  top = new QRadioButton(QStringLiteral("Top of file"), group);
  top->setObjectName(QStringLiteral("TopRB"));
  auto* column = new QVBoxLayout(group);
  column->addWidget(cursorPos);
  column->addWidget(top);
  auto* boxes = new QVBoxLayout;
  boxes->addWidget(wholeWord);
  boxes->addWidget(matchCase);
  grid->addLayout(boxes, row, 0, 1, 2);
  grid->addWidget(group, row, 2);
}

void ShowStartAt(QRadioButton* cursorPos, QRadioButton* top, bool fromCursor) {
  cursorPos->setChecked(fromCursor);
  top->setChecked(!fromCursor);
}

void ShowOptions(QCheckBox* wholeWord, QCheckBox* matchCase, uint8_t options) {
  wholeWord->setChecked(options & kSearchWholeWord);
  matchCase->setChecked(options & kSearchMatchCase);
}

void CaretToTop() {
  if (TEquationForm* form = EquationForm()) form->Memo->SetSelection(0, 0);
}

void RepaintEditor() {
  if (TEquationForm* form = EquationForm()) form->Memo->viewport()->update();
}

}  // namespace

void StepPastSelectionStart() {
  TEquationForm* form = EquationForm();
  if (form == nullptr || !form->Memo->textCursor().hasSelection()) return;
  form->Memo->SetSelection(form->Memo->SelStart() + 1, 0);
}

// ---- Find ----

TFindDialog::TFindDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FindDialog"));
  setWindowTitle(QStringLiteral("Find"));
  setProperty("helpTopic", kHelpFind);
  setModal(true);
  auto* grid = new QGridLayout(this);
  FindWhat = TextField(this, "FindWhat");
  auto* label = new QLabel(QStringLiteral("Fi&nd what:"), this);
  label->setBuddy(FindWhat);
  grid->addWidget(label, 0, 0);
  grid->addWidget(FindWhat, 0, 1, 1, 2);
  BuildOptions(this, grid, 1, WholeWord, MatchCase, GroupBox1, CursorPosRB, TopRB);
  FindNext = Button(this, "FindNext", "&Find Next");
  FindNext->setDefault(true);
  Cancel = Button(this, "Cancel", "Cancel");
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(FindNext);
  buttons->addWidget(Cancel);
  buttons->addStretch();
  grid->addLayout(buttons, 0, 3, 2, 1);
  connect(FindNext, &QPushButton::clicked, this, &TFindDialog::FindNextClick);
  connect(Cancel, &QPushButton::clicked, this, &TFindDialog::CancelClick);
  connect(TopRB, &QRadioButton::clicked, this, &TFindDialog::TopRBClick);
  ShowStartAt(CursorPosRB, TopRB, FromCursor);
}

void TFindDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TFindDialog::FormActivate() {
  Cancel->setText(QStringLiteral("Cancel"));
  FirstSearch = true;
  FindWhat->setText(FromZolText(FindText));
  FindWhat->setFocus();
  ShowStartAt(CursorPosRB, TopRB, FromCursor);
  ShowOptions(WholeWord, MatchCase, SearchOptions);
  const bool residuals = WindowTag == kResidualsTag;
  // The residuals are searched from the top, by whole names.
  GroupBox1->setVisible(!residuals);
  if (residuals) {
    TopRB->setChecked(true);
    WholeWord->setChecked(true);
  }
}

void TFindDialog::FindNextClick() {
  SearchOptions = OptionsOf(WholeWord, MatchCase);
  const bool residuals = WindowTag == kResidualsTag;
  if (!FirstSearch) FromCursor = true;
  else FromCursor = !residuals && CursorPosRB->isChecked();
  if (!residuals) {
    if (FromCursor) StepPastSelectionStart();
    else CaretToTop();
  }
  FindText = ToZolText(FindWhat->text());
  if (FrameWindows.ReplaceDialog != nullptr) FrameWindows.ReplaceDialog->FindText = FindText;
  if (residuals) {
    if (FrameWindows.ResidualsFind)
      FrameWindows.ResidualsFind(FindText, FromCursor, FirstSearch, SearchOptions & kSearchWholeWord,
                                     SearchOptions & kSearchMatchCase);
  } else if (TEquationForm* form = EquationForm()) {
    form->Find(FindText, SearchOptions);
    FirstSearch = false;
  }
  Cancel->setText(QStringLiteral("Done"));
}

void TFindDialog::CancelClick() { reject(); }

void TFindDialog::reject() {
  RepaintEditor();
  QDialog::reject();
}

// ---- Replace ----

TReplaceDialog::TReplaceDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ReplaceDialog"));
  setWindowTitle(QStringLiteral("Replace"));
  setProperty("helpTopic", kHelpReplace);
  setModal(true);
  auto* grid = new QGridLayout(this);
  FindWhat = TextField(this, "FindWhat");
  ReplaceWith = TextField(this, "ReplaceWith");
  auto* findLabel = new QLabel(QStringLiteral("Fi&nd what:"), this);
  findLabel->setBuddy(FindWhat);
  auto* replaceLabel = new QLabel(QStringLiteral("Re&place with:"), this);
  replaceLabel->setBuddy(ReplaceWith);
  grid->addWidget(findLabel, 0, 0);
  grid->addWidget(FindWhat, 0, 1, 1, 2);
  grid->addWidget(replaceLabel, 1, 0);
  grid->addWidget(ReplaceWith, 1, 1, 1, 2);
  BuildOptions(this, grid, 2, WholeWord, MatchCase, GroupBox1, CursorPosRB, TopRB);
  FindNext = Button(this, "FindNext", "Find Next");
  FindNext->setDefault(true);
  Replace = Button(this, "Replace", "&Replace");
  ReplaceAll = Button(this, "ReplaceAll", "Replace &All");
  Cancel = Button(this, "Cancel", "Cancel");
  auto* buttons = new QVBoxLayout;
  for (QPushButton* button : {FindNext, Replace, ReplaceAll, Cancel}) buttons->addWidget(button);
  buttons->addStretch();
  grid->addLayout(buttons, 0, 3, 3, 1);
  // Sized to its content and not resizable: no resize strip under the options.
  grid->setSizeConstraint(QLayout::SetFixedSize);
  connect(FindNext, &QPushButton::clicked, this, &TReplaceDialog::FindNextClick);
  connect(Replace, &QPushButton::clicked, this, &TReplaceDialog::ReplaceClick);
  connect(ReplaceAll, &QPushButton::clicked, this, &TReplaceDialog::ReplaceAllClick);
  connect(Cancel, &QPushButton::clicked, this, &TReplaceDialog::CancelClick);
  connect(TopRB, &QRadioButton::clicked, this, &TReplaceDialog::TopRBClick);
  ShowStartAt(CursorPosRB, TopRB, FromCursor);
}

void TReplaceDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TReplaceDialog::FormActivate() {
  Cancel->setText(QStringLiteral("Cancel"));
  FirstSearch = true;
  FindWhat->setText(FromZolText(FindText));
  if (FrameWindows.FindDialog != nullptr) FrameWindows.FindDialog->FindText = FindText;
  ReplaceWith->setText(FromZolText(ReplaceText));
  FindWhat->setFocus();
  ShowStartAt(CursorPosRB, TopRB, FromCursor);
  ShowOptions(WholeWord, MatchCase, SearchOptions);
}

void TReplaceDialog::GetInfo() {
  SearchOptions = OptionsOf(WholeWord, MatchCase);
  FromCursor = FirstSearch ? CursorPosRB->isChecked() : true;
  if (!FromCursor) CaretToTop();
  FindText = ToZolText(FindWhat->text());
  if (FrameWindows.FindDialog != nullptr) FrameWindows.FindDialog->FindText = FindText;
  ReplaceText = ToZolText(ReplaceWith->text());
}

void TReplaceDialog::FindNextClick() {
  GetInfo();
  if (!FirstSearch) StepPastSelectionStart();
  if (TEquationForm* form = EquationForm()) form->Find(FindText, SearchOptions);
  FirstSearch = false;
  Cancel->setText(QStringLiteral("Done"));
}

void TReplaceDialog::ReplaceClick() {
  GetInfo();
  ReplaceAllMode = false;
  TEquationForm* form = EquationForm();
  if (form == nullptr) return;
  form->Replace(*this, false);
  // The caret stands behind the replacement: the next occurrence is searched
  // from there, so one that follows at once is not passed over. Replacing is
  // a search too, so a second Replace does not start from the top again.
  form->Find(FindText, SearchOptions);
  FirstSearch = false;
  Cancel->setText(QStringLiteral("Done"));
}

void TReplaceDialog::ReplaceAllClick() {
  GetInfo();
  ReplaceAllMode = true;
  if (TEquationForm* form = EquationForm()) form->Replace(*this, true);
  FirstSearch = false;
  RepaintEditor();
  Cancel->setText(QStringLiteral("Done"));
}

void TReplaceDialog::CancelClick() { reject(); }

void TReplaceDialog::reject() {
  RepaintEditor();
  QDialog::reject();
}
