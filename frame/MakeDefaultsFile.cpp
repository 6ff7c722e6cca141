// zoldft: writes the shipped ZOL.DFT from the built-in defaults into the
// folder given, with the program's own SaveDefaults.
#include <cstdio>
#include <filesystem>

#include "foundation/Globals.h"
#include "frame/Defaults.h"
#include "frame/FactoryDefaults.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zoldft <folder>\n");
    return 2;
  }
  Program.ProgramDir = argv[1];
  Program.UserDir = Program.ProgramDir;
  LoadFactoryDefaults();
  if (!SaveDefaults()) {
    std::fprintf(stderr, "zoldft: cannot write %s\n", (Program.ProgramDir / kDefaultsFileName).c_str());
    return 1;
  }
  return 0;
}
