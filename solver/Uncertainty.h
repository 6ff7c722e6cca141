// Propagation of measurement uncertainties to one calculated variable: a
// solve at the measured values, two more per measured variable moved slightly
// up and down, central differences, and the root of the sum of the squared
// contributions. The table loop calls PropagatePartials once per run.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/Globals.h"

// The position of a variable that takes no part in the propagation.
constexpr int16_t kNotInUncertainty = -32760;

// The choice of the dialog: the calculated variable and the measured ones in
// list order.
enum class UncertaintyChoice {
  Accepted,
  TooManyMeasured,  // more than 30
  Unspecified,      // a measured variable has no uncertainty
};

// The variables the propagation may use, after the presolve of the
// uncertainty mode: unknowns can be calculated, known variables measured.
// Both sorted by name.
struct UncertaintyCandidatesRec {
  std::vector<int32_t> calculated;
  std::vector<int32_t> measured;
};
UncertaintyCandidatesRec UncertaintyCandidates();
// Both lists as the dialog shows them: sorted by name.
UncertaintyCandidatesRec SortedUncertaintyCandidates(std::vector<int32_t> calculated, std::vector<int32_t> measured);

// Puts the choice into UncertaintySettings and the variables' positions.
// Unspecified leaves FirstUnspecified set to the variable concerned.
UncertaintyChoice ChooseUncertaintyVariables(int32_t calculated, const std::vector<int32_t>& measured,
                                             int32_t& firstUnspecified);

// The whole propagation of the dialog's OK: guesses checked, blocks, the
// progress box, PropagatePartials; errors are shown at their equation.
void PropagateUncertainty();

// How a measured value on a limit is moved.
enum class LimitMoves {
  OneWay,  // only to the limit, the quotient over the distance moved
  Refused, // not at all: message 579 (the table runs)
};

// The base solve and the partial derivatives of UncertaintySettings' choice:
// the calculated variable ends with its base value and its uncertainty. A
// variable that its limits keep from moving either way gives message 579.
void PropagatePartials(LimitMoves atLimit = LimitMoves::OneWay);

// One solve of the propagation; nothing while an error is pending.
void UncertaintySolve();

struct VariableRec;
// Whether Var carries an uncertainty (BlankValue and above: unspecified).
bool UncertaintySpecified(const VariableRec& var);

// The uncertainty of a measured variable as an absolute amount.
Extended AbsoluteUncertainty(int32_t variable);
