#include "frame/ui/StoredTableCommands.h"

#include <QFileDialog>

#include <filesystem>

#include "documents/StoredTableFile.h"
#include "foundation/FileLookup.h"
#include "foundation/Globals.h"
#include "foundation/Messages.h"
#include "foundation/TextFiles.h"
#include "platform/qt/FileDialogFolder.h"
#include "tables/TableState.h"
#include "tables/TableStore.h"

namespace {

const QString kFilter = QStringLiteral("Parametric table files (*.par *.PAR)");

std::filesystem::path Chosen(const QString& file) { return PathFromZolText(Utf8ToWindows1252(file.toStdString())); }

}  // namespace

void StoreParametricTable1Click(QWidget* parent) {
  TableStore* store = TableFormOf(kParametricTable);
  if (store == nullptr) return;
  store->MultipleTableRefresh();
  QFileDialog dialog(parent, QStringLiteral("Store Parametric Table in File"), FileDialogStart());
  dialog.setObjectName(QStringLiteral("StoreParametricTableDlg"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(kFilter);
  dialog.setDefaultSuffix(QStringLiteral("PAR"));
  dialog.selectFile(QString::fromStdString(Windows1252ToUtf8(store->TabTitle)) + QStringLiteral(".par"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const std::filesystem::path file = Chosen(dialog.selectedFiles().first());
  ErrCode = 0;
  if (StoreTable(file)) AddSearchDir(file.parent_path());
  ShowPendingError();
  ErrCode = 0;
}

void RetrieveParametricTable1Click(QWidget* parent) {
  QFileDialog dialog(parent, QStringLiteral("Retrieve Parametric Table from File"), FileDialogStart());
  dialog.setObjectName(QStringLiteral("RetrieveParametricTableDlg"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(kFilter);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const std::filesystem::path file = Chosen(dialog.selectedFiles().first());
  AddSearchDir(file.parent_path());
  RetrieveParametricTable(file);
  ShowPendingError();
  ErrCode = 0;
}
