// The table window: a child window that shows one TableStore, with a tab
// strip for the Parametric and Lookup windows and a grid that it draws
// itself, cell by cell.
#pragma once

#include <QFont>

#include "foundation/ui/GForm.h"
#include "tables/TableStore.h"

class QMdiArea;
class QPainter;
class QTabBar;
class TableGrid;

class TTableForm : public TGForm, public TableView {
  Q_OBJECT
 public:
  explicit TTableForm(TableStore& store);
  ~TTableForm() override;

  TableStore& Store() { return *store_; }
  // False once the store went away and the window waits for its end.
  bool HasStore() const { return store_ != nullptr; }
  TableGrid* Grid() const { return grid_; }
  QTabBar* TabControl1() const { return tabs_; }

  // The grid font and the default sizes from the preferences.
  void SetFont();
  // The label of grid row Row: its run, row or array index, or "Sum".
  QString RowLabel(int32_t row) const;
  // Draws grid cell (Col, Row) into Rect.
  void GridDrawCell(QPainter& painter, int32_t col, int32_t row, const QRect& rect, bool selected);

  // The Alter icon of a header cell: 15 pixels wide and 12 high in its
  // top-right corner; the run-range marker of the top-left cell.
  static QRect AlterIconRect(const QRect& cell);
  static QRect RunMarkerRect(const QRect& cell);
  // Whether column Col shows the Alter icon (a number column of a
  // Parametric or Lookup table).
  bool HasAlterIcon(int32_t col) const;
  // The Alter icon: the column dialog for column Col.
  void AlterIconClick(int32_t col);
  // The run-range marker: Solve Table on the marked runs; the table keeps
  // its own run range.
  void RunMarkerClick();
  // The runs the marker names under its triangle, "first..last".
  QString RunMarkerText() const;
  // A press within 100 ms of the window's activation belongs to the click
  // that activated it, and the grid ignores it.
  bool ActivationClick() const;
  // Prints the selected block as a print job of its own.
  void PrintSelection1Click();
  // After an uncertainty table run: a column too narrow for its texts with
  // "\xB1" and the uncertainty gets room for them.
  void SetUncertColWidths();

  // ---- TableView ----
  void Repaint() override;
  void TabsChanged() override;
  void Relayout() override;
  // The room that the frame, title bar and tab bar take around the grid.
  QSize GridChrome() const;
  void ShowInFront() override;
  void HideWindow() override { Hide(); }
  void StoreGone() override;
  int32_t VisibleRows() const override { return visibleRows_; }
  int32_t VisibleCols() const override { return visibleCols_; }
  WindowBoundsRec Bounds() const override;
  void SetBounds(const WindowBoundsRec& bounds) override;
  void KeepPlace() override;
  bool SizeKnown() const override { return layout_.SizeKnown; }

  // ---- ChildWindowBase ----
  bool HasSelection() const override;
  bool PasteAvailable() const override;
  void FillEditState(EditStateRec& state) const override;
  bool DoEditCommand(EditCommand command) override;
  void FormRelease() override;

  QFont GridFont;
  std::string FontName;
  int32_t FontSize = 10;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void FormActivate();
  // Commits the editor; a refused entry brings the window back.
  void FormDeactivate();
  void TabControl1MouseDown(int32_t index);
  void DrawHeaderCell(QPainter& painter, int32_t col, const QRect& rect);
  void DrawUnits(QPainter& painter, const std::string& units, const QRect& rect);
  void DrawLabelCell(QPainter& painter, int32_t row, const QRect& rect);
  void DrawRunMarker(QPainter& painter, const QRect& rect);
  void DrawDataCell(QPainter& painter, int32_t col, int32_t row, const QRect& rect, bool selected);

  TableStore* store_;
  QTabBar* tabs_ = nullptr;
  TableGrid* grid_ = nullptr;
  int32_t visibleRows_ = 0;
  int32_t visibleCols_ = 0;
  // How the window's size follows its grid, as one record: each layout reads
  // and sets several of these together.
  struct LayoutStateRec {
    // A layout is under way: the resizes it makes do not start another.
    bool Fitting = false;
    // A new window grows to show its whole grid, as far as the document area
    // allows, when it is first brought forward; a place read from a document
    // stays.
    bool FitToContent = true;
    // The next layout may grow the window to its whole grid.
    bool Growing = false;
    // A size read from a document is the one the next save writes back: the
    // first layout after it neither grows nor snaps the window.
    bool KeepSize = false;
    bool SizeKnown = false;
    // The window has had a size of its own out of the maximised state, which
    // restoring brings back. One that opened maximised (as every window does
    // while the front one is) has none: restored, it takes its content's size.
    bool NormalSized = false;
    // Restoring sizes the window to its content: it had no size of its own,
    // or its content grew while it was maximised.
    bool RestoreToContent = false;
    // The whole grid's size at the last layout: a larger one grows the window.
    QSize ShownWhole;
  };
  LayoutStateRec layout_;
  bool updatingTabs_ = false;
  bool activated_ = false;
  uint32_t activatedAt_ = 0;
};

// The table window of Kind on screen, or nullptr.
TTableForm* TableFormWindow(int32_t kind);
// Makes every new table store get its window, hidden, in Area.
void InstallTableWindows(QMdiArea* area);
// The Tables menu's New Lookup Table.
void NewLookupTable1Click();
