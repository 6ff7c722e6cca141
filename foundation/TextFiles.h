// Plain text files and their encoding. Inside ZOL text is Windows-1252; the
// files ZOL writes are UTF-8, and a file that is not valid UTF-8 was made by
// an older program and is read as Windows-1252 bytes. Paths stay UTF-8 and
// are converted where they enter ZOL's text (captions, logs, macro lines).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <concepts>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Whether Bytes is well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view bytes);

// Windows-1252 text as UTF-8.
// The Unicode code point of a Windows-1252 byte (bytes that the code page
// leaves undefined keep their own value).
char32_t Windows1252CodePoint(unsigned char byte);

std::string Windows1252ToUtf8(std::string_view text);

// UTF-8 as Windows-1252. A character that Windows-1252 cannot hold becomes
// "?"; Lossless (when given) tells whether any did.
std::string Utf8ToWindows1252(std::string_view utf8, bool* lossless = nullptr);

// The bytes of a file as ZOL text: UTF-8 (a byte-order mark dropped) when
// they are valid UTF-8, else the bytes themselves.
std::string DecodeTextFileBytes(std::string_view bytes);

// The first line (counted from 1) of a file's bytes that holds something ZOL
// text cannot keep: a NUL byte, or in UTF-8 a character that Windows-1252
// lacks. 0 when every character is kept as it is.
int32_t FirstUnkeptLine(std::string_view bytes);

// A path as ZOL text, and ZOL text (a file name typed in a macro line or an
// equation) as a path. A character of the path that Windows-1252 lacks (and a
// byte that is no UTF-8) is carried in ZOL text by an escape that the way
// back, and Windows1252ToUtf8, turn into the character again: no path is
// changed by the trip, and a message naming it shows it as it is.
std::string ZolTextFromPath(const std::filesystem::path& path);
std::filesystem::path PathFromZolText(std::string_view text);

// A text, which inside ZOL is Windows-1252: its letters beyond ASCII are
// other bytes than the file system's, so it is no path. A routine that takes
// a path declares an overload for such texts deleted, so that a file name
// typed in ZOL text reaches it only through PathFromZolText.
template <typename Text>
concept TextNotPath = std::convertible_to<const Text&, std::string_view>;

// The editors hold at most this many characters, line ends as CR LF.
constexpr size_t kMaxEditorText = 196608;
// The most bytes a file of that many characters may have: each in up to four
// bytes of UTF-8, with room for a directive and a closing NUL.
constexpr size_t kMaxEditorFileBytes = 4 * (kMaxEditorText + 8);

// No limit on the bytes a reader takes.
constexpr size_t kNoReadLimit = SIZE_MAX;

// Opens File for reading when it is a plain file: the descriptor (to be
// closed by the caller), or -1 with the input/output error number in IoCode,
// kIONotAFile for a folder, a FIFO or a device. A FIFO is refused before
// anything waits for a writer, a device before anything reads it.
int OpenRegularFile(const std::filesystem::path& file, int32_t& ioCode);

// The same as a stream to read from ("rb"); nullptr with IoCode.
std::FILE* OpenRegularFileStream(const std::filesystem::path& file, int32_t& ioCode);

// The first Count bytes of the plain file File (all of a shorter one); false
// with IoCode as OpenRegularFile sets it.
bool ReadFileHead(const std::filesystem::path& file, size_t count, std::string& bytes, int32_t& ioCode);

// Reads the bytes of the plain file File, refusing it before reading when it
// holds more than MaxBytes. False with the input/output error number in
// IoCode when it cannot be read: kIOFileTooLarge for a file over the limit,
// kIONotAFile for a device, a pipe or a folder.
bool ReadFileBytes(const std::filesystem::path& file, std::string& bytes, int32_t& ioCode,
                   size_t maxBytes = kNoReadLimit);

// Reads the whole file as ZOL text, as ReadFileBytes reads its bytes.
bool ReadTextFile(const std::filesystem::path& file, std::string& text, int32_t& ioCode,
                  size_t maxBytes = kNoReadLimit);

// Writes ZOL text to the file as UTF-8, replacing it. False with the
// input/output error number in IoCode when it cannot be written.
bool WriteTextFile(const std::filesystem::path& file, std::string_view text, int32_t& ioCode);
// The same after what the file holds (a missing file is created).
bool AppendTextFile(const std::filesystem::path& file, std::string_view text, int32_t& ioCode);

// The lines of a text, each without its line end (CR LF, LF or a lone CR).
// A line end at the very end of the text starts no further line.
std::vector<std::string> SplitTextLines(std::string_view text);

// Every line end of Text (LF, CR or CR LF) as CR LF, the form the editors hold.
std::string WithCrLfLineEnds(std::string_view text);
