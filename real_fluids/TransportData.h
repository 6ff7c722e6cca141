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

// Family A's vapour correlations with a co-volume model of the liquid: the
// reduced viscosity and conductivity of a hard-sphere fluid as series in
// y = b/V, b = (b0 + b1 Tr + b2 Tr²)·1E-06 m^3/mol.
struct FamilyBRec {
  FamilyARec vapour;
  Extended coVolume[3];
  Extended condLiqFactor[2];  // k0 + k1 (Tr − 1); k0 = −999: no liquid data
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
