#include "language/LibraryDefinitions.h"

#include "foundation/FileLookup.h"
#include "foundation/Globals.h"
#include "foundation/TextFiles.h"
#include "language/ProblemData.h"

std::string LibraryHelpFile(const std::filesystem::path& file) {
  const std::string name = ZolTextFromPath(file.filename());
  const std::string stem = name.substr(0, name.find('.'));
  for (const char* extension : {".HLP", ".HTM"}) {
    std::filesystem::path found;
    if (FindFileOnPath((file.parent_path() / PathFromZolText(stem + extension)).string(), &found))
      return ZolTextFromPath(found);
  }
  return {};
}

bool LibraryLoaded(const std::string& upperFullName) {
  for (int32_t slot = 1; slot <= RoutineCount && slot <= kMaxRoutines; ++slot) {
    if (RoutineTable[slot] && RoutineTable[slot]->FromLibrary && RoutineTable[slot]->SourceFile == upperFullName)
      return true;
  }
  for (size_t i = 1; i < ProblemList.size(); ++i) {
    if (ProblemList[i]->FromLibrary && ProblemList[i]->SourceFile == upperFullName) return true;
  }
  return false;
}

void MarkLibraryDefinitions(int32_t routines, size_t modules, const std::string& upperFullName,
                            const std::string& help) {
  for (int32_t slot = 1; slot <= RoutineCount && slot <= kMaxRoutines; ++slot) {
    RoutineRec* routine = RoutineTable[slot].get();
    if (routine == nullptr || (slot <= routines && !routine->SourceFile.empty())) continue;
    routine->FromLibrary = 1;
    routine->InCall = 0;
    routine->SourceFile = upperFullName;
    routine->HeaderStart = routine->HeaderEnd = -1;
    routine->HelpText = help.empty() ? "$" : help;
  }
  for (size_t i = 1; i < ProblemList.size(); ++i) {
    ProblemRec& module = *ProblemList[i];
    if (i < modules && !module.SourceFile.empty()) continue;
    module.FromLibrary = 1;
    module.TextStart = module.TextEnd = -1;
    module.SourceFile = upperFullName;
    module.HelpText = help;
  }
}

void CompileAsLibrary(const std::string& upperFullName, const std::string& help,
                      const std::function<void()>& compile) {
  const int32_t routines = RoutineCount;
  const size_t modules = ProblemList.size();
  const bool loading = LoadingLibrary;
  LoadingLibrary = true;
  compile();
  LoadingLibrary = loading;
  if (ErrCode == 0) MarkLibraryDefinitions(routines, modules, upperFullName, help);
}
