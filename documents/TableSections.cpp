#include "documents/TableSections.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "foundation/BinaryIO.h"
#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"
#include "language/VariableNames.h"
#include "tables/TableRecCodec.h"
#include "tables/TableState.h"

namespace {

constexpr size_t kNameFieldSize = 31;
constexpr size_t kSectionHeaderSize = 16;
constexpr int32_t kMostTables = 32767;
// The marker of an empty cell in files before 4.72.
constexpr Extended kOldBlank = 9.99E98L;

bool NearTo(Extended value, Extended marker) {
  Extended low = marker, high = marker;
  for (int i = 0; i < 4; ++i) {
    low = std::nextafter(low, -HUGE_VALL);
    high = std::nextafter(high, HUGE_VALL);
  }
  return value >= low && value <= high;
}

// What of a name a field can hold: a line feed would be taken for the
// width's mark, and closing NULs or a closing 1..7 for the code character.
// The reader keeps the same, so a name reads back as it was written.
std::string StorableName(std::string name) {
  std::erase(name, '\n');
  while (!name.empty() && static_cast<uint8_t>(name.back()) <= 7) name.pop_back();
  return name;
}

// Splits the counted text of a stored name field, laid out as the name (with
// its units after a carriage return), the line feed and width of the width's
// mark, and the code character, into its parts. The field is read whole: the
// result is the index of the first byte that no name field holds there
// (std::string::npos when there is none). Closing NULs are padding only after
// the width's mark, where the field is known to be complete; a field without
// the mark that ends in NULs is one whose units and width were pushed out of
// it, and taking those NULs for padding would drop the units in silence.
size_t ReadNameField(const std::string& field, TableSectionColumnRec& column) {
  const auto isCode = [](char c) { return c >= 1 && c <= 7; };
  const size_t lineFeed = field.find('\n');
  size_t end = field.size();
  if (lineFeed != std::string::npos) {
    column.width = lineFeed + 1 < field.size() ? static_cast<uint8_t>(field[lineFeed + 1]) : 0;
    size_t at = lineFeed + 2;
    if (at < field.size() && isCode(field[at])) column.code = static_cast<uint8_t>(field[at++]);
    for (; at < field.size(); ++at)
      if (field[at] != '\0') return at;
    end = lineFeed;
  } else {
    if (end > 0 && field[end - 1] == '\0') {
      while (end > 0 && field[end - 1] == '\0') --end;
      return end;
    }
    if (end > 0 && isCode(field[end - 1])) column.code = static_cast<uint8_t>(field[--end]);
  }
  for (size_t i = 0; i < end; ++i)
    if (static_cast<uint8_t>(field[i]) < 0x20 && field[i] != '\r') return i;
  column.name = StorableName(field.substr(0, end));
  return std::string::npos;
}

std::string NameField(const TableSectionColumnRec& column) {
  std::string field = StorableName(column.name.substr(0, kMaxNameLength));
  if (field.size() <= 27) {
    const int32_t width = column.width >= kMinStoredColumnWidth && column.width <= kMaxStoredColumnWidth ? column.width : kWidthWhenOdd;
    field += '\n';
    field += static_cast<char>(width);
  }
  if (column.code >= 1 && column.code <= 7) field += static_cast<char>(column.code);
  return field;
}

}  // namespace

Extended SnapToMarker(Extended value) {
  if (NearTo(value, BlankValue)) return BlankValue;
  if (NearTo(value, InfinityValue)) return InfinityValue;
  if (NearTo(value, -InfinityValue)) return -InfinityValue;
  return value;
}

bool DecodeTableSection(ByteReader& in, int32_t kind, const DocumentHeaderRec& header,
                        const std::vector<VariableRec>& variables, TableSectionRec& section, bool stringsByName) {
  section = TableSectionRec{};
  section.kind = kind;
  const size_t start = in.position();
  const int32_t storedCols = in.I16();
  if (in.failed()) return false;
  if (storedCols == 0) return true;
  const bool withStrings = storedCols < 0;
  const int32_t cols = std::abs(storedCols);
  if (withStrings) {
    // The header of a section with strings: "T" and the writer's version.
    const size_t at = in.position();
    const uint8_t* head = in.Take(kSectionHeaderSize);
    if (head == nullptr || !in.Check(head[0] >= 1 && head[0] < kSectionHeaderSize && head[1] == 'T', at)) return false;
  }
  const int32_t storedRows = in.I16();
  const int32_t rows = std::abs(storedRows);
  section.rows = rows;
  // Each column holds at least its name field and a value and a state per row.
  const int32_t mostCols = kind == 1 ? kMaxParametricColumns : 32768;
  if (!in.CountFits(cols, mostCols, kNameFieldSize + static_cast<size_t>(rows) * (kExtendedSize + 1))) return false;
  if (storedRows < 0) {
    if (!in.CountFits(rows, 32768, 4)) return false;
    section.rowInfo.resize(static_cast<size_t>(rows));
    for (TableRowInfo& info : section.rowInfo) {
      info.Border = in.U8();
      in.U8();
      info.ColourIndex = in.I16();
      if (kind == 1 && (info.ColourIndex > 32 || static_cast<int8_t>(info.Border) > 1)) {
        info.Border = 0;
        info.ColourIndex = 0;
      }
    }
  }
  if (kind == 1) {
    section.variables.resize(static_cast<size_t>(cols));
    for (int16_t& v : section.variables) {
      const size_t at = in.position();
      v = in.I16();
      // A column shows a variable of the document; a stored table names its
      // variables by the columns' names instead.
      if (!stringsByName && !in.Check(v >= 1 && v <= static_cast<int32_t>(variables.size()), at)) return false;
    }
  } else if (kind == 3) {
    section.lowestIndex = in.I16();
  }
  section.columns.resize(static_cast<size_t>(cols));
  for (int32_t c = 0; c < cols && !in.failed(); ++c) {
    TableSectionColumnRec& column = section.columns[static_cast<size_t>(c)];
    const size_t at = in.position();
    const uint8_t* field = in.Take(kNameFieldSize);
    // A name field holds at least the name or the mark of its width.
    if (field == nullptr || !in.Check(field[0] >= 1 && field[0] <= kMaxNameLength, at)) return false;
    size_t stray = ReadNameField(GetShortString(field, kMaxNameLength), column);
    // A Parametric column is a variable, which a stored table makes when
    // the document lacks it: its name holds no byte that no variable's name
    // holds, or the document would be saved with a name its reader refuses.
    if (stray == std::string::npos && kind == 1) stray = FirstStrayNameByte(column.name.substr(0, column.name.find('\r')));
    if (!in.Check(stray == std::string::npos, at + 1 + std::min<size_t>(stray, kMaxNameLength))) return false;
    if (!in.CountFits(rows, rows, kExtendedSize + 1)) return false;
    column.values.resize(static_cast<size_t>(rows));
    for (Extended& value : column.values) {
      const size_t valueAt = in.position();
      const uint8_t* bytes = in.Take(kExtendedSize);
      // A cell holds a number or a marker, never what the processor cannot
      // take as one.
      if (!in.Check(ExtendedIsNumber(bytes), valueAt)) return false;
      value = SnapToMarker(GetExtended(bytes));
      if (!header.From(4.72L) && NearTo(value, kOldBlank)) value = BlankValue;
    }
    const size_t statesAt = in.position();
    column.states = in.Bytes(static_cast<size_t>(rows));
    // A state tells an entered cell (1) from a calculated or empty one (0).
    for (size_t r = 0; r < column.states.size(); ++r)
      if (!in.Check(column.states[r] <= 1, statesAt + r)) return false;
    if (kind == 2 || kind == 3) {
      const size_t formatAt = in.position();
      column.hasFormat = true;
      column.format.Style = in.U8();
      column.format.Digits = in.I16();
      if (!in.Check(column.format.Style <= kStyleString, formatAt)) return false;
      // A Lookup column's digits come from the Format dialog or a text
      // file's header line, 0 to 9: any other count could not be saved as
      // text and read back as the same column.
      if (kind == 2 && !in.Check(column.format.Digits >= 0 && column.format.Digits <= 9, formatAt + 1)) return false;
      column.isString = column.format.Style == kStyleString;
      // A string column's texts follow it in the section; one whose section
      // holds none cannot have been written.
      if (!in.Check(withStrings || !column.isString, formatAt)) return false;
    } else if (kind == 1) {
      const int32_t v = section.variables[static_cast<size_t>(c)];
      column.isString = stringsByName ? IsStringVariableName(column.name)
                                      : v >= 1 && v <= static_cast<int32_t>(variables.size()) &&
                                            IsStringVariableName(variables[static_cast<size_t>(v - 1)].Name);
    } else {
      // An Integral column names its variable.
      column.isString = IsStringVariableName(column.name);
    }
    if (withStrings && column.isString) {
      column.stringsStored = true;
      column.strings.resize(static_cast<size_t>(rows));
      for (std::string& text : column.strings) {
        const size_t textAt = in.position();
        const int32_t k = in.I32();
        if (!in.CountFits(k, kMaxShortString + 1, 1) || !in.Check(k >= 1, textAt)) return false;
        const uint8_t* p = in.Take(static_cast<size_t>(k));
        // The string keeps its own length byte, which must agree with K.
        if (p == nullptr || !in.Check(p[0] == k - 1, textAt + 4)) return false;
        text = GetShortString(p, static_cast<size_t>(k - 1));
        // No text of a string value holds a NUL or a line end.
        const size_t stray = text.find_first_of(std::string("\0\r\n", 3));
        if (!in.Check(stray == std::string::npos, textAt + 5 + std::min(stray, text.size()))) return false;
      }
    }
  }
  // The texts are stored only for a section that has a string column.
  const bool anyString = std::any_of(section.columns.begin(), section.columns.end(),
                                     [](const TableSectionColumnRec& column) { return column.isString; });
  return in.Check(!withStrings || anyString, start) && !in.failed();
}

void EncodeTableSection(ByteWriter& out, const TableSectionRec& section) {
  const int32_t cols = static_cast<int32_t>(section.columns.size());
  bool withStrings = false;
  for (const TableSectionColumnRec& column : section.columns) withStrings = withStrings || column.isString;
  out.I16(static_cast<int16_t>(withStrings ? -cols : cols));
  if (cols == 0) return;
  if (withStrings) out.ShortString("T" + Program.VersionString, 15);
  bool rowInfo = false;
  for (const TableRowInfo& info : section.rowInfo) rowInfo = rowInfo || info.Border != 0 || info.ColourIndex != -1;
  out.I16(static_cast<int16_t>(rowInfo ? -section.rows : section.rows));
  if (rowInfo) {
    for (int32_t r = 0; r < section.rows; ++r) {
      const TableRowInfo info = r < static_cast<int32_t>(section.rowInfo.size()) ? section.rowInfo[r] : TableRowInfo{};
      out.U8(info.Border);
      out.U8(0);
      out.I16(info.ColourIndex);
    }
  }
  if (section.kind == 1) {
    for (int32_t c = 0; c < cols; ++c)
      out.I16(c < static_cast<int32_t>(section.variables.size()) ? section.variables[c] : 0);
  } else if (section.kind == 3) {
    out.I16(section.lowestIndex);
  }
  for (const TableSectionColumnRec& column : section.columns) {
    out.ShortString(NameField(column), kMaxNameLength);
    for (int32_t r = 0; r < section.rows; ++r)
      out.Ext(r < static_cast<int32_t>(column.values.size()) ? column.values[r] : BlankValue);
    for (int32_t r = 0; r < section.rows; ++r)
      out.U8(r < static_cast<int32_t>(column.states.size()) ? column.states[r] : 0);
    if (section.kind == 2 || section.kind == 3) {
      out.U8(column.format.Style);
      out.I16(column.format.Digits);
    }
    if (!column.isString) continue;
    for (int32_t r = 0; r < section.rows; ++r) {
      const std::string text =
          r < static_cast<int32_t>(column.strings.size()) ? column.strings[r].substr(0, kMaxShortString) : "";
      out.I32(static_cast<int32_t>(text.size()) + 1);
      out.ShortString(text, text.size());
    }
  }
}

bool DecodeTableGroup(ByteReader& in, int32_t kind, const DocumentHeaderRec& header,
                      const std::vector<VariableRec>& variables, TableGroupRec& group) {
  group = TableGroupRec{};
  const size_t start = in.position();
  const int32_t count = in.I32();
  if (in.failed()) return false;
  if (count == 0) return true;
  const uint8_t withRecords = in.U8();
  group.withRecords = withRecords != 0;
  group.shown = in.I32();
  const size_t least = (group.withRecords ? kTableRecSize : 0) + 2;
  if (!in.CountFits(count, kMostTables, least)) return false;
  // A kind's tables come with their records, or one table without; the one
  // shown is one of them.
  if (!in.Check(withRecords <= 1 && (group.withRecords || count == 1), start + 4) ||
      !in.Check(group.shown >= 1 && group.shown <= count, start + 5))
    return false;
  group.tables.resize(static_cast<size_t>(count));
  for (DocumentTableRec& table : group.tables) {
    table.hasRecord = group.withRecords;
    if (group.withRecords) {
      const uint8_t* image = in.Take(kTableRecSize);
      if (image == nullptr) return false;
      const int32_t saved = ErrCode;
      DecodeTableRec(image, kTableRecSize, table.record);
      ErrCode = saved;
    }
    if (!DecodeTableSection(in, kind, header, variables, table.section)) return false;
  }
  return true;
}

void EncodeTableGroup(ByteWriter& out, const TableGroupRec& group, const std::function<void(size_t)>& written) {
  out.I32(static_cast<int32_t>(group.tables.size()));
  if (group.tables.empty()) return;
  out.U8(group.withRecords ? 1 : 0);
  out.I32(group.withRecords ? group.shown : 1);
  for (size_t t = 0; t < group.tables.size(); ++t) {
    const DocumentTableRec& table = group.tables[t];
    if (group.withRecords) out.Raw(EncodeTableRec(table.record));
    EncodeTableSection(out, table.section);
    if (written) written(t);
  }
}
