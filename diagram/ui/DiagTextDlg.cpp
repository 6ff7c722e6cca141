#include "diagram/ui/DiagTextDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

#include "diagram/DiagramFields.h"
#include "diagram/ui/DiagramForm.h"
#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "foundation/ui/TextCodeControls.h"
#include "foundation/ui/TitleWidth.h"
#include "language/ProblemData.h"
#include "platform/qt/QtPlatform.h"
#include "plots/PlotTextDlgModel.h"
#include "plots/ui/ObjectDlgParts.h"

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
  RunState.DialogOpen = true;
  setWindowTitle(several ? QStringLiteral("Change Selected Diagram Text Items")
                         : (item ? QStringLiteral("Modify Diagram Text Item") : QStringLiteral("Add Diagram Text Item")));
  setProperty("helpTopic", several ? kHelpChangeDiagramText : kHelpDiagramText);
  auto* layout = new QVBoxLayout(this);
  // The dialog fits what its kind shows, and shrinks to the style controls
  // for several items.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  TypeGroup = new QGroupBox(QStringLiteral("Type"), this);
  TypeGroup->setObjectName(QStringLiteral("Type"));
  auto* kinds = new QHBoxLayout(TypeGroup);
  TextRB = new QRadioButton(QStringLiteral("Text"));
  InputRB = new QRadioButton(QStringLiteral("Input variable"));
  OutputRB = new QRadioButton(QStringLiteral("Output variable"));
  for (QRadioButton* b : {TextRB, InputRB, OutputRB}) kinds->addWidget(b);
  layout->addWidget(TypeGroup);
  VariableList = new QGroupBox(QStringLiteral("Select input variable"), this);
  VariableList->setObjectName(QStringLiteral("VariableList"));
  auto* variables = new QVBoxLayout(VariableList);
  ListBox1 = new QListWidget;
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  // Room for a dozen names: a problem of any size has more than a handful.
  ListBox1->setMinimumHeight(12 * ListBox1->fontMetrics().height() + 2 * ListBox1->frameWidth());
  variables->addWidget(ListBox1, 1);
  HideArrayVarsCB = new QCheckBox(QStringLiteral("Hide array variables"));
  HideArrayVarsCB->setObjectName(QStringLiteral("HideArrayVarsCB"));
  variables->addWidget(HideArrayVarsCB);
  layout->addWidget(VariableList, 1);
  ShowVarNameB = new QCheckBox(QStringLiteral("Include variable name"));
  ShowVarNameB->setObjectName(QStringLiteral("ShowVarNameB"));
  ShowUnitsB = new QCheckBox(QStringLiteral("Include units"));
  ShowUnitsB->setObjectName(QStringLiteral("ShowUnitsB"));
  EditButton = DialogButton("Edit", "EditButton", this);
  EditButton->setAutoDefault(false);
  DrawSubsB = new QCheckBox(QStringLiteral("Format display"));
  DrawSubsB->setObjectName(QStringLiteral("DrawSubsB"));
  auto* fieldRow = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{ShowVarNameB, ShowUnitsB, EditButton, DrawSubsB})
    fieldRow->addWidget(w);
  fieldRow->addStretch();
  layout->addLayout(fieldRow);
  auto* tabRow = new QHBoxLayout;
  TabLabel = new QLabel(QStringLiteral("Tab order"));
  TabEdit = new QSpinBox;
  TabEdit->setObjectName(QStringLiteral("TabEdit"));
  tabRow->addWidget(TabLabel);
  tabRow->addWidget(TabEdit);
  tabRow->addStretch();
  layout->addLayout(tabRow);
  auto* textRow = new QHBoxLayout;
  textL = new QLabel(QStringLiteral("Text"));
  textL->setObjectName(QStringLiteral("textL"));
  TextEdit = new QLineEdit;
  TextEdit->setObjectName(QStringLiteral("TextEdit"));
  textL->setBuddy(TextEdit);
  selection_ = new KeptSelection(TextEdit);
  textRow->addWidget(textL);
  textRow->addWidget(TextEdit, 1);
  layout->addLayout(textRow);
  TextFormatBox = new QGroupBox(this);
  TextFormatBox->setObjectName(QStringLiteral("TextFormatBox"));
  auto* format = new QVBoxLayout(TextFormatBox);
  auto* codes = new QHBoxLayout;
  SubscriptB = DialogButton("Sub", "SubscriptB", this);
  SuperscriptB = DialogButton("Super", "SuperscriptB", this);
  Symbol1B = DialogButton("", "Symbol1B", this);
  Symbol2B = DialogButton("", "Symbol2B", this);
  Symbol3B = DialogButton("", "Symbol3B", this);
  for (QPushButton* b : {SubscriptB, SuperscriptB, Symbol1B, Symbol2B, Symbol3B}) {
    b->setAutoDefault(false);
    codes->addWidget(b);
  }
  codes->addStretch();
  format->addLayout(codes);
  Grid1 = SymbolGridWidget::InNewPanel([this](int32_t cell) { InsertSymbol(cell); }, TextFormatBox);
  Panel1 = Grid1->parentWidget();
  Grid1->ServeButtons({Symbol1B, Symbol2B, Symbol3B});
  format->addWidget(Panel1);
  layout->addWidget(TextFormatBox);

  FontGroup = new QGroupBox(this);
  FontGroup->setObjectName(QStringLiteral("FontGroup"));
  auto* font = new QGridLayout(FontGroup);
  SFontBox = new QComboBox;
  SFontBox->setObjectName(QStringLiteral("SFontBox"));
  for (const char* face : kPlotFontNames) SFontBox->addItem(QString::fromLatin1(face));
  font->addWidget(new QLabel(QStringLiteral("Font")), 0, 0);
  font->addWidget(SFontBox, 0, 1);
  SizeV = new QLineEdit(QStringLiteral("10"));
  SizeV->setObjectName(QStringLiteral("SizeV"));
  SizeV->setMaximumWidth(50);
  font->addWidget(new QLabel(QStringLiteral("Size")), 0, 2);
  font->addWidget(SizeV, 0, 3);
  TextColorBox = new ColorSwatchButton("TextColorBox", this);
  FillColorBox = new ColorSwatchButton("FillColorBox", this);
  font->addWidget(new QLabel(QStringLiteral("Text colour")), 1, 0);
  font->addWidget(TextColorBox, 1, 1);
  font->addWidget(new QLabel(QStringLiteral("Fill colour")), 1, 2);
  font->addWidget(FillColorBox, 1, 3);
  const auto check = [this](const char* name, const char* caption) {
    auto* box = new QCheckBox(QLatin1String(caption), this);
    box->setObjectName(QLatin1String(name));
    return box;
  };
  OpaqueBox = check("OpaqueBox", "Background");
  FrameBox = check("FrameBox", "Frame text");
  BoldBox = check("BoldBox", "Bold");
  ItalicBox = check("ItalicBox", "Italic");
  UnderlineBox = check("UnderlineBox", "Underline");
  font->addWidget(OpaqueBox, 2, 0, 1, 2);
  font->addWidget(FrameBox, 3, 0, 1, 2);
  font->addWidget(BoldBox, 2, 2, 1, 2);
  font->addWidget(ItalicBox, 3, 2, 1, 2);
  font->addWidget(UnderlineBox, 4, 2, 1, 2);
  Orientation = new QGroupBox(QStringLiteral("Orientation"), FontGroup);
  Orientation->setObjectName(QStringLiteral("Orientation"));
  auto* turn = new QVBoxLayout(Orientation);
  HorizontalB = new QRadioButton(QStringLiteral("Horizontal"));
  HorizontalB->setObjectName(QStringLiteral("HorizontalB"));
  VerticalB = new QRadioButton(QStringLiteral("Vertical"));
  VerticalB->setObjectName(QStringLiteral("VerticalB"));
  turn->addWidget(HorizontalB);
  turn->addWidget(VerticalB);
  font->addWidget(Orientation, 0, 4, 5, 1);
  layout->addWidget(FontGroup);
  PositionBox = new QGroupBox(QStringLiteral("Position"), this);
  PositionBox->setObjectName(QStringLiteral("PositionBox"));
  auto* position = new QHBoxLayout(PositionBox);
  LeftEdit = new QSpinBox;
  TopEdit = new QSpinBox;
  LeftEdit->setObjectName(QStringLiteral("LeftEdit"));
  TopEdit->setObjectName(QStringLiteral("TopEdit"));
  LeftEdit->setRange(-32000, 32000);
  TopEdit->setRange(-32000, 32000);
  position->addWidget(new QLabel(QStringLiteral("Left")));
  position->addWidget(LeftEdit);
  position->addWidget(new QLabel(QStringLiteral("Top")));
  position->addWidget(TopEdit);
  position->addStretch();
  layout->addWidget(PositionBox);
  FillColorBox->Chosen = [this] { OpaqueBox->setChecked(true); };
  auto* buttons = new QHBoxLayout;
  OKBtn = DialogButton("OK", "OKBtn", this);
  CancelBtn = DialogButton("Cancel", "CancelBtn", this);
  Apply = DialogButton("Apply", "Apply", this);
  DeleteBtn = DialogButton("Delete", "DeleteBtn", this);
  for (QPushButton* b : {OKBtn, CancelBtn, Apply, DeleteBtn}) buttons->addWidget(b);
  layout->addLayout(buttons);
  // Wide enough for the title, which the window manager would cut.
  const QMargins margins = layout->contentsMargins();
  layout->addItem(new QSpacerItem(std::max(TitleBarWidthFor(windowTitle()) - margins.left() - margins.right(), 0), 0,
                                  QSizePolicy::Fixed, QSizePolicy::Fixed));
  // Return in the text or on the list adds (or keeps) the item.
  OKBtn->setDefault(true);

  Model.Open(item, several);
  LoadItem();
  connect(TextRB, &QRadioButton::clicked, this, [this] {
    Model.SetKind(kPlainText);
    ShowKind();
    TextEdit->setFocus();
  });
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
  connect(ShowUnitsB, &QCheckBox::clicked, this, [this] {
    if (Model.Item->Kind != kPlainText && Model.Chosen >= 0) SetStringList();
  });
  connect(HorizontalB, &QRadioButton::clicked, this, [this] { Model.Item->Vertical = 0; });
  connect(VerticalB, &QRadioButton::clicked, this, [this] {
    if (Model.Item->Kind == kPlainText) Model.Item->Vertical = 1;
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
  RunState.DialogOpen = false;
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

void TDiagTextDlg::InsertSymbol(int32_t cell) {
  Panel1->hide();
  const std::string code = SymbolGridCode(Grid1->Set, cell);
  if (code.empty()) return;
  InsertAtCaret(*TextEdit, code);
  Model.UntouchedNewItem = false;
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
  (item.Vertical ? VerticalB : HorizontalB)->setChecked(true);
  const bool text = item.Kind == kPlainText;
  ShowVarNameB->setChecked(text || item.ShowName);
  ShowUnitsB->setChecked(text || item.ShowUnits);
  DrawSubsB->setChecked(Model.FormatDisplay);
  // A place typed in stays within the window's view, scrolled as it is.
  if (const auto* form = dynamic_cast<const TDiagramForm*>(parentWidget())) {
    const QWidget* view = form->Scroller->viewport();
    LeftEdit->setMaximum(std::max(view->width() + form->Scroller->horizontalScrollBar()->value() - 20, 0));
    TopEdit->setMaximum(std::max(view->height() + form->Scroller->verticalScrollBar()->value() - 20, 0));
  }
  LeftEdit->setValue(item.Rect.Left);
  TopEdit->setValue(item.Rect.Top);
  // Apply starts the next new item; Delete removes the one being modified.
  Apply->setVisible(!Model.Several && Model.Adding);
  DeleteBtn->setVisible(!Model.Several && !Model.Adding);
  if (Model.Several) {
    // Only the style goes to several items at once.
    for (QWidget* w : std::initializer_list<QWidget*>{TypeGroup, PositionBox, textL, TextEdit, TextFormatBox, VariableList,
                                                      ShowVarNameB, ShowUnitsB, EditButton, DrawSubsB, TabLabel, TabEdit})
      w->hide();
    Orientation->setEnabled(false);
    return;
  }
  ShowKind();
  if (text) TextEdit->setFocus();
}

const VariableRec* TDiagTextDlg::ChosenVariable() const {
  if (Model.Item->Kind == kPlainText || Model.Chosen < 0 || Model.Chosen >= static_cast<int32_t>(Model.Variables.size()))
    return nullptr;
  return DiagramVariable(Model.Variables[Model.Chosen].second);
}

void TDiagTextDlg::ShowKind() {
  if (Model.Several) return;
  const uint8_t kind = Model.Item->Kind;
  const bool field = kind != kPlainText;
  VariableList->setTitle(kind == kOutputField ? QStringLiteral("Select output variable")
                                              : QStringLiteral("Select input variable"));
  VariableList->setVisible(field);
  ShowVarNameB->setVisible(field);
  textL->setVisible(!field);
  TextEdit->setVisible(!field);
  TextFormatBox->setVisible(!field);
  if (field) {
    Panel1->hide();
    HorizontalB->setChecked(true);
  }
  // A field is always drawn across.
  HorizontalB->setEnabled(!field);
  VerticalB->setEnabled(!field);
  TabEdit->setVisible(kind == kInputField);
  TabLabel->setVisible(kind == kInputField);
  const auto [rank, count] = Model.TabPosition();
  TabEdit->setRange(rank > 0 ? 1 : 0, std::max(count, 1));
  TabEdit->setValue(Model.TabOrder);
  SetStringList();
  if (Model.Chosen >= 0 && ListBox1->currentRow() != Model.Chosen) ListBox1->setCurrentRow(Model.Chosen);
}

void TDiagTextDlg::SetStringList() {
  const uint8_t kind = Model.Item->Kind;
  const VariableRec* var = ChosenVariable();
  const bool stringVariable = var != nullptr && var->IsString;
  bool edit = false;
  if (kind == kInputField) {
    ShowUnitsB->setVisible(true);
    ShowUnitsB->setText(stringVariable ? QStringLiteral("Use string list") : QStringLiteral("Include units"));
    edit = stringVariable && ShowUnitsB->isChecked();
  } else {
    ShowUnitsB->setVisible(kind == kOutputField && !stringVariable);
    ShowUnitsB->setText(QStringLiteral("Include units"));
  }
  EditButton->setVisible(edit);
  DrawSubsB->setVisible(edit);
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
