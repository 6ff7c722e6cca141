// Times a contour plot from scattered points as OK makes it: thinning, the
// multiquadric system, its decomposition and substitution, the grid, and the
// tracing of the levels. Prints one line per case with the time of each phase.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>

#include "BenchSupport.h"
#include "plots/ContourGrid.h"
#include "plots/ContourLines.h"
#include "plots/PlotModel.h"

namespace {

using Clock = std::chrono::steady_clock;

Extended RadicalInverse(int32_t i, int32_t base) {
  Extended f = 1, r = 0;
  for (; i > 0; i /= base) {
    f /= base;
    r += f * (i % base);
  }
  return r;
}

Extended Surface(Extended u, Extended v) { return std::sin(M_PIl * u) * std::cos(M_PIl * v); }

ContourPointsRec HaltonPoints(int32_t count) {
  ContourPointsRec p;
  for (int32_t i = 1; i <= count; ++i) {
    const Extended u = RadicalInverse(i, 2), v = RadicalInverse(i, 3);
    p.X.push_back(u), p.Y.push_back(v), p.Z.push_back(Surface(u, v));
  }
  return p;
}

// One point in every cell of a 31 x 31 grid, off its centre by a Halton
// offset, so that thinning keeps them all.
ContourPointsRec CellPoints() {
  ContourPointsRec p;
  for (int32_t k = 0; k < 31 * 31; ++k) {
    const Extended u = (k / 31 + 0.25L + 0.5L * RadicalInverse(k + 1, 2)) / 31;
    const Extended v = (k % 31 + 0.25L + 0.5L * RadicalInverse(k + 1, 3)) / 31;
    p.X.push_back(u), p.Y.push_back(v), p.Z.push_back(Surface(u, v));
  }
  return p;
}

void RunCase(const char* name, ContourPointsRec points, int32_t resolution) {
  const int32_t n = ContourGridSize(false, resolution);
  const size_t gathered = points.Count();
  const Clock::time_point start = Clock::now();
  ThinContourPoints(points, {}, resolution);
  MergeCoincidentPoints(points);
  const double thin = SecondsSince(start);
  // The phases end where the progress passes 60 (system), 90 (decomposed)
  // and 95 (substituted); the grid takes the rest.
  double marks[3] = {0, 0, 0};
  const Clock::time_point calcStart = Clock::now();
  ContourGridRec grid;
  const bool ok = CalculateContourGrid(points, {}, 0.02L, n, grid, [&](int32_t percent) {
    const int32_t limits[3] = {60, 90, 95};
    for (int32_t k = 0; k < 3; ++k) {
      if (marks[k] == 0 && percent >= limits[k]) marks[k] = SecondsSince(calcStart);
    }
    return true;
  });
  const double calc = SecondsSince(calcStart);
  const Clock::time_point traceStart = Clock::now();
  MPR& plot = ThePlotWindow().CreateMPRPtr();
  plot.Lines.assign(1, PlotLine{});
  const int32_t curves = MakeContourLines(plot, grid, {}, -0.9L, 0.9L, 0.1L, true,
                                          {static_cast<int32_t>(PlotsState.PlotList.size()), plot.XLeft, plot.XRight,
                                           plot.YBottom, plot.YTop});
  const double trace = SecondsSince(traceStart);
  std::printf("%-26s gathered %5zu kept %4zu n %3d ok %d | thin %.4f system %.4f decompose %.4f substitute %.4f "
              "grid %.4f trace %.4f (%d curves) | total %.4f s\n",
              name, gathered, points.Count(), n, ok ? 1 : 0, thin, marks[0], marks[1] - marks[0],
              marks[2] - marks[1], calc - marks[2], trace, curves, thin + calc + trace);
}

}  // namespace

int main() {
  StartBenchProgram();
  for (int32_t round = 0; round < 3; ++round) {
    RunCase("1000 Halton, resolution 30", HaltonPoints(1000), 30);
    RunCase("961 cells, resolution 32", CellPoints(), 32);
  }
  return 0;
}
