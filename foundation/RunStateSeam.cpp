#include "foundation/RunStateSeam.h"

// No printer can be reached until the print engine lands.
bool BeginPrint(const std::string&, int16_t) { return false; }
void AdvanceLines(int32_t n) { PrintLine += n; }
void EndPrint() {}
