// What a substance offers, found by asking the substance itself: its
// constants, the range its formulation accepts (in the words of its own
// range messages) and which property functions answer for it. The help book
// builds each substance's page from these, for the built-in substances when
// ZOL is built and for a substance file when its page is asked for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Globals.h"
#include "foundation/Numbers.h"

struct SubstanceFactsRec {
  int32_t Code = 0;
  std::string Name;
  std::vector<std::string> OtherNames;  // built-in names that share its page
  int32_t Kind = 0;
  std::string FileName;  // a substance file's path; empty when built in
  std::string Description;  // a substance file's own description
  // SI on a mass basis, K and kPa; BlankValue where the substance has none.
  Extended MolarMass = BlankValue, TCrit = BlankValue, PCrit = BlankValue;
  // The ranges as the substance's range messages state them; empty when
  // it refused no temperature or pressure that was tried.
  std::string TemperatureRange, PressureRange;
  // Property function positions (1 to 24) that apply, and of those the ones
  // whose data the substance lacks, with its reason.
  std::vector<int32_t> Functions;
  struct MissingRec {
    int32_t position;
    std::string reason;
  };
  std::vector<MissingRec> Missing;
};

// The facts of substance Code (1 on) under SI units, K and kPa on a mass
// basis; the unit settings in force are put back afterwards.
SubstanceFactsRec MeasureSubstance(int32_t code);
