// The choices of the last property plot, kept until the program ends (never
// in documents or the defaults file): the next Property Plot dialog, and the
// PROPPLOT macro command that drives it, start from them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// Diagram types, as kept in PropPlotType; the request codes of the substance
// objects number the diagrams from 1 (type + 1).
enum PropDiagramType : uint8_t {
  kDiagramTs = 0,
  kDiagramTv = 1,
  kDiagramPv = 2,
  kDiagramPh = 3,
  kDiagramPsychrometric = 4,
  kDiagramHs = 5,
  kDiagramTh = 6,
};

// The words of the diagram types in PROPPLOT lines, by type.
inline constexpr const char* kPropDiagramWords[] = {"TS", "TV", "PV", "PH", "PSY", "HS", "TH"};

// The longest row text kept.
constexpr size_t kPropPlotRowText = 30;

// Rows 1 to 6 are the first group's, 11 to 16 the second group's; a macro
// also fills 7 to 10 and 17 to 20. Entry 0 is unused.
constexpr int32_t kPropPlotRowEntries = 21;

// The position of the last plotted substance in the alphabetical list; -1
// none. A change of the unit system forgets it, as the kept texts are values
// in the old units.
struct PropPlotSettingsRec {
  int32_t PropPlotSubstance = -1;
  uint8_t PropPlotType = kDiagramTs;
  std::array<std::string, kPropPlotRowEntries> PropPlotIsolineTexts;
  std::array<bool, kPropPlotRowEntries> PropPlotIsolineChecks{};
  bool QualityLinesOption = true;
};
inline PropPlotSettingsRec PropPlotSettings;
