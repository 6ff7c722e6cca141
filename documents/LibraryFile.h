// Library files (.LIB): the equations that define routines with the stored
// variable information of each module. A 31-byte header "$SB1-" (then ','
// for a decimal comma), the mode letter, the version and a CR; the equations
// text as a document holds it; the routine modules.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "documents/DocumentCodec.h"

constexpr size_t kLibraryHeaderBytes = 31;

struct LibraryImageRec {
  DocumentHeaderRec header;  // decimalComma and version; the mode letter is only carried
  std::string text;          // as stored, without the closing NUL
  std::vector<ModuleImageRec> modules;
};

// Bytes begin with a library header.
bool IsLibraryBytes(std::string_view bytes);

// The whole library; false with Failure set when it is damaged. Modules are
// read from version 4.6 on (a version text that is no number is above it).
bool DecodeLibrary(std::string_view bytes, LibraryImageRec& library, DocumentFailureRec& failure);
std::string EncodeLibrary(const LibraryImageRec& library);

// The equations text of File (a library, or a text file) converted to the
// current decimal separator, with the library's modules. False with the
// pending error set when the file cannot be read or is damaged.
bool ReadLibraryFile(const std::filesystem::path& file, std::string& text, std::vector<ModuleImageRec>& modules);

// The document defines modules of its own: a .LIB save writes a library.
bool DocumentHasModules();

// Writes Text (the equations) and the open problem's modules as a library file; false
// with the error reported (pending in a silent run).
bool SaveLibraryFile(const std::filesystem::path& file, const std::string& text);
