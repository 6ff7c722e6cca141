// The main window of a distributable program: its embedded documents in the
// File menu, what each document lets its user see and use, its start-up
// message and its Help items.
#include <QMdiArea>
#include <QMenu>
#include <QMessageBox>

#include "foundation/DistributableTrailer.h"
#include "documents/EmbeddedDocuments.h"
#include "documents/ui/StandAloneDlg.h"
#include "foundation/ErrorStream.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Preferences.h"
#include "foundation/TextFiles.h"
#include "foundation/UserAbort.h"
#include "frame/ChildWindows.h"
#include "frame/DocumentCommands.h"
#include "frame/ui/AddHelpDlg.h"
#include "frame/ui/EquationForm.h"
#include "foundation/ui/GForm.h"
#include "frame/ui/MainWindow.h"
#include "frame/ui/OwnerDrawMemo.h"
#include "language/CompileDriver.h"
#include "language/CompileState.h"
#include "language/ProblemDisposal.h"
#include "frame/MenuRules.h"
#include "platform/qt/QtPlatform.h"

namespace {

// The Help menu's own items; a distributable program's follow them.
constexpr int kOwnHelpItems = 6;

}  // namespace

void TZOL_D::ListEmbeddedDocuments() {
  // The list is kept oldest first, so the first document goes last.
  MainDocument.RecentFiles.clear();
  const int32_t count = EmbeddedDocumentCount();
  for (int32_t k = count; k >= 1; --k) MainDocument.RecentFiles.push_back(PathFromZolText(EmbeddedDocumentTitle(k)));
  Preferences.RecentFileCount = static_cast<int16_t>(count);
}

bool TZOL_D::OpenEmbeddedItem(int32_t k) {
  const bool opened = OpenEmbeddedDocument(k);
  if (!opened) {
    if (ErrCode > 0 && !RunState.SilentMode) ShowMessageKind(GetMessageText(ErrCode), kKindError, true);
    return false;
  }
  ApplyEmbeddedWindows();
  BuildStdAloneHelpMenu();
  LastCaption.clear();
  setCaption("");
  CompileOpenedDocument();
  ApplyDistributablePermissions();
  if (Children.ActiveChild != nullptr) {
    if (auto* form = dynamic_cast<QWidget*>(Children.ActiveChild)) form->update();
  }
  return true;
}

void TZOL_D::ApplyEmbeddedWindows() {
  if (TEquationForm* equations = EquationForm()) {
    equations->Memo->setReadOnly(DocumentAllows(kEquationsReadOnly));
    if (!DocumentAllows(kEquationsVisible)) equations->Hide();
  }
  if (!DocumentAllows(kFormattedVisible) && Children.ChildWindows[kFormattedSlot] != nullptr) {
    Children.ChildWindows[kFormattedSlot]->Hide();
  }
  if (DocumentAllows(kDiagramForemost)) ShowChildSlot(kDiagramSlot);
  if (DocumentAllows(kMaximizeWindows)) {
    if (QMdiSubWindow* front = mdiArea_->activeSubWindow()) {
      if (front->isVisible()) front->showMaximized();
    }
  }
}

void TZOL_D::ApplyDistributablePermissions() {
  if (!RunState.DistributableMode) return;
  const bool tables = DocumentAllows(kAllowTables) || DocumentAllows(kAllowLookup);
  if (QMenu* menu = findChild<QMenu*>(QStringLiteral("Tables1"))) menu->menuAction()->setEnabled(tables);
  if (QMenu* menu = findChild<QMenu*>(QStringLiteral("Plot1"))) menu->menuAction()->setEnabled(DocumentAllows(kAllowPlots));
  // Lookup tables belong with the plots here: a document that may not plot
  // keeps its Lookup window closed.
  if (!DocumentAllows(kAllowPlots) && Children.ChildWindows[kLookupSlot] != nullptr) ReleaseChildSlot(kLookupSlot);
  ApplyMenuRules(WindowsMenuRules(MenuState()));
}

void TZOL_D::ShowStartupMessage() {
  const DistributableTrailerRec trailer = CurrentTrailer();
  if (!trailer.ShowMessage || RunState.SilentMode) return;
  if (RunState.UnattendedRun) {
    WriteToErrorStream(trailer.Message, StreamSeverity::Note);
    return;
  }
  QMessageBox box(this);
  box.setObjectName(QStringLiteral("StdAloneMessage"));
  box.setWindowTitle(QString::fromStdString(Program.ProgramFileName.filename().string()));
  box.setText(FromZolText(trailer.Message));
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
}

void TZOL_D::BuildStdAloneHelpMenu() {
  if (helpMenu_ == nullptr || !RunState.DistributableMode) return;
  const QList<QAction*> items = helpMenu_->actions();
  for (int i = kOwnHelpItems; i < items.size(); ++i) {
    helpMenu_->removeAction(items[i]);
    items[i]->deleteLater();
  }
  const DistributableTrailerRec trailer = CurrentTrailer();
  if (trailer.ShowMessage) {
    QAction* message = helpMenu_->addAction(QStringLiteral("View startup message"));
    message->setObjectName(QStringLiteral("StdAloneMessageItem"));
    connect(message, &QAction::triggered, this, [this] { ShowStartupMessage(); });
  }
  if (RunState.DocumentIndex < 1 || RunState.DocumentIndex > trailer.DocumentCount ||
      trailer.HelpFiles[RunState.DocumentIndex - 1].empty()) {
    return;
  }
  std::string title = trailer.MenuTexts[RunState.DocumentIndex - 1];
  title = title.substr(title.rfind('\\') == std::string::npos ? 0 : title.rfind('\\') + 1);
  auto* help = new QAction(QStringLiteral("Help for ") + FromZolText(title), helpMenu_);
  help->setObjectName(QStringLiteral("StdAloneHelpItem"));
  connect(help, &QAction::triggered, this, [this] { ShowStdAloneHelp(); });
  const QList<QAction*> now = helpMenu_->actions();
  helpMenu_->insertAction(now.size() > kOwnHelpItems ? now[kOwnHelpItems] : nullptr, help);
}

void TZOL_D::ShowStdAloneHelp() {
  const std::filesystem::path file = StdAloneHelpFile();
  std::error_code error;
  if (file.empty() || !std::filesystem::exists(file, error)) {
    ErrParam[1] = ZolTextFromPath(file);
    ShowMessageKind(GetMessageText(kMsgFileNotFound), kKindWarning, true);
    return;
  }
  ShowHelpWindow(this, file, EmbeddedDocumentTitle(RunState.DocumentIndex));
}

void TZOL_D::StandAlone1Click() {
  DisposeCompiled();
  CompileIfNeeded(false);
  if (TEquationForm* equations = EquationForm()) equations->Memo->document()->clearUndoRedoStacks();
  TStandAloneDlg dialog(this);
  dialog.FormActivate();
  dialog.exec();
}
