// The Edit and Search menus. The main window edits nothing itself: each edit
// command goes to the active child window's own operation.
#include <QMenu>

#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "frame/EditMenuRules.h"
#include "frame/MainWindowState.h"
#include "frame/ui/EquationForm.h"
#include "frame/ui/FindDialogs.h"
#include "foundation/ui/GForm.h"
#include "frame/ui/MainWindow.h"
#include "frame/ui/OwnerDrawMemo.h"
#include "platform/Platform.h"
#include "platform/qt/QtPlatform.h"
#include "tables/ui/InsertArrayDlg.h"

void TZOL_D::BuildEditMenu() {
  QMenu* edit = AddMenu("Edit1", "&Edit", kHelpEditMenu);
  AddCommand(edit, "Undo1", "&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z), kHelpUndo);
  edit->addSeparator();
  AddCommand(edit, "Cut1", "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X), kHelpCut);
  AddCommand(edit, "Copy1", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C), kHelpCopy);
  AddCommand(edit, "Paste1", "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V), kHelpPaste);
  AddCommand(edit, "Clear1", "&Delete", QKeySequence(), kHelpDelete);
  AddCommand(edit, "SelectAll1", "Select &All", QKeySequence(Qt::CTRL | Qt::Key_A), kHelpSelectAll);
  edit->addSeparator();
  // Insert/Modify Array compiles the equations first.
  AddCommand(edit, "InsertModifyArray1", "Insert/Modify Array", QKeySequence(), kHelpInsertArray, kBlockedWhileCalculating);

  const std::pair<const char*, EditCommand> routed[] = {
      {"Undo1", EditCommand::Undo},   {"Cut1", EditCommand::Cut},       {"Copy1", EditCommand::Copy},
      {"Paste1", EditCommand::Paste}, {"Clear1", EditCommand::Delete}, {"SelectAll1", EditCommand::SelectAll},
  };
  for (auto [name, command] : routed) {
    ConnectCommand(QLatin1String(name), [this, command = command] { EditCommandClick(command); });
  }
  ConnectCommand(QStringLiteral("InsertModifyArray1"), [this] {
    // The written lines break at the width of the Equations window's text.
    const TEquationForm* form = EquationForm();
    InsertModifyArray1Click(this, form != nullptr ? form->Memo->viewport()->width() : 600);
  });
  ConnectCommand(QStringLiteral("Edit1"), [this] { Edit1Click(); });
}

void TZOL_D::Edit1Click() {
  EditContextRec context;
  if (Children.ActiveChild != nullptr) {
    context.tag = Children.ActiveChild->Tag;
    context.state.hasSelection = Children.ActiveChild->HasSelection();
    context.state.clipboardText = Children.ActiveChild->PasteAvailable();
    Children.ActiveChild->FillEditState(context.state);
  }
  context.distributable = RunState.DistributableMode;
  context.shiftHeld = ThePlatform().KeyIsDown(PlatformKey::Shift);
  EditMenuRec menu;
  for (int32_t i = 0; i < kEditItemCount; ++i) {
    if (const QAction* action = Command(QLatin1String(kEditItemNames[i]))) {
      const QVariant rule = action->property("zolRule");
      menu.items[i] = {!rule.isValid() || rule.toBool(), ToZolText(action->text())};
    }
  }
  ApplyEditMenuRules(context, menu);
  for (int32_t i = 0; i < kEditItemCount; ++i) {
    const QString name = QLatin1String(kEditItemNames[i]);
    if (QAction* action = Command(name)) action->setText(FromZolText(menu.items[i].caption));
    SetCommandRule(name, menu.items[i].enabled);
  }
  if (menu.toolButtonsFollow) {
    SetCommandRule(QStringLiteral("Cutbutton1"), menu.items[kCutItem].enabled);
    SetCommandRule(QStringLiteral("CopyButton1"), menu.items[kCopyItem].enabled);
    SetCommandRule(QStringLiteral("PasteButton1"), menu.items[kPasteItem].enabled);
  }
}

void TZOL_D::BuildSearchMenu() {
  QMenu* search = AddMenu("Search1", "&Search", kHelpSearchMenu);
  AddCommand(search, "Find1", "&Find", QKeySequence(Qt::Key_F10), kHelpFind);
  AddCommand(search, "Replace1", "&Replace", QKeySequence(Qt::Key_F11), kHelpReplace);
  AddCommand(search, "Next1", "&Next", QKeySequence(Qt::Key_F12), kHelpFindNext);
  ConnectCommand(QStringLiteral("Search1"), [this] { Search1Click(); });
  ConnectCommand(QStringLiteral("Find1"), [this] { Find1Click(); });
  ConnectCommand(QStringLiteral("Replace1"), [this] { Replace1Click(); });
  ConnectCommand(QStringLiteral("Next1"), [this] { Next1Click(); });
}

void TZOL_D::Search1Click() {
  const int32_t tag = ActiveTag();
  const bool searchable = (tag == kEquationsTag || tag == kResidualsTag) && !MainWindowState.Calculating;
  SetCommandRule(QStringLiteral("Find1"), searchable);
  SetCommandRule(QStringLiteral("Next1"), searchable);
  SetCommandRule(QStringLiteral("Replace1"), searchable && tag == kEquationsTag);
}

void TZOL_D::Find1Click() {
  if (Children.ActiveChild == nullptr || FrameWindows.FindDialog == nullptr) return;
  FrameWindows.FindDialog->WindowTag = Children.ActiveChild->Tag;
  FrameWindows.FindDialog->exec();
  MainWindowState.LastSearchFind = true;
  MainWindowState.LastSearchReplace = false;
}

void TZOL_D::Replace1Click() {
  if (FrameWindows.ReplaceDialog == nullptr) return;
  MainWindowState.LastSearchFind = false;
  MainWindowState.LastSearchReplace = true;
  FrameWindows.ReplaceDialog->exec();
}

void TZOL_D::Next1Click() {
  const int32_t tag = ActiveTag();
  if (tag == kEquationsTag) {
    TEquationForm* form = EquationForm();
    if (form == nullptr) return;
    if (MainWindowState.LastSearchFind && FrameWindows.FindDialog != nullptr)
      form->Find(FrameWindows.FindDialog->FindText, FrameWindows.FindDialog->SearchOptions);
    else if (MainWindowState.LastSearchReplace && FrameWindows.ReplaceDialog != nullptr)
      form->Replace(*FrameWindows.ReplaceDialog, FrameWindows.ReplaceDialog->ReplaceAllMode);
  } else if (tag == kResidualsTag && FrameWindows.FindDialog != nullptr && FrameWindows.ResidualsFind) {
    bool firstSearch = false;
    FrameWindows.ResidualsFind(FrameWindows.FindDialog->FindText, true, firstSearch, false,
                               FrameWindows.FindDialog->SearchOptions & kSearchMatchCase);
  }
}

void TZOL_D::EditCommandClick(EditCommand command) {
  ChildWindowBase* active = ActiveChildWindow();
  if (active != nullptr) active->DoEditCommand(command);
}
