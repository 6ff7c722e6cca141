#include "language/LibraryDefinitions.h"

#include "foundation/FileLookup.h"
#include "foundation/Globals.h"
#include "foundation/ShortStrings.h"
#include "foundation/TextFiles.h"
#include "language/ProblemData.h"

std::string LibraryHelpFile(const std::filesystem::path& file) {
  const std::string name = ZolTextFromPath(file.filename());
  const std::string stem = name.substr(0, name.find('.'));
  for (const char* extension : {".HLP", ".HTM"}) {
    std::filesystem::path found;
    if (FindFileOnPath(file.parent_path() / PathFromZolText(stem + extension), &found))
      return ZolTextFromPath(found);
  }
  return {};
}

bool SameLibrary(const std::string& sourceFile, const std::string& fullName) {
  return !sourceFile.empty() && UpperCaseText(sourceFile) == UpperCaseText(fullName);
}

bool LibraryLoaded(const std::string& fullName) {
  for (int32_t slot = 1; slot <= RoutineCount && slot <= kMaxRoutines; ++slot) {
    if (RoutineTable[slot] && RoutineTable[slot]->FromLibrary && SameLibrary(RoutineTable[slot]->SourceFile, fullName))
      return true;
  }
  for (size_t i = 1; i < ProblemList.size(); ++i) {
    if (ProblemList[i]->FromLibrary && SameLibrary(ProblemList[i]->SourceFile, fullName)) return true;
  }
  return false;
}

void MarkLibraryDefinitions(size_t modules, const std::string& fullName, const std::string& help) {
  // A routine defined while a library compiles is a library one from its
  // header on; one that names another library belongs to that one.
  for (int32_t slot = 1; slot <= RoutineCount && slot <= kMaxRoutines; ++slot) {
    RoutineRec* routine = RoutineTable[slot].get();
    if (routine == nullptr || routine->FromLibrary == 0) continue;
    if (!routine->SourceFile.empty() && !SameLibrary(routine->SourceFile, fullName)) continue;
    routine->InCall = 0;
    routine->SourceFile = fullName;
    routine->HeaderStart = routine->HeaderEnd = -1;
    routine->HelpText = help.empty() ? "$" : help;
  }
  for (size_t i = 1; i < ProblemList.size(); ++i) {
    ProblemRec& module = *ProblemList[i];
    // Text positions of -1 mark a module that an earlier loading (of a
    // library this one includes) made its own.
    const bool marked = module.TextStart == -1 && !SameLibrary(module.SourceFile, fullName);
    if (!module.SourceFile.empty() && (i < modules || marked)) continue;
    module.FromLibrary = 1;
    module.TextStart = module.TextEnd = -1;
    module.SourceFile = fullName;
    module.HelpText = help;
  }
}

void CompileAsLibrary(const std::string& fullName, const std::string& help, const std::function<void()>& compile) {
  const size_t modules = ProblemList.size();
  const bool loading = RunState.LoadingLibrary;
  RunState.LoadingLibrary = true;
  compile();
  RunState.LoadingLibrary = loading;
  if (ErrCode == 0) MarkLibraryDefinitions(modules, fullName, help);
}
