#include "frame/EditMenuRules.h"

#include <algorithm>

#include "foundation/Messages.h"

namespace {

constexpr int32_t kMsgSelectAllCaption = 516;
constexpr int32_t kMsgCopyCaption = 517;
constexpr int32_t kMsgCutCaption = 518;
constexpr int32_t kMsgPasteCaption = 519;
constexpr int32_t kMsgCopyDiagramCaption = 520;
constexpr int32_t kMsgCopyResidualsCaption = 521;
constexpr int32_t kMsgSelectDisplayCaption = 522;
constexpr int32_t kMsgCopyTableCaption = 523;
constexpr int32_t kMsgCutTableCaption = 524;
constexpr int32_t kMsgPasteTableCaption = 525;
constexpr int32_t kMsgCopyWithHeadersCaption = 526;
constexpr int32_t kMsgCopyPlotCaption = 527;
constexpr int32_t kMsgCopyTextItemCaption = 528;
constexpr int32_t kMsgCutTextItemCaption = 529;
constexpr int32_t kMsgPasteTextItemCaption = 530;
constexpr int32_t kMsgCopyObjectCaption = 531;
constexpr int32_t kMsgCutObjectCaption = 532;
constexpr int32_t kMsgPasteObjectCaption = 533;

void Set(EditMenuRec& menu, EditItem item, bool enabled) { menu.items[item].enabled = enabled; }
void Caption(EditMenuRec& menu, EditItem item, int32_t message) { menu.items[item].caption = GetMessageText(message); }
void Caption(EditMenuRec& menu, EditItem item, const char* text) { menu.items[item].caption = text; }

// The plain captions of Copy, Cut and Paste that the text windows share.
void PlainCaptions(EditMenuRec& menu) {
  Caption(menu, kCopyItem, kMsgCopyCaption);
  Caption(menu, kCutItem, kMsgCutCaption);
  Caption(menu, kPasteItem, kMsgPasteCaption);
}

void EquationsRule(const EditContextRec& c, EditMenuRec& menu) {
  PlainCaptions(menu);
  Set(menu, kSelectAllItem, true);
  for (EditItem item : {kCopyItem, kCutItem, kDeleteItem}) Set(menu, item, c.state.hasSelection);
  Set(menu, kPasteItem, c.state.clipboardText && !c.distributable);
  Set(menu, kUndoItem, c.state.canUndo);
  if (c.distributable) Set(menu, kCopyItem, false);
}

// The Solution and Residuals windows only show: they copy and select.
void DisplayRule(EditMenuRec& menu) {
  Caption(menu, kCutItem, kMsgCutCaption);
  Caption(menu, kPasteItem, kMsgPasteCaption);
  for (EditItem item : {kCutItem, kDeleteItem, kPasteItem}) Set(menu, item, false);
  Set(menu, kSelectAllItem, true);
  Caption(menu, kSelectAllItem, kMsgSelectDisplayCaption);
  Set(menu, kCopyItem, true);
}

void SolutionRule(const EditContextRec&, EditMenuRec& menu) {
  DisplayRule(menu);
  Caption(menu, kCopyItem, "Copy Solution");
  Set(menu, kUndoItem, true);
}

void ResidualsRule(const EditContextRec&, EditMenuRec& menu) {
  DisplayRule(menu);
  Caption(menu, kCopyItem, kMsgCopyResidualsCaption);
  Set(menu, kUndoItem, false);
}

void TableRule(const EditContextRec& c, EditMenuRec& menu) {
  const EditStateRec& s = c.state;
  Caption(menu, kCopyItem, kMsgCopyTableCaption);
  Caption(menu, kCutItem, kMsgCutTableCaption);
  Caption(menu, kPasteItem, kMsgPasteTableCaption);
  Set(menu, kUndoItem, false);
  Set(menu, kSelectAllItem, true);
  const bool selection = TableHasSelection(s);
  Set(menu, kCopyItem, selection);
  Set(menu, kCutItem, selection);
  Set(menu, kDeleteItem, false);
  if (selection && c.shiftHeld) Caption(menu, kCopyItem, kMsgCopyWithHeadersCaption);
  if (s.rowsAndColumnsEditable) {
    Set(menu, kUndoItem, s.canUndo);
    // A click on a row header selects from column 1 to the last; on a column
    // header, from row 1 to the last.
    const bool wholeRows = s.selLeft <= 1 && s.selRight >= s.colCount && s.selTop >= 1;
    const bool wholeColumns = s.selTop <= 1 && s.selBottom >= s.lastRow && s.selLeft >= 1;
    if (wholeRows) {
      Set(menu, kDeleteItem, true);
      Caption(menu, kDeleteItem, s.selBottom > s.selTop ? "&Delete Rows" : "&Delete Row");
    } else if (wholeColumns) {
      Set(menu, kDeleteItem, true);
      Caption(menu, kDeleteItem, s.selRight > s.selLeft ? "&Delete Columns" : "&Delete Column");
    }
    Set(menu, kPasteItem, s.clipboardText && !c.distributable);
  } else {
    for (EditItem item : {kCutItem, kDeleteItem, kPasteItem}) Set(menu, item, false);
  }
  menu.toolButtonsFollow = true;
}

void FormattedRule(const EditContextRec& c, EditMenuRec& menu) {
  PlainCaptions(menu);
  for (EditItem item : {kUndoItem, kCutItem, kDeleteItem, kPasteItem}) Set(menu, item, false);
  Set(menu, kSelectAllItem, true);
  Caption(menu, kSelectAllItem, kMsgSelectDisplayCaption);
  Set(menu, kCopyItem, c.state.hasSelection);
}

void DiagramRule(const EditContextRec& c, EditMenuRec& menu) {
  const EditStateRec& s = c.state;
  // Undo restores the diagram as it was before the last edit-mode change.
  Set(menu, kUndoItem, s.toolBarShown && s.canUndo);
  if (s.textItemsSelected + s.objectsSelected > 0) {
    for (EditItem item : {kCopyItem, kDeleteItem, kCutItem}) Set(menu, item, true);
    Caption(menu, kCopyItem, "Copy Items");
    Caption(menu, kCutItem, "Cut");
  } else {
    Set(menu, kCopyItem, s.hasItems);
    Set(menu, kDeleteItem, false);
    Set(menu, kCutItem, false);
    Caption(menu, kCopyItem, kMsgCopyDiagramCaption);
  }
  Caption(menu, kPasteItem, "Paste");
  Set(menu, kPasteItem, s.clipboardText);
  if (c.distributable) {
    Set(menu, kDeleteItem, false);
    Set(menu, kPasteItem, false);
  }
  Set(menu, kSelectAllItem, s.toolBarShown);
  if (!s.toolBarShown) Set(menu, kPasteItem, false);
}

// Appends the plural "s" when the command acts on more than one item.
void Plural(EditMenuRec& menu, EditItem item, int32_t count) {
  if (count > 1) menu.items[item].caption += 's';
}

void PlotRule(const EditContextRec& c, EditMenuRec& menu) {
  const EditStateRec& s = c.state;
  Set(menu, kUndoItem, s.canUndo);
  Caption(menu, kCopyItem, kMsgCopyPlotCaption);
  Caption(menu, kCutItem, kMsgCutCaption);
  Set(menu, kCutItem, false);
  if (s.textItemsSelected > 0) {
    Caption(menu, kCopyItem, kMsgCopyTextItemCaption);
    Caption(menu, kCutItem, kMsgCutTextItemCaption);
    Set(menu, kCutItem, true);
    Plural(menu, kCopyItem, s.textItemsSelected);
    Plural(menu, kCutItem, s.textItemsSelected);
  } else if (s.objectsSelected > 0) {
    Caption(menu, kCopyItem, kMsgCopyObjectCaption);
    Caption(menu, kCutItem, kMsgCutObjectCaption);
    Set(menu, kCutItem, true);
    Plural(menu, kCopyItem, s.objectsSelected);
    Plural(menu, kCutItem, s.objectsSelected);
  }
  Caption(menu, kPasteItem, "&Paste");
  Set(menu, kCopyItem, true);
  Set(menu, kPasteItem, false);
  if (s.textItemsCopied > 0 && !c.distributable) {
    Set(menu, kPasteItem, true);
    Caption(menu, kPasteItem, kMsgPasteTextItemCaption);
    Plural(menu, kPasteItem, s.textItemsCopied);
  } else if (s.objectsCopied > 0 && !c.distributable) {
    Set(menu, kPasteItem, true);
    Caption(menu, kPasteItem, kMsgPasteObjectCaption);
    Plural(menu, kPasteItem, s.objectsCopied);
  }
  Set(menu, kDeleteItem, false);
  Set(menu, kSelectAllItem, false);
}

void MacroRule(const EditContextRec& c, EditMenuRec& menu) {
  if (!c.state.activeForm) return;
  Caption(menu, kCopyItem, kMsgCopyCaption);
  for (EditItem item : {kCopyItem, kCutItem, kDeleteItem}) Set(menu, item, true);
  Set(menu, kPasteItem, c.state.clipboardText);
  Set(menu, kUndoItem, c.state.canUndo);
}

struct EditRuleRow {
  int32_t tag;
  void (*apply)(const EditContextRec&, EditMenuRec&);
  // The distributable program's closing rule (no Paste, no Insert/Modify
  // Array) applies after this window's rule.
  bool closingRule;
};

constexpr EditRuleRow kEditRules[] = {
    {kEquationsTag, EquationsRule, true}, {kSolutionTag, SolutionRule, true},
    {kResidualsTag, ResidualsRule, true}, {kParametricTag, TableRule, true},
    {kFormattedTag, FormattedRule, true}, {kLookupTag, TableRule, true},
    {kDiagramTag, DiagramRule, true},     {kArraysTag, TableRule, true},
    {kPlotTag, PlotRule, true},           {kIntegralTag, TableRule, true},
    {kMacroWindowTag, MacroRule, false},
};

}  // namespace

bool TableHasSelection(const EditStateRec& s) {
  return s.selRight > s.selLeft || (s.selBottom > s.selTop && s.gridFocused);
}

void ApplyEditMenuRules(const EditContextRec& context, EditMenuRec& menu) {
  menu.toolButtonsFollow = false;
  Caption(menu, kDeleteItem, "&Delete");
  Caption(menu, kSelectAllItem, kMsgSelectAllCaption);
  if (context.tag == 0) {
    Caption(menu, kCopyItem, kMsgCopyCaption);
    for (EditItemRec& item : menu.items) item.enabled = false;
    return;
  }
  const auto row = std::find_if(std::begin(kEditRules), std::end(kEditRules),
                                [&](const EditRuleRow& r) { return r.tag == context.tag; });
  // The Debug window and any other window have no rule of their own.
  if (row != std::end(kEditRules)) {
    row->apply(context, menu);
    if (!row->closingRule) return;
  }
  // Insert/Modify Array works on the equations whatever window is in front.
  Set(menu, kInsertArrayItem, !context.distributable);
  if (context.distributable) Set(menu, kPasteItem, false);
}
