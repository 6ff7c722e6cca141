#include "documents/MacroCommandServices.h"

#include "foundation/Globals.h"
#include "foundation/MessageIds.h"

namespace {

// Without the windows these commands cannot be carried out; a job must not
// look finished when nothing was solved or saved.
void CannotCarryOut(const char* command) {
  ErrParam[1] = command;
  ErrCode = kMsgUnrecognizedCommand;
}

class NoMacroCommands : public MacroCommandServices {
 public:
  void Solve() override { CannotCarryOut("SOLVE"); }
  void ResetGuesses() override { CannotCarryOut("RESETGUESS"); }
  void SaveSolution(const std::filesystem::path&, bool) override { CannotCarryOut("SAVESOL"); }
  void TerminateApplication() override {}
};

NoMacroCommands standInCommands;
MacroCommandServices* installedCommands = nullptr;

}  // namespace

MacroCommandServices& TheMacroCommands() { return installedCommands != nullptr ? *installedCommands : standInCommands; }

void InstallMacroCommands(MacroCommandServices* services) { installedCommands = services; }

void SolveCommanded() {
  const bool saved = RunState.DocumentSaved;
  TheMacroCommands().Solve();
  if (RunState.DDEMode && saved) RunState.DocumentSaved = true;
}
