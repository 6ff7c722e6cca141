// The File menu: documents, printing, libraries, textbooks, macro files and
// distributable programs, Exit, and the recently used documents.
#include <QFileDialog>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>

#include "documents/MacroRecorder.h"
#include "documents/ui/MacroCommandServicesQt.h"
#include "documents/ui/MacroWindow.h"
#include "documents/ui/PrintDlg.h"
#include "foundation/FileLookup.h"
#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Preferences.h"
#include "frame/DocumentCommands.h"
#include "frame/RecentFiles.h"
#include "frame/ui/AutoSaveDlg.h"
#include "frame/ui/DocumentWindowServicesQt.h"
#include "frame/ui/LibraryCommands.h"
#include "frame/ui/TextbookMenu.h"
#include "frame/ui/MainWindow.h"
#include "frame/ui/WindowPrintersQt.h"
#include "platform/qt/FileDialogFolder.h"
#include "platform/qt/QtPlatform.h"

namespace {

// The menu's own items (separators included); the recent files follow.
constexpr int kFixedFileItems = 16;
// The macro window's client height.
constexpr int kMacroClientHeight = 86;

QMenu* FileMenu(const TZOL_D* window) { return window->findChild<QMenu*>(QStringLiteral("File1")); }

}  // namespace

void TZOL_D::BuildFileMenu() {
  constexpr uint32_t kBlocked = kBlockedWhileCalculating;
  QMenu* file = AddMenu("File1", "&File", kHelpFileMenu);
  // New and Open take the desktop's standard keys, having none of their own.
  AddCommand(file, "Open1", "&Open...", QKeySequence(QKeySequence::Open), kHelpOpen, kBlocked);
  AddCommand(file, "New1", "&New", QKeySequence(QKeySequence::New), kHelpNew, kBlocked);
  AddCommand(file, "Merge1", "&Merge...", QKeySequence(), kHelpMerge, kBlocked);
  AddCommand(file, "Save1", "&Save", QKeySequence(Qt::CTRL | Qt::Key_S), kHelpSave);
  AddCommand(file, "SaveAs1", "Save &As...", QKeySequence(), kHelpSaveAs);
  file->addSeparator();
  // Print compiles the equations first.
  AddCommand(file, "Print1", "&Print...", QKeySequence(Qt::CTRL | Qt::Key_P), kHelpPrint, kBlocked);
  AddCommand(file, "PrintSetup1", "P&rint Setup...", QKeySequence(), kHelpPrintSetup);
  file->addSeparator();
  AddCommand(file, "LoadLibrary1", "&Load Library", QKeySequence(), kHelpLoadLibrary, kBlocked);
  AddCommand(file, "LoadTextbook1", "Load &Textbook", QKeySequence(), kHelpTextbooks, kBlocked);
  file->addSeparator();
  AddCommand(file, "StandAlone1", "Make Distributable Program", QKeySequence(), kHelpDistributable, kBlocked);
  // The menu reads "Open or Create Macro", or "Close Macro" while recording,
  // from the moment it opens (File1Click); it starts as it will read then.
  AddCommand(file, "MakeMacro1", "Open or Create Macro", QKeySequence(), kHelpMacroFiles);
  file->addSeparator();
  AddCommand(file, "Exit1", "E&xit", QKeySequence(Qt::CTRL | Qt::Key_Q), kHelpExit, kBlocked);

  // The document commands reach the windows, and the macro commands the
  // Calculate menu, through these two.
  new QtDocumentWindow(this);
  new QtMacroCommands(this);
  InstallWindowPrinters();

  ConnectCommand(QStringLiteral("File1"), [this] { File1Click(); });
  ConnectCommand(QStringLiteral("New1"), [] { New1Click(); });
  ConnectCommand(QStringLiteral("Print1"), [this] { Print1Click(this); });
  ConnectCommand(QStringLiteral("PrintSetup1"), [this] { PrintSetup1Click(this); });
  ConnectCommand(QStringLiteral("Open1"), [] { Open1Click(); });
  ConnectCommand(QStringLiteral("Save1"), [] { Save1Click(); });
  ConnectCommand(QStringLiteral("SaveAs1"), [] { SaveAs1Click(); });
  ConnectCommand(QStringLiteral("MakeMacro1"), [this] { MakeMacro1Click(); });
  ConnectCommand(QStringLiteral("Merge1"), [this] { Merge1Click(this); });
  ConnectCommand(QStringLiteral("LoadLibrary1"), [this] { LoadLibrary1Click(this); });
  ConnectCommand(QStringLiteral("LoadTextbook1"), [this] { LoadTextbook1Click(this); });
  ConnectCommand(QStringLiteral("StandAlone1"), [this] { StandAlone1Click(); });
  InstallTextbookMenu(this);
  ConnectCommand(QStringLiteral("AutoSaveTimer"), [this] { AutoSaveTimerTimer(this, AutoSaveTimer()); });
  ConnectCommand(QStringLiteral("Exit1"), [this] { Exit1Click(); });
}

void TZOL_D::Exit1Click() { ::Exit1Click(); }

void TZOL_D::File1Click() {
  if (QAction* save = Command(QStringLiteral("Save1"))) {
    save->setCheckable(true);
    save->setChecked(RunState.DocumentSaved);
  }
  const bool distributable = RunState.DistributableMode;
  for (const char* name : {"Open1", "New1", "Merge1", "StandAlone1", "Save1", "SaveAs1", "LoadLibrary1"}) {
    SetCommandRule(QLatin1String(name), !distributable);
  }
  SetCommandRule(QStringLiteral("MakeMacro1"), !distributable);
  QAction* macro = Command(QStringLiteral("MakeMacro1"));
  if (RunState.MacroRecording) {
    macro->setText(FromZolText(GetMessageText(kMsgCloseMacroItem)));
    SetCommandRule(QStringLiteral("StandAlone1"), false);
    SetCommandRule(QStringLiteral("LoadTextbook1"), false);
  } else {
    macro->setText(FromZolText(GetMessageText(kMsgOpenMacroItem)));
    if (!distributable) SetCommandRule(QStringLiteral("StandAlone1"), true);
    SetCommandRule(QStringLiteral("LoadTextbook1"), true);
  }
}

void TZOL_D::FixFileNameList() {
  QMenu* file = FileMenu(this);
  if (file == nullptr) return;
  QList<QAction*> items = file->actions();
  // Everything after the separator that opens the recent items goes.
  for (int i = kFixedFileItems + 1; i < items.size(); ++i) {
    file->removeAction(items[i]);
    items[i]->deleteLater();
  }
  items = file->actions();
  if (Preferences.RecentFileCount > 0) {
    if (items.size() == kFixedFileItems) file->addSeparator();
    const int32_t count = static_cast<int32_t>(MainDocument.RecentFiles.size());
    for (const RecentFileItemRec& entry : RecentFileItems()) {
      auto* item = new QAction(FromZolText(entry.caption), file);
      item->setObjectName(QStringLiteral("RecentFile%1").arg(count - entry.tag));
      const int32_t tag = RunState.DistributableMode ? count - 1 - entry.tag : entry.tag;
      item->setData(tag);
      connect(item, &QAction::triggered, this, [this, tag] {
        if (RunState.DistributableMode) OpenEmbeddedItem(tag + 1);
        else OpenFileItem(tag);
      });
      file->addAction(item);
    }
  } else if (items.size() > kFixedFileItems) {
    file->removeAction(items.last());
    items.last()->deleteLater();
  }
}

void TZOL_D::MakeMacro1Click() {
  if (RunState.MacroRecording || MacroWindow != nullptr) {
    delete MacroWindow;
    RunState.MacroRecording = false;
    return;
  }
  const QString start = Program.ProgramDirWritable && Program.FolderList.size() > 2
                            ? QString::fromStdString(Program.FolderList[2].string())
                            : QString();
  QFileDialog dialog(this, QStringLiteral("Enter filename of new or existing macro file"), FileDialogStart(start));
  dialog.setObjectName(QStringLiteral("GetMacroName"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // The chosen file is read, not written: it is written only when the
  // window closes, after its own question.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setNameFilters({QStringLiteral("ZOL Macro Files (*.zmf *.ZMF)"), QStringLiteral("Text Files (*.txt *.TXT)"),
                         QStringLiteral("All Files (*)")});
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  CreateMacroWindow(std::filesystem::path(dialog.selectedFiles().first().toStdString()));
}

void TZOL_D::CreateMacroWindow(const std::filesystem::path& chosen) {
  delete MacroWindow;
  auto* window = new TMacroWindow;
  MdiArea()->addSubWindow(window);
  StartMacroRecording(chosen);
  window->setWindowTitle(FromZolText(MacroWindowCaption()));
  // Along the bottom of the client area, as wide as it.
  const QRect client = MdiArea()->viewport()->rect();
  // Tall enough for both buttons at any scale: Help sits 40 pixels below
  // Play, which sits a quarter of the free height down.
  const int button = window->PlayB->sizeHint().height();
  const int clientHeight = std::max(kMacroClientHeight, (4 * (40 + button) - button + 2) / 3 + 4);
  const int height = std::min(clientHeight + window->ContentFrame().height(), client.height());
  window->setGeometry(0, std::max(client.height() - height, 0), std::max(client.width() - 4, 100), height);
  if (auto* equations = dynamic_cast<QWidget*>(Children.ChildWindows[kEquationsSlot])) {
    if (equations->geometry().bottom() > window->y()) {
      equations->resize(equations->width(), std::max(window->y() - equations->y(), 0));
    }
  }
  window->ShowInFront();
}
