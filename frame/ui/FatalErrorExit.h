// The rescue after an unexpected fatal error: the work is saved as
// ZOLERROR.ZOL and the user is told which equation was being processed.
#pragma once

#include <functional>

// Saves the open document under the given name; false when it could not.
// The document writer installs it.
inline std::function<bool(const char* fileName)> SaveRescueDocument;

// Puts FatalErrorExit in front of the handlers of fatal errors installed
// before it (uncaught exceptions and the fatal signals); they run after it.
void InstallFatalErrorExit();

// The rescue itself, for a program that ends with ExitCode (not 0). Nothing is
// saved or shown in a distributable program.
void FatalErrorExit(int exitCode);
