/* Stands in for an external property library: remembers what each call got
   and answers O[i] = i + 0.5, but for a molar quality of 0.25 at code 2.01
   and, at code 19.01, a molar mass equal to the last composition value. */
#include <string.h>

#include "resources/zol_external.h"

static char lastText[1024];
static double lastInputs[ZOL_MIN_ARRAY];
static int lastCount, callCount;

const char* FakeText(void) { return lastText; }
int FakeCount(void) { return lastCount; }
double FakeInput(int i) { return lastInputs[i]; }
int FakeCalls(void) { return callCount; }

void REFP32(char* s, int32_t length, int32_t* status, int32_t* nin, double* in, int32_t* unset, double* out) {
  ++callCount;
  memcpy(lastText, s, length < 1023 ? length : 1023);
  lastText[length < 1023 ? length : 1023] = 0;
  lastCount = *nin;
  for (int i = 0; i < *nin && i < ZOL_MIN_ARRAY; ++i) lastInputs[i] = in[i];
  for (int i = 0; i < 100; ++i) out[i] = i + 1.5;
  if (in[0] == 2.01) out[10] = 0.25;
  if (in[0] == 19.01) out[1] = in[*nin - 1];
}
