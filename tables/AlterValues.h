// Filling or blanking a range of one table column: the arithmetic behind the
// two Alter Values dialogs and the ALTERVAL macro line.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/Globals.h"

class TableStore;
struct TableColumn;

// The second value of a fill: the last row's value, the increment from row
// to row, or the factor each row's value is multiplied by.
enum AlterMode : uint8_t { kAlterLastValue = 0, kAlterIncrement = 1, kAlterMultiplier = 2 };

struct AlterRequestRec {
  int32_t first = 1, last = 1;  // rows, from 1
  bool clear = false;
  uint8_t mode = kAlterLastValue;
  Extended firstValue = 0;
  Extended second = 0;
};

// The step from row to row: for the last value spread over the rows (the
// first value alone over one row), else the second value itself.
Extended AlterStep(const AlterRequestRec& request);

// The column-header dialog's change of Column of the shown table of Store:
// a cleared cell is empty, a set one entered; in the Parametric window each
// changed run loses its calculated cells. Values are stored directly.
void AlterColumn(TableStore& store, TableColumn& column, const AlterRequestRec& request);

// The Tables menu's dialog on the shown Parametric table: clearing blanks
// the cells and frees the runs only of cells that were entered; setting
// enters every cell and frees its run.
void AlterParametricColumn(TableStore& store, TableColumn& column, const AlterRequestRec& request);

// The line the column-header dialog records: FirstText and SecondText as typed.
std::string AlterValuesMacroLine(const std::string& title, const std::string& variable,
                                 const AlterRequestRec& request, const std::string& firstText,
                                 const std::string& secondText);

// What the tables changed by one Alter Values dialog held before its first
// change, so that Cancel can put every one of them back.
class AlterValuesSession {
 public:
  // Keeps the shown table's cells unless they are kept already.
  void Remember(TableStore& store);
  // Every table remembered gets its cells back; the shown one is repainted.
  void RestoreAll(TableStore& store);

 private:
  struct SavedColumnRec {
    int32_t columnNo = 0;
    std::vector<Extended> values;
    std::vector<uint8_t> states;
  };
  std::map<int32_t, std::vector<SavedColumnRec>> saved_;
};
