// The shown table written as text for other programs.
#include "tables/TableTextFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Numbers.h"
#include "foundation/NumericScope.h"
#include "foundation/ShortStrings.h"
#include "foundation/StringValues.h"
#include "foundation/TextFiles.h"
#include "tables/TableStore.h"

std::string FormatRealWidth(Extended value, int32_t width) {
  const int significant = std::clamp(width - 8, 2, 18);
  char buffer[96];
  {
    // The point in every locale, as other programs read the file.
    NumericScope scope;
    std::snprintf(buffer, sizeof buffer, "%.*Le", significant - 1, value);
  }
  std::string text = buffer;
  const size_t e = text.find('e');
  if (e == std::string::npos) return text;  // infinities and NaNs as the library writes them
  const std::string mantissa = text.substr(0, e);
  const char sign = text[e + 1];
  const long exponent = std::labs(std::strtol(text.c_str() + e + 2, nullptr, 10));
  char digits[16];
  std::snprintf(digits, sizeof digits, "%04ld", exponent);
  return (mantissa[0] == '-' ? "" : " ") + mantissa + "E" + sign + digits;
}

std::string QuotedCellText(std::string_view text) {
  std::string quoted = "'";
  for (const char c : text) {
    quoted += c;
    if (c == '\'') quoted += '\'';
  }
  return quoted + "'";
}

std::string UnquotedCellText(std::string_view cell) {
  if (cell.size() >= 2 && cell.front() == '\'' && cell.back() == '\'') cell = cell.substr(1, cell.size() - 2);
  std::string text;
  for (size_t i = 0; i < cell.size(); ++i) {
    text += cell[i];
    if (cell[i] == '\'' && i + 1 < cell.size() && cell[i + 1] == '\'') ++i;
  }
  return text;
}

bool TableStore::SaveTable(const std::string& fileName, bool append) {
  const std::string separator(1,
                              UpperCaseText(fileName).find(".CSV") != std::string::npos ? Numbers.ArgSeparator : '\t');
  std::string text;
  const std::filesystem::path file = PathFromZolText(fileName);
  int32_t ioCode = 0;
  if (Columns != nullptr) {
    for (size_t i = 0; i < Columns->size(); ++i) {
      std::string name = (*Columns)[i]->Name;
      std::erase(name, '\r');
      text += (i > 0 ? separator : "") + name;
    }
    text += "\r\n";
    const int32_t rows = TableState.RowsPerKind[TableKind];
    for (int32_t r = 1; r <= rows; ++r) {
      for (size_t i = 0; i < Columns->size(); ++i) {
        const TableColumn& column = *(*Columns)[i];
        const Extended value = r < static_cast<int32_t>(column.Values.size()) ? column.Values[static_cast<size_t>(r)]
                                                                               : BlankValue;
        // A string cell's number means nothing outside this session.
        const bool isString = column.IsString != 0 || (TableKind == kLookupTable && column.Format.Style == kStyleString);
        text += (i > 0 ? separator : "") + (isString ? QuotedCellText(StringCellText(value)) : FormatRealWidth(value, 14));
      }
      text += "\r\n";
    }
  }
  // Rows appended go on after what the file holds, under the lock that
  // keeps the blocks of jobs appending at once; a file that cannot be read
  // is reported, never replaced by the new rows alone.
  if (append ? AppendTextFile(file, text, ioCode) : WriteTextFile(file, text, ioCode)) return true;
  // A table that was not written must not pass for saved.
  RaiseFileWriteError(file, ioCode);
  return false;
}
