#include "language/ProblemStatistics.h"

#include <cmath>
#include <vector>

#include "foundation/Globals.h"
#include "foundation/Messages.h"
#include "foundation/Numbers.h"
#include "foundation/Preferences.h"
#include "language/CompileState.h"
#include "language/LetterDefaults.h"
#include "language/ProblemData.h"
#include "platform/Platform.h"
#include "resources/MessageTable.h"

namespace {

constexpr int32_t kMsgMinMaxTooFree = 59;
constexpr int32_t kMsgUnderspecified = 61;
constexpr int32_t kMsgOverspecified = 62;
constexpr int32_t kMsgNoSyntaxErrors = 63;
constexpr int32_t kMsgOneEquation = 64;
constexpr int32_t kMsgModuleWithoutOutputs = 185;

std::string Message(int32_t id) { return std::string(FindMessage(id)); }

// The compile time in tenths of a second with the decimal separator before
// the last digit: 0.5 s reads ".5 sec", 12.3 s "12.3 sec".
std::string CompileTimeText() {
  std::string digits = std::to_string((CompileState.CompileEndTime - CompileState.CompileStartTime) / 100);
  digits.insert(digits.size() - 1, 1, Numbers.DecimalSeparator);
  return digits + " sec";
}

bool FrenchLocale() {
  std::string language = ThePlatform().LocaleLanguage();
  for (char& c : language)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return language.starts_with("FR");
}

}  // namespace

int32_t CountEquations(ProblemRec& problem) {
  int32_t count = 0;
  for (CurrentEquation = problem.FirstEquation.get(); CurrentEquation;
       CurrentEquation = CurrentEquation->Next.get())
    ++count;
  return count;
}

std::string ProblemStatisticsText(ProblemRec& problem, int32_t fixedCount) {
  const bool french = FrenchLocale();
  const bool module = problem.Index > 0;
  const int32_t e = CountEquations(problem);
  const int32_t m = module ? problem.InputCount : 0;
  const int32_t d = (!module && LanguageHooks.DiagramInputFieldCount) ? LanguageHooks.DiagramInputFieldCount() : 0;
  const int32_t t = fixedCount;
  const int32_t u = problem.UsedCount;
  const int32_t i = problem.Work.IntegralCount;
  Calc.DegreesOfFreedom = u - t - e - d - m - i;
  const int32_t r = u - t - e - d - m;
  const int32_t v = u - m;
  const std::string plural = i > 1 ? "s" : "";

  std::string text;
  if (e < 2)
    text = Message(kMsgOneEquation);
  else
    text = (french ? "Il y a " : "There are ") + std::to_string(e) +
           (french ? " \xE9quations et " : " equations and ");
  if (v < 2) {
    text += french ? "une variable" : "one variable";
  } else {
    text += std::to_string(v) + " variables";
    if ((Preferences.ComplexMode != 0)) text += french ? " dans le mode complexe" : " in complex number mode";
  }
  std::string conjunction = french ? " avec " : " with ";
  if (i > 0) {
    text += conjunction + std::to_string(i) + " variable" + plural +
            (french ? " utilis\xE9" + plural + " pour cette integration" : " used for integration");
    conjunction = french ? " et " : " and ";
  }
  if (d > 0)
    text += conjunction + std::to_string(d) +
            (french ? " fix\xE9" "e(s) dans le diagramme" : " set in the Diagram");
  if (t > 0)
    text += conjunction + std::to_string(t) +
            (french ? " fix\xE9" "e(s) dans la table param\xE9trique" : " set in the Parametric table");
  text += ".  ";

  const std::string subject = module ? (french ? "Le module " : "Module ") + problem.Name
                                     : (french ? "Le probl\xE8me " : "The problem");
  if (Calc.DegreesOfFreedom > 0 && !CompileState.CompileOnly) {
    if (!Calc.MinMaxMode)
      text += subject + Message(kMsgUnderspecified);
    else if (r > 10)
      text = Message(kMsgMinMaxTooFree);
  } else if (Calc.DegreesOfFreedom < 0) {
    text += subject + Message(kMsgOverspecified);
  } else if (module && !french) {
    ErrParam[1] = problem.Name;
    text += GetMessageText(kMsgModuleWithoutOutputs);
  } else {
    text += Message(kMsgNoSyntaxErrors) +
            (french ? "  Temps de compilation: " : "  Compilation time: ") + CompileTimeText();
  }
  if (text.size() > kMaxShortString) text.resize(kMaxShortString);
  return text;
}

std::string EmptyProblemText() {
  return (FrenchLocale() ? "Le probl\xE8me" : "The problem") + Message(kMsgUnderspecified);
}

void UpdateGuesses(int32_t which) {
  for (size_t n = 0; n < ProblemList.size(); ++n) {
    if (which != -1 && static_cast<int32_t>(n) + 1 != which) continue;
    ProblemRec& problem = *ProblemList[n];
    if (!problem.InUse) continue;
    for (int32_t k = 1; k <= problem.VariableCount; ++k) {
      VariableRec* var = problem.Variables[k].get();
      if (!var) continue;
      const Extended oldGuess = var->Guess;
      if (problem.Index == 0) {
        var->Guess = var->Value;
      } else if (MainProblem && problem.InstanceCount == 1) {
        if (const VariableRec* common = VariableOf(*MainProblem, var->CommonLink))
          var->Guess = common->Value;
      }
      if (std::isnan(var->Guess))
        var->Guess = 0.999L;
      else if (std::fabs(var->Guess - BlankValue) < 1)
        var->Guess = oldGuess;
    }
  }
}

void ApplyDefaultVarInfo(ProblemRec& problem, int32_t varIndex) {
  const bool one = varIndex >= 1 && varIndex <= problem.VariableCount;
  for (int32_t k = one ? varIndex : 1; k <= (one ? varIndex : problem.VariableCount); ++k) {
    VariableRec* var = problem.Variables[k].get();
    if (!var || var->Name.empty()) continue;
    char letter = var->Name[0];
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z') continue;
    const LetterDefaultRec& defaults = Letters.LetterDefaults[letter - 'A'];
    var->Guess = defaults.Guess;
    var->Lower = defaults.Lower;
    var->Upper = defaults.Upper;
    var->GuessLink = var->LowerLink = var->UpperLink = 0;
  }
}

void ApplyDefaultVarInfoToAll(int32_t varIndex) {
  for (auto& problem : ProblemList)
    if (!problem->FromLibrary && problem->DefinedInText) ApplyDefaultVarInfo(*problem, varIndex);
}

void RemoveFromSolveList(int32_t varNumber) {
  ProblemRec& problem = *CurrentProblem;
  for (int32_t j = problem.UnknownCount; j >= 1; --j) {
    if (problem.UnknownList[j] != varNumber) continue;
    for (int32_t i = j; i < problem.UnknownCount; ++i) {
      problem.UnknownList[i] = problem.UnknownList[i + 1];
      if (VariableRec* moved = VariableOf(problem, problem.UnknownList[i]))
        moved->Column = static_cast<int16_t>(i);
    }
    --problem.UnknownCount;
    return;
  }
}

void RemoveFromSolveList(std::span<const int32_t> varNumbers) {
  if (varNumbers.empty()) return;
  ProblemRec& problem = *CurrentProblem;
  std::vector<uint8_t> leaving(static_cast<size_t>(problem.VariableCount) + 1, 0);
  for (const int32_t v : varNumbers)
    if (v >= 1 && v <= problem.VariableCount) leaving[static_cast<size_t>(v)] = 1;
  // A variable enters the list once. Removed one at a time, each renumbers
  // every entry above it, so from the lowest one removed on every entry that
  // stays is renumbered, and none below it.
  int32_t kept = 0;
  bool moving = false;
  for (int32_t j = 1; j <= problem.UnknownCount; ++j) {
    const int16_t v = problem.UnknownList[j];
    if (v >= 1 && v <= problem.VariableCount && leaving[static_cast<size_t>(v)]) {
      moving = true;
      continue;
    }
    problem.UnknownList[++kept] = v;
    if (moving)
      if (VariableRec* var = VariableOf(problem, v)) var->Column = static_cast<int16_t>(kept);
  }
  problem.UnknownCount = kept;
}

void FreeEquationTexts(int32_t routine) {
  if (routine < 1 || routine > kMaxRoutines || !RoutineTable[routine]) return;
  for (EquationNode* node = RoutineTable[routine]->FirstStatement.get(); node; node = node->Next.get()) {
    node->Text.clear();
    node->Text.shrink_to_fit();
  }
}
