// Merge: the equations of another file inserted into the open document.
#pragma once

#include <cstdint>
#include <filesystem>

// Inserts only the equations of File (a document, library, export or text
// file, converted to the current decimal separator) at Position of the Equations text (outside
// the text: at its start) and marks the document changed. A merged text
// ends with a line break so that it never runs into the line it lands on.
// Nothing else of the file is taken. A text that the editor could not hold
// gives 399 and inserts nothing. A document written by a newer version is
// merged on the terms an open reads it. Errors through ErrCode; false when
// nothing was inserted (with no error when the user declined the newer
// version's document).
bool MergeDocument(const std::filesystem::path& file, int32_t position);
