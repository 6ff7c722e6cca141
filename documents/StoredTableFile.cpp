#include "documents/StoredTableFile.h"

#include <utility>

#include "documents/BinaryDocument.h"
#include "documents/DocumentState.h"
#include "documents/TableSections.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Numbers.h"
#include "foundation/ShortStrings.h"
#include "foundation/TextFiles.h"
#include "language/ProblemData.h"
#include "language/TableServices.h"
#include "language/VariableLookup.h"
#include "language/Variables.h"
#include "platform/Platform.h"
#include "tables/TableState.h"

namespace {

constexpr size_t kVersionField = 15;
constexpr size_t kNameField = 255;
constexpr int32_t kTrailingZeros = 10;

std::string UpperFileName(const std::filesystem::path& file) {
  return UpperCaseText(ZolTextFromPath(file.filename()));
}

// The column variables of a retrieved table: each column gets the variable
// of its name (made when missing); the problem first gets "!n" placeholders
// until it has a variable for every column.
void TakeColumnVariables(TableSectionRec& section) {
  ProblemRec& problem = *MainProblem;
  CurrentProblem = &problem;
  while (problem.VariableCount < static_cast<int32_t>(section.columns.size())) {
    if (NewVariable("!" + std::to_string(problem.VariableCount + 1)) == 0) return;
  }
  for (size_t c = 0; c < section.columns.size(); ++c) {
    int32_t v = static_cast<int32_t>(c + 1);
    const std::string& name = section.columns[c].name;
    const VariableRec* var = VariableOf(problem, v);
    if (var == nullptr || UpperCaseName(var->Name) != UpperCaseName(name)) {
      v = FindVariableIndex(name);
      if (v == 0) v = NewVariable(name);
    }
    section.variables[c] = static_cast<int16_t>(v);
  }
}

}  // namespace

std::string EncodeStoredTable(const StoredTableRec& table) {
  ByteWriter out;
  out.ShortString(table.versionText.substr(0, kVersionField), kVersionField);
  out.ShortString(table.documentName.substr(0, kNameField), kNameField);
  out.I32(table.bounds.Top);
  out.I32(table.bounds.Left);
  out.I32(table.bounds.Width);
  out.I32(table.bounds.Height);
  EncodeTableSection(out, table.section);
  for (int32_t i = 0; i < kTrailingZeros; ++i) out.I32(0);
  return std::move(out.bytes);
}

bool DecodeStoredTable(std::string_view bytes, StoredTableRec& table, DocumentFailureRec& failure) {
  table = StoredTableRec{};
  failure = DocumentFailureRec{};
  ByteReader in(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  const uint8_t* version = in.Take(kVersionField + 1);
  const uint8_t* name = in.Take(kNameField + 1);
  table.bounds.Top = in.I32();
  table.bounds.Left = in.I32();
  table.bounds.Width = in.I32();
  table.bounds.Height = in.I32();
  bool read = !in.failed();
  if (read) {
    table.versionText = GetShortString(version, kVersionField);
    table.documentName = GetShortString(name, kNameField);
    DocumentHeaderRec header;
    header.version = VersionGateValue(table.versionText);
    const size_t section = in.position();
    read = DecodeTableSection(in, 1, header, {}, table.section, true);
    // Each column names its variable.
    for (const TableSectionColumnRec& column : table.section.columns) read = read && in.Check(!column.name.empty(), section);
    for (int32_t i = 0; read && i < kTrailingZeros; ++i) {
      const size_t at = in.position();
      read = in.Check(in.I32() == 0, at);
    }
  }
  return FinishDecoding(in, read, failure);
}

bool StoreTable(const std::filesystem::path& file) {
  TableStore* store = TableFormOf(1);
  if (store == nullptr) return false;
  StoredTableRec table;
  table.versionText = Program.VersionString;
  table.documentName = UpperFileName(MainDocument.DocumentName);
  table.section = ShownTableSection(1);
  table.bounds = store->View != nullptr ? store->View->Bounds() : store->Bounds;
  return WriteDocumentFile(file, EncodeStoredTable(table));
}

bool RetrieveParametricTable(const std::filesystem::path& file) {
  ErrCode = 0;
  std::string bytes;
  if (!ReadDocumentBytes(file, bytes)) return false;
  StoredTableRec table;
  DocumentFailureRec failure;
  if (!DecodeStoredTable(bytes, table, failure)) {
    RaiseDocumentFailure(failure, file);
    return false;
  }
  Extended version = 0;
  if (const int32_t bad = StrToExtended(table.versionText, version); bad != 0) {
    ReportIOError(bad);
    return false;
  }
  RunState.DocumentSaved = false;
  if (table.documentName != UpperFileName(MainDocument.DocumentName) &&
      ShowMessageKind(GetMessageText(kMsgTableFromOtherDocument), kKindWarningYesNo, true) != kButtonYes) {
    return false;
  }
  if (MainProblem == nullptr) CreateMainProblem();
  TakeColumnVariables(table.section);
  std::string title = ZolTextFromPath(file.filename());
  title = title.substr(0, UpperCaseText(title).find(".PAR"));
  TableStore* store = ApplyTableSection(table.section, title, false, nullptr);
  if (store == nullptr) return false;
  store->Bounds = table.bounds;
  if (store->View != nullptr) {
    store->View->SetBounds(table.bounds);
    store->View->ShowInFront();
  }
  store->MultipleTableRefresh();
  return true;
}
