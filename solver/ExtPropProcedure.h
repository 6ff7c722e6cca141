// ZOLREFP6: the fluid and mixture properties of an external property
// library, REFP32.so with its FLUIDS and MIXTURES folders, which ZOL does not
// ship. Each call loads the library, runs its one entry REFP32 and frees it.
#pragma once

#include <cstdint>

// The array convention of external procedures: S names the fluids
// ('folder/R32+R125' or a mixture's name), status -1 on entry asks for the
// calling syntax, inputs are Code, the property values and the mole
// fractions of all components but the last.
void ExtPropProcedure(char* s, int32_t length, int32_t* status, int32_t* nin, double* in, int32_t* nout,
                      double* out);
