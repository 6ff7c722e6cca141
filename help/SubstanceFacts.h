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
  // Where the substance stops answering plainly, found by calling it along
  // a temperature and a pressure line through a state inside its range:
  // beyond Value (below it, or above it with Above) a call ends with a
  // warning or a refusal, whose text is kept. The checks themselves decide,
  // so a changed limit changes the page.
  enum LimitOutcome : int32_t { kAnswer = 0, kWarning = 1, kRefusal = 2 };
  struct LimitRec {
    char Quantity;  // 'T' or 'P'
    bool Above;
    Extended Value;
    LimitOutcome Outcome;
    std::string Text;
  };
  std::vector<LimitRec> Limits;
  // What the probe state itself gives; the lines are only followed from a
  // plain answer.
  LimitOutcome ProbeOutcome = kAnswer;
  std::string ProbeText;
  // The state the lines run through, the functions called along the
  // temperature and the pressure line (0 for no pressure line, where no
  // function of the substance takes a pressure) and the ends of the lines.
  Extended AlongT = BlankValue, AlongP = BlankValue;
  int32_t TFunction = 0, PFunction = 0;
  // The calls' other arguments as the page states them ("w=0.01" for moist
  // air); empty where T and P are all.
  std::string OtherArguments;
  Extended LowestT = 0, HighestT = 0, LowestP = 0, HighestP = 0;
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

// What a call of the function of the line of Quantity ('T' or 'P') ends with
// at T and P (and the probe's other arguments), under the units
// MeasureSubstance uses; Text is the message or the first warning. The
// page's test calls it on both sides of each stated limit.
SubstanceFactsRec::LimitOutcome RangeOutcomeAt(const SubstanceFactsRec& facts, char quantity, Extended T, Extended P,
                                               std::string* text = nullptr);

// Why substance Code does not offer property function Position, in the words
// of its message; empty where it does. The substance's page lists the
// function among those not offered for this reason.
std::string UnavailableReason(int32_t code, int32_t position);
