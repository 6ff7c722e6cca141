// Calls into user libraries: the library's folder is the current folder for
// the call, and the floating-point environment the solver relies on comes
// back unchanged, whatever the routine did to it.
#pragma once

#include <cstdint>
#include <string>

#include "language/ExternalRoutines.h"
#include "resources/zol_external.h"

// Bytes of the string buffer of every convention: a length byte or the
// terminating zero, and 255 characters.
constexpr int32_t kExternalStringSize = ZOL_STRING_CAPACITY + 1;

// Mode of a calculation and of the request for an example call.
constexpr int32_t kExternalCalculate = 1;
constexpr int32_t kExternalExample = -1;

// The length-prefixed buffer of functions and node-list procedures.
void PutExternalString(unsigned char* s, const std::string& text);
std::string ExternalStringText(const unsigned char* s);

long double InvokeExternalFunction(const ExternalFuncRec& routine, unsigned char* s, int32_t mode, ZolNode* in);
// JANAF is served by ZOL itself in the folder of its data file.
void InvokeNodeProcedure(const ExternalProcRec& routine, unsigned char* s, int32_t mode, ZolNode* in, ZolNode* out);
// No change of folder: array procedures find their files themselves.
// ZOLREFP6 is served by ZOL itself.
void InvokeArrayProcedure(const ExternalProcRec& routine, char* s, int32_t* status, int32_t* nin, double* in,
                          int32_t* nout, double* out);

// The example call that external routine Position (1-based: the functions,
// then the procedures) gives for itself; empty when it gives none.
std::string ExternalRoutineExample(int32_t position);
