/* A library of external routines for the tests: it lists functions, node-list
   procedures (with an empty piece in the list) and an array procedure, and
   counts every call of a routine. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fenv.h>
#include <limits.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "resources/zol_external.h"

static int calls = 0;

int ZolxtCalls(void) { return calls; }

static void PutText(unsigned char* s, const char* text) {
  size_t n = strlen(text);
  s[0] = (unsigned char)n;
  memcpy(s + 1, text, n);
}

void DLFNames(char* buffer) { strcpy(buffer, "TWICE,CWDOK"); }
void DLPNames(char* buffer) { strcpy(buffer, "POLAR,,SPLIT"); }
void FDLNames(char* buffer) { strcpy(buffer, "SUMS"); }

long double TWICE(unsigned char* s, int32_t capacity, int32_t mode, struct ZolNode* in) {
  if (mode == -1) {
    PutText(s, "y = TWICE(x)");
    return 0;
  }
  ++calls;
  if (in->value < 0) {
    PutText(s, "negative input");
    return 0;
  }
  return 2 * in->value;
}

/* 1 when the current folder is the one this library lies in. */
long double CWDOK(unsigned char* s, int32_t capacity, int32_t mode, struct ZolNode* in) {
  Dl_info info;
  char here[PATH_MAX], mine[PATH_MAX];
  ++calls;
  if (!dladdr((void*)CWDOK, &info) || !realpath(info.dli_fname, mine) || !getcwd(here, sizeof here)) return 0;
  *strrchr(mine, '/') = 0;
  return strcmp(here, mine) == 0;
}

/* r and the angle in degrees of the point (x, y). */
void POLAR(unsigned char* s, int32_t capacity, int32_t mode, struct ZolNode* in, struct ZolNode* out) {
  if (mode == -1) {
    PutText(s, "CALL POLAR(x,y : r,theta)");
    return;
  }
  ++calls;
  out->value = sqrtl(in->value * in->value + in->next->value * in->next->value);
  out->next->value = atan2l(in->next->value, in->value) * 180 / 3.14159265358979323846L;
}

/* Half its input; leaves its other outputs; has no example. */
void SPLIT(unsigned char* s, int32_t capacity, int32_t mode, struct ZolNode* in, struct ZolNode* out) {
  if (mode == -1) return;
  ++calls;
  out->value = in->value / 2;
}

/* The sum and the count of its inputs; a negative first input is refused
   with status 3 and no text. */
void SUMS(char* s, int32_t length, int32_t* status, int32_t* nin, double* in, int32_t* nout, double* out) {
  double sum = 0;
  if (*status == -1) {
    strcpy(s, "CALL SUMS(a,b : sum,n)");
    return;
  }
  ++calls;
  if (*nin > 0 && in[0] < 0) {
    *status = 3;
    return;
  }
  for (int i = 0; i < *nin; ++i) sum += in[i];
  out[0] = sum;
  if (*nout > 1) out[1] = *nin;
}

/* Renames the caller's folder, ../caller beside this library's folder, to
   ../moved while it runs; 1 once it is moved. */
long double MOVECALLER(unsigned char* s, int32_t capacity, int32_t mode, struct ZolNode* in) {
  ++calls;
  rename("../caller", "../moved");
  return access("../moved", F_OK) == 0;
}

/* The number in data.txt of the current folder times its input; then it
   wanders off to the root folder, as a careless routine might. */
long double DATATIMES(unsigned char* s, int32_t capacity, int32_t mode, struct ZolNode* in) {
  FILE* data = fopen("data.txt", "r");
  double factor = 0;
  ++calls;
  if (data == NULL || fscanf(data, "%lf", &factor) != 1) {
    if (data != NULL) fclose(data);
    PutText(s, "data.txt not found");
    return 0;
  }
  fclose(data);
  if (chdir("/") != 0) PutText(s, "cannot leave the folder");
  return factor * in->value;
}

/* Leaves the floating-point unit as a careless routine might: double
   precision and the invalid-operation flag raised. */
long double SLOPPY(unsigned char* s, int32_t capacity, int32_t mode, struct ZolNode* in) {
  unsigned short control;
  volatile long double zero = 0;
  volatile long double nan;
  ++calls;
  __asm__ volatile("fnstcw %0" : "=m"(control));
  control = (unsigned short)((control & ~0x300) | 0x200);
  __asm__ volatile("fldcw %0" : : "m"(control));
  nan = zero / zero;
  (void)nan;
  feraiseexcept(FE_INVALID);
  return 2 * in->value;
}

/* Calls itself without end, as a routine whose recursion has lost its way
   out does, until the stack is used up. */
static long double Deeper(volatile long double x) {
  volatile char frame[512];
  frame[0] = (char)x;
  if (x < 0) return 0;
  return Deeper(x + frame[0] + 1) + 1;
}

long double RUNAWAY(unsigned char* s, int32_t capacity, int32_t mode, struct ZolNode* in) {
  ++calls;
  return Deeper(in->value);
}
