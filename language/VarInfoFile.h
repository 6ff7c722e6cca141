// The variable-information file (.VAR): one TAB-separated line per variable
// with its key, guess, limits, display format, display code and units. The
// Variable Information dialog saves and applies it, and an $Include line of
// the equations applies one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/Globals.h"

struct ProblemRec;
struct VariableRec;

// The line of variable Var of Problem: key (with "MODULE/" for a module's
// variable), guess, lower, upper, format, display code and units.
std::string ComposeVarInfoLine(const ProblemRec& problem, const VariableRec& var);

// Position of the line whose key equals Key (comment lines skipped), -1 when
// there is none. Every line is looked at: lines written by hand or by an
// older sort need not be in order.
int32_t FindVarInfoLine(const std::vector<std::string>& lines, const std::string& key);

// The lines of File (when it exists) with every used variable of Problem
// replaced or appended, sorted by upper-cased key, a leading comment naming
// Document when its extension is .ZOL. Empty when there is nothing to write.
std::vector<std::string> MergeVarInfoLines(const ProblemRec& problem, const std::filesystem::path& file,
                                           const std::filesystem::path& document);

// Writes Problem's lines to File; false with the input/output error
// reported when the file cannot be written.
bool SaveVarInfoFile(const ProblemRec& problem, const std::filesystem::path& file,
                     const std::filesystem::path& document);

// Takes the next TAB-ended field of Rest as a number (Rest keeps what follows
// the TAB; without a TAB the field is empty and Rest unchanged). INFINITY and
// -INFINITY in any case are the infinite values. An unreadable field gives
// 1.0 with Error set and a beep.
void ReadVarInfoNumber(std::string& rest, Extended& value, bool& error);

// Applies file Name to CurrentProblem. ApplyToAll also sets variables the
// compile has not referenced (Column 0); CheckDocument asks before applying
// a file saved with another document. A missing file raises message 374
// (ErrCode left set).
void ReadVarInfoFile(const std::string& name, bool applyToAll, bool checkDocument);

// The variable lines of the .VAR files an equations text includes, taken when
// its compile starts: their guesses and limits hold before any equation is
// solved, whether the include line stands before or after the equations.
// Begin takes the texts of the files in order and applies their lines to the
// main program's variables at once; a variable the compile creates meanwhile
// gets its line through ApplyIncludedVarInfo; End forgets them. The include
// line itself applies its file again.
void BeginIncludedVarInfo(const std::vector<std::string>& fileTexts);
void ApplyIncludedVarInfo(VariableRec& var);
void EndIncludedVarInfo();
