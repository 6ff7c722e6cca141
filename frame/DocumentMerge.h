// Merge: the equations of another file inserted into the open document.
#pragma once

#include <cstdint>
#include <filesystem>

// Inserts the equations of File at Position of the Equations text (outside
// the text: at its start) and marks the document changed. A merged text
// ends with a line break so that it never runs into the line it lands on.
// Errors through ErrCode.
void MergeDocument(const std::filesystem::path& file, int32_t position);
