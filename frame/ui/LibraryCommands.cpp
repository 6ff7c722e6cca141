#include "frame/ui/LibraryCommands.h"

#include <QFileDialog>

#include <filesystem>
#include <string>
#include <vector>

#include "documents/MacroRecorder.h"
#include "foundation/FileLookup.h"
#include "foundation/FileNameItems.h"
#include "foundation/Globals.h"
#include "foundation/Messages.h"
#include "foundation/TextFiles.h"
#include "frame/DocumentMerge.h"
#include "frame/UserLibraries.h"
#include "language/EquationsEditor.h"
#include "platform/Platform.h"
#include "platform/qt/FileDialogFolder.h"
#include "platform/qt/QtPlatform.h"

void Merge1Click(QWidget* parent) {
  QFileDialog dialog(parent, QStringLiteral("Merge ZOL file at cursor position"), FileDialogStart());
  dialog.setObjectName(QStringLiteral("MergeDlg"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters({QStringLiteral("ZOL (*.ZOL *.zol)"), QStringLiteral("Text (*.TXT *.txt)"),
                         QStringLiteral("Import (*.XPT *.xpt)"), QStringLiteral("Library files (*.LIB *.lib)"),
                         QStringLiteral("All types (*)")});
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const std::filesystem::path file(dialog.selectedFiles().first().toStdString());
  const int32_t position = TheEquationsEditor().SelectionStart();
  RecordMacroLine("Merge " + QuotedFileName(ZolTextFromPath(file)) + "  /" + std::to_string(position));
  MergeDocument(file, position);
  if (ErrCode > 0) ShowMessageKind(GetMessageText(ErrCode), kKindError, true);
}

void LoadLibrary1Click(QWidget* parent) {
  QFileDialog dialog(parent, QStringLiteral("Load Library"), FileDialogStart());
  dialog.setObjectName(QStringLiteral("LoadLibDlg"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setDefaultSuffix(QStringLiteral("lib"));
  dialog.setNameFilters({QStringLiteral("ZOL library files (*.LIB *.lib)"), QStringLiteral("Fortran DLL files (*.FDL *.fdl)"),
                         QStringLiteral("C/Pascal functions (*.DLF *.dlf)"), QStringLiteral("C/Pascal procs (*.DLP *.dlp)"),
                         QStringLiteral("External library (*.DLL *.dll)"),
                         QStringLiteral("Real fluid property files (*.MHE *.mhe)"),
                         QStringLiteral("Ideal gas property files (*.IDG *.idg)"), QStringLiteral("All Types (*)")});
  if (dialog.exec() != QDialog::Accepted) return;
  std::vector<std::filesystem::path> files;
  for (const QString& name : dialog.selectedFiles()) files.emplace_back(name.toStdString());
  ThePlatform().SetBusyCursor(true);
  LoadLibraries(files);
  ThePlatform().SetBusyCursor(false);
}
