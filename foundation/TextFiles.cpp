#include "foundation/TextFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "foundation/AtomicFile.h"
#include "foundation/BinaryIO.h"

namespace {

// The characters of the bytes 0x80 to 0x9F. The five bytes that Windows-1252
// leaves undefined map to the control characters of the same number, as the
// platform converters do, so that every byte survives a round trip.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// A character of a path that Windows-1252 lacks travels through ZOL text as
// this byte (one the code page leaves undefined) and six upper-case hex
// digits of its code point; a byte of the path that is no UTF-8 at all as
// the code point 0xDC00 + the byte. Where the text leaves ZOL again, for the
// file system or for the screen, the character comes back: a message or a
// caption naming a folder in Greek shows the Greek, and the path it came
// from is found again.
constexpr char kPathEscape = '\x81';
constexpr size_t kPathEscapeLength = 7;
constexpr char32_t kRawByteBase = 0xDC00;

void AppendPathEscape(std::string& out, char32_t c) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out.push_back(kPathEscape);
  for (int shift = 20; shift >= 0; shift -= 4) out.push_back(kHex[(c >> shift) & 0xF]);
}

// The character of the escape at Text[I], if one stands there whole.
bool ReadPathEscape(std::string_view text, size_t i, char32_t& c) {
  if (text[i] != kPathEscape || i + kPathEscapeLength > text.size()) return false;
  c = 0;
  for (size_t k = 1; k < kPathEscapeLength; ++k) {
    const char h = text[i + k];
    const int digit = h >= '0' && h <= '9' ? h - '0' : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                       : h >= 'a' && h <= 'f' ? h - 'a' + 10 : -1;
    if (digit < 0) return false;
    c = c * 16 + static_cast<char32_t>(digit);
  }
  return c >= 0x80 && c <= 0x10FFFF;
}

bool IsRawByte(char32_t c) { return c >= kRawByteBase + 0x80 && c <= kRawByteBase + 0xFF; }

// Decodes the character at Bytes[I] and moves I past it; false when the
// bytes there are not a well-formed character.
bool NextUtf8(std::string_view bytes, size_t& i, char32_t& c) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
  const unsigned char lead = byte(i);
  size_t length = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    c = lead;
    ++i;
    return true;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, minimum = 0x80, c = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, minimum = 0x800, c = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, minimum = 0x10000, c = lead & 0x07;
  } else {
    return false;
  }
  if (i + length > bytes.size()) return false;
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return false;
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
  i += length;
  return true;
}

int32_t LastIOResult() { return IOResultFromErrno(errno); }

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  char32_t c = 0;
  for (size_t i = 0; i < bytes.size();) {
    if (!NextUtf8(bytes, i, c)) return false;
  }
  return true;
}

char32_t Windows1252CodePoint(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : byte;
}

std::string Windows1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = 0;
    if (ReadPathEscape(text, i, c)) {
      // A byte that was no character shows as the replacement character.
      AppendUtf8(out, IsRawByte(c) ? 0xFFFD : c);
      i += kPathEscapeLength - 1;
      continue;
    }
    AppendUtf8(out, Windows1252CodePoint(static_cast<unsigned char>(text[i])));
  }
  return out;
}

std::string Utf8ToWindows1252(std::string_view utf8, bool* lossless) {
  std::string out;
  out.reserve(utf8.size());
  bool exact = true;
  char32_t c = 0;
  for (size_t i = 0; i < utf8.size();) {
    if (!NextUtf8(utf8, i, c)) {
      ++i;
      c = U'?';
      exact = false;
    }
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    size_t k = 0;
    while (k < kHighControls.size() && kHighControls[k] != c) ++k;
    if (k < kHighControls.size()) {
      out.push_back(static_cast<char>(0x80 + k));
    } else {
      out.push_back('?');
      exact = false;
    }
  }
  if (lossless != nullptr) *lossless = exact;
  return out;
}

std::string DecodeTextFileBytes(std::string_view bytes) {
  if (!IsValidUtf8(bytes)) return std::string(bytes);
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  return Utf8ToWindows1252(bytes);
}

int32_t FirstUnkeptLine(std::string_view bytes) {
  const bool utf8 = IsValidUtf8(bytes);
  int32_t line = 1;
  for (size_t i = 0; i < bytes.size();) {
    const size_t start = i;
    char32_t c = static_cast<unsigned char>(bytes[i]);
    if (utf8) {
      NextUtf8(bytes, i, c);
    } else {
      ++i;
    }
    if (c == 0) return line;
    // The byte-order mark at the start is no character of the text.
    if (utf8 && c >= 0x80 && !(c == 0xFEFF && start == 0)) {
      bool kept = false;
      Utf8ToWindows1252(bytes.substr(start, i - start), &kept);
      if (!kept) return line;
    }
    if (c == '\n' || (c == '\r' && (i >= bytes.size() || bytes[i] != '\n'))) ++line;
  }
  return 0;
}

std::string ZolTextFromPath(const std::filesystem::path& path) {
  const std::string bytes = path.string();
  std::string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    const size_t start = i;
    char32_t c = 0;
    if (!NextUtf8(bytes, i, c)) {
      i = start + 1;
      AppendPathEscape(out, kRawByteBase + static_cast<unsigned char>(bytes[start]));
      continue;
    }
    bool kept = false;
    const std::string single = Utf8ToWindows1252(std::string_view(bytes).substr(start, i - start), &kept);
    // The escape's own byte stands for no character of a path.
    if (kept && single[0] != kPathEscape) out += single;
    else AppendPathEscape(out, c);
  }
  return out;
}

std::filesystem::path PathFromZolText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = 0;
    if (ReadPathEscape(text, i, c)) {
      if (IsRawByte(c)) out.push_back(static_cast<char>(c - kRawByteBase));
      else AppendUtf8(out, c);
      i += kPathEscapeLength - 1;
      continue;
    }
    AppendUtf8(out, Windows1252CodePoint(static_cast<unsigned char>(text[i])));
  }
  return std::filesystem::path(out);
}

int OpenRegularFile(const std::filesystem::path& file, int32_t& ioCode) {
  // Opening some devices acts on them already; the look before it spares
  // them, the one after it holds for what was opened. Without O_NONBLOCK the
  // open of a FIFO waits for a writer.
  struct stat named {};
  if (::stat(file.c_str(), &named) == 0 && !S_ISREG(named.st_mode)) {
    ioCode = kIONotAFile;
    return -1;
  }
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) {
    ioCode = errno == ENXIO ? kIONotAFile : LastIOResult();
    return -1;
  }
  struct stat status {};
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    ioCode = kIONotAFile;
    ::close(descriptor);
    return -1;
  }
  return descriptor;
}

std::FILE* OpenRegularFileStream(const std::filesystem::path& file, int32_t& ioCode) {
  const int descriptor = OpenRegularFile(file, ioCode);
  if (descriptor < 0) return nullptr;
  std::FILE* stream = ::fdopen(descriptor, "rb");
  if (stream == nullptr) {
    ioCode = LastIOResult();
    ::close(descriptor);
  }
  return stream;
}

namespace {

// Reads up to MaxBytes from Descriptor to its end; false with IoCode.
bool ReadToEnd(int descriptor, std::string& bytes, int32_t& ioCode, size_t maxBytes, bool refuseMore) {
  bytes.clear();
  std::array<char, 65536> buffer{};
  for (;;) {
    const size_t wanted = refuseMore ? buffer.size() : std::min(buffer.size(), maxBytes - bytes.size());
    if (wanted == 0) return true;
    const ssize_t got = ::read(descriptor, buffer.data(), wanted);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ioCode = LastIOResult();
      return false;
    }
    if (got == 0) return true;
    if (bytes.size() + static_cast<size_t>(got) > maxBytes) {
      ioCode = kIOFileTooLarge;
      return false;
    }
    bytes.append(buffer.data(), static_cast<size_t>(got));
  }
}

}  // namespace

bool ReadFileHead(const std::filesystem::path& file, size_t count, std::string& bytes, int32_t& ioCode) {
  const int descriptor = OpenRegularFile(file, ioCode);
  if (descriptor < 0) return false;
  const bool read = ReadToEnd(descriptor, bytes, ioCode, count, false);
  ::close(descriptor);
  return read;
}

bool ReadFileBytes(const std::filesystem::path& file, std::string& bytes, int32_t& ioCode, size_t maxBytes) {
  const int descriptor = OpenRegularFile(file, ioCode);
  if (descriptor < 0) return false;
  struct stat status {};
  ::fstat(descriptor, &status);
  if (static_cast<unsigned long long>(status.st_size) > maxBytes) {
    ioCode = kIOFileTooLarge;
    ::close(descriptor);
    return false;
  }
  // The size may change while the file is read, so the limit holds for the
  // reading too.
  const bool read = ReadToEnd(descriptor, bytes, ioCode, maxBytes, true);
  ::close(descriptor);
  return read;
}

bool ReadTextFile(const std::filesystem::path& file, std::string& text, int32_t& ioCode, size_t maxBytes) {
  std::string bytes;
  if (!ReadFileBytes(file, bytes, ioCode, maxBytes)) return false;
  text = DecodeTextFileBytes(bytes);
  return true;
}

bool WriteTextFile(const std::filesystem::path& file, std::string_view text, int32_t& ioCode) {
  return WriteFileAtomically(file, Windows1252ToUtf8(text), ioCode);
}

bool AppendTextFile(const std::filesystem::path& file, std::string_view text, int32_t& ioCode) {
  // The old content is written again with the new, so that a failure part-way
  // leaves the file as it was rather than with half a line at its end.
  return AppendFileAtomically(file, Windows1252ToUtf8(text), ioCode);
}

std::vector<std::string> SplitTextLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string WithCrLfLineEnds(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      out += "\r\n";
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}
