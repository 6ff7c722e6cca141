#include "platform/Platform.h"

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

void* Platform::LoadSharedLibrary(const std::filesystem::path& file, std::string& error) {
  void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* why = dlerror();
    error = why != nullptr ? why : "cannot load library";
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
