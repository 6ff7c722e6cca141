// The per-letter default information beyond the records: its file (.DVI,
// an 11-byte header and the 26 records), passing changes on to the
// variables, and the DEFVARINFO lines that record them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "language/LetterDefaults.h"

constexpr size_t kDviHeaderSize = 11;
constexpr size_t kDviFileSize = kDviHeaderSize + kLetterDefaultsImageSize;

// Writes Letters to File; false with the input/output error reported.
bool StoreDviFile(const std::filesystem::path& file, const LetterDefaultsArray& letters);

// Reads the whole of File into Letters. A file that cannot be read or is too
// short is reported and leaves Letters as it was.
bool LoadDviFile(const std::filesystem::path& file, LetterDefaultsArray& letters);

// Gives every used variable of CurrentProblem the fields of its initial
// letter that differ between Old and New; the other fields stay.
void ApplyLetterChanges(const LetterDefaultsArray& oldLetters, const LetterDefaultsArray& newLetters);

// One DEFVARINFO line per letter with a changed field, A first.
std::vector<std::string> DefVarInfoLines(const LetterDefaultsArray& oldLetters,
                                         const LetterDefaultsArray& newLetters);
