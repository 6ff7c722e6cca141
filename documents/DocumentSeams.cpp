#include "documents/DocumentSeams.h"

#include "documents/MacroInterpreter.h"
#include "foundation/MacroServices.h"

void InstallDocumentSeams() {
  MacroFileRunner = RunMacro;
}
