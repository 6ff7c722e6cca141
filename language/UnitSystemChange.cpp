#include "language/UnitSystemChange.h"

#include "foundation/Globals.h"
#include "foundation/MacroServices.h"
#include "language/DriverWindows.h"
#include "language/ProblemDisposal.h"

std::string UnitsMacroLine(const UnitSettingsRec& settings) {
  const bool si = settings.UnitSystem == kUnitSystemSI;
  std::string line = "UNITS ";
  if (si) {
    line += settings.AbsoluteTemperature != 0 ? "K " : "C ";
    line += settings.SecondPressureUnit != 0 ? "bar " : "kPa ";
  } else {
    line += settings.AbsoluteTemperature != 0 ? "R " : "F ";
    line += settings.SecondPressureUnit != 0 ? "atm " : "psia ";
  }
  line += settings.MolarBasis != 0 ? "MOLAR " : "MASS ";
  line += settings.AngleMode != 0 ? "RAD " : "DEG ";
  return line;
}

void ApplyUnitSystemChange(bool recordLine) {
  RunState.DocumentSaved = false;
  UnitSettingsChanged();
  RunState.SolutionAvailable = false;
  TheDriverWindows().CloseFormattedEquations();
  RunState.CompiledOK = false;
  DisposeCompiled();
  TheDriverWindows().InvalidateResults();
  if (recordLine && RunState.MacroRecording) RecordMacroLine(UnitsMacroLine(UnitSettings));
}
