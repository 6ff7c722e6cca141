// The look at a shared library that comes before the system's loader gets
// it. The loader maps the file's segments where its headers say and touches
// them at once: a truncated or damaged file ends the program inside the
// loader, with nothing to catch. A file that is not an ELF file at all is left
// to the loader, which refuses it on its own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// Reads Size bytes at Offset into Out; false when the file has fewer.
using LibraryBytesReader = std::function<bool(uint64_t offset, size_t size, uint8_t* out)>;

enum class SharedLibraryFault {
  None,     // the loader may try (it refuses what is no ELF file itself)
  Foreign,  // an ELF file of another class, byte order, kind or machine
  Damaged,  // a header table or a segment lies (in part) beyond the end
};

// The fault of a file of FileSize bytes that Read reads.
SharedLibraryFault CheckSharedLibrary(uint64_t fileSize, const LibraryBytesReader& read);
// The same for the bytes of a whole file.
SharedLibraryFault CheckSharedLibrary(std::string_view image);
// The same for a file; None when it cannot be opened (the loader says why).
SharedLibraryFault CheckSharedLibraryFile(const std::filesystem::path& file);

// The reason given for a fault where the loader's reasons are given; empty
// for None.
std::string SharedLibraryFaultText(SharedLibraryFault fault);
