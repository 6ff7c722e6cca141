// Feeds arbitrary bytes to the readers of the tables: the first byte chooses
// the stored table record's decoder, the clipboard-text splitter (and the
// array grid's paste) or the macro lines that make, fill, solve and copy a
// Parametric table, which then take the rest. A first byte from 0xF0 on
// feeds a lookup text file (.TXT, or .CSV for an odd byte) to the record
// reader and to the Lookup table reader, which must agree.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Globals.h"
#include "foundation/ShortStrings.h"
#include "frame/LayerHooks.h"
#include "language/ProblemData.h"
#include "language/Variables.h"
#include "tables/ArrayEntry.h"
#include "tables/LookupTables.h"
#include "tables/LookupTextFile.h"
#include "tables/PasteText.h"
#include "tables/TableMacroCommands.h"
#include "tables/TableRecCodec.h"
#include "tables/TableStore.h"

namespace {

// One macro line of NEWTABLE, ALTERVAL, SOLVETABLE or COPY (chosen by Which)
// over a table 'T' of three runs of A and B; the equations are empty.
void RunTableLine(uint8_t which, std::string_view text) {
  ResetFoundationState();
  DisposeTableWindows();
  DisposeAllProblemData();
  InitMainProblem();
  ConnectLayerHooks();
  for (const char* name : {"A", "B"}) {
    const int32_t v = NewVariable(name);
    MarkVariableUsed(v, name);
    TableState.ParametricVars[static_cast<size_t>(v)] = static_cast<int16_t>(v);
  }
  AddTable(kParametricTable, 3, 2, "T");
  static const char* const kWords[] = {"NEWTABLE ", "ALTERVAL 'T' ", "SOLVETABLE 'T' ", "COPY PARAMETRICTABLE 'T' "};
  const std::string line = kWords[which % 4] + std::string(text);
  const std::string upper = UpperCaseText(line);
  if (which % 4 == 0) RunNewTableCommand(upper, line);
  if (which % 4 == 1) RunAlterValCommand(upper, line);
  if (which % 4 == 2) RunSolveTableCommand(upper, line);
  if (which % 4 == 3) RunCopyTableCommand(upper, line);
  DisposeTableWindows();
  DisposeAllProblemData();
}

// A lookup text file read as a record and as a new Lookup table: the one
// reader gives the two the same cells or the same refusal.
void ReadLookupText(bool csv, std::string_view text) {
  ResetFoundationState();
  DisposeTableWindows();
  const std::vector<std::string> lines = LookupFileLines(text);
  LookupFileRecord record;
  const bool asRecord = ReadLookupRecord(lines, csv, "f", record);
  const int32_t recordError = ErrCode;
  const std::string recordCause = ErrParam[1];
  if (asRecord) {
    if (record.ColumnList.size() != static_cast<size_t>(record.Columns)) __builtin_trap();
    for (const LookupColumnRec& column : record.ColumnList)
      if (column.Values.size() != static_cast<size_t>(record.Rows)) __builtin_trap();
  }
  ErrCode = 0;
  TableStore* store = ReadLookupTable(lines, csv, "f");
  if ((store != nullptr) != asRecord) __builtin_trap();
  if (store == nullptr) {
    if (ErrCode != recordError || ErrParam[1] != recordCause || TableFormOf(kLookupTable) != nullptr) __builtin_trap();
  } else {
    if (store->Columns->size() != record.ColumnList.size()) __builtin_trap();
    for (size_t c = 0; c < record.ColumnList.size(); ++c) {
      const TableColumn& column = *(*store->Columns)[c];
      const LookupColumnRec& read = record.ColumnList[c];
      if ((column.IsString != 0) != read.IsString) __builtin_trap();
      for (size_t r = 0; r < read.Values.size(); ++r) {
        const Extended a = column.Values[r + 1], b = read.Values[r];
        if (a != b && !(a != a && b != b)) __builtin_trap();
      }
    }
  }
  ErrCode = 0;
  DisposeTableWindows();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 4096) return 0;
  const uint8_t* rest = data + 1;
  const size_t restSize = size - 1;
  if (data[0] >= 0xF0) {
    ReadLookupText(data[0] & 1, std::string_view(reinterpret_cast<const char*>(rest), restSize));
  } else if (data[0] % 3 == 2) {
    if (restSize < 1) return 0;
    RunTableLine(rest[0], std::string_view(reinterpret_cast<const char*>(rest + 1), restSize - 1));
  } else if (data[0] % 3 == 0) {
    TableRec table;
    if (DecodeTableRec(rest, restSize, table)) {
      // What was read writes back to the same stored fields.
      TableRec again;
      DecodeTableRec(EncodeTableRec(table).data(), kTableRecSize, again);
      if (EncodeTableRec(again) != EncodeTableRec(table)) __builtin_trap();
    }
    ErrCode = 0;
  } else {
    size_t cells = 0;
    for (const PasteCellRec& cell : SplitPasteText(std::string_view(reinterpret_cast<const char*>(rest), restSize))) {
      if (cell.Text.find_first_of("\t\n\r") != std::string::npos) __builtin_trap();
      ++cells;
    }
    if (cells > restSize + 1) __builtin_trap();
    // The same text pasted into the array entry grid keeps the grid's size.
    ArrayGridRec grid;
    grid.Resize(3, 2);
    PasteIntoGrid(grid, std::string(reinterpret_cast<const char*>(rest), restSize), 1, 0);
    if (grid.Rows != 3 || grid.Cols != 2 || grid.Cells.size() != 3 || grid.Cells[2].size() != 2) __builtin_trap();
  }
  return 0;
}
