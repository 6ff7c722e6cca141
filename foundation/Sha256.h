// SHA-256 (FIPS 180-4): a digest that names a file's content, so that what
// was learnt about one content is not taken for another.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class Sha256 {
 public:
  Sha256();
  void Update(std::string_view bytes);
  // The digest of everything given; the object is spent afterwards.
  std::array<uint8_t, 32> Finish();

 private:
  void Compress(const uint8_t* block);

  std::array<uint32_t, 8> state_;
  std::array<uint8_t, 64> pending_{};
  size_t pendingSize_ = 0;
  uint64_t length_ = 0;  // bytes given so far
};

// The digest of Bytes as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);
// Bytes as lower-case hexadecimal digits, two a byte.
std::string HexDigits(std::span<const uint8_t> bytes);
