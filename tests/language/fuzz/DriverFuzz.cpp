// Feeds whole equations texts through the compile driver and the solver:
// routine and module headers, IF blocks, REPEAT, CALL statements and
// DUPLICATE loops, and the calls of routines and modules at run time. Each
// input is a fresh document; the stop criteria and a clock that moves on at
// every look keep endless loops and long solves short.
#include <cstddef>
#include <cstdint>
#include <string>

#include "../CompileStatement.h"
#include "foundation/SolverSettings.h"
#include "frame/LayerHooks.h"
#include "language/CompileDriver.h"
#include "language/CompileState.h"
#include "language/EquationsEditor.h"
#include "platform/script/ScriptPlatform.h"
#include "solver/SolverInstall.h"

namespace {

class TickingPlatform : public ScriptPlatform {
 public:
  uint32_t TickCount() override { return clock += 50; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  static TickingPlatform platform;
  static PlainEquationsEditor editor;
  ResetLanguageForTest();
  InstallPlatform(&platform);
  InstallEquationsEditor(&editor);
  InstallBlockSolver();
  ConnectLayerHooks();
  StopCriteria = DefaultStopCriteria;
  StopCriteria.Iters = 20;
  StopCriteria.Elapsed = 1;
  RunState.SilentMode = true;
  CompileState.CompileOnly = false;
  CompileState.RelaxedChecks = false;
  RunState.CompiledOK = false;
  editor.text.clear();
  for (size_t k = 0; k < size; ++k) {
    const char c = static_cast<char>(data[k]);
    if (c == '\n') editor.text += '\r';
    editor.text += c;
  }
  CompileEquations(false, false);
  return 0;
}
