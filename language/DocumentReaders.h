// The documents' readers that the compiler uses: an equation library that a
// $INCLUDE names, and the bytes a distributable program carries in its own
// file. Their formats belong to the documents, which sit above the compiler
// and install the readers at start-up. Until then the stand-ins read an
// included file as plain text and none of a distributable program's own bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

struct DocumentReadersRec {
  // When Content holds an equation library, replaces it by the library's
  // equations, sets Separator to the decimal separator they are written
  // with, applies the stored variables of its modules and sets Library;
  // false, with the failure raised for File, when the library cannot be
  // decoded. Any other content stays as it is, a text file's bytes, and
  // Library is cleared.
  std::function<bool(std::string& content, const std::filesystem::path& file, bool& library, char& separator)>
      ReadIncludedLibrary = [](std::string&, const std::filesystem::path&, bool& library, char&) {
        library = false;
        return true;
      };
  // Reads Length bytes at Position of the running program's file.
  std::function<bool(int64_t position, int64_t length, std::string& bytes)> ReadProgramBytes =
      [](int64_t, int64_t, std::string&) { return false; };
};
inline DocumentReadersRec DocumentReaders;
