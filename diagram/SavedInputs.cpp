#include "diagram/SavedInputs.h"

#include <algorithm>

#include "diagram/DiagramContent.h"
#include "diagram/DiagramFields.h"
#include "foundation/DistributableTrailer.h"
#include "foundation/Globals.h"
#include "foundation/Messages.h"
#include "foundation/NumberFormat.h"
#include "foundation/ShortStrings.h"
#include "foundation/TextFiles.h"
#include "language/ProblemData.h"
#include "language/VarInfoFile.h"

namespace {

std::string KeyOf(const std::string& line) { return UpperCaseText(line.substr(0, line.find('\t'))); }

bool HasNumericInputField(const ProblemRec& problem, const VariableRec& var) {
  if (problem.Index != 0 || var.IsString) return false;
  for (const auto& item : TheDiagram().Texts) {
    if (item->Kind == kInputField && DiagramVariable(item->Variable) == &var) return true;
  }
  return false;
}

// The line of Var; an input field's value is written with every digit it
// needs, so that loading the file gives the field the value it had, not the
// value as its display format rounds it.
std::string InputsLine(const ProblemRec& problem, const VariableRec& var) {
  std::string line = ComposeVarInfoLine(problem, var);
  if (!HasNumericInputField(problem, var)) return line;
  const size_t first = line.find('\t');
  const size_t second = line.find('\t', first + 1);
  if (first == std::string::npos || second == std::string::npos) return line;
  return line.substr(0, first + 1) + ExactNumberText(var.Guess) + line.substr(second);
}

}  // namespace

std::string ProposedInputsName(const std::string& documentName) {
  if (documentName.empty()) return {};
  std::filesystem::path name(documentName);
  name.replace_extension(".VAR");
  return ZolTextFromPath(name);
}

std::vector<std::string> SavedInputsLines(const ProblemRec& problem, const std::string& documentName) {
  std::vector<std::string> lines;
  for (int32_t i = 1; i < static_cast<int32_t>(problem.UsedList.size()) && i <= problem.UsedCount; ++i) {
    const VariableRec* var = VariableOf(const_cast<ProblemRec&>(problem), problem.UsedList[i]);
    if (var != nullptr) lines.push_back(InputsLine(problem, *var));
  }
  std::stable_sort(lines.begin(), lines.end(),
                   [](const std::string& a, const std::string& b) { return KeyOf(a) < KeyOf(b); });
  const std::string upper = UpperCaseText(documentName);
  if (upper.find(".ZOL") != std::string::npos) lines.insert(lines.begin(), "//" + upper);
  return lines;
}

std::string SavedInputsDocumentName() {
  if (RunState.DistributableMode && RunState.DocumentIndex >= 1 && RunState.DocumentIndex <= kMaxEmbeddedDocuments)
    return CurrentTrailer().FileNames[static_cast<size_t>(RunState.DocumentIndex - 1)];
  return ZolTextFromPath(MainDocument.DocumentName);
}

bool WriteSavedInputs(const ProblemRec& problem, const std::filesystem::path& file, const std::string& documentName) {
  std::string text;
  for (const std::string& line : SavedInputsLines(problem, documentName)) text += line + "\r\n";
  int32_t ioCode = 0;
  if (WriteTextFile(file, text, ioCode)) return true;
  ReportIOError(ioCode);
  return false;
}
