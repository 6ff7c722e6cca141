#include "language/LineHandlers.h"

bool ProcessDirective(std::string&) { return false; }

void MarkIntegralVariablesUsed(EquationNode&) {}
bool NamedConstantUnits(int32_t, std::string&) { return false; }

void ClearSaveLookupOrders() {}
void ClearExportOrders() {}
bool ExportOrdersPending() { return false; }
void SetupIntegralTable() {}
void DoSaveLookup() {}
void DoExport(int32_t) {}
