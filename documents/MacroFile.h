// Macro files: plain text files of macro lines, one command a line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The lines of macro file File, without their line ends. A file larger than
// the macro window takes is refused before it is read. False with the
// input/output error number in IoCode (kIOFileTooLarge for such a file).
// Unkept, when given, marks each line that holds what ZOL text cannot keep
// (a NUL byte, or a character that Windows-1252 lacks): run as read, such a
// line would name other files than the ones written.
bool ReadMacroFile(const std::filesystem::path& file, std::vector<std::string>& lines, int32_t& ioCode,
                   std::vector<bool>* unkept = nullptr);

// Makes the failure of ReadMacroFile with IoCode the pending error.
void RaiseMacroFileError(const std::filesystem::path& file, int32_t ioCode);
