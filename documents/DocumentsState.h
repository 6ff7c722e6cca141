// The documents' program-wide state back to that of a program just started:
// no macro running or recorded, nothing printed, no window installed.
#pragma once

void ResetDocumentsState();
