// Ideal gases of the user's .IDG files: a text file of one item per line
// with the molar mass, a specific-heat correlation of up to ten power terms, the
// reference state and the transport fits. Each code's file is read once per
// run; later objects copy the record kept with its table entry.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "substances/CpCorrelation.h"
#include "substances/IdealGas.h"

struct IdealGasFileRec {
  Extended MolarMass = 0;  // kg/kmol
  CpCorrelationRec Cp;     // kJ/kmol-K against theta = T / Cp.Ts
  Extended Tmin = 0;       // K, the correlation's range
  Extended Tmax = 0;
  Extended T_ref = 0;  // K
  Extended P_ref = 0;  // kPa
  Extended h_ref = 0;  // kJ/kmol
  Extended s_ref = 0;  // kJ/kmol-K
  std::array<Extended, 2> Reserved{};
  TransportCoefBlock Transport;
};

// Reads the text of a .IDG file into Rec: 0, or the number of the line that
// could not be read (a missing or bad number, a file ending among the
// coefficient lines, a molar mass or temperature scale not above 0). NameLine
// gets line 1.
int32_t ParseIdealGasText(std::string_view Text, IdealGasFileRec& Rec, std::string& NameLine);

class TIdealGasFileObj final : public TIdealGasObj {
 public:
  Extended IdealEnthalpy(Extended T) override;
  Extended IdealEntropy(Extended T) override;
  CpSpanRec FitSpan(SpanKind Kind) override;

  IdealGasFileRec Data;  // the object's own copy of the file's record
  bool DataRead = false;

 private:
  // The spans of Data's fit, found at the first call that asks.
  CpSpansRec spans_{};
  bool spansFound_ = false;
};

// Fills Obj from the record kept for Code, or from FileName: 355 when the file
// cannot be read, 336 with the name line and the line number when a line
// cannot. The record is kept for later objects only when the file was sound.
void ReadIdealGasFile(const std::string& FileName, int32_t Code, TIdealGasFileObj& Obj);

// The object of the file gas of substance code Code (65 to 139).
TIdealGasObj* InitIdealGasFile(int32_t Code);
