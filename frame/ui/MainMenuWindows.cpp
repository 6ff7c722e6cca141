// The Windows menu and the tool bar.
#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStyle>
#include <QToolBar>

#include "foundation/DistributableTrailer.h"
#include "documents/MacroRecorder.h"
#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "frame/MenuRules.h"
#include "foundation/ui/DiagramFormBase.h"
#include "frame/ui/EquationForm.h"
#include "foundation/ui/GForm.h"
#include "frame/ui/MainWindow.h"
#include "frame/ui/OwnerDrawMemo.h"
#include "language/CompileDriver.h"
#include "platform/qt/QtPlatform.h"
#include "plots/PlotModel.h"
#include "results/ui/ResidualsView.h"
#include "results/ui/SolutionForm.h"

namespace {

// The pictures of the tool bar by number: the desktop theme's icon of that
// freedesktop name, else ours of the same meaning, compiled into the program.
struct PictureRec {
  const char* theme;
  const char* own;
};
constexpr PictureRec kPictures[] = {
    {"document-open", "open"},
    {"document-save", "save"},
    {"document-print", "print"},
    {"edit-cut", "cut"},
    {"edit-copy", "copy"},
    {"edit-paste", "paste"},
    {nullptr, nullptr},
    {"document-properties", "variable-info"},
    {"accessories-calculator", "function-info"},
    {nullptr, "units-si"},
    {nullptr, "units-english"},
    {"tools-check-spelling", "check"},
    {"system-run", "solve"},
    {nullptr, "solve-table"},
    {nullptr, "min-max"},
    {"view-refresh", "update-guesses"},
    {nullptr, "new-table"},
    {nullptr, "new-plot"},
    {nullptr, "overlay-plot"},
    {nullptr, "plot-tools"},
    {nullptr, "property-plot"},
    {"accessories-text-editor", "equations"},
    {nullptr, "formatted-equations"},
    {nullptr, "solution"},
    {"x-office-spreadsheet", "parametric-table"},
    {nullptr, "diagram"},
    {"help-contents", "help"},
    // The four speed buttons' own pictures.
    {nullptr, "arrays"},
    {nullptr, "integral-table"},
    {nullptr, "plot-window"},
    {nullptr, "lookup-table"},
};
constexpr int32_t kArraysPicture = 27;
constexpr int32_t kIntegralPicture = 28;
constexpr int32_t kPlotWindowPicture = 29;
constexpr int32_t kLookupPicture = 30;

}  // namespace

QIcon SpeedbarPicture(int32_t picture) {
  if (picture < 0 || picture >= static_cast<int32_t>(std::size(kPictures))) return {};
  const PictureRec& rec = kPictures[picture];
  if (rec.own == nullptr) return {};
  const QIcon own(QStringLiteral(":/toolbar/%1.svg").arg(QLatin1String(rec.own)));
  return rec.theme != nullptr ? QIcon::fromTheme(QLatin1String(rec.theme), own) : own;
}

void TZOL_D::BuildWindowsMenu() {
  QMenu* windows = AddMenu("Window1", "&Windows", kHelpWindowsMenu);
  AddCommand(windows, "Equations1", "&Equations", QKeySequence(Qt::CTRL | Qt::Key_E));
  // Formatted Equations and Diagram Window compile the equations first.
  AddCommand(windows, "FormattedEquations1", "&Formatted Equations", QKeySequence(Qt::CTRL | Qt::Key_F), 0,
             kBlockedWhileCalculating);
  AddCommand(windows, "Solution1", "Sol&ution", QKeySequence(Qt::CTRL | Qt::Key_U));
  AddCommand(windows, "Arrays1", "Arra&ys", QKeySequence(Qt::CTRL | Qt::Key_Y));
  AddCommand(windows, "Residuals1", "&Residuals", QKeySequence(Qt::CTRL | Qt::Key_R));
  AddCommand(windows, "ParametricTable1", "P&arametric Tables", QKeySequence(Qt::CTRL | Qt::Key_T));
  AddCommand(windows, "IntegralTable1", "&Integral Tables", QKeySequence(Qt::CTRL | Qt::Key_I));
  AddCommand(windows, "PlotWindows1", "&Plot Windows", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P));
  AddCommand(windows, "LookupTable1", "&Lookup Tables", QKeySequence(Qt::CTRL | Qt::Key_L));
  AddCommand(windows, "DiagramWindow1", "&Diagram Window", QKeySequence(Qt::CTRL | Qt::Key_D), 0,
             kBlockedWhileCalculating);
  AddCommand(windows, "DebugWindow1", "De&bug Window", QKeySequence(Qt::CTRL | Qt::Key_B));
  windows->addSeparator();
  AddCommand(windows, "Tile1", "&Tile", QKeySequence(), kHelpTile);
  AddCommand(windows, "Cascade1", "&Cascade", QKeySequence(), kHelpCascade);
  // Not on the menu, but its key works: a hidden action's shortcut would not,
  // so the window holds the action instead of the menu.
  QAction* toolbars =
      AddCommand(windows, "ShowHideToolbars1", "ShowHideToolbars", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
  windows->removeAction(toolbars);
  addAction(toolbars);

  const std::pair<const char*, int32_t> shows[] = {
      {"Equations1", kEquationsSlot},  {"Solution1", kSolutionSlot},         {"Arrays1", kArraysSlot},
      {"ParametricTable1", kParametricSlot}, {"IntegralTable1", kIntegralSlot},
      {"LookupTable1", kLookupSlot},   {"DebugWindow1", kDebugSlot},
  };
  // The Windows menu's commands record their showing in a macro.
  auto showCommand = [this](int32_t slot) {
    const std::string line = ShowWindowMacroLine(slot);
    if (RunState.MacroRecording && !line.empty() && Children.ChildWindows[slot] != nullptr) RecordMacroLine(line);
    ShowChildSlot(slot);
  };
  for (auto [name, slot] : shows) ConnectCommand(QLatin1String(name), [showCommand, slot = slot] { showCommand(slot); });
  // Ctrl held while the item is clicked shows the residuals without colours;
  // the Ctrl of the item's own shortcut does not count.
  ConnectCommand(QStringLiteral("Residuals1"), [this, showCommand] {
    const bool ctrlClick = lastInputWasMouse_ && QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
    if (TResidualForm* residuals = ResidualForm()) residuals->View()->SetPlainColours(ctrlClick);
    showCommand(kResidualsSlot);
  });
  ConnectCommand(QStringLiteral("PlotWindows1"), [this] {
    if (PlotWindowHasPlots()) ShowChildSlot(kPlotSlot);
  });
  ConnectCommand(QStringLiteral("DiagramWindow1"), [this] { DiagramWindow1Click(); });
  // Options > Show Diagram Tool Bar toggles the mode of the active diagram
  // window, a child window as much as the main one; Ctrl+Shift+D sets every
  // diagram window to the opposite of the main one's.
  ConnectCommand(QStringLiteral("ShowDiagramToolBar"), [] {
    auto* diagram = dynamic_cast<TDiagramFormBase*>(Children.ActiveChild);
    if (diagram != nullptr && !RunState.DistributableMode) diagram->HideorShowToolBar();
  });
  ConnectCommand(QStringLiteral("ShowHideToolbars1"), [] {
    auto* main = dynamic_cast<TDiagramFormBase*>(Children.ChildWindows[kDiagramSlot]);
    if (main != nullptr) main->doToolBars(!main->ToolBarShown());
  });
  ConnectCommand(QStringLiteral("FormattedEquations1"), [this] {
    const bool solved = RunState.SolutionAvailable;
    CancelFlag = false;
    CompileIfNeeded(false);
    if (ErrCode == 0) {
      RunState.SolutionAvailable = solved;
      ShowChildSlot(kFormattedSlot);
    }
    if (TEquationForm* equations = EquationForm()) equations->Memo->document()->clearUndoRedoStacks();
  });
  ConnectCommand(QStringLiteral("Tile1"), [this] { Tile1Click(); });
  ConnectCommand(QStringLiteral("Cascade1"), [this] { Cascade1Click(); });
  ConnectCommand(QStringLiteral("Window1"), [this] { Window1Click(); });
}

MenuStateRec TZOL_D::MenuState() const {
  auto exists = [](int32_t slot) { return Children.ChildWindows[slot] != nullptr; };
  MenuStateRec s;
  s.activeTag = ActiveTag();
  s.parametricWindow = exists(kParametricSlot);
  s.lookupWindow = exists(kLookupSlot);
  s.arraysWindow = exists(kArraysSlot);
  s.integralWindow = exists(kIntegralSlot);
  s.debugWindow = exists(kDebugSlot);
  s.plotCount = PlotWindowHasPlots() ? 1 : 0;
  s.plotToolBarShown = ThePlotWindow().ToolBarVisible;
  if (auto* diagram = dynamic_cast<TDiagramFormBase*>(Children.ActiveChild))
    s.diagramToolBarShown = diagram->ToolBarShown();
  s.solutionAvailable = RunState.SolutionAvailable;
  s.residualsAvailable = RunState.ResidualsAvailable;
  s.debugRequested = Calc.DebugRequested;
  s.distributable = RunState.DistributableMode;
  s.equationsPermission = DocumentAllows(kEquationsVisible);
  s.formattedPermission = DocumentAllows(kFormattedVisible);
  s.lookupPermission = DocumentAllows(kAllowLookup);
  return s;
}

void TZOL_D::ApplyMenuRules(const std::vector<MenuItemStateRec>& items) {
  for (const MenuItemStateRec& item : items) {
    const QString name = QString::fromStdString(item.item);
    if (!item.caption.empty()) {
      if (QAction* action = Command(name)) action->setText(FromZolText(item.caption));
    }
    SetCommandRule(name, item.enabled);
  }
}

void TZOL_D::Window1Click() {
  ApplyMenuRules(WindowsMenuRules(MenuState()));
  BuildDiagramWindowList();
}

void TZOL_D::BuildDiagramWindowList() {
  QAction* item = Command(QStringLiteral("DiagramWindow1"));
  if (item == nullptr) return;
  const std::vector<HotAreaRec>& areas = TheDiagram().HotAreas;
  const QKeySequence ctrlD(Qt::CTRL | Qt::Key_D);
  if (areas.empty()) {
    if (QMenu* old = item->menu()) {
      item->setMenu(nullptr);
      old->deleteLater();
      item->setShortcut(ctrlD);
    }
    return;
  }
  // Built afresh each time: areas are renamed and replaced as well as added.
  QMenu* list = item->menu();
  if (list == nullptr) {
    list = new QMenu(this);
    list->setObjectName(QStringLiteral("DiagramWindowList"));
    item->setMenu(list);
  }
  list->clear();
  item->setShortcut({});
  for (const DiagramListItemRec& entry : DiagramWindowList(areas)) {
    QAction* window = list->addAction(FromZolText(entry.caption));
    window->setProperty("diagramTag", entry.tag);
    if (entry.tag == 0) window->setShortcut(ctrlD);
    const int32_t tag = entry.tag;
    connect(window, &QAction::triggered, this, [this, tag] { ShowDiagramWindow(tag); });
  }
}

void TZOL_D::ShowDiagramWindow(int32_t tag) {
  const std::vector<HotAreaRec>& areas = TheDiagram().HotAreas;
  ChildWindowBase* window = tag == 0 ? Children.ChildWindows[kDiagramSlot]
                                     : (tag <= static_cast<int32_t>(areas.size()) ? areas[tag - 1].Window : nullptr);
  auto* diagram = dynamic_cast<TDiagramFormBase*>(window);
  if (diagram == nullptr) return;
  if (Children.ActiveChild != window || (tag == 0 && RunState.DistributableMode)) {
    if (auto* form = dynamic_cast<TGForm*>(window)) form->ShowInFront();
    else window->Show();
  } else {
    diagram->HideorShowToolBar();
  }
}

void TZOL_D::ShowChildSlot(int32_t slot) {
  ChildWindowBase* window = Children.ChildWindows[slot];
  if (window == nullptr) return;
  if (auto* form = dynamic_cast<TGForm*>(window)) form->ShowInFront();
  else window->Show();
}

void TZOL_D::DiagramWindow1Click() {
  auto* diagram = dynamic_cast<TDiagramFormBase*>(Children.ChildWindows[kDiagramSlot]);
  if (diagram == nullptr || Children.ActiveChild == nullptr) return;
  // On any diagram window, the main one or a child, the command switches
  // that window's mode; elsewhere it brings the main diagram up.
  if (auto* active = dynamic_cast<TDiagramFormBase*>(Children.ActiveChild)) {
    if (!RunState.DistributableMode) active->HideorShowToolBar();
    return;
  }
  if (RunState.MacroRecording) RecordMacroLine("Show Diagram");
  const bool solved = RunState.SolutionAvailable;
  // Compiled equations give the output fields something to show.
  CompileIfNeeded(false);
  if (TEquationForm* equations = EquationForm()) equations->Memo->document()->clearUndoRedoStacks();
  RunState.SolutionAvailable = solved;
  ShowChildSlot(kDiagramSlot);
}

void TZOL_D::Tile1Click() { mdiArea_->tileSubWindows(); }

void TZOL_D::Cascade1Click() {
  // The area's own cascade gives every window one size of its choosing, too
  // small on a small screen: here each keeps its size, as far as the room
  // below and right of its place allows, and steps down by a title bar.
  const QRect room = mdiArea_->viewport()->rect();
  const int step = style()->pixelMetric(QStyle::PM_TitleBarHeight) + 4;
  QMdiSubWindow* active = mdiArea_->activeSubWindow();
  int k = 0;
  for (QMdiSubWindow* child : mdiArea_->subWindowList(QMdiArea::StackingOrder)) {
    if (!child->isVisible() || child->isMinimized()) continue;
    if (child->isMaximized()) child->showNormal();
    QPoint at(k * step, k * step);
    const QSize least = child->minimumSizeHint().expandedTo(QSize(240, 160)).boundedTo(room.size());
    // Past the lower right the steps start again at the corner.
    if (at.x() + least.width() > room.width() || at.y() + least.height() > room.height()) k = 0, at = QPoint(0, 0);
    const QSize size = child->size().expandedTo(least).boundedTo(room.size() - QSize(at.x(), at.y()));
    child->setGeometry(QRect(at, size));
    child->raise();
    ++k;
  }
  if (active != nullptr) mdiArea_->setActiveSubWindow(active);
}

void TZOL_D::BuildSpeedbar() {
  speedbar_ = addToolBar(QStringLiteral("Speedbar"));
  speedbar_->setObjectName(QStringLiteral("Speedbar"));
  speedbar_->setMovable(false);
  speedbar_->setIconSize(QSize(24, 24));
  AddToolButton("OpenButton", "Open", 0, "Open1");
  AddToolButton("SaveButton1", "Save file", 1, "Save1");
  AddToolButton("Printbutton1", "Print", 2, "Print1");
  speedbar_->addSeparator();
  AddToolButton("Cutbutton1", "Cut", 3, "Cut1");
  AddToolButton("CopyButton1", "Copy", 4, "Copy1");
  AddToolButton("PasteButton1", "Paste", 5, "Paste1");
  speedbar_->addSeparator();
  AddToolButton("VariableInfo1", "Variable Info", 7, "VariableInformation1");
  AddToolButton("FunctionInfo", "Function Info", 8, "FunctionInfo1");
  AddToolButton("UnitSystemButton1", "Unit System", 9, "UnitSystem1");
  speedbar_->addSeparator();
  AddToolButton("CheckButton1", "Check Equations", 11, "CheckFormat1");
  AddToolButton("SolveButton1", "Solve", 12, "Solve1");
  AddToolButton("SolveTableButton1", "Solve Table", 13, "SolveTable1");
  AddToolButton("MinMaxButton1", "Min/Max", 14, "MinMax1");
  AddToolButton("UpdateGuessesButton1", "Update Guesses", 15, "UpdateGuesses1");
  speedbar_->addSeparator();
  AddToolButton("NewTableButton1", "New Parametric Table", 16, "NewParametricTable1");
  speedbar_->addSeparator();
  AddToolButton("NewPlotButton1", "New Plot Window", 17, "XYPlot1");
  AddToolButton("OverlayPlotButton1", "Overlay Plot", 18, "OverlayPlot1");
  AddToolButton("AddPlotTextButton1", "Show/Hide Tool Bar", 19, "ShowToolBar1");
  AddToolButton("PropertyPlotButton1", "Property Plot", 20, "PropertyPlot1");
  speedbar_->addSeparator();
  AddToolButton("EqnWindowButton1", "Equations Window", 21, "Equations1");
  AddToolButton("FmtEqnsWindowButton1", "Formatted Equations", 22, "FormattedEquations1");
  AddToolButton("SolnWindowButton1", "Solution Window", 23, "Solution1");
  AddToolButton("ArraysButton", "Arrays Table", kArraysPicture, "Arrays1");
  AddToolButton("ParametricWindowButton1", "Parametric Table", 24, "ParametricTable1");
  AddToolButton("IntegralButton", "Integral Table", kIntegralPicture, "IntegralTable1");
  AddToolButton("PlotWindowButton", "Plot Window", kPlotWindowPicture, "PlotWindows1");
  AddToolButton("LookupButton", "Lookup Tables", kLookupPicture, "LookupTable1");
  AddToolButton("DiagramWindowButton1", "Diagram Window", 25, "DiagramWindow1");
  speedbar_->addSeparator();
  AddToolButton("HelpButton1", "Help Index", 26, "HelpIndex1");
}
