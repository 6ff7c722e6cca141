// The process's C locale set to German for a test's scope, as Qt sets it from
// a German user's environment: numbers there take a decimal comma, and a
// reader that follows the locale stops at the point of "1.5". Restored after.
#pragma once

#include <clocale>
#include <string>

// The German locale's name; scripts/setup.sh generates it where missing.
inline constexpr const char* kGermanLocale = "de_DE.UTF-8";
inline constexpr const char* kNoGermanLocale =
    "de_DE.UTF-8 is not installed (scripts/setup.sh generates it): numbers under a decimal-comma locale "
    "are not tried";

class GermanLocale {
 public:
  GermanLocale() : previous_(std::setlocale(LC_ALL, nullptr)) {
    active_ = std::setlocale(LC_ALL, kGermanLocale) != nullptr;
  }
  ~GermanLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
  GermanLocale(const GermanLocale&) = delete;
  GermanLocale& operator=(const GermanLocale&) = delete;

  // False when the system has no such locale: the test is then skipped.
  bool Active() const { return active_; }

 private:
  std::string previous_;
  bool active_ = false;
};

// Whether the system has the German locale, for tests that start the program
// under it.
inline bool GermanLocaleInstalled() { return GermanLocale().Active(); }
