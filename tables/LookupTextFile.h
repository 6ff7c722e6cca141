// The two text forms of lookup files. A .TXT file starts with a line of
// counts (rows and columns; negative rows: count the lines, negative
// columns: one header line per column follows), then one row per line. A
// .CSV file is values only, one row per line, split at the argument
// separator that ZOL writes it with. Both are read here from their lines, so
// that the file readers of records and of Lookup window tables share the
// rules and the checks made before anything is allocated.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "language/TableServices.h"
#include "results/DisplayCode.h"


// One header line of a .TXT file.
struct LookupHeaderRec {
  FormatStyle Format{kStyleAutomatic, 3};
  bool IsString = false;  // "S": a string column (Lookup window tables only)
  std::string Name;
  std::string Units;  // without brackets; empty when none
};

// Parses a header line: format letter, digit count, one skipped character,
// then the name with its units in brackets. False for an empty line, which
// ends the header lines.
bool ParseLookupHeader(std::string_view line, LookupHeaderRec& header);

// The column name a Lookup window table gives a header: the name up to the
// first " [", then CR and the units with both brackets.
std::string LookupWindowColumnName(std::string_view line);

// Where the parts of a lookup text file lie.
struct LookupTextLayout {
  bool Csv = false;
  int32_t Rows = 0;
  int32_t Cols = 0;
  int32_t FirstHeader = 0;  // index of the first header line; HeaderCount of them
  int32_t HeaderCount = 0;
  int32_t FirstData = 0;  // index of the first data line
};

// Lines of a file's text without the empty lines at its end, which hold no row.
std::vector<std::string> LookupFileLines(std::string_view text);

// Sets ErrCode 368 "Unexpected error %%1 occurred while reading %%2".
void RaiseLookupReadError(int32_t code, const std::string& fileName);

// Reads the counts of Lines. A count that the lines cannot hold (more rows
// than lines, header lines missing, no column or too many) gives ErrCode 368
// before anything is allocated.
bool ReadLookupLayout(const std::vector<std::string>& lines, bool csv, const std::string& fileName,
                      LookupTextLayout& layout);

// ReadTextLookupFile's body: the record's columns and values from the lines
// of a .TXT or .CSV file. ErrCode 368 on a value that is not a number.
bool ReadLookupRecord(const std::vector<std::string>& lines, bool csv, const std::string& fileName,
                      LookupFileRecord& record);
