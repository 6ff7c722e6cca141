// The defaults a new user starts with: the one place that holds them. The
// shipped ZOL.DFT is written from these values when the program is built.
#pragma once

#include "foundation/SolverSettings.h"

// Fills the default copies of the unit settings, the stop criteria, the
// letter defaults and the preferences with the built-in defaults.
void LoadFactoryDefaults();

// The integration settings of the built-in defaults; also given to defaults
// files written before the integration settings were stored.
IntegrationSettingsRec FactoryIntegrationSettings();
