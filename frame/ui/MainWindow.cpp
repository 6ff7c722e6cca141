#include "frame/ui/MainWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QColorDialog>
#include <QDialog>
#include <QIcon>
#include <QKeyEvent>
#include <QLocale>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <filesystem>

#include "diagram/ui/DiagramForm.h"
#include "documents/DocumentCommandHooks.h"
#include "documents/DocumentFiles.h"
#include "documents/ui/MacroWindow.h"
#include "documents/ui/PreviewDlg.h"
#include "foundation/CalcProgress.h"
#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Preferences.h"
#include "foundation/ProgramFolders.h"
#include "foundation/StringValues.h"
#include "foundation/TextFiles.h"
#include "foundation/UnitSettings.h"
#include "foundation/ui/DiagramFormBase.h"
#include "foundation/ui/GForm.h"
#include "foundation/ui/TitleWidth.h"
#include "frame/DocumentCommands.h"
#include "frame/IdleEnabling.h"
#include "frame/Initial.h"
#include "frame/MainWindowState.h"
#include "frame/RecentFiles.h"
#include "frame/ResetProblemData.h"
#include "frame/ui/AddHelpDlg.h"
#include "frame/ui/EquationForm.h"
#include "frame/ui/FatalErrorExit.h"
#include "frame/ui/FindDialogs.h"
#include "frame/ui/FuncInfoDlg.h"
#include "frame/ui/HelpWindow.h"
#include "frame/ui/MainWindowServices.h"
#include "frame/ui/OwnerDrawMemo.h"
#include "frame/ui/ProgressDlg.h"
#include "language/DriverWindows.h"
#include "language/NamedConstants.h"
#include "language/ProblemData.h"
#include "language/ProblemDisposal.h"
#include "language/UnitsTable.h"
#include "platform/Platform.h"
#include "platform/qt/QtPlatform.h"
#include "plots/PlotModel.h"
#include "plots/ui/PlotForm.h"
#include "results/ui/FormattedForm.h"
#include "results/ui/SolutionForm.h"
#include "tables/ParametricTables.h"

namespace {

constexpr int kNarrowScreenWidth = 700;

// The colour dialog's custom colours, as blue-green-red hex values.
constexpr const char* kCustomColours[16] = {"000000", "FF0000", "0000FF", "408000", "800080", "004080",
                                            "00FFFF", "00FF00", "008080", "FFFF80", "808080", "FF80FF",
                                            "C0C0C0", "800000", "808040", "4080FF"};

QColor FromBlueGreenRed(const char* hex) {
  const uint32_t value = static_cast<uint32_t>(std::stoul(hex, nullptr, 16));
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// Events after which the program's state may look different to the user, so
// that an idle turn should follow once the queue is empty.
bool WorthAnIdleTurn(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::FocusIn:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Close:
      return true;
    default:
      return false;
  }
}

}  // namespace

TZOL_D::TZOL_D(QWidget* parent) : QMainWindow(parent) {
  FrameWindows.ZOL_D = this;
  setObjectName(QStringLiteral("ZOL_D"));
  setProperty("helpTopic", kHelpIndex);

  // Step 1: the title. No application display name is set: the desktop
  // would append it to every caption, and ours already starts with it.
  // "[*]" is where the desktop shows its mark of a changed document; a
  // change may be marked before the first caption is made.
  setWindowTitle(FromZolText(MainWindowState.WindowTitle) + QStringLiteral("[*]"));
  // The program's icon, which every child window and dialog takes on.
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/toolbar/zol.svg")));
  setWindowIcon(QApplication::windowIcon());

  // Step 2: the colour dialog's custom colours.
  for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, FromBlueGreenRed(kCustomColours[i]));

  // Step 3: start values of other parts.
  Numbers.AutoFormatDigits = 4;
  MainDocument.Exiting = false;

  mdiArea_ = new QMdiArea(this);
  mdiArea_->setObjectName(QStringLiteral("MdiArea"));
  setCentralWidget(mdiArea_);
  BuildFileMenu();
  BuildEditMenu();
  BuildSearchMenu();
  BuildOptionsMenu();
  BuildCalculateMenu();
  BuildTablesMenu();
  BuildPlotsMenu();
  BuildWindowsMenu();
  BuildHelpMenu();
  BuildSpeedbar();

  // Steps 5 to 8: the main problem, the program folder, the remembered
  // folders and the program-wide tables.
  CreateMainProblem();
  LoadFolderList(ReadableUserFilePath("ZOL.DIR"));
  Initialized = InitializeProgram();

  // Step 9: the second-copy question is not to be asked again.
  if (MainWindowState.NoMultWarning && Program.ProgramDirWritable) {
    int32_t ioCode = 0;
    WriteTextFile(UserFilePath("ZOL.NWM"), "N\r\n", ioCode);
  }

  // Step 10.
  MainDocument.RecentFiles.clear();
  ClearStringConsts();

  // Step 11: the recent files (a distributable program lists its documents).
  if (RunState.DistributableMode) {
    SetCommandRule(QStringLiteral("NewTableButton1"), false);
    SetCommandRule(QStringLiteral("UnitSystemButton1"), false);
    ListEmbeddedDocuments();
    DocumentCommandHooks.OpenEmbeddedDocument = [this](int32_t k) { OpenEmbeddedItem(k); };
  } else {
    LoadRecentFiles();
  }
  FixFileNameList();

  // Steps 12 to 16.
  MainWindowState.LastSearchFind = false;
  MainWindowState.LastSearchReplace = false;
  InstallFatalErrorExit();
  // The rescue writes the open work under a name of its own in the current
  // folder; the user's file is left as the last save wrote it.
  SaveRescueDocument = [](const char* name) { return SaveDocument(name, false, false, false); };
  FoundationHooks.MessageBoxHook = KeepActiveChildNoneDuringBox;
  qApp->installEventFilter(this);
  connect(mdiArea_, &QMdiArea::subWindowActivated, this, [this] { ScheduleIdle(); });
  connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] { ScheduleIdle(); });
  SetHelpFile();
  MainWindowState.Calculating = false;
  DoingCalcsMenuControl();
  DDEPlaying = false;
  CompileState.DisposeLibraryRoutines = false;
  MainDocument.AutoSaveName.clear();

  // Step 17: the auto-save timer.
  autoSaveTimer_ = new QTimer(this);
  autoSaveTimer_->setObjectName(QStringLiteral("AutoSaveTimer"));
  const int32_t minutes = Preferences.AutoSaveMinutes;
  if (minutes >= 1 && !RunState.DistributableMode) autoSaveTimer_->start(minutes * 60000);
  connect(autoSaveTimer_, &QTimer::timeout, this, [this] { RunCommand(QStringLiteral("AutoSaveTimer")); });

  // Step 18: narrow screens lose three speed buttons.
  QScreen* screen = QApplication::primaryScreen();
  if (screen != nullptr && screen->geometry().width() < kNarrowScreenWidth) {
    for (const char* name : {"PlotWindowButton", "IntegralButton", "ArraysButton"}) Command(QLatin1String(name))->setVisible(false);
  }

  // Step 19.
  CheckManualItem();

  ClearAllWindows.before = [this] {
    if (helpMenu_ != nullptr) {
      const QList<QAction*> items = helpMenu_->actions();
      for (int i = helpMenuOwnItems_; i < items.size(); ++i) {
        helpMenu_->removeAction(items[i]);
        items[i]->deleteLater();
      }
    }
    if (auto* diagram = dynamic_cast<TDiagramFormBase*>(Children.ChildWindows[kDiagramSlot]))
      diagram->ResetDiagramWindow();
    if (TEquationForm* equations = EquationForm()) equations->Memo->ResetEditor();
    if (QAction* save = Command(QStringLiteral("Save1"))) save->setText(FromZolText(GetMessageText(kMsgSaveItemCaption)));
    setCaption("");
  };
  ClearAllWindows.after = [] {
    for (int32_t slot : {kSolutionSlot, kResidualsSlot, kFormattedSlot}) {
      if (Children.ChildWindows[slot] != nullptr) Children.ChildWindows[slot]->Hide();
    }
    ReleaseChildSlot(kDebugSlot);
  };

  InstallProgressBoxes(this);
  CreateFixedWindows();
  setWindowState(Qt::WindowMaximized);
}

TZOL_D::~TZOL_D() {
  // The macro window may still ask whether to keep its lines; it must do so
  // while this window is whole.
  delete MacroWindow;
  qApp->removeEventFilter(this);
  // The frame's own destruction activates and closes sub-windows; this window
  // no longer hears of it.
  disconnect(mdiArea_, nullptr, this, nullptr);
  FreeUnitConversions();
  disconnect(QApplication::clipboard(), nullptr, this, nullptr);
  EndCalcProgress();
  ClearAllWindows = {};
  InstallProgressViewFactory(nullptr);
  if (FoundationHooks.MessageBoxHook == KeepActiveChildNoneDuringBox) FoundationHooks.MessageBoxHook = nullptr;
  FrameWindows.FindDialog = nullptr;
  FrameWindows.ReplaceDialog = nullptr;
  FrameWindows.FuncInfoDlg = nullptr;
  FrameWindows.ResidualsFind = nullptr;
  ResidualsView::ShowEquationText = nullptr;
  ResidualsView::CurrentRun = nullptr;
  ResidualsView::HoldEquationsSelection = nullptr;
  TDiagramForm::DiagramUpdateHook = nullptr;
  driverWindows_.reset();
  // The child windows go with the frame; their slots must not outlive them.
  for (auto& slot : Children.ChildWindows) slot = nullptr;
  Children.ActiveChild = nullptr;
  if (FrameWindows.ZOL_D == this) FrameWindows.ZOL_D = nullptr;
}

void TZOL_D::CreateFixedWindows() {
  auto* equations = new TEquationForm;
  AddChildWindow(equations);
  Children.ChildWindows[kEquationsSlot] = equations;
  FrameWindows.FindDialog = new TFindDialog(this);
  FrameWindows.ReplaceDialog = new TReplaceDialog(this);
  // The result windows exist from the start, hidden.
  auto* solution = new TSolutionForm;
  AddChildWindow(solution);
  Children.ChildWindows[kSolutionSlot] = solution;
  auto* residuals = new TResidualForm;
  AddChildWindow(residuals);
  Children.ChildWindows[kResidualsSlot] = residuals;
  auto* formatted = new TFormattedForm;
  AddChildWindow(formatted);
  Children.ChildWindows[kFormattedSlot] = formatted;
  // The diagram window lives as long as the program, hidden until asked for.
  auto* diagram = new TDiagramForm;
  AddChildWindow(diagram);
  Children.ChildWindows[kDiagramSlot] = diagram;
  // The plot window too: its tabs are the document's plots.
  auto* plots = new TPlotForm;
  AddChildWindow(plots);
  Children.ChildWindows[kPlotSlot] = plots;
  // A drop-down's statements change the problem: what can be computed at once is.
  TDiagramForm::DiagramUpdateHook = [] {
    DoDiagramUpdate();
    if (TEquationForm* form = EquationForm()) form->Memo->document()->clearUndoRedoStacks();
  };
  // The Residuals window searches its own lines, and shows an equation's text
  // in the Equations window.
  FrameWindows.ResidualsFind = [](const std::string& text, bool fromCursor, bool& firstSearch, bool wholeWord,
                                  bool matchCase) {
    if (TResidualForm* form = ResidualForm()) form->Find(text, fromCursor, wholeWord, matchCase);
    firstSearch = false;
  };
  ResidualsView::ShowEquationText = [](const EquationNode& node) {
    if (TEquationForm* form = EquationForm()) form->Memo->ShowRange(node.TextStart, node.TextEnd);
  };
  ResidualsView::HoldEquationsSelection = [](bool held) {
    static int32_t savedStart = 0, savedLength = 0;
    TEquationForm* form = EquationForm();
    if (form == nullptr) return;
    if (held) {
      savedStart = form->Memo->SelStart();
      savedLength = form->Memo->SelLength();
      form->Memo->SetSelection(savedStart, 0);
    } else {
      form->Memo->SetSelection(savedStart, savedLength);
    }
  };
  ResidualsView::CurrentRun = [] {
    ResidualsRunRec run;
    run.CallStatementLine = [](const EquationNode& node) {
      TEquationForm* form = EquationForm();
      if (form == nullptr) return std::string();
      const std::string text = form->Memo->ZolText();
      const size_t start = text.rfind("\r\n", static_cast<size_t>(std::max(node.TextStart, 0)));
      const size_t from = start == std::string::npos ? 0 : start + 2;
      return text.substr(from, text.find("\r\n", from) - from);
    };
    // The diagram's inputs are listed as "D" lines while it is shown and no table run is solved.
    const TDiagramForm* diagram = DiagramForm();
    if (diagram != nullptr && diagram->shown && Calc.CurrentRun == 0) {
      for (const DiagramInputRec* input : CollectDiagramInputs(TheDiagram()))
        run.PseudoEquations.push_back({'D', input->Variable, input->Value});
    }
    // The cells of the Parametric run being solved are listed as "T" lines.
    for (const RunInputRec& input : RunInputs(Calc.CurrentRun))
      run.PseudoEquations.push_back({'T', input.Variable, input.Value});
    return run;
  };
  FrameWindows.AddHelpDlg = new TAddHelpDlg(this);
  FrameWindows.FuncInfoDlg = new TFuncInfoDlg(this);
  InstallContextHelp();
  driverWindows_ = std::make_unique<MainDriverWindows>(*this);
  equations->Show();
  mdiArea_->setActiveSubWindow(equations);
  Children.ActiveChild = equations;
}

void TZOL_D::AddChildWindow(TGForm* window) {
  mdiArea_->addSubWindow(window);
  window->hide();
  window->shown = false;
}

TGForm* TZOL_D::ActiveChildWindow() const {
  // The current sub-window stays current while another top-level window (a
  // dialog, the progress box) has the focus.
  return qobject_cast<TGForm*>(mdiArea_->currentSubWindow());
}

// ---- Commands ----

QMenu* TZOL_D::AddMenu(const char* name, const char* caption, int32_t helpTopic) {
  QMenu* menu = menuBar()->addMenu(QString::fromLatin1(caption));
  menu->setObjectName(QString::fromLatin1(name));
  menu->menuAction()->setObjectName(QString::fromLatin1(name));
  menu->menuAction()->setProperty("helpTopic", helpTopic);
  connect(menu, &QMenu::aboutToShow, this, [this, menu] { OpenMenu(menu); });
  return menu;
}

QAction* TZOL_D::AddCommand(QMenu* menu, const char* name, const char* caption, const QKeySequence& key,
                            int32_t helpTopic, uint32_t flags) {
  auto* action = new QAction(QString::fromLatin1(caption), this);
  action->setObjectName(QString::fromLatin1(name));
  action->setShortcut(key);
  action->setShortcutContext(Qt::ApplicationShortcut);
  action->setProperty("helpTopic", helpTopic);
  action->setProperty("zolFlags", flags);
  action->setProperty("zolCommand", true);
  action->setEnabled(false);
  menu->addAction(action);
  const QString command = action->objectName();
  connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
  return action;
}

QAction* TZOL_D::AddToolButton(const char* name, const char* hint, int32_t picture, const char* runs) {
  auto* action = new QAction(SpeedbarPicture(picture), QString::fromLatin1(hint), this);
  action->setObjectName(QString::fromLatin1(name));
  action->setToolTip(QString::fromLatin1(hint));
  action->setProperty("picture", picture);
  action->setProperty("zolCommand", true);
  action->setEnabled(false);
  speedbar_->addAction(action);
  if (runs != nullptr) toolTargets_.insert(action->objectName(), QString::fromLatin1(runs));
  const QString button = action->objectName();
  connect(action, &QAction::triggered, this, [this, button] { RunCommand(button); });
  return action;
}

QAction* TZOL_D::Command(const QString& name) const {
  const QList<QAction*> matches = findChildren<QAction*>(name);
  return matches.isEmpty() ? nullptr : matches.first();
}

bool TZOL_D::IsBuilt(const QAction* action) const {
  const QString name = action->objectName();
  if (handlers_.contains(name)) return true;
  auto target = toolTargets_.find(name);
  return target != toolTargets_.end() && handlers_.contains(*target);
}

uint32_t TZOL_D::FlagsOf(const QAction* action) const {
  auto target = toolTargets_.find(action->objectName());
  if (target != toolTargets_.end()) {
    if (const QAction* command = Command(*target)) return command->property("zolFlags").toUInt();
  }
  return action->property("zolFlags").toUInt();
}

void TZOL_D::ConnectCommand(const QString& name, std::function<void()> handler) {
  handlers_.insert(name, std::move(handler));
  RefreshCommandStates();
}

void TZOL_D::RunCommand(const QString& name) {
  QString command = name;
  if (!handlers_.contains(command) && toolTargets_.contains(command)) command = toolTargets_.value(command);
  auto handler = handlers_.find(command);
  if (handler == handlers_.end()) return;
  const QAction* action = Command(command);
  if (action != nullptr && (FlagsOf(action) & kBlockedWhileCalculating) && CalculationRunning()) return;
  (*handler)();
  ScheduleIdle();
}

void TZOL_D::SetCommandRule(const QString& name, bool enabled) {
  if (QAction* action = Command(name)) {
    action->setProperty("zolRule", enabled);
    ApplyCommandState(action);
  }
}

void TZOL_D::ApplyCommandState(QAction* action) {
  auto ruleAllows = [](const QAction* command) {
    const QVariant rule = command->property("zolRule");
    return !rule.isValid() || rule.toBool();
  };
  bool allowed = ruleAllows(action);
  // A tool button is enabled only where the menu item it runs would be.
  auto target = toolTargets_.find(action->objectName());
  if (target != toolTargets_.end()) {
    if (const QAction* command = Command(*target)) allowed = allowed && ruleAllows(command);
  }
  const bool blocked = (FlagsOf(action) & kBlockedWhileCalculating) && CalculationRunning();
  if (action->menu() != nullptr) return;  // menus themselves stay enabled
  action->setEnabled(IsBuilt(action) && allowed && !blocked);
}

void TZOL_D::RefreshCommandStates() {
  for (QAction* action : findChildren<QAction*>()) {
    if (action->property("zolCommand").toBool()) ApplyCommandState(action);
  }
}

void TZOL_D::RefreshMenuRules() {
  for (QMenu* menu : menuBar()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
    auto rules = handlers_.find(menu->objectName());
    if (rules != handlers_.end()) (*rules)();
  }
}

void TZOL_D::OpenMenu(QMenu* menu) {
  const QString name = menu->objectName();
  if (handlers_.contains(name)) handlers_.value(name)();
  for (QAction* action : menu->actions()) {
    if (action->property("zolCommand").toBool()) ApplyCommandState(action);
  }
}

void TZOL_D::MarkChanged() {
  RunState.DocumentSaved = false;
  setWindowModified(true);
}

void TZOL_D::setCaption(const std::string&) {
  const std::string caption = MainWindowCaption(MainWindowState.WindowTitle, kUntitledName);
  if (caption != LastCaption) {
    LastCaption = caption;
    setWindowTitle(FromZolText(caption) + QStringLiteral("[*]"));
  }
  setWindowModified(!RunState.DocumentSaved);
}

void TZOL_D::SetHelpFile() {
  std::filesystem::path file = Program.ProgramDir / "ZOL.HLP";
  if (ThePlatform().LocaleLanguage().starts_with("FR") && std::filesystem::exists(Program.ProgramDir / "ZOL_FRA.HLP")) {
    file = Program.ProgramDir / "ZOL_FRA.HLP";
  }
  MainWindowState.ApplicationHelpFile = file;
}

void TZOL_D::CheckManualItem() {
  SetCommandRule(QStringLiteral("ZOLManualAcrobat1"), std::filesystem::exists(Program.ProgramDir / "ZOL_MANUAL.PDF"));
}

// ---- Idle turns ----

void TZOL_D::ScheduleIdle() {
  if (idlePending_) return;
  idlePending_ = true;
  QTimer::singleShot(0, this, [this] {
    idlePending_ = false;
    Idle();
  });
}

void TZOL_D::Idle() {
  TGForm* active = ActiveChildWindow();
  // While a message box is up ActiveChild stays none.
  if (active != nullptr && !MessageBoxShowing()) Children.ActiveChild = active;
  RefreshMenuRules();
  if (Preferences.SpeedBarHidden != 0) return;
  IdleToolButtons(active);
  // The progress box lets idle turns through in the middle of a calculation;
  // they must not end it.
  if (!CalculationRunning()) {
    MainWindowState.Calculating = false;
    DoingCalcsMenuControl();
  }
  DDEPlaying = false;
  RefreshCommandStates();
}

void TZOL_D::IdleToolButtons(ChildWindowBase* active) {
  auto apply = [this](const char* name, ButtonChange change) {
    if (change != ButtonChange::Unchanged) SetCommandRule(QLatin1String(name), change == ButtonChange::On);
  };
  const ClipboardButtonsRec clipboard =
      ClipboardButtonsFor(active != nullptr ? active->Tag : 0, active != nullptr && active->HasSelection(),
                          active != nullptr && active->PasteAvailable(), RunState.DistributableMode);
  apply("Cutbutton1", clipboard.cut);
  apply("CopyButton1", clipboard.copy);
  apply("PasteButton1", clipboard.paste);
  if (!clipboard.noWindow) {
    SetCommandRule(QStringLiteral("SaveButton1"), !RunState.DocumentSaved && !RunState.DistributableMode);
    if (RunState.DistributableMode) SetCommandRule(QStringLiteral("PasteButton1"), false);
    if (Preferences.ComplexMode != 0) SetCommandRule(QStringLiteral("Constants1"), false);
    else if (NamedConstantCount() > 1) SetCommandRule(QStringLiteral("Constants1"), true);
    setCaption({});
  }
  UpdateUnitSystemPicture();
  auto exists = [](int32_t slot) { return Children.ChildWindows[slot] != nullptr; };
  const bool anyTable = exists(kParametricSlot) || exists(kLookupSlot) || exists(kArraysSlot) || exists(kIntegralSlot);
  const bool plots = PlotWindowHasPlots();
  SetCommandRule(QStringLiteral("SolveTableButton1"), exists(kParametricSlot));
  SetCommandRule(QStringLiteral("UpdateGuessesButton1"),
                 CurrentProblem != nullptr && CurrentProblem->VariableCount > 0 && RunState.SolutionAvailable);
  SetCommandRule(QStringLiteral("NewPlotButton1"), anyTable);
  SetCommandRule(QStringLiteral("PropertyPlotButton1"), true);
  SetCommandRule(QStringLiteral("OverlayPlotButton1"), anyTable && plots);
  SetCommandRule(QStringLiteral("AddPlotTextButton1"), plots);
  SetCommandRule(QStringLiteral("SolnWindowButton1"), RunState.SolutionAvailable || RunState.ResidualsAvailable);
  SetCommandRule(QStringLiteral("IntegralButton"), exists(kIntegralSlot));
  SetCommandRule(QStringLiteral("ArraysButton"), exists(kArraysSlot));
  SetCommandRule(QStringLiteral("LookupButton"), exists(kLookupSlot));
  SetCommandRule(QStringLiteral("PlotWindowButton"), plots);
}

void TZOL_D::UpdateUnitSystemPicture() {
  const int picture = UnitSettings.UnitSystem == kUnitSystemEnglish ? 10 : 9;
  if (picture == unitSystemPicture_) return;
  unitSystemPicture_ = picture;
  if (QAction* button = Command(QStringLiteral("UnitSystemButton1"))) {
    button->setIcon(SpeedbarPicture(picture));
    button->setProperty("picture", picture);
  }
}

// ---- The message filter ----

bool TZOL_D::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: lastInputWasMouse_ = true; break;
    case QEvent::KeyPress:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride: lastInputWasMouse_ = false; break;
    default: break;
  }
  if (CheckMessage(watched, event)) return true;
  // Windows placed before the document area had its size (a document given
  // at start-up, stored on a larger screen or at another scale) come inside
  // it once it has one, and stay inside when it shrinks.
  if (event->type() == QEvent::Resize && mdiArea_ != nullptr && watched == mdiArea_->viewport()) {
    for (QMdiSubWindow* child : mdiArea_->subWindowList())
      if (auto* form = dynamic_cast<TGForm*>(child); form != nullptr && form->isVisible()) form->KeepInWorkspace();
  }
  // Every dialog and window opens with its title and content whole, on the
  // screen. A message box sizes itself while it shows.
  if (event->type() == QEvent::Show) {
    auto* shown = qobject_cast<QWidget*>(watched);
    const bool ownWindow = shown != nullptr && shown != this && shown->isWindow() &&
                           (shown->windowType() == Qt::Window || shown->windowType() == Qt::Dialog);
    if (ownWindow && qobject_cast<QMessageBox*>(shown) == nullptr) FitWindowToScreen(*shown);
  }
  // A dialog whose content grows while it shows (a choice that brings a
  // list) stays on its screen as well, its buttons included.
  if (event->type() == QEvent::Resize) {
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (dialog != nullptr && dialog->isWindow() && dialog->isVisible() && dialog->screen() != nullptr &&
        !dialog->screen()->availableGeometry().contains(dialog->frameGeometry())) {
      QTimer::singleShot(0, dialog, [dialog] { KeepWindowOnScreen(*dialog); });
    }
  }
  if (WorthAnIdleTurn(event->type())) ScheduleIdle();
  return QMainWindow::eventFilter(watched, event);
}

bool TZOL_D::CheckMessage(QObject* receiver, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  // While a preview page waits, keys typed in another window would change
  // what the job is drawing; they belong to the preview.
  TPreviewDlg* preview = ThePreviewDlg();
  if (PrintState.PreviewMode && PrintState.Printing && preview != nullptr &&
      !preview->isAncestorOf(qobject_cast<QWidget*>(receiver)) && receiver != preview) {
    QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), key->count());
    QApplication::sendEvent(preview, &copy);
    return true;
  }
  if (PrintState.PreviewActive) return false;
  if (DiagramKey(receiver, key)) return true;
  if (key->key() == Qt::Key_Escape && MainWindowState.Calculating) {
    // A question asked during the calculation answers Esc itself.
    if (EscAnswersDialog(receiver)) return false;
    // A finished calculation's box waits for Continue; Esc does nothing there.
    CalcProgress* box = ActiveCalcProgress();
    if (box == nullptr || !box->Waiting) {
      ErrCode = kMsgCancelled;
      CancelFlag = true;
      return true;
    }
    return false;
  }
  // The keypad's decimal key always types the user's decimal separator.
  const bool keypadDecimal = key->modifiers().testFlag(Qt::KeypadModifier) &&
                             (key->key() == Qt::Key_Period || key->key() == Qt::Key_Comma);
  const QString separator(QChar::fromLatin1(Numbers.DecimalSeparator));
  if (keypadDecimal && key->text() != separator) {
    QKeyEvent replacement(QEvent::KeyPress, Numbers.DecimalSeparator == '.' ? Qt::Key_Period : Qt::Key_Comma,
                          key->modifiers() & ~Qt::KeypadModifier, separator, key->isAutoRepeat(), key->count());
    QApplication::sendEvent(receiver, &replacement);
    return true;
  }
  return false;
}

bool TZOL_D::DiagramKey(QObject* receiver, QKeyEvent* key) {
  auto* diagram = dynamic_cast<TDiagramFormBase*>(Children.ActiveChild);
  if (diagram == nullptr || RunState.DialogOpen) return false;
  // Keys typed in a dialog or a window of its own (a file dialog, a box, the
  // inputs file chooser) belong to it, though the diagram stays the active
  // child behind it.
  auto* target = qobject_cast<QWidget*>(receiver);
  if (target == nullptr || target->window() != this || QApplication::activeModalWidget() != nullptr) return false;
  const bool ctrl = key->modifiers().testFlag(Qt::ControlModifier);
  switch (key->key()) {
    case Qt::Key_Tab:
      diagram->RespondtoTabKey();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      QAbstractButton* button = diagram->FocusedDiagramButton();
      if (diagram->ToolBarShown() || button == nullptr) return false;
      // Pressed as the mouse would press it, in its middle.
      const QPointF middle = QRectF(button->rect()).center();
      const QPointF global = button->mapToGlobal(middle);
      QMouseEvent press(QEvent::MouseButtonPress, middle, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
      QMouseEvent release(QEvent::MouseButtonRelease, middle, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(button, &press);
      QApplication::sendEvent(button, &release);
      return true;
    }
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down: {
      QAbstractButton* button = diagram->FocusedDiagramButton();
      if (!diagram->ToolBarShown() || button == nullptr) return false;
      MarkChanged();
      QRect place = button->geometry();
      const int dx = key->key() == Qt::Key_Left ? -1 : (key->key() == Qt::Key_Right ? 1 : 0);
      const int dy = key->key() == Qt::Key_Up ? -1 : (key->key() == Qt::Key_Down ? 1 : 0);
      if (ctrl) place.setSize(place.size() + QSize(dx, dy));
      else place.translate(dx, dy);
      button->setGeometry(place);
      diagram->ButtonPlaced(button);
      return true;
    }
    default:
      return false;
  }
}

// ---- Closing ----

void TZOL_D::closeEvent(QCloseEvent* event) {
  // Closing ends the program, which must wait for a running calculation.
  if (!MainDocument.Exiting && !CalculationRunning()) Exit1Click();
  if (MainDocument.Exiting) event->accept();
  else event->ignore();
}
