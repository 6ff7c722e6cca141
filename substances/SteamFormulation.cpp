#include "substances/SteamFormulation.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

#include "foundation/MathGuards.h"
#include "substances/SubstanceMessages.h"

namespace {

// NBSCoefRec: the published tables of the formulation.
struct NBSCoefRec {
  Extended AddTermTemp[4] = {640, 640, 641.6L, 270};
  Extended AddTermDensity[4] = {0.319L, 0.319L, 0.319L, 1.55L};
  Extended AddTermTempCoef[4] = {20000, 20000, 40000, 25};
  Extended AddTermDensityCoef[4] = {34, 40, 30, 1050};
  Extended BaseCoefB[10] = {0.7478629L, -0.3540782L, 0, 0, 0.007159876L, 0, -0.003528426L, 0, 0, 0};
  Extended BaseCoefBB[10] = {1.1278334L, 0, -0.5944001L, -5.010996L, 0, 0.63684256L, 0, 0, 0, 0};
  Extended ResidualCoef[40] = {
      -530.62968529023L,  2274.4901424408L,  787.79333020687L,  -69.830527374994L, 17863.832875422L,
      -39514.731563338L,  33803.884280753L,  -13855.050202703L, -256374.3661326L,  482125.75981415L,
      -341830.1696966L,   122231.56417448L,  1179743.3655832L,  -2173481.0110373L, 1082995.216862L,
      -254419.98064049L,  -3137777.4947767L, 5291191.0757704L,  -1380257.7177877L, -251099.14369001L,
      4656182.6115608L,   -7275277.3275387L, 417742.46148294L,  1401635.8244614L,  -3155523.1392127L,
      4792966.6384584L,   409126.64781209L,  -1362636.9388386L, 696252.20862664L,  -1083490.0096447L,
      -227228.27401688L,  383654.8600066L,   6883.3257944332L,  21757.245522644L,  -2662.794482977L,
      -70730.418082074L,  -0.225L,           -1.68L,            0.055L,            -93.0L};
  int32_t ResidualDensityExp[40] = {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4,
                                    5, 5, 5, 5, 6, 6, 6, 6, 8, 8, 8, 8, 2, 2, 0, 4, 2, 2, 2, 4};
  int32_t ResidualTempExp[40] = {2, 3, 5, 7, 2, 3, 5, 7, 2, 3, 5, 7, 2, 3, 5, 7, 2, 3, 5, 7,
                                 2, 3, 5, 7, 2, 3, 5, 7, 2, 3, 5, 7, 1, 4, 4, 4, 0, 2, 0, 0};
  Extended IdealCoef[18] = {19.730271018L,     20.9662681977L,    -0.483429455355L,  6.05743189245L,
                            22.56023885L,      -9.87532442L,      -4.3135538513L,    0.458155781L,
                            -0.047754901883L,  0.0041238460633L,  -0.00027929052852L, 1.4481695261e-05L,
                            -5.6473658748e-07L, 1.6200446e-08L,    -3.303822796e-10L, 4.51916067368e-12L,
                            -3.70734122708e-14L, 1.37546068238e-16L};
  Extended VapPressCoef[8] = {-7.8889166L, 2.5514255L, -6.716169L,  33.239495L,
                              -105.38479L, 174.35319L, -148.39348L, 48.631602L};
};

const NBSCoefRec kCoefs{};

constexpr Extended R = 0.461522L;
constexpr Extended kTz = 647.073L;
constexpr Extended kTcEquation = 647.1422L;
constexpr Extended kTLimit = 647.1421L;
constexpr Extended kPcEquation = 22.064L;
constexpr Extended kTriple = 273.15L;
constexpr Extended kCorrelationLimit = 646.3L;

// The base-function parameters b, B and their temperature derivatives.
struct BaseCoefsRec {
  Extended T = -999, b = 0, B = 0, db = 0, dB = 0;
};
BaseCoefsRec baseCache;

const BaseCoefsRec& NBSBaseCoefs(Extended T) {
  if (baseCache.T == T) return baseCache;
  BaseCoefsRec& c = baseCache;
  c.T = T;
  const Extended v = kTz / T;
  c.b = kCoefs.BaseCoefB[0] + kCoefs.BaseCoefB[1] * std::log(1 / v);
  c.db = kCoefs.BaseCoefB[1] / T;
  c.B = kCoefs.BaseCoefBB[0];
  c.dB = 0;
  Extended vi = v;
  for (int i = 3; i <= 10; ++i) {
    c.b += kCoefs.BaseCoefB[i - 1] * vi;
    c.db -= kCoefs.BaseCoefB[i - 1] * (i - 2) * vi / T;
    c.B += kCoefs.BaseCoefBB[i - 1] * vi;
    c.dB -= kCoefs.BaseCoefBB[i - 1] * (i - 2) * vi / T;
    vi *= v;
  }
  return c;
}

// A part of the dimensionless functions at (T, rho): pressure contribution
// (MPa) and its density slope, u/RT and s/R.
struct PartRec {
  Extended P = 0, dPdRho = 0, uRT = 0, sR = 0, z = 0;
};

PartRec NBSBasePart(Extended T, Extended rho) {
  const BaseCoefsRec& c = NBSBaseCoefs(T);
  PartRec r;
  const Extended y = rho * c.b / 4;
  const Extended x = 1 - y;
  const Extended poly = 1 + 11 * y + 44.333333333333L * y * y;
  const Extended ratio = c.B / c.b - 3.5L;
  const Extended z = poly / (x * x * x) + 4 * y * ratio;
  const Extended dz = 3 * poly / (x * x * x * x) + (11 + 88.666666666666L * y) / (x * x * x) + 4 * ratio;
  r.z = z;
  r.P = R * T * rho * z;
  r.dPdRho = R * T * (z + y * dz);
  return r;
}

// u/RT and s/R of the base function, which the density searches never need.
void AddBaseEnergy(Extended T, Extended rho, PartRec& r) {
  const BaseCoefsRec& c = NBSBaseCoefs(T);
  const Extended y = rho * c.b / 4;
  const Extended x = 1 - y;
  const Extended aRT = -SafeLn(x) - 43.333333333333L / x + 28.16666667L / (x * x) + 4 * y * (c.B / c.b - 3.5L) +
                       15.166666667L + SafeLn(rho * R * T / 0.101325L);
  r.uRT = -T * c.db * (r.z - 1 - rho * c.B) / c.b - rho * T * c.dB;
  r.sR = r.uRT - aRT;
}

// x^n for a small whole n >= 0.
Extended SmallPower(Extended x, int n) {
  Extended r = 1;
  for (int i = 0; i < n; ++i) r *= x;
  return r;
}

// The temperature factors of the residual terms at one temperature:
// g_i (647.073/T)^(l_i - 1) of the main terms and beta_j (T/T_j - 1)^2 of the
// additional ones.
struct ResidualTempRec {
  Extended T = -999;
  // Sums over the main terms of one density power k (1 to 9) of
  // c_i = g_i (647.073/T)^(l_i - 1): c_i, c_i / k, c_i (k - 1), c_i (l_i - 1) / k.
  Extended main[10]{}, mainOverK[10]{}, mainSlope[10]{}, mainTemp[10]{};
  Extended additional[4];
};
ResidualTempRec residualTemp;

const ResidualTempRec& ResidualTemperatureFactors(Extended T) {
  ResidualTempRec& r = residualTemp;
  if (r.T == T) return r;
  r.T = T;
  // Powers of 647.073/T from -1, by products: pow of extended reals is slow.
  Extended tauPower[9];
  tauPower[0] = T / kTz;
  for (int i = 1; i < 9; ++i) tauPower[i] = tauPower[i - 1] * (kTz / T);
  for (int k = 0; k < 10; ++k) r.main[k] = r.mainOverK[k] = r.mainSlope[k] = r.mainTemp[k] = 0;
  for (int i = 0; i < 36; ++i) {
    const int k = kCoefs.ResidualDensityExp[i] + 1;
    const Extended c = kCoefs.ResidualCoef[i] * tauPower[kCoefs.ResidualTempExp[i]];
    r.main[k] += c;
    r.mainOverK[k] += c / k;
    r.mainSlope[k] += c * (k - 1);
    r.mainTemp[k] += c * (kCoefs.ResidualTempExp[i] - 1) / k;
  }
  for (int j = 0; j < 4; ++j) {
    const Extended t = T / kCoefs.AddTermTemp[j] - 1;
    r.additional[j] = kCoefs.AddTermTempCoef[j] * t * t;
  }
  return r;
}

PartRec NBSResidualPart(Extended rho, Extended T) {
  const ResidualTempRec& tf = ResidualTemperatureFactors(T);
  const Extended e = std::exp(-rho);
  const Extended q = 1 - e;
  Extended qPower[11];
  qPower[0] = 1;
  for (int i = 1; i < 11; ++i) qPower[i] = qPower[i - 1] * q;
  // T dA/dT is gathered as the sum of A_i (l_i - 1), divided by -T at the end.
  Extended A = 0, dA = 0, d2A = 0, TdAdT = 0;
  for (int k = 1; k < 10; ++k) {
    const Extended qk1 = qPower[k - 1];
    const Extended qk = qPower[k];
    A += tf.mainOverK[k] * qk;
    dA += tf.main[k] * qk1;
    d2A += (k >= 2 ? tf.mainSlope[k] * qPower[k - 2] * e : 0) - tf.main[k] * qk1;
    TdAdT += tf.mainTemp[k] * qk;
  }
  dA *= e;
  d2A *= e;
  Extended dAdT = -TdAdT / T;
  for (int j = 0; j < 4; ++j) {
    const Extended g = kCoefs.ResidualCoef[36 + j];
    if (g == 0) break;
    const int k = kCoefs.ResidualDensityExp[36 + j];
    const int l = kCoefs.ResidualTempExp[36 + j];
    const Extended rhoJ = kCoefs.AddTermDensity[j];
    const Extended TJ = kCoefs.AddTermTemp[j];
    const Extended alpha = kCoefs.AddTermDensityCoef[j];
    const Extended beta = kCoefs.AddTermTempCoef[j];
    Extended delta = rho / rhoJ - 1;
    if (std::fabs(delta) < 1e-10L) delta = 1e-10L;
    const Extended t = T / TJ - 1;
    const Extended deltaK2 = SmallPower(delta, k - 2);
    const Extended exponent = -alpha * deltaK2 * delta * delta - tf.additional[j];
    // Far from its temperature and density a term lies hundreds of decades
    // below the others.
    if (exponent < -1000) continue;
    const Extended term = g * SmallPower(delta, l) * std::exp(exponent);
    const Extended f = l / delta - alpha * k * deltaK2 * delta;
    const Extended df = -l / (delta * delta) - alpha * k * (k - 1) * deltaK2;
    A += term;
    dA += term * f / rhoJ;
    d2A += term * (f * f + df) / (rhoJ * rhoJ);
    dAdT += term * (-2 * beta * t / TJ);
  }
  PartRec r;
  r.P = rho * rho * dA;
  r.dPdRho = 2 * rho * dA + rho * rho * d2A;
  r.sR = -dAdT / R;
  r.uRT = A / (R * T) + r.sR;
  return r;
}

struct IdealRec {
  Extended T = -999, uRT = 0, sR = 0;
};
IdealRec idealCache;

const IdealRec& NBSIdealPart(Extended T) {
  if (idealCache.T == T) return idealCache;
  IdealRec& r = idealCache;
  r.T = T;
  const Extended tt = T / 100;
  const Extended tl = std::log(tt);
  const Extended* c = kCoefs.IdealCoef;
  Extended gRT = -(c[0] / tt + c[1]) * tl;
  Extended hRT = c[1] + c[0] * (1 - tl) / tt;
  Extended power = 1 / (tt * tt * tt);  // tt^(i-6) at i = 3
  for (int i = 3; i <= 18; ++i) {
    gRT -= c[i - 1] * power;
    hRT += (i - 6) * c[i - 1] * power;
    power *= tt;
  }
  r.uRT = hRT - 1;
  r.sR = hRT - gRT;
  return r;
}


// The base and residual parts at the last (T, rho): a density search ends on
// the density that the properties are then taken at.
struct PartsRec {
  Extended T = -999, rho = -999;
  PartRec base, res;
};
PartsRec partsCache;

const PartsRec& Parts(Extended T, Extended rho) {
  if (partsCache.T != T || partsCache.rho != rho) {
    partsCache.base = NBSBasePart(T, rho);
    partsCache.res = NBSResidualPart(rho, T);
    partsCache.T = T;
    partsCache.rho = rho;
  }
  return partsCache;
}

void ResetCaches() {
  baseCache.T = -999;
  idealCache.T = -999;
  residualTemp.T = -999;
  partsCache.T = -999;
}

Extended PressureAt(Extended T, Extended rho, Extended& slope) {
  const PartsRec& parts = Parts(T, rho);
  const PartRec& base = parts.base;
  const PartRec& res = parts.res;
  slope = base.dPdRho + res.dPdRho;
  return base.P + res.P;
}

struct PropertiesRec {
  Extended Z, uRT, hRT, sR;
};

PropertiesRec NBSProperties(Extended T, Extended rho) {
  const PartsRec& parts = Parts(T, rho);
  PartRec base = parts.base;
  AddBaseEnergy(T, rho, base);
  const PartRec& res = parts.res;
  const IdealRec& ideal = NBSIdealPart(T);
  PropertiesRec p;
  p.Z = base.z + res.P / (R * T * rho);
  p.uRT = base.uRT + res.uRT + ideal.uRT + 4328.455039L / T;
  p.hRT = p.uRT + p.Z;
  p.sR = base.sR + res.sR + ideal.sR - 7.6180802L;
  return p;
}

Extended NBSDensity(Extended T, Extended Guess, Extended P) {
  Extended D = Guess;
  int32_t n = 0;
  for (;;) {
    if (D <= 0) D = 1e-8L;
    if (D > 1.9L) D = 1.9L;
    Extended dPdRho = 0;
    const Extended Pc = PressureAt(T, D, dPdRho);
    ++n;
    if (dPdRho <= 0) {
      D *= Guess < 0.2967L ? 0.98L : 1.02L;
      if (n <= 10) continue;
    }
    const Extended slope = std::max(1.1L * dPdRho, 0.1L);
    const Extended err = std::fabs(1 - Pc / P);
    if (err < 1e-8L || (Guess > 0.3L && err < 1e-7L) || (Guess > 0.7L && err < 1e-6L)) break;
    const Extended step = std::clamp((P - Pc) / slope, -0.1L, 0.1L);
    D += step;
    if (D <= 0) D = 1e-8L;
    if (n > 30) break;
  }
  return D;
}

// The density of NBSDensity carried on by Newton's method to the last
// digits: the damped search stops within 1e-6 of the pressure, while a
// compressed liquid's volume barely moves with pressure, so the inverse
// pairs, which take a state's pressure from its density, need more. The steps shrink quadratically until
// rounding, where they stop shrinking. NaN where the search has not reached
// a stable state of pressure p (MPa).
Extended Polished(Extended T, Extended rho, Extended p) {
  Extended lastStep = INFINITY;
  for (int32_t n = 0; n < 20; ++n) {
    Extended slope = 0;
    const Extended Pc = PressureAt(T, rho, slope);
    if (!(slope > 0) || !std::isfinite(Pc)) return NAN;
    const Extended step = (p - Pc) / slope;
    if (!(std::fabs(step) < lastStep) || std::fabs(step) <= 1e-18L * rho) {
      return std::fabs(step) <= 1e-9L * rho ? rho : NAN;
    }
    lastStep = std::fabs(step);
    rho += step;
    if (!(rho > 0)) return NAN;
  }
  return NAN;
}

// A saturated phase's density at p (MPa), to the last digits where the
// polish succeeds: the inverse pairs compare single phases with it.
Extended SaturatedDensity(Extended T, Extended Guess, Extended p) {
  const Extended rho = NBSDensity(T, Guess, p);
  const Extended polished = Polished(T, rho, p);
  return std::isnan(polished) ? rho : polished;
}

Extended GibbsRT(Extended T, Extended rho) {
  const PropertiesRec p = NBSProperties(T, rho);
  return p.hRT - p.sR;
}

// Liquid and vapour densities at (T, P) and their difference of g/RT.
void NBSPhaseDensities(Extended T, Extended P, Extended& DL, Extended& DV, Extended& dG) {
  if (T <= kCorrelationLimit) {
    DL = NBSDensity(T, DL > 0 ? DL : 1.11L - 0.0004L * T, P);
    const Extended GL = GibbsRT(T, DL);
    DV = NBSDensity(T, DV > 0 ? DV : P / (R * T), P);
    if (DV < 5e-7L) DV = 5e-7L;
    dG = GL - GibbsRT(T, DV);
    return;
  }
  const Extended c = 1 - std::min(T, kTLimit) / kTcEquation;
  dG = 0;
  DL = 0.32055176L + 1.3981L * std::pow(c, 0.43822L);
  DV = 0.32356942L - 1.29490281L * std::pow(c, 0.4282L);
}

void NBSSatPressureCorr(Extended T, Extended& P, Extended& DL, Extended& DV) {
  P = NBSSatPressure(T);
  DL = 0;
  DV = 0;
  int32_t steps = 0;
  for (;;) {
    Extended dG = 0;
    NBSPhaseDensities(T, P, DL, DV, dG);
    const Extended Dv = 1 / DV - 1 / DL;
    if (std::fabs(Dv) > 1e-6L) P += dG * R * T / Dv;
    ++steps;
    if (std::fabs(dG) < 1e-6L || ErrCode > 0) break;
    if (steps > 25) {
      ErrCode = kMsgStateNotConverged;
      break;
    }
  }
  // Liquid and vapour become alike far below the triple point; there the ice
  // equation's pressure stands in with the starting densities.
  if (ErrCode > 0 && T < kTriple) {
    ErrCode = 0;
    P = NBSSatPressure(T);
    DL = 1.11L - 0.0004L * T;
    DV = P / (R * T);
  }
}

Extended NBSSatTempIce(Extended p) {
  Extended x0 = std::min(1 / (1 / 273.16L - std::log(p / 0.000611657L) / 6141), 273.14L);
  Extended x1 = x0 - 2;
  Extended f0 = NBSSatPressure(x0) - p;
  for (int32_t step = 1; step <= 21 && ErrCode <= 0; ++step) {
    const Extended f1 = NBSSatPressure(x1) - p;
    const Extended x2 = x1 - f1 * (x1 - x0) / (f1 - f0);
    if (std::fabs(f1) < 1e-7L * p) return x2;
    x0 = x1;
    f0 = f1;
    x1 = x2;
  }
  if (ErrCode <= 0) ErrCode = kMsgStateNotConverged;
  return x1;
}

void IceProperties(Extended T, NBSSaturationRec& s) {
  const Extended P = NBSSatPressure(T);
  s.P = P;
  s.vf = 0.001070003L - 2.49936e-8L * T + 3.71611e-10L * T * T;
  s.hf = -647.595L + 0.274292L * T + 0.002910583L * T * T + 1.083437e-6L * T * T * T + 1.07e-6L * P;
  s.sf = 0.274292L * std::log(T) + 0.00582198L * T + 1.625155e-6L * T * T - 4.470727L +
         (7.43288e-10L * T - 2.49936e-8L) * (101.325L - P);
  s.uf = s.hf - P * s.vf;
}

// v, u, h, s at (T, rho).
void PhaseAt(Extended T, Extended rho, Extended& v, Extended& u, Extended& h, Extended& s) {
  const PropertiesRec p = NBSProperties(T, rho);
  v = 0.001L / rho;
  u = p.uRT * R * T;
  h = p.hRT * R * T;
  s = p.sR * R;
}

}  // namespace

Extended NBSSatPressure(Extended T) {
  if (T < kTriple) {
    const Extended lnP = -5674.5359L / T - 0.51523057L - 0.009677843L * T + 6.2215701e-7L * T * T +
                         2.0747825e-9L * T * T * T - 9.484024e-13L * T * T * T * T + 4.1635019L * SafeLn(T);
    return std::exp(lnP) / 1000;
  }
  if (T <= 314) return 0.1L * std::exp(6.3573118L - 8858.843L / T + 607.56335L * std::pow(T, -0.6L));
  const Extended V = T / kTcEquation;
  const Extended W = std::fabs(1 - V);
  const Extended root = std::sqrt(W);
  Extended S = 0, power = W;  // W^((i+1)/2)
  for (int i = 1; i <= 8; ++i) {
    S += kCoefs.VapPressCoef[i - 1] * power;
    power *= root;
  }
  return kPcEquation * std::exp(S / V);
}

Extended NBSSatPressureSlope(Extended T) {
  const Extended V = T / kTcEquation;
  const Extended W = 1 - V;
  const Extended root = std::sqrt(W);
  Extended S = 0, sum = 0, power = W;
  for (int i = 1; i <= 8; ++i, power *= root) {
    const Extended term = kCoefs.VapPressCoef[i - 1] * power;
    S += term;
    sum += term / W * (0.5L - 0.5L * i - 1 / V);
  }
  return kPcEquation * std::exp(S / V) * sum;
}

Extended NBSSatTemperature(Extended P) {
  const Extended p = P / 1000;
  if (p < 0) {
    ErrCode = kMsgPressureBecameNegative;
    return 999;
  }
  if (p < 0.0006109L) {
    const Extended T = NBSSatTempIce(p);
    return ErrCode > 0 ? 999 : T;
  }
  if (p > kPcEquation) {
    ErrCode = kMsgAboveCritical;
    return 999;
  }
  const Extended L = std::log(p) + 2.302585L;
  Extended T = 372.83L + L * (22.7589L + L * (2.3819L + L * (0.24834L + L * 0.0193855L)));
  for (int32_t step = 0; step < 12 && ErrCode <= 0; ++step) {
    T = std::clamp(T, kTriple, kTLimit);
    const Extended f = NBSSatPressure(T);
    const Extended g = NBSSatPressureSlope(T);
    if (std::fabs(1 - f / p) < 1e-5L) break;
    T *= (p - f) / g + 1;
  }
  return ErrCode > 0 ? 999 : T;
}

NBSSaturationRec NBSSaturationAtT(Extended T) {
  NBSSaturationRec s;
  if (T > kTLimit) {
    ErrCode = kMsgAboveCritical;
    return s;
  }
  ResetCaches();
  Extended P = 0, DL = 0, DV = 0;
  NBSSatPressureCorr(T, P, DL, DV);
  if (ErrCode > 0) return s;
  const bool dense = T <= kCorrelationLimit;
  if (T < kTriple) {
    IceProperties(T, s);
    P = s.P;
  } else {
    PhaseAt(T, dense ? SaturatedDensity(T, DL, P) : DL, s.vf, s.uf, s.hf, s.sf);
  }
  PhaseAt(T, dense ? SaturatedDensity(T, DV, P) : DV, s.vg, s.ug, s.hg, s.sg);
  s.P = 1000 * P;
  bool finite = true;
  for (Extended value : {s.P, s.vf, s.vg, s.sf, s.sg, s.hf, s.hg, s.uf, s.ug}) finite = finite && std::isfinite(value);
  if (!finite || ErrCode > 0) {
    if (ErrCode <= 0) ErrCode = kMsgAboveCritical;
    return NBSSaturationRec{};
  }
  return s;
}

NBSStateRec NBSStateTP(Extended T, Extended P) {
  ResetCaches();
  NBSStateRec r;
  const Extended p = P / 1000;
  Extended Guess = p / T / 0.4L;
  Extended Psat = 20000, DL = 0, DV = 0;
  if (T < kTLimit) {
    NBSSatPressureCorr(T, Psat, DL, DV);
    if (ErrCode > 0) return r;
  }
  if (T < kTLimit) r.Psat = 1000 * Psat;
  r.Marker = 100;
  if (p > Psat) {
    Guess = DL;
    r.Marker = -100;
  }
  Extended rho = NBSDensity(T, Guess, p);
  rho = NBSDensity(T, rho, p);
  // The damped search stops within a millionth of a dense state's pressure,
  // which far up the isobars leaves its volume 2e-7 off (at 3 GPa and
  // 1195 K, 2 mK of the temperature that P and v give back): where the
  // volume is not yet fixed to ten digits, one Newton step (the search's
  // own slope is at hand) fixes it, the error being that small already. A
  // liquid's volume to ten digits still leaves its pressure open by 2e-4 kPa,
  // a millionth near 20 kPa, which its h and u (and the pairs that give P
  // back from them) do tell: the pressure is fixed to ten digits as well.
  Extended slope = 0;
  const Extended reached = PressureAt(T, rho, slope);
  if (slope > 0 && std::fabs(p - reached) > 1e-10L * std::min(p, rho * slope)) rho += (p - reached) / slope;
  PhaseAt(T, rho, r.v, r.u, r.h, r.s);
  return r;
}

Extended NBSPressure(Extended T, Extended v) {
  Extended slope = 0;
  return 1000 * PressureAt(T, 0.001L / v, slope);
}

NBSPointRec NBSStateAtDensity(Extended T, Extended rho) {
  NBSPointRec r;
  Extended slope = 0;
  r.P = 1000 * PressureAt(T, rho, slope);
  r.dPdRho = 1000 * slope;
  PhaseAt(T, rho, r.v, r.u, r.h, r.s);
  return r;
}

Extended NBSDensityAt(Extended T, Extended P, Extended Guess) {
  const Extended p = P / 1000;
  return Polished(T, NBSDensity(T, Guess, p), p);
}

// Beside the critical point the damped search's floor on the slope sends
// its steps across the dome, onto the other phase or nowhere. Plain Newton
// steps keep to one branch when they start on the far side of its root: a
// vapour's isotherm bends down below its limit of stability, so steps from
// a thinner density never pass the root, and a liquid's bends up, so steps
// from a denser one never do.
Extended NBSBranchDensityAt(Extended T, Extended P, bool Liquid) {
  const Extended p = P / 1000;
  Extended rho = Liquid ? 1.2L : p / (R * T);
  for (int32_t n = 0; n < 200; ++n) {
    Extended slope = 0;
    const Extended Pc = PressureAt(T, rho, slope);
    if (!(slope > 0) || !std::isfinite(Pc)) return NAN;
    const Extended step = (p - Pc) / slope;
    rho += step;
    if (!(rho > 0)) return NAN;
    if (std::fabs(step) <= 1e-12L * rho) break;
  }
  // Past the phase's limit of stability the steps cross to the other phase.
  rho = Polished(T, rho, p);
  return (Liquid ? rho > kNBSCriticalDensity : rho < kNBSCriticalDensity) ? rho : NAN;
}
