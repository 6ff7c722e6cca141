// Water and steam by IAPWS-95, the formulation of Wagner and Pruss (2002, J. Phys. Chem. Ref. Data
// 31) for general and scientific use.
#include "real_fluids/SteamIAPWS.h"

#include <cmath>
#include <span>
#include <string>

#include "foundation/MathGuards.h"
#include "foundation/UnitConversion.h"
#include "foundation/UnitSettings.h"
#include "real_fluids/FluidDerived.h"
#include "real_fluids/FluidMessages.h"
#include "real_fluids/FluidState.h"
#include "real_fluids/FluidText.h"
#include "substances/SubstanceMessages.h"
#include "substances/WaterTransportTables.h"

namespace {

constexpr IdealPartRec kIdeal = {-8.32044648483L,
                                 6.68321052775L,
                                 3.00632L,
                                 0,
                                 5,
                                 {0.012436L, 0.97315L, 1.2795L, 0.96956L, 0.24873L},
                                 {1.28728967L, 3.53734222L, 7.74073708L, 9.24437796L, 27.5075105L},
                                 0,
                                 {},
                                 {}};

constexpr PolyTermRec kPoly[] = {
    {0.012533547935523L, -0.5L, 1},
    {7.8957634722828L, 0.875L, 1},
    {-8.7803203303561L, 1, 1},
    {0.31802509345418L, 0.5L, 2},
    {-0.26145533859358L, 0.75L, 2},
    {-0.0078199751687981L, 0.375L, 3},
    {0.0088089493102134L, 1, 4},
};
constexpr ExpTermRec kExp[] = {
    {-0.66856572307965L, 4, 1, 1},
    {0.20433810950965L, 6, 1, 1},
    {-6.6212605039687e-05L, 12, 1, 1},
    {-0.19232721156002L, 1, 2, 1},
    {-0.25709043003438L, 5, 2, 1},
    {0.16074868486251L, 4, 3, 1},
    {-0.040092828925807L, 2, 4, 1},
    {3.9343422603254e-07L, 13, 4, 1},
    {-7.5941377088144e-06L, 9, 5, 1},
    {0.00056250979351888L, 3, 7, 1},
    {-1.5608652257135e-05L, 4, 9, 1},
    {1.1537996422951e-09L, 11, 10, 1},
    {3.6582165144204e-07L, 4, 11, 1},
    {-1.3251180074668e-12L, 13, 13, 1},
    {-6.2639586912454e-10L, 1, 15, 1},
    {-0.10793600908932L, 7, 1, 2},
    {0.017611491008752L, 1, 2, 2},
    {0.22132295167546L, 9, 2, 2},
    {-0.40247669763528L, 10, 2, 2},
    {0.58083399985759L, 10, 3, 2},
    {0.0049969146990806L, 3, 4, 2},
    {-0.031358700712549L, 7, 4, 2},
    {-0.74315929710341L, 10, 4, 2},
    {0.4780732991548L, 10, 5, 2},
    {0.020527940895948L, 6, 6, 2},
    {-0.13636435110343L, 10, 6, 2},
    {0.014180634400617L, 10, 7, 2},
    {0.0083326504880713L, 1, 9, 2},
    {-0.029052336009585L, 2, 9, 2},
    {0.038615085574206L, 3, 9, 2},
    {-0.020393486513704L, 4, 9, 2},
    {-0.0016554050063734L, 8, 9, 2},
    {0.0019955571979541L, 6, 10, 2},
    {0.00015870308324157L, 9, 10, 2},
    {-1.638856834253e-05L, 8, 12, 2},
    {0.043613615723811L, 16, 3, 3},
    {0.034994005463765L, 22, 4, 3},
    {-0.076788197844621L, 23, 4, 3},
    {0.022446277332006L, 23, 5, 3},
    {-6.2689710414685e-05L, 10, 14, 4},
    {-5.5711118565645e-10L, 50, 3, 6},
    {-0.19905718354408L, 44, 6, 6},
    {0.31777497330738L, 46, 6, 6},
    {-0.11841182425981L, 50, 6, 6},
};
constexpr GaussTermRec kGauss[] = {
    {-31.306260323435L, 0, 3, 20, 150, 1.21L, 1},
    {31.546140237781L, 1, 3, 20, 150, 1.21L, 1},
    {-2521.3154341695L, 4, 3, 20, 250, 1.25L, 1},
};
constexpr NonAnalyticTermRec kNonAnalytic[] = {
    {-0.14874640856724L, 3.5L, 0.85L, 0.3L, 0.32L, 0.2L, 28, 700},
    {0.31806110878444L, 3.5L, 0.95L, 0.3L, 0.32L, 0.2L, 32, 800},
};

constexpr ResidualTableRec kResidual = {{}, kPoly, kExp, kGauss, kNonAnalytic};

// The ranges for which the 1985 formulations of the viscosity and the
// conductivity of water substance are published: the highest pressure (kPa)
// up to each temperature (K). Beyond them the formulations part from the
// current releases by tens of percent.
struct TransportLimitRec {
  Extended upToT, pMax;
  const char* range;
};
constexpr TransportLimitRec kViscosityLimits[] = {
    {423.15L, 500000, "P <= 500 MPa for 273.15 K <= T <= 423.15 K"},
    {873.15L, 350000, "P <= 350 MPa for 423.15 K < T <= 873.15 K"},
    {1173.15L, 300000, "P <= 300 MPa for 873.15 K < T <= 1173.15 K"}};
constexpr TransportLimitRec kConductivityLimits[] = {
    {398.15L, 400000, "P <= 400 MPa for 273.15 K <= T <= 398.15 K"},
    {523.15L, 200000, "P <= 200 MPa for 398.15 K < T <= 523.15 K"},
    {673.15L, 150000, "P <= 150 MPa for 523.15 K < T <= 673.15 K"},
    {1073.15L, 100000, "P <= 100 MPa for 673.15 K < T <= 1073.15 K"}};

constexpr Extended kPsatA[6] = {-7.85951783L, 1.84408259L, -11.7866497L, 22.6807411L, -15.9618719L, 1.80122502L};

}  // namespace

HelmholtzDerivsRec SteamIdealTerms(Extended Delta, Extended Tau, uint32_t Want) {
  return EvaluateIdeal(kIdeal, Tau, Delta, Want);
}

HelmholtzDerivsRec SteamResidualTerms(Extended Delta, Extended Tau, uint32_t Want) {
  return EvaluateResidual(kResidual, Tau, Delta, Want);
}

const ResidualTableRec& SteamResidualTable() { return kResidual; }

TSteamIAPWS::TSteamIAPWS() {
  FluidKey = kSteamIAPWSCode;
  PlotTLow = 300;
  PlotTHigh = 900;
  // The formulation's own specific gas constant, 0.46151805 kJ/kg-K, per mole:
  // its ideal part's constants set u and s of the triple-point liquid to zero
  // with this value, and 8.3144 moves every value by 3.4 millionths.
  GasConstant = 0.46151805L * 18.015268L;
  TCrit = 647.096L;
  PCrit = 22064;
  VCrit = 1 / 322.0L;
  FluidMolarMass = 18.015268L;
  TMin = 273.15L;
  TMax = 5000;
  PMax = 1000000;
}

Extended TSteamIAPWS::Alpha0(Extended Tau, Extended Delta) { return SteamIdealTerms(Delta, Tau, kWantF).f; }
Extended TSteamIAPWS::DAlpha0DTau(Extended Tau, Extended Delta) { return SteamIdealTerms(Delta, Tau, kWantT).t; }
Extended TSteamIAPWS::AlphaR(Extended Tau, Extended Delta) { return SteamResidualTerms(Delta, Tau, kWantF).f; }
Extended TSteamIAPWS::DAlphaRDDelta(Extended Tau, Extended Delta) {
  return SteamResidualTerms(Delta, Tau, kWantD).d;
}
Extended TSteamIAPWS::DAlphaRDTau(Extended Tau, Extended Delta) { return SteamResidualTerms(Delta, Tau, kWantT).t; }

HelmholtzStateRec TSteamIAPWS::HelmholtzAt(Extended Tau, Extended Delta) {
  constexpr uint32_t want = kWantF | kWantD | kWantT | kWantSigns;
  return HelmholtzStateOf(SteamIdealTerms(Delta, Tau, kWantF | kWantT | kWantTT), SteamResidualTerms(Delta, Tau, want),
                          want, Tau, Delta);
}

Extended TSteamIAPWS::AncillaryPressure(Extended T) {
  const Extended th = 1 - T / TCrit;
  return PCrit * std::exp((TCrit / T) * (kPsatA[0] * th + kPsatA[1] * RaisePower(th, 1.5L) +
                                         kPsatA[2] * IntPower(3, th) + kPsatA[3] * RaisePower(th, 3.5L) +
                                         kPsatA[4] * IntPower(4, th) + kPsatA[5] * RaisePower(th, 7.5L)));
}

bool TSteamIAPWS::AnalyticDerivs(Extended Tau, Extended Delta, uint32_t Want, HelmholtzDerivsRec& Ideal,
                                 HelmholtzDerivsRec& Residual) {
  Ideal = SteamIdealTerms(Delta, Tau, Want);
  Residual = SteamResidualTerms(Delta, Tau, Want);
  return true;
}

bool TSteamIAPWS::AnalyticResidual(Extended Tau, Extended Delta, uint32_t Want, HelmholtzDerivsRec& Residual) {
  Residual = SteamResidualTerms(Delta, Tau, Want);
  return true;
}

Extended TSteamIAPWS::SatLiquidDensity(Extended T) {
  return liquid_.Get(T, [this](Extended At) { return SatLiquidDensityAt(At); });
}

Extended TSteamIAPWS::SatVaporDensity(Extended T) {
  return vapour_.Get(T, [this](Extended At) { return SatVaporDensityAt(At); });
}

bool TSteamIAPWS::SatDensityEstimates(Extended T, Extended& Liquid, Extended& Vapour) {
  Liquid = SatLiquidDensityAt(T);
  Vapour = SatVaporDensityAt(T);
  return true;
}

Extended TSteamIAPWS::SatLiquidDensityAt(Extended T) const {
  const Extended th = 1 - T / TCrit;
  return (1 + 1.99274064L * RaisePower(th, 1 / 3.0L) + 1.09965342L * RaisePower(th, 2 / 3.0L) -
          0.510839303L * RaisePower(th, 5 / 3.0L) - 1.75493479L * RaisePower(th, 16 / 3.0L) -
          45.5170352L * RaisePower(th, 43 / 3.0L) - 674694.45L * RaisePower(th, 110 / 3.0L)) /
         VCrit;
}

Extended TSteamIAPWS::SatVaporDensityAt(Extended T) const {
  const Extended th = 1 - T / TCrit;
  return std::exp(-2.0315024L * RaisePower(th, 1 / 3.0L) - 2.6830294L * RaisePower(th, 2 / 3.0L) -
                  5.38626492L * RaisePower(th, 4 / 3.0L) - 17.2991605L * IntPower(3, th) -
                  44.7586581L * RaisePower(th, 37 / 6.0L) - 63.9201063L * RaisePower(th, 71 / 6.0L)) /
         VCrit;
}

Extended SteamSatPressureSlope(Extended Tr, Extended& Slope) {
  const Extended th = 1 - Tr;
  const Extended r = RaisePower(th, 0.5L);
  const Extended S = th *
                     (kPsatA[0] + kPsatA[1] * r + kPsatA[2] * th * th + kPsatA[3] * RaisePower(th, 2.5L) +
                      kPsatA[4] * IntPower(3, th) + kPsatA[5] * RaisePower(th, 6.5L)) /
                     Tr;
  const Extended p = std::exp(S);
  Slope = -p *
          (S + kPsatA[0] + 1.5L * kPsatA[1] * r + 3 * kPsatA[2] * th * th + 3.5L * kPsatA[3] * RaisePower(th, 2.5L) +
           4 * kPsatA[4] * IntPower(3, th) + 7.5L * kPsatA[5] * RaisePower(th, 6.5L)) /
          Tr;
  return p;
}

// Newton's method on ln p against 1/Tr from the old steam tables' start.
Extended TSteamIAPWS::AncillaryTemperature(Extended P) {
  const Extended target = P / PCrit, L = std::log(target);
  const Extended y = 2.302585L * L + 7.1226152L;
  Extended Tr = 0.57602L + y * (0.042887L + y * (0.00368L + y * (0.0003837L + 3E-05L * y)));
  if (Tr < 0.422L) Tr = 0.422L;
  if (Tr > 0.9996L) Tr = 0.9996L;
  SatTemperatureEvaluations = 0;
  for (;;) {
    if (SatTemperatureEvaluations >= 200) {
      ErrCode = kMsgStateNotConverged;
      break;
    }
    ++SatTemperatureEvaluations;
    Extended slope;
    const Extended p = SteamSatPressureSlope(Tr, slope);
    if (std::fabs(p - target) / target < 8E-06L) break;
    const Extended s = -Tr * Tr * slope / p;
    Tr = 1 / (1 / Tr + (L - std::log(p)) / s);
    if (Tr >= 1) Tr = 0.999999L;
  }
  return Tr * TCrit;
}

Extended TSteamIAPWS::SpecHeat(const TPropArgs& Args) {
  if (CheckOnly) return kFailedProperty;
  const TPropArgs args = Args;
  SkipRangeCheck = 0;
  SolveFluidState(*this, ArgCount, StateOnlyKind(*this), ArgKind[0], ArgKind[1], args[0], args[1]);
  if (Failed()) return kFailedProperty;
  if (RefuseTwoPhase(PropResults[6], "SpecHeat", kSpecHeatHelp)) return kFailedProperty;
  Extended T = PropResults[0];
  UserToSIUnits(kPropTemperature, T);
  const Extended rho = SinglePhaseDensity(T);
  const Extended delta = rho * VCrit, tau = TCrit / T;
  const HelmholtzDerivsRec o = SteamIdealTerms(delta, tau, kWantTT);
  const HelmholtzDerivsRec r = SteamResidualTerms(delta, tau, kWantD | kWantDD | kWantTT | kWantDT);
  Extended cv = -kSteamGasR * tau * tau * (o.tt + r.tt);
  const Extended num = 1 + delta * r.d - delta * tau * r.dt, den = 1 + 2 * delta * r.d + delta * delta * r.dd;
  Extended cp = cv + kSteamGasR * num * num / den;
  // A saturated end is its phase at the saturated density, which the
  // state's own solve did not check.
  if (const int32_t unstable = (cv > 0 ? 0 : kCvNotPositive) | (den > 0 ? 0 : kSlopeNotPositive); unstable != 0) {
    WarnUnstableState(*this, unstable, PropResults[0], PropResults[1]);
  }
  SIToUserUnits(kPropEntropy, cv);
  SIToUserUnits(kPropEntropy, cp);
  if (UnitSettings.MolarBasis != 0) {
    cv *= FluidMolarMass;
    cp *= FluidMolarMass;
  }
  LastCv = cv;
  return cp;
}

Extended TSteamIAPWS::SurfaceTension(const TPropArgs& Args) {
  Extended T;
  if (!SurfaceTensionTemperature(*this, Args, T)) return kFailedProperty;
  if (T < TMin || T > TCrit) {
    RefuseTemperature(*this, {"273.15 K < T < 647.09 K", RefusedValueText(T, T < TMin ? TMin : TCrit)});
    return kFailedProperty;
  }
  // The correlation vanishes at the formulation's own critical temperature:
  // written about 647.067 K (0.999686 of 647.27 K) it fell to nothing 29 mK
  // short of TCrit and lay 37 % low at 647 K.
  const Extended y = 1 - T / TCrit;
  Extended sigma = 0.2358L * RaisePower(y, 1.256L) * (1 - 0.625L * y);
  SIToUserUnits(kPropSurfaceTension, sigma);
  return sigma;
}

bool TSteamIAPWS::TransportInRange(const char* Name, Extended T, Extended P) {
  const bool viscosity = std::string(Name) == "Viscosity";
  const std::span<const TransportLimitRec> limits =
      viscosity ? std::span<const TransportLimitRec>(kViscosityLimits) : kConductivityLimits;
  if (!(T >= TMin && T <= limits.back().upToT)) {
    const Extended limit = T < TMin ? TMin : limits.back().upToT;
    RefuseTemperature(*this, {viscosity ? "273.15 K <= T <= 1173.15 K" : "273.15 K <= T <= 1073.15 K",
                              RefusedValueText(T, limit)});
    return false;
  }
  for (const TransportLimitRec& limit : limits) {
    if (T > limit.upToT) continue;
    if (P <= limit.pMax) return true;
    ErrParam[1] = limit.range;
    if (HelpContext > 0) HelpContextId = HelpContext;
    ErrCode = kMsgPressureRange;
    return false;
  }
  return false;
}

bool TSteamIAPWS::SteamTransport(const TPropArgs& Args, const char* Name, Extended& mu, Extended& lambda) {
  mu = lambda = kFailedProperty;
  Extended T, rho, P;
  if (!TransportState(*this, Name, Args, T, rho, P)) return false;
  if (UnitSettings.MolarBasis != 0) rho *= FluidMolarMass;
  if (!TransportInRange(Name, T, P)) return false;
  const Extended delta = rho * VCrit, tau = TCrit / T;
  const HelmholtzDerivsRec r = SteamResidualTerms(delta, tau, kWantD | kWantDD | kWantDT);
  const Extended kappa = 1000 / (rho * kSteamGasR * T * (1 + 2 * delta * r.d + delta * delta * r.dd));
  const Extended dPdT = rho * kSteamGasR * (1 + delta * r.d - delta * tau * r.dt) / 1000;
  const Extended Tb = T / 647.226L, rhob = rho / 317.763L;
  const Extended chi = rhob * rhob * kappa * 22.115L;
  const Extended dpdTb = dPdT * 647.226L / 22.115L;
  const Extended mu01 = WaterTransportFormula(kWaterViscosityDilute, kWaterViscosityB, Tb, rhob);
  Extended mub = mu01;
  if (Tb >= 0.997L && Tb <= 1.0082L && rhob >= 0.755L && rhob <= 1.29L && chi >= 21.93L) {
    mub *= 0.922L * RaisePower(chi, 0.0263L);
  }
  mu = 55.071E-06L * mub;
  Extended lam = WaterTransportFormula(kWaterConductivityDilute, kWaterConductivityB, Tb, rhob);
  if (rhob < 3) {
    const Extended g = -18.66L * (Tb - 1) * (Tb - 1) - IntPower(4, rhob - 1);
    if (g >= -600) {
      const Extended slope = (Tb / rhob) * (dpdTb > 0 ? dpdTb : 0);
      lam += 0.0013848L / mu01 * slope * slope * RaisePower(std::fabs(chi), 0.4678L) * std::sqrt(rhob) * std::exp(g);
    }
  }
  lambda = 0.4945L * lam;
  return true;
}

Extended TSteamIAPWS::Viscosity(const TPropArgs& Args) {
  Extended mu, lambda;
  if (!SteamTransport(Args, "Viscosity", mu, lambda)) return kFailedProperty;
  SIToUserUnits(kPropViscosity, mu);
  return mu;
}

Extended TSteamIAPWS::Conductivity(const TPropArgs& Args) {
  Extended mu, lambda;
  if (!SteamTransport(Args, "Conductivity", mu, lambda)) return kFailedProperty;
  SIToUserUnits(kPropConductivity, lambda);
  return lambda;
}
