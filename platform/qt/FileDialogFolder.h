// Where file dialogs start: in the open document's folder, else where the
// user last chose a file, else in the last document's folder, else at home; never in the program's own folder
// just because the program happened to start there.
#pragma once

#include <QString>

class QObject;
class QEvent;

// The path a file dialog should start with. Suggested stays as it is when it
// is a path in an existing folder; a bare file name is put into the start
// folder; with nothing suggested the start folder itself is returned.
QString FileDialogStart(const QString& suggested = {});

// Notes the folder of a file dialog that was just accepted (called for every
// event by the application's event filter).
void NoteFileDialogFolder(QObject* watched, QEvent* event);

void ForgetFileDialogFolder();
