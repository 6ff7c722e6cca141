// The File menu: documents, printing, libraries, textbooks, macro files and
// distributable programs, and Exit.
#include <QMenu>

#include "foundation/ResetProblemData.h"
#include "foundation/ui/MainWindow.h"

void TZOL_D::BuildFileMenu() {
  constexpr uint32_t kBlocked = kBlockedWhileCalculating;
  QMenu* file = AddMenu("File1", "&File", 14);
  AddCommand(file, "Open1", "&Open...", QKeySequence(), 13, kBlocked);
  AddCommand(file, "New1", "&New", QKeySequence(), 169, kBlocked);
  AddCommand(file, "Merge1", "&Merge...", QKeySequence(), 15, kBlocked);
  AddCommand(file, "Save1", "&Save", QKeySequence(Qt::CTRL | Qt::Key_S), 16);
  AddCommand(file, "SaveAs1", "Save &As...", QKeySequence(), 17);
  file->addSeparator();
  // Print compiles the equations first.
  AddCommand(file, "Print1", "&Print...", QKeySequence(Qt::CTRL | Qt::Key_P), 18, kBlocked);
  AddCommand(file, "PrintSetup1", "P&rint Setup...", QKeySequence(), 19);
  file->addSeparator();
  AddCommand(file, "LoadLibrary1", "&Load Library", QKeySequence(), 20, kBlocked);
  AddCommand(file, "LoadTextbook1", "Load &Textbook", QKeySequence(), 192, kBlocked);
  file->addSeparator();
  AddCommand(file, "StandAlone1", "Make Distributable Program", QKeySequence(), 187, kBlocked);
  AddCommand(file, "MakeMacro1", "Open or Create Macro File", QKeySequence(), 221);
  file->addSeparator();
  AddCommand(file, "Exit1", "E&xit", QKeySequence(Qt::CTRL | Qt::Key_Q), 21, kBlocked);
  ConnectCommand(QStringLiteral("Exit1"), [this] { Exit1Click(); });
}

void TZOL_D::Exit1Click() {
  Exiting = true;
  DisposeLibraryRoutines = true;
  ClearAll();
  for (ChildWindowBase* window : ChildWindows) {
    if (window != nullptr && window->shown) window->Hide();
  }
  close();
}
