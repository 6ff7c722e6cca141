#include "language/BuiltinFunctions.h"

void BuildFunctionList() {}
