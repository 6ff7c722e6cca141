// Reading a table block into the shown table of a window: the value part of
// a lookup text file and the table blocks of export files.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class TableStore;

// ReadTable: rows 1..Rows and columns 1..Cols of Store's shown table from
// Lines, starting at line Next, which moves past what was read. The detailed
// form holds one cell a line ("state value"); the free form holds the cells
// of a row separated by blanks, TABs or the argument separator, a quoted
// text being a string cell. Errors: 162 (a quote left open), 355 with the
// row (not a number), 153 (the text ended before a row).
bool ReadTable(TableStore& store, const std::vector<std::string>& lines, size_t& next, bool detailed,
               const std::string& fileName);
