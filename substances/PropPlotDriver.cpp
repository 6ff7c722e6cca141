#include "substances/PropPlotDriver.h"

#include "foundation/UnitConversion.h"

void RunPropPlot(PropPlotSource& source, int32_t Code, int32_t& Index, PlotValues& Values,
                 std::vector<Extended>& XPoints, std::vector<Extended>& YPoints) {
  const PlotCodeAnswer answer = source.Answer(Code);
  if (!answer.Answered || !source.Begin(Code)) return;
  if (answer.Converts) ConvertUnitsOn = true;
  if (IsPlotValueRequest(Code)) {
    if (Code == kPlotConstantsCode) {
      source.Constants(Index, Values);
    } else {
      source.LineValues(Code, Index, Values);
    }
    if (!answer.KeepsPoints) {
      XPoints.clear();
      YPoints.clear();
    }
  } else {
    XPoints.clear();
    YPoints.clear();
    // An index outside the values reads no line value (the dome's lines need none).
    const Extended line = Index >= 1 && Index <= static_cast<int32_t>(Values.size()) ? Values[Index - 1] : 0;
    const int32_t diagram = PlotDiagram(Code);
    PropPlotCurve curve(source, XPoints, YPoints, PlotXKind(diagram), PlotYKind(diagram));
    source.Curve(Code, line, curve, Values);
  }
  source.Finish();
}
