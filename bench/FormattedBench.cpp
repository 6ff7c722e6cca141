// Times the typesetting of 10,000 generated equations, the rows of a Bratu
// problem on a 100 x 100 grid, with the window's text metrics, and the first
// full paint of the Formatted Equations page (layout of every equation and
// the drawing of what a 1600 x 1200 image shows). Prints one line of milliseconds.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <cstdio>
#include <string>

#include "foundation/Globals.h"
#include "foundation/Preferences.h"
#include "frame/FactoryDefaults.h"
#include "language/CharacterSets.h"
#include "language/CompileDriver.h"
#include "language/CompileState.h"
#include "language/EquationsEditor.h"
#include "language/LetterDefaults.h"
#include "language/ProblemData.h"
#include "results/FormattedPage.h"
#include "results/ui/FormattedPainter.h"

namespace {

constexpr int32_t kGrid = 100;

std::string Cell(int32_t i, int32_t j) { return "T[" + std::to_string(i) + "," + std::to_string(j) + "]"; }

// One row per grid point, with 1/h^2 and lambda written out so that the grid
// alone fills the variables; the neighbours beyond the edge are the boundary value 0.
std::string BratuText() {
  std::string text;
  const auto neighbour = [](int32_t i, int32_t j) {
    return i < 1 || j < 1 || i > kGrid || j > kGrid ? std::string("0") : Cell(i, j);
  };
  for (int32_t i = 1; i <= kGrid; ++i)
    for (int32_t j = 1; j <= kGrid; ++j)
      text += "(" + neighbour(i - 1, j) + " - 2*" + Cell(i, j) + " + " + neighbour(i + 1, j) + ")*10201 + (" +
              neighbour(i, j - 1) + " - 2*" + Cell(i, j) + " + " + neighbour(i, j + 1) + ")*10201 + 1.5*exp(" +
              Cell(i, j) + ") = 0\r\n";
  return text;
}

double Milliseconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ResetFoundationState();
  LoadFactoryDefaults();
  Letters.LetterDefaults = Letters.DefaultLetterDefaults;
  Preferences = DefaultPreferences;
  BuildCharacterSets('.');
  RunState.SilentMode = true;
  CompileState.CompileOnly = true;
  PlainEquationsEditor editor;
  InstallEquationsEditor(&editor);
  DisposeAllProblemData();
  InitMainProblem();
  editor.text = BratuText();
  CompileEquations(false, false);
  if (ErrCode != 0) std::printf("compile failed with error %d\n", ErrCode);
  ErrCode = 0;

  FormatFonts fonts;
  QImage image(1600, 1200, QImage::Format_RGB32);
  QtFormatMeasurer measurer(fonts, &image);
  FormatContext ctx;
  ctx.Measurer = &measurer;
  ctx.BaseLineHeight = measurer.TextHeight("Hg", ctx.BaseFontSize, 0);
  int32_t equations = 0;
  size_t boxes = 0;
  TypesetStateRec state;
  auto start = std::chrono::steady_clock::now();
  for (EquationNode* node = MainProblem->FirstEquation.get(); node != nullptr; node = node->Next.get()) {
    boxes += doFormatEqn(ctx, state, *node, 0, 0).size();
    ++equations;
  }
  const double typeset = Milliseconds(start);

  start = std::chrono::steady_clock::now();
  FormattedPageRec page;
  PageRequest request;
  request.Text = &editor.text;
  DrawFormatEqns(ctx, request, page);
  image.fill(Qt::white);
  QPainter painter(&image);
  ReplayFormatOps(painter, page.Ops, fonts, image.rect());
  painter.end();
  const double paint = Milliseconds(start);
  std::printf("%d equations (%zu boxes): typesetting %.1f ms, first full paint %.1f ms (%zu drawing operations)\n",
              equations, boxes, typeset, paint, page.Ops.size());
  InstallEquationsEditor(nullptr);
  DisposeAllProblemData();
  return 0;
}
