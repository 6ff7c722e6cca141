// Between the program and a document image: what a save gathers from the
// open problem, and what opening puts back.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "documents/DocumentImage.h"

class TableStore;

// The open problem as a document. With Purge the variables that nothing uses
// are left out and every variable number is renumbered (unless carried plot
// or diagram bytes hold variable numbers: then every variable stays).
DocumentImageRec CaptureDocument(bool purge);

struct ApplyOptionsRec {
  bool skipExtras = false;   // Ctrl: no modules, uncertainties or colours
  bool tablesOnly = false;   // Ctrl+Shift: equations, settings, variables and tables
  // The document's folder, where older files keep the pictures of child
  // diagram windows; empty: none are looked for.
  std::filesystem::path folder;
};

// Puts Image into the cleared program: text, settings, variables, tables,
// carried sections, placement, string constants, modules, uncertainties and
// colours, with the fix-ups of the file's version.
void ApplyDocument(const DocumentImageRec& image, const ApplyOptionsRec& options);

// The equations text of a file as the editor takes it: a leading "{$DS"
// directive sets SourceDecimalSeparator and is removed, the text is converted
// from that separator to the current one, and lone CRs of files without mode
// letter get their LF.
std::string EquationsOfFile(std::string text, bool expandLoneReturns);

// Replaces Problem's variables by Variables (numbered in order): names
// follow the current decimal separator, string variables are marked, an
// invalid guess becomes 1, and each name enters the problem's name table.
// A string variable's value and guess are line numbers of Texts, the stored
// texts of a document (no value without them).
void ApplyVariables(ProblemRec& problem, const std::vector<VariableRec>& variables,
                    const std::vector<std::string>& texts = {});

// One table section as a new table of its kind (its window made when there
// is none) titled Title; Record, when given, brings the stored table's
// scroll position, run range and source. Ctrl held: default column widths
// and no Parametric row colours. Nullptr when the table could not be built.
TableStore* ApplyTableSection(const TableSectionRec& section, const std::string& title, bool ctrl,
                              const TableRec* record);
// The section of the table the window of Kind shows (no columns without one).
TableSectionRec ShownTableSection(int32_t kind);

// The routine modules that the document itself defines (not those of a
// library), and putting stored modules back: each is found or created by name
// and gets the stored variables.
// A document opened with Ctrl held keeps its modules unread until a compile
// makes the equations' own; a save writes them back as they were.
std::vector<ModuleImageRec> CaptureModules();
// The open document was cleared away: its unread modules go with it.
void ForgetUnreadModules();
void ApplyModules(const std::vector<ModuleImageRec>& modules, const std::vector<std::string>& texts = {});

// Copies the integration settings into their slots of a 607-byte uncertainty
// block, and back (clearing the slots).
void PackIntegrationSettings(std::vector<uint8_t>& block);
void UnpackIntegrationSettings(std::vector<uint8_t>& block);
