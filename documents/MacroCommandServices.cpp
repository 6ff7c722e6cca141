#include "documents/MacroCommandServices.h"

namespace {

class NoMacroCommands : public MacroCommandServices {
 public:
  void Solve() override {}
  void ResetGuesses() override {}
  void SaveSolution(const std::filesystem::path&, bool) override {}
  void TerminateApplication() override {}
};

NoMacroCommands standIn;
MacroCommandServices* installed = nullptr;

}  // namespace

MacroCommandServices& TheMacroCommands() { return installed != nullptr ? *installed : standIn; }

void InstallMacroCommands(MacroCommandServices* services) { installed = services; }
