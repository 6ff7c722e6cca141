// The IAPS 1985 viscosity and thermal-conductivity tables of water, shared by
// the steam formulations that evaluate them.
#pragma once

#include <cmath>

#include "foundation/Globals.h"

// sqrt(TR) over the dilute-gas sum and the density factor of the IAPS 1985
// viscosity and conductivity.
template <int Rows, int Columns>
Extended WaterTransportFormula(const Extended (&a)[3], const Extended (&b)[Rows][Columns], Extended TR, Extended rhoR) {
  const Extended dilute = std::sqrt(TR) / (1 + a[0] / TR + a[1] / (TR * TR) + a[2] / (TR * TR * TR));
  Extended sum = 0;
  Extended ti = 1;
  for (int i = 0; i < Rows; ++i) {
    Extended rj = 1;
    for (int j = 0; j < Columns; ++j) {
      sum += b[i][j] * ti * rj;
      rj *= rhoR - 1;
    }
    ti *= 1 / TR - 1;
  }
  return dilute * std::exp(rhoR * sum);
}

inline constexpr Extended kWaterViscosityDilute[3] = {0.978197L, 0.579829L, -0.202354L};
inline constexpr Extended kWaterViscosityB[6][7] = {
    {0.5132047L, 0.2151778L, -0.2818107L, 0.1778064L, -0.0417661L, 0, 0},
    {0.3205656L, 0.7317883L, -1.070786L, 0.460504L, 0, -0.01578386L, 0},
    {0, 1.241044L, -1.263184L, 0.2340379L, 0, 0, 0},
    {0, 1.476783L, 0, -0.4924179L, 0.1600435L, 0, -0.003629481L},
    {-0.7782567L, 0, 0, 0, 0, 0, 0},
    {0.1885447L, 0, 0, 0, 0, 0, 0}};
inline constexpr Extended kWaterConductivityDilute[3] = {6.978267L, 2.599096L, -0.998254L};
inline constexpr Extended kWaterConductivityB[5][6] = {
    {1.3293046L, -0.40452437L, 0.2440949L, 0.018660751L, -0.12961068L, 0.044809953L},
    {1.7018363L, -2.2156845L, 1.6511057L, -0.76736002L, 0.37283344L, -0.1120316L},
    {5.2246158L, -10.124111L, 4.9874687L, -0.27297694L, -0.43083393L, 0.13333849L},
    {8.7127675L, -9.5000611L, 4.3786606L, -0.91783782L, 0, 0},
    {-1.8525999L, 0.9340469L, 0, 0, 0, 0}};
