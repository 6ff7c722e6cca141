#include "language/CallResolvers.h"

bool CompileExternalCall(std::string&, IdentifierRec&, int32_t&, size_t) { return false; }
bool CompilePropertyCall(std::string&, IdentifierRec&, int32_t&, size_t) { return false; }
bool CompileModuleFunction(std::string&, IdentifierRec&, int32_t&, size_t) { return false; }
bool CompileFunctionCall(std::string&, IdentifierRec&, int32_t&, size_t) { return false; }
bool CompileNamedConstant(std::string&, IdentifierRec&, int32_t&, size_t) { return false; }

bool HasSpecialFirstStep(const BuiltinFunctionRec& entry) {
  switch (entry.Token) {
    case 198: case 233: case 234: case 241: case 244: case 245: case 246: case 251:
      return true;
    default:
      return false;
  }
}

bool HasSpecialSecondStep(const BuiltinFunctionRec& entry) {
  switch (entry.Token) {
    case 195: case 196: case 201: case 244: case 245: case 246: case 248: case 252:
      return true;
    case 249:
      return entry.Name == "INTEGRALVALUE";
    case 250:
      return entry.Name == "CONVERTTEMP";
    default:
      return false;
  }
}
