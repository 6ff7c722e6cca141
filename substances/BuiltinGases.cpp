#include "substances/BuiltinGases.h"

#include <array>
#include <atomic>
#include <mutex>
#include <new>

#include "substances/PropertyConventions.h"

namespace {

// Transport fits, SI against K. Each polynomial holds over its own range.
constexpr TransportCoefBlock kCH4Transport{
    {{2.968267E-7L, 3.711201E-8L, 1.218298E-11L, -7.02426E-14L, 7.543269E-17L, -2.7237166E-20L, 0},
     200,
     1000},
    {{-1.3401499E-2L, 3.6630706E-4L, -1.82248608E-6L, 5.93987998E-9L, -9.1405505E-12L, 6.7896889E-15L,
      -1.95048736E-18L},
     200,
     1000}};
constexpr TransportCoefBlock kC2H6Transport{
    {{-5.107728E-7L, 3.76582E-8L, -1.59412113E-11L, 3.906E-15L, 0, 0, 0}, 200, 1000},
    {{-3.83815197E-2L, 5.47282126E-4L, -2.80760648E-6L, 8.74854603E-9L, -1.369896E-11L, 1.05765043E-14L,
      -3.16347435E-18L},
     200,
     1000}};
constexpr TransportCoefBlock kC3H8Transport{
    {{-3.543711E-7L, 3.080096E-8L, -6.99723E-12L, 0, 0, 0, 0}, 270, 600},
    {{-1.07682209E-2L, 8.38590352E-5L, 4.22059864E-8L, 0, 0, 0, 0}, 270, 600}};
constexpr TransportCoefBlock kC4H10Transport{
    {{-1.099487E-8L, 2.634504E-8L, -3.54700854E-12L, 0, 0, 0, 0}, 270, 520},
    {{3.79912E-3L, -3.38011396E-5L, 3.15886537E-7L, -2.25600514E-10L, 0, 0, 0}, 270, 520}};
constexpr TransportCoefBlock kN2Transport{
    {{2.5465E-8L, 7.5336535E-8L, -6.51566245E-11L, 4.34945E-14L, -1.5622457E-17L, 2.249666E-21L, 0},
     250,
     1050},
    {{-1.5231785E-3L, 1.18879965E-4L, -1.2092845E-7L, 1.15567802E-10L, -6.36537349E-14L, 1.47167023E-17L, 0},
     250,
     1050}};
constexpr TransportCoefBlock kO2Transport{
    {{-3.97863E-7L, 8.7605894E-8L, -7.064124E-11L, 4.6287E-14L, -1.690435E-17L, 2.534147E-21L, 0}, 250, 1050},
    {{-1.2638E-3L, 1.076E-4L, -5.7739E-8L, 2.8941E-11L, -5.8123E-15L, 0, 0}, 250, 1050}};
constexpr TransportCoefBlock kCO2Transport{
    {{-8.095191E-7L, 6.0395329E-8L, -2.824853E-11L, 9.843776E-15L, -1.47315277E-18L, 0, 0}, 200, 1000},
    {{-1.1582E-3L, 3.9174E-5L, 8.2396E-8L, -5.3105E-11L, 3.1368E-16L, 0, 0}, 200, 1000}};
constexpr TransportCoefBlock kCOTransport{
    {{-5.24575E-7L, 7.9606E-8L, -7.82295E-11L, 6.2821488E-14L, -2.83747E-17L, 5.317831E-21L, 0}, 250, 1050},
    {{-7.41704398E-4L, 9.87435265E-5L, -3.77511167E-8L, -1.99334224E-11L, 3.65528473E-14L, -1.2427179E-17L,
      0},
     250,
     1050}};
constexpr TransportCoefBlock kH2Transport{
    {{2.4653E-6L, 2.1927E-8L, 3.4161E-12L, -2.0679E-14L, 2.0092E-17L, -6.4981E-21L, 0}, 250, 1050},
    {{-1.1732E-2L, 9.3595E-4L, -1.3194E-6L, 1.267E-9L, -4.4353E-13L, 0, 0}, 250, 1050}};
constexpr TransportCoefBlock kH2OTransport{{{-4.5338E-6L, 4.8771E-8L, -1.1235E-11L, 0, 0, 0, 0}, 270, 700},
                                           {{5.4305E-3L, 3.4521E-5L, 4.4585E-8L, 0, 0, 0, 0}, 270, 700}};
constexpr TransportCoefBlock kSO2Transport{
    {{-1.141748E-6L, 5.1281456E-8L, -1.3886282E-11L, 2.15266E-15L, 0, 0, 0}, 290, 1100},
    {{-1.86270694E-2L, 3.19110134E-4L, -1.73644245E-6L, 5.09847985E-9L, -7.53585825E-12L, 5.48078289E-15L,
      -1.56355469E-18L},
     290,
     900}};
// NO's fits carry no data: a range of 0 to 0 K refuses every temperature.
constexpr TransportCoefBlock kNOTransport{{{0, 0, 1, 0, 0, 0, 0}, 0, 0}, {{0, 0, 0, 0, 0, 0, 0}, 0, 0}};

constexpr CpCorrelationRec Cp(Extended ts, std::initializer_list<CpTermRec> terms) {
  CpCorrelationRec cp;
  cp.Ts = ts;
  size_t i = 0;
  for (const CpTermRec& term : terms) cp.Terms[i++] = term;
  return cp;
}

// Specific heats of the ideal gases, kJ/kmol-K, theta = T/100 K: Van Wylen
// and Sonntag, Fundamentals of Classical Thermodynamics, table A.6; SO2 in T
// itself from Cengel and Boles, Thermodynamics, table A-2c.
constexpr std::array<BuiltinGasRec, 13> kGases{{
    {"CH4", 4, 202, 16.043L, -74870, 186.256L, 36.15L,
     Cp(100, {{-672.87L, 0}, {439.74L, 0.25L}, {-24.875L, 0.75L}, {323.88L, -0.5L}}), 250, 3500, &kCH4Transport},
    {"C2H6", 5, 203, 30.07L, -84667, 229.602L, 53.1L,
     Cp(100, {{6.895L, 0}, {17.26L, 1}, {-0.6402L, 2}, {0.00728L, 3}}), 250, 1500, &kC2H6Transport},
    {"C3H8", 6, 204, 44.097L, -103847, 270.019L, 74.0L,
     Cp(100, {{-4.042L, 0}, {30.46L, 1}, {-1.571L, 2}, {0.03171L, 3}}), 250, 1500, &kC3H8Transport},
    {"C4H10", 7, 205, 58.124L, -126148, 310.227L, 99.5L,
     Cp(100, {{3.954L, 0}, {37.12L, 1}, {-1.833L, 2}, {0.03498L, 3}}), 250, 1500, &kC4H10Transport},
    {"N2", 12, 206, 28.013L, 0, 191.502L, 29.0L,
     Cp(100, {{39.06L, 0}, {-512.79L, -1.5L}, {1072.7L, -2}, {-820.4L, -3}}), 250, 3500, &kN2Transport},
    {"O2", 14, 207, 31.999L, 0, 205.033L, 29.5L,
     Cp(100, {{37.432L, 0}, {0.020102L, 1.5L}, {-178.57L, -1.5L}, {236.88L, -2}}), 250, 3500, &kO2Transport},
    {"CO2", 9, 208, 44.01L, -393520, 213.685L, 37.0L,
     Cp(100, {{-3.7357L, 0}, {30.529L, 0.5L}, {-4.1034L, 1}, {0.024198L, 2}}), 250, 3500, &kCO2Transport},
    {"CO", 8, 209, 28.01L, -110530, 197.543L, 29.0L,
     Cp(100, {{69.145L, 0}, {-0.70463L, 0.75L}, {-200.77L, -0.5L}, {176.76L, -0.75L}}), 250, 3500, &kCOTransport},
    {"H2", 10, 210, 2.016L, 0, 130.684L, 28.9L,
     Cp(100, {{56.505L, 0}, {-702.74L, -0.75L}, {1165, -1}, {-560.7L, -1.5L}}), 250, 3500, &kH2Transport},
    {"H2O", 11, 211, 18.016L, -241820, 188.72L, 33.7L,
     Cp(100, {{143.05L, 0}, {-183.54L, 0.25L}, {82.751L, 0.5L}, {-3.6989L, 1}}), 250, 3500, &kH2OTransport},
    {"NO2", 13, 212, 46.006L, 33723, 239.953L, 35.0L,
     Cp(100, {{46.045L, 0}, {216.1L, -0.5L}, {-363.66L, -0.75L}, {232.55L, -2}}), 250, 3500, nullptr},
    {"SO2", 25, 213, 64.063L, -297100, 225.21L, 35.0L,
     Cp(1, {{25.78L, 0}, {0.05795L, 1}, {-3.812E-5L, 2}, {8.612E-9L, 3}}), 250, 1500, &kSO2Transport},
    {"NO", 27, 214, 30.006L, 90592, 210.761L, 27.0L,
     Cp(100, {{59.283L, 0}, {-1.7096L, 0.5L}, {-70.613L, -0.5L}, {74.889L, -1.5L}}), 250, 3500, &kNOTransport},
}};

}  // namespace

const BuiltinGasRec* FindBuiltinGas(int32_t Code) {
  for (const BuiltinGasRec& gas : kGases) {
    if (gas.Code == Code) return &gas;
  }
  return nullptr;
}

TBuiltinGasObj::TBuiltinGasObj(const BuiltinGasRec& Gas) : gas_(Gas) {
  CoefSetId = Gas.CoefSetId;
  T_ref = 298.15L;
  P_ref = 100;
  h_ref = Gas.h_ref;
  s_ref = Gas.s_ref;
  cp0 = Gas.cp0;
  R = kIdealGasR;
  GasMolarMass = Gas.MolarMass;
  TransportCoefs = Gas.Transport;
}

TIdealGasObj* InitIdealGas(const BuiltinGasRec& Gas) {
  auto* gas = new (std::nothrow) TBuiltinGasObj(Gas);
  if (gas != nullptr) gas->SetReferenceState();
  return gas;
}

Extended TBuiltinGasObj::IdealEnthalpy(Extended T) {
  Extended h = CpEnthalpy(gas_.Cp, T);
  if (!MolarBasis) h /= GasMolarMass;
  if ((T < gas_.Tmin || T > gas_.Tmax) && ErrCode == 0 && !CheckOnly) {
    if (RangeQuiet) {
      RangeMissed = true;
    } else {
      AddRangeWarning(gas_.Formula, gas_.Tmin, gas_.Tmax);
    }
  }
  return h + HOffset;
}

Extended TBuiltinGasObj::IdealEntropy(Extended T) {
  Extended s = CpEntropy(gas_.Cp, T);
  if (!MolarBasis) s /= GasMolarMass;
  if ((T < gas_.Tmin || T > gas_.Tmax) && ErrCode == 0 && !CheckOnly) {
    if (RangeQuiet) {
      RangeMissed = true;
    } else {
      AddRangeWarning(gas_.Formula, gas_.Tmin, gas_.Tmax);
    }
  }
  return s + SOffset;
}

CpSpanRec TBuiltinGasObj::FitSpan(SpanKind Kind) {
  // Each gas's spans are found when that gas is first used: those of every
  // gas at once cost the first call of any of them some 80 ms.
  // The searches ask for the spans at every step, so the once-guard, which
  // sets up its call each time it is entered, is entered only until the
  // spans are there.
  static std::array<std::once_flag, kGases.size()> found;
  static std::array<std::atomic<bool>, kGases.size()> ready{};
  static std::array<CpSpansRec, kGases.size()> spans;
  const size_t i = static_cast<size_t>(&gas_ - kGases.data());
  if (!ready[i].load(std::memory_order_acquire)) {
    std::call_once(found[i], [i] { spans[i] = CpSpans(kGases[i].Cp, kGases[i].Tmin, kGases[i].Tmax, kIdealGasR); });
    ready[i].store(true, std::memory_order_release);
  }
  return PickSpan(spans[i], Kind);
}
