#include "tables/ui/NewLookupDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>

#include "foundation/HelpTopics.h"
#include "foundation/MacroServices.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Numbers.h"
#include "foundation/ShortStrings.h"
#include "foundation/TextFiles.h"
#include "tables/TableStore.h"
#include "tables/ui/TableForm.h"

TNewLookupDlg::TNewLookupDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("New Lookup Table"));
  setProperty("helpTopic", kHelpNewLookupTable);
  auto* form = new QFormLayout(this);
  RowsEdit = new QSpinBox(this);
  RowsEdit->setObjectName(QStringLiteral("RowsEdit"));
  ColumnsEdit = new QSpinBox(this);
  ColumnsEdit->setObjectName(QStringLiteral("ColumnsEdit"));
  TitleEdit = new QLineEdit(this);
  TitleEdit->setObjectName(QStringLiteral("TitleEdit"));
  form->addRow(QStringLiteral("No. of Rows"), RowsEdit);
  form->addRow(QStringLiteral("No. of Columns"), ColumnsEdit);
  form->addRow(QStringLiteral("Title"), TitleEdit);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &TNewLookupDlg::OKBtnClick);
  connect(buttons, &QDialogButtonBox::rejected, this, &TNewLookupDlg::CancelBtnClick);
  form->addRow(buttons);
  FormActivate();
}

void TNewLookupDlg::FormActivate() {
  RowsEdit->setRange(1, 9000);
  RowsEdit->setValue(20);
  ColumnsEdit->setRange(1, 1000);
  ColumnsEdit->setValue(2);
  std::string title = "Lookup 1";
  if (TableStore* store = TableFormOf(kLookupTable)) {
    store->MakeUndo();
    title = "Lookup " + IntToShortStr(store->TableCount() + 1);
  }
  TitleEdit->setText(QString::fromStdString(title));
}

void TNewLookupDlg::OKBtnClick() {
  std::string title = Utf8ToWindows1252(TitleEdit->text().toStdString());
  TrimShortStr(title);
  int32_t existing = 0;
  TableStore* store = TableFormOf(kLookupTable);
  if (title.empty() || (store != nullptr && store->ExistingName(title, existing))) {
    ErrParam[1] = "Lookup Table";
    ShowMessageKind(GetMessageText(kMsgIllegalTableName), kKindError, true);
    TitleEdit->setFocus();
    TitleEdit->selectAll();
    return;
  }
  ErrCode = 0;
  store = AddTable(kLookupTable, RowsEdit->value(), ColumnsEdit->value(), title);
  if (store != nullptr && store->View != nullptr) store->View->ShowInFront();
  RunState.DocumentSaved = false;
  accept();
}

void TNewLookupDlg::CancelBtnClick() { reject(); }

void TNewLookupDlg::reject() {
  if (TableStore* store = TableFormOf(kLookupTable)) store->DisposeUndo();
  QDialog::reject();
}

void NewLookupTable1Click() {
  TNewLookupDlg dialog;
  if (dialog.exec() == QDialog::Accepted) {
    if (TableStore* store = TableFormOf(kLookupTable)) {
      store->DisposeUndo();
      int32_t rows = 0, cols = 0;
      store->MultipleTableRowsCols(0, rows, cols);
      RecordMacroLine("NewLookup '" + store->TabTitle + "'" + "  Rows=" + IntToShortStr(rows) +
                      "  Cols=" + IntToShortStr(cols));
    }
  }
  RunState.DocumentSaved = false;
}
