#include "documents/LookupTableFile.h"

#include <algorithm>
#include <string>
#include <utility>

#include "documents/BinaryDocument.h"
#include "documents/DocumentState.h"
#include "documents/TableSections.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"
#include "foundation/ShortStrings.h"
#include "foundation/StringValues.h"
#include "tables/TableState.h"
#include "tables/TableStore.h"

namespace {

constexpr size_t kHeaderText = 15;
constexpr char kLookupLetter = 'W';

}  // namespace

std::string EncodeLookupTableFile(const LookupTableFileRec& file) {
  ByteWriter out;
  out.ShortString((kLookupLetter + file.versionText).substr(0, kHeaderText), kHeaderText);
  EncodeTableSection(out, file.section);
  for (int16_t edge : file.rect) out.I16(edge);
  return std::move(out.bytes);
}

namespace {

// Whether the decoded section is one that a Lookup table could have written:
// a damaged file may decode into a table of garbage otherwise.
bool PlausibleLookupSection(const TableSectionRec& section) {
  if (section.columns.empty() || section.rows < 1) return false;
  return std::all_of(section.columns.begin(), section.columns.end(),
                     [](const TableSectionColumnRec& column) { return column.format.Style <= kStyleString; });
}

}  // namespace

bool DecodeLookupTableFile(std::string_view bytes, LookupTableFileRec& file, DocumentFailureRec& failure) {
  file = LookupTableFileRec{};
  failure = DocumentFailureRec{};
  ByteReader in(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  const uint8_t* head = in.Take(kHeaderText + 1);
  bool read = head != nullptr;
  if (read && (head[0] < 1 || head[0] > kHeaderText || head[1] != kLookupLetter)) {
    failure.message = kMsgDocumentReadError;
    failure.param = "(not a ZOL lookup file)";
    return false;
  }
  if (read) {
    const std::string text = GetShortString(head, kHeaderText);
    file.versionText = text.empty() ? text : text.substr(1);
    // Lookup files are read as of version 1.0: every cell layout of today.
    DocumentHeaderRec header;
    header.version = VersionGateValue(Program.VersionString);
    const size_t section = in.position();
    read = DecodeTableSection(in, 2, header, {}, file.section);
    for (int16_t& edge : file.rect) edge = in.I16();
    // The rectangle ends the file; bytes after it mean that the counts
    // before them were not the ones written.
    if (read && !in.failed() && (!PlausibleLookupSection(file.section) || in.left() != 0)) {
      failure.message = kMsgDocumentReadError;
      failure.param = "(damaged table section at byte " + std::to_string(section) + ")";
      return false;
    }
  }
  return FinishDecoding(in, read, failure);
}

std::string ShownLookupTableFile() {
  LookupTableFileRec file;
  file.versionText = Program.VersionString;
  file.section = ShownTableSection(kLookupTable);
  if (const TableStore* store = TableFormOf(kLookupTable)) {
    const WindowBoundsRec bounds = store->View != nullptr ? store->View->Bounds() : store->Bounds;
    file.rect = {static_cast<int16_t>(bounds.Left), static_cast<int16_t>(bounds.Top),
                 static_cast<int16_t>(bounds.Left + bounds.Width), static_cast<int16_t>(bounds.Top + bounds.Height)};
  }
  return EncodeLookupTableFile(file);
}

bool ReadLookupTableFile(const std::filesystem::path& file, LookupTableFileRec& table) {
  std::string bytes;
  if (!ReadDocumentBytes(file, bytes)) return false;
  DocumentFailureRec failure;
  if (DecodeLookupTableFile(bytes, table, failure)) return true;
  RaiseDocumentFailure(failure, file);
  return false;
}

void FillLookupRecord(const TableSectionRec& section, LookupFileRecord& record) {
  record.Rows = section.rows;
  record.Columns = static_cast<int32_t>(section.columns.size());
  record.ColumnList.clear();
  for (size_t c = 0; c < section.columns.size(); ++c) {
    const TableSectionColumnRec& stored = section.columns[c];
    LookupColumnRec column;
    column.Number = static_cast<int32_t>(c + 1);
    column.Name = stored.name;
    if (const size_t cr = stored.name.find('\r'); cr != std::string::npos) {
      column.Name = stored.name.substr(0, cr);
      std::string units = TrimmedBlanks(stored.name.substr(cr + 1));
      if (units.size() >= 2 && units.front() == '[' && units.back() == ']') units = units.substr(1, units.size() - 2);
      column.Units = units.substr(0, kMaxNameLength);
    }
    column.NoUnits = column.Units.empty();
    column.IsString = stored.isString;
    column.Values = stored.values;
    if (stored.stringsStored) {
      for (size_t r = 0; r < stored.strings.size(); ++r)
        column.Values[r] = stored.strings[r].empty() ? BlankValue : AddStringConstExact(stored.strings[r]);
    }
    record.ColumnList.push_back(std::move(column));
  }
}
