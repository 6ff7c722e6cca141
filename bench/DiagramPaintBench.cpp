// Times painting a diagram of 1,000 output fields and 200 drawing objects
// into an 1600 x 1200 image: the first paint, which measures every item, and
// the repaints after it. Prints one line of milliseconds.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <cstdio>
#include <memory>

#include "diagram/DiagramContent.h"
#include "diagram/ui/DiagramPainter.h"
#include "foundation/Globals.h"
#include "language/ProblemData.h"

namespace {

double PaintOnce(DiagramContent& content, QImage& image) {
  const auto start = std::chrono::steady_clock::now();
  image.fill(Qt::white);
  QPainter painter(&image);
  QRect extent;
  DrawDiagramObjects(painter, content, 0, extent);
  for (const auto& item : content.Texts) DrawTextItem(painter, *item);
  painter.end();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ResetFoundationState();
  ProblemRec problem;
  problem.Variables.resize(1);
  for (int v = 1; v <= 100; ++v) {
    auto var = std::make_unique<VariableRec>();
    var->Name = "X_" + std::to_string(v);
    var->Value = v * 1.2345L;
    var->Style = 1;
    var->Digits = 3;
    var->Units = "kJ/kg";
    var->Column = 1;
    problem.Variables.push_back(std::move(var));
  }
  problem.VariableCount = 100;
  MainProblem = &problem;
  RunState.SolutionAvailable = true;

  DiagramContent content;
  for (int k = 0; k < 1000; ++k) {
    auto item = std::make_unique<DiagramText>();
    item->Kind = kOutputField;
    item->Variable = static_cast<int16_t>(1 + k % 100);
    item->Rect = {static_cast<int16_t>(10 + (k % 10) * 150), static_cast<int16_t>(10 + (k / 10) * 11),
                  kNotMeasured, kNotMeasured};
    item->Size = 9;
    content.Texts.push_back(std::move(item));
  }
  for (int k = 0; k < 200; ++k) {
    auto object = std::make_unique<DrawObject>();
    object->Kind = static_cast<uint8_t>(k % 3);
    object->X1 = static_cast<int16_t>(5 + (k % 20) * 80);
    object->Y1 = static_cast<int16_t>(5 + (k / 20) * 110);
    object->X2 = static_cast<int16_t>(object->X1 + 60);
    object->Y2 = static_cast<int16_t>(object->Y1 + 90);
    object->FillStyle = static_cast<int16_t>(k % 8);
    object->ArrowType = 1;
    object->Size = 5;
    content.Objects.push_back(std::move(object));
  }
  QImage image(1600, 1200, QImage::Format_RGB32);
  const double first = PaintOnce(content, image);
  double best = 1e9, total = 0;
  constexpr int kRepaints = 20;
  for (int k = 0; k < kRepaints; ++k) {
    const double ms = PaintOnce(content, image);
    best = std::min(best, ms);
    total += ms;
  }
  std::printf("diagram paint: 1000 fields, 200 objects: first %.1f ms, repaint mean %.1f ms, best %.1f ms\n", first,
              total / kRepaints, best);
  MainProblem = nullptr;
  return 0;
}
