#include "platform/qt/FileDialogFolder.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <filesystem>
#include <system_error>
#include <vector>

#include "foundation/Globals.h"

namespace {

QString lastFolder;

bool ExistingFolder(const QString& folder) { return !folder.isEmpty() && QFileInfo(folder).isDir(); }

QString StartFolder() {
  if (!MainDocument.DocumentName.empty()) {
    // A document named on the command line may be relative to where the
    // program started.
    std::error_code failed;
    const std::filesystem::path whole = std::filesystem::absolute(MainDocument.DocumentName, failed);
    const QString document = QString::fromStdString(whole.parent_path().string());
    if (ExistingFolder(document)) return document;
  }
  if (ExistingFolder(lastFolder)) return lastFolder;
  // The folder of the last document, however it was opened or saved: after
  // New the user is still at work there.
  const std::vector<std::filesystem::path>& recent = MainDocument.RecentFiles;
  if (!recent.empty()) {
    std::error_code failed;
    const std::filesystem::path whole = std::filesystem::absolute(recent.back(), failed);
    const QString folder = QString::fromStdString(whole.parent_path().string());
    if (!failed && ExistingFolder(folder)) return folder;
  }
  return QDir::homePath();
}

}  // namespace

QString FileDialogStart(const QString& suggested) {
  if (suggested.isEmpty()) return StartFolder();
  const QFileInfo info(suggested);
  if (info.isAbsolute()) {
    if (info.isDir() || ExistingFolder(info.absolutePath())) return suggested;
    return QDir(StartFolder()).filePath(info.fileName());
  }
  return QDir(StartFolder()).filePath(suggested);
}

void NoteFileDialogFolder(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Hide) return;
  auto* dialog = qobject_cast<QFileDialog*>(watched);
  if (dialog == nullptr || dialog->result() != QDialog::Accepted) return;
  const QStringList files = dialog->selectedFiles();
  lastFolder = files.isEmpty() ? dialog->directory().absolutePath() : QFileInfo(files.first()).absolutePath();
}


void ForgetFileDialogFolder() { lastFolder.clear(); }
