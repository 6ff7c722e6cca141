// Times the lookup files: LOOKUP on a 9,000-row file inside a solve run,
// which reads the file's date at its first call, and outside one, where every
// call reads it; and the opening of a 9,000 x 10 .TXT file as a Lookup table.
// Run a release build: zol_bench_lookup [calls]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchSupport.h"
#include "language/SolveRun.h"
#include "language/VariableLookup.h"
#include "platform/script/ScriptPlatform.h"
#include "tables/LookupTables.h"
#include "tables/TableStore.h"
#include "tables/WindowTableServices.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// A .TXT lookup file of Rows rows and Cols columns: column 1 rises by 1,
// column c holds c times it.
void WriteLookupFile(const fs::path& file, int rows, int cols) {
  std::ofstream out(file);
  out << rows << " " << -cols << "\n";
  for (int c = 1; c <= cols; ++c) out << "A3 C" << c << "\n";
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= cols; ++c) out << r * c << "\t";
    out << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  const long calls = argc > 1 ? std::atol(argv[1]) : 200000;
  ScriptPlatform platform;
  InstallWindowTableServices();
  const fs::path folder = fs::temp_directory_path() / "zol_lookup_bench";
  fs::create_directories(folder);
  fs::current_path(folder);
  WriteLookupFile(folder / "big.txt", 9000, 10);

  const auto openStart = Clock::now();
  const int32_t opened = OpenLookupFile("big.txt");
  std::printf("open 9000 x 10 .TXT as a Lookup table: %.1f ms (result %d)\n", SecondsSince(openStart) * 1E3, opened);
  DisposeTableWindows();

  EquationNode* equation = CompileBenchEquation("v = LOOKUP('big.txt', x, 'C5')");
  if (equation == nullptr) return 1;
  VariableRec& x = *MainProblem->Variables[FindVariableIndex("x")];
  MainProblem->Variables[FindVariableIndex("v")]->Value = 0;
  const auto row = [](long k) { return 1 + static_cast<Extended>(k % 8998) + 0.5L; };
  Extended sum = 0;
  double seconds = 0;
  {
    const SolveRunScope solveRun;
    seconds = TimeResiduals(*equation, x, calls, row, sum);
  }
  std::printf("LOOKUP on 9000 rows in a solve run: %.2f us per call (error %d, sum %.4Lg)\n",
              seconds * 1E6 / static_cast<double>(calls), ErrCode, sum);
  seconds = TimeResiduals(*equation, x, calls / 10, row, sum);
  std::printf("LOOKUP on 9000 rows outside a solve run, reading the date at each call: %.2f us per call\n",
              seconds * 1E7 / static_cast<double>(calls));
  DisposeAllProblemData();
  DisposeTableWindows();
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(folder);
  return 0;
}
