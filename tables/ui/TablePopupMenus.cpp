#include "tables/ui/TablePopupMenus.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPixmap>

#include "foundation/Globals.h"
#include "foundation/Messages.h"
#include "platform/Platform.h"
#include "tables/TableReshape.h"
#include "tables/ui/FormatTableDlg.h"
#include "tables/ui/NewTableDlg.h"
#include "tables/ui/TableForm.h"

namespace {

constexpr const char* kDeleteWholeTable = "This action will delete the entire table.  Continue?";

bool ParametricOrLookup(const TableStore& t) {
  return t.TableKind == kParametricTable || t.TableKind == kLookupTable;
}

bool StringColumn(const TableStore& t, int32_t col) {
  const TableColumn* column = t.Columns == nullptr ? nullptr : FindColumn(*t.Columns, col);
  return column != nullptr && column->IsString;
}

QAction* AddItem(QMenu* menu, const char* name, const char* text, bool enabled) {
  QAction* action = menu->addAction(QString::fromLatin1(text));
  action->setObjectName(QString::fromLatin1(name));
  action->setEnabled(enabled);
  return action;
}

QMenu* CellMenu(TTableForm& form, int32_t col) {
  TableStore& t = form.Store();
  const GridRectRec s = t.Selection;
  const bool several = s.Left != s.Right || s.Top != s.Bottom;
  const bool tableKind = ParametricOrLookup(t);
  auto* menu = new QMenu(&form);
  menu->setObjectName(QStringLiteral("PopupMenu1"));
  QObject::connect(AddItem(menu, "Cut1", "Cut", several && tableKind), &QAction::triggered, &form,
                   [&form] { form.Store().Cut1Click(); });
  QObject::connect(AddItem(menu, "Copy1", "Copy", several), &QAction::triggered, &form,
                   [&form] { form.Store().CopytoClip(false); });
  const bool paste = !QApplication::clipboard()->text().isEmpty() && !RunState.DistributableMode;
  QObject::connect(AddItem(menu, "Paste1", "Paste", paste), &QAction::triggered, &form,
                   [&form] { form.Store().Paste(); });
  menu->addSeparator();
  const bool alter = several && s.Left == s.Right && s.Top >= 1 && tableKind && !StringColumn(t, col);
  QObject::connect(AddItem(menu, "AlterValues1", "Alter Values", alter), &QAction::triggered, &form,
                   [&form, col] { form.AlterIconClick(col); });
  menu->addSeparator();
  QObject::connect(AddItem(menu, "PrintSelection1", "Print Selection", true), &QAction::triggered, &form,
                   [&form] { form.PrintSelection1Click(); });
  return menu;
}

QMenu* RowMenu(TTableForm& form, int32_t row) {
  TableStore& t = form.Store();
  // The row menu works on whole rows: the clicked one unless it lies in them.
  const bool wholeRows = t.Selection.Left <= 1 && t.Selection.Right >= t.GridCols - 1;
  if (!wholeRows || row < t.Selection.Top || row > t.Selection.Bottom) t.Selection = {1, row, t.GridCols - 1, row};
  if (t.Selection.Bottom > TableState.RowsPerKind[t.TableKind]) return nullptr;
  auto* menu = new QMenu(&form);
  menu->setObjectName(QStringLiteral("PopupMenu2"));
  const bool border = t.RowHasBorder(t.Selection.Bottom);
  QObject::connect(AddItem(menu, "SetBorder1", border ? "Remove Border" : "Add Border", true), &QAction::triggered,
                   &form, [&form] { form.Store().ToggleRowBorder(); });
  QMenu* colours = menu->addMenu(QStringLiteral("Background Color"));
  colours->menuAction()->setObjectName(QStringLiteral("BackgroundColor1"));
  static const char* const kNames[] = {"White", "Aqua", "Gray", "Yellow", "", "", "", "Lime"};
  QObject::connect(colours->addAction(QStringLiteral("None")), &QAction::triggered, &form,
                   [&form] { form.Store().SetRowColour(-1); });
  for (int32_t index = 0; index < 8; ++index) {
    QPixmap swatch(24, 12);
    const TableColourRec c = TableColours[static_cast<size_t>(index)];
    swatch.fill(QColor(c.red, c.green, c.blue));
    QAction* item = colours->addAction(QIcon(swatch), QString::fromLatin1(kNames[index]));
    item->setObjectName(QStringLiteral("Colour%1").arg(index));
    QObject::connect(item, &QAction::triggered, &form, [&form, index] { form.Store().SetRowColour(index); });
  }
  menu->addSeparator();
  const bool tableKind = ParametricOrLookup(t);
  QObject::connect(AddItem(menu, "InsertRowAbove1", "Insert Row Above", true), &QAction::triggered, &form,
                   [&form] { form.Store().InsertTableRows(form.Store().Selection.Top - 1, 1); });
  QObject::connect(AddItem(menu, "InsertRow1", "Insert Row Below", tableKind), &QAction::triggered, &form,
                   [&form] { form.Store().InsertTableRows(form.Store().Selection.Bottom, 1); });
  QObject::connect(AddItem(menu, "DeleteRows1", "Delete Row(s)", tableKind), &QAction::triggered, &form, [&form] {
    TableStore& store = form.Store();
    store.Selection = {1, store.Selection.Top, store.GridCols - 1, store.Selection.Bottom};
    const bool allRows = store.Selection.Top <= 1 && store.Selection.Bottom >= store.GridRows - 1 - store.SumRows;
    if (!allRows) {
      store.Clear();
    } else if (ShowMessageKind(kDeleteWholeTable, kKindWarningYesNo, true) == kButtonYes && store.DeleteShownTable()) {
      store.ShowTab(1);
    }
  });
  return menu;
}

QMenu* HeaderMenu(TTableForm& form, int32_t col) {
  TableStore& t = form.Store();
  auto* menu = new QMenu(&form);
  menu->setObjectName(QStringLiteral("PopupMenu3"));
  const bool oneColumn = t.Selection.Left == t.Selection.Right;
  QObject::connect(AddItem(menu, "AlterValues2", "Alter Values", oneColumn && !StringColumn(t, col)),
                   &QAction::triggered, &form, [&form, col] { form.AlterIconClick(col); });
  QObject::connect(AddItem(menu, "Properties2", "Properties", true), &QAction::triggered, &form,
                   [&form, col] { doFormat(form, col); });
  menu->addSeparator();
  const auto insertAt = [&form](int32_t position) {
    TableStore& store = form.Store();
    if (store.TableKind == kParametricTable) {
      InsertDeleteVars1Click(form.parentWidget(), false, position);
      if (TableStore* shown = TableFormOf(kParametricTable)) shown->MultipleTableRefresh();
      return;
    }
    store.MakeUndo();
    if (store.InsertDeleteLookupColumns(position, 1) != 1) store.Undo();
  };
  QObject::connect(AddItem(menu, "InsertColumntotheLeft1", "Insert Column to the Left", true), &QAction::triggered,
                   &form, [&form, insertAt] { insertAt(form.Store().Selection.Left - 1); });
  QObject::connect(AddItem(menu, "InsertColumn1", "Insert Column to the Right", true), &QAction::triggered, &form,
                   [&form, insertAt] { insertAt(form.Store().Selection.Right); });
  QObject::connect(AddItem(menu, "Deletecolumn1", "Delete column", true), &QAction::triggered, &form,
                   [&form] { form.Store().Clear(); });
  return menu;
}

}  // namespace

QMenu* GridContextPopup(TTableForm& form, int32_t col, int32_t row, bool editorOpen) {
  if (!form.HasStore()) return nullptr;
  TableStore& t = form.Store();
  if (col >= 1 && row >= 1) {
    const bool single = t.Selection.Left == t.Selection.Right && t.Selection.Top == t.Selection.Bottom;
    return single && editorOpen ? nullptr : CellMenu(form, col);
  }
  if (col == 0 && row >= 1) return RowMenu(form, row);
  if (row != 0 || col < 1) return nullptr;
  // A header click selects its whole column unless it lies in the selection.
  if (col < t.Selection.Left || col > t.Selection.Right) t.Selection.Left = t.Selection.Right = col;
  t.Selection.Top = 1;
  t.Selection.Bottom = t.GridRows - 1;
  if (ParametricOrLookup(t)) return HeaderMenu(form, col);
  doFormat(form, col);
  return nullptr;
}
