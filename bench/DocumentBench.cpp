// Times saving and opening a large .ZOL document: 10,000 variables, and a
// Parametric table of 1,000 runs by 50 columns. Prints seconds per save and
// per open, and the file's size.
#include <cstdio>
#include <filesystem>
#include <string>

#include "BenchSupport.h"
#include "documents/DocumentFiles.h"
#include "language/Variables.h"
#include "tables/TableState.h"
#include "tables/TableStore.h"

namespace {

constexpr int32_t kVariables = 10000;
constexpr int32_t kRuns = 1000;
constexpr int32_t kColumns = 50;

void BuildProblem() {
  DisposeAllProblemData();
  InitMainProblem();
  for (int32_t v = 1; v <= kVariables; ++v) {
    const int32_t number = NewVariable("x" + std::to_string(v));
    MainProblem->Variables[static_cast<size_t>(number)]->Value = v * 0.5L;
  }
  for (int32_t c = 1; c <= kColumns; ++c) TableState.ParametricVars[static_cast<size_t>(c)] = static_cast<int16_t>(c);
  TableStore* table = AddTable(1, kRuns, kColumns, "Table 1");
  for (auto& column : *table->Columns)
    for (int32_t r = 1; r <= kRuns; ++r) column->Values[static_cast<size_t>(r)] = r * 1.25L + column->ColumnNo;
}

}  // namespace

int main() {
  StartBenchProgram();
  BuildProblem();
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "zol-document-bench.zol";
  constexpr int kRounds = 5;
  double save = 0, open = 0;
  for (int round = 0; round < kRounds; ++round) {
    auto start = std::chrono::steady_clock::now();
    if (!SaveDocument(file, false, false, false)) return 1;
    save += SecondsSince(start);
    start = std::chrono::steady_clock::now();
    if (!OpenDocument(file)) return 1;
    open += SecondsSince(start);
  }
  std::printf("document of %d variables and a %d x %d Parametric table: %ju bytes\n", kVariables, kRuns, kColumns,
              static_cast<uintmax_t>(std::filesystem::file_size(file)));
  std::printf("save %.4f s, open %.4f s (mean of %d)\n", save / kRounds, open / kRounds, kRounds);
  std::filesystem::remove(file);
  return 0;
}
