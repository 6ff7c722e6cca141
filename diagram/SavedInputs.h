// The file of a diagram's Save Inputs button: the variable-information lines
// of the main problem, which the Load Inputs button reads back.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct ProblemRec;

// The name first offered: DocumentName with its extension replaced by
// ".VAR", case kept; empty for an untitled document.
std::string ProposedInputsName(const std::string& documentName);

// A "//" line with the upper-cased document name when it is a .ZOL document,
// then one line per used variable of Problem, ordered as the variable
// information file's writer orders them.
std::vector<std::string> SavedInputsLines(const ProblemRec& problem, const std::string& documentName);

// The document the inputs belong to: in a distributable program the name of
// the embedded document in use, else the open document's file name.
std::string SavedInputsDocumentName();

// Writes the lines to File, replacing it; false with the error shown when it
// cannot be written.
bool WriteSavedInputs(const ProblemRec& problem, const std::filesystem::path& file, const std::string& documentName);
