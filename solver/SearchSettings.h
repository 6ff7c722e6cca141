// The records of the Min/Max and Uncertainty dialogs. Documents store them
// as fixed-size images, so the image layout is part of the file format.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/Globals.h"

constexpr size_t kMinMaxSettingsImageSize = 43;
constexpr int kMaxIndependentVars = 10;

struct MinMaxSettingsRec {
  bool Maximize = false;
  int16_t Objective = 0;       // variable index of the variable to minimise or maximise
  int16_t MaxCalls = 400;      // most solves a search may use
  Extended Tolerance = 1E-4L;  // relative convergence tolerance
  int16_t IndependentCount = 0;
  std::array<int16_t, kMaxIndependentVars> Independent{};  // variable indices, entries 0..count-1
  int16_t Method = 2;          // 1 golden section / direct search, 2 quadratic / variable metric
  std::array<uint8_t, 4> Reserved{};

  bool operator==(const MinMaxSettingsRec&) const = default;
};

inline MinMaxSettingsRec MinMaxSettings;

void WriteMinMaxSettingsImage(const MinMaxSettingsRec& settings, uint8_t* image);
MinMaxSettingsRec ReadMinMaxSettingsImage(const uint8_t* image);

constexpr size_t kUncertaintySettingsImageSize = 607;
constexpr int kMaxMeasuredVars = 30;

struct UncertaintySettingsRec {
  std::array<uint8_t, 2> Reserved0{};
  int32_t CalculatedVar = 0;   // variable index of the calculated variable
  int32_t MeasuredCount = 0;   // at most kMaxMeasuredVars
  std::array<int32_t, 2> Reserved1{};
  std::array<int32_t, kMaxMeasuredVars + 1> MeasuredVars{};   // entries 1..MeasuredCount; -1 unused
  std::array<Extended, kMaxMeasuredVars + 1> Partials{};      // d(calculated)/d(measured), entries 1..MeasuredCount
  std::array<int32_t, kMaxMeasuredVars + 1> Reserved2{};      // documents carry OutputInterval in entry 30
  std::array<uint8_t, kMaxMeasuredVars + 1> Reserved3{};

  UncertaintySettingsRec() { MeasuredVars.fill(-1); }
  bool operator==(const UncertaintySettingsRec&) const = default;
};

inline UncertaintySettingsRec UncertaintySettings;

void WriteUncertaintySettingsImage(const UncertaintySettingsRec& settings, uint8_t* image);
UncertaintySettingsRec ReadUncertaintySettingsImage(const uint8_t* image);

// What a new problem starts with.
void ResetSearchSettings();
