// The two text forms of lookup files. A .TXT file starts with a line of
// counts (rows and columns; negative rows: count the lines, negative
// columns: one header line per column follows), then one row per line. A
// .CSV file is values only, one row per line, split at the argument
// separator that ZOL writes it with. Both are read here by one rule, for the
// equations that read a file directly and for the Lookup window that opens
// it as a table: the two see the same values or the same refusal.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Globals.h"
#include "language/TableServices.h"
#include "results/DisplayCode.h"


// One header line of a .TXT file.
struct LookupHeaderRec {
  FormatStyle Format{kStyleAutomatic, 3};
  bool IsString = false;  // "S": a column of texts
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

// The cells of one line by the rule of its form, as written. A .TXT line:
// cells end at blanks and at the argument separator, and a TAB ends one even
// when it is empty (ZOL writes a TAB after every cell). A .CSV line: cells
// end at the argument separator only, each separator one cell, the blanks
// around a cell dropped. In both, a text between single quotes is one cell
// whatever it holds, quotes included.
std::vector<std::string> LookupLineCells(std::string_view line, bool csv);

// Reads the counts of Lines. A count that the lines cannot hold (more rows
// than lines, header lines missing, no column or too many) gives ErrCode 368
// before anything is allocated; more rows than a table holds give 1134.
bool ReadLookupLayout(const std::vector<std::string>& lines, bool csv, const std::string& fileName,
                      LookupTextLayout& layout);

// What a lookup text file is read into: the record that equations read, or
// a new table of the Lookup window.
class LookupTextSink {
 public:
  virtual ~LookupTextSink() = default;
  // Makes Layout.Rows x Layout.Cols empty cells; false with ErrCode when it
  // cannot.
  virtual bool Begin(const LookupTextLayout& layout) = 0;
  // Column Col (from 1) is headed by Line, which reads as Header.
  virtual void Head(int32_t col, const LookupHeaderRec& header, std::string_view line) = 0;
  // Column Col holds texts: its values are string values.
  virtual void HoldsTexts(int32_t col) = 0;
  // The value of cell (Row, Col), both from 1; empty cells are left empty.
  virtual void Put(int32_t row, int32_t col, Extended value) = 0;
};

// Reads the lines of a .TXT or .CSV file into Sink. A cell is a number, a
// text in quotes or empty; a column holds numbers or texts, not both. A
// .TXT row gives every column a cell (a TAB may end an empty one); a .CSV
// row may leave its last cells out. ErrCode on failure: 368 naming the line
// and what is wrong with it, 1134 for more rows than a table holds.
bool ReadLookupText(const std::vector<std::string>& lines, bool csv, const std::string& fileName,
                    LookupTextSink& sink);

// The lines of the file Found, named FileName in the messages. A file that
// cannot be read gives 355 with the cause; one that holds what ZOL text
// cannot keep, that refusal.
bool ReadLookupFileLines(const std::filesystem::path& found, const std::string& fileName,
                         std::vector<std::string>& lines);

// The record's columns from the lines of a .TXT or .CSV file; the record is
// left as it was when they cannot be read.
bool ReadLookupRecord(const std::vector<std::string>& lines, bool csv, const std::string& fileName,
                      LookupFileRecord& record);
