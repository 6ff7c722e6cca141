// Times the structure analysis and the sparse solve on the Jacobians of two
// generated problems of 1,000, 5,000 and 10,000 equations:
//   Bratu:  x[i-1] - 2 x[i] + x[i+1] + h^2 exp(x[i]) = 0, x[0] = x[n+1] = 0,
//           one tridiagonal block;
//   chain:  x[1] = 1, x[i] = x[i-1] + 1, n blocks of one equation.
// Run a release build: zol_bench_sparse [repeats]

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "foundation/Globals.h"
#include "language/ProblemData.h"
#include "platform/script/ScriptPlatform.h"
#include "solver/BlockProblem.h"
#include "solver/SparseLinear.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Equation i of a generated problem; its line number tells it apart.
std::vector<std::unique_ptr<EquationNode>> Equations;

EquationNode* Equation(int32_t i) {
  while (static_cast<int32_t>(Equations.size()) <= i) {
    Equations.push_back(std::make_unique<EquationNode>());
    Equations.back()->LineNo = static_cast<int32_t>(Equations.size()) - 1;
  }
  return Equations[i].get();
}

int32_t EquationIndex(const EquationNode* equation) { return equation->LineNo; }

// Builds the structure with equation i naming the variables in Names(i), as
// columns of the same numbers, and analyses it.
template <class Names>
void Analyse(BlockStructureRec& s, int32_t n, Names names) {
  StartIncidence(s, n, n);
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t c : names(i)) EnterIncidence(s, i, c, c, Equation(i));
  BlockProblem(s);
}

void BenchBratu(int32_t n, int32_t repeats) {
  auto names = [n](int32_t i) {
    std::vector<int32_t> columns;
    if (i > 1) columns.push_back(i - 1);
    columns.push_back(i);
    if (i < n) columns.push_back(i + 1);
    return columns;
  };
  BlockStructureRec s;
  Clock::time_point start = Clock::now();
  Analyse(s, n, names);
  const double analysis = MillisecondsSince(start);

  // The analysis renumbers rows and columns: the equation of each row and
  // the variable of each column.
  std::vector<int32_t> rowEquation(n + 1), columnVariable(n + 1);
  for (int32_t k = 1; k <= n; ++k) {
    rowEquation[k] = EquationIndex(s.RowHeads[k]->Equation);
    columnVariable[k] = s.ColumnHeads[k]->Variable;
  }

  const Extended h = 1.0L / (n + 1);
  std::vector<Extended> x(n + 1, 0), d(n + 1), r(n + 1), dx(n + 1);
  for (int32_t i = 1; i <= n; ++i) x[i] = 0.1L * std::sin(3.0L * i * h);
  // The Jacobian at x, as Newton iteration would set it before each solve.
  auto setJacobian = [&] {
    for (int32_t row = 1; row <= n; ++row) {
      const int32_t i = rowEquation[row];
      for (IncidenceNode* node = s.RowHeads[row]; node; node = node->NextInRow) {
        if (node->Variable == 0)
          node->Value = 0;
        else if (node->Variable == i)
          node->Value = -2 + h * h * std::exp(x[i]);
        else
          node->Value = 1;
      }
    }
  };
  // The right-hand side of equation i, in row order.
  for (int32_t row = 1; row <= n; ++row) r[row] = std::cos(1.0L * rowEquation[row]);

  s.FirstRow = 1;
  s.LastRow = static_cast<int16_t>(n);
  double first = 0, later = 0;
  int32_t fillIns = 0;
  for (int32_t k = 0; k <= repeats; ++k) {
    setJacobian();
    d = r;
    start = Clock::now();
    SparseSolveSummary summary = SolveSparseLinear(s, d, {1});
    (k == 0 ? first : later) += MillisecondsSince(start);
    fillIns += summary.FillIns;
  }

  // The largest entry of J dx - r, by equation and variable.
  for (int32_t c = 1; c <= n; ++c) dx[columnVariable[c]] = d[c];
  Extended worst = 0;
  for (int32_t i = 1; i <= n; ++i) {
    Extended sum = (-2 + h * h * std::exp(x[i])) * dx[i] - std::cos(1.0L * i);
    if (i > 1) sum += dx[i - 1];
    if (i < n) sum += dx[i + 1];
    worst = std::max(worst, std::fabs(sum));
  }
  std::printf("Bratu %6d: analysis %8.3f ms, first solve %8.3f ms, later solves %8.3f ms, "
              "fill-in %d, blocks %d, error %.2Le, ErrCode %d\n",
              n, analysis, first, later / repeats, fillIns, s.BlockCount, worst, ErrCode);
}

void BenchChain(int32_t n, int32_t repeats) {
  auto names = [](int32_t i) {
    return i == 1 ? std::vector<int32_t>{1} : std::vector<int32_t>{i, i - 1};
  };
  BlockStructureRec s;
  Clock::time_point start = Clock::now();
  Analyse(s, n, names);
  const double analysis = MillisecondsSince(start);

  std::vector<Extended> d(n + 1);
  start = Clock::now();
  for (int32_t k = 0; k < repeats; ++k) {
    for (int32_t b = 1; b <= s.BlockCount; ++b) {
      s.FirstRow = static_cast<int16_t>(s.BlockEnds[b - 1] + 1);
      s.LastRow = s.BlockEnds[b];
      s.RowHeads[s.FirstRow]->Value = 1;
      d[s.FirstRow] = 1;
      SolveSparseLinear(s, d, {b});
    }
  }
  std::printf("chain %6d: analysis %8.3f ms, all blocks solved once %8.3f ms, blocks %d, "
              "ErrCode %d\n",
              n, analysis, MillisecondsSince(start) / repeats, s.BlockCount, ErrCode);
}

}  // namespace

int main(int argc, char** argv) {
  ScriptPlatform platform;
  const int32_t repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  for (int32_t n : {1000, 5000, 10000}) BenchBratu(n, repeats);
  for (int32_t n : {1000, 5000, 10000}) BenchChain(n, repeats);
  return ErrCode > 0 ? 1 : 0;
}
