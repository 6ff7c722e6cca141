// zolhelp: writes the help book into the program's folder from the
// hand-written pages of a source folder and the program's own tables.
#include <cstdio>
#include <filesystem>
#include <string>

#include "foundation/Globals.h"
#include "help/HelpBook.h"
#include "real_fluids/FluidState.h"
#include "substances/SubstanceTable.h"

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: zolhelp <source folder> <program folder>\n");
    return 2;
  }
  Program.ProgramDir = argv[2];
  Program.UserDir = Program.ProgramDir;
  JoinFluidStateToUnitSettings();
  BuildSubstanceList();
  std::string error;
  if (!WriteHelpBook(argv[1], argv[2], error)) {
    std::fprintf(stderr, "zolhelp: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
