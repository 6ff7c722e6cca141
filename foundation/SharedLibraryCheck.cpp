#include "foundation/SharedLibraryCheck.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <unordered_map>
#include <utility>
#include <system_error>
#include <vector>

#include "foundation/Sha256.h"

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
constexpr uint32_t kDynamicSegment = 2;  // PT_DYNAMIC
constexpr uint32_t kRelroSegment = 0x6474E552;  // PT_GNU_RELRO: written once, then read-only
constexpr uint32_t kExecutable = 1;      // PF_X
constexpr uint32_t kWritable = 2;        // PF_W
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
  size_t pFlagsField, pOffsetField, pAddressField, pFileSizeField, pMemSizeField;
  size_t sectionHeaderSize;
  size_t shTypeField, shOffsetField, shSizeField;
  size_t wordSize;  // of addresses and offsets
};

constexpr ElfLayoutRec kElf64 = {64, 32, 40, 54, 56, 58, 60, 56, 4, 8, 16, 32, 40, 64, 4, 24, 32, 8};
constexpr ElfLayoutRec kElf32 = {52, 28, 32, 42, 44, 46, 48, 32, 24, 4, 8, 16, 20, 40, 4, 16, 20, 4};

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

// A loadable segment, or the part of one that is written only while the
// library is relocated.
struct SegmentRec {
  uint64_t offset, address, fileBytes, memoryBytes;
  uint32_t flags;
};

// Dynamic tags the loader acts on while it maps and relocates a library.
enum DynamicTag : uint64_t {
  kDtNull = 0, kDtNeeded = 1, kDtPltRelSize = 2, kDtHash = 4, kDtStrTab = 5, kDtSymTab = 6, kDtRela = 7,
  kDtRelaSize = 8, kDtRelaEntry = 9, kDtStrSize = 10, kDtSymEntry = 11, kDtInit = 12, kDtFini = 13,
  kDtSoName = 14, kDtRPath = 15, kDtRel = 17, kDtRelSize = 18, kDtRelEntry = 19, kDtPltRel = 20,
  kDtTextRel = 22, kDtJmpRel = 23, kDtInitArray = 25, kDtFiniArray = 26, kDtInitArraySize = 27,
  kDtFiniArraySize = 28, kDtRunPath = 29, kDtFlags = 30, kDtPreinitArray = 32, kDtPreinitArraySize = 33,
  kDtRelrSize = 35, kDtRelr = 36, kDtRelrEntry = 37, kDtGnuHash = 0x6FFFFEF5, kDtVerSym = 0x6FFFFFF0,
  kDtVerDef = 0x6FFFFFFC, kDtVerNeed = 0x6FFFFFFE,
};
constexpr uint64_t kTextRelFlag = 4;  // DF_TEXTREL in DT_FLAGS

// The loader reads the dynamic section and the tables it names at the
// library's load address plus their addresses, and writes each relocation's
// word there too. Nothing stops an address from pointing past the library:
// whether that lands on memory of the program's own depends on where the
// library was mapped, which differs between the probe's child and the
// program, so the probe cannot vouch for it. Each table must lie in the file
// bytes of a loadable segment and each relocation must write into a segment
// that is written while the library is relocated.
class DynamicTablesCheck {
 public:
  DynamicTablesCheck(const ElfLayoutRec& elf, const LibraryBytesReader& read, std::vector<SegmentRec> loads,
                     std::vector<SegmentRec> relros)
      : elf_(elf), read_(read), loads_(std::move(loads)), relros_(std::move(relros)) {}

  // Whether the dynamic section at Address, of Bytes bytes, and what it
  // names are sound.
  bool Sound(uint64_t address, uint64_t bytes) {
    std::vector<uint8_t> dynamic;
    if (!ReadAt(address, bytes, dynamic)) return false;
    const size_t entryBytes = 2 * elf_.wordSize;
    std::vector<uint64_t> strings;
    bool ended = false;
    for (size_t at = 0; at + entryBytes <= dynamic.size() && !ended; at += entryBytes) {
      const uint64_t tag = Field(dynamic.data() + at, elf_.wordSize);
      const uint64_t value = Field(dynamic.data() + at + elf_.wordSize, elf_.wordSize);
      if (tag == kDtNull) ended = true;
      // The loader keeps the last of each tag; names may come more than once.
      if (tag == kDtNeeded || tag == kDtSoName || tag == kDtRPath || tag == kDtRunPath) strings.push_back(value);
      tags_.insert_or_assign(tag, value);
    }
    // The loader reads on until the end mark, wherever that is.
    if (!ended) return false;
    return StringsSound(strings) && SymbolsSound() && VersionsSound() && StartAndEndSound() &&
           RelocationsSound(kDtRela, kDtRelaSize, kDtRelaEntry, 3 * elf_.wordSize) &&
           RelocationsSound(kDtRel, kDtRelSize, kDtRelEntry, 2 * elf_.wordSize) && PltRelocationsSound() &&
           RelativeWordsSound();
  }

 private:
  bool Has(uint64_t tag) const { return tags_.contains(tag); }
  uint64_t Tag(uint64_t tag) const { return Has(tag) ? tags_.at(tag) : 0; }

  // The file offset of Length bytes at Address, all in one segment's file
  // bytes.
  std::optional<uint64_t> FileOffset(uint64_t address, uint64_t length) const {
    for (const SegmentRec& segment : loads_) {
      if (address >= segment.address && Inside(address - segment.address, length, segment.fileBytes))
        return segment.offset + (address - segment.address);
    }
    return std::nullopt;
  }

  bool ReadAt(uint64_t address, uint64_t length, std::vector<uint8_t>& out) const {
    const std::optional<uint64_t> offset = FileOffset(address, length);
    if (!offset) return false;
    out.resize(length);
    return length == 0 || read_(*offset, length, out.data());
  }

  // Whether the word at Address lies in memory the loader may write.
  bool Writable(uint64_t address) const {
    const auto within = [this, address](const SegmentRec& segment) {
      return address >= segment.address && Inside(address - segment.address, elf_.wordSize, segment.memoryBytes);
    };
    // A library with relocations in its code has every segment made
    // writable while it is relocated.
    const bool textRelocations = Has(kDtTextRel) || (Tag(kDtFlags) & kTextRelFlag) != 0;
    return std::any_of(loads_.begin(), loads_.end(),
                       [&](const SegmentRec& s) { return (textRelocations || (s.flags & kWritable) != 0) && within(s); }) ||
           std::any_of(relros_.begin(), relros_.end(), within);
  }

  // Names are read from the string table up to their end mark.
  bool StringsSound(const std::vector<uint64_t>& names) {
    if (!Has(kDtStrTab)) return names.empty();
    const uint64_t size = Tag(kDtStrSize);
    if (!ReadAt(Tag(kDtStrTab), size, strings_)) return false;
    if (!Has(kDtStrSize)) return names.empty() && FileOffset(Tag(kDtStrTab), 1).has_value();
    if (size == 0 || strings_.back() != 0) return false;
    return std::all_of(names.begin(), names.end(), [size](uint64_t name) { return name < size; });
  }

  // How many symbols the hash tables reach: a lookup reads no symbol past
  // them. A table whose buckets or chains point elsewhere is damaged.
  bool CountSymbols() {
    std::vector<uint8_t> table;
    if (Has(kDtHash)) {
      if (!ReadAt(Tag(kDtHash), 8, table)) return false;
      const uint64_t buckets = Field(table.data(), 4), chains = Field(table.data() + 4, 4);
      if (!ReadAt(Tag(kDtHash), (2 + buckets + chains) * 4, table)) return false;
      for (uint64_t i = 2; i < 2 + buckets + chains; ++i) {
        if (Field(table.data() + i * 4, 4) >= chains) return false;
      }
      symbols_ = std::max(symbols_, chains);
    }
    if (Has(kDtGnuHash)) {
      if (!ReadAt(Tag(kDtGnuHash), 16, table)) return false;
      const uint64_t buckets = Field(table.data(), 4), first = Field(table.data() + 4, 4);
      const uint64_t filterWords = Field(table.data() + 8, 4);
      // The filter is indexed through a mask of its size less one.
      if (filterWords == 0 || !std::has_single_bit(filterWords)) return false;
      const uint64_t bucketsAt = Tag(kDtGnuHash) + 16 + filterWords * elf_.wordSize;
      if (!ReadAt(bucketsAt, buckets * 4, table)) return false;
      uint64_t last = 0;
      for (uint64_t i = 0; i < buckets; ++i) last = std::max(last, Field(table.data() + i * 4, 4));
      uint64_t count = first;
      if (last != 0) {
        if (last < first) return false;
        // Chains run on until an entry with its lowest bit set; the one that
        // starts last ends last.
        const uint64_t chainsAt = bucketsAt + buckets * 4;
        uint8_t entry[4];
        for (uint64_t i = last;; ++i) {
          const std::optional<uint64_t> offset = FileOffset(chainsAt + (i - first) * 4, 4);
          if (!offset || !read_(*offset, 4, entry)) return false;
          if ((Field(entry, 4) & 1) != 0) {
            count = i + 1;
            break;
          }
        }
      }
      symbols_ = std::max(symbols_, count);
    }
    return true;
  }

  bool SymbolsSound() {
    const size_t symbolBytes = elf_.wordSize == 8 ? 24 : 16;
    if (Has(kDtSymEntry) && Tag(kDtSymEntry) != symbolBytes) return false;
    if (!CountSymbols()) return false;
    if (symbols_ == 0) return true;
    if (!Has(kDtSymTab) || !Has(kDtStrSize) || symbols_ > UINT64_MAX / symbolBytes) return false;
    std::vector<uint8_t> table;
    if (!ReadAt(Tag(kDtSymTab), symbols_ * symbolBytes, table)) return false;
    for (uint64_t i = 0; i < symbols_; ++i) {
      if (Field(table.data() + i * symbolBytes, 4) >= strings_.size()) return false;
    }
    return true;
  }

  // The version tables: chains of records, each with a chain of names, and
  // one version number for each symbol that indexes the versions the
  // records define or need.
  bool VersionsSound() const {
    uint64_t highest = 0;
    uint8_t record[20];
    const auto named = [this](uint64_t name) { return name < strings_.size(); };
    // Each record's and each name's next is relative and 0 ends its chain.
    const auto walk = [this, &record](uint64_t address, size_t bytes, size_t nextField, const auto& each) {
      for (;;) {
        const std::optional<uint64_t> offset = FileOffset(address, bytes);
        if (!offset || !read_(*offset, bytes, record) || !each(address)) return false;
        const uint64_t next = Field(record + nextField, 4);
        if (next == 0) return true;
        address += next;
      }
    };
    if (Has(kDtVerNeed) && !walk(Tag(kDtVerNeed), 16, 12, [&](uint64_t needed) {
          if (!named(Field(record + 4, 4))) return false;
          uint8_t keep[16];
          std::memcpy(keep, record, sizeof keep);
          const bool sound = walk(needed + Field(keep + 8, 4), 16, 12, [&](uint64_t) {
            highest = std::max<uint64_t>(highest, Field(record + 6, 2) & 0x7FFF);
            return named(Field(record + 8, 4));
          });
          std::memcpy(record, keep, sizeof keep);
          return sound;
        })) {
      return false;
    }
    if (Has(kDtVerDef) && !walk(Tag(kDtVerDef), 20, 16, [&](uint64_t defined) {
          highest = std::max<uint64_t>(highest, Field(record + 4, 2) & 0x7FFF);
          const std::optional<uint64_t> name = FileOffset(defined + Field(record + 12, 4), 8);
          uint8_t names[8];
          return name && read_(*name, 8, names) && named(Field(names, 4));
        })) {
      return false;
    }
    if (!Has(kDtVerSym) || symbols_ == 0) return true;
    std::vector<uint8_t> versions;
    if (!ReadAt(Tag(kDtVerSym), symbols_ * 2, versions)) return false;
    for (uint64_t i = 0; i < symbols_; ++i) {
      const uint64_t version = Field(versions.data() + i * 2, 2) & 0x7FFF;
      if (version != 0 && version > highest) return false;
    }
    return true;
  }

  // The loader calls the start and end routines and walks their lists.
  bool StartAndEndSound() const {
    for (const uint64_t routine : {kDtInit, kDtFini}) {
      if (Has(routine) && std::none_of(loads_.begin(), loads_.end(), [&](const SegmentRec& s) {
            return (s.flags & kExecutable) != 0 && Tag(routine) >= s.address &&
                   Tag(routine) - s.address < s.memoryBytes;
          })) {
        return false;
      }
    }
    for (const auto& [list, size] : {std::pair{kDtInitArray, kDtInitArraySize}, std::pair{kDtFiniArray, kDtFiniArraySize},
                                    std::pair{kDtPreinitArray, kDtPreinitArraySize}}) {
      if (Has(list) && !FileOffset(Tag(list), Tag(size))) return false;
    }
    return true;
  }

  // Relocations of EntryBytes bytes each (with or without an addend).
  bool EntriesSound(uint64_t address, uint64_t bytes, size_t entryBytes) const {
    std::vector<uint8_t> table;
    if (bytes == 0) return true;
    if (!ReadAt(address, bytes, table)) return false;
    const unsigned symbolShift = elf_.wordSize == 8 ? 32 : 8;
    const uint64_t typeMask = elf_.wordSize == 8 ? 0xFFFFFFFF : 0xFF;
    for (size_t at = 0; at + entryBytes <= table.size(); at += entryBytes) {
      const uint64_t target = Field(table.data() + at, elf_.wordSize);
      const uint64_t info = Field(table.data() + at + elf_.wordSize, elf_.wordSize);
      // A relocation of no type does nothing.
      if ((info & typeMask) == 0) continue;
      if (!Writable(target) || (info >> symbolShift) >= std::max<uint64_t>(symbols_, 1)) return false;
    }
    return true;
  }

  bool RelocationsSound(uint64_t table, uint64_t size, uint64_t entry, size_t entryBytes) const {
    if (!Has(table)) return true;
    if (Has(entry) && Tag(entry) != entryBytes) return false;
    return EntriesSound(Tag(table), Tag(size), entryBytes);
  }

  bool PltRelocationsSound() const {
    if (!Has(kDtJmpRel)) return true;
    const uint64_t kind = Has(kDtPltRel) ? Tag(kDtPltRel) : kDtRela;
    if (kind != kDtRela && kind != kDtRel) return false;
    return EntriesSound(Tag(kDtJmpRel), Tag(kDtPltRelSize), (kind == kDtRela ? 3 : 2) * elf_.wordSize);
  }

  // The packed relative relocations: an address, then bitmaps of the words
  // after it that are relocated too.
  bool RelativeWordsSound() const {
    if (!Has(kDtRelr)) return true;
    if (Has(kDtRelrEntry) && Tag(kDtRelrEntry) != elf_.wordSize) return false;
    std::vector<uint8_t> table;
    if (!ReadAt(Tag(kDtRelr), Tag(kDtRelrSize), table)) return false;
    const uint64_t word = elf_.wordSize;
    uint64_t next = 0;
    for (size_t at = 0; at + word <= table.size(); at += word) {
      const uint64_t entry = Field(table.data() + at, elf_.wordSize);
      if ((entry & 1) == 0) {
        if (!Writable(entry)) return false;
        next = entry + word;
        continue;
      }
      for (uint64_t bit = 1; bit < 8 * word; ++bit) {
        if (((entry >> bit) & 1) != 0 && !Writable(next + (bit - 1) * word)) return false;
      }
      next += (8 * word - 1) * word;
    }
    return true;
  }

  const ElfLayoutRec& elf_;
  const LibraryBytesReader& read_;
  std::vector<SegmentRec> loads_, relros_;
  std::unordered_map<uint64_t, uint64_t> tags_;
  std::vector<uint8_t> strings_;
  uint64_t symbols_ = 0;
};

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
  std::vector<SegmentRec> loads, relros, dynamics;
  for (uint64_t i = 0; i < phNum; ++i) {
    if (!read(phOff + i * phEntSize, elf.programHeaderSize, entry.data())) return kDamaged;
    const uint32_t type = static_cast<uint32_t>(Field(entry.data(), 4));
    const SegmentRec segment = {Field(entry.data() + elf.pOffsetField, elf.wordSize),
                                Field(entry.data() + elf.pAddressField, elf.wordSize),
                                Field(entry.data() + elf.pFileSizeField, elf.wordSize),
                                Field(entry.data() + elf.pMemSizeField, elf.wordSize),
                                static_cast<uint32_t>(Field(entry.data() + elf.pFlagsField, 4))};
    if (segment.fileBytes > 0 && !Inside(segment.offset, segment.fileBytes, fileSize)) return kDamaged;
    if (type == kLoadSegment && segment.fileBytes > segment.memoryBytes) return kDamaged;
    if (type == kLoadSegment) loads.push_back(segment);
    if (type == kRelroSegment) relros.push_back(segment);
    if (type == kDynamicSegment) dynamics.push_back(segment);
  }
  for (const SegmentRec& dynamic : dynamics) {
    DynamicTablesCheck tables(elf, read, loads, relros);
    if (!tables.Sound(dynamic.address, dynamic.fileBytes)) return kDamaged;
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
  // A FIFO would hold the reading below, and the loader after it, for ever.
  struct stat status {};
  if (::stat(file.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) return SharedLibraryFault::NotAFile;
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(file, error);
  if (error) return SharedLibraryFault::None;
  std::ifstream in(file, std::ios::binary);
  if (!in) return SharedLibraryFault::None;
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
    case SharedLibraryFault::NotAFile: return "(not a regular file)";
    case SharedLibraryFault::Crashed: return "(damaged library: loading it fails)";
    case SharedLibraryFault::Refused: return "(not a shared library)";
  }
  return {};
}

namespace {

// What the probe may say: the loader's reason, or what the loader printed
// before it gave up. More is cut off.
constexpr size_t kMostProbeOutput = 4096;
// The child's verdicts after the token.
constexpr char kProbePassed = 'P';
constexpr char kProbeRefused = 'R';
constexpr size_t kTokenBytes = 16;

// A token that only this probe knows, so that nothing the library does (an
// exit in a constructor with the very status the probe would use, a write
// into every descriptor) can pass for the child's verdict.
std::string ProbeToken() {
  uint8_t bytes[kTokenBytes] = {};
  size_t got = 0;
  while (got < sizeof bytes) {
    const ssize_t read = ::getrandom(bytes + got, sizeof bytes - got, 0);
    if (read <= 0 && errno == EINTR) continue;
    if (read <= 0) break;
    got += static_cast<size_t>(read);
  }
  if (got < sizeof bytes) {
    // Without the system's randomness the clock and the process still give
    // a token the library cannot know beforehand.
    const auto now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const uint64_t mixed = now ^ (static_cast<uint64_t>(::getpid()) << 32) ^ reinterpret_cast<uintptr_t>(&got);
    std::memcpy(bytes, &mixed, sizeof mixed);
    std::memcpy(bytes + sizeof mixed, &now, sizeof now);
  }
  return HexDigits(bytes);
}

// Writes the whole of Text; a failure ends nothing, the parent then finds no
// verdict.
void WriteVerdict(int verdict, const std::string& text) {
  size_t sent = 0;
  while (sent < text.size()) {
    const ssize_t wrote = ::write(verdict, text.data() + sent, text.size() - sent);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return;
    sent += static_cast<size_t>(wrote);
  }
}

// The child's side: it never returns. Report takes what the loader and the
// library print; Verdict only the token and the verdict after it.
[[noreturn]] void RunProbe(const std::filesystem::path& file, const LibraryExercise& exercise, int report,
                           int verdict, const std::string& token) {
  // The loader's own complaints ("Inconsistency detected by ld.so") and the
  // library's output go to the parent, not to the user's terminal.
  ::dup2(report, STDERR_FILENO);
  ::dup2(report, STDOUT_FILENO);
  // A fault ends the child as it would have ended ZOL, not in a handler of
  // the program's that assumes the program's state.
  for (const int fault : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP}) ::signal(fault, SIG_DFL);
  void* library = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* why = ::dlerror();
    WriteVerdict(verdict, token + kProbeRefused + (why != nullptr ? why : ""));
    _exit(0);
  }
  if (exercise) exercise(library);
  // The library's destructors run when ZOL lets it go; they are tried here
  // too. Nothing of the program's own runs at the child's end.
  ::dlclose(library);
  WriteVerdict(verdict, token + kProbePassed);
  _exit(0);
}

// A reason fits a message argument with its parentheses and the words
// around it.
constexpr size_t kMostReason = 80;

// The first line of Text, without the file's name where the loader put it
// in front, cut to a length a message can carry; empty when nothing is left.
std::string ProbeReason(std::string text, const std::filesystem::path& file) {
  text = text.substr(0, text.find('\n'));
  const std::string prefix = file.string() + ": ";
  if (text.rfind(prefix, 0) == 0) text.erase(0, prefix.size());
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.pop_back();
  if (text.size() > kMostReason) text = text.substr(0, kMostReason - 3) + "...";
  return text;
}

// Appends what Descriptor holds now, up to the most kept, without waiting.
void DrainPipe(int descriptor, std::string& into) {
  ::fcntl(descriptor, F_SETFL, O_NONBLOCK);
  for (char buffer[512]; into.size() < kMostProbeOutput;) {
    const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    into.append(buffer, static_cast<size_t>(got));
  }
}

void ClosePipe(const int (&ends)[2]) {
  ::close(ends[0]);
  ::close(ends[1]);
}

}  // namespace

SharedLibraryFault ProbeSharedLibrary(const std::filesystem::path& file, const LibraryExercise& exercise,
                                      std::string& reason, int seconds) {
  reason.clear();
  SharedLibraryFault fault = CheckSharedLibraryFile(file);
  if (fault != SharedLibraryFault::None) {
    reason = SharedLibraryFaultText(fault);
    return fault;
  }
  int outputEnds[2];
  int verdictEnds[2];
  if (::pipe2(outputEnds, O_CLOEXEC) != 0) {
    reason = "(" + std::string(std::strerror(errno)) + ")";
    return SharedLibraryFault::Refused;
  }
  if (::pipe2(verdictEnds, O_CLOEXEC) != 0) {
    reason = "(" + std::string(std::strerror(errno)) + ")";
    ClosePipe(outputEnds);
    return SharedLibraryFault::Refused;
  }
  const std::string token = ProbeToken();
  // What the program's streams hold is written once, not again by a child
  // that a library ends through exit.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) {
    reason = "(" + std::string(std::strerror(errno)) + ")";
    ClosePipe(outputEnds);
    ClosePipe(verdictEnds);
    return SharedLibraryFault::Refused;
  }
  if (child == 0) {
    ::close(outputEnds[0]);
    ::close(verdictEnds[0]);
    RunProbe(file, exercise, outputEnds[1], verdictEnds[1], token);
  }
  ::close(outputEnds[1]);
  ::close(verdictEnds[1]);

  // The child's exit is waited for, not the end of its output: a library
  // that started a process of its own may keep the pipes open. The verdict
  // is a few bytes and waits in its pipe.
  std::string output;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  bool ended = false;
  while (!ended) {
    pollfd wait{outputEnds[0], POLLIN, 0};
    ::poll(&wait, 1, 20);
    if ((wait.revents & POLLIN) != 0) {
      char buffer[512];
      const ssize_t got = ::read(outputEnds[0], buffer, sizeof buffer);
      if (got > 0 && output.size() < kMostProbeOutput) output.append(buffer, static_cast<size_t>(got));
    }
    const pid_t done = ::waitpid(child, &status, WNOHANG);
    if (done == child || (done < 0 && errno != EINTR)) {
      ended = true;
    } else if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
      ::close(outputEnds[0]);
      ::close(verdictEnds[0]);
      reason = "(damaged library: loading it did not end in time)";
      return SharedLibraryFault::Crashed;
    }
  }
  // What the child wrote just before it ended.
  DrainPipe(outputEnds[0], output);
  ::close(outputEnds[0]);
  std::string verdict;
  DrainPipe(verdictEnds[0], verdict);
  ::close(verdictEnds[0]);

  // Only the child's own last words count, and only from a child that ended
  // by itself: whatever the library wrote before them does not.
  const size_t said = verdict.rfind(token);
  const bool spoke = said != std::string::npos && said + token.size() < verdict.size() && WIFEXITED(status) &&
                     WEXITSTATUS(status) == 0;
  const char word = spoke ? verdict[said + token.size()] : 0;
  if (word == kProbePassed && said + token.size() + 1 == verdict.size()) return SharedLibraryFault::None;
  if (word == kProbeRefused) {
    const std::string why = ProbeReason(verdict.substr(said + token.size() + 1), file);
    reason = why.empty() ? SharedLibraryFaultText(SharedLibraryFault::Refused) : "(" + why + ")";
    return SharedLibraryFault::Refused;
  }
  // The loader stopped on an inconsistency, a signal ended the child, or the
  // library ended it before the verdict.
  const std::string printed = ProbeReason(output, file);
  if (WIFSIGNALED(status)) {
    const char* name = ::strsignal(WTERMSIG(status));
    reason = "(damaged library: loading it ends with " + std::string(name != nullptr ? name : "a signal") + ")";
  } else if (!printed.empty()) {
    reason = "(damaged library: " + printed + ")";
  } else if (WIFEXITED(status)) {
    reason = "(loading it ends the program with status " + std::to_string(WEXITSTATUS(status)) + ")";
  } else {
    reason = SharedLibraryFaultText(SharedLibraryFault::Crashed);
  }
  return SharedLibraryFault::Crashed;
}
