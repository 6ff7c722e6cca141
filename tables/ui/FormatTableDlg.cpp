#include "tables/ui/FormatTableDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/NumberFormat.h"
#include "foundation/ShortStrings.h"
#include "foundation/TextFiles.h"
#include "platform/Platform.h"
#include "platform/qt/QtPlatform.h"
#include "tables/LookupColumnHeader.h"
#include "tables/ui/TableForm.h"

namespace {

// The style list in menu order and the styles its items stand for.
constexpr uint8_t kStyles[] = {kStyleAutomatic, kStyleFixed, kStyleExponential, kStyleString};

std::string Typed(const QLineEdit* edit) { return Utf8ToWindows1252(edit->text().toStdString()); }

}  // namespace

TFormatTableDlg::TFormatTableDlg(const ColumnFormatRec& given, int32_t columnCount, QWidget* parent)
    : QDialog(parent), result_(given) {
  setProperty("helpTopic", kHelpFormatColumn);
  setWindowTitle(QString::fromStdString(FormatDialogCaption(given)));
  auto* layout = new QVBoxLayout(this);
  Format = new QGroupBox(this);
  auto* formatForm = new QFormLayout(Format);
  Stylebox = new QComboBox(Format);
  Stylebox->addItems({QStringLiteral("Auto format"), QStringLiteral("Fixed decimal"), QStringLiteral("Exponential"),
                      QStringLiteral("String")});
  for (int i = 0; i < 4; ++i)
    if (kStyles[i] == given.Format.Style) Stylebox->setCurrentIndex(i);
  DigitBox = new QComboBox(Format);
  for (int d = 0; d <= 9; ++d) DigitBox->addItem(QString::number(d));
  DigitBox->setCurrentIndex(std::clamp<int>(given.Format.Digits, 0, 9));
  ColorBox = new QComboBox(Format);
  for (const char* name : {"White", "Aqua", "Gray", "Yellow", "Teal", "Fuchsia", "Lime", "Buff"})
    ColorBox->addItem(QString::fromLatin1(name));
  ColorBox->setCurrentIndex(std::clamp(given.ColourIndex, 0, 7));
  SpinWidth = new QSpinBox(Format);
  SpinWidth->setRange(1, 999);
  SpinWidth->setSuffix(QStringLiteral(" pixels"));
  SpinWidth->setValue(std::clamp(given.Width, 1, 999));
  formatForm->addRow(QStringLiteral("Style:"), Stylebox);
  formatForm->addRow(QStringLiteral("Digits:"), DigitBox);
  formatForm->addRow(QStringLiteral("Background color"), ColorBox);
  formatForm->addRow(QStringLiteral("Column width"), SpinWidth);
  layout->addWidget(Format);

  GroupBox1 = new QGroupBox(QStringLiteral("Column Header"), this);
  auto* header = new QFormLayout(GroupBox1);
  Title = new QLineEdit(FromZolText(given.Title), GroupBox1);
  Units = new QLineEdit(FromZolText(given.Units), GroupBox1);
  header->addRow(QStringLiteral("Title:"), Title);
  header->addRow(QStringLiteral("Units:"), Units);
  layout->addWidget(GroupBox1);
  Position = new QGroupBox(this);
  auto* position = new QFormLayout(Position);
  ColEdit = new QSpinBox(Position);
  ColEdit->setRange(1, std::max(columnCount, 1));
  ColEdit->setValue(given.Position);
  position->addRow(QStringLiteral("Move to column number "), ColEdit);
  layout->addWidget(Position);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  DeleteBtn = buttons->addButton(QStringLiteral("Delete"), QDialogButtonBox::DestructiveRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &TFormatTableDlg::OKBtnClick);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(DeleteBtn, &QPushButton::clicked, this, &TFormatTableDlg::DeleteBtnClick);
  layout->addWidget(buttons);

  const bool titled = given.Kind == kLookupTable;
  Title->setEnabled(titled);
  DeleteBtn->setVisible(given.Kind == kParametricTable || given.Kind == kLookupTable);
  // Several columns share only their format.
  if (given.Selection.Left < given.Selection.Right) {
    GroupBox1->hide();
    Position->hide();
    DeleteBtn->hide();
  }
  (titled ? Title : Units)->setFocus();
  const auto changed = [this] { ShowExample(); };
  connect(Stylebox, &QComboBox::currentIndexChanged, this, changed);
  connect(DigitBox, &QComboBox::currentIndexChanged, this, changed);
  ShowExample();
}

void TFormatTableDlg::ShowExample() {
  const uint8_t style = kStyles[std::clamp(Stylebox->currentIndex(), 0, 3)];
  const bool digits = style == kStyleFixed || style == kStyleExponential;
  DigitBox->setEnabled(digits);
  if (style == kStyleString) {
    Format->setTitle(QStringLiteral("Format"));
    return;
  }
  const int32_t word = PackDisplayFormat(style, static_cast<int16_t>(DigitBox->currentIndex()));
  Format->setTitle(QStringLiteral("Format: ") + FromZolText(FormatNumber(word, result_.Sample)));
}

void TFormatTableDlg::OKBtnClick() {
  result_.Format = FormatStyle{kStyles[std::clamp(Stylebox->currentIndex(), 0, 3)],
                               static_cast<int16_t>(DigitBox->currentIndex())};
  result_.ColourIndex = ColorBox->currentIndex();
  result_.Width = SpinWidth->value();
  result_.Units = Typed(Units);
  if (result_.Kind == kLookupTable) {
    result_.Title = Typed(Title);
    TrimShortStr(result_.Title);
    const std::string header = LookupColumnHeader(result_.Title, result_.Units);
    switch (CheckLookupHeader(header)) {
      case LookupHeaderFault::kNone:
        break;
      case LookupHeaderFault::kTooLong: {
        // The limit on what is typed: the field's room, less the carriage
        // return and the brackets that units take in it.
        const size_t limit = kLookupHeaderRoom + 1 - (result_.Units.empty() ? 0 : 3);
        ErrParam[1] = std::to_string(limit);
        // Yes shortens them here; No leaves the column as it was, since a
        // shorter header than the one typed is not what was asked for.
        if (ShowMessageKind(GetMessageText(kMsgColumnHeaderTooLong), kKindWarningYesNo, true) != kButtonYes) reject();
        return;
      }
      case LookupHeaderFault::kControlByte:
        ErrParam[1] = LookupHeaderProblem(header);
        ShowMessageKind(GetMessageText(kMsgColumnHeaderUnkept), kKindError, true);
        return;
    }
  }
  result_.Position = ColEdit->value();
  RunState.DocumentSaved = false;
  accept();
}

void TFormatTableDlg::DeleteBtnClick() { done(kDeleteResult); }

void doFormat(TTableForm& form, int32_t col) {
  TableStore& store = form.Store();
  if (store.Columns == nullptr || FindColumn(*store.Columns, col) == nullptr || !store.RegisterEdit()) return;
  store.MakeUndo();
  TFormatTableDlg dialog(ColumnFormatOf(store, col), static_cast<int32_t>(store.Columns->size()), &form);
  const int result = dialog.exec();
  if (result == QDialog::Accepted) {
    ApplyColumnFormat(store, col, dialog.Result());
  } else if (result == TFormatTableDlg::kDeleteResult) {
    if (!store.DeleteColumn(col)) return;  // the window went with its last column
  }
  RunState.DocumentSaved = false;
  store.MultipleTableRefresh();
}
