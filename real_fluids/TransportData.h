// The constants of the transport correlations that several fluids share.
#pragma once

#include "foundation/Globals.h"

// One correlation of T with its range (K); a negative low bound means there
// are no data.
struct FluidFitRec {
  Extended tLow, tHigh;
  Extended coef[4];
};

// Vapour correlations with a dense-gas correction, saturated-liquid
// correlations of T alone.
struct FamilyARec {
  int32_t condVapForm;  // 1 √T/(c0 + c1/T + c2/T²), 2 cubic in T
  FluidFitRec condVap, condLiq;
  // Tens digit: the vapour viscosity's form (1 like condVapForm 1, 2 cubic);
  // units digit: the liquid viscosity's (2 reciprocal powers, else cubic).
  int32_t viscForm;
  FluidFitRec viscVap, viscLiq;
};

// Lennard-Jones dilute gas with an initial-density term and an excess.
struct FamilyCRec {
  Extended tripleT, tripleP, tripleLiquidDensity, tripleVaporDensity;  // K, MPa, kmol/m^3
  Extended ljDiameter, ljEnergy, diluteViscFactor;                      // nm, K
  Extended initialVisc[4];                                               // A, B, C, F
  Extended excessVisc[7];
  Extended condA[3], condB[3], condC[2], condInternal[2];
  Extended idealCp[7], idealCpPlanck[2];
};
