#include "frame/ui/DocumentWindowServicesQt.h"

#include <QAbstractScrollArea>

#include <QAction>
#include <QFileDialog>
#include <QMdiArea>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "diagram/ui/DiagramForm.h"
#include "diagram/ui/HotAreaForm.h"
#include "documents/ui/MacroWindow.h"
#include "documents/ui/WindowPlacementQt.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "frame/DocumentCommands.h"
#include "frame/ResetProblemData.h"
#include "frame/ui/EquationForm.h"
#include "foundation/ui/GForm.h"
#include "frame/ui/MainWindow.h"
#include "frame/ui/OwnerDrawMemo.h"
#include "language/ProblemDisposal.h"
#include "platform/Platform.h"
#include "platform/qt/FileDialogFolder.h"
#include "platform/qt/QtPlatform.h"

namespace fs = std::filesystem;

namespace {

// The dialogs' filters, in the order of the Save As filter index (1 to 4).
const char* const kSaveFilters[] = {"ZOL file (*.ZOL *.zol)", "Library file (*.LIB *.lib)",
                                    "Export file (*.XPT *.xpt)", "Text files (*.TXT *.txt)"};
const char* const kSaveSuffixes[] = {"ZOL", "LIB", "XPT", "TXT"};
const char* const kOpenFilters[] = {"ZOL (*.ZOL *.zol)", "Text (*.TXT *.txt)", "Import (*.XPT *.xpt)",
                                    "Library files (*.LIB *.lib)", "All types (*)"};

QString PathText(const fs::path& path) { return QString::fromStdString(path.string()); }
fs::path PathOf(const QString& text) { return fs::path(text.toStdString()); }

QStringList FilterList(const char* const* filters, size_t count) {
  QStringList list;
  for (size_t i = 0; i < count; ++i) list << QString::fromLatin1(filters[i]);
  return list;
}

TGForm* EquationsWindow() { return dynamic_cast<TGForm*>(Children.ChildWindows[kEquationsSlot]); }

}  // namespace

QPlainTextEdit* EquationsEditorWidget() {
  TGForm* window = EquationsWindow();
  return window != nullptr ? window->findChild<QPlainTextEdit*>() : nullptr;
}

QtDocumentWindow::QtDocumentWindow(TZOL_D* mainWindow) : QObject(mainWindow), main_(mainWindow) {
  setObjectName(QStringLiteral("DocumentWindow"));
  InstallDocumentWindow(this);
  new QtWindowPlacement([mainWindow] { return mainWindow->MdiArea(); }, this);
}

QtDocumentWindow::~QtDocumentWindow() {
  if (&TheDocumentWindow() == this) InstallDocumentWindow(nullptr);
}

std::string QtDocumentWindow::EquationsText() {
  TEquationForm* form = EquationForm();
  return form != nullptr ? form->Memo->ZolText() : std::string();
}

void QtDocumentWindow::InsertEquationsText(int32_t position, const std::string& text) {
  TEquationForm* form = EquationForm();
  if (form == nullptr) return;
  // The editor keeps its lines apart itself: a CR would show as a character.
  std::string lines;
  for (char c : text) {
    if (c != '\r') lines += c;
  }
  form->Memo->ReplaceRange(position, 0, lines);
}

void QtDocumentWindow::SetEquationsText(const std::string& text) {
  TEquationForm* form = EquationForm();
  if (form == nullptr) return;
  TOwnerDrawMemo* editor = form->Memo;
  // Loading is no edit of the user's: the document stays unchanged and the
  // editor does not repaint on the way.
  editor->TextLoading = true;
  editor->SetZolText(text);
  editor->TextLoading = false;
  editor->SeenTextLength = static_cast<int32_t>(editor->ZolText().size());
  editor->viewport()->update();
  if (!RunState.LoadingLibrary) form->ShowInFront();
}

void QtDocumentWindow::ResetEquationsWindow() {
  TEquationForm* form = EquationForm();
  if (form == nullptr) return;
  form->Show();
  form->Memo->ResetEditor();
  form->SetFontInfo();
  form->Memo->document()->clearUndoRedoStacks();
  form->raise();
  if (form->mdiArea() != nullptr) form->mdiArea()->setActiveSubWindow(form);
  form->Memo->setFocus();
}

void QtDocumentWindow::ClearAll() { ::ClearAll(); }

void QtDocumentWindow::DocumentRead() {
  // The diagram read with the document: its windows, buttons and inputs.
  if (TDiagramForm* diagram = DiagramForm()) {
    diagram->ToolBarFromDiagram();
    diagram->UpdateInputs(InputSource::Guesses);
    ReopenHotAreaWindows();
  }
  TGForm* window = EquationsWindow();
  QPlainTextEdit* editor = EquationsEditorWidget();
  if (window == nullptr || editor == nullptr) return;
  // Whole lines and a small margin: no line is shown cut at the bottom.
  if (const int change = EquationsWholeLinesChange(); change != 0)
    window->resize(window->width(), window->height() + change);
  editor->document()->clearUndoRedoStacks();
}

int EquationsWholeLinesChange() {
  const QPlainTextEdit* editor = EquationsEditorWidget();
  if (editor == nullptr) return 0;
  const int lineHeight = std::max(DisplayMetrics.DisplayLineHeight, 1);
  const int height = editor->viewport()->height();
  if (height / lineHeight <= 0) return 0;
  return (height / lineHeight) * lineHeight + 8 - height;
}

void QtDocumentWindow::NoteActiveWindow() {
  if (TGForm* front = main_->ActiveChildWindow(); front != nullptr && !MessageBoxShowing())
    Children.ActiveChild = front;
}

void QtDocumentWindow::DocumentCompiled() {
  // The windows the document showed were drawn before its equations were
  // compiled; they show what they hold now.
  for (ChildWindowBase* child : Children.ChildWindows) {
    auto* form = dynamic_cast<TGForm*>(child);
    if (form == nullptr || !form->isVisible()) continue;
    form->update();
    if (auto* view = qobject_cast<QAbstractScrollArea*>(form->widget())) view->viewport()->update();
    else if (form->widget() != nullptr) form->widget()->update();
  }
  if (auto* window = dynamic_cast<TGForm*>(Children.ActiveChild)) {
    window->raise();
    if (window->mdiArea() != nullptr) window->mdiArea()->setActiveSubWindow(window);
  }
  if (QPlainTextEdit* editor = EquationsEditorWidget()) editor->document()->clearUndoRedoStacks();
}

void QtDocumentWindow::DocumentNameChanged() {
  main_->setCaption({});
  if (QAction* save = main_->Command(QStringLiteral("Save1"))) save->setText(FromZolText(SaveItemCaption()));
}

void QtDocumentWindow::RecentFilesChanged() { main_->FixFileNameList(); }

int32_t QtDocumentWindow::AskSaveChanges(const std::string& question) {
  // Nobody is there to answer; nothing is dropped unasked.
  if (RunState.SilentMode) return kButtonCancel;
  QMessageBox box(QMessageBox::Question, FromZolText(GetMessageText(kMsgFileChangedCaption)), FromZolText(question),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, main_);
  box.setObjectName(QStringLiteral("SaveChangesBox"));
  switch (box.exec()) {
    case QMessageBox::Yes: return kButtonYes;
    case QMessageBox::No: return kButtonNo;
    default: return kButtonCancel;
  }
}

bool QtDocumentWindow::AskOpenFileName(const fs::path& startFolder, fs::path& file) {
  if (RunState.SilentMode) return false;
  QFileDialog dialog(main_, QStringLiteral("Open ZOL file"), FileDialogStart(PathText(startFolder)));
  dialog.setObjectName(QStringLiteral("OpenZOLDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters(FilterList(kOpenFilters, std::size(kOpenFilters)));
  dialog.setDefaultSuffix(QStringLiteral("ZOL"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  file = PathOf(dialog.selectedFiles().first());
  return true;
}

bool QtDocumentWindow::AskSaveAsFileName(SaveAsRequestRec& request) {
  if (RunState.SilentMode) return false;
  fs::path start = request.fileName.is_absolute() ? request.fileName : request.startFolder / request.fileName;
  QFileDialog dialog(main_, QStringLiteral("Save As"));
  dialog.setObjectName(QStringLiteral("SaveDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  const QStringList filters = FilterList(kSaveFilters, std::size(kSaveFilters));
  dialog.setNameFilters(filters);
  const int index = std::clamp(request.filterIndex, 1, 4) - 1;
  dialog.selectNameFilter(filters[index]);
  dialog.setDefaultSuffix(QString::fromLatin1(kSaveSuffixes[index]));
  // A name typed without extension takes the file type chosen.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, filters](const QString& filter) {
    const qsizetype k = filters.indexOf(filter);
    if (k >= 0) dialog.setDefaultSuffix(QString::fromLatin1(kSaveSuffixes[k]));
  });
  dialog.setDirectory(FileDialogStart(PathText(request.startFolder)));
  if (!request.fileName.empty()) dialog.selectFile(PathText(start));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  request.chosen = PathOf(dialog.selectedFiles().first());
  return true;
}

void QtDocumentWindow::EndProgram() {
  CompileState.DisposeLibraryRoutines = true;
  ::ClearAll();
  // The macro window goes with the program, after its own save question.
  delete MacroWindow;
  for (ChildWindowBase* window : Children.ChildWindows) {
    if (window != nullptr && window->shown) window->Hide();
  }
  main_->close();
}
