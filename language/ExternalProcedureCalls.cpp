// The CALL form of an external procedure loaded from a user library. Until
// the libraries are read no such procedure exists, and the name is not taken.
#include "language/CallStatements.h"

bool CompileExternalProcedureCall(const std::string&) { return false; }
