#include "tables/LookupTextFile.h"

#include <algorithm>

#include "foundation/BinaryIO.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Numbers.h"
#include "foundation/ShortStrings.h"
#include "foundation/TextFiles.h"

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

// The fields of a .CSV line: each up to the next separator, blanks after a
// separator skipped.
std::vector<std::string_view> SplitCsv(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  while (true) {
    while (start < line.size() && line[start] == ' ') ++start;
    const size_t end = line.find(Numbers.ArgSeparator, start);
    fields.push_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return fields;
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
  header.Name = TrimmedShortStr(rest.substr(0, open)).substr(0, kMaxNameLength);
  if (open != std::string_view::npos) {
    const std::string_view inside = rest.substr(open + 1);
    header.Units = TrimmedShortStr(inside.substr(0, inside.find(']'))).substr(0, kMaxNameLength);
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

// Cause says what is wrong, in parentheses.
void RaiseLookupReadError(const std::string& cause, const std::string& fileName) {
  ErrParam[1] = cause.substr(0, kMaxParamLength);
  ErrParam[2] = fileName;
  ErrCode = kMsgImportReadError;
}

constexpr const char* kCountsDoNotFit = "(line 1: the counts do not fit the lines that follow)";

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
    const std::string& first = lines[0];
    int32_t separators = static_cast<int32_t>(std::count(first.begin(), first.end(), Numbers.ArgSeparator));
    if (!first.empty() && first.back() == Numbers.ArgSeparator) --separators;
    layout.Cols = separators + 1;
    layout.Rows = lineCount;
  } else {
    const std::vector<std::string_view> counts = SplitWhite(lines[0]);
    int32_t rows = 0, cols = 0;
    if (counts.size() < 2 || !ParseCount(counts[0], rows) || !ParseCount(counts[1], cols)) {
      RaiseLookupReadError("(line 1: the row and column counts are unreadable)", fileName);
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
  return true;
}

bool ReadLookupRecord(const std::vector<std::string>& lines, bool csv, const std::string& fileName,
                      LookupFileRecord& record) {
  LookupTextLayout layout;
  if (!ReadLookupLayout(lines, csv, fileName, layout)) return false;
  std::vector<LookupColumnRec> columns(layout.Cols);
  for (int32_t c = 0; c < layout.Cols; ++c) {
    columns[c].Number = c + 1;
    columns[c].Name = "Column" + std::to_string(c + 1);
    columns[c].NoUnits = true;
    columns[c].Values.assign(layout.Rows, BlankValue);
  }
  for (int32_t c = 0; c < layout.HeaderCount; ++c) {
    LookupHeaderRec header;
    if (!ParseLookupHeader(lines[layout.FirstHeader + c], header)) break;
    columns[c].Name = header.Name;
    columns[c].Units = header.Units;
    columns[c].NoUnits = header.Units.empty();
  }
  for (int32_t r = 0; r < layout.Rows; ++r) {
    const std::string& line = lines[layout.FirstData + r];
    const std::vector<std::string_view> items = csv ? SplitCsv(line) : SplitWhite(line);
    for (int32_t c = 0; c < layout.Cols; ++c) {
      const std::string_view item = c < static_cast<int32_t>(items.size()) ? items[c] : std::string_view();
      // A .CSV cell left empty stays empty; a .TXT row must hold every value.
      if (csv && TrimmedShortStr(item).empty()) continue;
      bool ok = false;
      const Extended value = ParseNumber(item, ok);
      if (!ok) {
        const std::string where = "(line " + std::to_string(layout.FirstData + r + 1) + ": ";
        RaiseLookupReadError(where + (item.empty() ? "a value is missing)"
                                                   : "\"" + std::string(item.substr(0, 40)) + "\" is not a number)"),
                             fileName);
        return false;
      }
      columns[c].Values[r] = value;
    }
  }
  record.Rows = layout.Rows;
  record.Columns = layout.Cols;
  record.ColumnList = std::move(columns);
  return true;
}
