// Little-endian images of records in byte buffers, as ZOL's binary files hold
// them: 16- and 32-bit integers, 80-bit extended reals in their 10 bytes, and
// length-prefixed short strings. Also the error numbers that file routines
// report.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/Globals.h"

// Bytes of an extended real in a file.
constexpr size_t kExtendedSize = 10;

inline void PutByte(uint8_t* p, uint8_t value) { *p = value; }
inline uint8_t GetByte(const uint8_t* p) { return *p; }

void PutInt16(uint8_t* p, int16_t value);
int16_t GetInt16(const uint8_t* p);
void PutInt32(uint8_t* p, int32_t value);
int32_t GetInt32(const uint8_t* p);

// The 10 bytes of the x87 format: 64-bit significand, then the sign and the
// 15-bit exponent. The bit pattern passes unchanged both ways, so sentinel
// values such as the blank and infinity markers survive a round trip.
void PutExtended(uint8_t* p, Extended value);
Extended GetExtended(const uint8_t* p);
// Whether the 10 bytes at P hold a number: finite, and in an encoding the
// processor takes as an operand. The bytes of a damaged file may hold
// neither, and such a value turns every result it meets into no number.
bool ExtendedIsNumber(const uint8_t* p);

// A string[MaxLength]: a length byte, the text cut to MaxLength bytes and zero
// padding, MaxLength + 1 bytes in all. Reading takes at most MaxLength bytes
// whatever the length byte claims.
void PutShortString(uint8_t* p, const std::string& text, size_t maxLength);
std::string GetShortString(const uint8_t* p, size_t maxLength);

// The error number of a failed file operation from the C library's errno, in
// the numbering that ReportIOError names: 2 file not found, 3 path not found,
// 4 too many open files, 5 access denied, 101 disk full; other errors keep
// their own number.
int32_t IOResultFromErrno(int errnoValue);

// The error number of a read that ended before the wanted bytes.
constexpr int32_t kIOReadPastEnd = 100;
// The error number of a text file's entry that is not a number.
constexpr int32_t kIOBadNumber = 106;

// Error numbers that have a message of their own.
constexpr int32_t kIOFileNotFound = 2;
constexpr int32_t kIOPathNotFound = 3;
constexpr int32_t kIOAccessDenied = 5;
constexpr int32_t kIODiskFull = 101;
// A file larger than its reader takes; the reader gives its own message.
constexpr int32_t kIOFileTooLarge = -1;
// A name that is no plain file (a folder, a FIFO, a device): refused before
// anything waits on it.
constexpr int32_t kIONotAFile = -2;
// A link that another user put in a folder everybody may write, such as
// the system's temporary folder: refused as the kernel refuses to follow it,
// so that nobody can make ZOL overwrite a file of its user's by naming it.
constexpr int32_t kIOUntrustedLink = -3;
