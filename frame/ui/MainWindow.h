// The main window: the multiple-document frame that owns the menus, the tool
// bar and every child window. Its creation sets up the program; every event
// passes its message filter, and its idle turn enables the tool buttons for
// the active child window. The commands live in one file per menu group.
#pragma once

#include <QHash>
#include <QKeySequence>
#include <QMainWindow>
#include <QPointer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/ChildWindows.h"
#include "frame/ui/FrameWindows.h"

class MainDriverWindows;
class QAction;
class QKeyEvent;
class QMdiArea;
class QMenu;
class QTimer;
class QToolBar;
class TGForm;

class TZOL_D : public QMainWindow {
  Q_OBJECT
 public:
  // The creation steps: program set-up, menus, tool bar, the fixed windows,
  // the message filter and the idle handler.
  explicit TZOL_D(QWidget* parent = nullptr);
  ~TZOL_D() override;

  // False when the program-wide set-up failed (no readable defaults) and the
  // program must end.
  bool Initialized = false;

  bool DDEPlaying = false;
  std::string LastCaption;
  std::string TextbookFile, TextbookHelpFile, TextbookHelpCaption;
  int32_t InsertColumnIndex = 0;

  QMdiArea* MdiArea() const { return mdiArea_; }
  QToolBar* Speedbar() const { return speedbar_; }
  QTimer* AutoSaveTimer() const { return autoSaveTimer_; }

  // A menu command or tool button by its component name ("Solve1",
  // "SolveButton1"); nullptr when there is none.
  QAction* Command(const QString& name) const;
  // Gives a command its handler; until then it is shown disabled. The same
  // handler runs from the menu, the shortcut and the tool button.
  void ConnectCommand(const QString& name, std::function<void()> handler);
  // Runs a command as the menu would; nothing happens when it has no handler,
  // or while a calculation runs and the command may not interrupt it.
  void RunCommand(const QString& name);
  // Whether a command has its handler.
  bool HasHandler(const QString& name) const { return handlers_.contains(name); }

  // One idle turn: remembers the active child window and enables the tool
  // buttons for it.
  void Idle();
  // The message filter; true when the event was handled here.
  bool CheckMessage(QObject* receiver, QEvent* event);
  void SetHelpFile();
  void setCaption(const std::string& fileName);
  void MarkChanged();
  // Both kept for the commands that call them; neither has any effect.
  void DoingCalcsMenuControl() {}
  void doWindowControl(int32_t tag) {}

  // The child window that is active in the frame, or nullptr.
  TGForm* ActiveChildWindow() const;
  // Adds a child window to the frame, hidden.
  void AddChildWindow(TGForm* window);

  // Commands of this module.
  void Exit1Click();
  // The Calculate menu.
  void Calculate1Click();
  void CheckFormat1Click();
  void Solve1Click();
  void MinMax1Click();
  void UncertaintyPropagation1Click();
  void CheckUnitsClick();
  void UpdateGuesses1Click();
  void ResetGuesses1Click();
  // The File menu's own work: its enabling when it opens, the recent-file
  // items, and the macro window.
  void File1Click();
  void FixFileNameList();
  void MakeMacro1Click();
  void CreateMacroWindow(const std::filesystem::path& chosen);
  void EditCommandClick(EditCommand command);
  void ShowChildSlot(int32_t slot);
  void Equations1Click() { ShowChildSlot(kEquationsSlot); }
  void DiagramWindow1Click();
  // The Diagram Window sub-menu of the hot areas' windows, and its click.
  void BuildDiagramWindowList();
  void ShowDiagramWindow(int32_t tag);
  void Tile1Click();
  void Edit1Click();
  void Search1Click();
  void Find1Click();
  void Replace1Click();
  void Next1Click();
  void Cascade1Click();
  // The Options, Tables and Plots menus open.
  void Options1Click();
  void Tables1Click();
  void Plot1Click();
  // The Options and Help commands.
  void FunctionInfo1Click();
  void UnitConversionInfo1Click();
  void Constants1Click();
  void UnitSystem1Click();
  void StopCriteria1Click();
  void HelpIndex1Click();
  void ZOLManualAcrobat1Click();
  void AboutZOL1Click();

  // A distributable program: its documents listed in the File menu, the
  // embedded document K opened with what it allows, its start-up message and
  // its Help items.
  void ListEmbeddedDocuments();
  bool OpenEmbeddedItem(int32_t k);
  void ApplyEmbeddedWindows();
  void ApplyDistributablePermissions();
  void ShowStartupMessage();
  void BuildStdAloneHelpMenu();
  void ShowStdAloneHelp();
  void StandAlone1Click();

  // Enables or disables a command by a rule of its menu; a command without a
  // handler stays disabled, and one that may not interrupt a calculation is
  // disabled while one runs.
  void SetCommandRule(const QString& name, bool enabled);
  // Applies the result of a menu's rules: enabling and captions.
  void ApplyMenuRules(const std::vector<struct MenuItemStateRec>& items);
  // What the menus' rules read of the windows.
  struct MenuStateRec MenuState() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Flags of a command.
  enum : uint32_t {
    kBlockedWhileCalculating = 1,  // starts a calculation or a compile, or clears, opens or closes the document
  };
  QMenu* AddMenu(const char* name, const char* caption, int32_t helpTopic);
  QAction* AddCommand(QMenu* menu, const char* name, const char* caption, const QKeySequence& key = {},
                      int32_t helpTopic = 0, uint32_t flags = 0);
  // A tool button that runs the menu command Runs.
  QAction* AddToolButton(const char* name, const char* hint, int32_t picture, const char* runs);
  void ApplyCommandState(QAction* action);
  void RefreshCommandStates();
  void ScheduleIdle();
  void OpenMenu(QMenu* menu);
  // Runs every menu's opening rules, so that a shortcut finds its item
  // enabled exactly when the opened menu would show it so.
  void RefreshMenuRules();

  void BuildFileMenu();
  void BuildEditMenu();
  void BuildSearchMenu();
  void BuildOptionsMenu();
  void BuildCalculateMenu();
  void BuildTablesMenu();
  void BuildPlotsMenu();
  void BuildWindowsMenu();
  void BuildHelpMenu();
  void BuildSpeedbar();
  void CreateFixedWindows();
  void CheckManualItem();
  void Window1Click();
  // The keys that act on the diagram window; true when one did.
  bool DiagramKey(QObject* receiver, QKeyEvent* key);
  void IdleToolButtons(ChildWindowBase* active);
  void UpdateUnitSystemPicture();

  bool IsBuilt(const QAction* action) const;
  uint32_t FlagsOf(const QAction* action) const;

  // What the compile and solve drivers ask of the windows.
  std::unique_ptr<MainDriverWindows> driverWindows_;
  QHash<QString, std::function<void()>> handlers_;
  QHash<QString, QString> toolTargets_;  // tool button -> the menu command it runs
  QMdiArea* mdiArea_ = nullptr;
  QToolBar* speedbar_ = nullptr;
  QTimer* autoSaveTimer_ = nullptr;
  QMenu* helpMenu_ = nullptr;
  int helpMenuOwnItems_ = 0;
  int unitSystemPicture_ = -1;
  bool idlePending_ = false;
  // The last key or mouse input was the mouse's: a menu choice made with it.
  bool lastInputWasMouse_ = false;
};

// A tool-bar picture by its number in the tool bar's image list.
class QIcon;
QIcon SpeedbarPicture(int32_t picture);
