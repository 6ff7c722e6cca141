// Substances with simple made-up properties, made by a factory that tests
// install in place of the library's, so that property calls can be compiled
// and solved to numbers that are easy to check:
//   code 1 (Air): Enthalpy = 1.004*T, Volume = 0.287*T/P, Temperature = h/1.004;
//     enthalpy needs T, volume needs T and P, temperature needs H (else an
//     ideal-gas message);
//   code 12 (N2): MolarMass 28.0134;
//   code 3 (Ammonia): its constructor leaves a warning;
//   any other code: the base object, which answers 0 and refuses nothing.
// Every object made is counted until it is freed.
#pragma once

#include <algorithm>
#include <cstdint>

#include "foundation/Globals.h"
#include "substances/SubstanceFactorySeam.h"
#include "substances/SubstanceMessages.h"
#include "substances/SubstanceObj.h"

inline int32_t LiveTestSubstances = 0;

class TestSubstanceObj : public TSubstanceObj {
 public:
  TestSubstanceObj() { ++LiveTestSubstances; }
  ~TestSubstanceObj() override { --LiveTestSubstances; }

 protected:
  // The value of the argument of kind Kind; false when the call has none.
  bool Argument(const TPropArgs& args, PropertyIndicator kind, Extended& value) const {
    for (int32_t i = 0; i < ArgCount; ++i) {
      if (ArgKind[i] != kind) continue;
      value = args[i];
      return true;
    }
    return false;
  }
  static Extended Refuse(int32_t message) {
    ErrCode = message;
    return 1.0;
  }
};

class TestAirObj final : public TestSubstanceObj {
 public:
  Extended Enthalpy(const TPropArgs& args) override {
    Extended t = 0;
    if (!Argument(args, 1, t)) return Refuse(kMsgEnthalpyFromPressure);
    return CheckOnly ? 0 : 1.004L * t;
  }
  Extended Volume(const TPropArgs& args) override {
    Extended t = 0, p = 0;
    if (!Argument(args, 1, t) || !Argument(args, 2, p)) return Refuse(kMsgInsufficientInformation);
    return CheckOnly ? 0 : 0.287L * t / p;
  }
  Extended Temperature(const TPropArgs& args) override {
    Extended h = 0;
    if (!Argument(args, 3, h)) return Refuse(kMsgIncorrectVariable);
    return CheckOnly ? 0 : h / 1.004L;
  }
};

class TestNitrogenObj final : public TestSubstanceObj {
 public:
  Extended MolarMass() override { return 28.0134L; }
};

class TestWarningObj final : public TestSubstanceObj {
 public:
  TestWarningObj() {
    ErrCode = -1;
    MessageText = "The test substance is made up.";
  }
};

inline TSubstanceObj* MakeTestSubstance(int32_t code) {
  switch (code) {
    case 3: return new TestWarningObj;
    case 1: return new TestAirObj;
    case 12: return new TestNitrogenObj;
    default: return new TestSubstanceObj;
  }
}

// Installs the test factory for its lifetime.
struct TestSubstanceFactory {
  TestSubstanceFactory() { SubstanceFactoryOverride = MakeTestSubstance; }
  ~TestSubstanceFactory() { SubstanceFactoryOverride = nullptr; }
};
