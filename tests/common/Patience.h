// How long a test waits for something to happen: a window to show, a job to
// end, a client to be answered. Such waits end as soon as the thing happens,
// so their limits only tell a hang from slow work; a sanitized build does the
// same work several times slower, and slower again on a machine that other
// work keeps busy, so the limit grows with both.
#pragma once

#include <cstdlib>
#include <thread>

// Milliseconds: the limit a release build needs alone on an idle machine,
// scaled for this build and for the machine's present load. ZOL_TEST_PATIENCE
// multiplies it further for a machine slower still.
inline int Patience(int milliseconds) {
  double factor = 1;
#if defined(__SANITIZE_ADDRESS__)
  factor *= 4;
#endif
  double load = 0;
  const unsigned cores = std::thread::hardware_concurrency();
  if (getloadavg(&load, 1) == 1 && cores > 0 && load > cores) factor *= load / cores;
  if (const char* extra = std::getenv("ZOL_TEST_PATIENCE")) {
    const double wanted = std::atof(extra);
    if (wanted > 0) factor *= wanted;
  }
  const double scaled = milliseconds * factor;
  return scaled > 3.6e6 ? 3600000 : static_cast<int>(scaled);
}
