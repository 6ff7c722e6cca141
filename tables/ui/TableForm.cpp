#include "tables/ui/TableForm.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "documents/PrintEngine.h"
#include "documents/ui/PrintDevices.h"
#include "foundation/HelpTopics.h"
#include "foundation/Messages.h"
#include "foundation/Numbers.h"
#include "foundation/Preferences.h"
#include "foundation/Globals.h"
#include "frame/EditMenuRules.h"
#include "foundation/TextFiles.h"
#include "foundation/ui/DrawingLayer.h"
#include "frame/EditMenuRules.h"
#include "language/DriverWindows.h"
#include "language/ProblemData.h"
#include "platform/Platform.h"
#include "platform/qt/QtPlatform.h"
#include "tables/SolveTable.h"
#include "tables/TableLayout.h"
#include "tables/ui/AlterValuesDlg.h"
#include "tables/ui/ColumnNames.h"
#include "tables/ui/TabInfoDlg.h"
#include "tables/ui/TableGrid.h"
#include "tables/ui/TablePrint.h"

namespace {

int32_t SlotOfKind(int32_t kind) { return 2 * kind + 1; }

int32_t HelpTopicOfKind(int32_t kind) {
  static constexpr int32_t kTopics[] = {0, kHelpParametricTable, kHelpLookupTable, kHelpArrays, kHelpIntegralTable};
  return kind >= 1 && kind <= 4 ? kTopics[kind] : 0;
}

QColor QColorOfTable(int32_t index) {
  const TableColourRec c = TableColours[static_cast<size_t>(std::clamp(index, 0, 7))];
  return QColor(c.red, c.green, c.blue);
}

void ApplyStyle(QFont& font, int32_t style) {
  font.setItalic(style == 1);
  font.setBold(style == 2);
}

}  // namespace

TTableForm::TTableForm(TableStore& store)
    : TGForm(TableKindToWindow(store.TableKind)), store_(&store) {
  setWindowTitle(FromZolText(store.WindowCaption()));
  setProperty("helpTopic", HelpTopicOfKind(store.TableKind));
  auto* body = new QWidget;
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The Integral window shows tabs only once a Solve Table gave it runs.
  if (store.TableKind == kParametricTable || store.TableKind == kLookupTable || store.TableKind == kIntegralTable) {
    tabs_ = new QTabBar(body);
    tabs_->setObjectName(QStringLiteral("TabControl1"));
    tabs_->setExpanding(false);
    tabs_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
      if (updatingTabs_ || store_ == nullptr || index < 0) return;
      store_->ShowTab(index);
    });
    connect(tabs_, &QTabBar::customContextMenuRequested, this,
            [this](const QPoint& at) { TabControl1MouseDown(tabs_->tabAt(at)); });
    layout->addWidget(tabs_);
  }
  grid_ = new TableGrid(*this);
  grid_->setObjectName(QStringLiteral("Grid"));
  layout->addWidget(grid_, 1);
  setWidget(body);
  connect(this, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
    if (!(before & Qt::WindowActive) && (now & Qt::WindowActive)) FormActivate();
    if ((before & Qt::WindowActive) && !(now & Qt::WindowActive)) FormDeactivate();
    if (!(before & Qt::WindowMaximized) && (now & Qt::WindowMaximized)) layout_.RestoreToContent = !layout_.NormalSized;
    if ((before & Qt::WindowMaximized) && !(now & Qt::WindowMaximized) && layout_.RestoreToContent) {
      layout_.RestoreToContent = false;
      // After the area has put back the size the window had before.
      QTimer::singleShot(0, this, [this] {
        if (isMaximized()) return;
        layout_.Growing = true;
        Relayout();
        layout_.Growing = false;
        KeepInWorkspace();
      });
    }
  });
  SetFont();
  TabsChanged();
}

void TTableForm::FormActivate() {
  activated_ = true;
  activatedAt_ = ThePlatform().TickCount();
  if (store_ == nullptr) return;
  store_->MarkFirstRun = Calc.FirstRun;
  store_->MarkLastRun = Calc.LastRun;
  if (store_->Columns != nullptr) {
    for (const auto& column : *store_->Columns) column->MaxTextWidth = 25;
  }
}

bool TTableForm::ActivationClick() const {
  constexpr uint32_t kActivationClickMs = 100;
  return activated_ && ThePlatform().TickCount() - activatedAt_ < kActivationClickMs;
}

void TTableForm::FormDeactivate() {
  if (store_ == nullptr) return;
  if (store_->RegisterEdit()) {
    grid_->Editor()->hide();
    store_->MultipleTableRefresh();
    return;
  }
  // A refused entry keeps the window in front with its editor open.
  QTimer::singleShot(0, this, [this] {
    if (store_ == nullptr) return;
    ShowInFront();
    grid_->setFocus();
    grid_->OpenEditor(QString::fromStdString(Windows1252ToUtf8(store_->EditText)));
  });
}

TTableForm::~TTableForm() {
  // The frame's own destruction changes the window state: nothing may reach
  // this half-destroyed window then.
  disconnect(this, &QMdiSubWindow::windowStateChanged, this, nullptr);
  if (store_ != nullptr) store_->View = nullptr;
}

void TTableForm::SetFont() {
  static const char* const kFaces[] = {"Arial", "Arial", "Times New Roman", "Courier New",
                                       "MS Sans Serif", "Century SchoolBook", "Bookman Old Style", "System"};
  static constexpr int32_t kSizes[] = {10, 8, 10, 12, 14, 16, 18};
  const int32_t face = std::clamp<int32_t>(Preferences.DisplayFont, 0, 7);
  const int32_t size = kSizes[std::clamp<int32_t>(Preferences.DisplayFontSize, 0, 6)];
  FontName = kFaces[face];
  // Sizes are meant for 96 pixels per inch; the screen's own resolution scales them.
  FontSize = size * logicalDpiY() / 96;
  GridFont = QFont(QString::fromLatin1(FontName.c_str()));
  GridFont.setPointSize(std::max(FontSize, 1));
  if (store_ != nullptr) store_->SetGridSizes();
  Relayout();
  Repaint();
}

void TTableForm::Repaint() {
  if (grid_ == nullptr) return;
  grid_->SyncScrollBars();
  grid_->viewport()->update();
}

void TTableForm::SetUncertColWidths() {
  if (!Calc.WithUncertainties || store_ == nullptr || store_->Columns == nullptr) return;
  const QFontMetrics metrics(GridFont);
  const int32_t rows = TableState.RowsPerKind[store_->TableKind];
  for (const auto& column : *store_->Columns) {
    const auto col = static_cast<size_t>(column->ColumnNo);
    if (col >= store_->ColWidths.size()) continue;
    // Measured here rather than left to painting: the widths must be right
    // before the grid is next drawn.
    for (int32_t row = 1; row <= rows; ++row)
      column->MaxTextWidth =
          std::max(column->MaxTextWidth, metrics.horizontalAdvance(FromZolText(store_->CellText(row, column->ColumnNo))));
    if (store_->ColWidths[col] < column->MaxTextWidth) store_->ColWidths[col] = column->MaxTextWidth + 20;
  }
  Relayout();
  Repaint();
}

void TTableForm::TabsChanged() {
  if (store_ != nullptr) setWindowTitle(FromZolText(store_->WindowCaption()));
  if (tabs_ == nullptr || store_ == nullptr) return;
  updatingTabs_ = true;
  const std::vector<std::string> titles = store_->TabTitles();
  while (tabs_->count() > static_cast<int>(titles.size())) tabs_->removeTab(tabs_->count() - 1);
  for (size_t i = 0; i < titles.size(); ++i) {
    const std::string& title = static_cast<int32_t>(i) + 1 == store_->ShownTable ? store_->TabTitle : titles[i];
    if (static_cast<int>(i) < tabs_->count()) {
      tabs_->setTabText(static_cast<int>(i), FromZolText(title));
    } else {
      tabs_->addTab(FromZolText(title));
    }
  }
  tabs_->setCurrentIndex(store_->TabIndex);
  const bool runTabs = !titles.empty();
  if (store_->TableKind == kIntegralTable && tabs_->isVisibleTo(this) != runTabs) {
    tabs_->setVisible(runTabs);
    // The tab strip takes its own room above the grid, not the grid's.
    if (isVisible() && !isMaximized()) resize(width(), height() + (runTabs ? 1 : -1) * tabs_->sizeHint().height());
  }
  updatingTabs_ = false;
}

void TTableForm::Relayout() {
  // A hidden window's grid has no laid-out size to fit from; showing the
  // window lays it out again.
  if (layout_.Fitting || store_ == nullptr || grid_ == nullptr || isMinimized() || !isVisible()) return;
  // A table without columns yet has nothing to fit: shrinking to it would
  // leave a window too small to see once the columns come.
  if (store_->ColWidths.empty()) return;
  layout_.Fitting = true;
  const int32_t scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // Measured from the frame rather than from the grid, whose size lags
  // behind while the window is hidden and its layout has not run.
  const QSize chrome = GridChrome();
  QSize area = size() - chrome;
  const QSize whole(FullGridWidth(*store_) + scrollBar, FullGridHeight(*store_) + scrollBar);
  // Runs or columns added grow the window toward them; otherwise snapping
  // to whole columns would show fewer than before.
  const bool kept = layout_.KeepSize;
  layout_.KeepSize = false;
  const bool grown =
      !kept && (whole.width() > layout_.ShownWhole.width() || whole.height() > layout_.ShownWhole.height());
  layout_.ShownWhole = whole;
  // The size the area puts back on restore was chosen for the smaller
  // content: the restored window grows to what it has now.
  if (grown && isMaximized()) layout_.RestoreToContent = true;
  if ((layout_.Growing || grown) && !isMaximized()) {
    // Growing stops at the workspace; a window the user made larger stays so.
    const QSize room = WorkspaceRoom() - chrome;
    area = layout_.Growing ? area.expandedTo(whole).boundedTo(room) : area.expandedTo(whole.boundedTo(room));
  }
  const TableFitRec fit = FitTableGrid(*store_, area.width(), area.height(), scrollBar);
  visibleRows_ = fit.VScroll ? fit.VisibleRows : 0;
  visibleCols_ = fit.HScroll ? fit.VisibleCols : 0;
  // Scrolled no further than the last page: a grid scrolled past it would
  // show empty room below its last row.
  store_->TopRow = std::clamp(store_->TopRow, 1, std::max(store_->GridRows - visibleRows_, 1));
  grid_->setVerticalScrollBarPolicy(fit.VScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  grid_->setHorizontalScrollBarPolicy(fit.HScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  // A maximised window keeps its size; its grid only scrolls.
  const QSize wanted(fit.Width + 2 * grid_->frameWidth(), fit.Height + 2 * grid_->frameWidth());
  // The grid counts a row cut at its foot as one in view, so whole rows can
  // ask for more than the room: the window never takes more than the
  // workspace, whatever its grid asks (a place stored on a larger screen
  // was shrunk to the room, and its grid fitted after).
  bool resized = false;
  if (!isMaximized() && !kept && wanted != area) {
    const QSize next = (wanted + chrome).boundedTo(WorkspaceRoom());
    resized = next != size();
    resize(next);
  }
  // A window grown toward more runs or columns, or resized to its grid,
  // stays inside the workspace: grown where it stood, its lower part could
  // lie beyond the screen.
  if ((grown || resized) && !isMaximized()) KeepInWorkspace();
  if (!isMaximized()) {
    store_->Width = width();
    store_->Height = height();
    layout_.NormalSized = true;
  }
  grid_->SyncScrollBars();
  layout_.Fitting = false;
}

void TTableForm::showEvent(QShowEvent* event) {
  TGForm::showEvent(event);
  layout_.SizeKnown = true;
  Relayout();
}

QSize TTableForm::GridChrome() const {
  const QMargins frame = contentsMargins();
  const int tabs = tabs_ != nullptr ? tabs_->sizeHint().height() : 0;
  return QSize(frame.left() + frame.right(), frame.top() + frame.bottom() + tabs);
}

void TTableForm::resizeEvent(QResizeEvent* event) {
  TGForm::resizeEvent(event);
  Relayout();
}

void TTableForm::ShowInFront() {
  if (layout_.FitToContent && store_ != nullptr && !store_->ColWidths.empty()) {
    layout_.FitToContent = false;
    layout_.Growing = true;
    Relayout();
    layout_.Growing = false;
  }
  TGForm::ShowInFront();
}

WindowBoundsRec TTableForm::Bounds() const {
  const QRect frame = geometry();
  return WindowBoundsRec{frame.x(), frame.y(), frame.width(), frame.height()};
}

void TTableForm::SetBounds(const WindowBoundsRec& bounds) {
  layout_.FitToContent = false;
  if (bounds.Width <= 0 || bounds.Height <= 0) return;
  setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
  layout_.SizeKnown = layout_.NormalSized = true;
}

void TTableForm::KeepPlace() {
  layout_.FitToContent = false;
  layout_.KeepSize = true;
  layout_.SizeKnown = layout_.NormalSized = true;
}

void TTableForm::StoreGone() {
  store_ = nullptr;
  const int32_t slot = SlotOfKind(WindowToTableKind(Tag));
  if (Children.ChildWindows[static_cast<size_t>(slot)] == this) {
    ReleaseChildSlot(slot);
  } else {
    ForgetChildWindow(this);
    deleteLater();
  }
}

void TTableForm::FormRelease() { hide(); }

bool TTableForm::HasSelection() const {
  if (store_ == nullptr) return false;
  const GridRectRec s = store_->Selection;
  return s.Left >= 1 && (s.Left != s.Right || s.Top != s.Bottom);
}

bool TTableForm::PasteAvailable() const {
  return store_ != nullptr && (store_->TableKind == kParametricTable || store_->TableKind == kLookupTable) &&
         !QApplication::clipboard()->text().isEmpty();
}

void TTableForm::FillEditState(EditStateRec& state) const {
  if (store_ == nullptr) return;
  const GridRectRec s = store_->Selection;
  state.selLeft = s.Left, state.selTop = s.Top, state.selRight = s.Right, state.selBottom = s.Bottom;
  state.lastRow = store_->GridRows - 1;
  state.colCount = store_->GridCols - 1;
  state.gridFocused = grid_->hasFocus();
  state.canUndo = store_->HasUndo();
  state.rowsAndColumnsEditable = store_->TableKind == kParametricTable || store_->TableKind == kLookupTable;
}

bool TTableForm::DoEditCommand(EditCommand command) {
  if (store_ == nullptr) return false;
  TableStore& t = *store_;
  if (command != EditCommand::Undo && command != EditCommand::SelectAll && !t.RegisterEdit()) return true;
  grid_->Editor()->hide();
  switch (command) {
    case EditCommand::Undo: t.Undo(); break;
    case EditCommand::Cut: t.Cut1Click(); break;
    case EditCommand::Copy: t.CopytoClip(ThePlatform().KeyIsDown(PlatformKey::Shift)); break;
    case EditCommand::Paste: t.Paste(); break;
    case EditCommand::Delete: t.Clear(); break;
    case EditCommand::SelectAll: t.SelectAll(); break;
  }
  if (store_ != nullptr) Repaint();
  return true;
}

void TTableForm::TabControl1MouseDown(int32_t index) {
  // A run tab of the Integral window has no title or place of its own.
  if (store_ == nullptr || index < 0 || store_->TableKind == kIntegralTable) return;
  store_->ShowTab(index);
  if (store_->ShownTable != index + 1) return;
  static const char* const kWords[] = {"", "Parametric ", "Lookup ", "Arrays ", "Integral "};
  TTabInfoDlg dialog(this);
  dialog.setWindowTitle(QStringLiteral("Information for ") + QString::fromLatin1(kWords[store_->TableKind]) +
                        QStringLiteral("Table ") + QString::number(index + 1));
  dialog.SetInfo(store_->TabTitle, index + 1, store_->TableCount());
  const int result = dialog.exec();
  if (result == QDialog::Accepted) {
    store_->ChangeTabInfo(dialog.Title(), dialog.Position());
  } else if (result == TTabInfoDlg::kDeleteResult) {
    store_->DeleteShownTable();
  }
}

void TTableForm::GridDrawCell(QPainter& painter, int32_t col, int32_t row, const QRect& rect, bool selected) {
  if (store_ == nullptr) return;
  painter.setFont(GridFont);
  if (row == 0 && col == 0) {
    if (store_->TableKind == kParametricTable) DrawRunMarker(painter, rect);
  } else if (row == 0) {
    DrawHeaderCell(painter, col, rect);
  } else if (col == 0) {
    DrawLabelCell(painter, row, rect);
  } else {
    DrawDataCell(painter, col, row, rect, selected);
  }
}

void TTableForm::DrawDataCell(QPainter& painter, int32_t col, int32_t row, const QRect& rect, bool selected) {
  TableStore& t = *store_;
  TableColumn* column = t.Columns == nullptr ? nullptr : FindColumn(*t.Columns, col);
  if (column == nullptr) return;
  std::string text;
  uint8_t state = 0;
  const int32_t savedError = ErrCode;
  t.GetMyCell(t.ShownTable, row, col, text, 255, state, column->IsString != 0 ? kCellString : kCellNumber);
  ErrCode = savedError;

  const TableRowInfo info = t.RowInfo != nullptr && row - 1 < static_cast<int32_t>(t.RowInfo->size())
                                ? (*t.RowInfo)[static_cast<size_t>(row - 1)]
                                : TableRowInfo{};
  if (selected) {
    painter.fillRect(rect, palette().color(QPalette::Highlight));
  } else {
    const bool rowColoured = info.ColourIndex >= 0 && info.ColourIndex <= 7;
    const int32_t index = rowColoured ? info.ColourIndex : column->ColourIndex;
    painter.fillRect(rect, QColorOfTable(index >= 0 && index <= 7 ? index : 0));
  }
  if (info.Border != 0) painter.fillRect(QRect(rect.left(), rect.bottom() - 1, rect.width(), 2), Qt::black);
  if (text.empty()) return;

  const bool sumRow = t.TableKind == kParametricTable && Preferences.TableSumRow != 0 && row == t.GridRows - 1;
  QFont font = GridFont;
  QColor colour = Qt::black;
  if (!sumRow && t.TableKind == kParametricTable) {
    ApplyStyle(font, state != 0 ? Preferences.EnteredTableStyle : Preferences.CalculatedTableStyle);
    colour = QColorByNumber(state != 0 ? Preferences.EnteredTableColor : Preferences.CalculatedTableColor);
  }
  painter.setFont(font);
  painter.setPen(selected ? palette().color(QPalette::HighlightedText) : colour);
  const QString shown = FromZolText(text);
  const int32_t width = painter.fontMetrics().horizontalAdvance(shown);
  column->MaxTextWidth = std::max(column->MaxTextWidth, width);
  const int32_t x = std::max(rect.right() - width - 8, rect.left());
  painter.drawText(QPoint(x, rect.top() + 2 + painter.fontMetrics().ascent()), shown);
}

QRect TTableForm::AlterIconRect(const QRect& cell) { return QRect(cell.right() - 15, cell.top(), 15, 12); }

QRect TTableForm::RunMarkerRect(const QRect& cell) {
  return QRect(cell.left() + 2, cell.top() + 8, cell.width() - 4, std::min(cell.height() - 8, 34));
}

bool TTableForm::HasAlterIcon(int32_t col) const {
  if (store_ == nullptr || store_->Columns == nullptr) return false;
  if (store_->TableKind != kParametricTable && store_->TableKind != kLookupTable) return false;
  const TableColumn* column = FindColumn(*store_->Columns, col);
  return column != nullptr && !store_->StrVarType(col);
}

void TTableForm::AlterIconClick(int32_t col) {
  if (store_ == nullptr) return;
  grid_->setEnabled(false);
  AlterColumnValues(this, *store_, col);
  grid_->setEnabled(true);
  Repaint();
}

void TTableForm::PrintSelection1Click() {
  if (store_ == nullptr || PrintState.Printing || !AskPdfFileName(this)) return;
  PrintState.PreviewMode = false;
  TableStore& store = *store_;
  if (!RunPrintJob(PrintJobTitle(), 1, [&store] {
        AdvanceLines(1);
        PrintTable(store, 0, true);
      }) && ErrCode > 0) {
    ShowMessageKind(GetMessageText(ErrCode), kKindError, true);
  }
  PrintState.Printing = false;
}

void TTableForm::RunMarkerClick() {
  if (store_ == nullptr || store_->TableKind != kParametricTable) return;
  ErrCode = 0;
  CancelFlag = false;
  if (!store_->RegisterEdit()) return;
  TheDriverWindows().CloseFormattedEquations();
  Calc.MinMaxMode = false;
  const int32_t first = Calc.FirstRun, last = Calc.LastRun;
  Calc.FirstRun = std::max(store_->MarkFirstRun, 1);
  Calc.LastRun = std::max(store_->MarkLastRun, Calc.FirstRun);
  RunSolveTable();
  // The solve may have taken the window with it (a compile that failed
  // does not, but the store is asked afresh all the same).
  if (TableStore* store = TableFormOf(kParametricTable)) {
    Calc.FirstRun = first;
    Calc.LastRun = last;
    store->MultipleTableRefresh();
  }
  Repaint();
}

void TTableForm::DrawHeaderCell(QPainter& painter, int32_t col, const QRect& rect) {
  TableStore& t = *store_;
  std::string name, units;
  t.HeaderInfo(col, name, units);
  const TableColumn* column = t.Columns == nullptr ? nullptr : FindColumn(*t.Columns, col);
  if (column == nullptr) return;
  if (HasAlterIcon(col)) {
    // A small pencil over a line: the column's values can be altered here.
    const QRect icon = AlterIconRect(rect).adjusted(2, 2, -2, -1);
    painter.setPen(QColor(0, 0, 160));
    painter.drawLine(icon.bottomLeft(), icon.bottomRight());
    painter.drawLine(icon.left() + 2, icon.bottom() - 2, icon.right() - 2, icon.top());
  }
  if (t.TableKind == kParametricTable && col <= kMaxParametricColumns) {
    TableState.ParametricVars[static_cast<size_t>(col)] = static_cast<int16_t>(column->VarNo);
  }
  QFont small = GridFont;
  small.setPointSize(7);
  painter.setFont(small);
  painter.setPen(QColor(0, 128, 0));
  painter.drawText(QPoint(rect.left() + 2, rect.top() + 2 + painter.fontMetrics().ascent()), QString::number(col));

  painter.setPen(Qt::black);
  painter.setFont(GridFont);
  const QFontMetrics metrics(GridFont);
  QFont smaller = GridFont;
  smaller.setPointSize(std::max(GridFont.pointSize() - 2, 1));
  const int32_t total = DrawColumnName(nullptr, nullptr, name, GridFont, smaller, 0, 0);
  const int32_t x = std::max(rect.left() + (rect.width() - total) / 2, rect.left() + 1);
  const int32_t top = Preferences.ShowSubscripts != 0 ? rect.top() + 10 : rect.top() + t.HeaderHeight / 4;
  DrawColumnName(&painter, nullptr, name, GridFont, smaller, x, top + metrics.ascent());
  if (!units.empty()) DrawUnits(painter, "[" + units + "]", rect);
}

void TTableForm::DrawUnits(QPainter& painter, const std::string& units, const QRect& rect) {
  // With subscripts shown, "^" starts a superscript and "_" a subscript, each
  // ended by a blank, ")", "*", "-", "/" or "]".
  const bool formatted = Preferences.ShowSubscripts != 0 && units.find_first_of("^_") != std::string::npos;
  QFont raised = GridFont;
  raised.setPointSize(std::max(GridFont.pointSize() - 2, 1));
  const QFontMetrics metrics(GridFont);
  std::vector<std::pair<QString, int32_t>> runs;  // text and its lift
  int32_t lift = 0;
  std::string piece;
  auto flush = [&] {
    if (!piece.empty()) runs.emplace_back(FromZolText(piece), lift);
    piece.clear();
  };
  for (const char c : units) {
    if (formatted && (c == '^' || c == '_')) {
      flush();
      lift = c == '^' ? metrics.height() / 3 : -4;
      continue;
    }
    if (formatted && lift != 0 && std::string_view(" )*-/]").find(c) != std::string_view::npos) {
      flush();
      lift = 0;
    }
    piece += c;
  }
  flush();
  int32_t total = 0;
  for (const auto& [text, up] : runs) total += QFontMetrics(up != 0 ? raised : GridFont).horizontalAdvance(text);
  int32_t x = std::max(rect.left() + (rect.width() - total) / 2, rect.left() + 1);
  const int32_t baseline = rect.bottom() - metrics.height() * 5 / 4 + metrics.ascent();
  for (const auto& [text, up] : runs) {
    painter.setFont(up != 0 ? raised : GridFont);
    painter.drawText(QPoint(x, baseline - up), text);
    x += painter.fontMetrics().horizontalAdvance(text);
  }
}

QString TTableForm::RowLabel(int32_t row) const {
  if (store_ == nullptr) return {};
  const TableStore& t = *store_;
  if (t.TableKind == kParametricTable) {
    const bool sum = Preferences.TableSumRow != 0 && row == t.GridRows - 1;
    return sum ? QStringLiteral("Sum") : QStringLiteral("Run %1").arg(row);
  }
  if (t.TableKind == kArraysTable) return QStringLiteral("[%1]").arg(row + TableState.RowNumberBase - 1);
  return QStringLiteral("Row %1").arg(row);
}

void TTableForm::DrawLabelCell(QPainter& painter, int32_t row, const QRect& rect) {
  painter.setPen(Qt::black);
  painter.drawText(QPoint(rect.left() + 10, rect.top() + 2 + painter.fontMetrics().ascent()), RowLabel(row));
}

QString TTableForm::RunMarkerText() const {
  return QStringLiteral("%1..%2").arg(store_->MarkFirstRun).arg(store_->MarkLastRun);
}

void TTableForm::DrawRunMarker(QPainter& painter, const QRect& rect) {
  const int32_t x = rect.left() + (rect.width() - 8) / 2;
  const int32_t y = rect.top() + 10;
  QPainterPath triangle;
  triangle.moveTo(x, y);
  triangle.lineTo(x, y + 14);
  triangle.lineTo(x + 7, y + 7);
  triangle.closeSubpath();
  painter.setPen(Qt::black);
  painter.fillPath(triangle, QColor(0, 255, 0));
  painter.drawPath(triangle);
  QFont small = GridFont;
  small.setPointSize(8);
  painter.setFont(small);
  painter.setPen(QColor(0, 128, 0));
  const QString range = RunMarkerText();
  const int32_t width = painter.fontMetrics().horizontalAdvance(range);
  painter.drawText(QPoint(rect.left() + (rect.width() - width) / 2, rect.top() + 25 + painter.fontMetrics().ascent()),
                   range);
}

TTableForm* TableFormWindow(int32_t kind) {
  if (kind < 1 || kind > kTableKindCount) return nullptr;
  return dynamic_cast<TTableForm*>(Children.ChildWindows[static_cast<size_t>(SlotOfKind(kind))]);
}

void InstallTableWindows(QMdiArea* area) {
  // The frame may go before the program does (tests make several).
  MakeTableView = [area = QPointer<QMdiArea>(area)](TableStore& store) -> TableView* {
    // The form's size, which its first showing fits to the grid.
    const int32_t width = store.Width, height = store.Height;
    auto* form = new TTableForm(store);
    if (area != nullptr) {
      area->addSubWindow(form);
      form->Hide();
    }
    Children.ChildWindows[static_cast<size_t>(SlotOfKind(store.TableKind))] = form;
    form->resize(width, height);
    return form;
  };
}
