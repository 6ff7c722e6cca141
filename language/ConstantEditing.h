// What the Constants and Add New Constant dialogs decide: the order of the
// list by a column, and the checks and conversions of a new constant.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "language/NamedConstants.h"

// Columns of the constants grid.
enum ConstantColumn : int32_t { kConstantNameColumn, kConstantDescriptionColumn, kConstantValueColumn, kConstantUnitsColumn };

// The grid's sorting: the column sorted last and its direction (1 ascending,
// -1 descending). A header clicked twice reverses the order.
struct ConstantSortRec {
  int32_t column = kConstantDescriptionColumn;
  int32_t direction = 1;
};
// Sorts List by Column for a click on that header; values and units are those
// of the current unit system.
void SortConstantsByHeader(std::vector<ConstantRec>& list, ConstantSortRec& sort, int32_t column);

// Whether two lists hold the constants in the same order (by name).
bool SameConstantOrder(const std::vector<ConstantRec>& a, const std::vector<ConstantRec>& b);

// The boxes of the Add New Constant dialog.
enum NewConstantBox : int32_t { kNameBox, kDescriptionBox, kSIValueBox, kSIUnitsBox, kEngValueBox, kEngUnitsBox };
using NewConstantBoxes = std::array<std::string, 6>;

// Fills the blank value from the other through the units table, or, with both
// values given, asks whether to accept values that disagree by more than
// 0.1 %. Messages are shown here. Returns 0 on success with Result's values
// and the boxes' value texts filled; otherwise the error (100 for a refusal
// or an unreadable value, 495 for missing units, or the conversion's) with
// Focus the box to select, -1 none.
int32_t ApplyConvert(NewConstantBoxes& boxes, ConstantRec& result, int32_t& focus);

// Convert is offered exactly when one value is given and the other is blank.
bool ConvertAvailable(const NewConstantBoxes& boxes);

// The OK of Add New Constant: the name is checked (a blank name: -1 without
// a message; 492 or 493 shown), then the values converted. Returns 0 with
// Result filled, else what stopped it, Focus the box to select.
int32_t AcceptNewConstant(NewConstantBoxes& boxes, ConstantRec& result, int32_t& focus);

// The Constants dialog closed with the list in a new order: compiled
// references hold positions in the list, so the compiled equations are
// dropped and the next calculation compiles afresh.
void AcceptConstantOrder(const std::vector<ConstantRec>& before);
