#include "diagram/ui/DiagTextDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "diagram/DiagramFields.h"
#include "diagram/ui/DiagramForm.h"
#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "foundation/RunStateSeam.h"
#include "language/ProblemData.h"
#include "platform/qt/QtPlatform.h"
#include "plots/PlotTextDlgModel.h"
#include "plots/ui/ObjectDlgParts.h"
#include "plots/ui/PlotTextDlg.h"

TGetDiagramStrings::TGetDiagramStrings(const std::string& variable, QWidget* parent) : QDialog(parent) {
  setWindowTitle(FromZolText(("Enter allowable strings for " + variable).substr(0, 58)));
  theChoices = new QPlainTextEdit(this);
  theChoices->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(theChoices);
  layout->addWidget(buttons);
}

TDiagTextDlg::TDiagTextDlg(DiagramContent& content, int32_t window, DiagramText* item, bool several,
                           QWidget* parent)
    : QDialog(parent), Model(content, window) {
  DialogOpen = true;
  setWindowTitle(several ? QStringLiteral("Change Selected Diagram Text Items")
                         : (item ? QStringLiteral("Modify Diagram Text Item") : QStringLiteral("Add Diagram Text Item")));
  setProperty("helpTopic", several ? kHelpChangeDiagramText : kHelpDiagramText);
  auto* layout = new QVBoxLayout(this);
  auto* kinds = new QHBoxLayout;
  TextRB = new QRadioButton(QStringLiteral("Text"));
  InputRB = new QRadioButton(QStringLiteral("Input variable"));
  OutputRB = new QRadioButton(QStringLiteral("Output variable"));
  for (QRadioButton* b : {TextRB, InputRB, OutputRB}) kinds->addWidget(b);
  layout->addLayout(kinds);
  ListBox1 = new QListWidget;
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  // Room for a dozen names: a problem of any size has more than a handful.
  ListBox1->setMinimumHeight(12 * ListBox1->fontMetrics().height() + 2 * ListBox1->frameWidth());
  layout->addWidget(ListBox1, 1);
  HideArrayVarsCB = new QCheckBox(QStringLiteral("Hide array variables"));
  HideArrayVarsCB->setObjectName(QStringLiteral("HideArrayVarsCB"));
  layout->addWidget(HideArrayVarsCB);
  ShowVarNameB = new QCheckBox(QStringLiteral("Include variable name"));
  ShowUnitsB = new QCheckBox(QStringLiteral("Include units"));
  EditButton = new QPushButton(QStringLiteral("Edit"));
  DrawSubsB = new QCheckBox(QStringLiteral("Format display"));
  DrawSubsB->setObjectName(QStringLiteral("DrawSubsB"));
  auto* fieldRow = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{ShowVarNameB, ShowUnitsB, EditButton, DrawSubsB})
    fieldRow->addWidget(w);
  layout->addLayout(fieldRow);
  auto* textRow = new QHBoxLayout;
  TextEdit = new QLineEdit;
  TextEdit->setObjectName(QStringLiteral("TextEdit"));
  selection_ = new KeptSelection(TextEdit);
  textRow->addWidget(TextEdit);
  SubscriptB = DialogButton("Sub", "SubscriptB", this);
  SuperscriptB = DialogButton("Super", "SuperscriptB", this);
  for (QPushButton* b : {SubscriptB, SuperscriptB}) {
    b->setAutoDefault(false);
    textRow->addWidget(b);
  }
  // The symbol sets of the plot's text dialog: each button pops up its grid,
  // whose cell inserts its code at the caret.
  for (int set = 1; set <= 3; ++set) {
    auto* symbols = new QToolButton;
    symbols->setObjectName(QStringLiteral("Symbol%1B").arg(set));
    symbols->setText(set == 1 ? QStringLiteral("\u03b1") : (set == 2 ? QStringLiteral("\u0394") : QStringLiteral("\u00b0")));
    auto* popup = new QWidget(this, Qt::Popup);
    popup->setObjectName(QStringLiteral("Symbol%1Grid").arg(set));
    auto* popupLayout = new QHBoxLayout(popup);
    popupLayout->setContentsMargins(2, 2, 2, 2);
    auto* grid = new SymbolGridWidget(
        [this, popup, set](int32_t cell) {
          popup->hide();
          const std::string code = SymbolGridCode(set, cell);
          if (!code.empty()) TextEdit->insert(QString::fromLatin1(code.c_str()));
        },
        popup);
    grid->Set = set;
    popupLayout->addWidget(grid);
    connect(symbols, &QToolButton::clicked, popup, [symbols, popup] {
      popup->move(symbols->mapToGlobal(QPoint(0, symbols->height())));
      popup->show();
    });
    textRow->addWidget(symbols);
    SymbolButtons.push_back(symbols);
  }
  layout->addLayout(textRow);
  auto* form = new QFormLayout;
  SFontBox = new QComboBox;
  for (const char* face : kPlotFontNames) SFontBox->addItem(QString::fromLatin1(face));
  form->addRow(QStringLiteral("Font"), SFontBox);
  SizeV = new QLineEdit(QStringLiteral("10"));
  form->addRow(QStringLiteral("Size"), SizeV);
  TabEdit = new QSpinBox;
  TabLabel = new QLabel(QStringLiteral("Tab order"));
  form->addRow(TabLabel, TabEdit);
  LeftEdit = new QSpinBox;
  TopEdit = new QSpinBox;
  LeftEdit->setRange(-32000, 32000);
  TopEdit->setRange(-32000, 32000);
  form->addRow(QStringLiteral("Left"), LeftEdit);
  form->addRow(QStringLiteral("Top"), TopEdit);
  layout->addLayout(form);
  auto* style = new QHBoxLayout;
  TextColorBox = new ColorSwatchButton("TextColorBox", this);
  FillColorBox = new ColorSwatchButton("FillColorBox", this);
  OpaqueBox = new QCheckBox(QStringLiteral("Background"));
  FrameBox = new QCheckBox(QStringLiteral("Frame text"));
  BoldBox = new QCheckBox(QStringLiteral("Bold"));
  ItalicBox = new QCheckBox(QStringLiteral("Italic"));
  UnderlineBox = new QCheckBox(QStringLiteral("Underline"));
  VerticalB = new QCheckBox(QStringLiteral("Vertical"));
  for (QWidget* w : std::initializer_list<QWidget*>{TextColorBox, FillColorBox, OpaqueBox, FrameBox, BoldBox,
                                                    ItalicBox, UnderlineBox, VerticalB})
    style->addWidget(w);
  layout->addLayout(style);
  FillColorBox->Chosen = [this] { OpaqueBox->setChecked(true); };
  auto* buttons = new QHBoxLayout;
  OKBtn = DialogButton("OK", "OKBtn", this);
  CancelBtn = DialogButton("Cancel", "CancelBtn", this);
  Apply = DialogButton("Apply", "Apply", this);
  DeleteBtn = DialogButton("Delete", "DeleteBtn", this);
  for (QPushButton* b : {OKBtn, CancelBtn, Apply, DeleteBtn}) buttons->addWidget(b);
  layout->addLayout(buttons);
  // Return in the text or on the list adds (or keeps) the item.
  OKBtn->setDefault(true);

  Model.Open(item, several);
  LoadItem();
  connect(TextRB, &QRadioButton::clicked, this, [this] { Model.SetKind(kPlainText), ShowKind(); });
  connect(InputRB, &QRadioButton::clicked, this, [this] { Model.SetKind(kInputField), ShowKind(); });
  connect(OutputRB, &QRadioButton::clicked, this, [this] { Model.SetKind(kOutputField), ShowKind(); });
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0 && row != Model.Chosen) Model.ChooseVariable(row), ShowKind();
  });
  connect(TextEdit, &QLineEdit::textEdited, this, [this] { Model.UntouchedNewItem = false; });
  connect(HideArrayVarsCB, &QCheckBox::clicked, this, [this](bool checked) {
    Model.SetHideArrays(checked);
    FillListBox();
    ShowKind();
  });
  connect(SubscriptB, &QPushButton::clicked, this, [this] { WrapTextSelection("\\d"); });
  connect(SuperscriptB, &QPushButton::clicked, this, [this] { WrapTextSelection("\\u"); });
  connect(SizeV, &QLineEdit::editingFinished, this, [this] { SizeVExit(); });
  connect(EditButton, &QPushButton::clicked, this, [this] { EditStrings(); });
  Model.EditStrings = [this] { EditStrings(); };
  connect(OpaqueBox, &QCheckBox::clicked, this, [this](bool checked) { OpaqueBoxClick(checked); });
  connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
  connect(Apply, &QPushButton::clicked, this, [this] { ApplyClick(); });
  connect(DeleteBtn, &QPushButton::clicked, this, [this] { DeleteBtnClick(); });
}

TDiagTextDlg::~TDiagTextDlg() {
  Model.Close();
  DialogOpen = false;
}

void TDiagTextDlg::FillListBox() {
  const QSignalBlocker quiet(ListBox1);
  ListBox1->clear();
  for (const auto& [name, v] : Model.Variables) ListBox1->addItem(FromZolText(name));
  HideArrayVarsCB->setChecked(Model.HideArrays);
  HideArrayVarsCB->setEnabled(Model.HideArraysEnabled);
}

void TDiagTextDlg::WrapTextSelection(const char* code) {
  if (selection_->Wrap(code)) Model.UntouchedNewItem = false;
}

void TDiagTextDlg::LoadItem() {
  const DiagramText& item = *Model.Item;
  FillListBox();
  InputRB->setEnabled(!Model.OnlyText());
  OutputRB->setEnabled(!Model.OnlyText());
  (item.Kind == kInputField ? InputRB : item.Kind == kOutputField ? OutputRB : TextRB)->setChecked(true);
  TextEdit->setText(FromZolText(Model.Text));
  SizeV->setText(QString::number(item.Size));
  SFontBox->setCurrentIndex(std::clamp<int>(item.FontNumber, 0, 7));
  TextColorBox->SetColorRef(item.TextColor);
  FillColorBox->SetColorRef(item.FillColor);
  OpaqueBox->setChecked(item.Opaque);
  FrameBox->setChecked(item.Framed);
  BoldBox->setChecked(item.Style & 1);
  ItalicBox->setChecked(item.Style & 2);
  UnderlineBox->setChecked(item.Style & 4);
  VerticalB->setChecked(item.Vertical);
  ShowVarNameB->setChecked(item.ShowName);
  ShowUnitsB->setChecked(item.ShowUnits);
  DrawSubsB->setChecked(Model.FormatDisplay);
  LeftEdit->setValue(item.Rect.Left);
  TopEdit->setValue(item.Rect.Top);
  for (QWidget* w : std::initializer_list<QWidget*>{TextRB, InputRB, OutputRB, ListBox1, HideArrayVarsCB, ShowVarNameB, ShowUnitsB,
                                                    EditButton, DrawSubsB, TextEdit, TabEdit, LeftEdit, TopEdit})
    w->setVisible(!Model.Several);
  // Apply starts the next new item; Delete removes the one being modified.
  Apply->setVisible(!Model.Several && Model.Adding);
  DeleteBtn->setVisible(!Model.Several && !Model.Adding);
  ShowKind();
}

void TDiagTextDlg::ShowKind() {
  const uint8_t kind = Model.Item->Kind;
  const bool field = kind != kPlainText;
  if (Model.Several) return;
  ListBox1->setVisible(field);
  HideArrayVarsCB->setVisible(field);
  ShowVarNameB->setVisible(field);
  const VariableRec* var = field && Model.Chosen >= 0 ? DiagramVariable(Model.Variables[Model.Chosen].second) : nullptr;
  const bool stringInput = kind == kInputField && var != nullptr && var->IsString;
  ShowUnitsB->setVisible(field && !(kind == kOutputField && var != nullptr && var->IsString));
  ShowUnitsB->setText(stringInput ? QStringLiteral("Use string list") : QStringLiteral("Include units"));
  EditButton->setVisible(stringInput);
  DrawSubsB->setVisible(stringInput);
  TextEdit->setVisible(!field);
  SubscriptB->setVisible(!field);
  SuperscriptB->setVisible(!field);
  for (QToolButton* b : SymbolButtons) b->setVisible(!field);
  VerticalB->setEnabled(!field);
  TabEdit->setVisible(kind == kInputField);
  TabLabel->setVisible(kind == kInputField);
  const auto [rank, count] = Model.TabPosition();
  TabEdit->setRange(rank > 0 ? 1 : 0, std::max(count, 1));
  TabEdit->setValue(Model.TabOrder);
  if (Model.Chosen >= 0 && ListBox1->currentRow() != Model.Chosen) ListBox1->setCurrentRow(Model.Chosen);
}

bool TDiagTextDlg::SizeVExit() {
  if (Model.TakeSize(SizeV->text().trimmed().toStdString())) return true;
  SizeV->setFocus();
  SizeV->selectAll();
  return false;
}

void TDiagTextDlg::TakeControls() {
  DiagramText& item = *Model.Item;
  Model.Text = ToZolText(TextEdit->text());
  item.TextColor = TextColorBox->ColorRef();
  item.FillColor = OpaqueBox->isChecked() ? FillColorBox->ColorRef() : 0xFFFFFF;
  item.Opaque = OpaqueBox->isChecked();
  item.Framed = FrameBox->isChecked();
  item.FontNumber = static_cast<int16_t>(SFontBox->currentIndex());
  item.Style = static_cast<int16_t>((BoldBox->isChecked() ? 1 : 0) | (ItalicBox->isChecked() ? 2 : 0) |
                                    (UnderlineBox->isChecked() ? 4 : 0));
  item.Vertical = item.Kind == kPlainText && VerticalB->isChecked();
  item.ShowName = ShowVarNameB->isChecked();
  item.ShowUnits = ShowUnitsB->isChecked();
  Model.FormatDisplay = DrawSubsB->isChecked();
  if (!Model.Several && (LeftEdit->value() != item.Rect.Left || TopEdit->value() != item.Rect.Top)) {
    item.Rect = {static_cast<int16_t>(LeftEdit->value()), static_cast<int16_t>(TopEdit->value()), kNotMeasured,
                 kNotMeasured};
  }
  Model.TabOrder = TabEdit->value();
}

void TDiagTextDlg::OpaqueBoxClick(bool checked) {
  if (Model.Several || Model.Item == nullptr) return;
  DiagramText& item = *Model.Item;
  item.Opaque = checked;
  // A drop-down without a background shows on white at once.
  if (!checked && item.DropDown) {
    item.FillColor = 0xFFFFFF;
    if (auto* form = dynamic_cast<TDiagramForm*>(parentWidget())) form->SyncDropDowns();
  }
}

void TDiagTextDlg::OKBtnClick() {
  if (SizeV->hasFocus() && !SizeVExit()) return;
  if (Model.Item != nullptr) TakeControls();
  if (Model.Ok()) accept();
}

void TDiagTextDlg::ApplyClick() {
  if (SizeV->hasFocus() && !SizeVExit()) return;
  TakeControls();
  Model.Apply();
  if (Model.Item == nullptr) return;
  LoadItem();
  TextEdit->setText(QStringLiteral("new text"));
}

void TDiagTextDlg::CancelBtnClick() { reject(); }

void TDiagTextDlg::reject() {
  Model.Cancel();
  QDialog::reject();
}

void TDiagTextDlg::DeleteBtnClick() {
  Model.Delete();
  accept();
}

void TDiagTextDlg::EditStrings() {
  DiagramText& item = *Model.Item;
  if (!item.DropDown) item.DropDown = std::make_unique<TDropDownRec>();
  const VariableRec* var = DiagramVariable(item.Variable);
  TGetDiagramStrings dialog(var ? var->Name : std::string(), this);
  QString lines;
  for (const std::string& s : item.DropDown->Strings) lines += FromZolText(s) + QLatin1Char('\n');
  dialog.theChoices->setPlainText(lines);
  if (dialog.exec() != QDialog::Accepted) return;
  item.DropDown->Strings.clear();
  for (const QString& line : dialog.theChoices->toPlainText().split(QLatin1Char('\n')))
    if (!line.isEmpty()) item.DropDown->Strings.push_back(ToZolText(line.left(255)));
  const int32_t n = static_cast<int32_t>(item.DropDown->Strings.size());
  if (item.DropDown->Selected < 0 || item.DropDown->Selected >= n) item.DropDown->Selected = n > 0 ? 0 : -1;
}
