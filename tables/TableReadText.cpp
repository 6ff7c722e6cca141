#include "tables/TableReadText.h"

#include <sstream>

#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"
#include "foundation/StringValues.h"
#include "tables/TableStore.h"
#include "tables/TableTextFile.h"

namespace {

// The old empty-cell marker of detailed blocks.
constexpr Extended kOldBlankLow = 9.98e98L;
constexpr Extended kOldBlankHigh = 1e99L;

// The characters of the lines from a given one on, line ends as blanks.
class CellStream {
 public:
  CellStream(const std::vector<std::string>& lines, size_t line) : lines_(lines), line_(line) {}

  bool AtEnd() const { return line_ >= lines_.size(); }
  size_t Line() const { return line_; }

  // The next cell's text; false when the text ran out before it began.
  bool NextCell(std::string& text) {
    text.clear();
    bool quoted = false;
    while (!AtEnd()) {
      const std::string& line = lines_[line_];
      if (column_ >= line.size()) {
        // The line end counts as a blank.
        ++line_;
        column_ = 0;
        if (quoted) {
          text += ' ';
          continue;
        }
        if (!text.empty()) return true;
        continue;
      }
      const char c = line[column_++];
      if (c == '\'') quoted = !quoted;
      if (!quoted && c == '\t') return true;
      if (!quoted && (c == ' ' || c == '\r' || c == '\n' || c == Numbers.ArgSeparator)) {
        if (!text.empty()) return true;
        continue;
      }
      text += c;
    }
    return !text.empty();
  }

  // Skips the rest of the current line.
  void SkipLine() {
    if (column_ > 0 && !AtEnd()) ++line_;
    column_ = 0;
  }

 private:
  const std::vector<std::string>& lines_;
  size_t line_;
  size_t column_ = 0;
};

TableColumn* ColumnAt(TableStore& store, int32_t col) {
  if (store.Columns == nullptr || col < 1 || col > static_cast<int32_t>(store.Columns->size())) return nullptr;
  return (*store.Columns)[static_cast<size_t>(col - 1)].get();
}

void PutValue(TableColumn* column, int32_t row, Extended value) {
  if (column != nullptr && row < static_cast<int32_t>(column->Values.size())) column->Values[row] = value;
}

bool ReadDetailed(TableStore& store, const std::vector<std::string>& lines, size_t& next, int32_t rows,
                  int32_t cols) {
  for (int32_t r = 1; r <= rows; ++r) {
    for (int32_t c = 1; c <= cols; ++c) {
      if (next >= lines.size()) {
        ErrCode = kMsgLookupFileError;
        return false;
      }
      std::istringstream cell(lines[next++]);
      long long state = 0;
      std::string valueText;
      bool ok = false;
      Extended value = 0;
      if (cell >> state >> valueText) value = ParseNumber(valueText, ok);
      if (!ok) {
        ErrCode = kMsgLookupFileError;
        return false;
      }
      if (value > kOldBlankLow && value < kOldBlankHigh) value = BlankValue;
      TableColumn* column = ColumnAt(store, c);
      PutValue(column, r, value);
      if (column != nullptr && r < static_cast<int32_t>(column->States.size())) column->States[r] = state != 0;
    }
  }
  return true;
}

}  // namespace

bool ReadTable(TableStore& store, const std::vector<std::string>& lines, size_t& next, bool detailed,
               const std::string& fileName) {
  const int32_t rows = TableState.RowsPerKind[store.TableKind];
  const int32_t cols = TableState.ColsPerKind[store.TableKind];
  if (detailed) return ReadDetailed(store, lines, next, rows, cols);
  CellStream stream(lines, next);
  std::string text;
  for (int32_t r = 1; r <= rows; ++r) {
    for (int32_t c = 1; c <= cols; ++c) {
      if (!stream.NextCell(text)) {
        // The cells missing at the end of the last line stay empty; a row
        // that never began means the text is shorter than its counts.
        if (c > 1) break;
        ErrCode = kMsgLookupFileError;
        next = stream.Line();
        return false;
      }
      TableColumn* column = ColumnAt(store, c);
      Extended value = BlankValue;
      if (text.empty()) {
        // A TAB ended an empty cell: it stays empty.
      } else if (text.front() == '\'') {
        if (text.size() < 2 || text.back() != '\'') {
          ErrCode = kMsgMissingQuote;
          next = stream.Line();
          return false;
        }
        // An empty text is an empty cell of a string column.
        const std::string inside = UnquotedCellText(text);
        if (!inside.empty()) value = AddStringConst("'" + inside + "'");
        if (column != nullptr) {
          column->IsString = 1;
          column->Format.Style = kStyleString;
        }
      } else {
        bool ok = false;
        value = ParseNumber(text, ok);
        if (!ok) {
          ErrParam[1] = "in row " + std::to_string(r);
          ErrParam[2] = fileName;
          ErrCode = kMsgFileReadError;
          next = stream.Line();
          return false;
        }
      }
      PutValue(column, r, value);
    }
    stream.SkipLine();
  }
  next = stream.Line();
  return true;
}
