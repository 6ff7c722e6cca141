// The language's program-wide state back to that of a program just started:
// no problem, no routines, no compile under way. The units and the named
// constants read at start-up are dropped too; a caller that needs them reads
// them again.
#pragma once

void ResetLanguageState();
