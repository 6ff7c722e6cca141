// The one driver of the property plots' data. The plot asks a substance
// object by a code, Code = 10 * diagram + part, and every substance answers
// through RunPropPlot: the driver decodes the code, reads the line's value,
// clears and fills the point lists; the substance only says which codes it
// answers, how it solves one state (the state hook) and which states each
// curve runs through.
//
// Diagrams: 1 T-s, 2 T-v, 3 P-v, 4 P-h, 6 h-s, 7 T-h. Parts: 0 the default
// values of the first group of lines, 1 the saturated liquid, 2 the saturated
// vapour, 3 one line of the first group, 4 one line of constant quality,
// 5 the default values of the second group, 6 one line of the second group.
// Code 1 asks for the constants (molar mass, Tc, Pc, vc); any code a
// substance does not answer leaves everything as it was.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "foundation/UnitConversion.h"
#include "substances/SubstanceObj.h"

constexpr int32_t kPlotConstantsCode = 1;

constexpr int32_t PlotDiagram(int32_t code) { return code / 10; }
constexpr int32_t PlotPart(int32_t code) { return code % 10; }
constexpr bool IsPlotValueRequest(int32_t code) {
  return code == kPlotConstantsCode || PlotPart(code) == 0 || PlotPart(code) == 5;
}

// The property along each axis of a diagram. Code 99, a fluid's isentrope
// on the T-v diagram traced by temperature, is drawn over v and T too.
constexpr int32_t PlotXKind(int32_t diagram) {
  switch (diagram) {
    case 2:
    case 3:
    case 9: return kPropVolume;
    case 4:
    case 7: return kPropEnthalpy;
    default: return kPropEntropy;
  }
}
constexpr int32_t PlotYKind(int32_t diagram) {
  switch (diagram) {
    case 3:
    case 4: return kPropPressure;
    case 6: return kPropEnthalpy;
    default: return kPropTemperature;
  }
}

// The state hook: one state of the substance from two properties, and the
// plotted value of a property of that state in the user's units. The units
// of the given values are the substance's own choice.
class PlotStateHook {
 public:
  virtual ~PlotStateHook() = default;
  // False when the state could not be found.
  virtual bool PlotSolve(int32_t kind1, Extended value1, int32_t kind2, Extended value2) = 0;
  virtual Extended PlotResult(int32_t kind) = 0;
};

// The points of one curve, each a state of the hook's substance read along
// the diagram's axes.
class PropPlotCurve {
 public:
  PropPlotCurve(PlotStateHook& hook, std::vector<Extended>& xs, std::vector<Extended>& ys, int32_t xKind,
                int32_t yKind)
      : hook_(hook), xs_(xs), ys_(ys), xKind_(xKind), yKind_(yKind) {}

  // The last state solved.
  void Store() {
    // X first: a hook may compute each value from the state.
    const Extended x = hook_.PlotResult(xKind_);
    Add(x, hook_.PlotResult(yKind_));
  }
  void Add(Extended x, Extended y) {
    xs_.push_back(x);
    ys_.push_back(y);
  }
  // A state whatever the solve's outcome, where a failed point still marks
  // the line's course (the dome's lines).
  void Always(int32_t kind1, Extended value1, int32_t kind2, Extended value2) {
    hook_.PlotSolve(kind1, value1, kind2, value2);
    Store();
  }
  // A state only when it was found.
  bool Kept(int32_t kind1, Extended value1, int32_t kind2, Extended value2) {
    if (!hook_.PlotSolve(kind1, value1, kind2, value2)) return false;
    Store();
    return true;
  }
  // The last state in place of the last point.
  void ReplaceLast() {
    xs_.pop_back();
    ys_.pop_back();
    Store();
  }
  void SetKinds(int32_t xKind, int32_t yKind) {
    xKind_ = xKind;
    yKind_ = yKind;
  }

  int32_t XKind() const { return xKind_; }
  int32_t YKind() const { return yKind_; }
  const std::vector<Extended>& Xs() const { return xs_; }
  const std::vector<Extended>& Ys() const { return ys_; }

 private:
  PlotStateHook& hook_;
  std::vector<Extended>& xs_;
  std::vector<Extended>& ys_;
  int32_t xKind_, yKind_;
};

// How a substance takes a code.
struct PlotCodeAnswer {
  bool Answered = false;
  bool Converts = false;     // sets ConvertUnitsOn
  bool KeepsPoints = false;  // leaves the point lists as they were
};

// One substance's side of the driver.
class PropPlotSource : public PlotStateHook {
 public:
  virtual PlotCodeAnswer Answer(int32_t code) const = 0;
  // Set-up once the code is answered; false declines it after all.
  virtual bool Begin(int32_t) { return true; }
  virtual void Constants(int32_t& Index, PlotValues& Values) = 0;
  // The default values of a group of lines: Index of them into Values.
  virtual void LineValues(int32_t code, int32_t& Index, PlotValues& Values) = 0;
  // The points of a curve: Line is the value of the line asked (0 for the
  // dome's lines); Values are the group's values.
  virtual void Curve(int32_t code, Extended line, PropPlotCurve& curve, PlotValues& Values) = 0;
  virtual void Finish() {}
};

void RunPropPlot(PropPlotSource& source, int32_t Code, int32_t& Index, PlotValues& Values,
                 std::vector<Extended>& XPoints, std::vector<Extended>& YPoints);

// exp(ln a + f (ln b - ln a)): the point a fraction F of the way from A to B
// on a logarithmic scale.
inline Extended LogBetween(Extended a, Extended b, Extended f) {
  return std::exp(std::log(a) + f * (std::log(b) - std::log(a)));
}
