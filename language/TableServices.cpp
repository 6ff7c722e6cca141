#include "language/TableServices.h"

#include "foundation/MessageIds.h"
#include "foundation/Numbers.h"
#include "foundation/ShortStrings.h"

namespace {

TableServices* InstalledTables = nullptr;

// A header's name: the text before its units in square brackets, trimmed.
std::string HeaderName(const std::string& header) {
  std::string name = header.substr(0, header.find('['));
  TrimShortStr(name);
  return UpperCaseText(name);
}

}  // namespace

const LookupColumnRec* LookupFileRecord::Column(int32_t number) const {
  for (const LookupColumnRec& column : ColumnList)
    if (column.Number == number) return &column;
  return nullptr;
}

int32_t LookupFileRecord::ColumnNamed(const std::string& upperName) const {
  for (const LookupColumnRec& column : ColumnList)
    if (UpperCaseText(column.Name) == upperName) return column.Number;
  return 0;
}

TableServices& TheTables() {
  static TableServices standIn;
  return InstalledTables ? *InstalledTables : standIn;
}

void InstallTableServices(TableServices* tables) { InstalledTables = tables; }

// The name is taken as written, blanks and all: trimmed, ' lead.txt' would
// read lead.txt, and a table titled from that file could not be found by
// the name its directive gave.
int32_t FindLookupTable(const std::string& name, LookupFileRecord*& file) {
  file = nullptr;
  const std::string upper = UpperCaseText(name);
  TableServices& tables = TheTables();
  if (tables.WindowExists(kLookupTable)) {
    const int32_t count = tables.TableCount(kLookupTable);
    for (int32_t t = 1; t <= count; ++t)
      if (UpperCaseText(tables.TableName(kLookupTable, t)) == upper) return -t;
  }
  if (upper == kParametricWord) return kParametricTableNumber;
  file = tables.FindOrLoadLookupFile(name);
  if (file) return file->Number;
  if (ErrCode == 0) {
    ErrParam[1] = name;
    ErrCode = kMsgLookupNotFound;
  }
  return 0;
}

int32_t FindTableColumn(int32_t kind, int32_t table, const std::string& name) {
  TableServices& tables = TheTables();
  int32_t rows = 0, cols = 0;
  tables.TableSize(kind, table, rows, cols);
  const std::string upper = HeaderName(name);
  for (int32_t c = 1; c <= cols; ++c)
    if (HeaderName(tables.ColumnName(kind, table, c)) == upper) return c;
  return 0;
}

Extended GetLookupColumn(const std::string& columnArg, int32_t table, LookupFileRecord* file) {
  if (!columnArg.empty() && columnArg[0] == '#') {
    bool ok = false;
    const Extended n = ParseNumber(columnArg.substr(1), ok);
    if (ok) return n;
    ErrParam[1] = columnArg;
    ErrCode = kMsgUnexpectedEvaluation;
    return BlankValue;
  }
  int32_t column = 0;
  if (file) {
    column = file->ColumnNamed(HeaderName(columnArg));
  } else if (table == kParametricTableNumber) {
    column = FindTableColumn(kParametricTable, 0, columnArg);
  } else if (table <= 0) {
    column = FindTableColumn(kLookupTable, -table, columnArg);
  }
  if (column > 0) return column;
  ErrParam[1] = columnArg;
  ErrCode = kMsgColumnNotFound;
  return BlankValue;
}
