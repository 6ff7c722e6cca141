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
    // The dome's lines need no value; any other line outside the values has
    // none to draw.
    const bool inside = Index >= 1 && Index <= static_cast<int32_t>(Values.size());
    const bool dome = PlotPart(Code) == 1 || PlotPart(Code) == 2;
    if (inside || dome) {
      const int32_t diagram = PlotDiagram(Code);
      PropPlotCurve curve(source, XPoints, YPoints, PlotXKind(diagram), PlotYKind(diagram));
      source.Curve(Code, inside ? Values[Index - 1] : 0, curve, Values);
    }
  }
  source.Finish();
}
