#include "platform/SharedLibraryCheck.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

namespace {

constexpr SharedLibraryFault kDamaged = SharedLibraryFault::Damaged;
constexpr SharedLibraryFault kForeign = SharedLibraryFault::Foreign;

constexpr uint8_t kClass32 = 1;
constexpr uint8_t kClass64 = 2;
constexpr uint8_t kLittleEndian = 1;
constexpr uint8_t kBigEndian = 2;
constexpr uint16_t kSharedObject = 3;  // e_type ET_DYN
constexpr uint16_t kManySegments = 0xFFFF;  // PN_XNUM: a count kept elsewhere
constexpr uint32_t kLoadSegment = 1;     // PT_LOAD
constexpr uint32_t kNoBitsSection = 8;   // SHT_NOBITS: takes no room in the file

// The machine the program itself was built for (e_machine); 0 where it is
// not known here, and then any machine is left to the loader.
constexpr uint16_t HostMachine() {
#if defined(__x86_64__)
  return 62;
#elif defined(__aarch64__)
  return 183;
#elif defined(__i386__)
  return 3;
#elif defined(__arm__)
  return 40;
#elif defined(__riscv)
  return 243;
#elif defined(__powerpc64__)
  return 21;
#else
  return 0;
#endif
}

constexpr uint8_t kHostClass = sizeof(void*) == 8 ? kClass64 : kClass32;
constexpr uint8_t kHostByteOrder = std::endian::native == std::endian::little ? kLittleEndian : kBigEndian;

// The field layout of one ELF class: offsets in the file header, in a
// program header and in a section header, and the widths of offsets.
struct ElfLayoutRec {
  size_t headerSize;
  size_t phOffField, shOffField, phEntSizeField, phNumField, shEntSizeField, shNumField;
  size_t programHeaderSize;
  size_t pOffsetField, pFileSizeField, pMemSizeField;
  size_t sectionHeaderSize;
  size_t shTypeField, shOffsetField, shSizeField;
  size_t wordSize;  // of addresses and offsets
};

constexpr ElfLayoutRec kElf64 = {64, 32, 40, 54, 56, 58, 60, 56, 8, 32, 40, 64, 4, 24, 32, 8};
constexpr ElfLayoutRec kElf32 = {52, 28, 32, 42, 44, 46, 48, 32, 4, 16, 20, 40, 4, 16, 20, 4};

// Fields in the host's byte order, which the header has been checked to use.
uint64_t Field(const uint8_t* bytes, size_t width) {
  if (width == 2) {
    uint16_t value;
    std::memcpy(&value, bytes, 2);
    return value;
  }
  if (width == 4) {
    uint32_t value;
    std::memcpy(&value, bytes, 4);
    return value;
  }
  uint64_t value;
  std::memcpy(&value, bytes, 8);
  return value;
}

// Whether Length bytes at Offset lie inside a file of Size bytes, without
// overflowing.
bool Inside(uint64_t offset, uint64_t length, uint64_t size) { return offset <= size && length <= size - offset; }

// Whether Count entries of EntrySize bytes at Offset lie inside the file.
bool TableInside(uint64_t offset, uint64_t count, uint64_t entrySize, uint64_t size) {
  if (count == 0) return true;
  if (entrySize != 0 && count > size / entrySize) return false;
  return Inside(offset, count * entrySize, size);
}

}  // namespace

SharedLibraryFault CheckSharedLibrary(uint64_t fileSize, const LibraryBytesReader& read) {
  uint8_t header[64] = {};
  if (fileSize < 4 || !read(0, 4, header) || std::memcmp(header, "\x7F" "ELF", 4) != 0) {
    return SharedLibraryFault::None;
  }
  if (fileSize < 7 || !read(0, 7, header)) return kDamaged;
  if (header[4] != kHostClass || header[5] != kHostByteOrder) return kForeign;
  const ElfLayoutRec& elf = kHostClass == kClass64 ? kElf64 : kElf32;
  if (fileSize < elf.headerSize || !read(0, elf.headerSize, header)) return kDamaged;
  const uint64_t kind = Field(header + 16, 2);
  const uint64_t machine = Field(header + 18, 2);
  if (kind != kSharedObject || (HostMachine() != 0 && machine != HostMachine())) return kForeign;

  const uint64_t phOff = Field(header + elf.phOffField, elf.wordSize);
  const uint64_t phNum = Field(header + elf.phNumField, 2);
  const uint64_t phEntSize = Field(header + elf.phEntSizeField, 2);
  const uint64_t shOff = Field(header + elf.shOffField, elf.wordSize);
  uint64_t shNum = Field(header + elf.shNumField, 2);
  const uint64_t shEntSize = Field(header + elf.shEntSizeField, 2);

  if (phNum == kManySegments || (phNum > 0 && phEntSize != elf.programHeaderSize)) return kDamaged;
  if (!TableInside(phOff, phNum, phEntSize, fileSize)) return kDamaged;
  std::vector<uint8_t> entry(std::max(elf.programHeaderSize, elf.sectionHeaderSize));
  for (uint64_t i = 0; i < phNum; ++i) {
    if (!read(phOff + i * phEntSize, elf.programHeaderSize, entry.data())) return kDamaged;
    const uint32_t type = static_cast<uint32_t>(Field(entry.data(), 4));
    const uint64_t offset = Field(entry.data() + elf.pOffsetField, elf.wordSize);
    const uint64_t fileBytes = Field(entry.data() + elf.pFileSizeField, elf.wordSize);
    const uint64_t memoryBytes = Field(entry.data() + elf.pMemSizeField, elf.wordSize);
    if (fileBytes > 0 && !Inside(offset, fileBytes, fileSize)) return kDamaged;
    if (type == kLoadSegment && fileBytes > memoryBytes) return kDamaged;
  }

  // No section table at all is allowed; a count of 0 with a table present
  // keeps the real count in the first entry's size.
  if (shOff == 0 && shNum == 0) return SharedLibraryFault::None;
  if (shEntSize != elf.sectionHeaderSize) return kDamaged;
  if (shNum == 0) {
    if (!Inside(shOff, shEntSize, fileSize) || !read(shOff, elf.sectionHeaderSize, entry.data())) return kDamaged;
    shNum = Field(entry.data() + elf.shSizeField, elf.wordSize);
  }
  if (!TableInside(shOff, shNum, shEntSize, fileSize)) return kDamaged;
  for (uint64_t i = 0; i < shNum; ++i) {
    if (!read(shOff + i * shEntSize, elf.sectionHeaderSize, entry.data())) return kDamaged;
    const uint32_t type = static_cast<uint32_t>(Field(entry.data() + elf.shTypeField, 4));
    const uint64_t offset = Field(entry.data() + elf.shOffsetField, elf.wordSize);
    const uint64_t bytes = Field(entry.data() + elf.shSizeField, elf.wordSize);
    if (type != kNoBitsSection && bytes > 0 && !Inside(offset, bytes, fileSize)) return kDamaged;
  }
  return SharedLibraryFault::None;
}

SharedLibraryFault CheckSharedLibrary(std::string_view image) {
  return CheckSharedLibrary(image.size(), [image](uint64_t offset, size_t size, uint8_t* out) {
    if (!Inside(offset, size, image.size())) return false;
    std::memcpy(out, image.data() + offset, size);
    return true;
  });
}

SharedLibraryFault CheckSharedLibraryFile(const std::filesystem::path& file) {
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(file, error);
  std::ifstream in(file, std::ios::binary);
  if (error || !in) return SharedLibraryFault::None;
  return CheckSharedLibrary(size, [&in, size](uint64_t offset, size_t bytes, uint8_t* out) {
    if (!Inside(offset, bytes, size)) return false;
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    return static_cast<bool>(in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(bytes)));
  });
}

std::string SharedLibraryFaultText(SharedLibraryFault fault) {
  switch (fault) {
    case SharedLibraryFault::None: return {};
    case SharedLibraryFault::Foreign: return "(not a shared library for this system)";
    case SharedLibraryFault::Damaged: return "(truncated or damaged file)";
  }
  return {};
}
