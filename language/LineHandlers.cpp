#include "language/LineHandlers.h"

bool CompileProcedureHeader(std::string&) { return false; }
bool CompileFunctionHeader(std::string&) { return false; }
bool CompileModuleHeader(std::string&) { return false; }
bool CompileCommon(std::string&) { return false; }
bool RewriteIfBlock(std::string&) { return false; }
bool CollectDuplicate(std::string&) { return false; }
bool CompileCallStatement(std::string&) { return false; }
bool CompileRoutineStatement(std::string&, int32_t) { return false; }

bool DuplicateOpen() { return false; }
void ResetStatementState() {}
void FreeDuplicateRecords() {}
void ResolveRoutineLabels(int32_t) {}

bool NamedConstantUnits(int32_t, std::string&) { return false; }

void SetupIntegralTable() {}
