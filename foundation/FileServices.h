// Small services around files and the desktop: the clipboard, a file's time
// stamp, and opening a document or running a program.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "foundation/TextFiles.h"

// Puts Text on the clipboard as plain text; false for an empty text.
bool CopyTextToClipboard(std::string_view text);

// The last-write time of file Name as a date-time (days since 30 December
// 1899, local time; the fraction is the time of day), or 0 when the file
// cannot be opened for writing: missing, read-only or locked.
double FileDateTime(const std::filesystem::path& name);
template <TextNotPath Text>
double FileDateTime(const Text&) = delete;

// Opens document Name with the desktop's program for its kind, or runs Name
// as a program and waits for it to end. Programs are names ending in ".EXE"
// and executable files; a document the desktop cannot open is tried as a
// program too. A program that cannot be started is reported in an error box:
// message 374 when the file does not exist, else 635. ErrCode is not set.
void ExecuteFile(const std::string& name);
