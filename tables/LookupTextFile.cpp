#include "tables/LookupTextFile.h"

#include <algorithm>

#include "foundation/BinaryIO.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Numbers.h"
#include "foundation/ShortStrings.h"
#include "foundation/Messages.h"
#include "foundation/StringValues.h"
#include "foundation/TextFiles.h"
#include "tables/LookupColumnHeader.h"
#include "tables/TableTextFile.h"

namespace {

// The header line without leading blanks and without trailing blanks and
// control characters.
std::string_view StrippedHeader(std::string_view line) {
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  while (!line.empty() && static_cast<unsigned char>(line.back()) <= ' ') line.remove_suffix(1);
  return line;
}

std::vector<std::string_view> SplitWhite(std::string_view line) {
  std::vector<std::string_view> items;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && static_cast<unsigned char>(line[i]) <= ' ') ++i;
    const size_t start = i;
    while (i < line.size() && static_cast<unsigned char>(line[i]) > ' ') ++i;
    if (i > start) items.push_back(line.substr(start, i - start));
  }
  return items;
}

bool ParseCount(std::string_view text, int32_t& value) { return ParseInteger(text, value); }

}  // namespace

bool ParseLookupHeader(std::string_view line, LookupHeaderRec& header) {
  header = LookupHeaderRec{};
  line = StrippedHeader(line);
  if (line.empty()) return false;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(line[0])));
  if (letter == 'F') header.Format.Style = kStyleFixed;
  if (letter == 'E') header.Format.Style = kStyleExponential;
  if (letter == 'S') header.IsString = true;
  if (line.size() > 1 && line[1] >= '0' && line[1] <= '9') header.Format.Digits = static_cast<int16_t>(line[1] - '0');
  const std::string_view rest = line.size() > 3 ? line.substr(3) : std::string_view();
  const size_t open = rest.find('[');
  header.Name = TrimmedShortStr(rest.substr(0, open));
  if (open != std::string_view::npos) {
    const std::string_view inside = rest.substr(open + 1);
    header.Units = TrimmedShortStr(inside.substr(0, inside.find(']')));
  }
  return true;
}

std::string LookupWindowColumnName(std::string_view line) {
  line = StrippedHeader(line);
  const std::string_view rest = line.size() > 3 ? line.substr(3) : std::string_view();
  const size_t units = rest.find(" [");
  if (units == std::string_view::npos) return std::string(rest);
  return std::string(rest.substr(0, units)) + '\r' + std::string(rest.substr(units + 1));
}

std::vector<std::string> LookupFileLines(std::string_view text) {
  std::vector<std::string> lines = SplitTextLines(text);
  while (!lines.empty() && TrimmedShortStr(lines.back()).empty()) lines.pop_back();
  return lines;
}

std::vector<std::string> LookupLineCells(std::string_view line, bool csv) {
  std::vector<std::string> cells;
  std::string text;
  bool quoted = false;
  // A blank after a cell ends it; a TAB after that blank must not make an
  // empty cell of the gap.
  bool endedSinceTab = false;
  for (const char c : line) {
    if (c == '\'') quoted = !quoted;
    if (quoted) {
      text += c;
      continue;
    }
    if (csv) {
      if (c == Numbers.ArgSeparator) {
        cells.push_back(TrimmedShortStr(text, std::string::npos));
        text.clear();
      } else {
        text += c;
      }
      continue;
    }
    if (c == '\t') {
      if (!text.empty() || !endedSinceTab) cells.push_back(text);
      text.clear();
      endedSinceTab = false;
    } else if (c == ' ' || c == '\r' || c == '\n' || c == Numbers.ArgSeparator) {
      if (text.empty()) continue;
      cells.push_back(text);
      text.clear();
      endedSinceTab = true;
    } else {
      text += c;
    }
  }
  if (csv) cells.push_back(TrimmedShortStr(text, std::string::npos));
  else if (!text.empty()) cells.push_back(text);
  return cells;
}

namespace {

// Cause says what is wrong, in parentheses.
void RaiseLookupReadError(const std::string& cause, const std::string& fileName) {
  ErrParam[1] = cause;
  ErrParam[2] = fileName;
  ErrCode = kMsgImportReadError;
}

// The cause of a refusal at line Index (from 0) of the file.
std::string AtLine(size_t index, const std::string& what) {
  return "(line " + std::to_string(index + 1) + ": " + what + ")";
}

std::string Quoted(std::string_view cell) { return "\"" + std::string(cell.substr(0, 40)) + "\""; }

constexpr const char* kCountsDoNotFit = "(line 1: the counts do not fit the lines that follow)";

// The columns of a .CSV file: the cells of its first line, less the empty
// one after a separator that ends the line, as ZOL writes it.
int32_t CsvColumnCount(const std::string& first) {
  const std::vector<std::string> cells = LookupLineCells(first, true);
  return static_cast<int32_t>(cells.size() > 1 && cells.back().empty() ? cells.size() - 1 : cells.size());
}

enum class LookupCellKind : uint8_t { kNone, kNumber, kText };

// A cell that reads as a value: a number, or a text in quotes.
bool IsValueCell(const std::string& cell) {
  if (cell.empty()) return false;
  if (cell.front() == '\'') return true;
  bool ok = true;
  ParseNumber(cell, ok);
  return ok;
}

}  // namespace

bool ReadLookupLayout(const std::vector<std::string>& lines, bool csv, const std::string& fileName,
                      LookupTextLayout& layout) {
  layout = LookupTextLayout{};
  layout.Csv = csv;
  const int32_t lineCount = static_cast<int32_t>(lines.size());
  if (lineCount == 0) {
    RaiseLookupReadError("(the file is empty)", fileName);
    return false;
  }
  if (csv) {
    // A line wider than the first widens the table: its values are not
    // left out.
    for (const std::string& line : lines) layout.Cols = std::max(layout.Cols, CsvColumnCount(line));
    layout.Rows = lineCount;
  } else {
    const std::vector<std::string_view> counts = SplitWhite(lines[0]);
    int32_t rows = 0, cols = 0;
    if (counts.size() < 2 || !ParseCount(counts[0], rows) || !ParseCount(counts[1], cols)) {
      RaiseLookupReadError("(line 1: the row and column counts are unreadable)", fileName);
      return false;
    }
    // A first line of more numbers than two is a row of values, not the
    // counts, which would take it for them and drop the rest.
    if (counts.size() > 2 && IsValueCell(std::string(counts[2]))) {
      RaiseLookupReadError("(line 1: a value after the row and column counts)", fileName);
      return false;
    }
    // A count beyond the limit is refused before it is negated: the lowest
    // int32 has no positive counterpart.
    if (cols < -kMaxLookupColumns || cols > kMaxLookupColumns) {
      RaiseLookupReadError(kCountsDoNotFit, fileName);
      return false;
    }
    layout.Cols = cols < 0 ? -cols : cols;
    if (cols < 0) {
      layout.FirstHeader = 1;
      layout.HeaderCount = layout.Cols;
    }
    layout.FirstData = 1 + layout.HeaderCount;
    const int32_t dataLines = lineCount - layout.FirstData;
    layout.Rows = rows < 0 ? dataLines : rows;
    // A count the file cannot hold is refused before any block is made for it.
    if (layout.Cols > kMaxLookupColumns || dataLines < 0 || layout.Rows > dataLines) {
      RaiseLookupReadError(kCountsDoNotFit, fileName);
      return false;
    }
    // Rows after the counted ones would be left unread.
    for (int32_t index = layout.FirstData + layout.Rows; index < lineCount; ++index) {
      if (TrimmedShortStr(lines[static_cast<size_t>(index)], std::string::npos).empty()) continue;
      RaiseLookupReadError(AtLine(static_cast<size_t>(index), "a row after those that line 1 counts"), fileName);
      return false;
    }
  }
  // Every column but the last needs at least its separator on each line, so
  // the text bounds the blocks that the counts ask for.
  size_t dataBytes = 0;
  for (int32_t r = 0; r < layout.Rows && layout.FirstData + r < lineCount; ++r)
    dataBytes += lines[layout.FirstData + r].size() + 1;
  if (layout.Cols < 1 || layout.Cols > kMaxLookupColumns || layout.Rows < 1 ||
      dataBytes < static_cast<size_t>(layout.Rows) * static_cast<size_t>(layout.Cols)) {
    RaiseLookupReadError(kCountsDoNotFit, fileName);
    return false;
  }
  // The file is read as a Lookup table too, which holds no more rows; the
  // equations that read it directly keep to the same limit, so that the two
  // never disagree about a file.
  if (layout.Rows > kMaxTableRows) {
    ErrParam[1] = std::to_string(kMaxTableRows);
    ErrCode = kMsgRowLimit;
    return false;
  }
  return true;
}

bool ReadLookupText(const std::vector<std::string>& lines, bool csv, const std::string& fileName,
                    LookupTextSink& sink) {
  LookupTextLayout layout;
  if (!ReadLookupLayout(lines, csv, fileName, layout) || !sink.Begin(layout)) return false;
  std::vector<LookupCellKind> kinds(static_cast<size_t>(layout.Cols), LookupCellKind::kNone);
  for (int32_t c = 0; c < layout.HeaderCount; ++c) {
    LookupHeaderRec header;
    const std::string& line = lines[static_cast<size_t>(layout.FirstHeader + c)];
    if (!ParseLookupHeader(line, header)) break;
    // A header the table could not save whole is refused here, for the
    // window and the equations alike, rather than cut when it is saved.
    if (const std::string problem = LookupHeaderProblem(LookupWindowColumnName(line)); !problem.empty()) {
      RaiseLookupReadError(AtLine(static_cast<size_t>(layout.FirstHeader + c), problem), fileName);
      return false;
    }
    sink.Head(c + 1, header, line);
    if (header.IsString) kinds[static_cast<size_t>(c)] = LookupCellKind::kText;
  }
  for (int32_t r = 0; r < layout.Rows; ++r) {
    const size_t index = static_cast<size_t>(layout.FirstData + r);
    const std::vector<std::string> cells = LookupLineCells(lines[index], csv);
    if (!csv && cells.size() < static_cast<size_t>(layout.Cols)) {
      RaiseLookupReadError(AtLine(index, "a value is missing"), fileName);
      return false;
    }
    // Text may follow the last column, but a value there would be dropped.
    for (size_t c = static_cast<size_t>(layout.Cols); !csv && c < cells.size(); ++c) {
      if (!IsValueCell(cells[c])) continue;
      RaiseLookupReadError(AtLine(index, Quoted(cells[c]) + " after the " + std::to_string(layout.Cols) +
                                             " columns that line 1 counts"),
                           fileName);
      return false;
    }
    for (int32_t c = 0; c < layout.Cols && c < static_cast<int32_t>(cells.size()); ++c) {
      const std::string& cell = cells[static_cast<size_t>(c)];
      if (cell.empty()) continue;
      const bool text = cell.front() == '\'';
      Extended value = BlankValue;
      if (text) {
        if (cell.size() < 2 || cell.back() != '\'') {
          RaiseLookupReadError(AtLine(index, "the quote of " + Quoted(cell) + " is not closed"), fileName);
          return false;
        }
        // An empty text is an empty cell of a column of texts.
        const std::string inside = UnquotedCellText(cell);
        if (!inside.empty()) value = AddStringConstExact(inside);
      } else {
        // Blanks inside a .CSV cell would be dropped by the number's reading,
        // making one number of two.
        bool ok = std::ranges::none_of(cell, [](char c) { return static_cast<unsigned char>(c) <= ' '; });
        if (ok) value = ParseNumber(cell, ok);
        if (!ok) {
          RaiseLookupReadError(AtLine(index, Quoted(cell) + " is not a number"), fileName);
          return false;
        }
      }
      // A number among texts would be read as the text of another number,
      // and a text among numbers as a number.
      LookupCellKind& kind = kinds[static_cast<size_t>(c)];
      const LookupCellKind found = text ? LookupCellKind::kText : LookupCellKind::kNumber;
      if (kind != LookupCellKind::kNone && kind != found) {
        RaiseLookupReadError(AtLine(index, text ? "a text in a column of numbers" : "a number in a column of texts"),
                             fileName);
        return false;
      }
      kind = found;
      sink.Put(r + 1, c + 1, value);
    }
  }
  for (int32_t c = 0; c < layout.Cols; ++c)
    if (kinds[static_cast<size_t>(c)] == LookupCellKind::kText) sink.HoldsTexts(c + 1);
  return true;
}

bool ReadLookupFileLines(const std::filesystem::path& found, const std::string& fileName,
                         std::vector<std::string>& lines) {
  std::string text;
  int32_t ioCode = 0;
  if (!ReadKeptTextFile(found, text, ioCode)) {
    if (ioCode == 0) return false;
    ErrParam[1] = ReadErrorCause(ioCode);
    ErrParam[2] = fileName;
    ErrCode = kMsgFileReadError;
    return false;
  }
  lines = LookupFileLines(text);
  return true;
}

namespace {

// The columns of a record, made whole before they replace the record's.
class RecordSink : public LookupTextSink {
 public:
  bool Begin(const LookupTextLayout& layout) override {
    rows = layout.Rows;
    columns.resize(static_cast<size_t>(layout.Cols));
    for (int32_t c = 0; c < layout.Cols; ++c) {
      LookupColumnRec& column = columns[static_cast<size_t>(c)];
      column.Number = c + 1;
      column.Name = "Column" + std::to_string(c + 1);
      column.NoUnits = true;
      column.Values.assign(static_cast<size_t>(layout.Rows), BlankValue);
    }
    return true;
  }
  void Head(int32_t col, const LookupHeaderRec& header, std::string_view) override {
    LookupColumnRec& column = columns[static_cast<size_t>(col - 1)];
    column.Name = header.Name;
    column.Units = header.Units;
    column.NoUnits = header.Units.empty();
  }
  void HoldsTexts(int32_t col) override { columns[static_cast<size_t>(col - 1)].IsString = true; }
  void Put(int32_t row, int32_t col, Extended value) override {
    columns[static_cast<size_t>(col - 1)].Values[static_cast<size_t>(row - 1)] = value;
  }

  int32_t rows = 0;
  std::vector<LookupColumnRec> columns;
};

}  // namespace

bool ReadLookupRecord(const std::vector<std::string>& lines, bool csv, const std::string& fileName,
                      LookupFileRecord& record) {
  RecordSink sink;
  if (!ReadLookupText(lines, csv, fileName, sink)) return false;
  record.Rows = sink.rows;
  record.Columns = static_cast<int32_t>(sink.columns.size());
  record.ColumnList = std::move(sink.columns);
  return true;
}
