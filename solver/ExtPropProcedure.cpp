#include "solver/ExtPropProcedure.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "foundation/FileLookup.h"
#include "foundation/Globals.h"
#include "foundation/SharedLibraryCheck.h"
#include "foundation/ShortStrings.h"
#include "platform/Platform.h"
#include "resources/zol_external.h"
#include "solver/ExtPropMixtures.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSyntax =
    "Call ZOLREFP6('fluid1+fluid2+...' or 'mixture',Code,V1,V2 : T,P,rho,v,h,s,Q,Cv,Cp,w)  {Press Info to see "
    "other calling options.}";
constexpr const char* kLibraryFile = "REFP32.so";
constexpr const char* kEntryName = "REFP32";
constexpr int32_t kMostComponents = 5;
// Room of the library's output vector: its highest entry read is 3n + 45.
constexpr size_t kOutputVectorSize = 200;
constexpr int32_t kNotLoadable = 99;

// A calculation code, the library's code for it, the property values it
// takes and the most outputs it gives (negative: that many times -1 per
// component, plus the rest: -1 is n, -2 is 2n + 4).
struct CodeRow {
  int32_t code;
  double libraryCode;
  int32_t values;
  int32_t outputs;
};
constexpr int32_t kOutputsPerComponent = -1;
constexpr int32_t kOutputsTwoPerComponent = -2;
constexpr CodeRow kCodes[] = {
    {0, 18.01, 0, 1},
    {1, 12.01, 1, kOutputsTwoPerComponent},
    {2, 13.01, 1, kOutputsTwoPerComponent},
    {3, 14.01, 1, kOutputsTwoPerComponent},
    {4, 15.01, 1, kOutputsTwoPerComponent},
    {12, 1.01, 2, 11},
    {13, 2.01, 2, 11},
    {14, 2.01, 2, 11},
    {17, 16.01, 2, 11},
    {25, 3.01, 2, 11},
    {26, 4.01, 2, 11},
    {27, 17.01, 2, 11},
    {80, 10.01, 2, kOutputsPerComponent},
    {90, 9.01, 2, 2},
    {100, 8.01, 0, 3},
};
constexpr double kMolarMassCode = 19.01;

std::string Integer(long long value) { return std::to_string(value); }

// One call of the procedure: the library, the components and the answer.
class ExtPropCall {
 public:
  ExtPropCall(char* s, int32_t* status, int32_t* nin, double* in, int32_t* nout, double* out)
      : s_(s), status_(status), nin_(nin), in_(in), nout_(nout), out_(out) {}
  ~ExtPropCall() { ThePlatform().FreeSharedLibrary(library_); }
  ExtPropCall(const ExtPropCall&) = delete;
  ExtPropCall& operator=(const ExtPropCall&) = delete;

  bool LoadExtPropDll();
  void RunExtPropCall();

 private:
  void Fail(int32_t status, const std::string& message) {
    *status_ = status;
    Answer(message);
  }
  void Answer(const std::string& message) {
    const size_t length = std::min<size_t>(message.size(), ZOL_STRING_CAPACITY);
    std::memcpy(s_, message.data(), length);
    s_[length] = 0;
  }
  bool FindComponents();
  // One call of REFP32; false (with its status and message) when it failed.
  bool CallLibrary(std::vector<double>& inputs, std::vector<double>& outputs, int32_t status);
  void MapOutputs(const CodeRow& row, const std::vector<double>& o, std::vector<double>& inputs);
  double MolarMass(std::vector<double> inputs, const std::vector<double>& o, int32_t first);

  char* s_;
  int32_t* status_;
  int32_t* nin_;
  double* in_;
  int32_t* nout_;
  double* out_;
  void* library_ = nullptr;
  ZolArrayProcedure entry_ = nullptr;
  std::string folder_, fluidText_, libraryString_;
  std::vector<std::string> components_;
  bool predefined_ = false;
  MixtureFileRec mixture_;
};

bool ExtPropCall::LoadExtPropDll() {
  const std::string text = s_;
  const size_t separator = text.find_last_of("/\\");
  if (separator != std::string::npos) {
    folder_ = text.substr(0, separator + 1);
    fluidText_ = text.substr(separator + 1);
  } else {
    folder_ = (Program.ProgramDir / "EXTPROP").string() + "/";
    fluidText_ = text;
  }
  const std::string file = folder_ + kLibraryFile;
  std::error_code error;
  if (!fs::exists(file, error)) {
    Fail(kNotLoadable, "Error 2 while reading " + file + ".");
    return false;
  }
  std::string reason;
  library_ = LoadProbedLibrary(
      file, reason, [](void* loaded) { ThePlatform().FindLibrarySymbol(loaded, kEntryName); },
      std::string("routine ") + kEntryName);
  if (!library_) {
    Fail(kNotLoadable, "Error " + reason + " while reading " + file + ".");
    return false;
  }
  entry_ = reinterpret_cast<ZolArrayProcedure>(ThePlatform().FindLibrarySymbol(library_, kEntryName));
  if (!entry_) {
    Fail(kNotLoadable, "GetProcAddress failed while reading " + file + ".");
    return false;
  }
  return true;
}

bool ExtPropCall::FindComponents() {
  const fs::path fluids = fs::path(folder_) / "FLUIDS";
  std::string names = fluidText_;
  const std::string first = names.substr(0, names.find('+'));
  if (FindFileInFolder(fluids, first + ".FLD").empty() &&
      FindMixture(fs::path(folder_) / "MIXTURES", UpperCaseText(fluidText_), mixture_)) {
    predefined_ = true;
    names.clear();
    for (const std::string& component : mixture_.Components) names += (names.empty() ? "" : "+") + component;
  }
  libraryString_ = folder_ + "FLUIDS/|HMX.BNC|";
  size_t start = 0;
  while (start <= names.size()) {
    const size_t plus = std::min(names.find('+', start), names.size());
    const std::string name = names.substr(start, plus - start);
    const fs::path file = FindFileInFolder(fluids, name + ".FLD");
    if (file.empty()) {
      Fail(5, name + " is not a recognized fluid name.");
      return false;
    }
    libraryString_ += file.filename().string() + "|";
    components_.push_back(name);
    start = plus + 1;
  }
  return true;
}

bool ExtPropCall::CallLibrary(std::vector<double>& inputs, std::vector<double>& outputs, int32_t status) {
  std::vector<char> text(libraryString_.begin(), libraryString_.end());
  text.resize(libraryString_.size() + ZOL_STRING_CAPACITY + 1, 0);
  int32_t count = static_cast<int32_t>(inputs.size());
  int32_t unset = 0;
  inputs.resize(std::max<size_t>(inputs.size(), ZOL_MIN_ARRAY), 0.0);
  outputs.assign(kOutputVectorSize, -999.0);
  entry_(text.data(), static_cast<int32_t>(libraryString_.size()), &status, &count, inputs.data(), &unset,
         outputs.data());
  text.back() = 0;
  if (status > 0) {
    Fail(status, text.data());
    return false;
  }
  return true;
}

double ExtPropCall::MolarMass(std::vector<double> inputs, const std::vector<double>& o, int32_t first) {
  const size_t n = components_.size();
  inputs[0] = kMolarMassCode;
  for (size_t i = 0; i < n; ++i) inputs[inputs.size() - n + i] = o[first + i - 1];
  std::vector<double> answer;
  if (!CallLibrary(inputs, answer, 0)) return -999.0;
  return answer[n];
}

void ExtPropCall::MapOutputs(const CodeRow& row, const std::vector<double>& o, std::vector<double>& inputs) {
  const int32_t n = static_cast<int32_t>(components_.size());
  const int32_t wanted = *nout_;
  // Outputs and the library's vector count from 1.
  const auto put = [&](int32_t k, int32_t at) {
    if (k <= wanted) out_[k - 1] = o[at - 1];
  };
  const auto putComposition = [&](int32_t first) {
    for (int32_t i = 0; i < n; ++i) put(5 + i, first + i);
  };
  switch (row.code) {
    case 0:
      put(1, 1);
      return;
    case 1: case 2: case 3: case 4: {
      const bool bubble = row.code <= 2;
      put(1, bubble ? n + 17 : n + 16);
      put(2, n + 18);
      put(3, bubble ? 2 * n + 32 : 2 * n + 31);
      put(4, 2 * n + 33);
      putComposition(row.code % 2 == 1 ? 2 * n + 46 : n + 31);
      return;
    }
    case 80: case 90: case 100:
      for (int32_t k = 1; k <= wanted; ++k) put(k, k);
      return;
    default:
      break;
  }
  for (const auto& [k, at] : {std::pair{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 6}, {6, 7}, {7, 11}, {8, 8}, {9, 9}, {10, 10}})
    put(k, at);
  if (wanted < 11) return;
  const double x = o[10];
  if (x < 0 || x > 1) {
    out_[10] = x;
    return;
  }
  const double liquid = MolarMass(inputs, o, n + 31);
  if (*status_ > 0) return;
  const double vapour = MolarMass(inputs, o, 2 * n + 46);
  if (*status_ > 0) return;
  out_[10] = x * vapour / (x * vapour + (1 - x) * liquid);
}

void ExtPropCall::RunExtPropCall() {
  if (!FindComponents()) return;
  const int32_t n = static_cast<int32_t>(components_.size());
  *status_ = -1;
  for (int32_t k = 0; k < *nout_; ++k) out_[k] = -999.0;
  if (n < 1 || n > kMostComponents) {
    Fail(3, "ZOLREFP6 expects 1 to 5 components to be specified in the first calling parameter.");
    return;
  }
  std::vector<double> setup{static_cast<double>(n), 3, 1}, o;
  if (!CallLibrary(setup, o, *status_)) return;
  *status_ = 0;

  int32_t code = static_cast<int32_t>(std::lround(in_[0]));
  if (code >= 10 && code <= 99 && code % 10 != 0 && code % 10 < code / 10) {
    code = (code % 10) * 10 + code / 10;
    std::swap(in_[1], in_[2]);
  }
  const CodeRow* row = std::find_if(std::begin(kCodes), std::end(kCodes), [&](const CodeRow& r) { return r.code == code; });
  if (row == std::end(kCodes)) {
    Fail(kNotLoadable, "ZOLREFP6 does not recognize a calculation code of " + Integer(code) + ".");
    return;
  }
  const int32_t expected = 1 + row->values + (predefined_ ? 0 : n - 1);
  if (*nin_ != expected) {
    Fail(1, "ZOLREFP6 expects " + Integer(expected) + " inputs.");
    return;
  }
  const int32_t most = row->outputs == kOutputsPerComponent      ? n
                       : row->outputs == kOutputsTwoPerComponent ? 2 * n + 4
                                                                 : row->outputs;
  if (*nout_ > most) {
    Fail(4, "ZOLREFP6 expects to return" + Integer(most) + " (or fewer) outputs.");
    return;
  }

  std::vector<double> inputs{row->libraryCode};
  for (int32_t i = 1; i <= row->values; ++i) inputs.push_back(in_[i]);
  if (code == 14) inputs[2] = 1 / inputs[2];
  double sum = 0;
  for (int32_t i = 0; i + 1 < n; ++i) {
    const double fraction = predefined_ ? static_cast<double>(mixture_.Fractions[i]) : in_[1 + row->values + i];
    inputs.push_back(fraction);
    sum += fraction;
  }
  if (!predefined_ && !(sum >= 0 && sum <= 1)) {
    Fail(2, "Mole fractions must be greater than 0 and sum to unity.");
    return;
  }
  inputs.push_back(1 - sum);
  const std::vector<double> property = inputs;
  if (!CallLibrary(inputs, o, 0)) return;
  inputs.assign(property.begin(), property.end());
  MapOutputs(*row, o, inputs);
}

}  // namespace

void ExtPropProcedure(char* s, int32_t length, int32_t* status, int32_t* nin, double* in, int32_t* nout,
                      double* out) {
  ExtPropCall call(s, status, nin, in, nout, out);
  if (*status == -1) {
    std::strncpy(s, kSyntax, ZOL_STRING_CAPACITY);
    s[ZOL_STRING_CAPACITY] = 0;
    return;
  }
  if (call.LoadExtPropDll()) call.RunExtPropCall();
}
