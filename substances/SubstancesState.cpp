#include "substances/SubstancesState.h"

#include "substances/PropertyFunctions.h"
#include "substances/SubstanceFactorySeam.h"
#include "substances/SubstanceTable.h"
#include "substances/Water.h"

void ResetSubstancesState() {
  SubstanceTable.clear();
  SubstanceCount = 0;
  SubstanceHelpLines.clear();
  PropertyFunctions = {};
  SteamStateCache = {};
  SubstanceFactoryOverride = nullptr;
}
