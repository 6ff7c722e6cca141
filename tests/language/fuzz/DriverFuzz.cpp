// Feeds whole equations texts through the compile driver: routine and module
// headers, IF blocks, REPEAT, CALL statements and DUPLICATE loops, each
// input a fresh document compiled without a solve.
#include <cstddef>
#include <cstdint>
#include <string>

#include "../CompileStatement.h"
#include "language/CompileDriver.h"
#include "language/CompileState.h"
#include "language/EquationsEditor.h"
#include "platform/script/ScriptPlatform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  static ScriptPlatform platform;
  static PlainEquationsEditor editor;
  ResetLanguageForTest();
  InstallEquationsEditor(&editor);
  SilentMode = true;
  CompileOnly = true;
  RelaxedChecks = false;
  CompiledOK = false;
  editor.text.clear();
  for (size_t k = 0; k < size; ++k) {
    const char c = static_cast<char>(data[k]);
    if (c == '\n') editor.text += '\r';
    editor.text += c;
  }
  CompileEquations(false, false);
  return 0;
}
