// Binary lookup files (.LKT) as the tables reach them. Their layout is the
// documents' table section, so the documents, which sit above the tables,
// install the readers at start-up. Until then the stand-ins read and write no
// such file and raise the lookup-file error.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "language/TableServices.h"

class TableStore;

struct BinaryLookupFilesRec {
  // Reads File's columns into Record; false with the pending error.
  std::function<bool(const std::filesystem::path& file, LookupFileRecord& record)> ReadColumns =
      [](const std::filesystem::path&, LookupFileRecord&) {
        ErrCode = kMsgLookupFileError;
        return false;
      };
  // Reads File into a new Lookup table; nullptr with the pending error.
  std::function<TableStore*(const std::filesystem::path& file)> OpenAsTable =
      [](const std::filesystem::path&) -> TableStore* {
    ErrCode = kMsgLookupFileError;
    return nullptr;
  };
  // The file's bytes of the shown Lookup table; false with the pending error.
  std::function<bool(std::string& bytes)> ShownTableBytes = [](std::string&) {
    ErrCode = kMsgLookupFileError;
    return false;
  };
};
inline BinaryLookupFilesRec BinaryLookupFiles;
