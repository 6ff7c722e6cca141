// Scope guards of the moist-air operations.
#pragma once

#include <array>

#include "foundation/UnitConversion.h"
#include "substances/SubstanceObj.h"

// One moist-air operation: unit conversion on while it runs, and the object's
// argument count and kinds as the caller left them when it ends, however the
// operation rewrote them for its nested calls.
class PsychRun {
 public:
  explicit PsychRun(TSubstanceObj& Obj)
      : obj_(Obj), count_(Obj.ArgCount), kinds_(Obj.ArgKind), convert_(ConvertUnitsOn) {
    ConvertUnitsOn = true;
  }
  ~PsychRun() {
    obj_.ArgCount = count_;
    obj_.ArgKind = kinds_;
    ConvertUnitsOn = convert_;
  }
  PsychRun(const PsychRun&) = delete;
  PsychRun& operator=(const PsychRun&) = delete;

 private:
  TSubstanceObj& obj_;
  int32_t count_;
  std::array<PropertyIndicator, 3> kinds_;
  bool convert_;
};

// A nested call of one of the object's own operations on three arguments of
// the given kinds, in the user's units.
template <class Obj_, class Slot>
Extended CallOwn(Obj_& Obj, Slot slot, std::array<PropertyIndicator, 3> Kinds, const TPropArgs& Args) {
  PsychRun run(Obj);
  Obj.ArgCount = 3;
  Obj.ArgKind = Kinds;
  return (Obj.*slot)(Args);
}
