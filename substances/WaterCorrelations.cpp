#include "substances/WaterCorrelations.h"

#include <algorithm>
#include <cmath>

#include "foundation/NumberFormat.h"
#include "foundation/SecantStep.h"
#include "substances/BracketedRoot.h"
#include "substances/PropertyRefusals.h"
#include "substances/SubstanceMessages.h"
#include "substances/WaterVirial.h"

namespace {

constexpr Extended kLog10e = 0.43429448L;
constexpr Extended kLn10 = 2.302585092994045684L;

// 10^x (pow of extended reals is slow).
Extended TenTo(Extended x) { return std::exp(x * kLn10); }
// Keenan-Keyes critical point of the vapour-pressure equation.
constexpr Extended kTcK = 647.27L;
constexpr Extended kPcPsia = 3206.182232L;

Extended Log10(Extended x) { return std::log(x) * kLog10e; }
// Kelvin of the saturation-line, liquid and ice formulas.
Extended LiquidKelvin(Extended T) { return (T - 32) / 1.8L + 273.15L; }
// Kelvin of the vapour enthalpy and entropy.
Extended VapourKelvin(Extended T) { return T / 1.8L + 255.38L; }

// The exponent g of the vapour-pressure equation at t kelvin.
Extended KeenanKeyesExponent(Extended t) {
  const Extended x = kTcK - t;
  return x * (3.2437814L + 5.86826e-3L * x + 1.1702379e-8L * x * x * x) / (t * (1 + 2.1878462e-3L * x));
}

Extended Polynomial(const Extended* c, int n, Extended y) {
  Extended sum = 0;
  for (int i = n - 1; i >= 0; --i) sum = sum * y + c[i];
  return sum;
}

// The terms of the equation of state of steam at t kelvin and p atm.
struct SteamTermsRec {
  Extended B0, D, G1, G2, H;
};

SteamTermsRec SteamTerms(Extended t, Extended p) {
  SteamTermsRec r;
  const Extended F = 2641.62L * TenTo(80870.0L / (t * t)) / t;
  r.B0 = 1.89L - F;
  r.D = 1.89L - F * (2 + 372420.0L / (t * t));
  r.G1 = 162460.0L * r.B0 / t - 2 * r.D * (82.546L - 162460.0L / t);
  r.G2 = 2 * r.D * (0.21828L * t - 126970.0L / t) - 126970.0L * r.B0 / t;
  r.H = r.B0 * p * p / (2 * t * t);
  return r;
}

}  // namespace

Extended WaterPsat(Extended T) {
  const Extended t = LiquidKelvin(T);
  if (t >= 273.15L) return kPcPsia / TenTo(KeenanKeyesExponent(t));
  if (t >= 100) {
    const Extended lnPk = -5674.5359L / t - 0.51523057L - 9.677843e-3L * t + 6.2215701e-7L * t * t +
                          2.0747825e-9L * t * t * t - 9.484024e-13L * t * t * t * t + 4.1635019L * std::log(t);
    return std::exp(lnPk) * 0.14504L;
  }
  ErrCode = kMsgTemperatureOutOfRange;
  ErrParam[1] = "100 K to 273.15 K for ice";
  ErrParam[2] = FormatValue(PackDisplayFormat(kStyleAutomatic, 3), t) + " K";
  return 999.0L;
}

Extended WaterTsat(Extended P) {
  static constexpr Extended kStart[] = {101.74419L,   77.052576L,    11.951549L, 2.0562054L,
                                        0.42070502L, -0.068410987L, 0.0625368L, -0.0065948781L};
  Extended T1 = P > 0.0886L ? Polynomial(kStart, 8, Log10(P)) : -5.0L;
  if (T1 > kWaterTcF) return T1;
  Extended f1 = WaterPsat(T1) - P;
  Extended T2 = T1 - 2;
  Extended T3 = T1;
  int32_t count = 0;
  while (ErrCode <= 0 && count <= 25) {
    ++count;
    const Extended f2 = WaterPsat(T2) - P;
    T3 = T2 - f2 * (T2 - T1) / (f2 - f1);
    if (std::fabs(f2) < 1e-7L) break;
    T1 = T2;
    T2 = T3;
    f1 = f2;
  }
  if (count > 25) ErrCode = kMsgStateNotConverged;
  return T3;
}

Extended WaterCriticalPressure() {
  static const Extended Pc = WaterPsat(kWaterTcF);
  return Pc;
}

Extended WaterSaturationTemperature(Extended P) {
  static const Extended kMeltingPsat = WaterPsat(32);
  if (P < kMeltingPsat) {
    // WaterTsat stops within 1e-7 psia, which over ice far below 32 F is more
    // than the pressure itself: the temperature comes from the logarithm.
    Extended root = 0;
    if (!(P > 0) || !FindBracketedRoot([P](Extended t) { return std::log(WaterPsat(t) / P); }, kWaterTminF + 1e-6L,
                                       32, 0, 1e-15L, root)) {
      RefuseTemperatureText("100 K to 273.15 K for ice", "below 100 K", false);
    }
    return root;
  }
  const Extended T = WaterTsat(P);
  if (ErrCode > 0 || T <= kWaterTcF || P >= WaterCriticalPressure()) return T;
  Extended root = T;
  if (!FindBracketedRoot([P](Extended t) { return WaterPsat(t) - P; }, 32, kWaterTcF, 2 * kWaterTcF, 1e-9L, root))
    ErrCode = kMsgStateNotConverged;
  return root;
}

Extended WaterHf(Extended T) {
  if (T < 32) return IceEnthalpy(T);
  static constexpr Extended c[] = {-32.459904L,   1.0249349L,      -4.1497723e-4L, 3.0776818e-6L,
                                   -1.2602857e-8L, 3.065808e-11L, -3.8340495e-14L, 1.9906834e-17L};
  return Polynomial(c, 8, T);
}

Extended WaterSf(Extended T) {
  if (T < 32) return IceEntropy(T);
  const Extended a = (T - 360) / 3100;
  return 0.515755L +
         a * (3.96796L -
              a * (4.59799L - a * (34.2517L - a * (60.7233L + a * (367.036L - a * (12035.9L + 123466.0L * a))))));
}

Extended WaterVf(Extended T) {
  if (T < 32) {
    const Extended t = LiquidKelvin(T);
    return 16.0188L * (0.001070003L - 2.49936e-8L * t + 3.71611e-10L * t * t);
  }
  static constexpr Extended c[] = {1.5852859L, 0.2603053L, -0.7238563L, 10.972684L, -25.342969L, 23.071255L};
  return Polynomial(c, 6, T / 1000) / 100;
}

Extended WaterUf(Extended T) { return WaterHf(T) - kWaterPV * WaterPsat(T) * WaterVf(T); }

Extended IceEnthalpy(Extended T) {
  const Extended t = LiquidKelvin(T);
  const Extended Pk = WaterPsat(T) / 0.14504L;
  return (0.274292L * t - 647.595L + 0.002910583L * t * t + 1.083437e-6L * t * t * t + 1.07e-6L * Pk) / 2.326L;
}

Extended IceEntropy(Extended T) {
  const Extended t = LiquidKelvin(T);
  const Extended Pk = WaterPsat(T) / 0.14504L;
  return 0.238846L * (0.274292L * std::log(t) + 1.625155e-6L * t * t + 0.00582198L * t - 4.470727L +
                      (101.325L - Pk) * (7.43288e-10L * t - 2.49936e-8L));
}

Extended WaterHg(Extended T) {
  const Extended t = LiquidKelvin(T);
  if (t >= 273.15L) {
    static constexpr Extended c[] = {1105.9387L,  32.756807L,   4.6198474L,  0.20672996L,
                                     -0.5411693L, 0.49241362L, -0.17884885L};
    const Extended y = (std::log(kPcPsia) - KeenanKeyesExponent(t) * kLn10) / 2.3059L;
    return Polynomial(c, 7, y);
  }
  static constexpr Extended c[] = {1997.98L, 1.8035706L, 3.6400463e-4L, -1.4677622e-6L, 2.8726608e-9L,
                                   -1.7508262e-12L};
  const Extended Pa = 1000 * WaterPsat(T) / 0.14504L;
  const Extended h0 = Polynomial(c, 6, t);
  return (h0 - 0.46152L * t * t * Pa * VirialBDeriv(t) + 0.5L * VirialC(t) * Pa * Pa) / 2.326L;
}

Extended WaterSg(Extended T) {
  const Extended Psat = WaterPsat(T);
  if (T < 32) return IceVaporEntropy(Psat, T);
  Extended upper = std::min(T + 0.1L, kWaterTcF);
  // Below 32 F the pressure is the ice's, whose slope is not the liquid's: an
  // interval reaching there would give the vapour just above 32 F an entropy
  // a tenth too high. The interval stops at 32 F.
  Extended lower = std::max(T - 0.1L, Extended{32});
  // At the top of the range the interval closes; the last one that is open
  // stands in for it.
  if (upper <= lower) {
    upper = kWaterTcF;
    lower = kWaterTcF - 0.1L;
  }
  const Extended slope = (WaterPsat(upper) - WaterPsat(lower)) / (upper - lower);
  return (SteamVolumeTP(Psat, T) - WaterVf(T)) * slope * kWaterPV + WaterSf(T);
}

Extended WaterUg(Extended T) {
  const Extended Psat = WaterPsat(T);
  return WaterHg(T) - kWaterPV * Psat * SteamVolumeTP(Psat, T);
}

Extended WaterHgP(Extended P) { return WaterHg(WaterTsat(P)); }
Extended WaterSgP(Extended P) { return WaterSg(WaterTsat(P)); }

Extended SteamEnthalpyTP(Extended P, Extended T) {
  const Extended t = VapourKelvin(T);
  if (t < 273.15L) return WaterHg(T);
  const Extended p = P / 14.6959L;
  const SteamTermsRec r = SteamTerms(t, p);
  return 775.596L + 0.63296L * t + 1.62467e-4L * t * t + 47.3635L * Log10(t) +
         0.043557L * (r.D * p + r.H * (r.B0 * (82.546L - 162460.0L / t + 2 * r.G2 * r.H) - r.G1));
}

Extended SteamEntropyTP(Extended P, Extended T) {
  const Extended t = VapourKelvin(T);
  if (t < 273.15L) return WaterSg(T) - 0.1103222222222222L * std::log(P / WaterPsat(T));
  const Extended p = P / 14.6959L;
  const SteamTermsRec r = SteamTerms(t, p);
  const Extended K =
      (r.B0 - r.D) * p + r.H * (r.G1 + r.H * r.B0 * (r.B0 * (0.21828L * t - 126970.0L / t) - 2 * r.G2));
  return 0.809691L * Log10(t) - 0.11022437331848L * std::log(p) + 1.8052e-4L * t - 11.4276L / t - 0.355579L -
         0.0241983L * K / t;
}

Extended SteamVolumeTP(Extended P, Extended T) {
  if (T > 10000 || !(P > 0) || P > 14700) {
    ErrCode = kMsgStateNotConverged;
    return 1.0L;
  }
  const Extended tv = 0.5555556L * T + 255.38L;
  if (T >= 32) {
    const Extended p = P / 14.6959L;
    const Extended B0 = SteamTerms(tv, p).B0;
    const Extended X = B0 * p;
    const Extended tv2 = tv * tv;
    return 0.0160185L *
           (4.55504L * tv / p +
            B0 * (1 + X * ((0.21828L * tv - 126970.0L / tv) * X * X / tv2 + 82.546L - 162460.0L / tv) / tv2));
  }
  const Extended Pa = 1000 * P / 0.14504L;
  return 16.0188L * 461.52L * tv * (1 + VirialB(tv) * Pa + VirialC(tv) * Pa * Pa) / Pa;
}

Extended SteamEnergyTP(Extended P, Extended T) {
  return SteamEnthalpyTP(P, T) - kWaterPV * P * SteamVolumeTP(P, T);
}

Extended IceVaporEntropy(Extended P, Extended T) {
  const Extended t = LiquidKelvin(T);
  const Extended Pa = 1000 * P / 0.14504L;
  static constexpr Extended c[] = {1.92703L, 0.0010959485L, -3.892708e-6L, 8.2520238e-9L, -8.0622878e-12L,
                                   3.0897984e-15L};
  return 0.238846L * (1.7920705L * std::log(t) + Polynomial(c, 6, t) - 0.46152L * std::log(Pa) -
                      0.46152L * (VirialB(t) + t * VirialBDeriv(t)) * Pa - 0.23076L * (1 + t) * VirialC(t) * Pa * Pa);
}

Extended SteamTemperatureHP(Extended P, Extended h) {
  auto residual = [&](Extended T) { return h - SteamEnthalpyTP(P, T); };
  SecantRec s;
  s.XPrev = 1.68L * h - 1110;
  s.FPrev = residual(s.XPrev);
  s.X = s.XPrev + 2;
  s.F = residual(s.X);
  int32_t count = 0;
  do {
    ++count;
    SecantStep(count, s);
    s.F = residual(s.X);
  } while (!(std::fabs(s.X - s.XPrev) < 1e-7L) && count <= 25 && ErrCode <= 0);
  if (count > 25) {
    ErrCode = kMsgStateNotConverged;
    return 1.0L;
  }
  return s.X;
}

Extended SteamEnthalpyEstimate(Extended s, Extended P) {
  const Extended y = Log10(P);
  if (s > WaterSgP(P)) {
    // Coefficients of G, A, D1, E, F, Q in y, by pressure range.
    struct RangeRec {
      Extended G[6], A[5], D1[5], E[5], F[5], Q[5];
    };
    static constexpr RangeRec kLow{{2.150098L, -0.25438439L, 2.17448e-4L, -9.3986e-4L},
                                   {1223.2933L, -0.57781294L, 0.2303143L, -1.0434265L},
                                   {820.09617L, -1.9634176L, 2.6069465L, -0.76847051L},
                                   {895.12074L, -10.468214L, 7.0858389L, -10.321004L},
                                   {547.70336L, 195.11068L, -313.48831L, 166.94769L},
                                   {}};
    static constexpr RangeRec kMiddle{
        {2.3335568L, -0.3201163L, 0.086914914L, -0.056646879L, 0.018338725L, -0.002447789L},
        {1357.2272L, 73.791077L, -75.924681L, 34.275666L, -6.0270154L},
        {1144.6178L, 33.297322L, -26.451758L, 8.9579684L, -1.0968016L},
        {993.78383L, 521.1334L, -506.58014L, 220.41684L, -37.982498L},
        {1424.0878L, -1663.6047L, 1345.659L, -489.18341L, 73.075686L},
        {3431.7851L, -7341.2575L, 5997.1054L, -2208.4202L, 297.74553L}};
    static constexpr RangeRec kHigh{{1.7066779L, 0.54400879L, -0.37780533L, 0.077093291L, -0.0054871968L},
                                    {1400},
                                    {742.2428L, 661.0354L, -321.27928L, 53.456926L},
                                    {-3491.438L, 4615.4327L, -1470.6537L, 145.94655L},
                                    {34807.748L, -35596.564L, 12288.438L, -1388.0814L},
                                    {}};
    const RangeRec& r = P <= 10 ? kLow : P <= 450 ? kMiddle : kHigh;
    const Extended d = s - Polynomial(r.G, 6, y);
    return Polynomial(r.A, 5, y) +
           d * (Polynomial(r.D1, 5, y) +
                d * (Polynomial(r.E, 5, y) + d * (Polynomial(r.F, 5, y) + d * Polynomial(r.Q, 5, y))));
  }
  const Extended A = -4.7169141L - 10.049146L * y - 7.0532835L * y * y - 1.9473822L * y * y * y +
                     y * y * y * y * (0.1175487L - 0.25473452L * y);
  const Extended B = 561.46162L + 76.93328L * y + 12.117678L * y * y + 2.1291364L * y * y * y +
                     y * y * y * y * (0.12850077L + 0.14437713L * y);
  return A + s * B;
}

Extended SteamEnthalpyPS(Extended P, Extended s) {
  Extended T1 = SteamTemperatureHP(P, SteamEnthalpyEstimate(s, P));
  Extended d1 = SteamEntropyTP(P, T1) - s;
  Extended T2 = T1 + 2;
  Extended T3 = T2;
  int32_t count = 0;
  bool converged = false;
  while (ErrCode <= 0 && count <= 25 && !converged) {
    const Extended g = SteamEntropyTP(P, T2) - s;
    T3 = T2 - g * (T2 - T1) / (g - d1);
    converged = std::fabs(g) < 1e-7L;
    ++count;
    T1 = T2;
    d1 = g;
    T2 = T3;
  }
  if (count > 25) {
    ErrCode = kMsgStateNotConverged;
    return 1.0L;
  }
  return SteamEnthalpyTP(P, T3);
}
