#include "solver/ExternalInvoke.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cfenv>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/FolderChanges.h"
#include "language/SolveRun.h"
#include "solver/ExtPropProcedure.h"
#include "solver/JanafProcedure.h"

namespace {

// What a routine may change and the solver depends on: the x87 precision and
// rounding, the SSE control, and the fault flags that the evaluator reads
// after each equation. fesetenv does not restore the x87 precision on every
// C library, so the control words are restored directly.
class FloatEnvironmentGuard {
 public:
  FloatEnvironmentGuard() {
    std::fegetenv(&environment_);
#if defined(__x86_64__) || defined(__i386__)
    __asm__ volatile("fnstcw %0" : "=m"(x87Control_));
    __asm__ volatile("stmxcsr %0" : "=m"(sseControl_));
#endif
  }
  ~FloatEnvironmentGuard() {
    std::fesetenv(&environment_);
#if defined(__x86_64__) || defined(__i386__)
    __asm__ volatile("fldcw %0" : : "m"(x87Control_));
    __asm__ volatile("ldmxcsr %0" : : "m"(sseControl_));
#endif
  }
  FloatEnvironmentGuard(const FloatEnvironmentGuard&) = delete;
  FloatEnvironmentGuard& operator=(const FloatEnvironmentGuard&) = delete;

 private:
  std::fenv_t environment_{};
  uint16_t x87Control_ = 0;
  uint32_t sseControl_ = 0;
};

// The caller's folder comes back through a descriptor, so that it is found
// again even when it was renamed meanwhile. Changing the folder and back
// takes four system calls, more than most routines cost: inside a solve run
// the library's folder stays current from one call to the next and the
// caller's folder comes back once, when the run ends, or before the run's
// own work with files. A routine may change the folder itself; the count of
// folder changes tells, without a system call, whether the library's folder
// is still current when the next call comes.
int CallerFolder = -1;       // open while a library's folder is current
std::string LibraryFolder;   // that folder
uint64_t ChangesWhenSet = 0;  // the folder-change count just after it was made current

void RestoreCallerFolder() {
  if (CallerFolder < 0) return;
  [[maybe_unused]] const int ignored = ::fchdir(CallerFolder);
  ::close(CallerFolder);
  CallerFolder = -1;
  LibraryFolder.clear();
}

// The routine's folder is current for the call; a routine without one runs
// in the caller's folder.
class FolderGuard {
 public:
  explicit FolderGuard(const std::string& folder) {
    if (folder.empty()) {
      RestoreCallerFolder();
      return;
    }
    restore_ = !InSolveRun();
    if (CallerFolder >= 0 && folder == LibraryFolder && FolderChangeCount() == ChangesWhenSet) return;
    if (CallerFolder < 0) CallerFolder = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (::chdir(folder.c_str()) != 0) {
      RestoreCallerFolder();
      return;
    }
    ChangesWhenSet = FolderChangeCount();
    if (CallerFolder >= 0) {
      LibraryFolder = folder;
      SetBorrowedFolderReturn(RestoreCallerFolder);
    }
  }
  ~FolderGuard() {
    if (restore_) RestoreCallerFolder();
  }
  FolderGuard(const FolderGuard&) = delete;
  FolderGuard& operator=(const FolderGuard&) = delete;

 private:
  bool restore_ = false;
};

}  // namespace

void PutExternalString(unsigned char* s, const std::string& text) {
  const size_t length = std::min<size_t>(text.size(), ZOL_STRING_CAPACITY);
  s[0] = static_cast<unsigned char>(length);
  std::memcpy(s + 1, text.data(), length);
}

std::string ExternalStringText(const unsigned char* s) { return std::string(reinterpret_cast<const char*>(s + 1), s[0]); }

long double InvokeExternalFunction(const ExternalFuncRec& routine, unsigned char* s, int32_t mode, ZolNode* in) {
  const auto entry = reinterpret_cast<ZolFunction>(routine.Entry);
  if (!entry) return 0;
  FolderGuard folder(routine.Folder);
  FloatEnvironmentGuard environment;
  return entry(s, ZOL_STRING_CAPACITY, mode, in);
}

void InvokeNodeProcedure(const ExternalProcRec& routine, unsigned char* s, int32_t mode, ZolNode* in, ZolNode* out) {
  FolderGuard folder(routine.Folder);
  if (routine.Builtin == BuiltinProcedure::Janaf) {
    JanafProcedure(s, ZOL_STRING_CAPACITY, mode, in, out);
    return;
  }
  const auto entry = reinterpret_cast<ZolNodeProcedure>(routine.Entry);
  if (!entry) return;
  FloatEnvironmentGuard environment;
  entry(s, ZOL_STRING_CAPACITY, mode, in, out);
}

void InvokeArrayProcedure(const ExternalProcRec& routine, char* s, int32_t* status, int32_t* nin, double* in,
                          int32_t* nout, double* out) {
  const int32_t length = static_cast<int32_t>(std::strlen(s));
  if (routine.Builtin == BuiltinProcedure::ExtProp) {
    ExtPropProcedure(s, length, status, nin, in, nout, out);
    return;
  }
  const auto entry = reinterpret_cast<ZolArrayProcedure>(routine.FortranEntry);
  if (!entry) {
    // A missing entry is registered all the same; its call fails like a
    // routine that reports an error without a text.
    *status = -1;
    return;
  }
  FloatEnvironmentGuard environment;
  entry(s, length, status, nin, in, nout, out);
}

std::string ExternalRoutineExample(int32_t position) {
  if (position < 1) return {};
  const size_t k = static_cast<size_t>(position);
  if (k <= ExternalRoutines.ExternalFuncList.size()) {
    unsigned char s[kExternalStringSize] = {};
    InvokeExternalFunction(*ExternalRoutines.ExternalFuncList[k - 1], s, kExternalExample, nullptr);
    return ExternalStringText(s);
  }
  if (k - ExternalRoutines.ExternalFuncList.size() > ExternalRoutines.ExternalProcList.size()) return {};
  const ExternalProcRec& routine = *ExternalRoutines.ExternalProcList[k - ExternalRoutines.ExternalFuncList.size() - 1];
  if (!routine.FortranStyle) {
    unsigned char s[kExternalStringSize] = {};
    InvokeNodeProcedure(routine, s, kExternalExample, nullptr, nullptr);
    return ExternalStringText(s);
  }
  char s[kExternalStringSize] = {};
  int32_t status = kExternalExample, nin = 0, nout = 0;
  std::vector<double> in(ZOL_MIN_ARRAY, 0.0), out(ZOL_MIN_ARRAY, 0.0);
  InvokeArrayProcedure(routine, s, &status, &nin, in.data(), &nout, out.data());
  s[kExternalStringSize - 1] = 0;
  return s;
}
