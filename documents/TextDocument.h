// Equations kept as a plain text file. The file begins with the directive
// "{$DS" + decimal separator + "}" that names the decimal convention it was
// written in, directly followed by the equations text and a NUL byte; a file
// without the directive was written with the decimal point.
#pragma once

#include <filesystem>
#include <string>

#include "foundation/ShortStrings.h"
#include "foundation/TextFiles.h"

// Makes "too long for the editor" (399) the pending error.
void RaiseTextTooLarge();

// Writes Text (ZOL text, lines ending in CR LF) under the current decimal
// convention. A failure is shown as an input/output error (in a silent run it
// becomes the pending error instead); false then.
bool SaveTextFile(const std::filesystem::path& file, const std::string& text);

// Reads the equations of a text file into Text, converted to the current
// decimal convention, lines ending in CR LF; SourceDecimalSeparator becomes
// the file's separator. A file larger than the editor takes is refused before
// it is read. A text holding NUL bytes or characters that ZOL text cannot
// keep is refused, naming its first such line. False with the pending error
// set (374 missing file, 368 unreadable, 399 too long for the editor, 1102
// such characters).
bool LoadTextFile(const std::filesystem::path& file, std::string& text);
// The same for the Bytes of a text file that File names (a program file
// that carries the text).
bool LoadTextBytes(std::string bytes, const std::filesystem::path& file, std::string& text);
