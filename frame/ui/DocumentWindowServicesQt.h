// The document commands' view of the main window: the Equations editor's
// text, the file dialogs and the save question as Qt widgets.
#pragma once

#include <QObject>

#include "documents/DocumentWindowServices.h"

class QPlainTextEdit;
class TZOL_D;

// Installs itself for the document commands while it lives; the main window
// owns it.
class QtDocumentWindow : public QObject, public DocumentWindowServices {
  Q_OBJECT
 public:
  explicit QtDocumentWindow(TZOL_D* mainWindow);
  ~QtDocumentWindow() override;

  std::string EquationsText() override;
  void SetEquationsText(const std::string& text) override;
  void InsertEquationsText(int32_t position, const std::string& text) override;
  void ResetEquationsWindow() override;
  void ClearAll() override;
  void DocumentRead() override;
  void NoteActiveWindow() override;
  void DocumentCompiled() override;
  void DocumentNameChanged() override;
  void RecentFilesChanged() override;
  int32_t AskSaveChanges(const std::string& question) override;
  bool AskOpenFileName(const std::filesystem::path& startFolder, std::filesystem::path& file) override;
  bool AskSaveAsFileName(SaveAsRequestRec& request) override;
  void EndProgram() override;

 private:
  TZOL_D* main_;
};

// The editor of the Equations window, or nullptr before it exists.
QPlainTextEdit* EquationsEditorWidget();
// What opening a document adds to the Equations window's height (negative:
// takes away) so that the editor shows whole lines and a small margin.
int EquationsWholeLinesChange();
