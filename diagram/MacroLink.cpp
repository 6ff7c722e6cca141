#include "diagram/MacroLink.h"

#include <filesystem>

#include "diagram/DiagramFields.h"
#include "foundation/HelpTopics.h"
#include "foundation/MacroServices.h"
#include "foundation/FileLookup.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/NumberFormat.h"
#include "foundation/ShortStrings.h"
#include "language/ProblemData.h"
#include "language/VariableLookup.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

void ShowRefusal(int32_t message) {
  ShowMessageKind(GetMessageText(message), kKindError, true);
}

}  // namespace

int32_t ParseMacroLink(const std::string& target, MacroLinkRec& link) {
  link = MacroLinkRec{};
  const std::string upper = UpperCaseText(target);
  const size_t at = upper.find(".ZMF");
  if (at == std::string::npos) return kMsgMacroNeedsZmf;
  link.FileName = target.substr(0, at + 4);
  const std::string rest = upper.substr(at + 4);
  size_t i = 0;
  while (i < rest.size()) {
    while (i < rest.size() && IsBlank(rest[i])) ++i;
    std::string word;
    int32_t depth = 0;
    for (; i < rest.size(); ++i) {
      const char c = rest[i];
      if (IsBlank(c) || (c == Numbers.ArgSeparator && depth <= 0)) {
        ++i;
        break;
      }
      if (c == '[') ++depth;
      if (c == ']') --depth;
      word += c;
    }
    if (word.find_first_of("()") != std::string::npos) {
      link.Words.clear();
      return kMsgIllegalName;
    }
    if (!word.empty()) link.Words.push_back(word);
  }
  return 0;
}

std::vector<std::string> MacroLinkArguments(const std::vector<std::string>& words) {
  MainProblemScope scope;
  std::vector<std::string> arguments;
  for (const std::string& word : words) {
    const bool letter = !word.empty() && word[0] >= 'A' && word[0] <= 'Z';
    const int32_t v = letter && MainProblem != nullptr ? FindVariableIndex(word) : 0;
    const VariableRec* var = v > 0 ? VariableOf(*MainProblem, v) : nullptr;
    if (var == nullptr) {
      arguments.push_back(word);
      continue;
    }
    arguments.push_back(FormatValue(PackDisplayFormat(var->Style, var->Digits), var->Value));
  }
  return arguments;
}

void RunMacroLink(const std::string& target) {
  MacroLinkRec link;
  if (const int32_t refused = ParseMacroLink(target, link); refused != 0) {
    if (refused == kMsgMacroNeedsZmf) HelpContextId = kHelpMacroFiles;
    ShowRefusal(refused);
    return;
  }
  std::filesystem::path found;
  if (!FindFileOnPath(PathFromZolText(link.FileName), &found)) {
    ErrParam[1] = link.FileName;
    ShowRefusal(kMsgFileNotFound);
    return;
  }
  if (!link.Words.empty()) RunState.MacroArguments = MacroLinkArguments(link.Words);
  RunState.SilentMode = true;
  if (FoundationHooks.MacroFileRunner != nullptr) FoundationHooks.MacroFileRunner(found, false);
  RunState.SilentMode = false;
  RunState.MacroArguments.reset();
}
