// The Edit and Search menus. The main window edits nothing itself: each edit
// command goes to the active child window's own operation.
#include <QMenu>

#include "foundation/ui/GForm.h"
#include "foundation/ui/MainWindow.h"

void TZOL_D::BuildEditMenu() {
  QMenu* edit = AddMenu("Edit1", "&Edit", 23);
  AddCommand(edit, "Undo1", "&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z), 24);
  edit->addSeparator();
  AddCommand(edit, "Cut1", "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X), 25);
  AddCommand(edit, "Copy1", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C), 26);
  AddCommand(edit, "Paste1", "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V), 27);
  AddCommand(edit, "Clear1", "&Delete", QKeySequence(), 28);
  AddCommand(edit, "SelectAll1", "Select &All", QKeySequence(Qt::CTRL | Qt::Key_A), 29);
  edit->addSeparator();
  // Insert/Modify Array compiles the equations first.
  AddCommand(edit, "InsertModifyArray1", "Insert/Modify Array", QKeySequence(), 220, kBlockedWhileCalculating);

  const std::pair<const char*, EditCommand> routed[] = {
      {"Undo1", EditCommand::Undo},   {"Cut1", EditCommand::Cut},       {"Copy1", EditCommand::Copy},
      {"Paste1", EditCommand::Paste}, {"Clear1", EditCommand::Delete}, {"SelectAll1", EditCommand::SelectAll},
  };
  for (auto [name, command] : routed) {
    ConnectCommand(QLatin1String(name), [this, command = command] { EditCommandClick(command); });
  }
}

void TZOL_D::BuildSearchMenu() {
  QMenu* search = AddMenu("Search1", "&Search", 30);
  AddCommand(search, "Find1", "&Find", QKeySequence(Qt::Key_F10), 31);
  AddCommand(search, "Replace1", "&Replace", QKeySequence(Qt::Key_F11), 32);
  AddCommand(search, "Next1", "&Next", QKeySequence(Qt::Key_F12), 33);
}

void TZOL_D::EditCommandClick(EditCommand command) {
  ChildWindowBase* active = ActiveChildWindow();
  if (active != nullptr) active->DoEditCommand(command);
}
