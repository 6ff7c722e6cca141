// Export files (.XPT): the settings, equations, variables and the
// Parametric and Lookup tables as lines of text, for older and other
// programs, and imported again. Numbers are decimal; Extended values in
// scientific notation in a field of 20 characters.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "documents/DocumentCodec.h"
#include "language/ProblemData.h"

constexpr int32_t kExportVersionCode = -303;

struct ExportColumnRec {
  int16_t variable = 0;    // Parametric (and Lookup blocks of old codes)
  std::string name;        // Lookup: the name as written, CR removed
  uint8_t style = 0;       // Lookup: the column's format style
  int16_t digits = 0;
  std::vector<uint8_t> states;    // rows 1..r
  std::vector<Extended> values;
};

struct ExportTableRec {
  int32_t rows = 0;
  std::vector<ExportColumnRec> columns;  // empty: no table
};

struct ExportImageRec {
  int32_t versionCode = kExportVersionCode;
  std::array<uint8_t, 15> unitSettings{};
  std::array<uint8_t, 28> stopCriteria{};
  std::array<uint8_t, 43> minMax{};  // bytes 39..42 are not exported
  std::string text;  // the equations, lines ending in CR LF
  std::vector<VariableRec> variables;
  ExportTableRec parametric, lookup;
  // What the format cannot carry and the file therefore leaves out, each as
  // the words that name it in the warning; empty when nothing is left out.
  std::vector<std::string> leftOut;
};

// The file's text (lines ending in CR LF).
std::string EncodeExport(const ExportImageRec& image);
// Text with any line ends. False with Failure set when a line is missing or
// is no number where one belongs, or a count is out of range; nothing is
// allocated for counts the text cannot hold.
bool DecodeExport(const std::string& text, ExportImageRec& image, DocumentFailureRec& failure);

// The open problem as an export file: with compiled equations only the
// variables in use (or of the shown Parametric table), numbered anew.
ExportImageRec CaptureExport();
// Puts Image into the cleared program.
void ApplyExport(const ExportImageRec& image);

// Save and open. ImportDocument reads and decodes the whole file before it
// clears the open problem: a damaged file changes nothing (Untouched set);
// the file itself is never rewritten.
bool ExportDocument(const std::filesystem::path& file);
bool ImportDocument(const std::filesystem::path& file, bool& untouched);
