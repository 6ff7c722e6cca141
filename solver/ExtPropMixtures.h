// The files of the external property library that ZOLREFP6 reads itself:
// fluid files (FLUIDS/<name>.FLD), which it only looks for, and predefined
// mixture files (MIXTURES/*.MIX), whose name, components and mole fractions
// it takes.
#pragma once

#include <filesystem>
#include <istream>
#include <string>
#include <vector>

struct MixtureFileRec {
  std::string Name;
  std::vector<std::string> Components;
  // The fractions of all components but the last.
  std::vector<long double> Fractions;
};

// A mixture file: a 581-byte header (the name as a short string from offset 1,
// the component count as int16 at 257, the Extended fractions from 309, 10
// bytes apart), then one 32-byte record per component holding its name as a
// short string. False for a file that does not hold that.
bool ReadMixtureFile(std::istream& file, MixtureFileRec& mixture);

// The first mixture file of Folder (in name order) whose upper-case name is
// UpperName.
bool FindMixture(const std::filesystem::path& folder, const std::string& upperName, MixtureFileRec& mixture);
