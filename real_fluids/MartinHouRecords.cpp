#include "real_fluids/MartinHouRecords.h"

#include <algorithm>

namespace {

// Equation-of-state blocks, elements 0 to 45. R11 to R502 are the published
// 1974 refrigerant equations; their critical pressure and volume come with the
// fluids' constants.
// R11: elements 1 to 45.
constexpr double kR11Block[] = {
    0, 34.57, 57.63811, 43.6322, -42.82356, 36.70663, 0, 0, 42.14702865, -4344.343807, -12.84596753, 0.0040083725, 0.0313605356, 862.07, 0.078117, 0.0019, -3.126759, 0.001318523, -35.76999, -0.025341, 4.875121e-05, 1.220367, 0.001687277, -1.805062e-06, 0, -2.35893e-05, 2.448303e-08, -0.0001478379, 105750400, -94721.03, 0, 4.5, 580, 0, 0.023815, 0.0002798823, -2.123734e-07, 5.999018e-11, -336.80703, 50.5418, -0.0918395,
    639.5, 848.07, 0.028927, 0, 0};

// R12: elements 1 to 45.
constexpr double kR12Block[] = {
    0, 34.84, 53.341187, 0, 18.69137, 0, 21.98396, -3.150994, 39.88381727, -3436.632228, -12.47152228, 0.00473044244, 0, 0, 0.088734, 0.0065093886, -3.40972713, 0.00159434848, -56.7627671, 0.0602394465, -1.87961843e-05, 1.31139908, -0.00054873701, 0, 0, 0, 3.468834e-09, -2.54390678e-05, 0, 0, 0, 5.475, 0, 0, 0.0080945, 0.000332662, -2.413896e-07, 6.72363e-11, 0, 39.556551, -0.016537936,
    596.9, 693.3, 0.0287, 0, 0};

// R14: elements 1 to 45.
constexpr double kR14Block[] = {
    0, 39.06, 69.568489, 4.5866114, 36.1716662, -8.058986, 0, 0, 20.71545389, -2467.505285, -4.69017025, 0.00064798076, 0.770707795, 424, 0.1219336, 0.0015, -2.162959, 0.002135114, -18.941131, 0.004404057, 1.282818e-05, 0.539776, 0.0001921072, -3.918263e-07, 0, -4.481049e-06, 9.062318e-09, -4.836678e-05, 58388230, -92639.23, 0, 4, 661.199997, 0, 0.0300559282, 0.00023704335, -2.85660077e-08, -2.95338805e-11, 0, 86.102162, 0.36172528,
    543.16, 409.5, 0.0256, 0, 0};

// R22: elements 1 to 45.
constexpr double kR22Block[] = {
    0, 32.76, 54.634409, 36.74892, -22.2925657, 20.4732886, 0, 0, 29.35754453, -3845.193152, -7.86103122, 0.002190939, 0.445746703, 686.1, 0.124098, 0.002, -4.353547, 0.002407252, -44.066868, -0.017464, 7.62789e-05, 1.483763, 0.002310142, -3.605723e-06, 0, -3.724044e-05, 5.355465e-08, -0.0001845051, 136338700, -167261.2, 0, 4.2, 548.2, 0, 0.02812836, 0.0002255408, -6.509607e-08, 0, 257.341, 62.4009, -0.0453335,
    721.91, 664.5, 0.030525, 0, 0};

// R500: elements 1 to 45.
constexpr double kR500Block[] = {
    0, 31, 43.562, 74.709, -87.583, 56.483, 0, 0, 17.780935, -3422.69717, -3.63691, 0.00050272207, 0.4629401, 695.57, 0.10805, 0.006034229, -4.549888, 0.002308415, -92.90748, 0.08660634, -3.141665e-05, 2.742282, -0.0008726016, 0, 0, -1.375958e-06, 9.14957e-09, -0.0002102661, 0, 0, 0, 5.475, 0, 0, 0.026803537, 0.00028373408, -9.7167893e-08, 0, 0, 46.4734, -0.09012707564,
    646.3, 681.59, 0.032256, 0, 0};

// R502: elements 1 to 45.
constexpr double kR502Block[] = {
    0, 35, 53.48437, 63.86417, -70.08066, 48.47901, 0, 0, 10.644955, -3671.153813, -0.369835, -0.001746352, 0.8161139, 654, 0.096125, 0.00167, -3.2613344, 0.0020576287, -24.24879, 0.034866748, -8.6791313e-06, 0.33274779, -0.00085765677, 7.0240549e-07, 0.022412368, 8.8368967e-06, -7.9168095e-09, -0.00037167231, -38257766, 55816.094, 1537837700, 4.2, 609, 7e-07, 0.020419, 0.0002996802, -1.409043e-07, 2.210861e-11, 0, 35.308, -0.07444,
    591.0, 639.56, 0.028571, 0, 0};

// R134a: elements 0 to 45.
constexpr double kR134aBlock[] = {
    0.0, 31.976, 51.16709, 63.9001, -72.21399, 49.30054, 0.0, 0.0, -6036.23, 16.4299, -0.00161558, 2.78366, 0.0, 0.0,
    0.1051781, 0.005535127, -4.447446, 0.002352, -131.4301, 0.08630833, -2.961652e-05, 3.856549, -0.001001713, 0.0,
    0.0, -1.063691e-06, 1.079076e-08, -0.0003137839, 0.0, 0.0, 0.0, 5.475, 0.0, 0.0, 0.02597217, 0.00033646,
    -9.37488e-08, 0.0, 0.0, 50.373666, -0.094348, 589.8, 673.65, 0.03127346, 0.0, 0.0};

// R134a's transport block, elements 66 to 94.
constexpr double kR134aTransport[] = {
    2.0, 230.0, 475.0, -746310.0, 43317.0, 0.044895, -0.013643, 230.0, 375.0, 3902.0, -25.827, 0.059549, -4.7095e-05,
    0, 0, 0,
    2.0, 230.0, 475.0, -0.024142, 0.00017633, -1.6387e-07, -6.7929e-13, 230.0, 375.0, 0.17091, 0.00015035, -2.274e-06,
    2.8021e-09};

constexpr int32_t kBlockElements = 46;
constexpr int32_t kTransportFirst = 66, kTransportElements = 29;

struct MHFluidDefRec {
  int32_t index;
  const double* block;
  const double* transport;  // nullptr: no viscosity or conductivity data
};

constexpr MHFluidDefRec kFluids[] = {
    {1, kR11Block, nullptr},  {2, kR12Block, nullptr},  {4, kR14Block, nullptr},       {5, kR22Block, nullptr},
    {7, kR500Block, nullptr}, {8, kR502Block, nullptr}, {9, kR134aBlock, kR134aTransport},
};

constexpr const char* kNames[kMHBuiltinFluids + 1] = {
    "",        "R11",    "R12",       "R13",           "R14",    "R22",    "R114",    "R500",   "R502",
    "R134a",   "Ammonia", "R123",     "Nitrogen",      "CarbonDioxide", "Oxygen", "Propane", "Helium",
    "Methane", "Butane", "R32",       "R141b",         "R407C",  "R410A",  "R404A",   "R507A"};

// The "no data" transport block: negative lower limits and forms.
void MarkNoTransport(MHCoefRecord& record) {
  for (int32_t element : {66, 67, 73, 82, 83, 89}) record[element] = -1;
}

}  // namespace

const MHCoefRecord* GetMHCoefficients(int32_t Index) {
  if (Index < 1 || Index > kMHBuiltinFluids) return nullptr;
  if (MHCoefficientCache[Index]) return MHCoefficientCache[Index].get();
  const auto def = std::find_if(std::begin(kFluids), std::end(kFluids),
                                [Index](const MHFluidDefRec& f) { return f.index == Index; });
  if (def == std::end(kFluids)) return nullptr;
  auto record = std::make_unique<MHCoefRecord>();
  record->fill(0);
  std::copy(def->block, def->block + kBlockElements, record->begin());
  if (def->transport != nullptr) {
    std::copy(def->transport, def->transport + kTransportElements, record->begin() + kTransportFirst);
  } else {
    MarkNoTransport(*record);
  }
  MHCoefficientCache[Index] = std::move(record);
  return MHCoefficientCache[Index].get();
}

std::string MHFluidName(int32_t Index) {
  if (Index < 1 || Index > kMHBuiltinFluids) return {};
  return kNames[Index];
}

void ClearMHCoefficientSlot(int32_t Code) {
  if (Code >= 0 && Code <= kMHCacheSlots) MHCoefficientCache[Code].reset();
}

void ClearMHCoefficientCache() {
  for (auto& slot : MHCoefficientCache) slot.reset();
}
