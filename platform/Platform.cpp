#include "platform/Platform.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>
#include <thread>

void* Platform::LoadSharedLibrary(const std::filesystem::path& file, std::string& error) {
  void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    // The reason without the file's name, which the caller names itself.
    const char* why = dlerror();
    error = why != nullptr ? why : "cannot load library";
    const std::string prefix = file.string() + ": ";
    if (error.rfind(prefix, 0) == 0) error.erase(0, prefix.size());
    error = "(" + error + ")";
  }
  return library;
}

// The locale's language from the environment, as the C library reads it
// ("fr_FR.UTF-8" gives "FR"); English when none is set.
std::string Platform::LocaleLanguage() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || value[0] == 0) continue;
    std::string language(value, std::min<size_t>(2, std::char_traits<char>::length(value)));
    for (char& c : language)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return language;
  }
  return "EN";
}

void* Platform::FindLibrarySymbol(void* library, const std::string& name) {
  return library != nullptr ? dlsym(library, name.c_str()) : nullptr;
}

void Platform::FreeSharedLibrary(void* library) {
  if (library != nullptr) dlclose(library);
}

// Every holder of a name keeps a shared lock on its file. Whether anybody
// else holds it shows when an exclusive lock is tried first; the guard lock
// makes that test and the change to the shared lock one step, so two copies
// started together cannot both find a name free.
int32_t Platform::OpenNamedLock(const std::filesystem::path& folder, const std::string& name, bool& existed) {
  existed = false;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const int guard = open((folder / "names.guard").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (guard < 0) return -1;
  int handle = -1;
  if (flock(guard, LOCK_EX) == 0) {
    handle = open((folder / (name + ".lock")).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (handle >= 0) {
      existed = flock(handle, LOCK_EX | LOCK_NB) != 0;
      if (flock(handle, LOCK_SH) != 0) {
        close(handle);
        handle = -1;
        existed = false;
      }
    }
  }
  close(guard);
  return handle;
}

void Platform::CloseNamedLock(int32_t handle) {
  if (handle >= 0) close(handle);
}

// Under the guard lock no copy is between opening a name's file and locking
// it, so a file that takes an exclusive lock now is held by nobody, and a
// copy that comes later makes it anew.
void Platform::RemoveUnheldNamedLocks(const std::filesystem::path& folder, const std::vector<std::string>& names) {
  const int guard = open((folder / "names.guard").c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (guard < 0) return;
  if (flock(guard, LOCK_EX) == 0) {
    for (const std::string& name : names) {
      const std::filesystem::path file = folder / (name + ".lock");
      const int handle = open(file.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
      if (handle < 0) continue;
      if (flock(handle, LOCK_EX | LOCK_NB) == 0) unlink(file.c_str());
      close(handle);
    }
  }
  close(guard);
}

namespace {

// Used before the program installs its platform, and by command-line tools:
// nobody is there to answer, so every box takes its first button.
class HeadlessPlatform final : public Platform {
 public:
  int32_t ShowMessageBox(const std::string&, int32_t kind, int32_t) override {
    return (kind == 3 || kind == 5 || kind == 6 || kind == 7) ? kButtonYes : kButtonOk;
  }
  void ProcessPendingEvents() override {}
  // Nobody is there to act, so a wait on the user just lets the time pass.
  void WaitForEvents(uint32_t maxMilliseconds) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(maxMilliseconds));
  }
  uint32_t TickCount() override {
    using namespace std::chrono;
    return static_cast<uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  }
  bool KeyIsDown(PlatformKey) override { return false; }
  KeyMessageRec TakeKeyMessage() override { return {}; }
  void MessageBeep(uint32_t) override {}
  void SetBusyCursor(bool) override {}
  std::string ClipboardText() override { return clipboard_; }
  void SetClipboardText(const std::string& text) override { clipboard_ = text; }
  bool OpenByAssociation(const std::filesystem::path&) override { return false; }
  int32_t StartProgram(const std::string&, bool) override { return -1; }
  void OpenHelpTopic(int32_t) override {}
  char LocaleDecimalSeparator() override { return '.'; }

 private:
  std::string clipboard_;
};

HeadlessPlatform& Headless() {
  static HeadlessPlatform headless;
  return headless;
}

Platform* installed = nullptr;

}  // namespace

Platform& ThePlatform() { return installed != nullptr ? *installed : Headless(); }

void InstallPlatform(Platform* platform) { installed = platform; }

long Platform::WriteFileBlock(int descriptor, const char* data, size_t size) {
  return static_cast<long>(::write(descriptor, data, size));
}

uint64_t Platform::AvailableMemory() {
  std::ifstream info("/proc/meminfo");
  std::string key;
  uint64_t kilobytes = 0;
  std::string unit;
  while (info >> key >> kilobytes >> unit) {
    if (key == "MemAvailable:") return kilobytes * 1024;
  }
  return std::numeric_limits<uint64_t>::max();
}
