#include "foundation/BinaryIO.h"

#include <cerrno>
#include <cstring>

#include "foundation/Numbers.h"

void PutInt16(uint8_t* p, int16_t value) {
  const auto bits = static_cast<uint16_t>(value);
  p[0] = static_cast<uint8_t>(bits);
  p[1] = static_cast<uint8_t>(bits >> 8);
}

int16_t GetInt16(const uint8_t* p) {
  return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}

void PutInt32(uint8_t* p, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(bits >> (8 * i));
}

int32_t GetInt32(const uint8_t* p) {
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(p[i]) << (8 * i);
  return static_cast<int32_t>(bits);
}

// long double on x86-64 keeps the 80-bit value in its first 10 bytes, little
// endian, which is exactly the file layout (Globals.h checks the format).
void PutExtended(uint8_t* p, Extended value) { std::memcpy(p, &value, kExtendedSize); }

Extended GetExtended(const uint8_t* p) {
  Extended value = 0;
  std::memcpy(&value, p, kExtendedSize);
  return value;
}

void PutShortString(uint8_t* p, const std::string& text, size_t maxLength) {
  const size_t length = text.size() < maxLength ? text.size() : maxLength;
  std::memset(p, 0, maxLength + 1);
  p[0] = static_cast<uint8_t>(length);
  std::memcpy(p + 1, text.data(), length);
}

std::string GetShortString(const uint8_t* p, size_t maxLength) {
  const size_t length = p[0] < maxLength ? p[0] : maxLength;
  return std::string(reinterpret_cast<const char*>(p + 1), length);
}

int32_t IOResultFromErrno(int errnoValue) {
  switch (errnoValue) {
    case ENOENT:
      return 2;
    case ENOTDIR:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
    case EROFS:
      return 5;
    case ENOSPC:
    case EDQUOT:
      return 101;
    default:
      return errnoValue;
  }
}

bool ExtendedIsNumber(const uint8_t* p) {
  Extended value = GetExtended(p);
  return IsValidExtended(value);
}
