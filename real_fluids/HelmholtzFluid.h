// The object behind every fluid computed from a reduced Helmholtz-energy
// equation of state. The engine (state solver, saturation, derived
// properties) is shared; a fluid supplies its constants, the reduced Helmholtz
// energy with its derivatives, and three saturation ancillaries.
//
// The engine computes in SI on a mass basis: K, kPa, kg/m^3, m^3/kg, kJ/kg,
// kJ/kg-K, N/m, with τ = TCrit/T and δ = ρ·VCrit; the user's units and the
// molar basis are met only where a property operation is entered and left.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "real_fluids/HelmholtzTerms.h"
#include "substances/SubstanceObj.h"

// The reduced Helmholtz energy and the first derivatives a state needs; with
// Curved, also what tells whether the state can be a stable phase, where the
// same evaluation gave it: CvSum = τ² (α°_ττ + αʳ_ττ), so that cv = −R CvSum,
// and SlopeSum = δ² αʳ_δδ, so that (∂P/∂ρ)_T = R T (1 + 2δαʳ_δ + SlopeSum).
struct HelmholtzStateRec {
  Extended a0 = 0, a0Tau = 0, ar = 0, arDelta = 0, arTau = 0;
  bool curved = false;
  Extended cvSum = 0, slopeSum = 0;
};

// The state's entries of an evaluation at τ and δ of the ideal and residual
// parts that gave Want: curved where Want held both second derivatives, or
// kWantSigns (with the ideal part's kWantTT).
inline HelmholtzStateRec HelmholtzStateOf(const HelmholtzDerivsRec& Ideal, const HelmholtzDerivsRec& Residual,
                                          uint32_t Want, Extended Tau, Extended Delta) {
  HelmholtzStateRec a{Ideal.f, Ideal.t, Residual.f, Residual.d, Residual.t};
  if (Want & kWantSigns) {
    a.curved = true;
    a.cvSum = Tau * Tau * Ideal.tt + Residual.tt;
    a.slopeSum = Residual.dd;
  } else if ((Want & (kWantTT | kWantDD)) == (kWantTT | kWantDD)) {
    a.curved = true;
    a.cvSum = Tau * Tau * (Ideal.tt + Residual.tt);
    a.slopeSum = Delta * Delta * Residual.dd;
  }
  return a;
}

// The last value of a saturation ancillary: the solvers ask again and again
// at one temperature, and some ancillaries refine by iteration.
struct AncillaryMemoRec {
  Extended T = -1, value = 0;
  template <class Fn>
  Extended Get(Extended At, Fn fn) {
    if (At != T) {
      value = fn(At);
      T = At;
    }
    return value;
  }
};

// The lowest pressure of every Helmholtz fluid's range, kPa.
constexpr Extended kFluidLowestPressure = 1e-6L;
// How far below the lowest pressure an inverse search may arrive and still
// be taken as a state at it: the precision its roots are found to.
constexpr Extended kLowestPressureSlack = 1e-9L;

class THelmholtzFluid : public TSubstanceObj {
 public:
  int32_t FluidKey = 0;  // key of the shared result cache; the factory code
  Extended PlotTLow = 0, PlotTHigh = 0;
  // Set only while plot points are computed: the solver skips the range test.
  uint8_t SkipRangeCheck = 0;
  // Surface tension Σ SigmaCoef·(1 − T/TCrit)^SigmaExp between SigmaTLow and
  // SigmaTHigh; a negative SigmaTLow means the fluid has none.
  Extended SigmaTLow = -1, SigmaTHigh = 0;
  std::array<Extended, 3> SigmaCoef{}, SigmaExp{};
  Extended GasConstant = 0;  // kJ/kmol-K of the fluid's equation
  Extended TCrit = 0, PCrit = 0, VCrit = 0;
  Extended FluidMolarMass = 0;  // kg/kmol
  Extended TMin = 0, TMax = 0, PMax = 0;
  // Set where Newton's method loses the equation's own equilibrium near
  // TCrit before its dome ends: Methanol's, which rises 1.4 % above PCrit,
  // and n-pentane's, lost at some temperatures and not at others in the
  // last 0.34 mK below its end, where the band's ancillary stood in 27 kPa
  // higher. The equilibrium is then bracketed wherever Newton's method
  // finds none, up to the end of the equation's dome (OwnDomeEnd).
  bool SaturationToOwnCriticalPoint = false;

  // The specific gas constant, kJ/kg-K.
  Extended GasR() const { return GasConstant / FluidMolarMass; }

  Extended IsIdealGas() override;
  Extended MolarMass() override;
  Extended T_crit() override;
  Extended P_crit() override;
  Extended v_crit() override;
  Extended Temperature(const TPropArgs& Args) override;
  Extended Pressure(const TPropArgs& Args) override;
  Extended Enthalpy(const TPropArgs& Args) override;
  Extended IntEnergy(const TPropArgs& Args) override;
  Extended Entropy(const TPropArgs& Args) override;
  Extended Volume(const TPropArgs& Args) override;
  Extended Quality(const TPropArgs& Args) override;
  Extended SpecHeat(const TPropArgs& Args) override;
  Extended Viscosity(const TPropArgs& Args) override;
  Extended Conductivity(const TPropArgs& Args) override;
  Extended Prandtl(const TPropArgs& Args) override;
  Extended IsentropicIndex(const TPropArgs& Args) override;
  Extended SurfaceTension(const TPropArgs& Args) override;
  Extended VolExpCoef(const TPropArgs& Args) override;
  // Slot 24: every Helmholtz fluid's plot points (no range test on them).
  void PropPlotData(int32_t Code, int32_t& Index, PlotValues& Values, std::vector<Extended>& XPoints,
                    std::vector<Extended>& YPoints) override;

  // Slots 25 to 29: the reduced Helmholtz energy, τ first. The derivatives
  // default to central differences of the functions themselves.
  virtual Extended Alpha0(Extended Tau, Extended Delta) = 0;
  virtual Extended AlphaR(Extended Tau, Extended Delta) = 0;
  virtual Extended DAlphaRDDelta(Extended Tau, Extended Delta);
  virtual Extended DAlpha0DTau(Extended Tau, Extended Delta);
  virtual Extended DAlphaRDTau(Extended Tau, Extended Delta);
  // Slots 30 to 33: saturation in SI (T in K, P in kPa, densities kg/m^3).
  // The saturation pressure and temperature are those of the equation of
  // state itself (equal pressure and Gibbs energy in both phases) wherever
  // that equilibrium is found, the ancillaries' only beyond it: an ancillary
  // may stray from its equation by a quarter near a triple point, and near
  // the critical point the dome it gives is not the equation's.
  Extended SatPressure(Extended T);
  Extended SatTemperature(Extended P);
  // The fluid's vapour-pressure ancillary and its inverse.
  virtual Extended AncillaryPressure(Extended T) = 0;
  virtual Extended AncillaryTemperature(Extended P);
  virtual Extended SatLiquidDensity(Extended T) = 0;
  virtual Extended SatVaporDensity(Extended T) = 0;
  // Slots 25 to 29 at one point; fluids that evaluate their terms in one pass
  // give them together.
  virtual HelmholtzStateRec HelmholtzAt(Extended Tau, Extended Delta);
  // The ideal and residual parts with the derivatives Want selects, for the
  // solvers' Newton steps; false when the fluid has no analytic derivatives.
  virtual bool AnalyticDerivs(Extended Tau, Extended Delta, uint32_t Want, HelmholtzDerivsRec& Ideal,
                              HelmholtzDerivsRec& Residual) {
    (void)Tau, (void)Delta, (void)Want, (void)Ideal, (void)Residual;
    return false;
  }
  // The residual part alone, as AnalyticDerivs gives it and where it does:
  // the density and saturation searches step on the residual part only, and
  // the ideal part costs them a logarithm a step.
  virtual bool AnalyticResidual(Extended Tau, Extended Delta, uint32_t Want, HelmholtzDerivsRec& Residual) {
    HelmholtzDerivsRec ideal;
    return AnalyticDerivs(Tau, Delta, Want, ideal, Residual);
  }
  // The residual part with its δ-derivatives to the second, from the
  // fluid's own terms where its slots do not give them (the ideal part or
  // the residual's derivatives by differences): false where it has none.
  // Exact is set where DAlphaRDDelta is this same derivative; elsewhere the
  // slots' differences stay the equations and this gives only the slope.
  virtual bool ResidualSlopes(Extended Tau, Extended Delta, HelmholtzDerivsRec& Residual, bool& Exact) {
    (void)Tau, (void)Delta, (void)Residual, (void)Exact;
    return false;
  }
  // The saturated densities at T before any refinement by the equation of
  // state: enough to tell a state far from the dome; false when the fluid's
  // ancillaries are not refined (ask them instead).
  virtual bool SatDensityEstimates(Extended T, Extended& Liquid, Extended& Vapour) {
    (void)T, (void)Liquid, (void)Vapour;
    return false;
  }
  // The residual part with the derivatives Want selects from the fluid's
  // terms themselves, also where its slots take them by differences: false
  // where it has no terms.
  virtual bool ResidualOfTerms(Extended Tau, Extended Delta, uint32_t Want, HelmholtzDerivsRec& Residual) {
    (void)Tau, (void)Delta, (void)Want, (void)Residual;
    return false;
  }
  // Slot 34: cv of the state the last property call left in PropResults.
  virtual Extended Cv(const TPropArgs& Args);

  // cv for IsentropicIndex, called right after SpecHeat of the same
  // arguments.
  virtual Extended CvAfterSpecHeat(const TPropArgs& Args) { return Cv(Args); }

  // The engine's defaults of slots 27 to 29.
  Extended NumDerivByDelta(Extended Tau, Extended Delta);
  Extended NumDerivIdealByTau(Extended Tau, Extended Delta);
  Extended NumDerivResByTau(Extended Tau, Extended Delta);

  // The validity test of one given value in SI: kind 1 T, 2 P, the others
  // pass. A failure sets 137 or 140 and returns false.
  bool CheckFluidRange(int32_t Kind, Extended Value);
  // The temperature-range message with Provided as the temperature given or
  // arrived at (137).
  void TemperatureOutOfRange(const std::string& Provided);
  // The pressure-range message (140).
  void PressureOutOfRange();

  // The inverse of AncillaryPressure by a safeguarded secant.
  Extended SatTempFromPsat(Extended P);
  // The phase equilibrium of the equation of state at T: the pressure and
  // the densities of both phases; Found false where it cannot be had (at and
  // close to the critical point, or where the ancillaries start it too far
  // off), and then the ancillaries stand.
  struct EquilibriumRec {
    bool Found = false;
    Extended P = 0, Liquid = 0, Vapour = 0;
  };
  EquilibriumRec EquationSaturation(Extended T);
  // Where SaturationToOwnCriticalPoint: the highest temperature (K) at
  // which the equation's equilibrium is had, else NaN. Where the residual's
  // δ-derivative is a difference quotient, pressure and Gibbs energy are not
  // quite consistent, and beside the critical point the equilibrium's
  // vapour meets its spinodal a few mK below TCrit: the dome ends there
  // with the phases apart.
  Extended OwnDomeEnd();
  // SatTemperature where its steps leave the equation's dome.
  Extended SatTemperatureByHalving(Extended P, Extended From);
  // What is known of the saturation at one temperature: the equilibrium,
  // and the dome's edges once asked for (NaN until then).
  struct SaturationMemoRec {
    EquilibriumRec Equilibrium;
    Extended Edge[2] = {NAN, NAN};  // liquid, vapour
  };
  // The density near Rho0 at which the equation of state gives
  // SatPressure(T); Rho0 when the secant fails.
  Extended RefineSatDensity(Extended T, Extended Rho0);
  // The saturated densities at T that bound the dome for the state solver:
  // those of the equation of state itself at SatPressure(T), found from the
  // ancillaries. The dome must end where the equation's pressure is the
  // saturation pressure, or a liquid a hair denser than its edge gets a
  // pressure tens of kPa below it.
  Extended LiquidEdgeDensity(Extended T);
  Extended VapourEdgeDensity(Extended T);

 protected:
  // Set while SatDensityEstimates asks the ancillaries: RefineSatDensity
  // returns its start.
  bool estimatesOnly_ = false;

  // A property operation 6 to 12: solve, then the entry of the wanted kind.
  Extended StateProperty(int32_t Wanted, const TPropArgs& Args);
  // The density (SI, mass basis) of the phase of the state in PropResults,
  // at its temperature T in K: a saturated end state (within kTwoPhaseLow of
  // either end) is its saturated phase, not the mixture's volume.
  Extended SinglePhaseDensity(Extended T);
  // The density (SI, mass basis) of a specific volume in the user's units.
  Extended DensityOfUserVolume(Extended v) const;
  // cv, cp (kJ/kg-K) and the volumetric expansion coefficient (1/K) of the
  // single phase at T (K) and density Rho (kg/m^3); Unstable, the flags of
  // FluidState.h where cv or (∂P/∂ρ)_T is not positive there.
  struct HeatCapacitiesRec {
    Extended cv = 0, cp = 0, beta = 0;
    int32_t unstable = 0;
  };
  HeatCapacitiesRec HeatCapacities(Extended T, Extended Rho);
  // HeatCapacities of the state that PropResults holds, at its temperature T
  // (K) and the density Rho of its phase, with the warning where the
  // equation gives no stable phase there.
  HeatCapacitiesRec HeatCapacitiesOfState(Extended T, Extended Rho);
  // cp (SpecHeat) or the expansion coefficient (VolExpCoef) of the state of
  // the arguments, in the user's units; PropResults ends as it began.
  Extended IsobaricDerivative(bool Volumes, const TPropArgs& Args);
  // The size of the user's degree in K at T (K), and a heat capacity in
  // kJ/kg-K at T in the user's units.
  Extended UserDegree(Extended T) const;
  Extended UserHeatCapacity(Extended C, Extended T) const;

 private:
  // The entry of the temperature asked last, kept by the object: the
  // solvers ask again and again at one temperature.
  Extended lastT_ = -1;
  uint64_t lastGeneration_ = 0;
  SaturationMemoRec last_;
  SaturationMemoRec& SaturationAt(Extended T);
  // Set while the equilibrium is solved: the ancillaries that start it ask
  // SatPressure and get the ancillary's.
  bool solvingSaturation_ = false;
  // Set while OwnDomeEnd bisects: its own calls do not ask for it again.
  bool findingDomeEnd_ = false;
  // A function of T alone: its starts come from the ancillaries at T and
  // from anchors at fixed temperatures, each solved from its own
  // ancillaries, so that no earlier call moves its last digits.
  EquilibriumRec SolveSaturation(Extended T);
  EquilibriumRec SolveSaturationFromAncillaries(Extended T);
  // The equilibrium at T bracketed between the isotherm's spinodals, where
  // Newton's method finds no start near enough (beside the equation's own
  // critical point).
  EquilibriumRec BracketedEquilibrium(Extended T);
  // The factors that take the ancillaries' saturated densities at T to
  // near the equation's own; false where none are had (no start there).
  bool EquationOverAncillaries(Extended T, Extended& Liquid, Extended& Vapour);
  // Near TCrit: the equilibrium at the anchor K (TCrit·2^-K below TCrit),
  // and an equilibrium carried from From to To below TCrit.
  static constexpr int32_t kFirstCriticalAnchor = 3, kLastCriticalAnchor = 40;
  EquilibriumRec CriticalAnchor(int32_t K);
  EquilibriumRec CarriedEquilibrium(const EquilibriumRec& Known, Extended From, Extended To);
  // Newton's method for the equilibrium at T from the densities given, in
  // at most Steps steps. NearCritical halves a step that leaves a phase's
  // stable branch, and takes the nearest iterate where the steps end at the
  // rounding without meeting their test.
  EquilibriumRec EquilibriumFrom(Extended T, Extended Liquid, Extended Vapour, int32_t Steps = 40,
                                 bool NearCritical = false);
  // LiquidEdgeDensity or VapourEdgeDensity.
  Extended EdgeDensity(Extended T, bool Liquid);
  // The density near the ancillary's Rho0 (of the liquid or the vapour) at
  // which the equation's pressure is SatPressure(T); Rho0 where the
  // refinement leaves its phase.
  Extended SaturatedDensityOfEquation(Extended T, Extended Rho0, bool Liquid);
};

// Forgets the saturation states remembered at the temperatures asked for:
// they are functions of the temperature alone, so this changes no result,
// only what a later call computes afresh. (The anchors that start the
// searches are kept: each is a function of its own temperature alone.)
void ForgetHelmholtzSaturations();
