#include "tables/TableRecCodec.h"

#include <cstring>

#include "foundation/BinaryIO.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"

namespace {


// Offsets of the fields in the stored image.
enum : size_t {
  kAtTableNo = 0,
  kAtTitle = 48,
  kAtSourceFile = 304,
  kAtRowInfoCount = 560,
  kAtSelection = 568,
  kAtEditCol = 584,
  kAtEditRow = 588,
  kAtFirstRun = 603,
  kAtLastRun = 607,
  kAtSourceDate = 611,
};

// The ten int32 fields from TableNo to Width, in their stored order.
template <class Rec>
auto LeadingFields(Rec& t) {
  return std::array{&t.TableNo, &t.Rows, &t.Cols, &t.GridRows, &t.GridCols,
          &t.SumRows, &t.LeftCol, &t.TopRow, &t.Height, &t.Width};
}

}  // namespace

std::array<uint8_t, kTableRecSize> EncodeTableRec(const TableRec& table) {
  std::array<uint8_t, kTableRecSize> bytes{};
  uint8_t* p = bytes.data();
  size_t at = kAtTableNo;
  for (const int32_t* field : LeadingFields(table)) {
    PutInt32(p + at, *field);
    at += 4;
  }
  PutShortString(p + kAtTitle, table.Title, kMaxShortString);
  PutShortString(p + kAtSourceFile, table.SourceFile, kMaxShortString);
  PutInt32(p + kAtRowInfoCount, table.RowInfoCount);
  for (size_t i = 0; i < 4; ++i) PutInt32(p + kAtSelection + 4 * i, table.Selection[i]);
  PutInt32(p + kAtEditCol, table.EditCol);
  PutInt32(p + kAtEditRow, table.EditRow);
  PutInt32(p + kAtFirstRun, table.FirstRun);
  PutInt32(p + kAtLastRun, table.LastRun);
  std::memcpy(p + kAtSourceDate, &table.SourceDate, sizeof(double));
  return bytes;
}

bool DecodeTableRec(const uint8_t* bytes, size_t size, TableRec& table) {
  if (bytes == nullptr || size < kTableRecSize) {
    ErrCode = kMsgLookupFileError;
    return false;
  }
  size_t at = kAtTableNo;
  for (int32_t* field : LeadingFields(table)) {
    *field = GetInt32(bytes + at);
    at += 4;
  }
  table.Title = GetShortString(bytes + kAtTitle, kMaxShortString);
  table.SourceFile = GetShortString(bytes + kAtSourceFile, kMaxShortString);
  table.RowInfoCount = GetInt32(bytes + kAtRowInfoCount);
  for (size_t i = 0; i < 4; ++i) table.Selection[i] = GetInt32(bytes + kAtSelection + 4 * i);
  table.EditCol = GetInt32(bytes + kAtEditCol);
  table.EditRow = GetInt32(bytes + kAtEditRow);
  table.FirstRun = GetInt32(bytes + kAtFirstRun);
  table.LastRun = GetInt32(bytes + kAtLastRun);
  std::memcpy(&table.SourceDate, bytes + kAtSourceDate, sizeof(double));
  return true;
}
