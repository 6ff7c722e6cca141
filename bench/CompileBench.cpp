// Times the compile driver on generated equations texts of 1,000 and 10,000
// equations: a first compile, a recompile of the unchanged text, which takes
// every equation over, and a compile after every equation changed, in which
// each one is looked for among the old ones in vain.
#include <chrono>
#include <cstdio>
#include <string>

#include "foundation/Globals.h"
#include "foundation/Preferences.h"
#include "frame/FactoryDefaults.h"
#include "language/CharacterSets.h"
#include "language/CompileDriver.h"
#include "language/CompileState.h"
#include "language/EquationsEditor.h"
#include "language/LetterDefaults.h"
#include "language/ProblemData.h"

namespace {

// A chain of simple equations, each naming the one before it, in a few
// shapes, with a comment now and then; lines end in CR LF.
std::string GeneratedText(int32_t equations, const std::string& constant) {
  std::string text = "x1 = " + constant + "\r\n";
  for (int32_t k = 2; k <= equations; ++k) {
    const std::string x = "x" + std::to_string(k);
    const std::string previous = "x" + std::to_string(k - 1);
    switch (k % 4) {
      case 0: text += x + " = " + previous + " + " + constant; break;
      case 1: text += x + " = " + constant + "*" + previous + " - 3.5E-1"; break;
      case 2: text += x + " = sqrt(" + previous + "^2 + " + constant + ") {a comment}"; break;
      default: text += x + " = (" + previous + " + 1)/(" + previous + " + " + constant + ")"; break;
    }
    text += "\r\n";
  }
  return text;
}

double SecondsToCompile() {
  const auto start = std::chrono::steady_clock::now();
  CompileEquations(false, false);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  if (ErrCode != 0) std::printf("  compile failed with error %d at line %d\n", ErrCode, CompileState.CurrentLine);
  return elapsed.count();
}

}  // namespace

int main() {
  ResetFoundationState();
  LoadFactoryDefaults();
  Letters.LetterDefaults = Letters.DefaultLetterDefaults;
  Preferences = DefaultPreferences;
  BuildCharacterSets('.');
  RunState.SilentMode = true;
  CompileState.CompileOnly = true;

  PlainEquationsEditor editor;
  InstallEquationsEditor(&editor);
  for (int32_t equations : {1000, 10000}) {
    DisposeAllProblemData();
    InitMainProblem();
    editor.text = GeneratedText(equations, "1");
    const double first = SecondsToCompile();
    const double again = SecondsToCompile();
    editor.text = GeneratedText(equations, "2");
    const double changed = SecondsToCompile();
    std::printf("%6d equations, time per equation: compile %6.2f us, unchanged %6.2f us, "
                "all changed %6.2f us (%.1f ms, %.1f ms, %.1f ms in all)\n",
                equations, first * 1e6 / equations, again * 1e6 / equations, changed * 1e6 / equations,
                first * 1e3, again * 1e3, changed * 1e3);
  }
  InstallEquationsEditor(nullptr);
  DisposeAllProblemData();
  return 0;
}
