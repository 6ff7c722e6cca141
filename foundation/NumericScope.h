// Converting between numbers and text must not depend on the desktop's locale
// (Qt sets the C library's locale from the user's, which may use a decimal
// comma) nor leave floating-point status flags behind that a later overflow
// check would read as its own.
#pragma once

#include <cfenv>
#include <clocale>

class NumericScope {
 public:
  // Switches this thread to the "C" locale and remembers the status flags.
  NumericScope();
  // Restores both.
  ~NumericScope();
  NumericScope(const NumericScope&) = delete;
  NumericScope& operator=(const NumericScope&) = delete;

  // The "C" locale object, for the *_l conversions.
  static locale_t Classic();

 private:
  locale_t previous_;
  fexcept_t flags_;
};
